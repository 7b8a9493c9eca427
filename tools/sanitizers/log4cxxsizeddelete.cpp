// Linked into the programs of an AddressSanitizer build only (QV_SANITIZE=address,...).
//
// log4cxx 1.0 (Debian 12) deletes its rolling policy's private data through a pointer to a smaller base type when a
// RollingFileAppender is destroyed (LogManager::shutdown): 96 bytes are allocated, 88 handed to the sized delete.
// AddressSanitizer reports that as new-delete-type-mismatch, a report that lies wholly inside the library and that
// no suppression file can name. This sized delete hands the library's own calls to the unsized delete (which still
// checks everything but the size) and every other call, ours included, to the sanitizer's sized delete unchanged.
#include <dlfcn.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

using UnsizedDelete = void (*)(void *) noexcept;
using SizedDelete = void (*)(void *, std::size_t) noexcept;

bool calledFromLog4cxx(const void *returnAddress)
{
    Dl_info info;
    if (!dladdr(returnAddress, &info) || !info.dli_fname)
        return false;
    const char *slash = std::strrchr(info.dli_fname, '/');
    const char *name = slash ? slash + 1 : info.dli_fname;
    return std::strncmp(name, "liblog4cxx.so", 13) == 0;
}

} // namespace

// The next definitions after the program's own are the sanitizer runtime's, loaded before every other library.
void operator delete(void *p) noexcept
{
    static const UnsizedDelete next = reinterpret_cast<UnsizedDelete>(dlsym(RTLD_NEXT, "_ZdlPv"));
    if (!next)
        std::abort();
    next(p);
}

void operator delete(void *p, std::size_t size) noexcept
{
    static const SizedDelete next = reinterpret_cast<SizedDelete>(dlsym(RTLD_NEXT, "_ZdlPvm"));
    if (!next || calledFromLog4cxx(__builtin_return_address(0))) {
        ::operator delete(p);
        return;
    }
    next(p, size);
}
