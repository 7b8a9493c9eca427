#pragma once

#include "helpers/rendermodetype.h"
#include "views/base/cbasescalewgt.h"
#include "zvsdk/zvrecords.h"
#include "views/render/cownedframemap.h"
#include "views/settings/networkcheckinfo.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QFileDialog;
class QLabel;
class QLayoutItem;
class QLineEdit;
class QMouseEvent;
class QTimer;
class QToolButton;
class QUrl;
class CTipsWidget;

namespace Ui {
class CSettingsForm;
}

namespace zv_app {
namespace custom_controls {
class CImageShowWidget;
}
namespace views {

class CLayoutSelfRenderDlg;
class CWebreportDetailsDlg;

// Every setting of the client in one form: a navigation list beside nine pages (General, Video, Audio, Network
// Report, Network Detection, Proxy, Site Name, Background, About). A change takes effect at once: each control's
// slot writes the user configuration and, where one is concerned, tells the conference engine.
class CSettingsForm : public CBaseScaleWgt
{
    Q_OBJECT
public:
    enum Page { General = 0, Video, Audio, NetworkReport, NetworkDetection, Proxy, SiteName, Background, About };

    explicit CSettingsForm(QWidget *parent = nullptr);
    ~CSettingsForm() override;

    Ui::CSettingsForm *form() const { return ui; }

    void setCurrentPage(int index);
    int currentPage() const;
    void addSettingItem(const QString &iconPath, const QString &text);
    void stopLocalPreview();
    void activateWebreportDetailsDlg();
    void disconnectDeliverFrame();
    // A frame of the camera for the preview of the page shown (in a meeting the meeting hands them over).
    void deliverFrame(int id, zv::engine::ZVFrame &frame);
    void deliverImage(int id, QImage image);
    void showWaitingDlg(QWidget *area);
    void updateWaitngDlgPos();
    void updateQss(double scale);
    // Whether the navigation entry of a page is shown.
    bool isPageEntryVisible(int index) const;

    // Proxy page fields (also used by start-up tests).
    QLineEdit *proxyAddressEdit() const;
    QLineEdit *proxyPortEdit() const;
    QLineEdit *proxyUserEdit() const;
    QLineEdit *proxyPasswordEdit() const;
    QAbstractButton *proxySwitch() const;

    CLayoutSelfRenderDlg *videoPreview() const { return m_pVideoLocalPreview; }
    CLayoutSelfRenderDlg *backgroundPreview() const { return m_pBetaLocalPreview; }
    QTimer *micMeterTimer() const { return m_pMicMeterTimer; }
    QTimer *networkTimer() const { return m_pNetworkTimer; }
    QTimer *networkReportTimeout() const { return m_pNetworkReportTimeout; }
    CTipsWidget *tipsWidget() const { return m_pTipsWidget; }
    CWebreportDetailsDlg *webreportDetailsDlg() const;
    QWidget *feedbackDlg() const { return m_pFeedBackDlg; }
    const QList<custom_controls::CImageShowWidget *> &backgroundTiles() const { return m_listBackgroundImages; }
    custom_controls::CImageShowWidget *selectedBackground() const { return m_pSelectedBackground; }
    QToolButton *addBackgroundButton() const { return m_pBtnAddBackground; }
    enums::RenderModeType renderMode() const { return m_nRenderMode; }
    int networkErrorCode() const { return m_nNetworkErrorCode; }
    const NetworkCheckInfo &downLinkInfo() const { return m_downLinkInfo; }
    const NetworkCheckInfo &upLinkInfo() const { return m_upLinkInfo; }
    bool reportNormal() const { return m_bReportNormal; }
    bool reportEmpty() const { return m_bReportEmpty; }
    // How long a started network test may run without its report before the page gives up.
    void setNetworkReportTimeout(int ms);

    // Messages to the user; the default shows a modal box. Tests replace it.
    using PromptFunction = void (*)(QWidget *parent, const QString &title, const QString &text);
    static void setPromptFunction(PromptFunction function);
    // Opens an address in the system browser; tests replace it.
    using UrlOpener = bool (*)(const QUrl &url);
    static void setUrlOpener(UrlOpener opener);
    // The update controller as the About page sees it: start a reported check, false when one already runs; the
    // check reports whether an update is offered through done, on the GUI thread.
    using UpdateCheck = std::function<bool(QObject *context, std::function<void(bool toUpdate)> done)>;
    static void setUpdateCheck(UpdateCheck check);
    // Creates the feedback window (a top-level widget that deletes itself when closed).
    using FeedbackFactory = std::function<QWidget *()>;
    static void setFeedbackFactory(FeedbackFactory factory);
    // The addresses an About link may open: http and https only, never an empty one.
    static bool isOpenableUrl(const QUrl &url);
    // The number in a background picture's name ("vbg-007.png" gives 7); 0 without one.
    static int backgroundNumber(const QString &fileName);
    // The first number that no file "vbg-NNN.*" of the folder uses.
    static int firstFreeBackgroundNumber(const QString &folder);
    // The pair index of a stored site-name colour ("RRGGBB/RRGGBB"); 1 when none matches.
    static int findSiteNameColorIndex(const QString &value);
    static int siteNameColorCount();
    // The colours of a pair; black for an index outside the table.
    static QColor siteNameTextColor(int index);
    static QColor siteNameBackgroundColor(int index);

    // Background page: rebuilds the grid, adds a picture file as the user's own (false with the reason shown when
    // it is refused or cannot be copied).
    void updateVirtualBackgroundContents();
    void updateVirtualBackgroundDisplay();
    bool addBackgroundImageFile(const QString &filePath);
    void getSortedBackgroundFiles(const QString &folder, QStringList &files);
    static QString userBackgroundFolder();
    // userBackgroundFolder() as a private folder (made when missing); empty when it is refused.
    static QString privateBackgroundFolder();

    // Network Detection page.
    void updateNetwork();
    void setSettingNetworkPage(int page);
    void showNetworkCheckResult();
    void showNetworkErrorTips();
    void updateNetworkreport(int downQuality, int upQuality);
    // Network Report page.
    void updateWebReport();
    void updateReportStatus(bool normal, bool empty);

signals:
    void signal_sitenamefontsize_changed();
    void signalAddWidget(QWidget *pWidget, QLayoutItem *pLayoutItem);
    void signalSiteNameModeChange();
    void signalSiteNameSizeChange();
    void signalSiteNamePositionChange();
    void signalSiteNameColorChange();
    void signalSiteNameTransparentChange();

public slots:
    void slotOnLanguageChanged();
    void slotOnDeliverFrame(zv::engine::ZVFrame frame);
    // General
    void slotOnSelected4ChangeSnapshotPath(const QString &filePath);
    // Video
    void slt_refreshVedioDevices();
    void slotOnDeviceAdded(zv::engine::ZVDevice device);
    void slotOnDeviceRemoved(zv::engine::ZVDevice device);
    void slotOnChkBoxEnable1080p(bool checked);
    void slotOnChkBoxEnableHightFrameRateToggled(bool checked);
    void slotOnChkBoxHardEncode(bool checked);
    void slotOnChkBoxHardDecode(bool checked);
    // Audio
    void slt_refreshAudioDevices();
    void slotOnEventVolume(zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVVolume vol);
    void slotOnChkBoxHowlingSuppression(bool checked);
    void slotOnDeviceAudioBuildInprocessCurrentIndexChanged(int index);
    void slotOnNoiseSuppressionClicked(int id);
    void slotOnSuppressionLevelClicked(int id);
    // Network Detection
    void slotServerList(std::vector<zv::engine::ZVServerInfo> servers);
    void slotNetworkReport(int error_code, std::string report);
    // Proxy
    bool slotOnChkBoxOpenproxy(bool checked);

private slots:
    void slt_settingspageChanged(int index);
    // General
    void slotOnCallRateCurrentIndexChanged(int idx);
    void slotOnLanguageCurrentIndexChanged(int idx);
    void slotOnClick4ChangeSnapshotPath();
    void slotOnChkBoxDisableCameraOnJoinConfToggled(bool checked);
    void slotOnChkBoxDisableMicOnJoinConfToggled(bool checked);
    void slotOnChkBoxAutoLoginToggled(bool checked);
    void slotOnChkBoxAutoAnswerToggled(bool checked);
    void slotOnChkBoxAutoSaveWhiteBoardSnapshot(bool checked);
    void slotOnSeperateWin4RemoteContent(bool checked);
    void slotOnChkBoxDisablePrompt(bool checked);
    void slotOnChkBoxFullScreenOnCallConnected(bool checked);
    void slotOnChkBoxUnmuteNoConfirmOptionToggled(bool checked);
    void slotOnDisableCurrentIndexChanged(int idx);
    void slotOnRenderTypeClicked(int id);
    void slotOnMaxParticipantsInGalleryMode(int id);
    // Video
    void slt_cameraSelected(int index);
    void slotOnChkBoxMirrorMyVideo(bool checked);
    void slt_beautifyface_valueChanged(int value);
    void slt_enhancebrightness_valueChanged(int value);
    // Audio
    void slt_micSelected(int index);
    void slt_speakerSelected(int index);
    void slt_updateMicVolume();
    void slt_playTestSound();
    void slt_inputVolumeChanged(int value);
    void slt_audioCodingGainChanged(int value);
    // Network Detection
    void on_pBt_NetworkStart_clicked();
    void on_pBt_NetworkRestart_clicked();
    void on_pBt_reCheck_clicked();
    void slot_Netrork_timeout();
    void slotNetworkReportTimedOut();
    // Network Report
    void on_pBt_details_clicked();
    // Site name
    void slotSiteNameMode(int nIndex);
    void slotSiteNameSize(int nIndex);
    void slotSiteNamePosition(int nIndex);
    void slotSiteNameColor(int nIndex);
    void slotSiteNameTransparent(int nPosition);
    void slotOnSiteNameCurrentIndexChanged(int idx);
    void slotOnAutoHideSiteName(bool checked);
    // Background
    void slotBackgroundImageClicked();
    void slotDeleteBackgroundImageClicked();
    void slotAddBackgroundImageClicked();
    // Proxy
    void slotOnChkBoxPassword(bool checked);
    void slotlineEditPasswordmouseenter();
    void slotlineEditPasswordmouseleave();
    // About
    void on_m_pBtnCheckUpdate_clicked();
    void slt_updateMessage(bool toUpdate);
    void slt_UploadFeedBack();
    void slotOnBtnServiceAgreementURLClicked(QMouseEvent *event);
    void slotOnBtnPrivacyPolicyULRClicked(QMouseEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void onScreenChanged() override;

private:
    double effectiveScale() const;
    void initWidgets();
    void initConections();
    void updateLanguageTexts();
    void loadValues();
    void runPageLoadingStep(int index);
    void refreshDisableTimeComboBox();
    void refreshProxySettings();
    void showTips(QLabel *anchor, const QString &text);
    void promptUser(const QString &title, const QString &text);
    void openConfiguredUrl(const QString &address);
    // Video
    void refreshCameraComboBox();
    void onDeviceChanged(int deviceType);
    void startVideoLocalPreview();
    void stopVideoLocalPreview();
    void startBetaLocalPreview();
    void stopBetaLocalPreview();
    void updatePreviewVideoInfo(CLayoutSelfRenderDlg *renderer);
    CLayoutSelfRenderDlg *createPreviewRenderer(QWidget *area);
    // The preview renderer of the page shown (Video or Background), else none.
    CLayoutSelfRenderDlg *shownPreview() const;
    // Audio
    void refreshMicComboBox();
    void refreshSpeakerComboBox();
    void refreshInputVolumeAndGain();
    void setInputVolumeSilently(float volume);
    // Network Detection
    void startNetworkCheck();
    void stopNetworkTimer(const std::string &eventReport);
    void stopNetworkCheck(const std::string &eventReport);
    void getNetworkCheckResult();
    // Site name
    void updateSiteNameValues();
    void refreshSiteNameColor(int index, bool save);
    // Background
    void setAllVirtualBackgroundImage(const QString &folder, bool deletable);
    custom_controls::CImageShowWidget *addBackgroundImageItem(const QString &imagePath, bool deletable);
    void applyBackground(custom_controls::CImageShowWidget *tile);
    void compactBackgroundImages(int fromIndex);
    void applyAddButtonRule();
    void placeAddButton();
    // Proxy
    void setStyleSheetForPassword(bool hovered);

    Ui::CSettingsForm *ui = nullptr;
    int m_nNetworkCheckTime = 20000;
    int m_nNetworkCheckSteps = 160;
    int m_nDefaultBackgroundCount = 7;
    int m_nMaxCustomBackgroundCount = 10;
    QTimer *m_pMicMeterTimer = nullptr;
    int m_lastSettingsIndex = 0;
    QTimer *m_pNetworkTimer = nullptr;
    QTimer *m_pNetworkReportTimeout = nullptr;
    QPointer<QWidget> m_pWebreportDetailsDlg;
    CTipsWidget *m_pTipsWidget = nullptr;
    QPointer<QWidget> m_pFeedBackDlg;
    QList<custom_controls::CImageShowWidget *> m_listBackgroundImages;
    enums::RenderModeType m_nRenderMode = enums::RenderModeType::QImage;
    int m_nCustomRenderMode = enums::renderModeIndex(enums::RenderModeType::QImage);
    CLayoutSelfRenderDlg *m_pVideoLocalPreview = nullptr;
    CLayoutSelfRenderDlg *m_pBetaLocalPreview = nullptr;
    // The camera's latest frame for the OpenGL and Direct3D 12 previews, which draw from a frame map: the engine
    // takes its frame back once delivered, and the window manager keeps frames only in a meeting.
    COwnedFrameMap m_previewFrames;
    bool m_bSiteNameCustomization = false;
    bool m_bVirtualBackground = false;
    QWidget *m_pWaitingArea = nullptr;
    QLabel *m_pLblRenderTypeEnabled = nullptr;
    QButtonGroup *m_pRenderTypeGroup = nullptr;
    QButtonGroup *m_pMaxParticipantsGroup = nullptr;
    QButtonGroup *m_pNoiseSuppressionGroup = nullptr;
    QButtonGroup *m_pSuppressionLevelGroup = nullptr;
    QFileDialog *m_pSnapshotPathDlg = nullptr;
    bool m_bManualUpdateCheck = false;
    // Video
    std::vector<zv::engine::ZVDevice> m_videoDevices;
    zv::engine::ZVDevice m_currentVideoDevice;
    // Audio
    std::vector<zv::engine::ZVDevice> m_audioCaptureDevices;
    zv::engine::ZVDevice m_currentAudioCaptureDevice;
    std::vector<zv::engine::ZVDevice> m_audioPlaybackDevices;
    zv::engine::ZVDevice m_currentAudioPlaybackDevice;
    QString m_qstrTestSoundPath;
    // Network Detection
    int m_nNetworkTimerCount = 0;
    std::string m_strNetworkReport;
    int m_nNetworkErrorCode = 0;
    NetworkCheckInfo m_downLinkInfo;
    NetworkCheckInfo m_upLinkInfo;
    int m_nDownLinkQuality = -1;
    int m_nUpLinkQuality = -1;
    // Network Report
    zv::engine::ZVDiag m_diag;
    std::string m_strDiag;
    bool m_bReportNormal = false;
    bool m_bReportEmpty = false;
    // Background
    custom_controls::CImageShowWidget *m_pSelectedBackground = nullptr;
    QString m_qstrSelectedBackground;
    QToolButton *m_pBtnAddBackground = nullptr;
    int m_nBackgroundRow = 0;
    int m_nBackgroundColumn = 0;
    int m_nCustomBackgroundCount = 0;
    // Proxy
    int m_nProxyType = 0;
};

} // namespace views
} // namespace zv_app
