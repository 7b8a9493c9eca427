// The holder of the precompiled Qt header that every test program compiles against; never run.
int main()
{
    return 0;
}
