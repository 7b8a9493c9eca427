#include "views/meeting/enginedrawn/clayoutcelldlg.h"

#include "views/base/cownedwindowstacking.h"
#include "views/base/cuienvironment.h"
#include "views/meeting/enginedrawn/clayoutcellcoverdlg.h"
#include "helpers/cpalette.h"

#include <QCursor>
#include <QDebug>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

namespace {

// The surface the engine paints into. Qt must never paint it: a background repaint on expose or resize would wipe
// the engine's picture until its next frame. It has a native window of its own and no paint engine.
class CellVideoSurface : public QWidget
{
public:
    explicit CellVideoSurface(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("m_pWgtVideo"));
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_DontCreateNativeAncestors);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setUpdatesEnabled(false);
        // Its pointer events go on to the cell.
        setMouseTracking(true);
    }
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent *) override { }
};

} // namespace

CLayoutCellDlg::CLayoutCellDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CLayoutCellDlg"));
    resize(400, 300);
    m_pVerticalLayout = new QVBoxLayout(this);
    m_pVerticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pVerticalLayout->setSpacing(0);
    m_pVerticalLayout->setContentsMargins(0, 0, 0, 0);
    m_pWgtVideo = new CellVideoSurface(this);
    m_pVerticalLayout->addWidget(m_pWgtVideo);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setStyleSheet(CPalette::apply(QStringLiteral("#CLayoutCellDlg{background-color: @ink;}")));

    m_pCoverDlg = new CLayoutCellCoverDlg(nullptr);
    connect(m_pCoverDlg, &CLayoutCellCoverDlg::sigMouseMove, this, &CLayoutCellDlg::sigMouseMove);
    connect(m_pCoverDlg, &CLayoutCellCoverDlg::sigMousePress, this, &CLayoutCellDlg::slotOnCoverMousePress);
    connect(m_pCoverDlg, &CLayoutCellCoverDlg::sigMouseDoubleClick, this, &CLayoutCellDlg::slotOnMouseDoubleClick);
}

CLayoutCellDlg::~CLayoutCellDlg()
{
    qInfo() << "~CLayoutCellDlg" << this;
    // The overlay is a window of its own: without this it would outlive its cell, possibly still on screen.
    delete m_pCoverDlg.data();
    qInfo() << "done";
}

void *CLayoutCellDlg::getVideoWinId()
{
    return reinterpret_cast<void *>(m_pWgtVideo->winId());
}

QString CLayoutCellDlg::getSiteName() const
{
    return m_pCoverDlg ? m_pCoverDlg->siteName() : QString();
}

void CLayoutCellDlg::setRelativePos(int x, int y)
{
    m_iRelativeX = x;
    m_iRelativeY = y;
}

void CLayoutCellDlg::moveWithOffset(int offsetX, int offsetY)
{
    m_ptAbsolute = QPoint(offsetX + m_iRelativeX, offsetY + m_iRelativeY);
    move(m_ptAbsolute);
    // A dragged overlay moves the floating window itself; the cells follow it, not the other way round.
    if (m_pCoverDlg && !m_pCoverDlg->isMoving())
        m_pCoverDlg->move(m_ptAbsolute);
}

void CLayoutCellDlg::applyDragHandle()
{
    if (m_pCoverDlg)
        m_pCoverDlg->setDragWidget(m_bMovable ? static_cast<QWidget *>(m_pCoverDlg.data()) : nullptr);
}

void CLayoutCellDlg::setCoverParent(QWidget *parent)
{
    if (!m_pCoverDlg || m_pCoverDlg->parentWidget() == parent)
        return;
    m_pCoverDlg->setParent(parent, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pCoverDlg->resize(size());
    applyDragHandle();
    m_pCoverDlg->move(pos());
    // Mapped anew: the owner's ranked windows (the bars) are raised over it once the window system shows it.
    if (isVisible() && m_pCoverDlg->isHidden())
        m_pCoverDlg->show();
}

void CLayoutCellDlg::setMovable(bool movable)
{
    m_bMovable = movable;
    applyDragHandle();
}

void CLayoutCellDlg::setTopWindow()
{
    if (!(windowFlags() & Qt::WindowStaysOnTopHint)) {
        const bool visible = isVisible();
        setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
        if (visible)
            show();
    }
    if (m_pCoverDlg)
        m_pCoverDlg->setTopWindow();
}

void CLayoutCellDlg::setNonTopWindow()
{
    if (windowFlags() & Qt::WindowStaysOnTopHint) {
        const bool visible = isVisible();
        setWindowFlags(windowFlags() & ~Qt::WindowStaysOnTopHint);
        if (visible)
            show();
    }
    if (m_pCoverDlg)
        m_pCoverDlg->setNonTopWindow();
}

void CLayoutCellDlg::setIsMuted(bool muted)
{
    qInfo() << "isMuted:" << muted;
    if (m_pCoverDlg)
        m_pCoverDlg->setIsMuted(muted);
}

void CLayoutCellDlg::setSiteName(const QByteArray &utf8Name)
{
    if (m_pCoverDlg)
        m_pCoverDlg->setSiteName(QString::fromUtf8(utf8Name));
}

void CLayoutCellDlg::setBorderColor(const QString &color)
{
    if (m_pCoverDlg)
        m_pCoverDlg->setBorderColor(color);
}

void CLayoutCellDlg::setCellType(int type)
{
    if (m_pCoverDlg)
        m_pCoverDlg->setCellType(type);
}

void CLayoutCellDlg::setAutoHidePartyName(bool autoHide)
{
    if (m_pCoverDlg)
        m_pCoverDlg->setAutoHidePartyName(autoHide);
}

void CLayoutCellDlg::updateSiteNameStyle()
{
    if (m_pCoverDlg)
        m_pCoverDlg->updateSiteNameStyle();
}

void CLayoutCellDlg::slotOnMouseDoubleClick(QWidget *sender, QMouseEvent *event)
{
    qInfo() << "zv_app::views::CLayoutCellDlg::slotOnMouseDoubleClick, sender:" << sender;
    emit sigMouseDoubleClick(this, event);
}

void CLayoutCellDlg::slotOnCoverMousePress(QMouseEvent *event)
{
    emit sigMousePress(this, event);
}

void CLayoutCellDlg::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (m_pCoverDlg)
        m_pCoverDlg->hide();
}

void CLayoutCellDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_pCoverDlg)
        return;
    if (!CUiEnvironment::isLinuxDesktopKind()) {
        showCover();
        return;
    }
    // These desktops map a window late: an overlay shown at once would land under its cell.
    QTimer::singleShot(300, this, [this]() {
        if (isVisible() && m_pCoverDlg)
            showCover();
    });
}

void CLayoutCellDlg::showCover()
{
    m_pCoverDlg->show();
    m_pCoverDlg->raise();
    // Raised, maybe without being mapped anew (the stacking owner then does not see it): the windows ranked
    // over the video, the bars among them, go back over it.
    COwnedWindowStacking::raiseRanksAbove(m_pCoverDlg);
}

void CLayoutCellDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_pCoverDlg)
        m_pCoverDlg->resize(size());
    applyDragHandle();
}

void CLayoutCellDlg::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit sigMouseDoubleClick(this, event);
}

void CLayoutCellDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bDragging && (event->buttons() & Qt::LeftButton)) {
        const QPoint by = event->globalPos() - m_ptDragFrom;
        m_ptDragFrom = event->globalPos();
        emit sigDragPosChanged(this, by.x(), by.y());
        return;
    }
    if (m_pCoverDlg)
        m_pCoverDlg->pointerEntered();
    emit sigMouseMove(event);
}

void CLayoutCellDlg::mousePressEvent(QMouseEvent *event)
{
    if (m_bMovable && event->button() == Qt::LeftButton) {
        m_bDragging = true;
        m_ptDragFrom = event->globalPos();
    }
    // A window manager raises the window clicked: the caption goes back over the video, the bars over both.
    if (m_pCoverDlg && m_pCoverDlg->isVisible()) {
        m_pCoverDlg->raise();
        COwnedWindowStacking::raiseRanksAbove(m_pCoverDlg);
    }
    emit sigMousePress(this, event);
}

void CLayoutCellDlg::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_bDragging = false;
    QDialog::mouseReleaseEvent(event);
}

void CLayoutCellDlg::enterEvent(QEvent *event)
{
    QDialog::enterEvent(event);
    if (m_pCoverDlg)
        m_pCoverDlg->pointerEntered();
}

void CLayoutCellDlg::leaveEvent(QEvent *event)
{
    QDialog::leaveEvent(event);
    // Onto the cell's own caption is no leave.
    if (m_pCoverDlg && !rect().contains(mapFromGlobal(QCursor::pos())))
        m_pCoverDlg->pointerLeft();
}

} // namespace views
} // namespace zv_app
