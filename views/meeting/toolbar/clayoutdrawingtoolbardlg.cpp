/*
 * Builds a floating annotation panel: a bar of four buttons and three option rows, one open at a
 * time above the bar. A click on the colour, tool or width button opens or closes its row through
 * toggleRow(); a click in a row passes a fixed index to chooseColor(), chooseTool() or
 * chooseWidth(). These store the index, emit the matching signal, refresh the bar button and close
 * the row. That index is shared by the name, icon, colour and width tables, so their order must
 * agree. Outside Windows an event filter cuts the window to its shown parts.
 */
#include "views/meeting/toolbar/clayoutdrawingtoolbardlg.h"
#include "views/base/cuienvironment.h"
#include "views/whiteboard/cwhiteboardresources.h"

#include "views/meeting/toolbar/clayoutdrawingcolorbutton.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cpalette.h"

#include <QHBoxLayout>
#include <QMouseEvent>

using zv_app::helpers::COperatingSystem;
using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

namespace {

// Indexed 0 black, 1 red, 2 blue, 3 yellow, the order colorOf() and swatchOf() use. button() looks
// the buttons up by these strings, so a renamed entry is no longer found under its old name.
const char *const kColorNames[] = {"m_black", "m_red", "m_blue", "m_yellow"};
// Index 1 is the circle and 2 the square, as in toolIcon() and the tables of chooseTool().
const char *const kToolNames[] = {"m_line", "m_round", "m_rect"};
const char *const kWidthNames[] = {"m_fineLine", "m_normalLine", "m_thickLine"};

} // namespace

// An index outside 0 to 3 falls back to entry 0, so the caller gets a usable colour in any case.
// The table is filled on the first call, which fixes the palette's black for the rest of the run.
QColor CLayoutDrawingToolbarDlg::colorOf(int index)
{
    static const QColor colours[] = {CPalette::color(CPalette::Black), QColor(255, 0, 0), QColor(0, 0, 255),
                                     QColor(255, 252, 0)};
    return index >= 0 && index < 4 ? colours[index] : colours[0];
}

// Gives the text a colour button takes through setContent(), while colorOf() gives the colour sent
// with sigPenMode(). A new colour needs an entry in both tables, an object name, room in m_colors
// and a wider range check.
QString CLayoutDrawingToolbarDlg::swatchOf(int index)
{
    static const char *const swatches[] = {"#000000", "#ff0000", "#0000ff", "#fffd00"};
    return QString::fromLatin1(index >= 0 && index < 4 ? swatches[index] : swatches[0]);
}

// Index 1 gives 5.0; an index such as -1 or 3 gives the thinnest, 3.0.
double CLayoutDrawingToolbarDlg::widthOf(int index)
{
    static const double widths[] = {3.0, 5.0, 7.0};
    return index >= 0 && index < 3 ? widths[index] : widths[0];
}

QString CLayoutDrawingToolbarDlg::toolIcon(int index)
{
    static const char *const icons[] = {":/resources/images/ScreenDrawing/icon_line_n.svg",
                                        ":/resources/images/ScreenDrawing/icon_circle_n.svg",
                                        ":/resources/images/ScreenDrawing/icon_square_n.svg"};
    return QString::fromLatin1(icons[index >= 0 && index < 3 ? index : 0]);
}

CLayoutDrawingToolbarDlg::CLayoutDrawingToolbarDlg(QWidget *parent)
    : CBaseScaleDlg(parent, true)
{
    CWhiteBoardResources::init();
    // The choices travel through queued connections and signal spies too.
    qRegisterMetaType<PW::ModelType>("PW::ModelType");
    qRegisterMetaType<PW::PLOYGONTYPE>("PW::PLOYGONTYPE");
    setObjectName(QStringLiteral("CLayoutDrawingToolbarDlg"));
    setWindowTitle(CUiEnvironment::productName());
    // Closing the panel deletes it, so code that keeps a pointer to it must notice the deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    // Qt::Tool is added to the flags the base class set, not put in their place. It keeps the
    // panel above its parent window.
    setWindowFlags(windowFlags() | Qt::Tool);
    m_bCenterOnFirstShow = false;
    resize(600, 204);
    auto makeButton = [](QWidget *parent, const char *name) {
        auto *b = new CLayoutDrawingColorButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    // Rows are children of the panel, not of the bar, because they open above it. They start
    // hidden and get their position from toggleRow().
    auto makeRow = [this](const char *name) {
        auto *w = new QWidget(this);
        w->setObjectName(QString::fromLatin1(name));
        w->setAttribute(Qt::WA_StyledBackground, true);
        auto *layout = new QHBoxLayout(w);
        layout->setContentsMargins(8, 0, 8, 0);
        layout->setSpacing(8);
        w->hide();
        return w;
    };
    m_menuWidget = new QWidget(this);
    m_menuWidget->setObjectName(QStringLiteral("m_menuWidget"));
    m_menuWidget->setAttribute(Qt::WA_StyledBackground, true);
    auto *bar = new QHBoxLayout(m_menuWidget);
    bar->setContentsMargins(4, 4, 4, 4);
    bar->setSpacing(0);
    m_lineBtn = makeButton(m_menuWidget, "m_lineBtn");
    m_penBtn = makeButton(m_menuWidget, "m_penBtn");
    m_toolBtn = makeButton(m_menuWidget, "m_toolBtn");
    m_eraserBtn = makeButton(m_menuWidget, "m_eraserBtn");
    for (CLayoutDrawingColorButton *b : {m_lineBtn, m_penBtn, m_toolBtn, m_eraserBtn})
        bar->addWidget(b);

    m_colorWidget = makeRow("m_colorWidget");
    m_toolWidget = makeRow("m_toolWidget");
    m_lineWidget = makeRow("m_lineWidget");
    for (int i = 0; i < 4; ++i) {
        m_colors[i] = makeButton(m_colorWidget, kColorNames[i]);
        m_colorWidget->layout()->addWidget(m_colors[i]);
        m_colors[i]->setContent(swatchOf(i), true);
    }
    // Tools and widths share this loop because both have three entries; a fourth of either needs a
    // loop of its own.
    for (int i = 0; i < 3; ++i) {
        m_tools[i] = makeButton(m_toolWidget, kToolNames[i]);
        m_toolWidget->layout()->addWidget(m_tools[i]);
        m_tools[i]->setContent(toolIcon(i), false);
        m_widths[i] = makeButton(m_lineWidget, kWidthNames[i]);
        m_lineWidget->layout()->addWidget(m_widths[i]);
        m_widths[i]->setWidthIndex(i, true);
    }
    // Only the eraser has a fixed picture. The other three bar buttons show the current choice,
    // which setDefaultStatus(), the choose methods and the slots that open the rows put there.
    m_eraserBtn->setContent(QStringLiteral(":/resources/images/ScreenDrawing/icon_rubber.svg"), false);
    // Rows open and close from many choices; the shape follows each of them.
    for (QWidget *w : {m_colorWidget, m_toolWidget, m_lineWidget, m_menuWidget, static_cast<QWidget *>(this)})
        w->installEventFilter(this);

    connect(m_lineBtn, &QToolButton::clicked, this, &CLayoutDrawingToolbarDlg::slotOnBtnLineWidthClicked);
    connect(m_penBtn, &QToolButton::clicked, this, &CLayoutDrawingToolbarDlg::slotOnBtnPenClicked);
    connect(m_toolBtn, &QToolButton::clicked, this, &CLayoutDrawingToolbarDlg::slotOnBtnToolClicked);
    connect(m_eraserBtn, &QToolButton::clicked, this, &CLayoutDrawingToolbarDlg::slotOnBtnEraserClicked);
    // From here on a slot stands for one array index, so these pairs must keep the order of the
    // name tables.
    connect(m_widths[0], &QToolButton::clicked, this, &CLayoutDrawingToolbarDlg::slotOnBtnFineClicked);
    connect(m_widths[1], &QToolButton::clicked, this, &CLayoutDrawingToolbarDlg::slotOnBtnNormalClicked);
    connect(m_widths[2], &QToolButton::clicked, this, &CLayoutDrawingToolbarDlg::slotOnBtnThickClicked);
    connect(m_colors[0], &QToolButton::clicked, this, &CLayoutDrawingToolbarDlg::slotOnBtnBlackClicked);
    connect(m_colors[1], &QToolButton::clicked, this, &CLayoutDrawingToolbarDlg::slotOnBtnRedClicked);
    connect(m_colors[2], &QToolButton::clicked, this, &CLayoutDrawingToolbarDlg::slotOnBtnBlueClicked);
    connect(m_colors[3], &QToolButton::clicked, this, &CLayoutDrawingToolbarDlg::slotOnBtnYellowClicked);
    connect(m_tools[0], &QToolButton::clicked, this, &CLayoutDrawingToolbarDlg::slotOnBtnLineClicked);
    connect(m_tools[1], &QToolButton::clicked, this, &CLayoutDrawingToolbarDlg::slotOnBtnRoundClicked);
    connect(m_tools[2], &QToolButton::clicked, this, &CLayoutDrawingToolbarDlg::slotOnBtnRectClicked);
    // Comes last because it sizes and scales the widgets created above. Called from a constructor,
    // it runs this class's version even if a subclass overrides it.
    onScreenChanged();
}

// Searches nested children too, and returns null when no colour button has that name.
CLayoutDrawingColorButton *CLayoutDrawingToolbarDlg::button(const QString &objectName) const
{
    return findChild<CLayoutDrawingColorButton *>(objectName);
}

QWidget *CLayoutDrawingToolbarDlg::row(const QString &objectName) const
{
    return findChild<QWidget *>(objectName);
}

// Closes the other two rows, flips this one, so a second click closes it again, and centres it
// above the bar. At scale 1 the bar is at (180, 130) and 240 wide, so the 232 by 56 colour row
// goes to x = 180 + (240 - 232) / 2 = 184 and y = 130 - 56 - 10 = 64.
void CLayoutDrawingToolbarDlg::toggleRow(QWidget *row)
{
    for (QWidget *w : {m_colorWidget, m_toolWidget, m_lineWidget})
        if (w != row)
            w->hide();
    row->setVisible(!row->isVisible());
    const QRect barRect = m_menuWidget->geometry();
    row->move(barRect.x() + (barRect.width() - row->width()) / 2, barRect.y() - row->height() - 10);
}

// Puts the stored choices back on the pen and tool buttons before the row opens. No signal goes
// out until a colour is picked.
void CLayoutDrawingToolbarDlg::slotOnBtnPenClicked()
{
    m_penBtn->setContent(swatchOf(m_nColorIndex), true);
    m_toolBtn->setContent(toolIcon(m_nToolIndex), false);
    toggleRow(m_colorWidget);
}

void CLayoutDrawingToolbarDlg::slotOnBtnToolClicked()
{
    toggleRow(m_toolWidget);
}

void CLayoutDrawingToolbarDlg::slotOnBtnLineWidthClicked()
{
    m_lineBtn->setWidthIndex(m_nWidthIndex, true);
    toggleRow(m_lineWidget);
}

void CLayoutDrawingToolbarDlg::slotOnBtnEraserClicked()
{
    emit sigErase();
}

// Expects 0 to 3. The index is stored before the signal is emitted, so a receiver that reads
// colorIndex() sees the new choice. With width index 1, picking red sends (255, 0, 0) and 5.0.
void CLayoutDrawingToolbarDlg::chooseColor(int index)
{
    m_nColorIndex = index;
    emit sigPenMode(colorOf(index), widthOf(m_nWidthIndex));
    m_penBtn->setContent(swatchOf(index), true);
    m_colorWidget->hide();
}

// sigPenMode() carries colour and width as a pair, so the current colour goes along: with blue
// chosen, index 2 sends blue and 7.0.
void CLayoutDrawingToolbarDlg::chooseWidth(int index)
{
    m_lineWidget->hide();
    m_nWidthIndex = index;
    emit sigPenMode(colorOf(m_nColorIndex), widthOf(index));
    m_lineBtn->setWidthIndex(index, true);
}

// The index must be 0 to 2, since both tables are read with it directly. Entries pair up by index:
// 0 is Pen with Rect, the pair setDefaultStatus() sends too, 1 is Ploygon with Circle and 2 is
// Ploygon with Rect.
void CLayoutDrawingToolbarDlg::chooseTool(int index)
{
    static const PW::ModelType models[] = {PW::Pen, PW::Ploygon, PW::Ploygon};
    static const PW::PLOYGONTYPE shapes[] = {PW::Rect, PW::Circle, PW::Rect};
    m_nToolIndex = index;
    m_toolBtn->setContent(toolIcon(index), false);
    emit sigShapeMode(models[index], shapes[index]);
    m_toolWidget->hide();
}

void CLayoutDrawingToolbarDlg::slotOnBtnFineClicked()
{
    chooseWidth(0);
}

void CLayoutDrawingToolbarDlg::slotOnBtnNormalClicked()
{
    chooseWidth(1);
}

void CLayoutDrawingToolbarDlg::slotOnBtnThickClicked()
{
    chooseWidth(2);
}

void CLayoutDrawingToolbarDlg::slotOnBtnBlackClicked()
{
    chooseColor(0);
}

void CLayoutDrawingToolbarDlg::slotOnBtnRedClicked()
{
    chooseColor(1);
}

void CLayoutDrawingToolbarDlg::slotOnBtnBlueClicked()
{
    chooseColor(2);
}

void CLayoutDrawingToolbarDlg::slotOnBtnYellowClicked()
{
    chooseColor(3);
}

void CLayoutDrawingToolbarDlg::slotOnBtnLineClicked()
{
    chooseTool(0);
}

void CLayoutDrawingToolbarDlg::slotOnBtnRoundClicked()
{
    chooseTool(1);
}

void CLayoutDrawingToolbarDlg::slotOnBtnRectClicked()
{
    chooseTool(2);
}

// Puts width, colour and tool back to index 0 and tells receivers as if each had been picked. The
// pen signal goes out twice: from red and 7.0 a receiver gets red with 3.0, then black with 3.0,
// then the Pen shape signal. The last pen signal holds the final state.
void CLayoutDrawingToolbarDlg::setDefaultStatus()
{
    m_lineWidget->hide();
    m_nWidthIndex = 0;
    emit sigPenMode(colorOf(m_nColorIndex), widthOf(0));
    m_lineBtn->setWidthIndex(0, true);
    m_nColorIndex = 0;
    emit sigPenMode(colorOf(0), widthOf(0));
    m_penBtn->setContent(swatchOf(0), true);
    m_colorWidget->hide();
    m_lineWidget->hide();
    m_nToolIndex = 0;
    m_toolBtn->setContent(toolIcon(0), false);
    emit sigShapeMode(PW::Pen, PW::Rect);
    m_toolWidget->hide();
}

void CLayoutDrawingToolbarDlg::onScreenChanged()
{
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/layout-drawing-toolbar-dlg.qss"));
    // Cuts the fraction: at scale 1.25 a width of 174 becomes 217, not 217.5.
    auto px = [s](int v) { return int(v * s); };
    setFixedSize(px(600), px(204));
    m_colorWidget->setFixedSize(px(232), px(56));
    m_lineWidget->setFixedSize(px(174), px(56));
    m_toolWidget->setFixedSize(px(176), px(56));
    m_menuWidget->setFixedSize(px(240), px(64));
    for (CLayoutDrawingColorButton *b : {m_lineBtn, m_penBtn, m_toolBtn, m_eraserBtn})
        b->setFixedSize(px(56), px(56));
    for (auto *b : m_colors)
        b->setFixedSize(px(32), px(32));
    for (int i = 0; i < 3; ++i) {
        m_tools[i]->setFixedSize(px(32), px(32));
        m_widths[i]->setFixedSize(px(32), px(32));
    }
    // Needs the sizes set above. At scale 1 it gives x = (600 - 240) / 2 = 180 and y = 204 - 64 -
    // 10 = 130.
    m_menuWidget->move((width() - m_menuWidget->width()) / 2, height() - m_menuWidget->height() - 10);
    // Dots and bars follow the scale; the tool icons keep their size.
    m_penBtn->setScale(s);
    m_lineBtn->setScale(s);
    for (auto *b : m_colors)
        b->setScale(s);
    for (auto *b : m_widths)
        b->setScale(s);
}

// The event belongs to Qt and lives only for this call, so a receiver must use it at once and not
// through a queued connection.
void CLayoutDrawingToolbarDlg::mouseMoveEvent(QMouseEvent *event)
{
    emit sigMouseMove(event);
}

// isHidden() reports only a part's own hidden state. The bar therefore counts even before the
// panel is shown, when isVisible() would still be false.
QRegion CLayoutDrawingToolbarDlg::shownRegion() const
{
    QRegion region;
    for (QWidget *w : {m_menuWidget, m_colorWidget, m_toolWidget, m_lineWidget})
        if (!w->isHidden())
            region += w->geometry();
    return region;
}

void CLayoutDrawingToolbarDlg::updateShape()
{
    if (COperatingSystem::instance()->getOSType() == COperatingSystem::Windows)
        return;
    const QRegion region = shownRegion();
    // An empty mask would mean no shape at all, the whole window.
    setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
}

// Watches the bar, the rows and the panel itself. Showing, hiding, moving or resizing one of them
// can change the region, so the mask is built again; the event then goes on to the base class.
bool CLayoutDrawingToolbarDlg::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        updateShape();
        break;
    default:
        break;
    }
    return CBaseScaleDlg::eventFilter(watched, event);
}

} // namespace views
} // namespace zv_app
