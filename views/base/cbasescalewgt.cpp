/*
 * Gives plain widgets the DPI scaling and waiting overlay that the dialogs have, without dragging
 * or resizing. Show and move events look up the screen under the widget's centre and pass its DPI
 * to updateDpi, which calls the virtual onScreenChanged when the factor changes. The overlay is
 * created on first use and then kept, hidden or shown, for the widget's lifetime.
 */
#include "views/base/cbasescalewgt.h"

#include "helpers/cgeneralutils.h"
#include "views/base/cwidgetutils.h"
#include "views/base/cwaitingdlg.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopWidget>
#include <QGuiApplication>
#include <QScreen>

using zv_app::helpers::CGeneralUtils;

namespace zv_app {
namespace views {

// The parent is deliberately not passed on: every subclass parents itself, with its own window flags.
CBaseScaleWgt::CBaseScaleWgt(QWidget *parent)
    : QWidget(nullptr)
{
    Q_UNUSED(parent);
}

CBaseScaleWgt::~CBaseScaleWgt() = default;

void CBaseScaleWgt::onScreenChanged()
{
    qDebug() << "CBaseScaleWgt::onScreenChanged";
}

void CBaseScaleWgt::updateDpi(unsigned int dpi)
{
    // Repeated show and move events with the same DPI end here, so subclasses do not lay
    // themselves out again for nothing.
    if (dpi == m_uiCurrentDpi) {
        qDebug() << "Dpi not changed";
        return;
    }
    m_uiCurrentDpi = dpi;
    const double scale = dpi / 96.0;
    qDebug() << "scale:" << scale;
    if (CGeneralUtils::isDoubleEqual(scale, m_dScaleFactor)) {
        qDebug() << "scale not changed";
        return;
    }
    m_dScaleFactor = scale;
    onScreenChanged();
}

QScreen *CBaseScaleWgt::getDisplayScreen()
{
    // A child's pos() is relative to its parent, so only a top-level widget can use it as a screen
    // position.
    const QPoint origin = isWindow() ? pos() : mapToGlobal(QPoint(0, 0));
    const QPoint centre(origin.x() + width() / 2, origin.y() + height() / 2);
    QScreen *screen = QGuiApplication::screenAt(centre);
    if (!screen) {
        qWarning() << "Can not get valid screen by center point:" << centre;
        // The centre may lie outside every screen, for example when the widget is mostly dragged
        // off the edge; the primary screen then stands in.
        screen = QGuiApplication::primaryScreen();
        if (!screen) {
            qWarning() << "primaryScreen is invalid";
            return nullptr;
        }
    }
    return screen;
}

void CBaseScaleWgt::loadStyleSheet(const QString &path)
{
    CWidgetUtils::setStyleWithScale(this, path, m_dScaleFactor);
}

void CBaseScaleWgt::showWaitingDlg(int x, int y, int w, int h)
{
    if (!m_pWaitingDlg) {
        m_pWaitingDlg = new CWaitingDlg(nullptr);
        // The flags make the overlay a window of its own, so x and y are screen coordinates
        // although this widget owns it.
        m_pWaitingDlg->setParent(this, Qt::Tool | Qt::FramelessWindowHint);
    }
    m_pWaitingDlg->show();
    m_pWaitingDlg->move(x, y);
    m_pWaitingDlg->setFixedSize(w, h);
}

void CBaseScaleWgt::hideWaitingDlg()
{
    if (m_pWaitingDlg && m_pWaitingDlg->isVisible()) {
        m_pWaitingDlg->hide();
    }
}

bool CBaseScaleWgt::isWaitingDlgVisible() const
{
    return m_pWaitingDlg && m_pWaitingDlg->isVisible();
}

void CBaseScaleWgt::setWaitingDlgPos(int x, int y)
{
    // A hidden overlay is not moved, as showWaitingDlg places it anew each time.
    if (isWaitingDlgVisible()) {
        m_pWaitingDlg->move(x, y);
    }
}

void CBaseScaleWgt::setWaitingDlgPosAndSize(int x, int y, int w, int h)
{
    if (isWaitingDlgVisible()) {
        m_pWaitingDlg->setFixedSize(w, h);
        m_pWaitingDlg->move(x, y);
    }
}

void CBaseScaleWgt::moveEvent(QMoveEvent *event)
{
    QRect available = QApplication::desktop()->availableGeometry(this);
    // The DPI is read again only when the size of the available area has changed, which spares the
    // lookup during moves within one screen.
    if (available.width() != m_iAvailableWidth || available.height() != m_iAvailableHeight) {
        if (available.width() == 0 || available.height() == 0) {
            available = QApplication::desktop()->availableGeometry(this);
        }
        m_iAvailableWidth = available.width();
        m_iAvailableHeight = available.height();
        if (QScreen *screen = getDisplayScreen()) {
            updateDpi(static_cast<unsigned int>(screen->logicalDotsPerInchX()));
        } else {
            qWarning() << "CBaseScaleWgt::setScreenChanged"
                       << "Can not get valid screen";
        }
    }
    QWidget::moveEvent(event);
}

void CBaseScaleWgt::showEvent(QShowEvent *event)
{
    QScreen *screen = getDisplayScreen();
    if (!screen) {
        qWarning() << "Can not get valid screen";
        return;
    }
    // Done before the base handler so that the widget already has its factor when it appears.
    updateDpi(static_cast<unsigned int>(screen->logicalDotsPerInchX()));
    QWidget::showEvent(event);
}

bool CBaseScaleWgt::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    return QWidget::nativeEvent(eventType, message, result);
}

} // namespace views
} // namespace zv_app
