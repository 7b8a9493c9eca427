/*
 * Drives the settings pages: a navigation list picks a page of a tab widget whose own tab bar is
 * hidden, with row and page sharing one index. The constructor fills the widgets from the
 * application and user configuration, then connects them and sets up the network check timers.
 * Camera frames arrive through slotOnDeliverFrame() and go to the preview of the page on show,
 * either as a stored copy for the GPU renderers or as an image. Scale changes run through
 * updateQss() and language changes through updateLanguageTexts(), and both repeat the remembered
 * report state. Prompts, links, the update check and the feedback dialog go through process-wide
 * functions that can be replaced.
 */
#include "views/settings/csettingsform.h"

#include "custom_controls/ccomboboxignorescroll.h"
#include "custom_controls/cclickedlabel.h"
#include "custom_controls/cimageshowwidget.h"
#include "custom_controls/clineeditpassword.h"
#include "custom_controls/ctipswidget.h"
#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cuienvironment.h"
#include "views/render/cframefeed.h"
#include "views/render/crendererfactory.h"
#include "views/settings/cnetworkreportdatatablewidget.h"
#include "views/settings/cprogressbaraudio.h"
#include "views/settings/csettingitemwidget.h"
#include "views/settings/csettingsformui.h"
#include "views/settings/csliderbeauty.h"
#include "views/settings/cwebreportdatatablewidget.h"
#include "views/settings/cwebreportdetailsdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDebug>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

// Resources are initialised from the global namespace, where the resource compiler defines them.
static void initSettingsResources()
{
    // Registers the compiled-in resource, so it must run before anything from it is loaded; the
    // constructor calls it before building the widgets.
    Q_INIT_RESOURCE(settings);
}

using zv_app::helpers::CAppConfigUtils;
using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CLinguist;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {

// The text is kept untranslated and passed to tr() each time it is shown, which lets a language
// change renew it. The context in the table below must stay the class's full name, because tr()
// looks the text up there.
struct NavEntry
{
    const char *icon;
    const char *text;
};

// Row and page index are the same number.
const NavEntry kNavEntries[] = {
    {":/resources/images/icon_general.svg", QT_TRANSLATE_NOOP("zv_app::views::CSettingsForm", "General")},
    {":/resources/images/icon_video.svg", QT_TRANSLATE_NOOP("zv_app::views::CSettingsForm", "Video")},
    {":/resources/images/icon_audio.svg", QT_TRANSLATE_NOOP("zv_app::views::CSettingsForm", "Audio")},
    {":/resources/images/icon_nav_webreport.svg", QT_TRANSLATE_NOOP("zv_app::views::CSettingsForm", "Network Report")},
    {":/resources/images/network/icon-network.svg",
     QT_TRANSLATE_NOOP("zv_app::views::CSettingsForm", "Network Detection")},
    {":/resources/images/icon_proxy.svg", QT_TRANSLATE_NOOP("zv_app::views::CSettingsForm", "Proxy")},
    {":/resources/images/icon_siteName.svg", QT_TRANSLATE_NOOP("zv_app::views::CSettingsForm", "Site Name")},
    {":/resources/images/icon_beta.svg", QT_TRANSLATE_NOOP("zv_app::views::CSettingsForm", "Background")},
    {":/resources/images/icon_about.svg", QT_TRANSLATE_NOOP("zv_app::views::CSettingsForm", "About")},
};

// Both arrays are read with the same index, so 1024 is shown as "1M". A new rate needs an entry in
// each of them and a larger bound in the loop in initWidgets().
const int kCallRates[] = {384, 512, 768, 1024, 1536, 2048, 3072, 4096};
const char *const kCallRateTexts[] = {"384K", "512K", "768K", "1M", "1.5M", "2M", "3M", "4M"};

void defaultSettingsPrompt(QWidget *parent, const QString &title, const QString &text)
{
    AlertDlg::showOkAlert(parent, title, text);
}
bool defaultOpener(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

// Shared by all forms in the process. The setters put the default back when given null, so callers
// invoke these two without a check.
CSettingsForm::PromptFunction g_settingsPrompt = &defaultSettingsPrompt;
CSettingsForm::UrlOpener g_opener = &defaultOpener;
// A function-local static is built on first use, so setting it early in start-up does not depend
// on the order in which globals are initialised. It stays empty until a check is set, and callers
// must test it.
CSettingsForm::UpdateCheck &updateCheck()
{
    static CSettingsForm::UpdateCheck check;
    return check;
}
// Empty until set, in the same way as the update check.
CSettingsForm::FeedbackFactory &feedbackFactory()
{
    static CSettingsForm::FeedbackFactory factory;
    return factory;
}

} // namespace

void CSettingsForm::setPromptFunction(PromptFunction function)
{
    g_settingsPrompt = function ? function : &defaultSettingsPrompt;
}

void CSettingsForm::promptUser(const QString &title, const QString &text)
{
    g_settingsPrompt(this, title, text);
}

void CSettingsForm::setUrlOpener(UrlOpener opener)
{
    g_opener = opener ? opener : &defaultOpener;
}

// Set this before a form is created: initWidgets() decides once, from whether a check is present,
// if the update button is visible.
void CSettingsForm::setUpdateCheck(UpdateCheck check)
{
    updateCheck() = std::move(check);
}

// The upload button's visibility is likewise fixed when the form is built, so the factory has to
// be in place by then.
void CSettingsForm::setFeedbackFactory(FeedbackFactory factory)
{
    feedbackFactory() = std::move(factory);
}

CSettingsForm::CSettingsForm(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    initSettingsResources();
    ui = new Ui::CSettingsForm;
    ui->setupUi(this);
    // Comes ahead of the connections, so filling the combo boxes and sliders does not run handlers
    // that initConections() attaches.
    initWidgets();
    m_pMicMeterTimer = new QTimer(this);
    initConections();
    m_pNetworkTimer = new QTimer;
    // The check time is divided evenly, so the timer ticks once per step and the steps together
    // span the whole check.
    m_pNetworkTimer->setInterval(m_nNetworkCheckTime / m_nNetworkCheckSteps);
    connect(m_pNetworkTimer, &QTimer::timeout, this, &CSettingsForm::slot_Netrork_timeout);
    // A report that never comes must not leave the page on "Detecting" for ever.
    m_pNetworkReportTimeout = new QTimer(this);
    m_pNetworkReportTimeout->setSingleShot(true);
    // The wait is three times as long as the check itself, which leaves the report time to arrive
    // after the last step.
    m_pNetworkReportTimeout->setInterval(m_nNetworkCheckTime * 3);
    connect(m_pNetworkReportTimeout, &QTimer::timeout, this, &CSettingsForm::slotNetworkReportTimedOut);
    // Passing the form as context ends the connection when the form is destroyed, so the lambda
    // cannot run on a dead object. Without an SDK manager the form still opens, but no report
    // reaches it this way.
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        connect(zv, &CZVSdkManager::eventNetworkReport, this,
                [this](int error_code, std::string report) { slotNetworkReport(error_code, std::move(report)); });
}

CSettingsForm::~CSettingsForm()
{
    qInfo() << "CSettingsForm::~CSettingsForm";
    // A form destroyed while shown gets no hide event: the engine's meter and preview would stay on.
    if (isVisible()) {
        if (CZVSdkManager *zv = CZVSdkManager::instance()) {
            zv->enableMicMeter(false);
            zv->enablePreview(false);
        }
    }
    stopVideoLocalPreview();
    stopBetaLocalPreview();
    if (m_pNetworkTimer) {
        // A check still in progress is ended with an empty report before its timer goes. The timer
        // has no parent, so it must be deleted here.
        if (m_pNetworkTimer->isActive())
            stopNetworkTimer(std::string());
        delete m_pNetworkTimer;
        m_pNetworkTimer = nullptr;
    }
    qDeleteAll(m_listBackgroundImages);
    m_listBackgroundImages.clear();
    delete m_pBtnAddBackground;
    // Frees only the structure of pointers. The widgets are children of the form and go later, in
    // the QWidget destructor, so nothing after this line may use ui.
    delete ui;
    qInfo() << "CSettingsForm::~CSettingsForm done";
}

double CSettingsForm::effectiveScale() const
{
    // Falls back to 1.0 while no positive factor is known, so sizes multiplied by it do not
    // collapse to zero.
    return getScaleFactor() > 0 ? getScaleFactor() : 1.0;
}

QLineEdit *CSettingsForm::proxyAddressEdit() const
{
    return ui->lineEditIP;
}
QLineEdit *CSettingsForm::proxyPortEdit() const
{
    return ui->lineEditPort;
}
QLineEdit *CSettingsForm::proxyUserEdit() const
{
    return ui->lineEditUsername;
}
QLineEdit *CSettingsForm::proxyPasswordEdit() const
{
    return ui->lineEditPassword;
}
QAbstractButton *CSettingsForm::proxySwitch() const
{
    return ui->btnOpenproxy;
}

CWebreportDetailsDlg *CSettingsForm::webreportDetailsDlg() const
{
    // Gives null both when the dialog has gone and when the pointer holds a widget of another
    // class.
    return qobject_cast<CWebreportDetailsDlg *>(m_pWebreportDetailsDlg.data());
}

void CSettingsForm::setNetworkReportTimeout(int ms)
{
    // Replaces the default of three check times. If the timer is already running, Qt starts it
    // again with the new interval.
    m_pNetworkReportTimeout->setInterval(ms);
}

CLayoutSelfRenderDlg *CSettingsForm::createPreviewRenderer(QWidget *area)
{
    // The renderer fits the mode stored in m_nRenderMode, which must be set beforehand. Its frame
    // callback captures the form, so it must not be called once the form is gone.
    CLayoutSelfRenderDlg *renderer = CRendererFactory::create(m_nRenderMode, area, CRendererFactory::ImageParent::None);
    // The GPU renderers draw from a frame map: the preview's own copies, as the engine takes each frame back.
    if (renderer && enums::isGpuDrawn(m_nRenderMode))
        renderer->setFrameMapSource([this]() { return m_previewFrames.frames(); });
    return renderer;
}

// Creates everything the configuration allows and hides the rest. Navigation entries are hidden
// rather than removed, because removing one would shift the later rows away from their page
// numbers.
void CSettingsForm::initWidgets()
{
    setWindowTitle(tr("PROD_NAME"));
    ui->twgtSettingsPages->tabBar()->hide();
    ui->cbbMic->initListWidget();
    ui->cbbSpeaker->initListWidget();
    ui->cbbCamera->initListWidget();

    // Read before the first preview is created. The frame slots later branch on the same value, so
    // renderer and delivery path agree.
    m_nRenderMode = CUiEnvironment::effectiveRenderMode();
    m_pVideoLocalPreview = createPreviewRenderer(ui->wgtVideoPreview);
    qInfo() << "video local preview:" << m_pVideoLocalPreview;
    ui->vlyVideoDisplay->addWidget(m_pVideoLocalPreview);
    CAppConfigUtils *app = CAppConfigUtils::instance();
    // Without a configuration object the feature counts as off, and the second preview is not
    // created.
    m_bVirtualBackground = app && app->getEnableVirtualBackground();
    if (m_bVirtualBackground) {
        m_pBetaLocalPreview = createPreviewRenderer(ui->wgtBetaPreview);
        qInfo() << "beta local preview:" << m_pBetaLocalPreview;
        ui->vlyBetaDisplay->addWidget(m_pBetaLocalPreview);
    }

    // Each call appends a row, so the order of the table gives the row numbers that the code below
    // hides by.
    for (const NavEntry &e : kNavEntries)
        addSettingItem(QLatin1String(e.icon), tr(e.text));
    ui->lvSettingsEntrances->setCurrentRow(General);
    ui->twgtSettingsPages->setCurrentIndex(General);
    // The named Linux desktops go without the Background entry; our effects worker runs on every other Linux, so a
    // generic distribution (which shares their window-behaviour branch) keeps it.
    if (CUiEnvironment::isNamedLinuxDesktop())
        ui->lvSettingsEntrances->item(Background)->setHidden(true);

    setSettingNetworkPage(0);
    if (CUserConfigUtils *config = CUserConfigUtils::instance())
        ui->m_pSnapshotPath->setText(config->getScreenPicPath());
    loadStyleSheet(QStringLiteral(":/resources/qss/settings-form.qss"));

    ui->m_pCmbBoxLanguage->initListWidget();
    ui->m_pCmbBoxLanguage->addItemWithData(tr("Simplified-Chinese_Language"), int(CLinguist::ZH_CN));
    ui->m_pCmbBoxLanguage->addItemWithData(tr("English_Language"), int(CLinguist::EN_US));
    ui->m_pCmbBoxDisableTime->initListWidget();
    ui->m_pCmbBoxDisableTime->addItemWithData(tr("DisableTime_undisable"), int(CLinguist::UNDISABLE));
    ui->m_pCmbBoxDisableTime->addItemWithData(tr("DisableTime_threeSeconds"), int(CLinguist::THREESECONDS));
    ui->m_pCmbBoxDisableTime->addItemWithData(tr("DisableTime_fiveSeconds"), int(CLinguist::FIVESECONDS));
    ui->m_pCmbBoxDisableTime->addItemWithData(tr("DisableTime_tenSeconds"), int(CLinguist::TENSECONDS));
    // Hidden as well when there is no configuration object.
    ui->m_pWgtDisableTime->setVisible(app && app->getSpecificToolbar4Tarn());

    ui->m_pCmbBoxCallRate->initListWidget();
    for (int i = 0; i < 8; ++i)
        ui->m_pCmbBoxCallRate->addItemWithData(QLatin1String(kCallRateTexts[i]), kCallRates[i]);
    ui->cbbDeviceAudioBuildInprocess->initListWidget();
    ui->cbbDeviceAudioBuildInprocess->addItemWithData(tr("Auto"), 0);
    ui->cbbDeviceAudioBuildInprocess->addItemWithData(tr("On"), 1);
    ui->cbbDeviceAudioBuildInprocess->addItemWithData(tr("Off"), 2);
    // The ids given to the buttons are the values that the checked button stands for. Suppression
    // levels start at 1, not 0.
    m_pNoiseSuppressionGroup = new QButtonGroup(this);
    m_pNoiseSuppressionGroup->addButton(ui->m_pRdoBoxNoiseSuppressionOff, 0);
    m_pNoiseSuppressionGroup->addButton(ui->m_pRdoBoxNoiseSuppressionOn, 1);
    m_pSuppressionLevelGroup = new QButtonGroup(this);
    m_pSuppressionLevelGroup->addButton(ui->m_pRdoBoxSuppressionLevelLow, 1);
    m_pSuppressionLevelGroup->addButton(ui->m_pRdoBoxSuppressionLevelMedium, 2);
    m_pSuppressionLevelGroup->addButton(ui->m_pRdoBoxSuppressionLevelHigh, 3);
    m_pSuppressionLevelGroup->addButton(ui->m_pRdoBoxSuppressionLevelEnhanced, 4);
    ui->m_pCmbBoxSiteName->initListWidget();
    ui->m_pCmbBoxSiteName->addItemWithData(tr("Small"), 0);
    ui->m_pCmbBoxSiteName->addItemWithData(tr("Medium"), 1);
    ui->m_pCmbBoxSiteName->addItemWithData(tr("Large"), 2);
    ui->m_pCmbBoxSiteName->addItemWithData(tr("Follow platform settings"), 3);

    m_bSiteNameCustomization = app && app->getEnableSiteNameCustomization();
    if (m_bSiteNameCustomization) {
        ui->m_pCmbSiteMode->initListWidget();
        ui->m_pCmbSiteMode->addItemWithData(tr("Fixed"), 0);
        ui->m_pCmbSiteMode->addItemWithData(tr("Auto"), 1);
        ui->m_pCmbSiteSize->initListWidget();
        // Sizes go up by one to 32 and then by four: 9, 10 and so on to 32, then 36, 40 and on to
        // 72, which makes 34 entries.
        for (int size = 9; size <= 72; size += size < 32 ? 1 : 4)
            ui->m_pCmbSiteSize->addItemWithData(QString::number(size), size);
        ui->m_pCmbSitePosition->initListWidget();
        // The index in this list is also the entry's data, and updateLanguageTexts() addresses the
        // positions by the same 0 to 5. Changing the order here means changing it there.
        const char *const positions[] = {QT_TR_NOOP("Top Left"),    QT_TR_NOOP("Top"),    QT_TR_NOOP("Top Right"),
                                         QT_TR_NOOP("Bottom Left"), QT_TR_NOOP("Bottom"), QT_TR_NOOP("Bottom Right")};
        for (int i = 0; i < 6; ++i)
            ui->m_pCmbSitePosition->addItemWithData(tr(positions[i]), i);
        // Every entry has the same sample text and differs only in its text and background
        // colours, set by role on index i. The list must be empty beforehand for that index to
        // match the new entry.
        for (int i = 0; i < siteNameColorCount(); ++i) {
            ui->m_pCmbSiteColor->addItem(QStringLiteral("AaBbCc"));
            ui->m_pCmbSiteColor->setItemData(i, siteNameTextColor(i), Qt::ForegroundRole);
            ui->m_pCmbSiteColor->setItemData(i, siteNameBackgroundColor(i), Qt::BackgroundRole);
        }
        // Runs after the combo boxes are filled, so there are entries for the values to select.
        updateSiteNameValues();
        ui->m_pWgtSiteNamePanel->hide();
    } else {
        ui->lvSettingsEntrances->item(SiteName)->setHidden(true);
    }

    ui->m_pCmbBoxLineSelect->initListWidget();
    ui->m_pLabVersion->setText(tr("Version: %1").arg(QStringLiteral(QV_VERSION)));

    m_pRenderTypeGroup = new QButtonGroup(this);
    // Button ids are the stored mode indices, so the checked id is what the configuration keeps.
    m_pRenderTypeGroup->addButton(ui->m_pBtnRenderQImage, enums::renderModeIndex(enums::RenderModeType::QImage));
    m_pRenderTypeGroup->addButton(ui->m_pBtnRenderOpenGL, enums::renderModeIndex(enums::RenderModeType::OpenGL));
    m_pRenderTypeGroup->addButton(ui->m_pBtnRenderOpenGLES, enums::renderModeIndex(enums::RenderModeType::OpenGLES));
    m_pRenderTypeGroup->addButton(ui->m_pBtnRenderD3D12, enums::renderModeIndex(enums::RenderModeType::D3D12));
    // Here the button id is the number of participants itself.
    m_pMaxParticipantsGroup = new QButtonGroup(this);
    m_pMaxParticipantsGroup->addButton(ui->m_pRdoBox9Participants, 9);
    m_pMaxParticipantsGroup->addButton(ui->m_pRdoBox16Participants, 16);
    m_pMaxParticipantsGroup->addButton(ui->m_pRdoBox25Participants, 25);
    m_pMaxParticipantsGroup->addButton(ui->m_pRdoBox30Participants, 30);
    ui->hSlider_enhancebrightness->setRange(0, 40);
    ui->hSlider_enhancebrightness->setSingleStep(1);
    ui->hSlider_enhancebrightness->setPageStep(1);
    ui->hSlider_beautifyface->setRange(0, 10);
    ui->hSlider_beautifyface->setSingleStep(1);
    ui->hSlider_beautifyface->setPageStep(1);
    ui->sldInputVolume->setRange(0, 100);
    ui->sldInputVolume->setSingleStep(1);
    ui->sldInputVolume->setPageStep(10);
    ui->sldAudioCodingGain->setRange(0, 70);
    ui->sldAudioCodingGain->setSingleStep(1);
    ui->sldAudioCodingGain->setPageStep(10);
    ui->widget_enhancebrightness->hide();
    ui->widget_beautifyface->hide();

    CWebreportDataTableWidget::instance()->initTableWidget(ui->tableWidget_content);
    CNetworkreportDataTableWidget::instance()->initTableWidget(ui->tableWidget_receive);
    CNetworkreportDataTableWidget::instance()->initTableWidget(ui->tableWidget_send);
    ui->m_pChkBoxHardDecode->hide();
    ui->m_pChkBoxHardEncode->hide();

    if (CUserConfigUtils *config = CUserConfigUtils::instance()) {
        // The Intel Iris case is tested first and hides both OpenGL choices. An unusable desktop
        // OpenGL hides only that one, so OpenGL ES can still be chosen.
        if (config->m_bIsIntelIris) {
            qInfo() << "intel iris opengl renderer and do not show render type panel";
            ui->m_pWgtRenderOpenGL->hide();
            ui->m_pWgtRenderOpenGLES->hide();
        } else if (config->m_bDesktopOpenGLUnusable) {
            qInfo() << "desktop opengl is unusable and hide render mode opengl";
            ui->m_pWgtRenderOpenGL->hide();
        }
    }
    ui->m_pChkBoxUnmuteNoConfirmOption->setVisible(app && app->getShowUnmuteNoConfirmOption());
    // Several independent conditions can hide the Background entry. Each one only hides and none
    // shows it again, so their order does not matter.
    if (!m_bVirtualBackground) {
        ui->lblVirtualBackgrounds->hide();
        ui->lvSettingsEntrances->item(Background)->setHidden(true);
    }
    if (CUiEnvironment::isEmbedded()) {
        ui->lvSettingsEntrances->item(About)->setHidden(true);
        ui->lvSettingsEntrances->item(NetworkDetection)->setHidden(true);
        ui->m_pWgtLanguagePanel->hide();
    }
    if (app && app->getHideNetworkDetection())
        ui->lvSettingsEntrances->item(NetworkDetection)->setHidden(true);
    if (!app || !app->getShowServiceAgreement())
        ui->m_pWgtServiceAndPolicy->hide();

    // From here on the events of these widgets pass through the form's eventFilter() before the
    // widgets see them.
    ui->label_video_beta_tips->installEventFilter(this);
    ui->label_deviceAudioBuildInprocess_tips->installEventFilter(this);
    m_pTipsWidget = new CTipsWidget(this);
    m_pTipsWidget->installEventFilter(this);
    m_pTipsWidget->hide();
    ui->wgtBetaPreview->installEventFilter(this);
    ui->wgtVideoPreview->installEventFilter(this);

    m_pLblRenderTypeEnabled = new QLabel(tr("(Enabled)"), this);
    m_pLblRenderTypeEnabled->setObjectName(QStringLiteral("m_pLblRenderTypeEnabled"));
    QHBoxLayout *enabledRow = nullptr;
    // Marks the mode actually in force, which need not be the one stored. The Sdk mode has no row
    // of its own, so enabledRow stays null and the label is hidden.
    switch (CUiEnvironment::effectiveRenderMode()) {
    case enums::RenderModeType::QImage:
        enabledRow = ui->m_pLayoutQImagePanel;
        break;
    case enums::RenderModeType::OpenGL:
        enabledRow = ui->m_pLayoutOpenGLPanel;
        break;
    case enums::RenderModeType::OpenGLES:
        enabledRow = ui->m_pLayoutOpenGLESPanel;
        break;
    case enums::RenderModeType::D3D12:
        enabledRow = ui->m_pLayoutD3D12Panel;
        break;
    case enums::RenderModeType::Sdk:
        break;
    }
    if (enabledRow) {
        enabledRow->addWidget(m_pLblRenderTypeEnabled);
        // The expanding spacer takes the rest of the row and keeps the label next to the mode's
        // name.
        enabledRow->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Fixed));
    } else {
        m_pLblRenderTypeEnabled->hide();
    }
    ui->m_pWgtBoxHowlingSuppressionPanel->show();
    if (!CUiEnvironment::d3d12Supported())
        ui->m_pWgtRenderD3D12->hide();
    // A button is offered only when the function behind it has been set.
    ui->m_pBtnCheckUpdate->setVisible(static_cast<bool>(updateCheck()));
    ui->btnUploadDiagnosis->setVisible(static_cast<bool>(feedbackFactory()));
}

void CSettingsForm::addSettingItem(const QString &iconPath, const QString &text)
{
    auto *entry = new CSettingItemWidget(this, effectiveScale());
    // Constructing the item with the list as parent already appends it. setItemWidget() below then
    // hands the entry widget over to the list.
    auto *item = new QListWidgetItem(ui->lvSettingsEntrances);
    entry->setText(text);
    entry->setIcon(iconPath);
    ui->lvSettingsEntrances->setItemWidget(item, entry);
}

void CSettingsForm::stopLocalPreview()
{
    stopVideoLocalPreview();
    stopBetaLocalPreview();
}

void CSettingsForm::activateWebreportDetailsDlg()
{
    if (m_pWebreportDetailsDlg)
        m_pWebreportDetailsDlg->activateWindow();
}

void CSettingsForm::disconnectDeliverFrame()
{
    // Cuts only the link from the frame feed; frames can still be handed in by calling
    // deliverFrame() or deliverImage() directly.
    disconnect(CFrameFeed::instance(), &CFrameFeed::sigDeliverFrame, this, &CSettingsForm::slotOnDeliverFrame);
}

CLayoutSelfRenderDlg *CSettingsForm::shownPreview() const
{
    const int page = currentPage();
    // Only the Video and Background pages have a preview. On any other page the result is null,
    // and callers drop the frame.
    return page == Video ? m_pVideoLocalPreview : page == Background ? m_pBetaLocalPreview : nullptr;
}

void CSettingsForm::deliverFrame(int id, zv::engine::ZVFrame &frame)
{
    // A frame is dropped when no preview page is current, so the GPU path stores no copies that
    // nobody would draw.
    CLayoutSelfRenderDlg *target = shownPreview();
    if (!target)
        return;
    if (enums::isGpuDrawn(m_nRenderMode)) {
        // The engine takes the frame back once delivered; the preview draws the copy on its next paint.
        m_previewFrames.store(id, frame);
        return;
    }
    target->deliverFrame(id, frame);
}

void CSettingsForm::deliverImage(int id, QImage image)
{
    // The page decides which preview receives the image, so at most one of the two is fed.
    if (m_pVideoLocalPreview && currentPage() == Video)
        m_pVideoLocalPreview->deliverImage(id, image);
    if (m_pBetaLocalPreview && currentPage() == Background)
        m_pBetaLocalPreview->deliverImage(id, image);
}

void CSettingsForm::slotOnDeliverFrame(zv::engine::ZVFrame frame)
{
    // Only the local camera is previewed: remote frames are skipped, as is everything while the
    // form is hidden.
    if (!isVisible() || frame.isRemote)
        return;
    CLayoutSelfRenderDlg *target = shownPreview();
    if (!target)
        return;
    if (enums::isGpuDrawn(m_nRenderMode)) {
        deliverFrame(kLocalVideoStreamKey, frame);
        return;
    }
    const int width = frame.size.width;
    const int height = frame.size.height;
    // The buffer must hold at least width times height times 4 bytes, or reading the image would
    // run past its end. A 1280 by 720 frame needs 3686400 bytes. The product is computed in 64
    // bits so that large sizes cannot overflow. Rows are taken to follow each other without
    // padding.
    if (!frame.data || frame.pixFmt != zv::engine::ZV_PIX_FMT_BGRA32 || width <= 0 || height <= 0 ||
        static_cast<qint64>(frame.dataLength) < static_cast<qint64>(width) * height * 4)
        return;
    // The engine takes its buffer back when this slot returns: the renderer keeps a copy.
    const QImage wrapped(static_cast<const uchar *>(frame.data), width, height, QImage::Format_RGB32);
    target->deliverImage(600, wrapped.copy());
}

void CSettingsForm::slotOnLanguageChanged()
{
    // Goes first, so that texts depending on state, such as the proxy switch and the version, are
    // written last and win.
    ui->retranslateUi(this);
    updateLanguageTexts();
}

void CSettingsForm::updateLanguageTexts()
{
    // Covers all nine rows; their order here has no effect. A row whose item widget is missing or
    // of another class is skipped.
    for (int row : {0, 2, 1, 7, 3, 4, 5, 6, 8}) {
        if (auto *entry = qobject_cast<CSettingItemWidget *>(
                ui->lvSettingsEntrances->itemWidget(ui->lvSettingsEntrances->item(row))))
            entry->setText(tr(kNavEntries[row].text));
    }
    // The first argument is the data value given to addItemWithData() in initWidgets(), not the
    // position in the list. The two places must use the same values.
    ui->m_pCmbBoxLanguage->updateItemText(int(CLinguist::ZH_CN), tr("Simplified-Chinese_Language"));
    ui->m_pCmbBoxLanguage->updateItemText(int(CLinguist::EN_US), tr("English_Language"));
    ui->btnOpenproxy->setText(ui->btnOpenproxy->isChecked() ? tr("Activated") : tr("Enable Proxy"));
    ui->m_pLabVersion->setText(tr("Version: %1").arg(QStringLiteral(QV_VERSION)));
    showNetworkCheckResult();
    showNetworkErrorTips();
    ui->m_pCmbBoxSiteName->updateItemText(0, tr("Small"));
    ui->m_pCmbBoxSiteName->updateItemText(1, tr("Medium"));
    ui->m_pCmbBoxSiteName->updateItemText(2, tr("Large"));
    ui->m_pCmbBoxSiteName->updateItemText(3, tr("Follow platform settings"));
    ui->cbbDeviceAudioBuildInprocess->updateItemText(0, tr("Auto"));
    ui->cbbDeviceAudioBuildInprocess->updateItemText(1, tr("On"));
    ui->cbbDeviceAudioBuildInprocess->updateItemText(2, tr("Off"));
    if (m_bSiteNameCustomization) {
        ui->m_pCmbSiteMode->updateItemText(0, tr("Fixed"));
        ui->m_pCmbSiteMode->updateItemText(1, tr("Auto"));
        ui->m_pCmbSitePosition->updateItemText(0, tr("Top Left"));
        ui->m_pCmbSitePosition->updateItemText(1, tr("Top"));
        ui->m_pCmbSitePosition->updateItemText(2, tr("Top Right"));
        ui->m_pCmbSitePosition->updateItemText(3, tr("Bottom Left"));
        ui->m_pCmbSitePosition->updateItemText(4, tr("Bottom"));
        ui->m_pCmbSitePosition->updateItemText(5, tr("Bottom Right"));
    }
    m_pLblRenderTypeEnabled->setText(tr("(Enabled)"));
    // The disable-time and call-rate texts live in the combos too: refresh the ones that are translated.
    ui->m_pCmbBoxDisableTime->updateItemText(int(CLinguist::UNDISABLE), tr("DisableTime_undisable"));
    ui->m_pCmbBoxDisableTime->updateItemText(int(CLinguist::THREESECONDS), tr("DisableTime_threeSeconds"));
    ui->m_pCmbBoxDisableTime->updateItemText(int(CLinguist::FIVESECONDS), tr("DisableTime_fiveSeconds"));
    ui->m_pCmbBoxDisableTime->updateItemText(int(CLinguist::TENSECONDS), tr("DisableTime_tenSeconds"));
    // Called with the remembered flags, so the status text is renewed without a new report.
    updateReportStatus(m_bReportNormal, m_bReportEmpty);
}

void CSettingsForm::onScreenChanged()
{
    qInfo() << "scale:" << getScaleFactor() << this;
    // Without a positive factor the present styling is left alone.
    if (getScaleFactor() > 0)
        updateQss(getScaleFactor());
}

void CSettingsForm::updateQss(double scale)
{
    qInfo() << "CSettingsForm::updateQss" << scale;
    setStyleSheet(QString());
    // A scale that is not positive leaves the stored factor as it was; the rest of the update
    // still runs and uses effectiveScale().
    if (scale > 0)
        m_dScaleFactor = scale;
    loadStyleSheet(QStringLiteral(":/resources/qss/settings-form.qss"));
    CWebreportDataTableWidget::instance()->updateTableScale(ui->tableWidget_content, scale);
    // setStyleSheet() replaces the whole sheet, so the extra rule is joined to the one just
    // loaded. It must follow the load, which would otherwise discard it.
    setStyleSheet(styleSheet() + QStringLiteral("QComboBox{padding: 1px 8px 1px 8px;}"));
    for (int row = 0; row < ui->lvSettingsEntrances->count(); ++row) {
        if (auto *entry = qobject_cast<CSettingItemWidget *>(
                ui->lvSettingsEntrances->itemWidget(ui->lvSettingsEntrances->item(row))))
            entry->setScale(effectiveScale());
    }
    // Both reports are shown again from their remembered results, because their widgets were sized
    // and styled for the former scale.
    updateReportStatus(m_bReportNormal, m_bReportEmpty);
    updateNetworkreport(m_nDownLinkQuality, m_nUpLinkQuality);
    for (CComboBoxIgnoreScroll *c :
         {ui->m_pCmbBoxCallRate, ui->m_pCmbBoxLanguage, ui->m_pCmbBoxSiteName, ui->m_pCmbBoxDisableTime, ui->cbbCamera,
          ui->cbbMic, ui->cbbSpeaker, ui->cbbDeviceAudioBuildInprocess, ui->m_pCmbBoxLineSelect})
        c->setScale(effectiveScale());
    ui->hSlider_beautifyface->setScale(effectiveScale());
    ui->pgbMic->setScale(effectiveScale());
    setStyleSheetForPassword(false);
    if (m_bSiteNameCustomization) {
        for (CComboBoxIgnoreScroll *c : {ui->m_pCmbSiteMode, ui->m_pCmbSiteSize, ui->m_pCmbSitePosition})
            c->setScale(effectiveScale());
    }
    // Refreshed here only while its page is current.
    if (currentPage() == Background)
        updateVirtualBackgroundDisplay();
}

void CSettingsForm::showWaitingDlg(QWidget *area)
{
    qInfo() << "CSettingsForm::showWaitingDlg";
    // Remembered so that updateWaitngDlgPos() can follow the same area later. Null means the whole
    // form.
    m_pWaitingArea = area ? area : this;
    const QPoint at = m_pWaitingArea->mapToGlobal(QPoint(0, 0));
    CBaseScaleWgt::showWaitingDlg(at.x(), at.y(), m_pWaitingArea->width(), m_pWaitingArea->height());
}

void CSettingsForm::updateWaitngDlgPos()
{
    qInfo() << "CSettingsForm::updateWaitngDlgPos";
    if (isWaitingDlgVisible() && m_pWaitingArea) {
        // The position is worked out afresh in screen coordinates. The container calls this after
        // each move and scale change, since the area then lies elsewhere or has another size.
        const QPoint at = m_pWaitingArea->mapToGlobal(QPoint(0, 0));
        setWaitingDlgPosAndSize(at.x(), at.y(), m_pWaitingArea->width(), m_pWaitingArea->height());
    } else if (!isWaitingDlgVisible()) {
        qInfo() << "waiting is not visible";
    }
}

void CSettingsForm::openConfiguredUrl(const QString &address)
{
    const QUrl url(address, QUrl::TolerantMode);
    // Configured addresses are checked before they reach the opener, which would otherwise hand
    // any scheme to the desktop.
    if (!isOpenableUrl(url)) {
        qWarning() << "not opening an address that is empty or not http(s):" << address;
        return;
    }
    g_opener(url);
}

bool CSettingsForm::isOpenableUrl(const QUrl &url)
{
    // An address written without a scheme parses as a bare path with an empty host, so it is
    // refused and not completed.
    if (!url.isValid() || url.isEmpty() || url.host().isEmpty())
        return false;
    // Only web addresses pass; file paths and application schemes are refused.
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// ---- About ----

void CSettingsForm::on_m_pBtnCheckUpdate_clicked()
{
    qInfo() << "CSettingsForm::on_m_pBtnCheckUpdate_clicked";
    // The flag stays set from the start of a check until its answer, so a second click meanwhile
    // does nothing.
    if (!updateCheck() || m_bManualUpdateCheck) {
        qInfo() << "Download thread is running and can not check update again";
        return;
    }
    // The answer may come after the form has been destroyed; the guarded pointer is then null and
    // the answer is dropped.
    QPointer<CSettingsForm> self(this);
    const bool started = updateCheck()(this, [self](bool toUpdate) {
        if (self)
            self->slt_updateMessage(toUpdate);
    });
    if (!started) {
        qInfo() << "Download thread is running and can not check update again";
        return;
    }
    qInfo() << "Run download thread";
    // Set only once the check has started, so the answer has to come after this handler returns:
    // slt_updateMessage() ignores any answer that arrives while the flag is false.
    m_bManualUpdateCheck = true;
    showWaitingDlg(nullptr);
}

void CSettingsForm::slt_updateMessage(bool toUpdate)
{
    qInfo() << "CSettingsForm::slt_updateMessage, toUpdate:" << toUpdate;
    if (!m_bManualUpdateCheck)
        return;
    // The flag and the waiting dialog are cleared before the prompt, which may block until the
    // user confirms it. When there is an update, no message is shown here.
    m_bManualUpdateCheck = false;
    hideWaitingDlg();
    if (!toUpdate)
        promptUser(tr("Prompt"), tr("No updates available."));
}

void CSettingsForm::slt_UploadFeedBack()
{
    qInfo() << "CSettingsForm::slt_UploadFeedBack";
    // The dialog is created on first use and shown again on later clicks. If the factory is unset
    // or returns null, nothing happens and the next click tries again.
    if (!m_pFeedBackDlg) {
        if (!feedbackFactory())
            return;
        QWidget *dlg = feedbackFactory()();
        if (!dlg)
            return;
        m_pFeedBackDlg = dlg;
        // A dialog of the settings window: it has text fields, and window managers may keep the keyboard from a
        // splash-type window.
        dlg->setParent(this, Qt::Dialog | Qt::FramelessWindowHint);
        dlg->installEventFilter(this);
    }
    // setParent() leaves a widget hidden, so show() is needed on the first use as well as on later
    // ones.
    m_pFeedBackDlg->show();
    m_pFeedBackDlg->raise();
}

void CSettingsForm::slotOnBtnServiceAgreementURLClicked(QMouseEvent *event)
{
    qInfo() << "CSettingsForm::slotOnBtnServiceAgreementURLClicked";
    // Other mouse buttons, a null event and a missing configuration are all ignored.
    if (event && event->button() == Qt::LeftButton && CAppConfigUtils::instance())
        openConfiguredUrl(CAppConfigUtils::instance()->getServiceAgreementURL());
}

void CSettingsForm::slotOnBtnPrivacyPolicyULRClicked(QMouseEvent *event)
{
    qInfo() << "CSettingsForm::slotOnBtnPrivacyPolicyULRClicked";
    if (event && event->button() == Qt::LeftButton && CAppConfigUtils::instance())
        openConfiguredUrl(CAppConfigUtils::instance()->getPrivacyPolicyULR());
}

} // namespace views
} // namespace zv_app
