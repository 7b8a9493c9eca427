/*
 * Gathers the widgets and layouts of the settings form as public pointers, grouped by page, behind
 * two functions that take the form itself. All the pointers start as null, so none may be used
 * before it has been assigned. They are raw and the class declares no destructor, so destroying it
 * deletes no widget. The widget types are only forward declared, which keeps their headers out of
 * the files that include this one.
 */
#pragma once

#include <QtGlobal>

// Incomplete types are enough for pointer members. Code that calls a method on one of them, or
// passes it where a QWidget or QSlider is wanted, has to include the full header first, because no
// base class is visible from here.
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;
class QWidget;
class CComboBoxIgnoreScroll;
class CLineEditPassword;

namespace zv_app {
namespace custom_controls {
// This declaration has to stay in the namespace of the class definition. Anywhere else the name
// would mean a different class, and a pointer to the real one could not be assigned to the members
// below.
class CClickedLabel;
}
namespace views {
class CProgressBarAudio;
class CSliderBeauty;
} // namespace views
} // namespace zv_app

namespace Ui {

// The static widget tree of the settings form: nine pages in a tab widget beside the navigation list. It holds
// no behaviour; its object names are what the form's code and style sheet address.
class CSettingsForm
{
public:
    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);

    // Frame
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *wgtSettingsEntrances = nullptr;
    QListWidget *lvSettingsEntrances = nullptr;
    // Qt numbers tab pages from 0 in the order they are added, and the group comments below count
    // from 0 to 8. Adding or moving a page shifts the index of the pages after it, so code that
    // selects a page by number has to change with it.
    QTabWidget *twgtSettingsPages = nullptr;

    // 0 General
    QWidget *tabSettingsGeneral = nullptr;
    // A QScrollArea scrolls a single content widget, so a control has to be a descendant of that
    // widget to move with the page. Four of the nine pages have a scroll area: General, Video,
    // Audio and Background.
    QScrollArea *m_pScrollGeneral = nullptr;
    QWidget *scaSettingsGeneral = nullptr;
    QLabel *label_callrate = nullptr;
    CComboBoxIgnoreScroll *m_pCmbBoxCallRate = nullptr;
    QWidget *m_pWgtLanguagePanel = nullptr;
    QLabel *label_language = nullptr;
    CComboBoxIgnoreScroll *m_pCmbBoxLanguage = nullptr;
    QWidget *m_pWgtSnapshotPathPanel = nullptr;
    QLabel *label_snapshot = nullptr;
    QLineEdit *m_pSnapshotPath = nullptr;
    QPushButton *m_pBtnChangeSnapshotPath = nullptr;
    QWidget *m_pWgtSiteNamePanel = nullptr;
    QLabel *label_sitenamesize = nullptr;
    CComboBoxIgnoreScroll *m_pCmbBoxSiteName = nullptr;
    QCheckBox *m_pChkBoxDisableCameraOnJoinConf = nullptr;
    QCheckBox *m_pChkBoxDisableMicOnJoinConf = nullptr;
    QCheckBox *m_pChkBoxAutoLogin = nullptr;
    QCheckBox *m_pChkBoxAutoAnswer = nullptr;
    QCheckBox *m_pChkBoxAutoSaveWhiteBoardSnapshot = nullptr;
    // A QCheckBox can't wrap its own text, while a QLabel can. The price of the separate label is
    // that a click on it doesn't toggle the box by itself. Hiding a parent widget hides its
    // children too, so an option kept in one panel can be shown or hidden as a whole.
    QWidget *m_pWgtSeperateWin4RemoteContentPanel = nullptr;
    QCheckBox *m_pChkBoxSeperateWin4RemoteContent = nullptr;
    QLabel *lblSeperateWin4RemoteContent = nullptr;
    QWidget *m_pWgtAutoHideSiteNamePanel = nullptr;
    QCheckBox *m_pChkBoxAutoHideSiteName = nullptr;
    QLabel *lblAutoHideName = nullptr;
    QWidget *m_pWgtDisablePromptPanel = nullptr;
    QCheckBox *m_pChkBoxDisablePrompt = nullptr;
    QLabel *lblClosePrompt = nullptr;
    QCheckBox *m_pChkBoxFullScreenOnCallConnected = nullptr;
    QCheckBox *m_pChkBoxUnmuteNoConfirmOption = nullptr;
    QWidget *m_pWgtDisableTime = nullptr;
    QLabel *DisableTime = nullptr;
    CComboBoxIgnoreScroll *m_pCmbBoxDisableTime = nullptr;

    // 1 Video
    QWidget *tabSettingsVideo = nullptr;
    QScrollArea *m_pScrollVideo = nullptr;
    QWidget *scaSettingsVideo = nullptr;
    QLabel *label_camera = nullptr;
    CComboBoxIgnoreScroll *cbbCamera = nullptr;
    QLabel *label_video = nullptr;
    QWidget *wgtVideoPreview = nullptr;
    QVBoxLayout *vlyVideoDisplay = nullptr;
    QCheckBox *m_pChkBoxEnableHightFrameRate = nullptr;
    QLabel *lblEnableHighrate = nullptr;
    QCheckBox *m_pChkBoxEnable1080p = nullptr;
    QCheckBox *m_pChkBoxHardEncode = nullptr;
    QCheckBox *m_pChkBoxHardDecode = nullptr;
    QCheckBox *m_pChkBoxMirrorMyVideo = nullptr;
    QWidget *m_pWgtRenderTypePanel = nullptr;
    QLabel *label_renderType = nullptr;
    QLabel *m_pLblRenderTypeRebootPrompt = nullptr;
    QWidget *m_pWgtRenderOpenGL = nullptr;
    QHBoxLayout *m_pLayoutOpenGLPanel = nullptr;
    // Qt makes radio buttons exclude each other only among children of one parent. Buttons that
    // sit in panels of their own need a shared QButtonGroup, or several renderers could be checked
    // at once.
    QRadioButton *m_pBtnRenderOpenGL = nullptr;
    QWidget *m_pWgtRenderOpenGLES = nullptr;
    QHBoxLayout *m_pLayoutOpenGLESPanel = nullptr;
    QRadioButton *m_pBtnRenderOpenGLES = nullptr;
    QWidget *horizontalWidget_4 = nullptr;
    QHBoxLayout *m_pLayoutQImagePanel = nullptr;
    QRadioButton *m_pBtnRenderQImage = nullptr;
    QWidget *m_pWgtRenderD3D12 = nullptr;
    QHBoxLayout *m_pLayoutD3D12Panel = nullptr;
    QRadioButton *m_pBtnRenderD3D12 = nullptr;
    QWidget *m_pWgtMaxParticipantsPanel = nullptr;
    QLabel *label_Participants = nullptr;
    QRadioButton *m_pRdoBox9Participants = nullptr;
    QRadioButton *m_pRdoBox16Participants = nullptr;
    QRadioButton *m_pRdoBox25Participants = nullptr;
    QRadioButton *m_pRdoBox30Participants = nullptr;

    // 2 Audio
    QWidget *tabSettingsAudio = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QLabel *lblMic = nullptr;
    CComboBoxIgnoreScroll *cbbMic = nullptr;
    zv_app::views::CProgressBarAudio *pgbMic = nullptr;
    QLabel *lblInputVolume = nullptr;
    // A plain QSlider takes the wheel without having the focus, unlike CSliderBeauty, so scrolling
    // with the pointer over it can change the value.
    QSlider *sldInputVolume = nullptr;
    QLabel *lblAudioCodingGain = nullptr;
    QSlider *sldAudioCodingGain = nullptr;
    QLabel *lblSpeaker = nullptr;
    CComboBoxIgnoreScroll *cbbSpeaker = nullptr;
    QPushButton *btnPlayTestSound = nullptr;
    QLabel *lblPlayTestSoundTip = nullptr;
    QWidget *m_pWgtBoxHowlingSuppressionPanel = nullptr;
    QCheckBox *m_pChkBoxHowlingSuppression = nullptr;
    QLabel *m_plblHowlingSuppression = nullptr;
    QLabel *label_deviceAudioBuildInprocess = nullptr;
    QLabel *label_deviceAudioBuildInprocess_tips = nullptr;
    CComboBoxIgnoreScroll *cbbDeviceAudioBuildInprocess = nullptr;
    QLabel *m_pLblNoiseSuppressionTitle = nullptr;
    // Off and on are one choice and the four suppression levels below are another. The level
    // buttons need a different parent or a button group, since under one parent picking a level
    // would uncheck the on button.
    QRadioButton *m_pRdoBoxNoiseSuppressionOff = nullptr;
    QLabel *m_pLblNoiseSuppressionOffTip = nullptr;
    QRadioButton *m_pRdoBoxNoiseSuppressionOn = nullptr;
    QLabel *m_pLblNoiseSuppressionOnTip = nullptr;
    QWidget *m_pWgtSuppressionLevelPanel = nullptr;
    QLabel *m_pLblSuppressionLevelTitle = nullptr;
    QRadioButton *m_pRdoBoxSuppressionLevelLow = nullptr;
    QLabel *m_pLblSuppressionLevelLowTip = nullptr;
    QRadioButton *m_pRdoBoxSuppressionLevelMedium = nullptr;
    QLabel *m_pLblSuppressionLevelMediumTip = nullptr;
    QRadioButton *m_pRdoBoxSuppressionLevelHigh = nullptr;
    QLabel *m_pLblSuppressionLevelHighTip = nullptr;
    QRadioButton *m_pRdoBoxSuppressionLevelEnhanced = nullptr;
    QLabel *m_pLblSuppressionLevelEnhancedTip = nullptr;

    // 3 Network Report
    QWidget *tabSettingReport = nullptr;
    // QStackedWidget shows one page at a time and numbers the pages in the order they are added,
    // not in the order of these members. A page number, such as the one updateReportTable gives
    // back, depends on that order.
    QStackedWidget *stackedWidget = nullptr;
    QWidget *pageNone = nullptr;
    QLabel *label_iconNone = nullptr;
    QLabel *label_titleNone = nullptr;
    QLabel *label_promptNone = nullptr;
    QWidget *pageReport = nullptr;
    QLabel *label_iconReport = nullptr;
    QLabel *label_titleReport = nullptr;
    QPushButton *pBt_details = nullptr;
    QWidget *widget_prompt = nullptr;
    QWidget *m_pWgtMakeCallPrompt = nullptr;
    QLabel *label_promptReport = nullptr;
    QWidget *m_pWgtAdvice = nullptr;
    QLabel *m_pLblAdvice = nullptr;
    QTableWidget *tableWidget_content = nullptr;

    // 4 Network Detection
    QWidget *tabSettingNetwork = nullptr;
    QLabel *label_lineSelectTips = nullptr;
    CComboBoxIgnoreScroll *m_pCmbBoxLineSelect = nullptr;
    // A second, independent stack with four pages: start, checking, error and data. Widgets on the
    // hidden pages still exist, so they can be filled before their page is made current.
    QStackedWidget *stackedWidgetNetwork = nullptr;
    QWidget *pageStart = nullptr;
    QLabel *label_NetworkIcon = nullptr;
    QLabel *label_NetworkCheck = nullptr;
    QLabel *label_NetworkStart = nullptr;
    QPushButton *pBt_NetworkStart = nullptr;
    QWidget *pageChecking = nullptr;
    // The number at the end keeps the object name apart from the icons of the other pages. A style
    // sheet selects by object name, so each icon needs its own entry there.
    QLabel *label_NetworkIcon_2 = nullptr;
    QLabel *label_NetworkChecking = nullptr;
    QLabel *label_Networkprogress = nullptr;
    QLabel *label_NetworkWait = nullptr;
    QWidget *pageError = nullptr;
    QLabel *label_NetworkIcon_3 = nullptr;
    QLabel *label_NetworkError = nullptr;
    QLabel *label_NetworkErrorTips = nullptr;
    QPushButton *pBt_NetworkRestart = nullptr;
    QWidget *pageNetworkData = nullptr;
    QLabel *label_iconReceive = nullptr;
    QLabel *label_titleReceive = nullptr;
    QPushButton *pBt_reCheck = nullptr;
    QTableWidget *tableWidget_receive = nullptr;
    QLabel *label_iconSend = nullptr;
    QLabel *label_titleSend = nullptr;
    QTableWidget *tableWidget_send = nullptr;

    // 5 Proxy
    QWidget *tabSettingsProxy = nullptr;
    QLabel *lblProxyTitle = nullptr;
    QLabel *lblIPAddress = nullptr;
    QLineEdit *lineEditIP = nullptr;
    QLabel *lblPort = nullptr;
    // The port is held as text. A reader has to convert it, and QString::toInt gives 0 for an
    // empty or non-numeric field unless its ok flag is checked.
    QLineEdit *lineEditPort = nullptr;
    QLabel *lblusername = nullptr;
    QLineEdit *lineEditUsername = nullptr;
    QLabel *lblPassword = nullptr;
    CLineEditPassword *lineEditPassword = nullptr;
    QPushButton *pBtPassword = nullptr;
    QPushButton *btnOpenproxy = nullptr;
    QLabel *lblOpenproxy = nullptr;

    // 6 Site Name
    QWidget *tabSiteName = nullptr;
    QLabel *lblSiteName = nullptr;
    CComboBoxIgnoreScroll *m_pCmbSiteMode = nullptr;
    QLabel *lblSize = nullptr;
    CComboBoxIgnoreScroll *m_pCmbSiteSize = nullptr;
    QLabel *lblPosition = nullptr;
    CComboBoxIgnoreScroll *m_pCmbSitePosition = nullptr;
    QLabel *lblColor = nullptr;
    QComboBox *m_pCmbSiteColor = nullptr;
    QLabel *lblTransparence = nullptr;
    QSlider *m_pSliderTransparence = nullptr;

    // 7 Background
    QWidget *tabSettingsBeta = nullptr;
    QScrollArea *m_pScrollBeta = nullptr;
    QWidget *scaSettingsBeta = nullptr;
    QLabel *label_video_beta = nullptr;
    QLabel *label_video_beta_tips = nullptr;
    QWidget *wgtBetaPreview = nullptr;
    QVBoxLayout *vlyBetaDisplay = nullptr;
    QWidget *widget_beautifyface = nullptr;
    QLabel *label_beautifyface = nullptr;
    // This slider ignores the wheel until it has the focus, while the brightness slider below is a
    // plain QSlider and doesn't make that check.
    zv_app::views::CSliderBeauty *hSlider_beautifyface = nullptr;
    QWidget *widget_enhancebrightness = nullptr;
    QLabel *label_enhancebrightness = nullptr;
    QSlider *hSlider_enhancebrightness = nullptr;
    QLabel *lblVirtualBackgrounds = nullptr;
    QWidget *wgtBackgrounds = nullptr;
    QGridLayout *gridLayout = nullptr;

    // 8 About
    QWidget *tabSettingsAbout = nullptr;
    QLabel *lblLogo = nullptr;
    QLabel *label_ORX = nullptr;
    QLabel *m_pLabVersion = nullptr;
    QPushButton *m_pBtnCheckUpdate = nullptr;
    QPushButton *btnUploadDiagnosis = nullptr;
    QWidget *m_pWgtServiceAndPolicy = nullptr;
    zv_app::custom_controls::CClickedLabel *m_pLblServiceAgreement = nullptr;
    QLabel *m_pLblAnd = nullptr;
    zv_app::custom_controls::CClickedLabel *m_pLblPrivacyPolicy = nullptr;
    QLabel *label_copyright = nullptr;
    QLabel *m_pLblAboutBottomImage = nullptr;
};

} // namespace Ui
