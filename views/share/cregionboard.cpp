/*
 * Draws a corner frame around a shared window. Status events feed applyContentSourceStatus, which
 * derives the frame rectangle from the window's and shows or hides the board; a timer then
 * compares the geometry with a snapshot and lets the corners be painted once both agree. A flag
 * set at construction splits the behaviour: the Windows variant keeps ticking and restacks itself
 * behind the shared window, while the other stays on top, is masked to its corners and stops the
 * timer when the window rests.
 */
#include "views/share/cregionboard.h"

#include "helpers/coperatingsystem.h"
#include "platform/x11/iwindowstacker.h"
#include "views/sharebar/csharingcallcontrol.h"
#include "helpers/cpalette.h"

#include <QDebug>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

using helpers::COperatingSystem;

namespace {
constexpr int kCorner = 80;
constexpr int kBorder = 8;
} // namespace

CRegionBoard::CRegionBoard(QWidget *parent, platform::IWindowStacker *stacker, ISharingCallControl *control)
    : QWidget(parent),
      m_pStacker(stacker),
      m_pControl(control)
{
    m_bWindows = COperatingSystem::instance()->getOSType() == COperatingSystem::Windows;
    // close() also deletes the board, so an owner must not use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_bWindows) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
        setAttribute(Qt::WA_TranslucentBackground);
    } else {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    if (!m_pStacker) {
        m_ownStacker = std::make_unique<platform::CX11WindowStacker>();
        m_pStacker = m_ownStacker.get();
    }
    if (!m_pControl)
        m_pControl = CSharingCallControl::instance();
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(kTickMs);
    connect(m_pTimer, &QTimer::timeout, this, &CRegionBoard::slot_timeOut);
}

CRegionBoard::~CRegionBoard()
{
    m_pTimer->stop();
}

bool CRegionBoard::isWindowsVariant() const
{
    return m_bWindows;
}

bool CRegionBoard::isTracking() const
{
    return m_pTimer->isActive();
}

void CRegionBoard::applyContentSourceStatus(const zv::engine::ZVContentSourceStatus &status, double deviceRatio)
{
    int width = status.size.width, height = status.size.height, x = status.x, y = status.y;
    // The division truncates: at ratio 1.25 a width of 1001 becomes 800 and an x of 101 becomes
    // 80. The Windows variant takes the engine's values unchanged.
    if (!m_bWindows) {
        const double ratio = deviceRatio > 0 ? deviceRatio : 1.0;
        qInfo() << "dRatio:" << ratio;
        width = static_cast<int>(width / ratio);
        height = static_cast<int>(height / ratio);
        x = static_cast<int>(x / ratio);
        y = static_cast<int>(y / ratio);
    }
    const bool geometryChanged = width != m_width || height != m_height || x != m_x || y != m_y;
    m_width = width;
    m_height = height;
    m_x = x;
    m_y = y;
    const bool hidden = status.isOverlaid || status.isMinimized;
    // setVisible is called only when the state flips. m_bHidden starts false, so a first status
    // with a visible window does not show the board; its owner has to.
    if (hidden != m_bHidden) {
        m_bHidden = hidden;
        setVisible(!hidden);
    }
    m_bAlive = status.isAlive;
    // The frame reaches 4 pixels beyond the window on each side: x 100 and width 800 give a frame
    // that starts at 96, is 808 wide and ends at 904.
    m_frameX = x - 4;
    m_frameY = y - 4;
    m_frameWidth = width + 8;
    m_frameHeight = height + 8;
    if (m_bWindows) {
        placeBehindSharedWindow();
        // A running timer is not restarted here, so its old snapshot survives and the next tick
        // can notice that the window moved.
        if (!m_bAlive)
            m_pTimer->stop();
        else if (!m_pTimer->isActive())
            startTracking();
        return;
    }
    setFixedSize(m_frameWidth, m_frameHeight);
    move(m_frameX, m_frameY);
    if (geometryChanged)
        startTracking();
    else
        update();
}

void CRegionBoard::takeSnapshot()
{
    m_snapWidth = m_width;
    m_snapHeight = m_height;
    m_snapX = m_x;
    m_snapY = m_y;
}

void CRegionBoard::startTracking()
{
    m_pTimer->stop();
    takeSnapshot();
    m_pTimer->start();
    m_bStable = false;
    update();
}

// Equal readings mean the window has rested since the snapshot. A difference renews the snapshot,
// so the comparison starts over at the next tick.
void CRegionBoard::slot_timeOut()
{
    if (m_width == m_snapWidth && m_height == m_snapHeight && m_x == m_snapX && m_y == m_snapY) {
        if (m_bWindows)
            placeBehindSharedWindow(); // follows changes of the stacking order for as long as sharing lasts
        else
            m_pTimer->stop();
        m_bStable = true;
        update();
    } else {
        takeSnapshot();
    }
}

// Without a valid shared window the board is neither restacked nor moved. winId() creates the
// native window if there is none yet.
void CRegionBoard::placeBehindSharedWindow()
{
    if (!m_pControl->hasContentSourceInfo())
        return;
    const quintptr shared = reinterpret_cast<quintptr>(m_pControl->contentSourceInfo().windowId);
    if (shared == 0 || !m_pStacker->isWindow(shared))
        return;
    const quintptr self = static_cast<quintptr>(winId());
    if (m_pStacker->placeBelow(self, shared)) {
        setGeometry(m_frameX, m_frameY, m_frameWidth, m_frameHeight);
        return;
    }
    // The manager refused (the shared window may be kept above everything): the bottom is the next best place.
    qWarning() << "placing the frame behind the shared window failed";
    m_pStacker->placeAtBottom(self);
    setFixedSize(m_frameWidth, m_frameHeight);
    move(m_frameX, m_frameY);
}

void CRegionBoard::setPaused(bool paused)
{
    if (m_bPaused == paused)
        return;
    m_bPaused = paused;
    update();
}

void CRegionBoard::setScale(double scale)
{
    const double s = scale > 0 ? scale : 1.0;
    if (qFuzzyCompare(s, m_dScale))
        return;
    m_dScale = s;
    // A new scale changes the mask but not the widget's size, so resizeEvent would not rebuild it.
    if (!m_bWindows)
        setMask(cornerMask(size(), m_dScale));
    update();
}

bool CRegionBoard::cornersShown() const
{
    return !m_bHidden && m_bAlive && m_frameWidth > 8 && m_frameHeight > 8 && m_width > 0 && m_height > 0 && m_bStable;
}

QColor CRegionBoard::cornerColor() const
{
    return m_bPaused ? CPalette::color(CPalette::Amber500) : QColor(0, 214, 65);
}

// Cuts the inside and the middle of each edge out of the full rectangle. For 808 x 608 at scale 1
// the top edge loses x 80 to 727, leaving arms 80 long and 8 thick. In a frame narrower than 160
// that strip has a negative width, so it cuts nothing and the arms join.
QRegion CRegionBoard::cornerMask(const QSize &size, double scale)
{
    const int w = size.width(), h = size.height();
    const int b = static_cast<int>(kBorder * scale), c = static_cast<int>(kCorner * scale);
    QRegion region(0, 0, w, h);
    region -= QRegion(b, b, w - 2 * b, h - 2 * b);
    region -= QRegion(0, c, b, h - 2 * c);
    region -= QRegion(c, 0, w - 2 * c, b);
    region -= QRegion(w - b, c, b, h - 2 * c);
    region -= QRegion(c, h - b, w - 2 * c, b);
    return region;
}

void CRegionBoard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_bWindows)
        setMask(cornerMask(size(), m_dScale));
}

void CRegionBoard::paintEvent(QPaintEvent *)
{
    if (!cornersShown())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the frame's edge, so half of it falls outside the widget: at scale 1,
    // 10 of its 20 pixels lie inside, and the mask, where one is set, keeps 8.
    painter.setPen(QPen(cornerColor(), 20 * m_dScale));
    const int len = static_cast<int>(kCorner * m_dScale);
    const struct
    {
        int x, y, dx, dy;
    } corners[] = {
        {0, 0, 1, 1}, {0, m_frameHeight, 1, -1}, {m_frameWidth, 0, -1, 1}, {m_frameWidth, m_frameHeight, -1, -1}};
    for (const auto &corner : corners) {
        painter.drawLine(corner.x, corner.y, corner.x + corner.dx * len, corner.y);
        painter.drawLine(corner.x, corner.y, corner.x, corner.y + corner.dy * len);
    }
}

} // namespace views
} // namespace zv_app
