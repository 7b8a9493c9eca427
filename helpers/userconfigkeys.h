/*
 * Pairs each setting's section with its entry name at compile time, so that code can pass one
 * constant instead of two strings. The constants carry no value, default or type; they only say
 * where a value is found. The strings are the stored spelling: changing one makes a value saved
 * under the old spelling unreachable through that constant, whereas renaming an identifier affects
 * only the code.
 */
#pragma once

namespace zv_app {
namespace helpers {

// Where one user setting lives in config.ini.
struct UserConfigKey
{
    // Both members are plain pointers that own nothing. The constants below point at string
    // literals, which last as long as the program, so a key can be copied freely; one built from a
    // temporary string would dangle.
    const char *section;
    // Identifies an entry only together with the section: "Type" or "Size" says little alone.
    const char *name;
};

// Every key of the user configuration, named once: the accessors use these, so a key cannot be spelt two ways.
namespace keys {
// In the Config section the identifier equals the stored name, letter case included. Being
// constexpr at namespace scope, the constants are private to each source file that includes them,
// so several can do so without clashing at link time.
constexpr UserConfigKey AINoiseSuppression{"Config", "AINoiseSuppression"};
constexpr UserConfigKey AntoAnswer{"Config", "AntoAnswer"};
constexpr UserConfigKey AutoHidePartyName{"Config", "AutoHidePartyName"};
constexpr UserConfigKey Bandwidth{"Config", "Bandwidth"};
constexpr UserConfigKey CloudPassword{"Config", "CloudPassword"};
constexpr UserConfigKey CloudSSO{"Config", "CloudSSO"};
constexpr UserConfigKey CloudUser{"Config", "CloudUser"};
constexpr UserConfigKey ConfigFileVersion{"Config", "ConfigFileVersion"};
constexpr UserConfigKey CustomRenderMode{"Config", "CustomRenderMode"};
constexpr UserConfigKey DeployId{"Config", "DeployId"};
constexpr UserConfigKey DeviceAudioBuildInProcess{"Config", "DeviceAudioBuildInProcess"};
constexpr UserConfigKey DisableCameraOnJoinConfInGeneral{"Config", "DisableCameraOnJoinConfInGeneral"};
constexpr UserConfigKey DisableMicOnJoinConfInGeneral{"Config", "DisableMicOnJoinConfInGeneral"};
constexpr UserConfigKey DisablePrompt{"Config", "DisablePrompt"};
constexpr UserConfigKey DisableTime{"Config", "DisableTime"};
constexpr UserConfigKey DisplayName{"Config", "DisplayName"};
// A separate entry from DisplayName, not another view of it: the two strings differ, so each has
// its own stored value. The same goes for ScreenPicPath and ServerPort and their longer-named
// partners.
constexpr UserConfigKey DisplayNameUtf8{"Config", "DisplayNameUtf8"};
constexpr UserConfigKey Enable4x4Layout{"Config", "Enable4x4Layout"};
constexpr UserConfigKey EnableHardDecode{"Config", "EnableHardDecode"};
constexpr UserConfigKey EnableHardEncode{"Config", "EnableHardEncode"};
constexpr UserConfigKey EnableHowlingSuppression{"Config", "EnableHowlingSuppression"};
constexpr UserConfigKey EnableQtWebengineChromiumFlags{"Config", "EnableQtWebengineChromiumFlags"};
constexpr UserConfigKey EnterSendMessageFlag{"Config", "EnterSendMessageFlag"};
constexpr UserConfigKey EnterprisePassword{"Config", "EnterprisePassword"};
constexpr UserConfigKey EnterprisePhoneNumber{"Config", "EnterprisePhoneNumber"};
constexpr UserConfigKey EnterpriseSSO{"Config", "EnterpriseSSO"};
constexpr UserConfigKey EnterpriseServerAddress{"Config", "EnterpriseServerAddress"};
constexpr UserConfigKey EnterpriseUser{"Config", "EnterpriseUser"};
constexpr UserConfigKey FullScreenOnCallConnected{"Config", "FullScreenOnCallConnected"};
constexpr UserConfigKey LastLoginVelkinVersion{"Config", "LastLoginVelkinVersion"};
constexpr UserConfigKey LoginAccount{"Config", "LoginAccount"};
constexpr UserConfigKey LoginMode{"Config", "LoginMode"};
constexpr UserConfigKey LoginStatus{"Config", "LoginStatus"};
constexpr UserConfigKey LoginToken{"Config", "LoginToken"};
constexpr UserConfigKey MaxDisplayedParticipantsInGalleryMode{"Config", "MaxDisplayedParticipantsInGalleryMode"};
constexpr UserConfigKey MirrorMyVideo{"Config", "MirrorMyVideo"};
constexpr UserConfigKey PhoneNumber{"Config", "PhoneNumber"};
constexpr UserConfigKey QuickJoinServers{"Config", "QuickJoinServers"};
constexpr UserConfigKey RememberMe{"Config", "RememberMe"};
constexpr UserConfigKey RememberedPasswordChecked{"Config", "RememberedPasswordChecked"};
constexpr UserConfigKey ScreenPicPath{"Config", "ScreenPicPath"};
constexpr UserConfigKey ScreenPicPathUtf8{"Config", "ScreenPicPathUtf8"};
constexpr UserConfigKey ServerPort{"Config", "ServerPort"};
constexpr UserConfigKey ServerPortText{"Config", "ServerPortText"};
constexpr UserConfigKey ServiceType{"Config", "ServiceType"};
// Stored under Config, unlike the SiteName entries at the end.
constexpr UserConfigKey SitenameFontSizeLevel{"Config", "SitenameFontSizeLevel"};
constexpr UserConfigKey UnmuteNoConfirmOption{"Config", "UnmuteNoConfirmOption"};
constexpr UserConfigKey UseHttps{"Config", "UseHttps"};
constexpr UserConfigKey VirtualBackground{"Config", "VirtualBackground"};
// The list is in byte order, where capitals sort before small letters, so these names follow
// VirtualBackground.
constexpr UserConfigKey autoCaptureWin{"Config", "autoCaptureWin"};
constexpr UserConfigKey enableHD{"Config", "enableHD"};
constexpr UserConfigKey enableHighFPS{"Config", "enableHighFPS"};
constexpr UserConfigKey language{"Config", "language"};
constexpr UserConfigKey openNewWinInContentStream{"Config", "openNewWinInContentStream"};
// From here on the identifier is the section followed by the entry name: NetworkProxyHostName is
// HostName in section NetworkProxy. The prefix keeps short names such as Type and User distinct
// within this one namespace.
constexpr UserConfigKey NetworkProxyHostName{"NetworkProxy", "HostName"};
constexpr UserConfigKey NetworkProxyPassword{"NetworkProxy", "Password"};
constexpr UserConfigKey NetworkProxyPort{"NetworkProxy", "Port"};
constexpr UserConfigKey NetworkProxyType{"NetworkProxy", "Type"};
constexpr UserConfigKey NetworkProxyUser{"NetworkProxy", "User"};
constexpr UserConfigKey RunningStatusConfId{"RunningStatus", "ConfId"};
constexpr UserConfigKey RunningStatusIsConfRunning{"RunningStatus", "IsConfRunning"};
// Lives in SiteName, while AINoiseSuppression lives in Config, so the two cannot be read from one
// section.
constexpr UserConfigKey SiteNameAINoiseSuppressionLevel{"SiteName", "AINoiseSuppressionLevel"};
constexpr UserConfigKey SiteNameColor{"SiteName", "Color"};
constexpr UserConfigKey SiteNameDisplayMode{"SiteName", "DisplayMode"};
constexpr UserConfigKey SiteNamePosition{"SiteName", "Position"};
constexpr UserConfigKey SiteNameSize{"SiteName", "Size"};
constexpr UserConfigKey SiteNameTransparent{"SiteName", "Transparent"};
} // namespace keys

} // namespace helpers
} // namespace zv_app
