/*
 * Keeps two floating windows over the meeting manager: a message banner created here on demand,
 * and the shared caption window, which is only borrowed by making the manager its parent. Engine
 * and caption signals arrive at the slots, the manager reports its own moves, shows and hides, and
 * an event filter follows the toolbar and the banner. Captions are placed only while the manager
 * is their parent, so that test guards the position code.
 */
#include "views/meeting/overlays/cmeetingoverlays.h"
#include "models/engine/cenginerecordfields.h"

#include "views/meeting/overlays/cmessageoverlaywidget.h"
#include "views/meeting/overlays/ocrtextdlg.h"

#include "models/engine/czvsdkmanager.h"
#include "models/engine/enginetext.h"

#include <QColor>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtDebug>

namespace zv_app {
namespace views {

namespace {

// Empty or unknown colour text makes an invalid QColor and so yields the fallback; "#ff0000" or "
// red " (trimmed first) is used as given.
QColor colorOr(const QString &text, const QColor &fallback)
{
    const QColor color(text.trimmed());
    return color.isValid() ? color : fallback;
}

} // namespace

CMeetingOverlays::CMeetingOverlays(QWidget *manager, QWidget *toolbar)
    : QObject(manager),
      m_pManager(manager),
      m_pToolbar(toolbar)
{
    if (auto *zv = models::CZVSdkManager::instance())
        connect(zv, &models::CZVSdkManager::eventMessageOverlay, this, &CMeetingOverlays::slotOnMessageOverlay);
    OCRTextDlg *captions = OCRTextDlg::instance();
    captions->initialize();
    connect(captions, &OCRTextDlg::signalShowOCRMessage, this, &CMeetingOverlays::slotShowOCRMessage);
    connect(captions, &OCRTextDlg::signalHideOCRMessage, this, &CMeetingOverlays::slotHideOCRMessage);
    // The toolbar's show and hide events reach eventFilter(), which then moves the captions.
    if (m_pToolbar)
        m_pToolbar->installEventFilter(this);
}

CMeetingOverlays::~CMeetingOverlays()
{
    deleteBanner();
    // The caption overlay outlives the meeting window: it must not go down with it.
    OCRTextDlg *captions = OCRTextDlg::existingInstance();
    if (captions && m_pManager && captions->parentWidget() == m_pManager) {
        captions->closePrompt();
        captions->setParent(nullptr);
    }
}

// A visible toolbar 60 pixels high gives 60; a hidden one, or captions parented elsewhere, gives
// 0.
int CMeetingOverlays::captionBottomOffset() const
{
    OCRTextDlg *captions = OCRTextDlg::existingInstance();
    if (captions && captions->parentWidget() == m_pManager && m_pToolbar && m_pToolbar->isVisible())
        return m_pToolbar->height();
    return 0;
}

void CMeetingOverlays::updateCaptionPosition()
{
    OCRTextDlg *captions = OCRTextDlg::existingInstance();
    if (!captions || captions->parentWidget() != m_pManager)
        return;
    // The offset is refreshed before the move, so the captions are placed with the toolbar's
    // present state.
    captions->m_nBottomOffset = captionBottomOffset();
    captions->updatePosition();
}

void CMeetingOverlays::updatePositions()
{
    updateCaptionPosition();
    if (m_pMessageOverlay)
        m_pMessageOverlay->updatePosition();
}

void CMeetingOverlays::onManagerShown()
{
    if (OCRTextDlg *captions = OCRTextDlg::existingInstance())
        captions->showIfActive();
    if (m_pMessageOverlay)
        m_pMessageOverlay->showIfNotFinished();
    updatePositions();
}

void CMeetingOverlays::onManagerHidden()
{
    if (OCRTextDlg *captions = OCRTextDlg::existingInstance())
        captions->hideIfActive();
    // Hidden, not deleted, so onManagerShown() can bring back a banner that has not finished.
    if (m_pMessageOverlay)
        m_pMessageOverlay->hide();
}

void CMeetingOverlays::onCallEnded()
{
    slotHideOCRMessage();
    deleteBanner();
}

void CMeetingOverlays::deleteBanner()
{
    if (!m_pMessageOverlay)
        return;
    CMessageOverlayWidget *banner = m_pMessageOverlay;
    // The member is cleared before the widget is touched, so eventFilter() and any nested call
    // already see no banner. Deletion waits for the event loop because the banner may still be
    // handling an event.
    m_pMessageOverlay = nullptr;
    banner->hide();
    banner->setParent(nullptr);
    banner->deleteLater();
}

void CMeetingOverlays::slotOnMessageOverlay(zv::engine::ZVMessageOverlay msg)
{
    qInfo() << "CMeetingOverlays::slotOnMessageOverlay enable" << msg.enable;
    if (!msg.enable) {
        deleteBanner();
        return;
    }
    if (!m_pManager)
        return;
    // A further message while a banner exists reuses the widget and applies every setting again.
    if (!m_pMessageOverlay) {
        m_pMessageOverlay = new CMessageOverlayWidget(nullptr);
        // The window flags keep the banner a top-level window although the manager is its parent.
        m_pMessageOverlay->setParent(m_pManager, Qt::SplashScreen | Qt::FramelessWindowHint);
        m_pMessageOverlay->setAnchorWidget(m_pManager);
        m_pMessageOverlay->installEventFilter(this);
    }
    CMessageOverlayWidget *banner = m_pMessageOverlay;
    // Ends the text inside the array even if the content fills it; msg is a by-value copy, so the
    // sender's record stays unchanged.
    msg.content[sizeof msg.content - 1] = '\0';
    banner->setText(models::engineText(msg.content));
    banner->setTextColor(colorOr(models::CEngineRecordFields::overlayTextColor(msg), Qt::white));
    banner->setFontSize(msg.fontSize > 0 ? msg.fontSize : 12);
    banner->setRepeatCount(msg.displayRepetitions);
    banner->setSpeed(msg.displaySpeed);
    banner->setBackgroundColor(colorOr(models::CEngineRecordFields::overlayBackgroundColor(msg), Qt::black));
    // Transparency 30 becomes opacity 70; 150 is clamped to 100 and gives 0.
    banner->setOpacity(100 - qBound(0, msg.transparency, 100));
    // The conference counts the position from the bottom, the banner from the top.
    banner->setVerticalPosition(100 - qBound(0, msg.verticalBorder, 100));
    banner->startDisplay(true);
    // With the manager hidden the banner is prepared but stays unseen until onManagerShown().
    if (m_pManager->isVisible()) {
        banner->show();
        banner->raise();
    }
}

void CMeetingOverlays::slotShowOCRMessage()
{
    OCRTextDlg *captions = OCRTextDlg::existingInstance();
    if (!captions || !m_pManager)
        return;
    // Re-parenting hides a widget, so it is done only when the parent really changes.
    if (captions->parentWidget() != m_pManager)
        captions->setParent(m_pManager, Qt::Tool | Qt::FramelessWindowHint);
    captions->m_nBottomOffset = captionBottomOffset();
    captions->updatePosition();
    captions->showPrompt();
}

void CMeetingOverlays::slotHideOCRMessage()
{
    OCRTextDlg *captions = OCRTextDlg::existingInstance();
    if (!captions)
        return;
    captions->closePrompt();
    // Letting go of the parent keeps the captions from being deleted with the manager; the next
    // show signal attaches them again.
    if (captions->parentWidget())
        captions->setParent(nullptr);
}

bool CMeetingOverlays::eventFilter(QObject *watched, QEvent *event)
{
    // The captions rest above the toolbar while it is shown and drop to the bottom when it hides.
    if (watched == m_pToolbar && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        updateCaptionPosition();
    // The banner, shown again (after a minimise, a new layout, a new size), is mapped above the windows its owner
    // already shows: the tool bar comes back above it once it is mapped, so Hang Up is never under it.
    if (watched == m_pMessageOverlay && event->type() == QEvent::Show) {
        QPointer<QWidget> toolbar = m_pToolbar;
        // The filter sees the event before the banner handles it, so raising waits one turn of the
        // event loop. The toolbar may be gone by then, hence the guarded pointer.
        QTimer::singleShot(0, this, [toolbar]() {
            if (toolbar && toolbar->isVisible())
                toolbar->raise();
        });
    }
    // Events are only observed: the base filter returns false, so the widgets still handle them.
    return QObject::eventFilter(watched, event);
}

} // namespace views
} // namespace zv_app
