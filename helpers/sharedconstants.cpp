#include "helpers/sharedconstants.h"

namespace zv_app {
namespace constants {

const char *const kWebBrowserUrlTemplates[9] = {
    "%1/webapp/#/conferences?token=%2&lang=%3&os=%4&compatible=true",
    "%1/webapp/#/confControl?%2=%3&token=%4&deviceId=%5&userId=%6&lang=%7&velkinVersion=%8&os=%9",
    "%1/webapp/#/contacts?token=%2&lang=%3&velkinVersion=%4&os=%5",
    "%1/%6/#/voting/%2?token=%3&velkinVersion=%4&os=%5&lang=%7",
    "%1/webapp/#/sc?token=%2&lang=%3&confId=%4",
    "%1/webapp/#/subconf?token=%2&lang=%3&confId=%4&deviceId=%5",
    "%1/webapp/#/recording?token=%2&lang=%3&confId=%4",
    nullptr,
    "%1://%2:%3/api/rest/v2.0/thirdPartyEntrance?thirdPartyName=varnok&operationType=pcLogin",
};

QString webBrowserUrlTemplate(int type)
{
    if (type < 0 || type >= 9 || !kWebBrowserUrlTemplates[type])
        return QString();
    return QString::fromLatin1(kWebBrowserUrlTemplates[type]);
}

const char *const kMySelfServiceUrlMyMeetings = "%1/mymeetings/?token=%2";
const char *const kMySelfServiceUrlLogin = "%1/meeting/#/login?token=%2";
const char *const kMySelfServiceUrlPage = "%1/meeting/#/%2?token=%3";

const QMap<int, QString> &callRateChoices()
{
    static const QMap<int, QString> choices = {
        {384, QStringLiteral("384K")}, {512, QStringLiteral("512K")},  {768, QStringLiteral("768K")},
        {1024, QStringLiteral("1M")},  {1536, QStringLiteral("1.5M")}, {2048, QStringLiteral("2M")},
        {3072, QStringLiteral("3M")},  {4096, QStringLiteral("4M")},
    };
    return choices;
}

namespace {

struct Rgb
{
    int r, g, b;
};

const Rgb kSiteNameText[kSiteNameColorCount] = {
    {255, 0, 0},     {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255},
    {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 0},   {255, 255, 0},   {0, 255, 255},
    {0, 0, 255},     {255, 0, 255},   {0, 128, 0},     {0, 0, 0},       {0, 0, 0},
};

const Rgb kSiteNameBackground[kSiteNameColorCount] = {
    {255, 255, 255}, {0, 0, 0},   {128, 128, 128}, {128, 0, 0},     {154, 112, 87},  {0, 0, 128},
    {128, 128, 0},   {0, 128, 0}, {128, 0, 128},   {0, 0, 0},       {0, 0, 128},     {0, 0, 0},
    {255, 255, 255}, {0, 0, 0},   {255, 255, 255}, {192, 192, 192}, {255, 255, 255},
};

QColor pick(const Rgb *table, int index)
{
    if (index < 0 || index >= kSiteNameColorCount)
        return QColor();
    return QColor(table[index].r, table[index].g, table[index].b);
}

} // namespace

QColor siteNameTextColor(int index)
{
    return pick(kSiteNameText, index);
}

QColor siteNameBackgroundColor(int index)
{
    return pick(kSiteNameBackground, index);
}

const char *const kSiteNameColorComboStyle = "#m_pCmbSiteColor{color:#%1; background:#%2;}";

const char *const kRenderColorBackground = "#212121";
const char *const kRenderColorDark = "#313131";
const char *const kRenderColorBlue = "#4381ff";
const char *const kRenderColorOrange = "#ffae00";

QColor renderColorBackground()
{
    return QColor(0x21, 0x21, 0x21);
}
QColor renderColorDark()
{
    return QColor(0x31, 0x31, 0x31);
}
QColor renderColorBlue()
{
    return QColor(0x43, 0x81, 0xff);
}
QColor renderColorOrange()
{
    return QColor(0xff, 0xae, 0x00);
}

const std::string kOpCreateConference = "createConference";
const std::string kOpGetTwoFactorAuthCode = "getTwoFactorAuthCode";
const std::string kOpJoinConference = "joinConference";
const std::string kOpJoinConferenceWithLocation = "joinConferenceWithLocation";
const std::string kOpLogin = "login";
const std::string kOpLoginWithLocation = "loginWithLocation";
const std::string kOpLoginWithTwoFactorAuthCode = "loginWithTwoFactorAuthCode";
const std::string kOpLogout = "logout";
const std::string kOpOnCallEnd = "onCallEnd";
const std::string kOpSetVideoActive = "setVideoActive";
const std::string kOpUploadUserImage = "uploadUserImage";
const char *const kOpGetPeerInfo = "getPeerInfo";

const char *const kBlankPage = "about:blank";
const char *const kFeedbackImageFileName = "%1/IMG_%2.jpg";
const char *const kDefaultLoggedInUserAvatar = ":/resources/images/home-window/default_logged_in_user_avatar.png";

const char *const kHoverCheckBoxStyle = "QCheckBox{font-size:%1;color:%2;}"
                                        "QCheckBox::indicator{width:%3;height:%3;margin-right:0px;}"
                                        "QCheckBox::indicator::unchecked{image:url(:/resources/images/%4.svg);}"
                                        "QCheckBox::indicator::checked{image:url(:/resources/images/%5.svg);}";

const char *const kAudioModeWidgetStyle = "#CAudioModeWidget{background-color:#212121;}"
                                          "#m_pExitAudioBtn{color:#ffffff;border:none;}";

const char *const kChatInlayoutButtonStyle =
    "#pBt_inlayout{image:url(:/resources/images/chat/%1.svg);outline:none;border:none;}"
    "#pBt_inlayout:hover{background-color:#e1e1e1;}"
    "#pBt_inlayout:!enabled{image:url(:/resources/images/chat/icon_merge_disable.svg);}";

const char *const kChatSendButtonEnabledStyle = "#pBt_send{font-size:%1px;color:#4381ff;border:none;}";
const char *const kChatSendButtonDisabledStyle = "#pBt_send{font-size:%1px;color:#313131;border:none;}";

const char *const kChatSettingButtonStyle =
    "#pBt_setting{image:url(:/resources/images/chat/%1.svg);outline:none;border:none;}";
const char *const kChatSettingButtonStyle2 =
    "#pBt_setting{image:url(:/resources/images/chat/%1.svg);outline:none;border:none;}";

// The menu background is plain white ("#white" is not a colour and was ignored).
const char *const kDisplayItemEditMenuStyle = "QMenu{font-size:%1px;background-color:white;border:none;}"
                                              "QMenu::item{width:%2px;height:%3px;padding-left:%4px;}"
                                              "QMenu::item:selected{background-color:#e1e1e1;}";

const char *const kDisplayItemSentStyle =
    "color:white;border:none;border-top-left-radius:6px;border-bottom-left-radius:6px;"
    "border-bottom-right-radius:6px;background-color:#80aaff;";
const char *const kDisplayItemReceivedStyle =
    "color:black;border:none;border-top-right-radius:6px;border-bottom-left-radius:6px;"
    "border-bottom-right-radius:6px;background-color:#f3f3f3;";

const char *const kDisplayItemTextGrey = "color: #919191;";
const char *const kDisplayItemTextGrey2 = "color: #919191;";
const char *const kDisplayItemTextOrange = "color: #ffae00;";
const char *const kDisplayItemTextRed = "color: #ff2f44;";
const char *const kDisplayItemTextLightGrey = "color: #c1c1c1;";
const char *const kDisplayItemLoadingGif = ":/resources/images/chat/loading.gif";
const char *const kDisplayItemSendIcon = ":/resources/images/chat/icon_send.png";
const char *const kDisplayItemSendWarningStyle = "image: url(:/resources/images/chat/icon_send_warning.svg)";

const char *const kDisplayWidgetListStyle =
    "QListWidget{background-color:white;border:none;outline:0px;}"
    "QListWidget::item{background-color:white;}"
    "QListWidget::item:hover{background-color:white;}"
    "QListWidget::item:selected{background-color:white;}"
    "QListWidget::item:selected:!active{background-color:white;}"
    "QScrollBar:vertical{background:transparent;width:10px;}"
    "QScrollBar::handle:vertical{background-color:rgba(0, 0, 0, 0.4);min-height:20px;margin:2px;border:none;"
    "border-radius:3px;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{border:none;background:none;}"
    "QScrollBar::up-arrow:vertical,QScrollBar::down-arrow:vertical{border:none;background:none;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{border:none;background:none;}";

const char *const kClickedTitleLabelNormalStyle =
    "#m_labelTitle{color:#313131;font-size:%1;}"
    "#m_labelIcon{image:url(:/resources/images/window-title-bar/arrow.svg);background-color:transparent;}";
const char *const kClickedTitleLabelHoverStyle =
    "#m_labelTitle{color:#4381ff;font-size:%1;}"
    "#m_labelIcon{image:url(:/resources/images/window-title-bar/arrow-hover.svg);background-color:transparent;}";

const char *const kLoginVerificationEditFocusStyle =
    "#m_pEditVerification{color:#313131;font-size:%1;border-left:1px solid #4381ff;border-top:1px solid #4381ff;"
    "border-bottom:1px solid #4381ff;border-right:0px;border-top-left-radius:%2;border-bottom-left-radius:%2;"
    "border-top-right-radius:0px;border-bottom-right-radius:0px;padding-left:%3;}";
const char *const kLoginVerificationEditNormalStyle =
    "#m_pEditVerification{color:#313131;font-size:%1;border-left:1px solid #d9d9d9;border-top:1px solid #d9d9d9;"
    "border-bottom:1px solid #d9d9d9;border-right:0px;border-top-left-radius:%2;border-bottom-left-radius:%2;"
    "border-top-right-radius:0px;border-bottom-right-radius:0px;padding-left:%3;}";

const char *const kLoginGetCodeButtonFocusStyle =
    "#pBt_GetVerification{color:#4381ff;font-size:%1;text-align:right;padding-right:10px;"
    "border-right:1px solid #4381ff;border-top:1px solid #4381ff;border-bottom:1px solid #4381ff;border-left:0px;"
    "border-top-right-radius:%2;border-bottom-right-radius:%2;border-top-left-radius:0px;"
    "border-bottom-left-radius:0px;}"
    "#pBt_GetVerification:!enabled{color:#919191;}";
const char *const kLoginGetCodeButtonNormalStyle =
    "#pBt_GetVerification{color:#4381ff;font-size:%1;text-align:right;padding-right:10px;"
    "border-right:1px solid #d9d9d9;border-top:1px solid #d9d9d9;border-bottom:1px solid #d9d9d9;border-left:0px;"
    "border-top-right-radius:%2;border-bottom-right-radius:%2;border-top-left-radius:0px;"
    "border-bottom-left-radius:0px;}"
    "#pBt_GetVerification:!enabled{color:#919191;}";

} // namespace constants
} // namespace zv_app
