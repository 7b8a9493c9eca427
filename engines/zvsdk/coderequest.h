#pragma once

#include <string>

namespace zvsim {

// Asks the conference server to send a verification code by text message, as a sign-in by phone and a login's
// second factor do: the server chooses the code, sends it and keeps it, so the number it went to and the code are
// the server's to tell (its control interface names the last one). Plain HTTP to the host and port the sign-in
// named (the stand-in server on loopback); the call waits for the answer.
class CodeRequest
{
public:
    enum class Outcome { Sent, Refused, NoAnswer };

    // A code for the phone number a sign-in by phone names.
    static Outcome forPhone(const std::string &host, unsigned int port, const std::string &phone, int timeoutMs);
    // A code for an account's second factor, to the index-th (from 1) of the numbers the server named for it.
    static Outcome forSecondFactor(const std::string &host, unsigned int port, const std::string &username, int index,
                                   int timeoutMs);
};

} // namespace zvsim
