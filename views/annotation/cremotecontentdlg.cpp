/*
 * Shows a frame around a native area into which someone else draws, and keeps a separate watermark
 * window aligned with it. The constructor builds the title bar, the content area and the cover;
 * the button slots change the window state, and changeEvent() then brings the buttons in line. The
 * cover is a top-level window, so it does not follow by itself: the show, hide, move and resize
 * events each pass their change on to it. Where the cover lies depends on the operating system,
 * which windowsVariant() decides.
 */
#include "views/annotation/cremotecontentdlg.h"
#include "views/whiteboard/cwhiteboardresources.h"

#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "views/base/cuienvironment.h"
#include "views/annotation/cwatermarkdlg.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using zv_app::helpers::COperatingSystem;
using zv_app::models::CLinguist;

namespace zv_app {
namespace views {

CRemoteContentDlg::CRemoteContentDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    CWhiteBoardResources::init();
    setObjectName(QStringLiteral("CRemoteContentDlg"));
    resize(1280, 760);
    setMaximumSize(4096, 3112);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    static const char *const names[5] = {"m_pBtnMin", "m_pBtnMax", "m_pBtnRestore", "m_pBtnFullScreen",
                                         "m_pBtnExitFullScreen"};
    QPushButton *buttons[5] = {};
    m_pWgtTitleBar = CContentTitleButtons::buildTitleBar(this, "m_pWgtTitleBar", names, buttons);
    m_pBtnMin = buttons[0];
    // Relies on the field order of CContentTitleButtons: max, restore, fullScreen, exitFullScreen.
    // Index 0 is the minimise button, which the struct does not hold.
    m_buttons = {buttons[1], buttons[2], buttons[3], buttons[4]};
    column->addWidget(m_pWgtTitleBar);
    m_pWgtContent = new QWidget(this);
    m_pWgtContent->setObjectName(QStringLiteral("m_pWgtContent"));
    m_pWgtContent->setAttribute(Qt::WA_StyledBackground, true);
    column->addWidget(m_pWgtContent, 1);

    m_pWatermarkDlg = new CWatermarkDlg(nullptr);
    // The flags make the cover a window of its own although it has a parent: it is placed in
    // global coordinates, yet Qt deletes it together with this dialog.
    m_pWatermarkDlg->setParent(this, m_pWatermarkDlg->windowFlags() | Qt::SplashScreen);
    if (windowsVariant())
        setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(views::CUiEnvironment::productName());
    m_pBtnMin->hide();
    connect(m_pBtnMin, &QPushButton::clicked, this, &CRemoteContentDlg::slotOnWinMin);
    connect(m_buttons.max, &QPushButton::clicked, this, &CRemoteContentDlg::slotOnWinMax);
    connect(m_buttons.restore, &QPushButton::clicked, this, &CRemoteContentDlg::slotOnWinRestore);
    connect(m_buttons.fullScreen, &QPushButton::clicked, this, &CRemoteContentDlg::slotOnFullScreen);
    connect(m_buttons.exitFullScreen, &QPushButton::clicked, this, &CRemoteContentDlg::slotOnExitFullScreen);
    connect(CLinguist::instance(), &CLinguist::sigLanguageChanged, this, &CRemoteContentDlg::slotOnLanguageChanged);
}

CRemoteContentDlg::~CRemoteContentDlg() = default;

// True for every system except the three listed, not just for Windows.
bool CRemoteContentDlg::windowsVariant()
{
    const auto os = COperatingSystem::instance()->getOSType();
    return os != COperatingSystem::Kylin && os != COperatingSystem::UOS && os != COperatingSystem::NFS_China;
}

WId CRemoteContentDlg::getContentWinId()
{
    // winId() creates the native window if there is none yet, so the id can be asked for before
    // the dialog is shown.
    return m_pWgtContent->winId();
}

void CRemoteContentDlg::setWatermark(bool enable, const QString &text)
{
    m_pWatermarkDlg->setWatermark(enable, text);
}

bool CRemoteContentDlg::getWatermarkEnabled() const
{
    return m_pWatermarkDlg && m_pWatermarkDlg->isWatermarkEnabled();
}

void CRemoteContentDlg::slotOnLanguageChanged()
{
    setWindowTitle(views::CUiEnvironment::productName());
}

void CRemoteContentDlg::slotOnWinMin()
{
    showMinimized();
}

void CRemoteContentDlg::slotOnWinMax()
{
    CContentTitleButtons::resetHover(m_buttons.max, m_dScaleFactor);
    // The state change also reaches changeEvent(), where refresh() sets all four buttons; the two
    // lines below set this pair directly.
    showMaximized();
    m_buttons.max->hide();
    m_buttons.restore->show();
}

void CRemoteContentDlg::slotOnWinRestore()
{
    CContentTitleButtons::resetHover(m_buttons.restore, m_dScaleFactor);
    showNormal();
    m_buttons.max->show();
    m_buttons.restore->hide();
}

void CRemoteContentDlg::slotOnFullScreen()
{
    CContentTitleButtons::resetHover(m_buttons.fullScreen, m_dScaleFactor);
    showFullScreen();
    m_buttons.fullScreen->hide();
    m_buttons.exitFullScreen->show();
}

void CRemoteContentDlg::slotOnExitFullScreen()
{
    CContentTitleButtons::resetHover(m_buttons.exitFullScreen, m_dScaleFactor);
    // showNormal() clears the maximised state too, so a window that was maximised before full
    // screen comes back at its normal size.
    showNormal();
    m_buttons.fullScreen->show();
    m_buttons.exitFullScreen->hide();
}

// Catches state changes that do not come from the buttons as well, such as those made by the
// window manager.
void CRemoteContentDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange)
        m_buttons.refresh(windowState());
    CBaseScaleDlg::changeEvent(event);
}

void CRemoteContentDlg::placeCover()
{
    // On the Linux desktops the cover starts below the title bar; elsewhere it lies over the whole window.
    m_pWatermarkDlg->move(x(), windowsVariant() ? y() : y() + m_pWgtTitleBar->height());
}

// Must subtract the same title bar height that placeCover() adds to y. With a 760 pixel window and
// a 40 pixel bar, the cover starts 40 pixels lower and is 720 high.
void CRemoteContentDlg::sizeCover()
{
    m_pWatermarkDlg->setFixedSize(width(), windowsVariant() ? height() : height() - m_pWgtTitleBar->height());
}

void CRemoteContentDlg::showEvent(QShowEvent *event)
{
    m_buttons.refresh(windowState());
    m_recorder.recordBaseSize(1280, 760, this);
    CBaseScaleDlg::showEvent(event);
    if (COperatingSystem::instance()->getOSType() == COperatingSystem::Kylin) {
        // The cover is the timer's context object, so the call is dropped if the cover is gone by
        // then. The window may also have been hidden again within the 50 ms, and the cover must
        // not appear alone.
        QTimer::singleShot(50, m_pWatermarkDlg, [this]() {
            if (isVisible())
                m_pWatermarkDlg->show();
        });
    } else {
        m_pWatermarkDlg->show();
    }
    // Done on each show, so that the cover matches the window's present position and size even
    // before a move or resize event comes.
    placeCover();
    sizeCover();
    // On Kylin the cover is still waiting for the timer at this point, so it is not raised here.
    if (COperatingSystem::instance()->getOSType() != COperatingSystem::Kylin)
        m_pWatermarkDlg->raise();
}

void CRemoteContentDlg::hideEvent(QHideEvent *event)
{
    // A separate window would otherwise stay on the screen after the content window is gone.
    m_pWatermarkDlg->hide();
    CBaseScaleDlg::hideEvent(event);
}

void CRemoteContentDlg::moveEvent(QMoveEvent *event)
{
    CBaseScaleDlg::moveEvent(event);
    placeCover();
}

void CRemoteContentDlg::resizeEvent(QResizeEvent *event)
{
    CBaseScaleDlg::resizeEvent(event);
    sizeCover();
}

void CRemoteContentDlg::onScreenChanged()
{
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/remote-content-dlg.qss"));
    m_recorder.applyScaleOptionalResize(s, this, false);
    setDragWidget(m_pWgtTitleBar);
    // The cover derives its font size from this factor, so it has to get the same cleaned value as
    // the layout: never zero or negative.
    m_pWatermarkDlg->setScaleFactor(s);
}

} // namespace views
} // namespace zv_app
