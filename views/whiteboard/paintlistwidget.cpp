/*
 * Builds a movable strip of ten buttons and turns their clicks into signals. Mouse, pen, marker,
 * shape and eraser exclude each other through checkOnly, which records the current one in
 * m_pSelected; the other five only report a click. The two whiteboard type setters read
 * CWhiteBoardFacts and pass the answer to applyWhiteBoardSet, which shows the matching buttons and
 * selects the pen. The strip draws nothing on a canvas itself.
 */
#include "views/whiteboard/paintlistwidget.h"

#include "models/settings/clinguist.h"
#include "views/whiteboard/cdrawingtoolbutton.h"
#include "views/whiteboard/cwhiteboardfacts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>

using zv_app::models::CLinguist;

namespace zv_app {
namespace views {

namespace {

QString iconStyle(const QString &file)
{
    // An empty file name yields an empty style, not a url that points at the folder.
    return file.isEmpty() ? QString() : QStringLiteral("image: url(:/resources/images/ScreenDrawing/%1)").arg(file);
}

} // namespace

PaintListWidget::PaintListWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setObjectName(QStringLiteral("PaintListWidget"));
    // The width of all ten buttons in a row: 10 * 56, plus nine gaps of 4, plus two margins of 16,
    // is 628.
    resize(628, 64);
    setCursor(Qt::SizeAllCursor);
    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pBgFrame = new QFrame(this);
    m_pBgFrame->setObjectName(QStringLiteral("m_pBgFrame"));
    outer->addWidget(m_pBgFrame);
    auto *row = new QHBoxLayout(m_pBgFrame);
    row->setObjectName(QStringLiteral("horizontalLayout_5"));
    row->setSpacing(4);
    row->setContentsMargins(16, 0, 16, 0);
    // Adds each button to the row as it is made, so the order of the calls below is the order from
    // left to right.
    auto make = [this, row](const char *name, bool checkable) {
        auto *b = new CDrawingToolButton(m_pBgFrame);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(56, 56);
        b->setCheckable(checkable);
        row->addWidget(b);
        return b;
    };
    m_pMouse = make("button_mouse", true);
    m_pPen = make("button_pen", true);
    m_pNitePen = make("button_niteWriterPen", true);
    m_pPloygon = make("button_ploygon", true);
    m_pEraser = make("button_eraser", true);
    m_pRevoke = make("button_revocation", false);
    m_pBackground = make("button_paintBackground", false);
    m_pClear = make("button_paintClear", false);
    m_pSave = make("button_save", false);
    m_pExit = make("button_exit", false);

    // A frameless window has no title bar to drag, so the mouse handlers at the end move the
    // strip.
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    m_pMouse->setImages(iconStyle(QStringLiteral("icon_mouse_default.svg")),
                        iconStyle(QStringLiteral("icon_mouse_click.svg")));
    m_pPen->setImages(iconStyle(QStringLiteral("icon_brush_default.svg")),
                      iconStyle(QStringLiteral("icon_brush_click.svg")));
    m_pNitePen->setImages(iconStyle(QStringLiteral("icon_highlighter_default.svg")),
                          iconStyle(QStringLiteral("icon_highlighter_click.svg")));
    m_pPloygon->setImages(iconStyle(QStringLiteral("icon_circle_ploygon.svg")),
                          iconStyle(QStringLiteral("icon_circle_ploygon_check.svg")));
    m_pEraser->setImages(iconStyle(QStringLiteral("icon_eraser_default.svg")),
                         iconStyle(QStringLiteral("icon_eraser_click.svg")));
    // The action buttons are not checkable and so get no second image.
    m_pRevoke->setImages(iconStyle(QStringLiteral("icon_revoke_default.svg")), QString());
    m_pBackground->setImages(iconStyle(QStringLiteral("icon_bg_default.svg")), QString());
    m_pClear->setImages(iconStyle(QStringLiteral("icon_clear_default.svg")), QString());
    m_pSave->setImages(iconStyle(QStringLiteral("icon_save_default.svg")), QString());
    m_pExit->setImages(iconStyle(QStringLiteral("icon_exit_default.svg")), QString());
    slotOnLanguageChanged();
    // The shape button stays hidden until applyWhiteBoardSet shows it for an interactive
    // whiteboard.
    m_pPloygon->hide();

    connect(m_pMouse, &QToolButton::clicked, this, &PaintListWidget::onBtnMouseClicked);
    connect(m_pPen, &QToolButton::clicked, this, &PaintListWidget::onBtnPenClicked);
    connect(m_pNitePen, &QToolButton::clicked, this, &PaintListWidget::onBtnNitePenClicked);
    connect(m_pPloygon, &QToolButton::clicked, this, &PaintListWidget::onBtnPloygonClicked);
    connect(m_pEraser, &QToolButton::clicked, this, &PaintListWidget::onBtnEraserClicked);
    connect(m_pRevoke, &QToolButton::clicked, this, &PaintListWidget::onBtnRevokeClicked);
    connect(m_pBackground, &QToolButton::clicked, this, &PaintListWidget::onBtnBgClicked);
    connect(m_pClear, &QToolButton::clicked, this, &PaintListWidget::onBtnClearClicked);
    connect(m_pSave, &QToolButton::clicked, this, &PaintListWidget::slotBtnSaveClicked);
    connect(m_pExit, &QToolButton::clicked, this, &PaintListWidget::onBtnExitClicked);
    connect(CLinguist::instance(), &CLinguist::sigLanguageChanged, this, &PaintListWidget::slotOnLanguageChanged);
    // Without tracking, the frame would get mouse moves only while a button is held, and
    // eventFilter could not report plain hovering.
    m_pBgFrame->setMouseTracking(true);
    m_pBgFrame->installEventFilter(this);
    m_recorder.recordBaseSize(628, 64, this);
}

PaintListWidget::~PaintListWidget()
{
    qInfo() << "~PaintListWidget";
    qInfo() << "~PaintListWidget done";
}

// Returns null when no button has that name.
CDrawingToolButton *PaintListWidget::button(const QString &objectName) const
{
    return m_pBgFrame->findChild<CDrawingToolButton *>(objectName);
}

void PaintListWidget::slotOnLanguageChanged()
{
    setWindowTitle(QString());
    m_pMouse->setTexts(tr("Mouse"), tr("Mouse"));
    m_pPen->setTexts(tr("Pen"), tr("Pen"));
    m_pNitePen->setTexts(tr("Marker"), tr("Marker"));
    m_pPloygon->setTexts(tr("Shape"), tr("Shape"));
    m_pEraser->setTexts(tr("Eraser"), tr("Eraser"));
    m_pRevoke->setTexts(tr("Revoke"), QString());
    m_pBackground->setTexts(tr("Backgr."), QString());
    m_pClear->setTexts(tr("Clear"), QString());
    m_pSave->setTexts(tr("Save"), QString());
    m_pExit->setTexts(tr("Exit"), QString());
}

// Sets all five states outright, since a click on a checked button has just unchecked it.
// setChecked does not emit clicked, so the click slots are not entered again.
void PaintListWidget::checkOnly(CDrawingToolButton *button)
{
    m_pSelected = button;
    for (CDrawingToolButton *b : {m_pMouse, m_pPen, m_pNitePen, m_pPloygon, m_pEraser})
        b->setChecked(b == button);
}

void PaintListWidget::onBtnMouseClicked()
{
    // The mouse and eraser buttons emit the same signal on every click, whether or not they were
    // already selected.
    checkOnly(m_pMouse);
    emit enabelMouse();
}

void PaintListWidget::onBtnPenClicked()
{
    // The button toggles itself on a click, so the selection before the click is what is remembered.
    const bool wasSelected = m_pSelected == m_pPen;
    checkOnly(m_pPen);
    // The first click on the pen emits penClicked, a further click while it is selected emits
    // selectPenClicked.
    if (wasSelected)
        emit selectPenClicked();
    else
        emit penClicked();
}

void PaintListWidget::onBtnNitePenClicked()
{
    // Has to be read before checkOnly, which overwrites m_pSelected.
    const bool wasSelected = m_pSelected == m_pNitePen;
    checkOnly(m_pNitePen);
    if (wasSelected)
        emit selectNitePenClicked();
    else
        emit nitePenClicked();
}

void PaintListWidget::onBtnPloygonClicked()
{
    const bool wasSelected = m_pSelected == m_pPloygon;
    checkOnly(m_pPloygon);
    if (wasSelected)
        emit selectPloygonClicked();
    else
        emit ploygonClicked();
}

void PaintListWidget::onBtnEraserClicked()
{
    checkOnly(m_pEraser);
    emit eraserClicked();
}

void PaintListWidget::onBtnRevokeClicked()
{
    emit revokeClicked();
}

void PaintListWidget::onBtnBgClicked()
{
    emit bgClicked();
}

void PaintListWidget::onBtnClearClicked()
{
    emit clearClicked();
}

void PaintListWidget::onBtnExitClicked()
{
    emit exitClicked();
}

void PaintListWidget::slotBtnSaveClicked()
{
    emit sigSaveClicked();
}

// Acts like a first click on the pen: it emits penClicked even when the pen was already selected.
void PaintListWidget::initPenSelected()
{
    checkOnly(m_pPen);
    emit penClicked();
}

// Marks the pen without a signal. It still counts as selected, so the next click on it emits
// selectPenClicked.
void PaintListWidget::setPenChecked()
{
    checkOnly(m_pPen);
}

void PaintListWidget::setNitePenChecked()
{
    checkOnly(m_pNitePen);
}

// Pen, revoke, clear, save and exit are not touched, and the mouse button is hidden in both cases.
// An interactive board adds the shape button, which makes six; otherwise marker, eraser and
// background make eight.
void PaintListWidget::applyWhiteBoardSet(bool interactive)
{
    for (CDrawingToolButton *b : {m_pMouse, m_pNitePen, m_pPloygon, m_pEraser, m_pBackground})
        b->hide();
    if (interactive) {
        m_pPloygon->show();
    } else {
        m_pNitePen->show();
        m_pEraser->show();
        m_pBackground->show();
    }
    // The strip fits the buttons it offers.
    adjustSize();
    // The tool checked before may now be hidden, so the choice returns to the pen, which both sets
    // contain, and the signal tells listeners.
    initPenSelected();
}

void PaintListWidget::setSendWhiteBoardType()
{
    qInfo() << "setSendWhiteBoardType";
    // Decided by what this client may send: supported bits 6 contain the bit 2 and count as
    // interactive, 4 does not.
    applyWhiteBoardSet(CWhiteBoardFacts::sendIsInteractive());
}

void PaintListWidget::setReceiveWhiteBoardType()
{
    qInfo() << "setReceiveWhiteBoardType";
    // Decided by the meeting's content mode, not by what this client supports.
    applyWhiteBoardSet(CWhiteBoardFacts::receiveIsInteractive());
}

void PaintListWidget::setPloygonType(int type)
{
    // The numbers match PW::PLOYGONTYPE, 0 for Rect and 1 for Circle. Another value is stored but
    // leaves the icon as it was.
    m_nPloygonType = type;
    if (type == 0)
        m_pPloygon->setImages(iconStyle(QStringLiteral("icon_rect_ploygon.svg")),
                              iconStyle(QStringLiteral("icon_rect_ploygon_check.svg")));
    else if (type == 1)
        m_pPloygon->setImages(iconStyle(QStringLiteral("icon_circle_ploygon.svg")),
                              iconStyle(QStringLiteral("icon_circle_ploygon_check.svg")));
}

// A button's x counts from the frame, so the frame's own offset is added to make it relative to
// the strip. The layout skips hidden buttons, so the result changes with the set shown: by the
// margins at scale 1, the pen is at 16 as first button and at 16 + 56 + 4 = 76 behind the mouse
// button.
int PaintListWidget::buttonX(CDrawingToolButton *button) const
{
    return button->x() + m_pBgFrame->x();
}

int PaintListWidget::getPenBtnX() const
{
    return buttonX(m_pPen);
}

int PaintListWidget::getNitePenBtnX() const
{
    return buttonX(m_pNitePen);
}

int PaintListWidget::getPloygonBtnX() const
{
    return buttonX(m_pPloygon);
}

int PaintListWidget::getBgBtnX() const
{
    return buttonX(m_pBackground);
}

void PaintListWidget::onScreenChanged()
{
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/paintlistwidget.qss"));
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    m_recorder.applyScaleOptionalResize(s, this, false);
    // findChildren returns hidden buttons too, so they already have the right scale when a later
    // set shows them.
    for (CDrawingToolButton *b : m_pBgFrame->findChildren<CDrawingToolButton *>())
        b->setScale(s);
    // Comes after the buttons have their new scale, because the strip is sized from those
    // currently shown.
    adjustSize();
}

bool PaintListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pBgFrame && event->type() == QEvent::MouseMove)
        emit sigMouseMove();
    // The move is only observed here; whether it is consumed is left to the base class.
    return CBaseScaleWgt::eventFilter(watched, event);
}

void PaintListWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_bDragging = true;
        // Remembers where the strip was gripped, in its own coordinates.
        m_dragStart = event->pos();
    }
    CBaseScaleWgt::mousePressEvent(event);
}

void PaintListWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Moves the strip by the distance from the grip point: gripped at x = 20 with the strip at
    // 100, a move to 27 puts it at 107, and the pointer is over 20 again. The grip point therefore
    // stays unchanged during the drag.
    if (m_bDragging)
        move(pos() + event->pos() - m_dragStart);
    CBaseScaleWgt::mouseMoveEvent(event);
}

void PaintListWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing any mouse button ends the drag, not just the left one.
    m_bDragging = false;
    CBaseScaleWgt::mouseReleaseEvent(event);
}

} // namespace views
} // namespace zv_app
