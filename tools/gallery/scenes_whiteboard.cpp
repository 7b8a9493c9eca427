// Drawing, annotation and whiteboard: the drawing toolbar and its pickers, the annotation toolbar, the
// whiteboard window with strokes of two participants, its control bar, and annotation over received content.

#include "galleryscene.h"

#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"
#include "views/meeting/toolbar/clayoutdrawingtoolbardlg.h"
#include "views/annotation/cremotecontentdlg.h"
#include "views/annotation/remotecontentdrawing.h"
#include "views/annotation/whiteboard.h"
#include "views/whiteboard/button_share.h"
#include "views/whiteboard/cdrawingtoolbutton.h"
#include "views/whiteboard/colorwidget.h"
#include "views/whiteboard/cwhiteboardfacts.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/remotepaintwidget.h"
#include "views/whiteboard/selectbgcolorwidget.h"
#include "views/whiteboard/selectploygonwidget.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/whiteboardinteractivewidget.h"
#include "views/whiteboard/whiteboardselectbgwidget.h"
#include "views/whiteboard/whiteboardtopwidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>

using namespace zv_app::views;
using zv_app::models::CELoginManager;
using zv_app::models::CKXSdkManager;

namespace {

// One name serves the login, the join and the engine creation in openBoard(), so all three mean
// the same board.
const char *const kBoard = "grp-conf-9001001-gallery";

// Runs the event loop in slices of at most 20 ms until done() holds or ms have passed. A condition
// that is already true returns without handling any events. done() is asked at least twice, so it
// must be repeatable and free of side effects.
bool waitUntil(const std::function<bool()> &done, int ms = 8000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met during the last slice still counts as success although
    // the time is up.
    return done();
}

// Items currently on the board. A missing list counts as 0, just like an empty one, so callers can
// poll this before the board has data.
int boardCount()
{
    sl::SLTWhiteBoardDataList *list = CKXSdkManager::instance()->getWhiteBoardDataListQt();
    if (!list)
        return 0;
    // The size is copied out first because the list goes back to the manager on the next line and
    // must not be read after that.
    const int n = int(list->size());
    CKXSdkManager::instance()->releaseWhiteBoardDataListQt(list);
    return n;
}

// The stand-in whiteboard engine joined to the demo meeting's board, where the scenario's Bob draws.
bool openBoard()
{
    // Set only when the whole sequence has succeeded: later passes reuse the joined board, while
    // after a failure the next call starts again from the top.
    static bool opened = false;
    if (opened)
        return true;
    // Static, so the directory handed to initialize() outlives this call; a local one would be
    // removed on return.
    static QTemporaryDir dir;
    CKXSdkManager::initInstance();
    CKXSdkManager *m = CKXSdkManager::instance();
    if (!m || !m->kxEngine())
        return false;
    bool joined = false;
    QObject::connect(m, &CKXSdkManager::eventJoinConversationSucceed, [&joined](auto) { joined = true; });
    m->initialize(dir.path().toUtf8().constData(), "galleryrc");
    m->anonymousLoginWithRoleAndPath("127.0.0.1", 9601, "Gallery", "20009", 2, kBoard, 1, "/chat");
    m->joinNewConversation(kBoard);
    if (!waitUntil([&joined] { return joined; }))
        return false;
    m->createSLEngine(kBoard);
    // These flags stay set after this function, which is why annotationOverContent() has to save
    // and restore the first of them.
    CELoginManager::instance()->m_bJoinedConversation = true;
    CELoginManager::instance()->m_bWBHistoryReceived = true;
    // Two items are the other participant's line and rectangle, the starting state that
    // whiteBoardWindow() counts from.
    opened = waitUntil([] { return boardCount() >= 2; });
    return opened;
}

// Sends one left-button event at a point in w's own coordinates. sendEvent() is synchronous, so w
// has handled the event on return and the event may live on the stack.
void mouse(QWidget *w, QEvent::Type type, const QPoint &p)
{
    QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Draws one stroke as a press, 24 moves and a release. The last move has i = 24, and sin(24 / 3.0)
// is sin(8.0), so the release falls on the same point and adds no stray segment.
void drawWave(QWidget *w, const QPoint &from, int length, int amplitude)
{
    mouse(w, QEvent::MouseButtonPress, from);
    for (int i = 1; i <= 24; ++i) {
        // Multiplying before dividing keeps the integer steps exact at the end: a length of 500
        // ends at 500, whereas 500 / 24 * 24 would stop at 480.
        const int x = from.x() + length * i / 24;
        const int y = from.y() + int(amplitude * std::sin(i / 3.0));
        mouse(w, QEvent::MouseMove, QPoint(x, y));
    }
    mouse(w, QEvent::MouseButtonRelease, QPoint(from.x() + length, from.y() + int(amplitude * std::sin(8.0))));
}

// The provider is shared by the whole program and stays until it is replaced, so each scene that
// calls this ends its use with setProvider({}).
void interactiveFacts()
{
    CWhiteBoardFacts::setProvider([] {
        CWhiteBoardFacts::Facts f;
        f.contentMode = 2;
        f.contentSupportedMode = 2;
        return f;
    });
}

void toolbarAndPickers(const GalleryContext &c)
{
    PaintListWidget bar;
    bar.show();
    bar.updateDpi(c.dpi());
    bar.initPenSelected();
    c.save(&bar, QStringLiteral("wb_paintlist"));
    interactiveFacts();
    bar.setReceiveWhiteBoardType();
    bar.setPloygonType(0);
    c.save(&bar, QStringLiteral("wb_paintlist_interactive"));
    CWhiteBoardFacts::setProvider({});

    ColorWidget colours;
    colours.setNitePen(false);
    colours.show();
    colours.updateDpi(c.dpi());
    // The buttons are found by object name, so these strings must follow any renaming in
    // ColorWidget.
    colours.findChild<QPushButton *>(QStringLiteral("color_red"))->click();
    colours.findChild<QPushButton *>(QStringLiteral("size_3"))->click();
    c.save(&colours, QStringLiteral("wb_colorwidget_pen"));
    colours.setNitePen(true);
    // show() does nothing on a visible widget; hiding it first makes it go through a fresh show in
    // marker mode.
    colours.hide();
    colours.show();
    c.save(&colours, QStringLiteral("wb_colorwidget_marker"));

    SelectPloygonWidget shapes;
    shapes.show();
    shapes.updateDpi(c.dpi());
    shapes.setPloygonType(1);
    c.save(&shapes, QStringLiteral("wb_shapepicker"));

    auto *boardBg = new SelectBgColorWidget;
    boardBg->show();
    boardBg->updateDpi(c.dpi());
    c.save(boardBg, QStringLiteral("wb_boardpicker"));
    boardBg->close();

    WhiteBoardSelectBgWidget wbBg;
    wbBg.show();
    wbBg.updateDpi(c.dpi());
    c.save(&wbBg, QStringLiteral("wb_backgroundpicker"));

    Button_share share;
    share.setScale(c.scale);
    // Only the tail is translated, in WhiteBoardTopWidget's context, and its leading space is part
    // of the lookup key.
    share.setStatus(true, c.chinese() ? QStringLiteral("张伟") + WhiteBoardTopWidget::tr(" is sharing whiteboard")
                                      : QStringLiteral("Ann Lee") + WhiteBoardTopWidget::tr(" is sharing whiteboard"));
    share.show();
    c.save(&share, QStringLiteral("wb_sharestatus"));
}

void annotationToolbar(const GalleryContext &c)
{
    auto *bar = new CLayoutDrawingToolbarDlg;
    // The dialog must survive until the explicit delete below, even if something closes it
    // earlier.
    bar->setAttribute(Qt::WA_DeleteOnClose, false);
    bar->show();
    bar->updateDpi(c.dpi());
    bar->setDefaultStatus();
    // Called by name through the meta-object, so a renamed slot is not noticed by the compiler,
    // only by a warning at run time.
    QMetaObject::invokeMethod(bar, "slotOnBtnPenClicked");
    // The dialog is see-through around its bar; show it on the meeting's dark background.
    QPixmap picture(bar->size());
    picture.fill(QColor(0x31, 0x31, 0x31));
    // DrawChildren without DrawWindowBackground leaves the dialog's own background out, so the
    // dark fill stays visible.
    bar->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    c.save(picture, QStringLiteral("wb_annotationtoolbar"));
    delete bar;
}

void whiteBoardWindow(const GalleryContext &c)
{
    if (!openBoard()) {
        qWarning() << "gallery: the stand-in whiteboard engine is not available";
        return;
    }
    interactiveFacts();
    WhiteBoardDlg dlg(nullptr);
    dlg.initWhiteBoardWidget(true);
    dlg.setIsSeperateDlg(true, nullptr);
    dlg.isSendWhiteBoard(true);
    dlg.resize(c.px(900), c.px(560));
    dlg.show();
    dlg.updateDpi(c.dpi());
    // Sized again so that the picture keeps these dimensions whatever updateDpi() did to the
    // window.
    dlg.resize(c.px(900), c.px(560));
    QApplication::processEvents();
    // The scenario's participant has drawn a red line and a blue rectangle; ours are a green wave and a circle.
    auto *canvas = qobject_cast<WhiteBoardInteractiveWidget *>(dlg.canvas());
    dlg.colorWidget()->findChild<QPushButton *>(QStringLiteral("color_green"))->click();
    dlg.colorWidget()->findChild<QPushButton *>(QStringLiteral("size_3"))->click();
    // On an 800 by 500 canvas the wave starts at (100, 333), runs 600 to the right and swings 50
    // up and down.
    drawWave(canvas, QPoint(canvas->width() / 8, canvas->height() * 2 / 3), canvas->width() * 3 / 4,
             canvas->height() / 10);
    canvas->didChangeCircle();
    dlg.colorWidget()->findChild<QPushButton *>(QStringLiteral("color_blue"))->click();
    mouse(canvas, QEvent::MouseButtonPress, QPoint(canvas->width() * 5 / 8, canvas->height() / 5));
    mouse(canvas, QEvent::MouseMove, QPoint(canvas->width() * 3 / 4, canvas->height() / 3));
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(canvas->width() * 7 / 8, canvas->height() / 2));
    // Four is the two items from openBoard() plus the two strokes above. The result is not
    // checked: after 3 seconds the picture is taken with whatever has arrived.
    waitUntil([] { return boardCount() >= 4; }, 3000);
    // The toolbar is a window of its own and takes its screen's scale.
    dlg.paintList()->updateDpi(c.dpi());
    dlg.paintListWidgetPos();
    canvas->repaint();
    // The window with its floating toolbar and control bar as the user sees them.
    QPixmap picture = dlg.grab();
    {
        // The inner block ends the painter before the pixmap is saved.
        QPainter p(&picture);
        // Both positions are on the screen, so their difference is the toolbar's place in the
        // picture: a toolbar at (110, 300) and a window at (100, 100) give (10, 200).
        const QPoint bar = dlg.paintList()->pos() - dlg.pos();
        p.drawPixmap(bar, dlg.paintList()->grab());
    }
    c.save(picture, QStringLiteral("wb_whiteboarddlg"));
    if (WhiteBoardTopWidget *top = dlg.boardTopWidget()) {
        top->updateScale(c.scale);
        QApplication::processEvents();
        c.save(top, QStringLiteral("wb_controlbar"));
    }
    // Ours go again so that the next language and scale start from the same board.
    canvas->didRevokeOperation();
    // One revoke for each stroke drawn above; a further stroke needs a further revoke, or the
    // count of four would be reached too early in the next pass.
    canvas->didRevokeOperation();
    dlg.hide();
    CWhiteBoardFacts::setProvider({});
}

void annotationOverContent(const GalleryContext &c)
{
    // Received content below, the annotation layer above it, drawing on but not connected.
    QWidget host;
    host.resize(c.px(640), c.px(360));
    auto *content = new QLabel(&host);
    content->setGeometry(host.rect());
    content->setScaledContents(true);
    content->setPixmap(QPixmap(c.picture));
    // Declared after host, so it is destroyed first and leaves host's child list; in the other
    // order host would delete an object on the stack.
    RemoteContentDrawing layer(&host);
    layer.setParent(&host);
    layer.setGeometry(host.rect());
    host.show();
    layer.show();
    layer.updateDpi(c.dpi());
    // The flag may still be set from openBoard(). It is lowered for this drawing only and then put
    // back, so an early return added in between must restore it too.
    const bool wasJoined = CELoginManager::instance()->m_bJoinedConversation;
    CELoginManager::instance()->m_bJoinedConversation = false;
    QMetaObject::invokeMethod(&layer, "slotOnEnableContentDrawing", Q_ARG(bool, true));
    // Q_ARG types are matched by name against the slot's signature, so the width has to be a
    // double.
    QMetaObject::invokeMethod(&layer, "slotOnPenMode", Q_ARG(QColor, QColor(255, 0, 0)), Q_ARG(double, 5.0));
    drawWave(layer.paintWidget(), QPoint(c.px(60), c.px(250)), c.px(500), c.px(30));
    c.save(&host, QStringLiteral("wb_annotation_local"));
    CELoginManager::instance()->m_bJoinedConversation = wasJoined;

    WhiteBoard board;
    board.resize(c.px(320), c.px(180));
    board.updateBgColor(QStringLiteral("rgb(255,255,255,255)"));
    QPixmap over(board.size());
    // The blue shows through wherever the board leaves its surface unpainted or translucent.
    over.fill(QColor(0x2a, 0x5d, 0x8f));
    board.render(&over, QPoint(), QRegion(), QWidget::DrawChildren);
    c.save(over, QStringLiteral("wb_seethroughboard_white"));

    CRemoteContentDlg remote;
    remote.resize(c.px(480), c.px(300));
    remote.show();
    remote.updateDpi(c.dpi());
    remote.resize(c.px(480), c.px(300));
    c.save(&remote, QStringLiteral("wb_remotecontentdlg"));
    remote.hide();
}

// Constructed during static initialisation, when no widget may exist yet; all widget work
// therefore stays inside the callback.
const GallerySceneRegistrar reg(QStringLiteral("whiteboard"), [](const GalleryContext &c) {
    toolbarAndPickers(c);
    annotationToolbar(c);
    whiteBoardWindow(c);
    annotationOverContent(c);
});

} // namespace
