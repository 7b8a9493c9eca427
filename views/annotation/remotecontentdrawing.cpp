/*
 * Lays a transparent drawing window over shared content, keeps the strokes on a local canvas and
 * passes the drawing on to the engine while one is connected. Toolbar signals turn drawing on and
 * choose pen, shape or erasing. With a target attached, an event filter makes the layer follow the
 * target's position and visibility, and outside Windows the layer's mask is cut to the strokes, so
 * presses elsewhere land in the content and are sent back to the canvas by takeStroke(). Without a
 * target, the layer is neither placed nor masked here.
 */
#include "views/annotation/remotecontentdrawing.h"
#include "views/base/cuienvironment.h"

#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"
#include "views/meeting/toolbar/clayoutdrawingtoolbardlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/whiteboard/remotepaintwidget.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cpalette.h"

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QMouseEvent>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

using zv_app::models::CELoginManager;
using zv_app::models::CKXSdkManager;

namespace zv_app {
namespace views {

namespace {

// The selector finds the board by its object name "w", set in the constructor; the two must change
// together.
const char *const kBoardStyle = "#w{background-color: rgb(190, 190, 190, 0);}";

QPen annotationPen(const QColor &color, double width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

RemoteContentDrawing::RemoteContentDrawing(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setObjectName(QStringLiteral("RemoteContentDrawing"));
    resize(953, 466);
    setWindowTitle(CUiEnvironment::productName());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pBoard = new QWidget(this);
    m_pBoard->setObjectName(QStringLiteral("w"));
    m_pBoard->setAttribute(Qt::WA_StyledBackground, true);
    layout->addWidget(m_pBoard);
    m_pPaintWidget = new RemotePaintWidget(m_pBoard);
    m_pPaintWidget->setObjectName(QStringLiteral("paintWidget"));
    m_pPaintWidget->setGeometry(0, 0, 951, 461);
    m_pNote = new QLabel(this);
    m_pNote->setObjectName(QStringLiteral("m_pNotSharedNote"));
    m_pNote->setTextFormat(Qt::PlainText);
    // The note lies over the canvas, so mouse events have to pass through it for strokes to start
    // there.
    m_pNote->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pNote->hide();

    setAttribute(Qt::WA_TranslucentBackground);
    // A window of its own over the content, without the window manager's frame (under one, a framed "Form"
    // window would stand over the content).
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Without tracking, Qt reports moves just while a button is held, and sigMouseMove would miss
    // the others. Tracking is set per widget, hence all three.
    for (QWidget *w : {static_cast<QWidget *>(this), m_pBoard, static_cast<QWidget *>(m_pPaintWidget)})
        w->setAttribute(Qt::WA_MouseTracking);
    m_pBoard->setStyleSheet(QString::fromLatin1(kBoardStyle));
    m_pPaintWidget->hide();
    m_pPaintWidget->setDrawEnabled(false);
    m_pPaintWidget->setModelType(PW::Pen);

    // Strokes appear and fade on the canvas; the window's shape follows them a moment later.
    m_pShapeTimer = new QTimer(this);
    // Gathers repaints that come close together into one update. The event filter does not restart
    // a running timer, so steady painting cannot keep putting the update off.
    m_pShapeTimer->setSingleShot(true);
    m_pShapeTimer->setInterval(15);
    connect(m_pShapeTimer, &QTimer::timeout, this, &RemoteContentDrawing::updateShape);
    m_pPaintWidget->installEventFilter(this);
}

// Binds the layer to a target; null detaches it. area returns the part to cover in the target's
// own coordinates, and no function or an empty rectangle means the whole target. A call with the
// present target returns at once and does not take over a new area function.
void RemoteContentDrawing::attachTo(QWidget *target, std::function<QRect()> area)
{
    if (m_pTarget == target)
        return;
    // The watched widgets may have been deleted in the meantime; their QPointers are then null.
    for (const QPointer<QWidget> &w : qAsConst(m_watched))
        if (w)
            w->removeEventFilter(this);
    m_watched.clear();
    m_pTarget = target;
    m_area = std::move(area);
    if (!target)
        return;
    // Watches the target and its parents up to and including its window. When a parent moves, the
    // target's place on the screen changes, but the target itself gets no move event.
    for (QWidget *w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        w->installEventFilter(this);
        m_watched.push_back(w);
    }
    if (m_bDrawing)
        placeOverTarget();
}

void RemoteContentDrawing::followTarget()
{
    if (m_bDrawing)
        placeOverTarget();
}

// Connects the toolbar and remembers it for keepToolsInFront(). Unique connections let this be
// called again with the same toolbar without a slot running twice per signal.
void RemoteContentDrawing::followToolbar(CLayoutToolbarDlg *toolbar)
{
    m_pToolbar = toolbar;
    connect(toolbar, &CLayoutToolbarDlg::sigEnableContentDrawing, this,
            &RemoteContentDrawing::slotOnEnableContentDrawing, Qt::UniqueConnection);
    connect(toolbar, &CLayoutToolbarDlg::sigPenMode, this, &RemoteContentDrawing::slotOnPenMode, Qt::UniqueConnection);
    connect(toolbar, &CLayoutToolbarDlg::sigShapeMode, this, &RemoteContentDrawing::slotOnShapeMode,
            Qt::UniqueConnection);
    connect(toolbar, &CLayoutToolbarDlg::sigErase, this, &RemoteContentDrawing::slotOnBtnEraserClicked,
            Qt::UniqueConnection);
}

// Puts the layer over the wanted part of the target, in global coordinates, and shows it if
// drawing is on and the target is visible.
void RemoteContentDrawing::placeOverTarget()
{
    if (!m_pTarget)
        return;
    QRect area = m_area ? m_area() : QRect();
    if (area.isEmpty())
        area = m_pTarget->rect();
    // Clips to the target: an area of 200 x 200 at (700, 500) in an 800 x 600 target leaves 100 x
    // 100. If nothing is left, the layer keeps its old geometry.
    area &= m_pTarget->rect();
    if (area.isEmpty())
        return;
    setGeometry(QRect(m_pTarget->mapToGlobal(area.topLeft()), area.size()));
    if (m_bDrawing && !isVisible() && m_pTarget->isVisible()) {
        show();
        raise();
    }
    updateShape();
}

// Gives the part of the layer that must be visible: the painted pixels of the canvas and the
// note's rectangle. It paints the canvas into a transparent image and turns the image's alpha into
// a region.
QRegion RemoteContentDrawing::strokeRegion() const
{
    QImage image(m_pPaintWidget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only the strokes: the canvas paints no background of its own.
    m_pPaintWidget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QRegion region;
    // While drawing is off the canvas is hidden, and its old strokes must not count.
    if (m_pPaintWidget->isVisible())
        region = QRegion(QBitmap::fromImage(image.createAlphaMask()));
    if (m_pNote->isVisible())
        region += m_pNote->geometry();
    return region.translated(m_pPaintWidget->mapTo(this, QPoint(0, 0)));
}

// Cuts the window to what strokeRegion() returns. A layer without a target and a layer on Windows
// keep their full rectangle.
void RemoteContentDrawing::updateShape()
{
    if (!m_pTarget || helpers::COperatingSystem::instance()->getOSType() == helpers::COperatingSystem::Windows)
        return;
    QRegion region = strokeRegion();
    // An empty mask would mean no shape at all, the whole window.
    if (region.isEmpty())
        region = QRegion(0, 0, 1, 1);
    if (region == m_shape)
        return;
    // If the shape grows from 10 x 10 to 10 x 15, just the new 10 x 5 strip is painted again.
    const QRegion added = region - m_shape;
    m_shape = region;
    setMask(region);
    // What was painted outside the old shape never reached the screen (the window system drops it, and a
    // see-through window without a compositor shows black there): paint the added part again.
    if (!added.isEmpty())
        update(added);
}

// Handles three kinds of objects in this order: the canvas, the extra stroke sources, and the
// target with its parents. A widget that is both a stroke source and a watched parent is treated
// as a stroke source.
bool RemoteContentDrawing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pPaintWidget) {
        // Rendering for the shape paints the canvas again; only its own repaints change the strokes.
        if (event->type() == QEvent::Paint && m_pTarget && !m_pShapeTimer->isActive())
            m_pShapeTimer->start();
        // Every stroke's press reaches the canvas (over the layer's shape or through the content beneath).
        if (event->type() == QEvent::MouseButtonPress && m_bDrawing)
            keepToolsInFront();
        return CBaseScaleWgt::eventFilter(watched, event);
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    if (m_pTarget && m_strokeSources.contains(widget))
        return takeStroke(widget, event) || CBaseScaleWgt::eventFilter(watched, event);
    if (!m_pTarget || !m_watched.contains(widget))
        return CBaseScaleWgt::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        if (m_bDrawing)
            placeOverTarget();
        break;
    case QEvent::Hide:
        // Any hidden parent hides the layer. m_bDrawing stays as it is, so the later show event
        // can bring the layer back through placeOverTarget().
        hide();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // The parents are watched for their geometry and visibility; a press is taken as a stroke
        // just when it comes from the target itself.
        if (watched == m_pTarget && takeStroke(m_pTarget, event))
            return true;
        break;
    default:
        break;
    }
    return CBaseScaleWgt::eventFilter(watched, event);
}

// Sends a mouse event that landed in another widget on to the canvas. Returns true if it did, and
// the caller then stops the event so that the content does not react to the stroke too.
bool RemoteContentDrawing::takeStroke(QWidget *over, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (!m_bDrawing || !isVisible())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Global coordinates link the two windows: with the layer at (100, 100), a press at global
    // (150, 120) reaches the canvas as (50, 20). The layer is a top-level window, so its
    // geometry() is global as well.
    const QPoint global = over->mapToGlobal(mouse->pos());
    if (!geometry().contains(global))
        return false;
    // A stroke over the content outside the layer's shape: the canvas takes it as if it had been pressed.
    QMouseEvent mapped(mouse->type(), m_pPaintWidget->mapFromGlobal(global), global, mouse->button(), mouse->buttons(),
                       mouse->modifiers());
    QApplication::sendEvent(m_pPaintWidget, &mapped);
    return true;
}

// Registers another window that can receive presses meant for the content, such as a cover over
// it. Null and repeated windows are ignored, and the window is not owned.
void RemoteContentDrawing::addStrokeSource(QWidget *window)
{
    if (!window || m_strokeSources.contains(window))
        return;
    window->installEventFilter(this);
    m_strokeSources.push_back(window);
}

// Replaces both lists of windows stacked around the layer. Each list must run from bottom to top,
// because keepToolsInFront() raises them in that order and the last one raised ends up on top.
void RemoteContentDrawing::setNeighbours(const QVector<QWidget *> &below, const QVector<QWidget *> &above)
{
    m_below.clear();
    m_above.clear();
    for (QWidget *w : below)
        m_below.push_back(w);
    for (QWidget *w : above)
        m_above.push_back(w);
}

void RemoteContentDrawing::keepToolsInFront()
{
    // A window manager raises the window a press lands in (the content, or a cover over it) above this layer, the
    // bar and the drawing tools that stand over the content: the press passes through the layer wherever it has
    // no stroke yet. They are raised again, bottom up (what lies under the layer, the layer, what lies over it,
    // the bars), so that the strokes show, the plates and the title strip keep their place and the tools stay in
    // reach.
    const auto raiseShown = [](const QVector<QPointer<QWidget>> &windows) {
        for (const QPointer<QWidget> &w : windows)
            if (w && w->isVisible())
                w->raise();
    };
    raiseShown(m_below);
    if (isVisible())
        raise();
    raiseShown(m_above);
    if (!m_pToolbar)
        return;
    if (m_pToolbar->isVisible())
        m_pToolbar->raiseAll();
    else if (QWidget *tools = m_pToolbar->drawingToolbarDlg(); tools && tools->isVisible())
        tools->raise();
}

// Asked before each group of engine calls, because the connection can change between two events.
// The local canvas works in either case.
bool RemoteContentDrawing::engineAvailable()
{
    CKXSdkManager *engine = CKXSdkManager::instance();
    return CELoginManager::instance()->m_eConnectFlag && engine && engine->slEngine();
}

// Shifts a point before it goes to the engine, by 2 pixels in a layer narrower than 1000 and by 3
// otherwise. In an 800 x 600 layer, (500, 100) becomes (502, 100) and (500, 400) becomes (502,
// 402). Points in the upper left quarter or exactly on a centre line stay unchanged.
QPoint RemoteContentDrawing::nudge(const QPoint &pos, int width, int height)
{
    const int x = pos.x();
    const int y = pos.y();
    const int hw = width / 2;
    const int hh = height / 2;
    const int d = width < 1000 ? 2 : 3;
    if (x > hw && y < hh)
        return QPoint(x + d, y);
    if (x < hw && y > hh)
        return QPoint(x, y + d);
    if (x > hw && y > hh)
        return QPoint(x + d, y + d);
    return pos;
}

// Maps a pen width to the engine's: 3 becomes 2 and 7 becomes 8. Other widths lose their fraction,
// so 5.9 becomes 5.
int RemoteContentDrawing::engineLineWidth(double width)
{
    const int w = int(width);
    if (w == 3)
        return 2;
    if (w == 7)
        return 8;
    return w;
}

// Translates one of four opaque colours into the engine's components. It looks colours up instead
// of dividing by 255, so (255, 252, 0) becomes a full 1, 1, 0. For another colour it returns false
// and leaves rgba unset, and the caller must not use it.
bool RemoteContentDrawing::engineColor(const QColor &color, float rgba[4])
{
    struct Entry
    {
        QRgb rgb;
        float r, g, b;
    };
    static const Entry table[] = {
        {qRgb(0, 0, 0), 0, 0, 0}, {qRgb(255, 0, 0), 1, 0, 0}, {qRgb(0, 0, 255), 0, 0, 1}, {qRgb(255, 252, 0), 1, 1, 0}};
    for (const Entry &e : table) {
        if (color.rgb() == e.rgb && color.alpha() == 255) {
            rgba[0] = e.r;
            rgba[1] = e.g;
            rgba[2] = e.b;
            rgba[3] = 1.0f;
            return true;
        }
    }
    return false;
}

// Finds the engine's number for the pen, the circle and the rectangle. For other combinations
// *tool stays untouched and the caller sends nothing.
bool RemoteContentDrawing::engineTool(PW::ModelType modelType, PW::PLOYGONTYPE ploygonType, int *tool)
{
    if (modelType == PW::Pen) {
        *tool = 8;
        return true;
    }
    if (modelType == PW::Ploygon && ploygonType == PW::Circle) {
        *tool = 2;
        return true;
    }
    if (modelType == PW::Ploygon && ploygonType == PW::Rect) {
        *tool = 4;
        return true;
    }
    return false;
}

void RemoteContentDrawing::slotOnEnableContentDrawing(bool isEnable)
{
    qInfo() << "slotOnEnableContentDrawing:" << isEnable;
    if (isEnable) {
        if (m_bDrawing)
            return;
        // Set before placeOverTarget(), which shows the layer just while drawing is on.
        m_bDrawing = true;
        m_pPaintWidget->show();
        m_pPaintWidget->setDrawEnabled(true);
        placeOverTarget();
    } else {
        m_bDrawing = false;
        // The strokes are hidden, not cleared, unlike in stopDrawing().
        m_pPaintWidget->hide();
        m_pPaintWidget->setDrawEnabled(false);
        if (m_pTarget)
            hide();
    }
    refreshNote();
    updateShape();
}

void RemoteContentDrawing::refreshNote()
{
    // Strokes that stay on this screen must not look shared.
    const bool localOnly = m_bDrawing && !engineAvailable();
    // isHidden() asks about the note alone, whereas isVisible() would also be false while the
    // whole layer is hidden. So the signal is sent once each time the note appears, not again
    // while it stays.
    if (localOnly && m_pNote->isHidden()) {
        m_pNote->setText(tr("Not connected: only you can see your drawing"));
        styleNote();
        placeNote();
        m_pNote->show();
        m_pNote->raise();
        emit sigDrawingNotShared();
    } else if (!localOnly) {
        m_pNote->hide();
    }
}

// Scales the note's measures, cutting off fractions: at 1.5 the font is 19 pixels and the padding
// 6 and 12. The size is adjusted last, since placeNote() centres by the note's width.
void RemoteContentDrawing::styleNote()
{
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    m_pNote->setStyleSheet(
        CPalette::apply(QStringLiteral("QLabel{color: @white; background-color: rgba(0, 0, 0, 160);"
                                       " border-radius: %1px; padding: %2px %3px; font-size: %4px;}"))
            .arg(int(4 * s))
            .arg(int(4 * s))
            .arg(int(8 * s))
            .arg(int(13 * s)));
    m_pNote->adjustSize();
}

// Centres the note near the top edge: in a layer 953 wide, a note 253 wide starts at x = 350.
void RemoteContentDrawing::placeNote()
{
    m_pNote->move((width() - m_pNote->width()) / 2, int(12 * (m_dScaleFactor > 0 ? m_dScaleFactor : 1.0)));
}

void RemoteContentDrawing::slotOnPenMode(QColor color, double width)
{
    qInfo() << "color:" << color.name() << ", width:" << width;
    // The canvas gets the exact colour and width, even if the engine is away or does not know the
    // colour.
    m_pPaintWidget->setPen(annotationPen(color, width));
    if (!engineAvailable())
        return;
    CKXSdkManager::instance()->setLineWidth(engineLineWidth(width));
    float rgba[4];
    if (engineColor(color, rgba))
        CKXSdkManager::instance()->setPenColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void RemoteContentDrawing::slotOnShapeMode(PW::ModelType modelType, PW::PLOYGONTYPE ploygonType)
{
    qInfo() << "modelType:" << int(modelType) << ", ploygonType:" << int(ploygonType);
    m_pPaintWidget->setModelType(modelType);
    m_pPaintWidget->setPloygonType(ploygonType);
    int tool = 0;
    if (engineAvailable() && engineTool(modelType, ploygonType, &tool))
        CKXSdkManager::instance()->setShapeType(tool);
}

// Erases the strokes on the canvas and in the engine; clearPaintData() clears the canvas alone.
void RemoteContentDrawing::slotOnBtnEraserClicked()
{
    m_pPaintWidget->clearStrokes();
    if (engineAvailable())
        CKXSdkManager::instance()->clearCanvas();
}

void RemoteContentDrawing::clearPaintData()
{
    qInfo() << "RemoteContentDrawing::clearPaintData";
    m_pPaintWidget->clearStrokes();
}

// Ends drawing and puts the canvas and the engine back to the same start: a black pen. The
// engine's width 2 is what engineLineWidth() gives for the canvas's width 3.
void RemoteContentDrawing::stopDrawing()
{
    qInfo() << "RemoteContentDrawing::stopDrawing";
    if (engineAvailable()) {
        CKXSdkManager::instance()->setShapeType(8);
        CKXSdkManager::instance()->setPenColor(0, 0, 0, 1.0f);
        CKXSdkManager::instance()->setLineWidth(2);
    }
    m_bDrawing = false;
    m_pPaintWidget->clearStrokes();
    m_pPaintWidget->setPen(annotationPen(CPalette::color(CPalette::Black), 3.0));
    m_pPaintWidget->setModelType(PW::Pen);
    m_pPaintWidget->hide();
    m_pPaintWidget->setDrawEnabled(false);
    m_pBoard->setStyleSheet(QString::fromLatin1(kBoardStyle));
    // Needs m_bDrawing to be false already, so that the note is hidden.
    refreshNote();
    if (m_pTarget)
        hide();
}

void RemoteContentDrawing::mousePressEvent(QMouseEvent *event)
{
    qInfo() << "press" << event->pos().x() << event->pos().y() << width() << height();
    // While drawing is off, the press is handed to whoever listens to the signal and the engine
    // hears nothing of it.
    if (!m_bDrawing) {
        emit sigMousePress(event);
        return;
    }
    if (engineAvailable()) {
        const QPoint p = nudge(event->pos(), width(), height());
        CKXSdkManager::instance()->setMouseBegin(p.x(), p.y());
    }
}

void RemoteContentDrawing::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_bDrawing) {
        emit sigMouseMove(event);
        return;
    }
    // Moves without a button are many and say nothing about a stroke.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (engineAvailable()) {
        const QPoint p = nudge(event->pos(), width(), height());
        CKXSdkManager::instance()->setMouseMove(p.x(), p.y());
    }
}

void RemoteContentDrawing::mouseReleaseEvent(QMouseEvent *event)
{
    // Releases have no signal for the time when drawing is off, unlike presses and moves.
    if (m_bDrawing && engineAvailable()) {
        const QPoint p = nudge(event->pos(), width(), height());
        CKXSdkManager::instance()->setMouseEnd(p.x(), p.y());
    }
}

void RemoteContentDrawing::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_bDrawing)
        emit sigMouseDoubleClick(this, event);
}

// The canvas is not in a layout, so it is resized by hand here. It starts at the layer's origin
// and has its size, which lets strokes, mask and engine points share one coordinate system.
void RemoteContentDrawing::resizeEvent(QResizeEvent *event)
{
    CBaseScaleWgt::resizeEvent(event);
    if (engineAvailable())
        CKXSdkManager::instance()->resizeCanvas(width(), height());
    m_pPaintWidget->move(0, 0);
    m_pPaintWidget->setFixedSize(size());
    placeNote();
}

void RemoteContentDrawing::onScreenChanged()
{
    // Styling comes first because it changes the note's width, which the placement uses.
    styleNote();
    placeNote();
}

} // namespace views
} // namespace zv_app
