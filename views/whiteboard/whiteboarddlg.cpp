/*
 * Runs the whiteboard window: a title bar, a board area that holds one interactive surface, and
 * floating tool windows around it. Toolbar signals land in the onBtn slots, which take colour and
 * width from the colour picker and the shape from the toolbar, and call the surface. The surface
 * may be null, so it is tested before use. initWhiteBoardWidget creates it and has to run before
 * isSendWhiteBoard, which tells it whether this client shares. The sharing, separate and
 * display-only flags decide which tools show, who owns the toolbar and whether hiding pauses the
 * content.
 */
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/cwhiteboardresources.h"

#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cwidgetutils.h"
#include "views/base/cmeetingwindowregistry.h"
#include "views/whiteboard/cdrawingtoolbutton.h"
#include "views/whiteboard/colorwidget.h"
#include "views/whiteboard/cwhiteboardfacts.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/selectploygonwidget.h"
#include "views/whiteboard/whiteboardinteractivewidget.h"
#include "views/whiteboard/whiteboardselectbgwidget.h"
#include "views/whiteboard/whiteboardtopwidget.h"
#include "helpers/cpalette.h"
#include "views/base/cuienvironment.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

using zv_app::helpers::CPalette;

using zv_app::helpers::COperatingSystem;
using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CCallController;
using zv_app::models::CLinguist;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {

// On these three desktops the toolbar stays owned by the dialog even when the board is embedded or
// display-only; setIsSeperateDlg and setOnlyDisplayMode ask this before they pick the owner.
bool linuxDesktop()
{
    const auto os = COperatingSystem::instance()->getOSType();
    return os == COperatingSystem::Kylin || os == COperatingSystem::UOS || os == COperatingSystem::NFS_China;
}

// Tool windows are frameless top-level windows owned by the dialog.
void adopt(QWidget *child, QWidget *owner)
{
    // Passing flags keeps the child a window of its own, since Qt::SplashScreen contains the
    // window bit; setParent with the owner alone would turn it into a widget inside the dialog.
    // Reparenting also hides the child, so it has to be shown again when needed.
    child->setParent(owner, child->windowFlags() | Qt::SplashScreen);
}

// rgb() drops the alpha, so a translucent colour still matches its opaque palette entry: (255, 0,
// 0, 128) finds (255, 0, 0). The first match wins, and -1 means the colour is not in the palette.
int indexOfColour(const QVector<QColor> &palette, const QColor &colour)
{
    for (int i = 0; i < palette.size(); ++i)
        if (palette[i].rgb() == colour.rgb())
            return i;
    return -1;
}

} // namespace

WhiteBoardDlg::WhiteBoardDlg(QWidget *parent)
    : CBaseScaleDlg(parent)
{
    CWhiteBoardResources::init();
    setObjectName(QStringLiteral("WhiteBoardDlg"));
    resize(1280, 748);
    setMaximumSize(4096, 3112);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto *column = new QVBoxLayout(frame);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_pWgtTitleBar = new QWidget(frame);
    m_pWgtTitleBar->setObjectName(QStringLiteral("m_pWgtTitleBar"));
    m_pWgtTitleBar->setFixedHeight(40);
    m_pWgtTitleBar->setAttribute(Qt::WA_StyledBackground, true);
    auto *titleRow = new QHBoxLayout(m_pWgtTitleBar);
    titleRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(0, 0, 6, 0);
    // The expanding spacer takes the free width and so pushes the three buttons to the right end
    // of the bar, in the order they are made.
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto makeButton = [this, titleRow](const char *name) {
        auto *b = new QPushButton(m_pWgtTitleBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(28, 28);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        titleRow->addWidget(b);
        return b;
    };
    m_pBtnMin = makeButton("m_pBtnMin");
    m_pBtnMax = makeButton("m_pBtnMax");
    m_pBtnRestore = makeButton("m_pBtnRestore");
    column->addWidget(m_pWgtTitleBar);
    // The board area is empty at first and takes the height left by the title bar through its
    // stretch of 1; initWhiteBoardWidget puts the surface into it later.
    m_pLayout = new QWidget(frame);
    m_pLayout->setObjectName(QStringLiteral("m_pLayout"));
    m_pLayoutContext = new QVBoxLayout(m_pLayout);
    m_pLayoutContext->setObjectName(QStringLiteral("m_pLayoutContext"));
    m_pLayoutContext->setSpacing(0);
    m_pLayoutContext->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pLayout, 1);
    // The connections use the widgets that initWidgets creates, so this order must hold.
    initWidgets();
    initConnections();
}

WhiteBoardDlg::~WhiteBoardDlg()
{
    // A toolbar given to another owner goes with that owner; one without a parent is ours to delete.
    if (m_pPaintListWidget && !m_pPaintListWidget->parent())
        delete m_pPaintListWidget;
    deleteBoardTopWidget();
}

void WhiteBoardDlg::initWidgets()
{
    setDragWidget(m_pWgtTitleBar);
    setWindowTitle(views::CUiEnvironment::productName());
    // Centring is left to showEvent, which does it only for a separate window that is not
    // maximised.
    m_bCenterOnFirstShow = false;
    CWidgetUtils::setStyle(this, QStringLiteral(":/resources/qss/white-board-dlg.qss"));

    m_pPaintListWidget = new PaintListWidget(nullptr);
    adopt(m_pPaintListWidget, this);
    // 1 is the circle, the same start value as in the shape picker, so button and picker agree
    // before the first choice.
    m_pPaintListWidget->setPloygonType(1);
    m_pPaintListWidget->hide();

    // Takes the toolbar's place for a receiver who has closed the tools: onBtnExitClicked shows
    // it, and a click on it brings the toolbar back.
    m_pPaintListButton = new CDrawingToolButton(nullptr);
    m_pPaintListButton->setObjectName(QStringLiteral("m_pPaintListButton"));
    adopt(m_pPaintListButton, this);
    m_pPaintListButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pPaintListButton->setAttribute(Qt::WA_MouseTracking);
    m_pPaintListButton->setStyleSheet(
        CPalette::apply(QStringLiteral("background-color: @grey-850; border-radius: 4px;")));
    m_pPaintListButton->setFixedSize(56, 40);
    m_pPaintListButton->hide();
    m_pPaintListButton->setTexts(tr("Expand"), QString());
    m_pPaintListButton->setImages(QStringLiteral("image: url(:/resources/images/ScreenDrawing/icon-expend.svg)"),
                                  QString());

    m_pColorWidget = new ColorWidget(nullptr);
    m_pSelectBgWidget = new WhiteBoardSelectBgWidget(nullptr);
    m_pSelectPloygonWidget = new SelectPloygonWidget(nullptr);
    // The casts give the braced list one element type. Through the event filter the dialog learns
    // when a picker loses activation; a picker added to this list also has to be named in
    // eventFilter, or it will not close by itself.
    for (QWidget *picker : {static_cast<QWidget *>(m_pColorWidget), static_cast<QWidget *>(m_pSelectBgWidget),
                            static_cast<QWidget *>(m_pSelectPloygonWidget)}) {
        adopt(picker, this);
        picker->hide();
        picker->installEventFilter(this);
    }
}

void WhiteBoardDlg::initConnections()
{
    connect(m_pBtnMin, &QPushButton::clicked, this, &WhiteBoardDlg::slotOnWinMin);
    connect(m_pBtnMax, &QPushButton::clicked, this, &WhiteBoardDlg::slotOnWinMax);
    connect(m_pBtnRestore, &QPushButton::clicked, this, &WhiteBoardDlg::slotOnWinRestore);
    PaintListWidget *bar = m_pPaintListWidget;
    connect(bar, &PaintListWidget::penClicked, this, &WhiteBoardDlg::onBtnPenClicked);
    connect(bar, &PaintListWidget::nitePenClicked, this, &WhiteBoardDlg::onBtnNitePenClicked);
    connect(bar, &PaintListWidget::ploygonClicked, this, &WhiteBoardDlg::onBtnPloygonClicked);
    connect(bar, &PaintListWidget::eraserClicked, this, &WhiteBoardDlg::onBtnEraserClicked);
    connect(bar, &PaintListWidget::revokeClicked, this, &WhiteBoardDlg::onBtnRevokeClicked);
    connect(bar, &PaintListWidget::bgClicked, this, &WhiteBoardDlg::onBtnBgClicked);
    connect(bar, &PaintListWidget::clearClicked, this, &WhiteBoardDlg::onBtnClearClicked);
    connect(bar, &PaintListWidget::exitClicked, this, &WhiteBoardDlg::onBtnExitClicked);
    // The plain signals choose a tool, while the select ones come from a tool's arrow and may also
    // open its picker.
    connect(bar, &PaintListWidget::selectPenClicked, this, &WhiteBoardDlg::onBtnSelectPenClicked);
    connect(bar, &PaintListWidget::selectNitePenClicked, this, &WhiteBoardDlg::onBtnSelectNitePenClicked);
    connect(bar, &PaintListWidget::selectPloygonClicked, this, &WhiteBoardDlg::onBtnSelectPloygonClicked);
    connect(bar, &PaintListWidget::sigSaveClicked, this, &WhiteBoardDlg::slotBtnSaveClicked);
    connect(bar, &PaintListWidget::sigMouseMove, this, &WhiteBoardDlg::slotOnMouseMove4PaintList);
    connect(m_pPaintListButton, &QToolButton::clicked, this, &WhiteBoardDlg::slotPaintListButtonClicked);
    connect(m_pColorWidget, &ColorWidget::changeColor, this, &WhiteBoardDlg::changePenColor);
    connect(m_pColorWidget, &ColorWidget::changeSize, this, &WhiteBoardDlg::changePenLineSize);
    connect(m_pSelectBgWidget, &WhiteBoardSelectBgWidget::sigClickedBlackBtn, this, &WhiteBoardDlg::slotClickedBlack);
    connect(m_pSelectBgWidget, &WhiteBoardSelectBgWidget::sigClickedWhiteBtn, this, &WhiteBoardDlg::slotClickedWhite);
    connect(m_pSelectBgWidget, &WhiteBoardSelectBgWidget::sigClickedSelectBtn, this, &WhiteBoardDlg::slotClickedSelect);
    connect(m_pSelectPloygonWidget, &SelectPloygonWidget::signal_selected, this, &WhiteBoardDlg::slotSelectPloygon);
    // With this dialog as the receiver, Qt drops the connections to these shared instances when
    // the dialog is destroyed.
    connect(CCallController::instance(), &CCallController::sigConferenceRoleChanged, this,
            &WhiteBoardDlg::slotConferenceRoleChanged);
    connect(CLinguist::instance(), &CLinguist::sigLanguageChanged, this, &WhiteBoardDlg::slotOnLanguageChanged);
}

// The button gets strings that are already translated, so a language change has to set them again.
void WhiteBoardDlg::slotOnLanguageChanged()
{
    m_pPaintListButton->setTexts(tr("Expand"), QString());
}

// Replaces an earlier surface, if there is one. The new surface is not told the sharing state
// here, and isSendWhiteBoard passes it only to a surface that exists, so that call has to follow.
// In a non-interactive mode the pointer stays null and the tool slots then leave the board alone.
void WhiteBoardDlg::initWhiteBoardWidget(bool isSend)
{
    if (m_pWhiteBoardWidget) {
        m_pWhiteBoardWidget->setParent(nullptr);
        delete m_pWhiteBoardWidget;
        m_pWhiteBoardWidget = nullptr;
    }
    const bool interactive = isSend ? CWhiteBoardFacts::sendIsInteractive() : CWhiteBoardFacts::receiveIsInteractive();
    if (!interactive) {
        qWarning() << "do not init white board widget for non interactive mode";
        return;
    }
    m_pWhiteBoardWidget = new WhiteBoardInteractiveWidget(m_pLayout);
    m_pWhiteBoardWidget->setObjectName(QStringLiteral("m_pWhiteBoardWidget"));
    m_pLayoutContext->addWidget(m_pWhiteBoardWidget);
}

void WhiteBoardDlg::hidePickers()
{
    m_pColorWidget->hide();
    m_pSelectBgWidget->hide();
    m_pSelectPloygonWidget->hide();
}

// setNitePen comes before the two change calls, because they read isNitePen to choose between the
// pen and the nite pen lists. The tool itself is chosen last, once width and colour have been
// handled.
void WhiteBoardDlg::onBtnPenClicked()
{
    hidePickers();
    m_bColorWidgetClosed = false;
    m_pColorWidget->setNitePen(false);
    changePenLineSize();
    changePenColor();
    if (m_pWhiteBoardWidget)
        m_pWhiteBoardWidget->didUsePencil();
}

void WhiteBoardDlg::onBtnNitePenClicked()
{
    hidePickers();
    m_bColorWidgetClosed = false;
    m_pColorWidget->setNitePen(true);
    changePenLineSize();
    changePenColor();
    if (m_pWhiteBoardWidget)
        m_pWhiteBoardWidget->didUseNitePen();
}

// Shapes use the pen's width list, hence setNitePen(false). The toolbar's value picks the final
// call: 0 gives a rectangle, 1 a circle, and any other value sends neither.
void WhiteBoardDlg::onBtnPloygonClicked()
{
    hidePickers();
    m_bColorWidgetClosed = false;
    m_pColorWidget->setNitePen(false);
    changePenLineSize();
    changePenColor();
    if (!m_pWhiteBoardWidget)
        return;
    if (m_pPaintListWidget->getPloygonType() == 0)
        m_pWhiteBoardWidget->didChangeRectangle();
    else if (m_pPaintListWidget->getPloygonType() == 1)
        m_pWhiteBoardWidget->didChangeCircle();
}

// The colour picker keeps its pen kind here. After pen, eraser and then the pen's arrow, the
// picker can therefore open at the first click.
void WhiteBoardDlg::onBtnEraserClicked()
{
    hidePickers();
    m_bColorWidgetClosed = false;
    if (m_pWhiteBoardWidget)
        m_pWhiteBoardWidget->didUseEraser();
}

void WhiteBoardDlg::onBtnRevokeClicked()
{
    hidePickers();
    m_bColorWidgetClosed = false;
    if (m_pWhiteBoardWidget)
        m_pWhiteBoardWidget->didRevokeOperation();
}

void WhiteBoardDlg::onBtnClearClicked()
{
    hidePickers();
    m_bColorWidgetClosed = false;
    if (m_pWhiteBoardWidget)
        m_pWhiteBoardWidget->didClearUp();
}

// Puts a picker below the toolbar, or above it when the toolbar is in the lower half of the
// virtual desktop, where there may be no room below. With a virtual height of 1080 the limit is
// 540: for a toolbar at y 800, a 64 high picker goes to 800 - 64 - 10 = 726; for a 60 high toolbar
// at y 100 it goes to 100 + 60 + 10 = 170.
void WhiteBoardDlg::placePicker(QWidget *picker, int buttonX)
{
    const QPoint bar = m_pPaintListWidget->pos();
    const int x = bar.x() + buttonX;
    QScreen *primary = QGuiApplication::primaryScreen();
    const int half = primary ? primary->availableVirtualGeometry().height() / 2 : 0;
    const int y = bar.y() > half ? bar.y() - picker->height() - 10 : bar.y() + m_pPaintListWidget->height() + 10;
    picker->move(x, y);
}

void WhiteBoardDlg::onBtnSelectPenClicked()
{
    // Both values are read before onBtnPenClicked, which sets the picker to the pen and clears the
    // closed flag. Coming from the nite pen, the first click therefore only switches the tool and
    // a second one opens the picker.
    const bool wasNite = m_pColorWidget->isNitePen();
    const bool justClosed = m_bColorWidgetClosed;
    onBtnPenClicked();
    // The arrow of the current tool opens its picker; the click that just closed it does not reopen it.
    if (!wasNite && !justClosed) {
        placePicker(m_pColorWidget, m_pPaintListWidget->getPenBtnX());
        m_pColorWidget->show();
        m_pColorWidget->activateWindow();
    }
}

// The counterpart of the pen's arrow: the picker opens only if the nite pen was already current,
// so wasNite is tested the other way round. After the pen or a shape, the first click only
// switches the tool.
void WhiteBoardDlg::onBtnSelectNitePenClicked()
{
    const bool wasNite = m_pColorWidget->isNitePen();
    const bool justClosed = m_bColorWidgetClosed;
    onBtnNitePenClicked();
    if (wasNite && !justClosed) {
        placePicker(m_pColorWidget, m_pPaintListWidget->getNitePenBtnX());
        m_pColorWidget->show();
        m_pColorWidget->activateWindow();
    }
}

void WhiteBoardDlg::onBtnSelectPloygonClicked()
{
    const bool justClosed = m_bPloygonWidgetClosed;
    onBtnPloygonClicked();
    if (justClosed)
        return;
    // The toolbar holds the current shape, so the picker is brought in line before it shows.
    // Unlike the pen arrows, this one does not ask which tool was in use before.
    m_pSelectPloygonWidget->setPloygonType(m_pPaintListWidget->getPloygonType());
    placePicker(m_pSelectPloygonWidget, m_pPaintListWidget->getPloygonBtnX());
    m_pSelectPloygonWidget->show();
    m_pSelectPloygonWidget->activateWindow();
}

// The background picker is left out of the hiding, because its visibility decides the toggle at
// the end: with hidePickers here, a click could only ever show it.
void WhiteBoardDlg::onBtnBgClicked()
{
    m_pColorWidget->hide();
    m_pSelectPloygonWidget->hide();
    placePicker(m_pSelectBgWidget, m_pPaintListWidget->getBgBtnX());
    m_pSelectBgWidget->setVisible(!m_pSelectBgWidget->isVisible());
}

void WhiteBoardDlg::changePenColor()
{
    if (!m_pWhiteBoardWidget)
        return;
    const bool nite = m_pColorWidget->isNitePen();
    const QVector<QColor> &palette = nite ? ColorWidget::nitePenPalette() : ColorWidget::penPalette();
    const int i = indexOfColour(palette, m_pColorWidget->getColor());
    if (i < 0)
        return;
    const QColor c = palette[i];
    m_pWhiteBoardWidget->didChangeNitePenColor(c.red(), c.green(), c.blue());
}

// The level is the place of the width in its list, counted from 1: the third entry has index 2 and
// becomes level 3. A width missing from the list gives -1 + 1 = 0, and nothing is sent.
void WhiteBoardDlg::changePenLineSize()
{
    if (!m_pWhiteBoardWidget)
        return;
    const bool nite = m_pColorWidget->isNitePen();
    const QVector<ushort> &widths = nite ? ColorWidget::nitePenWidths() : ColorWidget::penWidths();
    const int level = widths.indexOf(m_pColorWidget->getSize()) + 1;
    if (level <= 0)
        return;
    if (nite)
        m_pWhiteBoardWidget->didChangeNitePenLineWight(level);
    else
        m_pWhiteBoardWidget->didChangePencilLineWight(level);
}

// Copies the picked shape to the toolbar, so that later clicks on its shape button use it, and
// switches the surface at once.
void WhiteBoardDlg::slotSelectPloygon()
{
    const int type = m_pSelectPloygonWidget->getPloygonType();
    m_pPaintListWidget->setPloygonType(type);
    if (!m_pWhiteBoardWidget)
        return;
    if (type == 0)
        m_pWhiteBoardWidget->didChangeRectangle();
    else if (type == 1)
        m_pWhiteBoardWidget->didChangeCircle();
}

void WhiteBoardDlg::slotClickedBlack()
{
    if (m_pWhiteBoardWidget)
        m_pWhiteBoardWidget->didChangeBlackBackGround();
}

void WhiteBoardDlg::slotClickedWhite()
{
    if (m_pWhiteBoardWidget)
        m_pWhiteBoardWidget->didChangeWhiteBackGround();
}

void WhiteBoardDlg::slotClickedSelect()
{
    qWarning() << "can not upload background image";
}

// Closes the tools and keeps the board open. A receiver gets the small expand button in return; a
// sharer opens the tools again from the top bar, through slotShowWhiteBoardTool.
void WhiteBoardDlg::onBtnExitClicked()
{
    m_pPaintListWidget->hide();
    hidePickers();
    if (!m_bIsSendWhiteBoard) {
        m_pPaintListButton->show();
        paintListButtonPos();
    }
}

void WhiteBoardDlg::slotPaintListButtonClicked()
{
    m_pPaintListWidget->show();
    paintListWidgetPos();
    // The tools may still be shown but under the board (raised since): asking for them brings them up.
    m_pPaintListWidget->raise();
    m_pPaintListButton->hide();
}

void WhiteBoardDlg::slotShowWhiteBoardTool()
{
    slotPaintListButtonClicked();
}

void WhiteBoardDlg::slotOnMouseMove4PaintList()
{
    emit sigMouseMove4PaintList();
}

// Centres the toolbar over the window, a little below its top edge or title bar. At scale 1, with
// the window at y 100 and a visible title bar 40 high, y is 100 + 7 + 10 + 40 = 157. A 1280 wide
// window and a 600 wide toolbar give an x offset of 340.
void WhiteBoardDlg::paintListWidgetPos()
{
    if (!m_pPaintListWidget)
        return;
    const double s = scale();
    const int t = int(7 * s);
    int y = int(this->y() + t + 10 * s);
    if (m_pWgtTitleBar->isVisible())
        y += m_pWgtTitleBar->height();
    const int x = this->x() + (width() - m_pPaintListWidget->width()) / 2;
    // While this client shares the board its bar stands at the top of the screen, over the board's top: the tools
    // go below the bar's open row instead of over its captions.
    if (m_bIsSendWhiteBoard && m_pBoardTopWidget && x >= m_rcTopScreen.left() && x <= m_rcTopScreen.right())
        y = qMax(y, m_rcTopScreen.y() + WhiteBoardTopWidget::openHeight(scale()));
    m_pPaintListWidget->move(x, y);
}

// Near the left edge and half way down: in a 748 high window a 40 high button starts (748 - 40) /
// 2 = 354 below the top.
void WhiteBoardDlg::paintListButtonPos()
{
    m_pPaintListButton->move(x() + int(24 * scale()), y() + (height() - m_pPaintListButton->height()) / 2);
}

void WhiteBoardDlg::slotOnWinMin()
{
    showMinimized();
}

void WhiteBoardDlg::slotOnWinMax()
{
    showMaximized();
    m_pBtnMax->hide();
    m_pBtnRestore->show();
}

void WhiteBoardDlg::slotOnWinRestore()
{
    showNormal();
    m_pBtnRestore->hide();
    m_pBtnMax->show();
}

// Sets both buttons from the real window state. showEvent needs this because the click slots swap
// the buttons only for changes made through them.
void WhiteBoardDlg::refreshWindowStateBtns()
{
    const bool maximised = isMaximized();
    m_pBtnMax->setVisible(!maximised);
    m_pBtnRestore->setVisible(maximised);
}

// Switches between sharer and receiver, and may run again with the same value: an existing top bar
// is reused, and deleting a bar that is not there does nothing. The flag is stored first because
// the placement and minimum size code called from here reads it.
void WhiteBoardDlg::isSendWhiteBoard(bool send)
{
    m_bIsSendWhiteBoard = send;
    if (m_pWhiteBoardWidget) {
        m_pWhiteBoardWidget->setIsSendWhiteBoard(send);
        // The sharer's board is its own: nothing to wait for.
        m_pWhiteBoardWidget->donotWait(send);
    }
    m_pColorWidget->resetDefault();
    if (send) {
        m_pPaintListWidget->setSendWhiteBoardType();
        if (!m_pBoardTopWidget) {
            m_pBoardTopWidget = new WhiteBoardTopWidget(nullptr);
            connect(m_pBoardTopWidget, &WhiteBoardTopWidget::sigOpenWhiteBoardTool, this,
                    &WhiteBoardDlg::slotShowWhiteBoardTool);
            connect(m_pBoardTopWidget, &WhiteBoardTopWidget::sigClose, this, &WhiteBoardDlg::slotStopWhiteBoard);
            connect(m_pBoardTopWidget, &WhiteBoardTopWidget::sigRefreshStatus, this, &WhiteBoardDlg::sigRefreshStatus);
            connect(m_pBoardTopWidget, &WhiteBoardTopWidget::sigClickedManagerButton, this,
                    &WhiteBoardDlg::sigClickManagerButton);
            connect(m_pBoardTopWidget, &WhiteBoardTopWidget::sigClickRecordButton, this,
                    &WhiteBoardDlg::sigClickRecordButton);
        }
        m_pBoardTopWidget->show();
        moveBoardTopWidgetPos();
        m_pBoardTopWidget->updateParticipantCount();
        m_pBoardTopWidget->updateParticipantHoldCount();
    } else {
        m_pPaintListWidget->setReceiveWhiteBoardType();
        deleteBoardTopWidget();
        updateWhiteBoardToolStatus();
    }
    // Both roles start with the circle on the shape button, whatever was chosen before.
    m_pPaintListWidget->setPloygonType(1);
    refreshMinSize4Uos();
}

// The bar is made without a parent, so the dialog has to delete it. Disconnecting first keeps
// signals sent during its destruction from reaching the dialog, and the null pointer lets
// isSendWhiteBoard make a new one.
void WhiteBoardDlg::deleteBoardTopWidget()
{
    if (!m_pBoardTopWidget)
        return;
    m_pBoardTopWidget->disconnect(this);
    delete m_pBoardTopWidget;
    m_pBoardTopWidget = nullptr;
}

// The bar goes to the screen under the mouse, or else the primary one, centred at the top. On a
// screen that starts at x 1920 and is 1920 wide, an 800 wide bar lands at 1920 + 560 = 2480.
void WhiteBoardDlg::moveBoardTopWidgetPos()
{
    if (!m_pBoardTopWidget)
        return;
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect g = screen->geometry();
    // Later code reads only the horizontal range and the top of this rectangle, so its height can
    // stay 0.
    m_rcTopScreen = QRect(g.x(), g.y(), g.width(), 0);
    m_pBoardTopWidget->move(g.x() + (g.width() - m_pBoardTopWidget->width()) / 2, g.y());
    m_bTopWidgetNeedScale = true;
}

// Does its work once after each moveBoardTopWidgetPos, which sets the flag; further calls return
// at once. Scaling can change the bar's width, hence the second centring on the remembered screen.
void WhiteBoardDlg::updateBoardTopWidgetSize()
{
    if (!m_pBoardTopWidget || !m_bTopWidgetNeedScale)
        return;
    m_bTopWidgetNeedScale = false;
    m_pBoardTopWidget->updateScale(scale());
    m_pBoardTopWidget->move(m_rcTopScreen.x() + (m_rcTopScreen.width() - m_pBoardTopWidget->width()) / 2,
                            m_rcTopScreen.y());
}

// Applies the role to the tools. An attendee loses toolbar and drawing whatever the other flags
// say, and display-only mode changes nothing further. While the window is hidden the toolbar is
// not shown, which showEvent makes up for, but drawing is enabled already.
void WhiteBoardDlg::updateWhiteBoardToolStatus()
{
    if (CWhiteBoardFacts::isWebinarAttendee()) {
        m_pPaintListWidget->hide();
        if (m_pWhiteBoardWidget)
            m_pWhiteBoardWidget->enableDraw(false);
        return;
    }
    if (m_bOnlyDisplayMode)
        return;
    if (m_pPaintListWidget && isVisible()) {
        m_pPaintListWidget->show();
        paintListWidgetPos();
        m_pPaintListButton->hide();
    }
    if (m_pWhiteBoardWidget)
        m_pWhiteBoardWidget->enableDraw(true);
}

void WhiteBoardDlg::slotConferenceRoleChanged()
{
    updateWhiteBoardToolStatus();
}

// The stamp uses hyphens, because Windows file names cannot hold a colon, and goes down to
// milliseconds so that two pictures taken within one second get different names.
QString WhiteBoardDlg::snapshotFileName()
{
    return tr("WhiteBoardshot") + QDateTime::currentDateTime().toString(QStringLiteral("_yyyy-MM-dd_hh-mm-ss.zzz")) +
           QStringLiteral(".jpg");
}

// Returns the path of the saved picture, or an empty string when no folder is set or can be made,
// or when the picture cannot be taken or written. slotBtnSaveClicked reads the empty string as
// failure.
QString WhiteBoardDlg::saveSnapshot()
{
    QPixmap picture;
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary && windowHandle() && isVisible())
        picture = primary->grabWindow(winId(), 0, 0, -1, -1);
    // Without a window system picture (hidden, or a platform that cannot read windows back) the window
    // renders itself; the floating tool windows are not in either picture.
    if (picture.isNull())
        picture = grab();
    CUserConfigUtils *config = CUserConfigUtils::instance();
    const QString folder = config ? config->getScreenPicPath() : QString();
    // A configured folder that does not exist yet is made rather than reported as a failed save.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        qWarning() << "whiteboard snapshot: no folder to save in";
        return QString();
    }
    const QString path = QDir(folder).filePath(snapshotFileName());
    if (picture.isNull() || !picture.save(path, "jpg")) {
        qWarning() << "whiteboard snapshot could not be saved";
        return QString();
    }
    qInfo() << "whiteboard snapshot saved";
    return path;
}

void WhiteBoardDlg::showResult(bool saved)
{
    // Not modal: a nested event loop here could outlive this window when the sharing ends meanwhile.
    auto *box = new AlertDlg(this, tr("Note"), saved ? tr("Save successfully") : tr("Save failed"), true,
                             QDialogButtonBox::Yes, QDialogButtonBox::Yes);
    box->show();
}

// The signal goes out after a failed save too, with an empty path, so its receivers have to test
// for that.
void WhiteBoardDlg::slotBtnSaveClicked()
{
    const QString path = saveSnapshot();
    emit sigSnapshotSaved(path);
    showResult(!path.isEmpty());
}

// The automatic picture has to come before the clear, or it would show an empty board.
// sigHiddenWhiteBoard goes out last, after the surface has been told to disconnect and clear.
void WhiteBoardDlg::slotStopWhiteBoard()
{
    if (CUserConfigUtils::instance() && CUserConfigUtils::instance()->getAutoCaptureWin())
        slotBtnSaveClicked();
    if (m_pWhiteBoardWidget)
        m_pWhiteBoardWidget->didDisconnectWhiteboard();
    onBtnClearClicked();
    emit sigHiddenWhiteBoard();
}

void WhiteBoardDlg::closeEvent(QCloseEvent *event)
{
    // Closing ends the sharing only for the sharer; a receiver's request to close has no effect.
    if (m_bIsSendWhiteBoard)
        slotStopWhiteBoard();
    // The layout manager hides the window when the sharing has ended; it never closes itself.
    event->ignore();
}

// Changing the owner hides the toolbar, so it returns only with the next showEvent,
// updateWhiteBoardToolStatus or click that asks for the tools. With a null embedParent the toolbar
// has no owner, and the destructor deletes it.
void WhiteBoardDlg::setIsSeperateDlg(bool separate, QWidget *embedParent)
{
    m_bIsSeperateDlg = separate;
    QWidget *owner = separate || linuxDesktop() ? static_cast<QWidget *>(this) : embedParent;
    m_pPaintListWidget->setParent(owner, m_pPaintListWidget->windowFlags() | Qt::SplashScreen);
    refreshMinSize4Uos();
}

// The flag is set before isSendWhiteBoard(false), because updateWhiteBoardToolStatus, called from
// there, would otherwise show the toolbar and enable drawing.
void WhiteBoardDlg::setOnlyDisplayMode()
{
    m_bOnlyDisplayMode = true;
    m_bIsSeperateDlg = false;
    // On other systems the toolbar ends up without a parent, which is a case the destructor's
    // delete is for.
    m_pPaintListWidget->setParent(linuxDesktop() ? this : nullptr,
                                  m_pPaintListWidget->windowFlags() | Qt::SplashScreen);
    refreshMinSize4Uos();
    isSendWhiteBoard(false);
    hideTitleBar();
    m_pPaintListWidget->hide();
    m_pPaintListButton->hide();
    if (m_pWhiteBoardWidget)
        m_pWhiteBoardWidget->enableDraw(false);
}

void WhiteBoardDlg::hideTitleBar()
{
    m_pWgtTitleBar->hide();
}

// Reaches only a bar that exists; the value is not stored here for a bar made later.
void WhiteBoardDlg::setChatHotVisible(bool visible)
{
    if (m_pBoardTopWidget)
        m_pBoardTopWidget->m_bShowChat = visible;
}

void WhiteBoardDlg::muteAudio()
{
    if (m_pBoardTopWidget)
        m_pBoardTopWidget->muteAudio();
}

void WhiteBoardDlg::unmuteAudio()
{
    if (m_pBoardTopWidget)
        m_pBoardTopWidget->unmuteAudio();
}

void WhiteBoardDlg::clearCanvas()
{
    qInfo() << "WhiteBoardDlg::clearCanvas";
    onBtnClearClicked();
}

void WhiteBoardDlg::updateWebPage()
{
    if (m_pWhiteBoardWidget)
        m_pWhiteBoardWidget->updatePage();
}

// Only the sharer releases the page; for a receiver the call does nothing.
void WhiteBoardDlg::releaseWebPage()
{
    if (m_pWhiteBoardWidget && m_bIsSendWhiteBoard)
        m_pWhiteBoardWidget->releaseCurrentPage();
}

// Takes the factor from the caller, with zero or less counting as 1.0. The title bar is dropped as
// drag widget until onScreenChanged sets it again for a separate window.
void WhiteBoardDlg::updateScale(double s)
{
    m_dScaleFactor = s > 0 ? s : 1.0;
    setDragWidget(nullptr);
    m_pPaintListButton->setFixedHeight(int(40 * m_dScaleFactor));
    m_pPaintListButton->setScale(m_dScaleFactor);
    paintListButtonPos();
    if (m_pWhiteBoardWidget)
        m_pWhiteBoardWidget->updateScale(m_dScaleFactor);
}

// A separate window scales itself and its surface here. An embedded one leaves the surface to
// updateScale and fits only the expand button and the top bar: at 1.5 the button becomes 84 by 60.
void WhiteBoardDlg::onScreenChanged()
{
    const double s = scale();
    m_pPaintListButton->setFixedSize(int(56 * s), int(40 * s));
    m_pPaintListButton->setScale(s);
    paintListButtonPos();
    if (m_bIsSeperateDlg) {
        m_recorder.applyScale(s, this);
        setDragWidget(m_pWgtTitleBar);
        if (m_pWhiteBoardWidget)
            m_pWhiteBoardWidget->updateScale(s);
    }
    updateBoardTopWidgetSize();
}

// Acts only on UOS. A sharer's or separate window keeps at least its full base size, while an
// embedded receiver may shrink to 256 by 144. The result depends on two flags, so a method that
// changes either has to call this afterwards.
void WhiteBoardDlg::refreshMinSize4Uos()
{
    if (COperatingSystem::instance()->getOSType() != COperatingSystem::UOS)
        return;
    if (m_bIsSendWhiteBoard || m_bIsSeperateDlg)
        setMinimumSize(1280, 748);
    else
        setMinimumSize(256, 144);
}

void WhiteBoardDlg::toShow()
{
    if (CBaseScaleDlg *meeting = CMeetingWindowRegistry::existing()) {
        // winId forces the native window into being; before the first show windowHandle could
        // otherwise be null, and the board could not be put on the meeting's screen.
        winId();
        if (QWindow *w = windowHandle())
            w->setScreen(meeting->getDisplayScreen());
    }
    show();
    if (isMaximized())
        slotOnWinRestore();
}

// Outside Windows a maximised window is restored before it hides; on Windows toShow does that
// after the next show. Either way the board comes back at normal size with matching title buttons.
void WhiteBoardDlg::toHide()
{
    if (COperatingSystem::instance()->getOSType() != COperatingSystem::Windows && isMaximized())
        slotOnWinRestore();
    hide();
}

// A picker closes as soon as it loses activation. A click on the tool's own arrow can cause that
// just before the arrow's slot runs, and m_bColorWidgetClosed then tells the pen slots that the
// picker was open a moment ago. Returning true ends the event here.
bool WhiteBoardDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate &&
        (watched == m_pColorWidget || watched == m_pSelectBgWidget || watched == m_pSelectPloygonWidget)) {
        static_cast<QWidget *>(watched)->hide();
        if (watched == m_pColorWidget)
            m_bColorWidgetClosed = true;
        if (watched == m_pSelectPloygonWidget)
            m_bPloygonWidgetClosed = true;
        return true;
    }
    return CBaseScaleDlg::eventFilter(watched, event);
}

void WhiteBoardDlg::mousePressEvent(QMouseEvent *event)
{
    if (m_pBoardTopWidget && m_pBoardTopWidget->isVisible())
        QTimer::singleShot(0, m_pBoardTopWidget, &QWidget::raise);
    // A press on the board itself is a fresh start: the next arrow click is not the one that
    // closed a picker, so it may open it.
    m_bColorWidgetClosed = false;
    m_bPloygonWidgetClosed = false;
    if (m_bIsSeperateDlg)
        CBaseScaleDlg::mousePressEvent(event);
    else
        QWidget::mousePressEvent(event);
}

void WhiteBoardDlg::showEvent(QShowEvent *event)
{
    setAttribute(Qt::WA_Mapped);
    m_recorder.recordBaseSize(1280, 748, this);
    CBaseScaleDlg::showEvent(event);
    if (m_bIsSeperateDlg && !isMaximized())
        centerWindowOnScreen();
    refreshWindowStateBtns();
    // Repeats the checks of updateWhiteBoardToolStatus, because that method shows the toolbar only
    // in a visible window and may have run while this one was hidden.
    if (CWhiteBoardFacts::isWebinarAttendee()) {
        m_pPaintListWidget->hide();
    } else if (!m_bOnlyDisplayMode) {
        m_pPaintListWidget->show();
        paintListWidgetPos();
        m_pPaintListButton->hide();
    }
    if (m_pBoardTopWidget) {
        m_pBoardTopWidget->show();
        // This window maps after its show event: the bar goes above it once it has.
        QTimer::singleShot(0, m_pBoardTopWidget, &QWidget::raise);
    }
}

// The toolbar may belong to another owner and the top bar has none, so they need not disappear
// with this window and are hidden one by one.
void WhiteBoardDlg::hideEvent(QHideEvent *event)
{
    m_pPaintListWidget->hide();
    m_pPaintListButton->hide();
    hidePickers();
    if (m_pBoardTopWidget)
        m_pBoardTopWidget->hide();
    pauseContent();
    CBaseScaleDlg::hideEvent(event);
}

// Only the sharer controls the content, so a receiver's window can hide without pausing anything.
void WhiteBoardDlg::pauseContent()
{
    if (m_bIsSendWhiteBoard && CZVSdkManager::instance())
        CZVSdkManager::instance()->pauseContent();
}

// A window that is still hidden or minimised must not resume, even when the call comes from
// outside a state change.
void WhiteBoardDlg::resumeContent()
{
    if (m_bIsSendWhiteBoard && isVisible() && !isMinimized() && CZVSdkManager::instance())
        CZVSdkManager::instance()->resumeContent();
}

void WhiteBoardDlg::changeEvent(QEvent *event)
{
    // A click into this window may bring it to the front; its bar stays above it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_pBoardTopWidget &&
        m_pBoardTopWidget->isVisible())
        QTimer::singleShot(0, m_pBoardTopWidget, &QWidget::raise);
    if (event->type() == QEvent::WindowStateChange) {
        // The old state tells a return from minimised apart from other changes, such as normal to
        // maximised, which have nothing to resume.
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !isMinimized())
            resumeContent();
    }
    CBaseScaleDlg::changeEvent(event);
}

// The expand button is a window of its own and does not follow the dialog, so moves and resizes
// place it again. The toolbar is not touched here and stays where it was put or dragged.
void WhiteBoardDlg::moveEvent(QMoveEvent *event)
{
    CBaseScaleDlg::moveEvent(event);
    paintListButtonPos();
}

void WhiteBoardDlg::resizeEvent(QResizeEvent *event)
{
    CBaseScaleDlg::resizeEvent(event);
    paintListButtonPos();
}

} // namespace views
} // namespace zv_app
