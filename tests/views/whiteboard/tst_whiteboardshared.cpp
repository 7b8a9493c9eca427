// The interactive whiteboard against the stand-in whiteboard engine: our strokes and a scripted
// participant's meet on one board; tools, colours, widths, undo and clear reach the engine; a late joiner
// sees what was drawn; without the messaging conversation nothing pretends to be shared; snapshots are JPEG.

#include "drawinghelpers.h"
#include "engines/kxsdk/kxsimcontrol.h"
#include "helpers/cuserconfigutils.h"
#include "kxsdk/kxsdkfactory.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"
#include "support/logcapture.h"
#include "views/base/alertdlg.h"
#include "views/whiteboard/colorbutton.h"
#include "views/whiteboard/colorwidget.h"
#include "views/whiteboard/cdrawingtoolbutton.h"
#include "views/whiteboard/cwhiteboardfacts.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/selectploygonwidget.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/whiteboardinteractivewidget.h"
#include "views/whiteboard/whiteboardselectbgwidget.h"
#include "views/whiteboard/whiteboardtopwidget.h"

#include <QImageReader>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>

using namespace qv_test;
using namespace zv_app::views;
using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CELoginManager;
using zv_app::models::CKXSdkManager;

namespace {

// Both the fixture's engine and the late joiner's second engine join this conversation and build
// their board on it, which is why strokes drawn through one can be read through the other.
const char *const kConversation = "grp-conf-9001001-7";

// Takes a fresh snapshot of the engine's board, decoded into values the tests can keep. A null
// list comes back as an empty vector, so callers can't tell it from an empty board.
std::vector<sl::SLTObject> boardObjects()
{
    std::vector<sl::SLTObject> out;
    sl::SLTWhiteBoardDataList *list = CKXSdkManager::instance()->getWhiteBoardDataListQt();
    if (!list)
        return out;
    for (const unsigned char *data : *list)
        out.push_back(sl::readWhiteBoardObject(data));
    // Has to follow the decoding loop, because the data pointers come from this list. The early
    // return for a null list skips it, since there is nothing to give back.
    CKXSdkManager::instance()->releaseWhiteBoardDataListQt(list);
    return out;
}

// Fetches and decodes the board again on each call, so QTRY_COMPARE can poll it while a stroke is
// still on its way to the engine.
int boardSize()
{
    return int(boardObjects().size());
}

// Records the history callback for a board the test creates itself. The fields are atomic so that
// the test can poll them while the callback writes. The count starts at -1, which keeps "no
// history yet" apart from a history of 0 messages.
struct HistoryProbe : sl::ISLTEventCallBack
{
    std::atomic<int> histories{0};
    std::atomic<int> count{-1};
    void onAllMessagesReceived(kx::engine::KXMessagesReceived &received) override
    {
        // Stored before the counter rises: the late joiner test waits for histories to become 1
        // and then reads count, so the reverse order could let it see -1.
        count = received.count;
        ++histories;
    }
};

} // namespace

// All tests share one engine session, logged in once by initTestCase, while each test opens its
// own window. Qt Test runs the slots in the order declared here, and the board carries over
// between them: cleanup takes back our strokes, but a clear also removes the scripted ones for
// good. Tests after the first therefore compare against a size they read themselves or against an
// emptied board.
class TstWhiteBoardShared : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void scriptedAndOwnStrokesMeet();
    void undoRemovesOnlyOurLastStroke();
    void shapesAndEraser();
    void clearEmptiesTheBoardForEveryone();
    void lateJoinerSeesTheBoard();
    void withoutTheConversationNothingIsShared();
    void loadingBlocksUndoAndClear();
    void pickerArrowsOpenOnlyForTheCurrentTool();
    void backgroundAndExit();
    void webinarAttendeeCannotDraw();
    void nonInteractiveMeetingHasNoCanvas();
    void canvasFollowsTheEnginesContentModes();
    void snapshotSavesJpegInAFolderItMakes();
    void stoppingClearsAndAsksTheLayoutToEnd();

private:
    // Makes the window see an interactive meeting whose kind and role come from m_kind and m_role.
    void installFacts();
    WhiteBoardDlg *openSender();
    void drawOn(QWidget *canvas, const QVector<QPoint> &points);

    // Data folder handed to both engines, the fixture's and the late joiner's; it is removed with
    // the test object.
    QTemporaryDir m_dir;
    // The window of the running test. Tests that build one directly store it here too, so that
    // cleanup deletes it even when a check fails halfway.
    WhiteBoardDlg *m_dlg = nullptr;
    // Read by the facts provider at each query, so a test may change it while the window is open.
    int m_role = 0;
    int m_kind = 0;
};

void TstWhiteBoardShared::initTestCase()
{
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    CKXSdkManager::initInstance();
    CKXSdkManager *m = CKXSdkManager::instance();
    QVERIFY(m && m->kxEngine());
    // The spy is connected before the join is requested, so a quick answer can't slip past the
    // count below.
    QSignalSpy joined(m, &CKXSdkManager::eventJoinConversationSucceed);
    QCOMPARE(m->initialize(m_dir.path().toUtf8().constData(), "halcyrakxrc"), 0);
    QCOMPARE(m->anonymousLoginWithRoleAndPath("127.0.0.1", 9601, "Me", "20001", 2, kConversation, 1, "/chat"), 0);
    m->joinNewConversation(kConversation);
    QTRY_COMPARE(joined.count(), 1);
    // The board engine is created only once the join has been confirmed by the wait above.
    m->createSLEngine(kConversation);
    QVERIFY(m->slEngine());
    // The two flags the whiteboard looks at are set by hand: the first lets the canvas share
    // strokes, the second says the board's history has come. Single tests switch one of them off
    // to reach the other branch.
    CELoginManager::instance()->m_bJoinedConversation = true;
    CELoginManager::instance()->m_bWBHistoryReceived = true;
    installFacts();
    // The scenario's Bob draws a red line and a blue rectangle shortly after the board opens.
    QTRY_COMPARE_WITH_TIMEOUT(boardSize(), 2, 15000);
}

void TstWhiteBoardShared::installFacts()
{
    // The lambda captures this and fills a new Facts on each call. It must not outlive the test
    // object, which is why cleanupTestCase replaces it with an empty provider.
    CWhiteBoardFacts::setProvider([this] {
        CWhiteBoardFacts::Facts f;
        f.contentMode = 2;
        f.contentSupportedMode = 2;
        f.conferenceKind = m_kind;
        f.conferenceRole = m_role;
        return f;
    });
}

void TstWhiteBoardShared::cleanupTestCase()
{
    CWhiteBoardFacts::setProvider({});
    CELoginManager::instance()->m_bJoinedConversation = false;
    CKXSdkManager::releaseInstance();
}

// Restores the defaults before each test. Some tests swap the provider or drop the joined flag,
// and a failing check returns before the test can put such a change back.
void TstWhiteBoardShared::init()
{
    installFacts();
    m_role = 0;
    m_kind = 0;
    CELoginManager::instance()->m_bJoinedConversation = true;
}

// Runs after a failed test as well. undo(-1) is repeated until it returns false, which is when
// none of our own strokes is left.
void TstWhiteBoardShared::cleanup()
{
    // Our own strokes go, the scripted participant's stay for the next test.
    while (CKXSdkManager::instance()->undo(-1)) {
    }
    delete m_dlg;
    m_dlg = nullptr;
}

// Opens the window in the sending role. It returns null when the window isn't exposed in time,
// because QVERIFY can't be used in a function that returns a value; callers must check the result.
// m_dlg is set before that, so the window is still deleted.
WhiteBoardDlg *TstWhiteBoardShared::openSender()
{
    m_dlg = new WhiteBoardDlg(nullptr);
    m_dlg->initWhiteBoardWidget(true);
    m_dlg->setIsSeperateDlg(true, nullptr);
    m_dlg->isSendWhiteBoard(true);
    m_dlg->resize(960, 580);
    m_dlg->show();
    if (!QTest::qWaitForWindowExposed(m_dlg))
        return nullptr;
    return m_dlg;
}

void TstWhiteBoardShared::drawOn(QWidget *canvas, const QVector<QPoint> &points)
{
    stroke(canvas, points);
}

void TstWhiteBoardShared::scriptedAndOwnStrokesMeet()
{
    WhiteBoardDlg *dlg = openSender();
    QVERIFY(dlg);
    auto *canvas = qobject_cast<WhiteBoardInteractiveWidget *>(dlg->canvas());
    QVERIFY(canvas);
    // The sender starts with the pen: level 1 (2 pixels), black.
    QCOMPARE(canvas->lineWidth(), 2);
    QCOMPARE(canvas->penColor(), QColor(0, 0, 0));
    // Red and the thickest bar from the colour picker.
    dlg->colorWidget()->findChild<QPushButton *>(QStringLiteral("color_red"))->click();
    dlg->colorWidget()->findChild<QPushButton *>(QStringLiteral("size_4"))->click();
    QCOMPARE(canvas->lineWidth(), 16);
    float r = 0, g = 0, b = 0, a = 0;
    CKXSdkManager::instance()->slEngine()->getPenColor(r, g, b, a);
    QCOMPARE(r, 1.0f);
    QCOMPARE(g + b, 0.0f);
    QCOMPARE(CKXSdkManager::instance()->slEngine()->getLineWidth(), 16);

    // Three quarters down keeps our line clear of the two spots probed for Bob's strokes, which
    // lie at 300/1080 and 375/1080 of the height, or about 28% and 35%.
    const int y = canvas->height() * 3 / 4;
    drawOn(canvas, {QPoint(40, y), QPoint(200, y), QPoint(canvas->width() - 40, y)});
    // Bob's two objects plus ours. The absolute number holds because this is the first test to
    // run; the stroke is polled for since it needn't be on the board when the mouse is released.
    QTRY_COMPARE(boardSize(), 3);
    const sl::SLTObject ours = boardObjects().back();
    QCOMPARE(ours.kind, 8);
    QCOMPARE(ours.red, 255);
    QCOMPARE(int(ours.width), 16);
    QCOMPARE(int(ours.points.front().second), y);

    // Both participants' strokes are on the canvas, ours where it was drawn, Bob's mapped from the board.
    canvas->repaint();
    const QImage image = canvas->grab().toImage();
    QCOMPARE(image.pixelColor(canvas->width() / 2, y), QColor(255, 0, 0));
    // Maps a point of the 1920 by 1080 board to the canvas. On a canvas 960 pixels wide, 300 * 960
    // / 1920 gives 150. The multiplication has to come first, as 300 / 1920 in integers is 0.
    const QPoint bobStart(300 * canvas->width() / 1920, 300 * canvas->height() / 1080);
    // Probes slightly inside the line instead of on its very end, and accepts a range of reds
    // because an edge pixel may be blended with the background.
    const QColor bob = image.pixelColor(bobStart + QPoint(2, 1));
    QVERIFY2(bob.red() > 150 && bob.green() < 140, qPrintable(bob.name()));
    const QPoint rectCorner(1100 * canvas->width() / 1920, 375 * canvas->height() / 1080);
    const QColor rectEdge = image.pixelColor(rectCorner);
    QVERIFY2(rectEdge.blue() > 150 && rectEdge.red() < 120, qPrintable(rectEdge.name()));
}

void TstWhiteBoardShared::undoRemovesOnlyOurLastStroke()
{
    WhiteBoardDlg *dlg = openSender();
    QVERIFY(dlg);
    // The starting size depends on what earlier tests left, so the expectations below are relative
    // to it.
    const int before = boardSize();
    drawOn(dlg->canvas(), {QPoint(30, 30), QPoint(90, 60)});
    QTRY_COMPARE(boardSize(), before + 1);
    dlg->paintList()->button(QStringLiteral("button_revocation"))->click();
    QTRY_COMPARE(boardSize(), before);
    // Bob's strokes are not ours to undo.
    dlg->paintList()->button(QStringLiteral("button_revocation"))->click();
    QCOMPARE(boardSize(), before);
}

void TstWhiteBoardShared::shapesAndEraser()
{
    WhiteBoardDlg *dlg = openSender();
    QVERIFY(dlg);
    auto *canvas = qobject_cast<WhiteBoardInteractiveWidget *>(dlg->canvas());
    const int before = boardSize();
    // The shape button starts with the circle.
    dlg->paintList()->button(QStringLiteral("button_ploygon"))->click();
    QCOMPARE(canvas->modelType(), int(PW::Ploygon));
    drawOn(canvas, {QPoint(100, 100), QPoint(160, 130), QPoint(220, 180)});
    QTRY_COMPARE(boardSize(), before + 1);
    QCOMPARE(boardObjects().back().kind, 2);
    // The drag passed through three positions, but a shape is stored by two points only; the
    // middle position shaped just the preview.
    QCOMPARE(int(boardObjects().back().points.size()), 2);
    // The shape picker switches to the rectangle and the toolbar shows it.
    dlg->selectPloygonWidget()->rectButton()->click();
    QCOMPARE(dlg->paintList()->getPloygonType(), 0);
    drawOn(canvas, {QPoint(300, 100), QPoint(400, 200)});
    QTRY_COMPARE(boardSize(), before + 2);
    const sl::SLTObject rect = boardObjects().back();
    QCOMPARE(rect.kind, 4);
    // Our own points reach the board in canvas coordinates, unscaled: x of the press stays 300 and
    // y of the release stays 200.
    QCOMPARE(int(rect.points.at(0).first), 300);
    QCOMPARE(int(rect.points.at(1).second), 200);

    // The eraser paints white 16 pixels wide on the engine.
    canvas->didUseEraser();
    QCOMPARE(canvas->cursorType(), 3);
    drawOn(canvas, {QPoint(300, 150), QPoint(400, 150)});
    QTRY_COMPARE(boardSize(), before + 3);
    const sl::SLTObject erase = boardObjects().back();
    QCOMPARE(erase.kind, 8);
    QCOMPARE(int(erase.width), 16);
    // With channels of at most 255, the sum 765 is reached only when all three are full, so one
    // comparison proves white.
    QCOMPARE(erase.red + erase.green + erase.blue, 3 * 255);
    // A right-button drag draws nothing.
    drawOn(canvas, {QPoint(10, 10)});
    sendMouse(canvas, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton, Qt::RightButton);
    sendMouse(canvas, QEvent::MouseMove, QPoint(80, 80), Qt::NoButton, Qt::RightButton);
    sendMouse(canvas, QEvent::MouseButtonRelease, QPoint(80, 80), Qt::RightButton);
    // A stroke that must not arrive can't be polled for, so a wrongly sent one gets 100 ms to show
    // up before the count is checked.
    QTest::qWait(100);
    // (the single left click above is one point: a free line of one point is kept and drawn as a point)
    QCOMPARE(boardSize(), before + 4);
    QCOMPARE(int(boardObjects().back().points.size()), 1);
}

void TstWhiteBoardShared::clearEmptiesTheBoardForEveryone()
{
    WhiteBoardDlg *dlg = openSender();
    QVERIFY(dlg);
    // Ensures there is something to clear, whatever the tests before left on the board.
    drawOn(dlg->canvas(), {QPoint(30, 30), QPoint(90, 60)});
    QTRY_VERIFY(boardSize() > 0);
    dlg->paintList()->button(QStringLiteral("button_paintClear"))->click();
    QCOMPARE(boardSize(), 0);
}

void TstWhiteBoardShared::lateJoinerSeesTheBoard()
{
    WhiteBoardDlg *dlg = openSender();
    QVERIFY(dlg);
    const int before = boardSize();
    drawOn(dlg->canvas(), {QPoint(50, 50), QPoint(150, 80)});
    QTRY_COMPARE(boardSize(), before + 1);

    // A second client in the same process, with its own user id, stands in for the participant who
    // comes later.
    kx::engine::IKXEngine *late = createKXEngine();
    QVERIFY(late);
    zvsim::IKXControl *ctl = kxsdkTestControl(late);
    QCOMPARE(late->initialize(m_dir.path().toUtf8().constData(), "latekxrc"), 0);
    QCOMPARE(late->anonymousLogin("127.0.0.1", 9601, "Late", "20002"), 0);
    late->joinNewConversation(kConversation);
    // The join completes asynchronously; the board is created only after this engine reports the
    // conversation as its own.
    QTRY_COMPARE(QString::fromStdString(ctl->conversationId()), QString::fromLatin1(kConversation));
    sl::ISLTEngine *board = createSLTEngine(late, kConversation);
    QVERIFY(board);
    HistoryProbe probe;
    board->registerEventCallBack(&probe);
    QTRY_COMPARE(probe.histories.load(), 1);
    QCOMPARE(probe.count.load(), before + 1);
    QCOMPARE(int(board->getObjects().size()), before + 1);
    // The probe lives on this function's stack, so it is unregistered before it goes. The board is
    // then deleted ahead of the engine it was created from.
    board->unregisterEventCallBack(&probe);
    deleteSLTEngine(board);
    deleteKXEngine(late);
}

void TstWhiteBoardShared::withoutTheConversationNothingIsShared()
{
    WhiteBoardDlg *dlg = openSender();
    QVERIFY(dlg);
    auto *canvas = qobject_cast<WhiteBoardInteractiveWidget *>(dlg->canvas());
    const int before = boardSize();
    const int width = canvas->lineWidth();
    // Switched off only after the window is open and the width and board size are noted, so that
    // any difference later comes from drawing without the conversation.
    CELoginManager::instance()->m_bJoinedConversation = false;
    QVERIFY(!WhiteBoardInteractiveWidget::joined());
    // The width stays as the engine has it.
    canvas->didChangePencilLineWight(3);
    QCOMPARE(canvas->lineWidth(), width);
    // The stroke shows while the button is held, and reaches no engine.
    sendMouse(canvas, QEvent::MouseButtonPress, QPoint(40, 40));
    sendMouse(canvas, QEvent::MouseMove, QPoint(200, 40), Qt::NoButton, Qt::LeftButton);
    // One point from the press and one from the move: the canvas goes on collecting the stroke
    // locally.
    QCOMPARE(canvas->currentItem().points.size(), 2);
    sendMouse(canvas, QEvent::MouseButtonRelease, QPoint(200, 40));
    CELoginManager::instance()->m_bJoinedConversation = true;
    QTest::qWait(100);
    QCOMPARE(boardSize(), before);
}

void TstWhiteBoardShared::loadingBlocksUndoAndClear()
{
    WhiteBoardDlg *dlg = openSender();
    QVERIFY(dlg);
    auto *canvas = qobject_cast<WhiteBoardInteractiveWidget *>(dlg->canvas());
    drawOn(canvas, {QPoint(50, 50), QPoint(150, 80)});
    QTRY_VERIFY(boardSize() > 0);
    const int before = boardSize();
    // Both halves of the loading state are needed: this makes the canvas wait, and the cleared
    // history flag keeps the periodic refresh from making it ready again.
    canvas->donotWait(false);
    CELoginManager::instance()->m_bWBHistoryReceived = false;
    canvas->didRevokeOperation();
    canvas->didClearUp();
    // Either call getting through would show here: an undo would leave before - 1, a clear would
    // leave 0.
    QCOMPARE(boardSize(), before);
    // While loading, the canvas shows the note instead of the board.
    canvas->repaint();
    const QImage loading = canvas->grab().toImage();
    int dark = 0;
    for (int x = canvas->width() / 2 - 60; x < canvas->width() / 2 + 60; ++x)
        if (loading.pixelColor(x, canvas->height() / 2).red() < 80)
            ++dark;
    // The loop reads 120 pixels of the middle row around the centre. More than 10 dark ones are
    // enough, so the exact extent of the box and its text doesn't matter.
    QVERIFY2(dark > 10, "the loading note's dark box");
    // The coarse refresh takes the history flag once the history has come.
    CELoginManager::instance()->m_bWBHistoryReceived = true;
    QTRY_VERIFY_WITH_TIMEOUT(canvas->isReady(), 3000);
    canvas->didRevokeOperation();
    QCOMPARE(boardSize(), before - 1);
}

void TstWhiteBoardShared::pickerArrowsOpenOnlyForTheCurrentTool()
{
    m_dlg = new WhiteBoardDlg(nullptr);
    m_dlg->initWhiteBoardWidget(false);
    m_dlg->isSendWhiteBoard(false);
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    PaintListWidget *bar = m_dlg->paintList();
    ColorWidget *picker = m_dlg->colorWidget();
    // Toolbar and picker each hold their own idea of the current tool, so both are put on the
    // highlighter.
    bar->setNitePenChecked();
    picker->setNitePen(true);
    // The pen's arrow while the highlighter is current: selects the pen, no picker.
    QMetaObject::invokeMethod(m_dlg, "onBtnSelectPenClicked");
    QVERIFY(!picker->isVisible());
    QVERIFY(!picker->isNitePen());
    QMetaObject::invokeMethod(m_dlg, "onBtnSelectPenClicked");
    QVERIFY(picker->isVisible());
    // Placed under the toolbar's pen button.
    QCOMPARE(picker->x(), bar->x() + bar->getPenBtnX());
    // The click that closed the picker does not reopen it.
    QEvent deactivate(QEvent::WindowDeactivate);
    // sendEvent delivers at once and doesn't take ownership, so the event may live on the stack
    // and the picker's state can be checked on the next line.
    QApplication::sendEvent(picker, &deactivate);
    QVERIFY(!picker->isVisible());
    QMetaObject::invokeMethod(m_dlg, "onBtnSelectPenClicked");
    QVERIFY(!picker->isVisible());
    QMetaObject::invokeMethod(m_dlg, "onBtnSelectPenClicked");
    QVERIFY(picker->isVisible());
}

void TstWhiteBoardShared::backgroundAndExit()
{
    m_dlg = new WhiteBoardDlg(nullptr);
    m_dlg->initWhiteBoardWidget(false);
    m_dlg->setIsSeperateDlg(true, nullptr);
    m_dlg->isSendWhiteBoard(false);
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    QVERIFY(m_dlg->paintList()->isVisible());
    // Picking a background is observed through the log, so the capture has to exist before the
    // first swatch is clicked.
    LogCapture log;
    QMetaObject::invokeMethod(m_dlg, "onBtnBgClicked");
    QVERIFY(m_dlg->selectBgWidget()->isVisible());
    m_dlg->selectBgWidget()->swatch(0)->click();
    QVERIFY(log.contains(QStringLiteral("didChangeBlackBackGround")));
    m_dlg->selectBgWidget()->swatch(2)->click();
    QVERIFY(log.contains(QStringLiteral("can not upload background image")));
    QMetaObject::invokeMethod(m_dlg, "onBtnBgClicked");
    QVERIFY(!m_dlg->selectBgWidget()->isVisible());

    // A receiver's Exit collapses the toolbar into the Expand button at the window's left edge.
    m_dlg->paintList()->button(QStringLiteral("button_exit"))->click();
    QVERIFY(!m_dlg->paintList()->isVisible());
    QVERIFY(m_dlg->expandButton()->isVisible());
    // Compared with the window's own position, not with 0: a window at x 100 has the button at
    // 124. The button thus shares the window's coordinate system and isn't placed relative to its
    // inside.
    QCOMPARE(m_dlg->expandButton()->x(), m_dlg->x() + 24);
    m_dlg->expandButton()->click();
    QVERIFY(m_dlg->paintList()->isVisible());
    QVERIFY(!m_dlg->expandButton()->isVisible());
    // A sender's Exit leaves no Expand button: the control bar reopens the tools.
    m_dlg->isSendWhiteBoard(true);
    QVERIFY(m_dlg->boardTopWidget());
    m_dlg->paintList()->button(QStringLiteral("button_exit"))->click();
    QVERIFY(!m_dlg->expandButton()->isVisible());
    emit m_dlg->boardTopWidget()->sigOpenWhiteBoardTool();
    QVERIFY(m_dlg->paintList()->isVisible());
}

void TstWhiteBoardShared::webinarAttendeeCannotDraw()
{
    // Kind and role are set before the window is built, because the first state of toolbar and
    // canvas is already checked against them.
    m_kind = 7;
    m_role = 1;
    m_dlg = new WhiteBoardDlg(nullptr);
    m_dlg->initWhiteBoardWidget(false);
    m_dlg->isSendWhiteBoard(false);
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    QVERIFY(!m_dlg->paintList()->isVisible());
    QVERIFY(!m_dlg->canvas()->isDrawEnabled());
    // The role changes before the signal goes out, since the window asks for the facts in answer
    // to it.
    m_role = 0;
    emit zv_app::models::CCallController::instance()->sigConferenceRoleChanged();
    QVERIFY(m_dlg->paintList()->isVisible());
    QVERIFY(m_dlg->canvas()->isDrawEnabled());
    m_role = 1;
    emit zv_app::models::CCallController::instance()->sigConferenceRoleChanged();
    QVERIFY(!m_dlg->paintList()->isVisible());
    QVERIFY(!m_dlg->canvas()->isDrawEnabled());
}

void TstWhiteBoardShared::nonInteractiveMeetingHasNoCanvas()
{
    // Default facts describe a meeting without interactive mode; init puts the usual provider back
    // for the next test.
    CWhiteBoardFacts::setProvider([] { return CWhiteBoardFacts::Facts(); });
    m_dlg = new WhiteBoardDlg(nullptr);
    LogCapture log;
    m_dlg->initWhiteBoardWidget(true);
    QVERIFY(!m_dlg->canvas());
    QVERIFY(log.contains(QStringLiteral("do not init white board widget for non interactive mode")));
    // Every tool is harmless without a canvas.
    m_dlg->isSendWhiteBoard(true);
    m_dlg->clearCanvas();
    m_dlg->releaseWebPage();
}

void TstWhiteBoardShared::canvasFollowsTheEnginesContentModes()
{
    // Without a source of its own the window goes by the content modes the engine last announced to the call.
    CWhiteBoardFacts::setProvider({});
    zv_app::models::CCallController *call = zv_app::models::CCallController::instance();
    m_dlg = new WhiteBoardDlg(nullptr);
    zv::engine::ZVContentInfo modes;
    modes.enabled = false;
    modes.supportedMode = 1;
    // Hands the announcement to the call controller directly, as the engine's would arrive. The
    // window consults it when initWhiteBoardWidget runs, so each change below is followed by a new
    // init.
    call->slotOnContent(modes);
    m_dlg->initWhiteBoardWidget(true);
    QVERIFY(!m_dlg->canvas());
    // The meeting offers the interactive whiteboard: one this client sends gets a canvas; one received in
    // another mode does not.
    modes.supportedMode = 3;
    call->slotOnContent(modes);
    m_dlg->initWhiteBoardWidget(true);
    QVERIFY(m_dlg->canvas());
    m_dlg->initWhiteBoardWidget(false);
    QVERIFY(!m_dlg->canvas());
    // Another participant shares the interactive whiteboard.
    zv::engine::ZVContentInfo board;
    board.enabled = true;
    board.dir = 1;
    board.type = 3;
    board.status = 4;
    board.mode = 2;
    board.supportedMode = 3;
    call->slotOnContent(board);
    m_dlg->initWhiteBoardWidget(false);
    QVERIFY(m_dlg->canvas());
    // The controller is a singleton and outlives this test, so the last announcement withdraws the
    // supported modes.
    modes.supportedMode = 0;
    call->slotOnContent(modes);
}

void TstWhiteBoardShared::snapshotSavesJpegInAFolderItMakes()
{
    WhiteBoardDlg *dlg = openSender();
    QVERIFY(dlg);
    QTemporaryDir dir;
    // Neither of the two levels exists yet, so saving has to create the whole path.
    const QString folder = dir.path() + QStringLiteral("/shots/today");
    CUserConfigUtils::instance()->setScreenPicPath(folder);
    QSignalSpy saved(dlg, &WhiteBoardDlg::sigSnapshotSaved);
    dlg->paintList()->button(QStringLiteral("button_save"))->click();
    QCOMPARE(saved.count(), 1);
    const QString path = saved.at(0).at(0).toString();
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).absolutePath(), folder);
    QVERIFY(
        QRegularExpression(QStringLiteral("^WhiteBoardshot_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.\\d{3}\\.jpg$"))
            .match(QFileInfo(path).fileName())
            .hasMatch());
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    // The picture has the size of the whole window, not just of the canvas.
    QCOMPARE(reader.size(), dlg->size());
    // The note is not modal: the window goes on handling events.
    AlertDlg *note = dlg->findChild<AlertDlg *>();
    QVERIFY(note);
    QVERIFY(!note->isModal());

    // A folder that cannot be made is a failed save, said so.
    QFile blocker(dir.path() + QStringLiteral("/file"));
    // A regular file takes the place of a parent folder, so no directory can be created beneath
    // it, whatever rights the user running the test has.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CUserConfigUtils::instance()->setScreenPicPath(blocker.fileName() + QStringLiteral("/below"));
    QCOMPARE(dlg->saveSnapshot(), QString());
}

void TstWhiteBoardShared::stoppingClearsAndAsksTheLayoutToEnd()
{
    WhiteBoardDlg *dlg = openSender();
    QVERIFY(dlg);
    drawOn(dlg->canvas(), {QPoint(30, 30), QPoint(90, 60)});
    QTRY_VERIFY(boardSize() > 0);
    QSignalSpy hidden(dlg, &WhiteBoardDlg::sigHiddenWhiteBoard);
    // Closing a sending window stops the sharing but leaves the window to the layout manager.
    dlg->close();
    // The request is counted through its signal: 1 after closing the sender's window, 2 after the
    // top bar's close, and still 2 after a receiver's close.
    QCOMPARE(hidden.count(), 1);
    QVERIFY(dlg->isVisible());
    QCOMPARE(boardSize(), 0);
    emit dlg->boardTopWidget()->sigClose();
    QCOMPARE(hidden.count(), 2);
    // A receiving window ignores the close.
    dlg->isSendWhiteBoard(false);
    // Leaving the sending role also removes the top bar, so its pointer must be fetched anew after
    // each change of role.
    QVERIFY(!dlg->boardTopWidget());
    dlg->close();
    QCOMPARE(hidden.count(), 2);
    QVERIFY(dlg->isVisible());
}

QTEST_MAIN(TstWhiteBoardShared)
#include "tst_whiteboardshared.moc"
