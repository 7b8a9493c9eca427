#pragma once

#include <QColor>
#include <QMap>
#include <QString>

#include <string>

// Values built once and only read afterwards: web page address templates, choice lists, colour presets,
// engine operation names, a few file and resource names and the style-sheet templates of single widgets.
// Each entry stands alone (no entry depends on another being built first).
namespace zv_app {
namespace constants {

// ---- server web pages; indexed by enums::WebBrowserUrlType, the server base address is always %1 ----
extern const char *const kWebBrowserUrlTemplates[9]; // index 7 has no template (null)
// The template of a page type; empty for a type without one.
QString webBrowserUrlTemplate(int type);

// ---- self-service portal ----
extern const char *const kMySelfServiceUrlMyMeetings; // "%1/mymeetings/?token=%2"
extern const char *const kMySelfServiceUrlLogin;      // "%1/meeting/#/login?token=%2"
extern const char *const kMySelfServiceUrlPage;       // "%1/meeting/#/%2?token=%3"

// ---- call-rate choices: kbit/s -> label, ascending ----
const QMap<int, QString> &callRateChoices();

// ---- site-name colour presets: text colour T[i] on background B[i] ----
constexpr int kSiteNameColorCount = 17;
QColor siteNameTextColor(int index);               // invalid outside 0..16
QColor siteNameBackgroundColor(int index);         // invalid outside 0..16
extern const char *const kSiteNameColorComboStyle; // %1 text colour, %2 background, six hex digits each

// ---- renderer colours ----
extern const char *const kRenderColorBackground; // "#212121": what the software renderer clears to
extern const char *const kRenderColorDark;       // "#313131"
extern const char *const kRenderColorBlue;       // "#4381ff"
extern const char *const kRenderColorOrange;     // "#ffae00"
QColor renderColorBackground();
QColor renderColorDark();
QColor renderColorBlue();
QColor renderColorOrange();

// ---- engine operation names, compared with the name an engine error event carries ----
extern const std::string kOpCreateConference;
extern const std::string kOpGetTwoFactorAuthCode;
extern const std::string kOpJoinConference;
extern const std::string kOpJoinConferenceWithLocation;
extern const std::string kOpLogin;
extern const std::string kOpLoginWithLocation;
extern const std::string kOpLoginWithTwoFactorAuthCode;
extern const std::string kOpLogout;
extern const std::string kOpOnCallEnd;
extern const std::string kOpSetVideoActive;
extern const std::string kOpUploadUserImage;
extern const char *const kOpGetPeerInfo;

// ---- other texts ----
extern const char *const kBlankPage;                 // "about:blank"
extern const char *const kFeedbackImageFileName;     // "%1/IMG_%2.jpg"
extern const char *const kDefaultLoggedInUserAvatar; // the default avatar resource

// ---- style-sheet templates of single widgets ----
extern const char *const kHoverCheckBoxStyle; // %1 font size, %2 colour, %3 indicator size, %4/%5 images
extern const char *const kAudioModeWidgetStyle;
extern const char *const kChatInlayoutButtonStyle;     // %1 image name
extern const char *const kChatSendButtonEnabledStyle;  // %1 font size (px)
extern const char *const kChatSendButtonDisabledStyle; // %1 font size (px)
extern const char *const kChatSettingButtonStyle;      // %1 image name
extern const char *const kChatSettingButtonStyle2;     // same as kChatSettingButtonStyle
extern const char *const kDisplayItemEditMenuStyle;    // %1 font size, %2 item width, %3 item height, %4 padding
extern const char *const kDisplayItemSentStyle;
extern const char *const kDisplayItemReceivedStyle;
extern const char *const kDisplayItemTextGrey;      // "color: #919191;"
extern const char *const kDisplayItemTextGrey2;     // "color: #919191;"
extern const char *const kDisplayItemTextOrange;    // "color: #ffae00;"
extern const char *const kDisplayItemTextRed;       // "color: #ff2f44;"
extern const char *const kDisplayItemTextLightGrey; // "color: #c1c1c1;"
extern const char *const kDisplayItemLoadingGif;
extern const char *const kDisplayItemSendIcon;
extern const char *const kDisplayItemSendWarningStyle;
extern const char *const kDisplayWidgetListStyle;
extern const char *const kClickedTitleLabelNormalStyle;     // %1 font size
extern const char *const kClickedTitleLabelHoverStyle;      // %1 font size
extern const char *const kLoginVerificationEditFocusStyle;  // %1 font size, %2 radius, %3 padding-left
extern const char *const kLoginVerificationEditNormalStyle; // %1 font size, %2 radius, %3 padding-left
extern const char *const kLoginGetCodeButtonFocusStyle;     // %1 font size, %2 radius
extern const char *const kLoginGetCodeButtonNormalStyle;    // %1 font size, %2 radius

} // namespace constants
} // namespace zv_app
