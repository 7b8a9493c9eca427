// The settings window's pages, loaded step by step as they are chosen, and its window events and tips.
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
#include "views/render/clayoutd3d12renderdlg.h"
#include "views/render/clayoutopenglrenderdlg.h"
#include "views/render/clayoutqimagerenderdlg.h"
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

using zv_app::helpers::CAppConfigUtils;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

// A row outside the list gives a null item, so an index that has no entry counts as not visible
// instead of being dereferenced.
bool CSettingsForm::isPageEntryVisible(int index) const
{
    QListWidgetItem *item = ui->lvSettingsEntrances->item(index);
    return item && !item->isHidden();
}

// The entry list and the page tabs share one numbering, so the same index goes to both. Moving
// just one of them would leave the highlighted entry pointing at a different page from the one on
// display.
void CSettingsForm::setCurrentPage(int index)
{
    ui->lvSettingsEntrances->setCurrentRow(index);
    ui->twgtSettingsPages->setCurrentIndex(index);
}

// The answer comes from the page tabs, not from the highlighted entry. hideEvent and showEvent use
// it to decide which preview or refresh belongs to the visible page.
int CSettingsForm::currentPage() const
{
    return ui->twgtSettingsPages->currentIndex();
}

// Refreshes the data of the chosen page and does not start previews or the meter timer;
// slt_settingspageChanged does that after this returns. Indexes without a case have nothing to
// reload here.
void CSettingsForm::runPageLoadingStep(int index)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    switch (index) {
    case Video:
        slt_refreshVedioDevices();
        break;
    case Audio:
        slt_refreshAudioDevices();
        refreshInputVolumeAndGain();
        break;
    case NetworkReport:
        updateWebReport();
        break;
    case NetworkDetection:
        updateNetwork();
        break;
    case Background:
        // In an engine-drawn render mode the engine needs a native window to paint into, and
        // winId() creates that handle if there is none yet. slt_settingspageChanged calls this
        // step before enablePreview(true), so the target is set before the preview runs.
        if (enums::isEngineDrawn(m_nRenderMode) && zv)
            zv->setLocalVideoWindow(reinterpret_cast<void *>(ui->wgtBetaPreview->winId()));
        updateVirtualBackgroundContents();
        break;
    default:
        break;
    }
}

// Handles a page change as entering one page and leaving another, judged from index and
// m_lastSettingsIndex. Going from Video to Audio, for example, turns the mic meter on, starts its
// timer, then disables the engine preview and stops the Video page's local preview.
void CSettingsForm::slt_settingspageChanged(int index)
{
    qInfo() << "index:" << index << ", m_lastSettingsIndex:" << m_lastSettingsIndex;
    runPageLoadingStep(index);
    // Choosing the same page again just refreshes its data. Without this return, Audio after Audio
    // would start the meter in the first block below and stop it in the second.
    if (index == m_lastSettingsIndex)
        return;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (index == Audio) {
        if (zv)
            zv->enableMicMeter(true);
        qInfo() << "Start mic meter";
        // The timer fires every 200 ms, which is five meter ticks a second.
        m_pMicMeterTimer->start(200);
    }
    if (m_lastSettingsIndex == Audio) {
        if (zv)
            zv->enableMicMeter(false);
        qInfo() << "Stop mic meter";
        m_pMicMeterTimer->stop();
    }
    if (index == Video || index == Background) {
        if (zv)
            zv->enablePreview(true);
        if (index == Video)
            startVideoLocalPreview();
        else
            startBetaLocalPreview();
    }
    // Video and Background both use the engine preview, so a move between the two must not switch
    // it off. From Video to Background the first half fails because index is Background, and the
    // second fails because the last page was Video.
    if ((m_lastSettingsIndex == Video && index != Background) ||
        (m_lastSettingsIndex == Background && index != Video)) {
        if (zv)
            zv->enablePreview(false);
        if (m_lastSettingsIndex == Video)
            stopVideoLocalPreview();
        else
            stopBetaLocalPreview();
    }
    // The waiting dialog belongs to the detection page and must not stay over another one.
    if (m_lastSettingsIndex == NetworkDetection)
        hideWaitingDlg();
    // Stored last, because the tests above still need the page being left.
    m_lastSettingsIndex = index;
}

// Stops the meter and the preview whichever page is open, so neither the microphone level nor the
// camera preview keeps running behind a hidden window. m_lastSettingsIndex is left alone;
// showEvent goes by currentPage() instead.
void CSettingsForm::hideEvent(QHideEvent *event)
{
    qInfo() << "CSettingsForm::hideEvent";
    if (CZVSdkManager *zv = CZVSdkManager::instance()) {
        zv->enableMicMeter(false);
        zv->enablePreview(false);
    }
    if (m_pMicMeterTimer) {
        qInfo() << "Stop mic meter";
        m_pMicMeterTimer->stop();
    }
    const int page = currentPage();
    qInfo() << "current page index:" << page << this;
    if (page == Video)
        stopVideoLocalPreview();
    else if (page == Background)
        stopBetaLocalPreview();
    hideWaitingDlg();
    CBaseScaleWgt::hideEvent(event);
}

void CSettingsForm::closeEvent(QCloseEvent *event)
{
    qInfo() << "CSettingsForm::closeEvent";
    CBaseScaleWgt::closeEvent(event);
}

void CSettingsForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
}

void CSettingsForm::resizeEvent(QResizeEvent *event)
{
    CBaseScaleWgt::resizeEvent(event);
    updateVirtualBackgroundDisplay();
}

// Places the tip under the anchor's left edge with a gap of 12 units times the scale. For an
// anchor at global y 200, 16 high, at scale 1.5, the tip lands at 200 + 16 + 18 = 234.
void CSettingsForm::showTips(QLabel *anchor, const QString &text)
{
    const double scale = effectiveScale();
    m_pTipsWidget->setTipText(text, scale);
    m_pTipsWidget->show();
    const QPoint at = anchor->mapToGlobal(QPoint(0, 0));
    m_pTipsWidget->move(at.x(), static_cast<int>(at.y() + anchor->height() + 12 * scale));
}

bool CSettingsForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The dialog pointer is dropped on Close so that later null checks on it hold. Returning true
    // ends delivery, so the dialog's own close handler does not see this event.
    if (m_pWebreportDetailsDlg && watched == m_pWebreportDetailsDlg && type == QEvent::Close) {
        m_pWebreportDetailsDlg = nullptr;
        return true;
    }
    // The tip hides itself once another window becomes active.
    if (watched == m_pTipsWidget && type == QEvent::WindowDeactivate) {
        if (!m_pTipsWidget->isHidden())
            m_pTipsWidget->hide();
        return true;
    }
    // The cast to QLabel below is valid because watched has just been matched against these two
    // labels. Events other than Enter and Leave fall through to the base class filter.
    if (watched == ui->label_video_beta_tips || watched == ui->label_deviceAudioBuildInprocess_tips) {
        if (type == QEvent::Enter) {
            showTips(static_cast<QLabel *>(watched),
                     watched == ui->label_video_beta_tips
                         ? tr("Kindly Reminder: These features are primarily used for laboratory evaluation "
                              "purposes, and may affect the performance. It is not recommended for production "
                              "environments.")
                         : tr("You don't need to select this option unless your audio devices encounter problems, "
                              "in which case you will need to configure your device's bulit-in audio processing "
                              "capabilities. To do this, we recommend that you consult professional help."));
            return true;
        }
        if (type == QEvent::Leave) {
            m_pTipsWidget->hide();
            return true;
        }
    }
    if (m_pFeedBackDlg && watched == m_pFeedBackDlg && type == QEvent::Close) {
        m_pFeedBackDlg = nullptr;
        return true;
    }
    // When the form draws the frames itself, a resize of either area updates both previews. The
    // event is not consumed, so the area still handles its own resize.
    if ((watched == ui->wgtBetaPreview || watched == ui->wgtVideoPreview) && type == QEvent::Resize &&
        !enums::isEngineDrawn(m_nRenderMode)) {
        updatePreviewVideoInfo(m_pVideoLocalPreview);
        updatePreviewVideoInfo(m_pBetaLocalPreview);
    }
    return CBaseScaleWgt::eventFilter(watched, event);
}

void CSettingsForm::showEvent(QShowEvent *event)
{
    CBaseScaleWgt::showEvent(event);
    qInfo() << "CSettingsForm::showEvent, size:" << size() << ", visible:" << isVisible()
            << ", updates:" << updatesEnabled() << ", entries:" << ui->wgtSettingsEntrances->geometry()
            << ", pages:" << ui->twgtSettingsPages->geometry() << ", count:" << ui->lvSettingsEntrances->count();
    // Stored values go into the controls before the page's devices and preview are refreshed.
    loadValues();
    const int page = currentPage();
    qInfo() << "current page index:" << page;
    CZVSdkManager *zv = CZVSdkManager::instance();
    // Showing the window is not a page change, so the visible page is refreshed here directly.
    switch (page) {
    case Video:
    case Background: {
        QWidget *area = page == Video ? ui->wgtVideoPreview : ui->wgtBetaPreview;
        // The paint target must be set before enablePreview(true) below.
        if (enums::isEngineDrawn(m_nRenderMode) && zv)
            zv->setLocalVideoWindow(reinterpret_cast<void *>(area->winId()));
        if (zv)
            zv->enablePreview(true);
        if (page == Video) {
            slt_refreshVedioDevices();
            startVideoLocalPreview();
        } else {
            updateVirtualBackgroundContents();
            startBetaLocalPreview();
        }
        break;
    }
    case Audio:
        if (m_pMicMeterTimer) {
            qInfo() << "Start mic meter";
            m_pMicMeterTimer->start(200);
        }
        slt_refreshAudioDevices();
        refreshInputVolumeAndGain();
        break;
    case NetworkReport:
        updateWebReport();
        break;
    case NetworkDetection:
        updateNetwork();
        break;
    default:
        break;
    }
    refreshProxySettings();
    CAppConfigUtils *app = CAppConfigUtils::instance();
    // Without an app configuration the condition is false and the Proxy entry stays visible. The
    // list must already hold that row.
    ui->lvSettingsEntrances->item(Proxy)->setHidden(app && app->getHideProxySetting());
    if (m_bSiteNameCustomization)
        updateSiteNameValues();
}

} // namespace views
} // namespace zv_app
