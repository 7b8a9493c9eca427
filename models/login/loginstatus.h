#pragma once

namespace enums {

// The login model's state; the running instance keeps it in the user configuration for a second one.
enum LoginStatus {
    NotLogin = 0,
    LoggedIn = 1,
    LoggingIn = 2,
    LoginFailed = 3,
    AnonymousLoggedIn = 4,
    AnonymousLoggingIn = 5,
};

} // namespace enums
