// Drawing over the shared screen: the canvas, its tools, pens, eraser, background and the saved screenshot.
#include "views/share/cbackgroundwidget.h"
#include "views/share/cbackgroundwidget_p.h"

#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "platform/x11/iframegrabber.h"
#include "views/base/alertdlg.h"
#include "views/cards/cconferenceinfowidget.h"
#include "views/share/cregionboard.h"
#include "views/share/csharebarbutton.h"
#include "views/sharebar/csharingcallcontrol.h"
#include "views/share/shareresources.h"
#include "models/engine/screenthread.h"
#include "views/whiteboard/colorwidget.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/paintwidget.h"
#include "views/whiteboard/selectbgcolorwidget.h"
#include "helpers/cpalette.h"

#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

using namespace backgroundwidget_detail;

using models::CZVSdkManager;

namespace {

// The tool cursors: 0 arrow, 1 pen, 2 highlighter, 3 eraser.
QCursor toolCursor(int tool, double scale)
{
    // Tool 0 and unknown numbers yield no file and fall back to the plain arrow.
    const char *file = tool == 1   ? "icon_brush_check.svg"
                       : tool == 2 ? "icon_highlighter_check.svg"
                       : tool == 3 ? "icon_eraser_check.svg"
                                   : nullptr;
    if (!file)
        return QCursor(Qt::ArrowCursor);
    // The side is cut to whole pixels: scale 1.25 gives 40. The minimum of 1 keeps a tiny scale
    // from producing a null pixmap, which could not be painted on.
    const int side = qMax(1, static_cast<int>(32 * scale));
    QPixmap pixmap(side, side);
    // A new pixmap has undefined content, so it is cleared before the icon is drawn over it.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(kScreenDrawing + QLatin1String(file));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    // Painting ends before the pixmap is handed to the cursor. The hot spot is the centre, (20,
    // 20) for a side of 40.
    painter.end();
    return QCursor(pixmap, side / 2, side / 2);
}

} // namespace

void CbackgroundWidget::setPaintCanvas(PaintWidget *canvas)
{
    // Without this check, passing the current canvas again would schedule it for deletion while it
    // is still in use.
    if (canvas == m_pCanvas)
        return;
    PaintWidget *previous = m_pCanvas.data();
    m_pCanvas = canvas;
    // Deletion waits for the event loop, so a canvas may be replaced from a slot that one of its
    // own signals called. The member already points to the new canvas by then.
    if (previous)
        previous->deleteLater();
    // Null is accepted and leaves the overlay without a canvas; the tool methods check m_pCanvas
    // and then change only the tool state, cursor and input shape.
    if (!canvas)
        return;
    canvas->setObjectName(QStringLiteral("paintWidget"));
    canvas->setParent(m_pW);
    // The layout is made for the first canvas and reused for later ones.
    if (!m_pW->layout()) {
        auto *layout = new QVBoxLayout(m_pW);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    m_pW->layout()->addWidget(canvas);
    // A stroke begun on the canvas closes the colour and background pickers, as a click elsewhere would.
    connect(canvas, &PaintWidget::LeftButtonPressed, this, &CbackgroundWidget::hidePickers);
    // A canvas given in the middle of drawing takes over at once: with a tool number other than 0
    // it is enabled and visible, with 0 it stays hidden and ignores strokes.
    canvas->setDrawEnabled(m_nDrawTool != 0);
    canvas->setVisible(m_nDrawTool != 0);
}

void CbackgroundWidget::setupDrawingTools()
{
    // The default canvas goes through the same path as one given from outside. m_pW must exist by
    // now, because it becomes the canvas's parent.
    setPaintCanvas(new PaintWidget);
    // Child windows of the overlay, so that they stay with it above the shared screen and go with it. The scaled
    // widgets start without a parent whatever they are given, so the overlay adopts them here. On X11 the overlay
    // is an unmanaged window that covers the whole screen while drawing; windows the window manager stacks would
    // stay under it, so these are unmanaged too, and stacked above it as they are shown and raised.
    const Qt::WindowType kind = isWindowsVariant() ? Qt::SplashScreen : Qt::ToolTip;
    const Qt::WindowFlags flags = kind | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    m_pPaintList = new PaintListWidget(this);
    m_pColorWidget = new ColorWidget(this);
    m_pSelectBgWidget = new SelectBgColorWidget(this);
    for (QWidget *window : {static_cast<QWidget *>(m_pPaintList), static_cast<QWidget *>(m_pColorWidget),
                            static_cast<QWidget *>(m_pSelectBgWidget)}) {
        window->setParent(this, flags);
        window->hide();
    }
    // The toolbar and pickers are connected once here, while each canvas is connected in
    // setPaintCanvas, so replacing the canvas leaves these connections intact.
    PaintListWidget *bar = m_pPaintList;
    connect(bar, &PaintListWidget::enabelMouse, this, &CbackgroundWidget::slotOnMouse);
    connect(bar, &PaintListWidget::penClicked, this, &CbackgroundWidget::onBtnPenClicked);
    connect(bar, &PaintListWidget::selectPenClicked, this, &CbackgroundWidget::onBtnSelectPenClicked);
    connect(bar, &PaintListWidget::nitePenClicked, this, &CbackgroundWidget::onBtnNitePenClicked);
    connect(bar, &PaintListWidget::selectNitePenClicked, this, &CbackgroundWidget::onBtnSelectNitePenClicked);
    connect(bar, &PaintListWidget::eraserClicked, this, &CbackgroundWidget::onBtnEraserClicked);
    connect(bar, &PaintListWidget::revokeClicked, this, &CbackgroundWidget::onBtnRevokeClicked);
    connect(bar, &PaintListWidget::bgClicked, this, &CbackgroundWidget::onBtnBgClicked);
    connect(bar, &PaintListWidget::clearClicked, this, &CbackgroundWidget::onBtnClearClicked);
    connect(bar, &PaintListWidget::sigSaveClicked, this, &CbackgroundWidget::slotBtnSaveClicked);
    connect(bar, &PaintListWidget::exitClicked, this, &CbackgroundWidget::onBtnExitClicked);
    connect(m_pColorWidget, &ColorWidget::changeColor, this, &CbackgroundWidget::changePenColor);
    connect(m_pColorWidget, &ColorWidget::changeSize, this, &CbackgroundWidget::changePenLineSize);
    connect(m_pSelectBgWidget, &SelectBgColorWidget::changeDrawBg, this, &CbackgroundWidget::c_changeDrawBg);
}

// Starts drawing, or returns to the pen if a tool is already active; in that case no new picture
// of the screen is taken, as it would contain the strokes.
void CbackgroundWidget::showPaintWindow()
{
    // Before the drawing tools show, so that the picture of the screen holds none of them.
    if (m_nDrawTool == 0)
        freezeScreen();
    if (m_pPaintList->isHidden()) {
        QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = getDisplayScreen();
        // The toolbar opens on the screen under the cursor, then on the display screen, and as a
        // last resort within the overlay's own rectangle.
        const QRect area = screen ? screen->geometry() : geometry();
        // Placed once shown, when its own scaling has given it its final width.
        m_pPaintList->show();
        // Centred across the area: a toolbar 600 wide on a 1920 wide screen starts 660 from its
        // left edge. At scale 1.25 it sits 200 below the top.
        m_pPaintList->move(area.x() + (area.width() - m_pPaintList->width()) / 2,
                           area.y() + static_cast<int>(160 * scale()));
        m_pPaintList->raise();
    }
    m_pPaintList->setPenChecked();
    if (isWindows7SP1())
        startScreenThread();
    // The pen of the picker from the first stroke on, as if Pen had been chosen.
    m_pColorWidget->setNitePen(false);
    // The picker's mode must be set before this call, which reads it to choose the colour's
    // opacity, the toolbar button and the canvas mode.
    applyPenFromPicker();
    m_nDrawTool = 1;
    setToolCursor(1);
    m_pW->setStyleSheet(m_drawingStyle);
    m_pDraw->setChecked(true);
    if (m_pCanvas) {
        m_pCanvas->setDrawEnabled(true);
        m_pCanvas->show();
        // Over the whole screen from the first stroke on, not after the next layout pass.
        m_pW->layout()->activate();
    }
    // Comes after the tool number is set, because the input shape depends on whether the user is
    // drawing.
    updateInputMask();
}

void CbackgroundWidget::setToolCursor(int tool)
{
    setCursor(toolCursor(tool, scale()));
}

void CbackgroundWidget::hidePickers()
{
    // The checks matter during setup: the canvas is connected to this slot before the pickers are
    // created.
    if (m_pColorWidget)
        m_pColorWidget->hide();
    if (m_pSelectBgWidget)
        m_pSelectBgWidget->hide();
}

// Used when the picker's values change. Unlike usePenTool it leaves the picker open, so the user
// can go on adjusting colour and size, and it marks the matching toolbar button itself.
void CbackgroundWidget::applyPenFromPicker()
{
    const bool nite = m_pColorWidget->isNitePen();
    m_nDrawTool = 1;
    setToolCursor(1);
    if (nite)
        m_pPaintList->setNitePenChecked();
    else
        m_pPaintList->setPenChecked();
    QColor colour = m_pColorWidget->getColor();
    // The highlighter is about a third opaque (80 of 255), so that what lies beneath stays
    // readable; the pen covers fully.
    colour.setAlpha(nite ? 80 : 255);
    if (!m_pCanvas)
        return;
    m_pCanvas->setPen(QPen(colour, m_pColorWidget->getSize(), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    m_pCanvas->setModelType(nite ? PW::NitePen : PW::Pen);
}

// Selects a pen from the toolbar. It also works after the mouse button has ended drawing: style,
// input shape and canvas input are all switched on again.
void CbackgroundWidget::usePenTool(bool nite)
{
    hidePickers();
    // Switched before the colour and size are read, so that both are what the picker reports for
    // the chosen kind of pen.
    m_pColorWidget->setNitePen(nite);
    QColor colour = m_pColorWidget->getColor();
    colour.setAlpha(nite ? 80 : 255);
    m_nDrawTool = nite ? 2 : 1;
    setToolCursor(m_nDrawTool);
    m_pW->setStyleSheet(m_drawingStyle);
    updateInputMask();
    if (!m_pCanvas)
        return;
    m_pCanvas->setPen(QPen(colour, m_pColorWidget->getSize(), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    m_pCanvas->setDrawEnabled(true);
    m_pCanvas->setModelType(nite ? PW::NitePen : PW::Pen);
}

void CbackgroundWidget::onBtnPenClicked()
{
    usePenTool(false);
}

void CbackgroundWidget::onBtnNitePenClicked()
{
    usePenTool(true);
}

void CbackgroundWidget::onBtnEraserClicked()
{
    hidePickers();
    m_nDrawTool = 3;
    setToolCursor(3);
    m_pW->setStyleSheet(m_drawingStyle);
    updateInputMask();
    if (!m_pCanvas)
        return;
    m_pCanvas->setDrawEnabled(true);
    // Only the colour of the current pen is kept; the width becomes 9. The user's pen width is not
    // lost, since usePenTool takes it from the picker again.
    m_pCanvas->setPen(QPen(m_pCanvas->getPen().color(), 9, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    m_pCanvas->setModelType(m_bClearingEraser ? PW::Eraser : PW::NormalEraser);
}

void CbackgroundWidget::changePenColor()
{
    // The signal is only a trigger: colour and size are both read from the picker, so either
    // change rebuilds the whole pen.
    applyPenFromPicker();
}

void CbackgroundWidget::changePenLineSize()
{
    applyPenFromPicker();
}

void CbackgroundWidget::placePicker(QWidget *picker, int buttonX)
{
    // The picker's height is needed below, so it gets its final size first.
    picker->adjustSize();
    const QPoint bar = m_pPaintList->pos();
    QScreen *primary = QGuiApplication::primaryScreen();
    const int half = primary ? primary->availableVirtualGeometry().height() / 2 : 0;
    // With an available height of 1080 the limit is 540. A toolbar 60 tall at y 160 puts the
    // picker at 230; one at y 900 puts a picker 200 tall at 690. Without a primary screen the
    // limit is 0, so a toolbar at a positive y has the picker above it.
    const int y = bar.y() > half ? bar.y() - picker->height() - 10 : bar.y() + m_pPaintList->height() + 10;
    picker->move(bar.x() + buttonX, y);
}

void CbackgroundWidget::onBtnSelectPenClicked()
{
    // Both states are read first, because onBtnPenClicked hides the picker and switches it to the
    // pen.
    const bool wasNite = m_pColorWidget->isNitePen();
    const bool wasHidden = m_pColorWidget->isHidden();
    onBtnPenClicked();
    // The picker opens only on a click while the pen is already chosen. Coming from the
    // highlighter, the click just switches; with the picker open, it has just been closed and
    // stays so.
    if (!wasNite && wasHidden) {
        placePicker(m_pColorWidget, m_pPaintList->getPenBtnX());
        m_pColorWidget->show();
        m_pColorWidget->raise();
    }
}

void CbackgroundWidget::onBtnSelectNitePenClicked()
{
    const bool wasNite = m_pColorWidget->isNitePen();
    const bool wasHidden = m_pColorWidget->isHidden();
    onBtnNitePenClicked();
    // The mirror image of the pen's case: the picker opens only if the highlighter was already
    // selected and the picker was hidden.
    if (wasNite && wasHidden) {
        placePicker(m_pColorWidget, m_pPaintList->getNitePenBtnX());
        m_pColorWidget->show();
        m_pColorWidget->raise();
    }
}

void CbackgroundWidget::onBtnBgClicked()
{
    m_pColorWidget->hide();
    placePicker(m_pSelectBgWidget, m_pPaintList->getBgBtnX());
    // A second click on the button closes the picker again. The active tool is left as it was.
    m_pSelectBgWidget->setVisible(m_pSelectBgWidget->isHidden());
    if (m_pSelectBgWidget->isVisible())
        m_pSelectBgWidget->raise();
}

void CbackgroundWidget::c_changeDrawBg(QString color)
{
    // Stored before changeBgColor is emitted, since the owner reads the new value through
    // drawBackground().
    m_drawBg = color;
    update();
    // Choosing a background goes back to the pen kind the picker last held, even from the eraser.
    // The pen slot also closes the background picker.
    if (m_pColorWidget->isNitePen()) {
        m_pPaintList->setNitePenChecked();
        onBtnNitePenClicked();
    } else {
        m_pPaintList->setPenChecked();
        onBtnPenClicked();
    }
    emit changeBgColor();
}

// Gives the mouse back to the desktop but leaves the toolbar and canvas showing, so drawing can be
// resumed from there.
void CbackgroundWidget::slotOnMouse()
{
    exitDrawing();
    // The reset has to precede getCurrentBg, so that the value stored and announced is the one
    // after the reset.
    m_pSelectBgWidget->resetClearBg();
    m_drawBg = m_pSelectBgWidget->getCurrentBg();
    emit changeBgColor();
}

void CbackgroundWidget::onBtnRevokeClicked()
{
    // Undoing closes the pickers but keeps the current tool, so the next stroke continues with it.
    hidePickers();
    if (m_pCanvas)
        m_pCanvas->revokeStroke();
}

void CbackgroundWidget::onBtnClearClicked()
{
    hidePickers();
    if (m_pCanvas)
        m_pCanvas->clearStrokes();
}

void CbackgroundWidget::exitDrawing()
{
    hidePickers();
    // Set before updateInputMask, which can then restore the shape that lets clicks through
    // outside the bar. The canvas is only disabled, not hidden; onBtnExitClicked does that.
    m_nDrawTool = 0;
    setCursor(Qt::ArrowCursor);
    if (m_pCanvas)
        m_pCanvas->setDrawEnabled(false);
    m_pW->setStyleSheet(kTransparentW);
    m_pDraw->setChecked(false);
    updateInputMask();
}

void CbackgroundWidget::onBtnExitClicked()
{
    // The hidden toolbar marks drawing as already closed, so a repeated exit emits no second
    // stopDraw and does not stop the thread again.
    if (m_pPaintList->isHidden())
        return;
    exitDrawing();
    m_pPaintList->hide();
    if (m_pCanvas)
        m_pCanvas->hide();
    emit stopDraw();
    // Undoes what showPaintWindow started under the same check: the engine gets the user's chosen
    // source back, then the grabbing thread is stopped.
    if (isWindows7SP1()) {
        giveBackChosenSource();
        m_screenThread->stop();
    }
}

void CbackgroundWidget::startScreenThread()
{
    // Set before the start, so the thread has these values from its first grab.
    m_screenThread->setWhiteBoardAndWinId(false, 0);
    m_screenThread->startGrabbing(QThread::InheritPriority);
}

void CbackgroundWidget::giveBackChosenSource()
{
    // If the call control holds no chosen source, the engine's current one is left alone.
    if (m_pControl->hasContentSourceInfo())
        CZVSdkManager::instance()->setLocalContentSource(m_pControl->contentSourceInfo());
}

QString CbackgroundWidget::screenshotPath(const QString &folder, const QDateTime &when)
{
    // The word is translated, so the name follows the interface language. At 14:07:09.030 the path
    // ends in "_14-07-09.030.jpg": hyphens, because Windows forbids colons in file names, and
    // milliseconds to keep quick successive saves apart.
    return folder + QLatin1Char('/') + tr("Screenshot") + when.toString(QStringLiteral("_yyyy-MM-dd_hh-mm-ss.zzz")) +
           QStringLiteral(".jpg");
}

void CbackgroundWidget::slotBtnSaveClicked()
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Takes the whole screen under the cursor, strokes included, before the note opens and could
    // appear in it. Without a screen the picture stays null and the save is reported as failed.
    const QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
    QString folder = helpers::CUserConfigUtils::instance()->getScreenPicPath();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    qInfo() << "savePath:" << folder;
    const QString path = screenshotPath(folder, QDateTime::currentDateTime());
    // A configured folder that does not exist yet is made, rather than failing the save.
    const bool folderReady = QDir().mkpath(folder);
    const bool ok = folderReady && !picture.isNull() && picture.save(path, "jpg");
    // Listeners learn the result before the note opens, so they need not wait for the user to
    // close it.
    emit sigScreenshotSaved(ok, path);
    // The note has no parent: the overlay may be deleted while it is open (the sharing ends meanwhile), and a
    // parent would take the running dialog with it.
    QPointer<CbackgroundWidget> self(this);
    AlertDlg::showQuestion(nullptr, tr("Note"), ok ? tr("Save successfully") : tr("Save failed"), QDialogButtonBox::Yes,
                           QDialogButtonBox::Yes);
    // Code added after the note belongs below this check, as the members may be gone by then.
    if (!self)
        return; // the sharing ended while the note was open
}

} // namespace views
} // namespace zv_app
