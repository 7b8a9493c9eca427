/*
 * Builds the board window, switches its background between a colour and see-through, and fits it
 * to the shared screen. The constructor and both background setters end in applyLook(), which
 * works from m_bSeeThrough and decides whether the whole window or a single pixel is shown.
 * Placement is separate: placeOver() changes only size and position, so it can be called before or
 * after a colour is set.
 */
#include "views/annotation/whiteboard.h"

#include "views/annotation/isharedscreengeometry.h"
#include "views/base/cpointerpassthrough.h"
#include "views/whiteboard/selectbgcolorwidget.h"

#include <QRegion>
#include <QVBoxLayout>
#include <QX11Info>

WhiteBoard::WhiteBoard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WhiteBoard"));
    resize(837, 514);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    // The strip left at the bottom stays see-through, so the desktop's panel under it remains reachable.
    layout->setContentsMargins(0, 0, 0, 6);
    m_pBg = new QWidget(this);
    m_pBg->setObjectName(QStringLiteral("bg"));
    m_pBg->setAttribute(Qt::WA_StyledBackground, true);
    auto *inner = new QVBoxLayout(m_pBg);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->addWidget(m_pBg);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    // The shared screen stays usable under it: its windows take the clicks.
    new zv_app::views::CPointerPassThrough(this);
    applyLook();
}

WhiteBoard::~WhiteBoard()
{
    qInfo() << "WhiteBoard::~WhiteBoard";
    qInfo() << "WhiteBoard::~WhiteBoard done";
}

void WhiteBoard::updateBgColor(const QString &color)
{
    // The #bg selector matches the object name given in the constructor, so the two must change
    // together.
    m_pBg->setStyleSheet(QStringLiteral("#bg{background-color: ") + color + QStringLiteral("}"));
    // The test compares strings: only the exact clearBackground() text counts as see-through, and
    // any other value removes the mask.
    m_bSeeThrough = color == zv_app::views::SelectBgColorWidget::clearBackground();
    applyLook();
}

void WhiteBoard::updateBgTransparent()
{
    updateBgColor(zv_app::views::SelectBgColorWidget::clearBackground());
}

void WhiteBoard::applyLook()
{
    if (m_bSeeThrough && zv_app::views::CPointerPassThrough::isAvailable() && !QX11Info::isCompositingManagerRunning())
        setMask(QRegion(0, 0, 1, 1));
    else
        clearMask();
}

// An empty geometry leaves the board's size and position as they were. Otherwise the fixed size
// replaces the constructor's 837 by 514.
bool WhiteBoard::placeOver(const zv_app::views::ISharedScreenGeometry &screen)
{
    const QRect g = screen.sharedScreenGeometry();
    if (g.isEmpty())
        return false;
    setFixedSize(g.size());
    move(g.topLeft());
    return true;
}

void WhiteBoard::showEvent(QShowEvent *event)
{
    qInfo() << "WhiteBoard::showEvent" << __LINE__;
    QWidget::showEvent(event);
}

void WhiteBoard::hideEvent(QHideEvent *event)
{
    qInfo() << "WhiteBoard::hideEvent" << __LINE__;
    QWidget::hideEvent(event);
}
