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

// The page the login window shows; the pages move it through the login model.
enum LoginProgress {
    Initial = 0,
    LoginOptions = 1,
    AccountLogin = 2,
    JoinConf = 3,
    SsoDomain = 4,
    VarnokLogin = 5,
    ServerSettings = 9,
    BindAccount = 10,
    TwoFactorAuth = 12,
    UpdatePassword = 14,
    GraphicCodeAuth = 16,
};

// The outcome of engine initialisation.
enum AppInitResult {
    Initialized = 0,
};

} // namespace enums
