/*
 * Shows a shared whiteboard and turns mouse input into strokes on it. The tool methods set the
 * shape, width and colour in the engine and keep m_pen in step for local drawing. Mouse events
 * pass a begin, move and end to the engine and also record the points here, so the stroke in
 * progress can be painted at once. Painting shows a loading text until m_bIsReady is set, then the
 * objects held by the engine, then the local stroke on top. Engine calls are made only when
 * joined() is true, and a timer repaints the widget while it is shown.
 */
#include "views/whiteboard/whiteboardinteractivewidget.h"
#include "views/whiteboard/cwhiteboardresources.h"

#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTimerEvent>

#include <cmath>

using zv_app::models::CELoginManager;
using zv_app::models::CKXSdkManager;

namespace zv_app {
namespace views {

namespace {

CKXSdkManager *engine()
{
    return CKXSdkManager::instance();
}

// Returns null for a type without a tool image, such as 0; setCursorType() takes that as the plain
// arrow.
const char *cursorImage(int type)
{
    switch (type) {
    case 1:
        return ":/resources/images/ScreenDrawing/icon_brush_check.svg";
    case 2:
        return ":/resources/images/ScreenDrawing/icon_highlighter_check.svg";
    case 3:
        return ":/resources/images/ScreenDrawing/icon_eraser_check.svg";
    default:
        return nullptr;
    }
}

} // namespace

WhiteBoardInteractiveWidget::WhiteBoardInteractiveWidget(QWidget *parent)
    : WhiteBoardBaseWidget(parent)
{
    CWhiteBoardResources::init();
    qInfo() << "WhiteBoardInteractiveWidget created";
    m_curItem.visible = true;
    // Has an effect only if the session is already joined; otherwise the join slot connected below
    // calls initUI() again.
    initUI();
    setCursor(Qt::ArrowCursor);
    setPalette(QPalette(Qt::white));
    // A child widget does not fill its own background by default, so the white palette needs this
    // flag to show. The eraser relies on the white ground, because it paints white lines.
    setAutoFillBackground(true);
    m_pen.setCapStyle(Qt::RoundCap);
    m_pen.setJoinStyle(Qt::RoundJoin);
    CELoginManager *session = CELoginManager::instance();
    connect(session, &CELoginManager::signaleventJoinConversationSucceed, this,
            &WhiteBoardInteractiveWidget::sloteventJoinConversationSucceed);
    connect(session, &CELoginManager::signaleventSLTError, this, &WhiteBoardInteractiveWidget::sloteventSLTError);
    connect(session, &CELoginManager::signaleventWBConnectionStatus, this,
            &WhiteBoardInteractiveWidget::sloteventWBConnectionStatus);
    connect(session, &CELoginManager::signaleventWBAllMessagesReceived, this,
            &WhiteBoardInteractiveWidget::sloteventWBAllMessagesReceived);
    connect(session, &CELoginManager::signaleventWBMessageSendSucceed, this,
            &WhiteBoardInteractiveWidget::sloteventWBMessageSendSucceed);
}

WhiteBoardInteractiveWidget::~WhiteBoardInteractiveWidget()
{
    // The id is -1 whenever no timer runs, so a widget already hidden has nothing to stop here.
    if (m_nTimerId != -1)
        killTimer(m_nTimerId);
}

// Guards the engine calls in this class: the connect flag must be set and the engine instance must
// exist. It is asked anew each time, since the session can change while the widget lives.
bool WhiteBoardInteractiveWidget::joined()
{
    return CELoginManager::instance()->m_eConnectFlag && engine();
}

void WhiteBoardInteractiveWidget::initUI()
{
    if (!joined())
        return;
    engine()->setUndoType(0);
    engine()->resizeCanvas(width(), height());
}

// Does the engine setup that the constructor had to skip if the widget was created before the
// session was joined.
void WhiteBoardInteractiveWidget::sloteventJoinConversationSucceed(kx::engine::KXConversationInfo &info)
{
    Q_UNUSED(info)
    initUI();
}

void WhiteBoardInteractiveWidget::sloteventSLTError(kx::engine::KXError &err)
{
    qWarning() << "whiteboard error, type:" << err.type << "code:" << err.code;
}

void WhiteBoardInteractiveWidget::sloteventWBConnectionStatus(sl::SLT_CONNECTION_STATUS status)
{
    qInfo() << "whiteboard connection status:" << int(status);
}

// One of the ways to become ready: from here on the loading text gives way to the board, and
// drawing, undo and clearing are accepted. timerEvent() reaches the same state by polling.
void WhiteBoardInteractiveWidget::sloteventWBAllMessagesReceived(kx::engine::KXMessagesReceived &received)
{
    Q_UNUSED(received)
    m_bIsReady = true;
    update();
}

void WhiteBoardInteractiveWidget::sloteventWBMessageSendSucceed(kx::engine::KXMessageSendBlock &block)
{
    Q_UNUSED(block)
}

void WhiteBoardInteractiveWidget::didStartWhiteBoard()
{
    qInfo() << "didStartWhiteBoard";
}

void WhiteBoardInteractiveWidget::didHideWhiteboard()
{
    qInfo() << "didHideWhiteboard";
}

void WhiteBoardInteractiveWidget::didDisconnectWhiteboard()
{
    qInfo() << "didDisconnectWhiteboard";
}

// Rebuilds the local pen from the stored colour and width. This is what brings the user's settings
// back after the eraser, which overwrites m_pen but leaves the stored values alone.
void WhiteBoardInteractiveWidget::applyPenFromState()
{
    m_pen.setColor(QColor::fromRgbF(m_fRed, m_fGreen, m_fBlue, 1.0));
    m_pen.setWidth(m_nLineWidth);
}

void WhiteBoardInteractiveWidget::didUsePencil()
{
    if (joined()) {
        engine()->setShapeType(sl::SLT_SHAPE_FREE_LINE);
        engine()->setLineWidth(m_nLineWidth);
        engine()->setPenColor(m_fRed, m_fGreen, m_fBlue, 1.0f);
    }
    setCursorType(1);
    applyPenFromState();
    m_nModelType = PW::Pen;
}

// Sends the engine the same shape, width and colour as didUsePencil() and uses the same PW::Pen
// mode; only the cursor type differs.
void WhiteBoardInteractiveWidget::didUseNitePen()
{
    if (joined()) {
        engine()->setShapeType(sl::SLT_SHAPE_FREE_LINE);
        engine()->setLineWidth(m_nLineWidth);
        engine()->setPenColor(m_fRed, m_fGreen, m_fBlue, 1.0f);
    }
    setCursorType(2);
    applyPenFromState();
    m_nModelType = PW::Pen;
}

// Erasing is drawing a free line in the background's white, so the engine and the preview treat it
// as one more stroke. The width and colour are set directly, not through m_nLineWidth and the
// colour fields, so choosing a pen again restores the earlier ones.
void WhiteBoardInteractiveWidget::didUseEraser()
{
    if (joined()) {
        engine()->setShapeType(sl::SLT_SHAPE_FREE_LINE);
        engine()->setLineWidth(16);
        engine()->setPenColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    setCursorType(3);
    m_pen.setColor(Qt::white);
    m_pen.setWidth(9);
    m_nModelType = PW::NormalEraser;
}

// The engine gets the shape type, while m_nModelType and m_nPloygonType are set for the local
// preview. Both sides must name the same shape, or the outline would change once the engine's
// object replaces the preview.
void WhiteBoardInteractiveWidget::didChangeCircle()
{
    if (joined())
        engine()->setShapeType(sl::SLT_SHAPE_ELLIPSE);
    setCursorType(1);
    m_nModelType = PW::Ploygon;
    m_nPloygonType = PW::Circle;
}

void WhiteBoardInteractiveWidget::didChangeRectangle()
{
    if (joined())
        engine()->setShapeType(sl::SLT_SHAPE_RECTANGLE);
    setCursorType(1);
    m_nModelType = PW::Ploygon;
    m_nPloygonType = PW::Rect;
}

void WhiteBoardInteractiveWidget::didChangePencilLineWight(int level)
{
    if (joined()) {
        // The width doubles with each level: level 0 gives 1, level 3 gives 8 and level 4 gives
        // 16.
        m_nLineWidth = int(std::pow(2.0, level));
        engine()->setLineWidth(m_nLineWidth);
    }
    m_pen.setWidth(m_nLineWidth);
}

void WhiteBoardInteractiveWidget::didChangeNitePenLineWight(int level)
{
    didChangePencilLineWight(level);
}

void WhiteBoardInteractiveWidget::didChangePencilColor(int r, int g, int b)
{
    if (joined()) {
        // Channels come in as 0 to 255 and are stored as 0 to 1, the range that QColor::fromRgbF()
        // takes: 255 becomes 1.0 and 51 becomes 0.2.
        m_fRed = float(r) / 255.0f;
        m_fGreen = float(g) / 255.0f;
        m_fBlue = float(b) / 255.0f;
        engine()->setPenColor(m_fRed, m_fGreen, m_fBlue, 1.0f);
    }
    m_pen.setColor(QColor::fromRgbF(m_fRed, m_fGreen, m_fBlue, 1.0));
}

void WhiteBoardInteractiveWidget::didChangeNitePenColor(int r, int g, int b)
{
    didChangePencilColor(r, g, b);
}

void WhiteBoardInteractiveWidget::didChangeWhiteBackGround()
{
    qInfo() << "didChangeWhiteBackGround";
}

void WhiteBoardInteractiveWidget::didChangeBlackBackGround()
{
    qInfo() << "didChangeBlackBackGround";
}

void WhiteBoardInteractiveWidget::didChangeBackGround()
{
    qInfo() << "didChangeBackGround";
}

void WhiteBoardInteractiveWidget::didChangeCustomBackGround(QString path)
{
    qInfo() << "didChangeCustomBackGround, path length:" << path.size();
}

void WhiteBoardInteractiveWidget::didRevokeOperation()
{
    // Undo is passed on only once the board is ready, the same condition that didClearUp() uses.
    if (m_bIsReady && joined())
        engine()->undo(-1);
    update();
}

void WhiteBoardInteractiveWidget::didClearUp()
{
    if (m_bIsReady && joined())
        engine()->clearCanvas();
    update();
}

void WhiteBoardInteractiveWidget::setIsSendWhiteBoard(bool send)
{
    qInfo() << "setIsSendWhiteBoard:" << send;
}

void WhiteBoardInteractiveWidget::updatePage()
{
    qInfo() << "updatePage";
}

// Releasing a page empties the engine's canvas through didClearUp(), so it does nothing to the
// content before the board is ready and joined.
void WhiteBoardInteractiveWidget::releaseCurrentPage()
{
    didClearUp();
}

void WhiteBoardInteractiveWidget::updateScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    // The cursor picture is rendered for one scale, so it has to be made again for the new one.
    setCursorType(m_nCursorType);
}

void WhiteBoardInteractiveWidget::enableDraw(bool enable)
{
    m_bEnableDraw = enable;
    // Type 0 replaces the stored tool type, and enabling again does not bring it back; the tool
    // cursor returns with the next setCursorType() call for a tool.
    if (!enable)
        setCursorType(0);
}

// Sets the ready state directly. After passing false, the next timer tick can set it again if the
// session is joined and its history flag is set.
void WhiteBoardInteractiveWidget::donotWait(bool ready)
{
    m_bIsReady = ready;
    update();
}

void WhiteBoardInteractiveWidget::setCursorType(int type)
{
    m_nCursorType = type;
    const char *image = cursorImage(type);
    if (!image) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    // The side is 32 pixels times the scale, so 1.5 gives 48 and a hot spot at 24, 24. The centre
    // of the picture is therefore the point that draws.
    const int s = int(32 * (m_dScale > 0 ? m_dScale : 1.0));
    QPixmap pixmap(s, s);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(QString::fromLatin1(image)).render(&painter, QRectF(0, 0, s, s));
    // Painting on the pixmap has to be finished before the cursor is built from it.
    painter.end();
    setCursor(QCursor(pixmap, s / 2, s / 2));
}

void WhiteBoardInteractiveWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    m_bMousePressed = event->button() == Qt::LeftButton;
    const bool drawing = m_bMousePressed && m_bEnableDraw && m_bIsReady;
    if (drawing && joined())
        engine()->setMouseBegin(event->pos().x(), event->pos().y());
    // The local stroke starts even without a joined session; only the engine call above depends on
    // that. The old points are dropped so that the new stroke does not connect to the last one.
    if (drawing) {
        m_ptStart = event->pos();
        m_listPoints.clear();
        m_listPoints.append(event->pos());
    }
}

void WhiteBoardInteractiveWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_bMousePressed || !m_bEnableDraw || !m_bIsReady)
        return;
    if (joined())
        engine()->setMouseMove(event->pos().x(), event->pos().y());
    m_listPoints.append(event->pos());
    // The preview item takes a full snapshot of pen, mode and points on each move, so paintEvent()
    // needs nothing but m_curItem. Free lines use the points; shapes use only the start and end.
    m_curItem.pen = m_pen;
    m_curItem.modelType = PW::ModelType(m_nModelType);
    m_curItem.ploygonType = PW::PLOYGONTYPE(m_nPloygonType);
    m_curItem.startPoint = m_ptStart;
    m_curItem.endPoint = event->pos();
    m_curItem.points = m_listPoints;
    update();
}

void WhiteBoardInteractiveWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (m_bMousePressed && m_bEnableDraw && m_bIsReady) {
        if (joined())
            engine()->setMouseEnd(event->pos().x(), event->pos().y());
        // The engine has been told of the end, so the finished stroke is now painted from its list
        // and the local copy is dropped.
        m_listPoints.clear();
        m_curItem.points.clear();
        update();
    }
    // Cleared outside the condition, so the release ends the press even if drawing was disabled in
    // the meantime.
    m_bMousePressed = false;
}

// Paints one engine object. A free line joins neighbouring points, so three points give two
// segments, while ellipse and rectangle take the first two points as opposite corners and are
// skipped with fewer. Unknown kinds paint nothing.
void WhiteBoardInteractiveWidget::paintObject(QPainter &painter, const sl::SLTObject &object)
{
    QPen pen(QBrush(QColor(object.red, object.green, object.blue, object.alpha)), object.width, Qt::SolidLine,
             Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const auto &pts = object.points;
    auto at = [&pts](size_t i) { return QPointF(pts[i].first, pts[i].second); };
    switch (object.kind) {
    case sl::SLT_SHAPE_FREE_LINE:
        // A single point has no segment, so it needs its own call to appear as a dot.
        if (pts.size() == 1)
            painter.drawPoint(at(0));
        // Written as i + 1 < size because the size is unsigned: with no points, size - 1 would
        // wrap to a huge number.
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            painter.drawLine(at(i), at(i + 1));
        break;
    case sl::SLT_SHAPE_ELLIPSE:
        if (pts.size() >= 2)
            painter.drawEllipse(QRectF(at(0), at(1)));
        break;
    case sl::SLT_SHAPE_RECTANGLE:
        if (pts.size() >= 2)
            painter.drawRect(QRectF(at(0), at(1)));
        break;
    default:
        break;
    }
}

void WhiteBoardInteractiveWidget::paintWhiteBoardData(QPainter &painter)
{
    if (!joined())
        return;
    sl::SLTWhiteBoardDataList *list = engine()->getWhiteBoardDataListQt();
    // No list without a whiteboard engine: nothing to paint and nothing to hand back.
    if (!list)
        return;
    for (const unsigned char *data : *list)
        paintObject(painter, sl::readWhiteBoardObject(data));
    // Each list obtained must be handed back to the engine, and only after the loop, which still
    // reads the data it points to.
    engine()->releaseWhiteBoardDataListQt(list);
}

void WhiteBoardInteractiveWidget::paintLoadingText(QPainter &painter)
{
    const double s = m_dScale > 0 ? m_dScale : 1.0;
    QFont font = painter.font();
    font.setPixelSize(int(14 * s));
    painter.setFont(font);
    const QString text = tr("Loading...");
    const QSize textSize = QFontMetrics(font).boundingRect(text).size();
    // The padding grows with the scale: at 1.5 the text is 21 pixels high and the box is 24 wider
    // and 18 taller than the text, 12 and 9 on each side.
    const QSize box(textSize.width() + int(16 * s), textSize.height() + int(12 * s));
    const QRect rect((width() - box.width()) / 2, (height() - box.height()) / 2, box.width(), box.height());
    painter.fillRect(rect, QColor(0, 0, 0, 204));
    painter.setPen(Qt::white);
    painter.drawText(rect, Qt::AlignCenter, text);
}

void WhiteBoardInteractiveWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!m_bIsReady) {
        paintLoadingText(painter);
        return;
    }
    paintWhiteBoardData(painter);
    // The local stroke is painted only while the button is held, and after the engine's objects so
    // that it lies on top.
    if (!m_bMousePressed)
        return;
    painter.setPen(m_curItem.pen);
    painter.setBrush(Qt::NoBrush);
    if (m_curItem.modelType == PW::Pen || m_curItem.modelType == PW::NormalEraser) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (int i = 0; i + 1 < m_curItem.points.size(); ++i)
            painter.drawLine(m_curItem.points.at(i), m_curItem.points.at(i + 1));
    } else if (m_curItem.modelType == PW::Ploygon && !m_curItem.points.isEmpty()) {
        // The start stays where the button went down and the end follows the mouse, so the shape
        // stretches as it is dragged.
        const QRectF rect(m_curItem.startPoint, m_curItem.endPoint);
        if (m_curItem.ploygonType == PW::Rect)
            painter.drawRect(rect);
        else
            painter.drawEllipse(rect);
    }
}

void WhiteBoardInteractiveWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Starting a second timer would overwrite the id of the first, which could then no longer be
    // stopped.
    if (m_nTimerId == -1)
        m_nTimerId = startTimer(kRefreshMs);
    if (joined())
        engine()->resizeCanvas(width(), height());
}

// Stops the repainting while nothing can be seen; showEvent() starts it again because the id is
// back at -1.
void WhiteBoardInteractiveWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_nTimerId != -1) {
        killTimer(m_nTimerId);
        m_nTimerId = -1;
    }
}

void WhiteBoardInteractiveWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (joined())
        engine()->resizeCanvas(event->size().width(), event->size().height());
}

void WhiteBoardInteractiveWidget::timerEvent(QTimerEvent *event)
{
    // Timers not started by this class belong to the base class.
    if (event->timerId() != m_nTimerId)
        return QWidget::timerEvent(event);
    // Picks up history that arrived without this widget seeing the signal, for example before it
    // was created. Once ready, the flag is no longer polled.
    if (joined() && !m_bIsReady)
        m_bIsReady = CELoginManager::instance()->m_bWBHistoryReceived;
    // Repaints on each tick, so changes in the engine's list appear without any mouse input here.
    update();
}

} // namespace views
} // namespace zv_app
