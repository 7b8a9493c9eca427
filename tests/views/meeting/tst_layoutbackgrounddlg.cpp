// The meeting window offscreen: where the layout manager goes in each window state, full screen entered and
// left (and refused without a call), the right page, Escape, the title through a language change, the call
// duration clock across a transfer and a new call, the meeting-information card, and closing.
#include "helpers/coperatingsystem.h"
#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "models/call/ccallcontroller.h"
#include "support/logcapture.h"
#include "custom_controls/cconferencelabel.h"
#include "views/base/cuienvironment.h"
#include "views/meeting/ceventfilter.h"
#include "views/cards/cconferenceinfowidget.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/clayoutbasicmanagedlg.h"
#include "views/meeting/layouts/ilayoutmanager.h"
#include "views/meeting/titlebar/clayoutbasictitlebar.h"

#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using models::CCallController;
using views::CLayoutBackgroundDlg;
using views::CLayoutBasicManageDlg;

// Every test gets a fresh window from init(), but the call controller, the language and the
// overrides of initTestCase() are shared by the whole process. A test that changes one of them has
// to put it back, or the next one starts from a different state. Most tests set a call status on
// the controller and then check what the window did.
class TstLayoutBackgroundDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void durationText_data();
    void durationText();
    void managerFollowsTheContentArea();
    void fullScreenReturnsToTheStateItCameFrom_data();
    void fullScreenReturnsToTheStateItCameFrom();
    void refusedFullScreenChangesNothing_data();
    void refusedFullScreenChangesNothing();
    void rightPageAndMaximise();
    // Popped out, the right page closes even when the tool bar took the chat as its window first.
    void rightPageClosesWhoeverTakesTheChat();
    void escapeOnlyLeavesFullScreen();
    void titleSurvivesALanguageChange();
    void durationClockAcrossTransferAndNewCall();
    void joiningTitle();
    void infoCardShowsPlaceholdersAndClosesOnDeactivation();
    void closingAsksToHangUp();

private:
    // Goes through the shared controller, so the window learns of the change the same way as in a
    // real call.
    void setStatus(enums::CallStatus status) { CCallController::instance()->setCallStatus(status); }
    // The cast succeeds because the factory in initTestCase() makes this very type. With another
    // factory it would give null, and the tests use the result without checking it.
    CLayoutBasicManageDlg *basic() const { return dynamic_cast<CLayoutBasicManageDlg *>(m_pDlg->layoutManager()); }
    // Holds the configuration file and is a member so that the directory lasts for the whole run;
    // it is removed with the test object.
    QTemporaryDir m_dir;
    CLayoutBackgroundDlg *m_pDlg = nullptr;
};

// Runs once, before the first window. The factory, the overrides and the language must be in place
// by then, because init() builds a window for every test.
void TstLayoutBackgroundDlg::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile app(m_dir.filePath("app-config.ini"));
    QVERIFY(app.open(QIODevice::WriteOnly));
    // joiningTitle() relies on this setting when it expects the conference number in the title.
    app.write("[Config]\nShowDialingNumber=true\n");
    // Closing flushes the text to disk before the configuration is pointed at the directory.
    app.close();
    helpers::CAppConfigUtils::initInstance(m_dir.path());
    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::QImage);
    // The window's own behaviour is checked with the least manager; the self-rendered one has its own tests.
    CLayoutBackgroundDlg::setLayoutManagerFactory(
        [](enums::RenderModeType, CLayoutBackgroundDlg *) -> views::ILayoutManager * {
            return new views::CLayoutBasicManageDlg(nullptr);
        });
    // Windows paths: no deferred re-placing, so the geometry is checked as it is set.
    views::CUiEnvironment::setOsTypeOverride(helpers::COperatingSystem::Windows);
    // The translations are looked up under the directory named by QV_BIN_DIR. If the variable is
    // not set, the path becomes "/translations", and titleSurvivesALanguageChange() cannot find
    // its Chinese texts.
    models::CLinguist::setTranslationsDirForTest(qEnvironmentVariable("QV_BIN_DIR") + QStringLiteral("/translations"));
    // As at start-up: the interface language is loaded before any window exists.
    models::CLinguist::instance()->changeLanguage(models::CLinguist::EN_US, false);
}

void TstLayoutBackgroundDlg::init()
{
    // Set before the window is built, so that it starts without a call whatever the previous test
    // left behind.
    setStatus(enums::Idle);
    m_pDlg = new CLayoutBackgroundDlg(nullptr);
    m_pDlg->show();
    // Geometry and window states are dependable only once the window system has really shown the
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(m_pDlg));
}

void TstLayoutBackgroundDlg::cleanup()
{
    // The status goes back to Idle while the window still exists, so it can react to the end of
    // the call before it is deleted. Qt runs this after a failed test as well.
    setStatus(enums::Idle);
    delete m_pDlg;
    m_pDlg = nullptr;
}

void TstLayoutBackgroundDlg::durationText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    // 3723 = 1 x 3600 + 2 x 60 + 3, with every part padded to two digits.
    QTest::newRow("1:02:03") << qint64(3723) << "01:02:03";
    QTest::newRow("9:05:07") << qint64(9 * 3600 + 5 * 60 + 7) << "09:05:07";
    QTest::newRow("59:59") << qint64(3599) << "00:59:59";
    // Hours are not carried into days and not cut to two digits: 360000 seconds give "100:00:00".
    QTest::newRow("100 hours") << qint64(100 * 3600) << "100:00:00";
}

void TstLayoutBackgroundDlg::durationText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(CLayoutBackgroundDlg::formatCallDuration(seconds), text);
}

// Follows the manager through one window's life: hidden when idle, inside the border when
// connected, moved along, filling the full screen, and gone when minimised. Checks that wait on
// the window system use the QTRY forms.
void TstLayoutBackgroundDlg::managerFollowsTheContentArea()
{
    QWidget *manager = m_pDlg->layoutManager()->managerWidget();
    QVERIFY(!manager->isVisible());
    setStatus(enums::Connected);
    QTRY_VERIFY(manager->isVisible());
    const QRect g = m_pDlg->geometry();
    // The 40-pixel strip, scaled by the screen's DPI.
    const int title = m_pDlg->titleBarWidget()->height();
    QCOMPARE(title, int(40 * m_pDlg->getScaleFactor()));
    // The manager is placed in screen coordinates, hence the window's own x and y in the sum. It
    // sits inside a 2-pixel border at the left, right and bottom, with the title strip above it;
    // the border is not scaled, the strip is.
    QCOMPARE(manager->pos(), QPoint(g.x() + 2, g.y() + title));
    QCOMPARE(manager->size(), QSize(g.width() - 4, g.height() - title - 2));
    QCOMPARE(basic()->offsetTop(), title);
    m_pDlg->move(g.topLeft() + QPoint(30, 20));
    // The window moved by 30 and 20, so x is the 2-pixel border plus 30.
    QTRY_COMPARE(manager->pos(), QPoint(g.x() + 32, g.y() + 20 + title));
    m_pDlg->switchToFullScreen();
    QTRY_VERIFY(m_pDlg->isFullScreen());
    // Without border and title strip the manager starts exactly at the window's corner.
    QTRY_COMPARE(manager->pos(), m_pDlg->pos());
    QCOMPARE(m_pDlg->borderWidth(), 0);
    QCOMPARE(basic()->offsetTop(), 0);
    QVERIFY(!m_pDlg->titleBarWidget()->isVisible());
    QTRY_COMPARE(manager->size(), m_pDlg->size());
    // Minimised: the manager goes away with the window.
    m_pDlg->exitFullScreenThroughTitleBar();
    QTRY_VERIFY(!m_pDlg->isFullScreen());
    // Clicked only after full screen has ended, because the button is hidden there.
    m_pDlg->minButton()->click();
    QTRY_VERIFY(m_pDlg->isMinimized());
    QVERIFY(!manager->isVisible());
}

void TstLayoutBackgroundDlg::fullScreenReturnsToTheStateItCameFrom_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("from normal") << false;
    QTest::newRow("from maximised") << true;
}

void TstLayoutBackgroundDlg::fullScreenReturnsToTheStateItCameFrom()
{
    QFETCH(bool, maximised);
    setStatus(enums::Connected);
    // Maximising first lets the second row prove that leaving full screen restores the maximised
    // state and not simply the normal one.
    if (maximised) {
        m_pDlg->maxButton()->click();
        QTRY_VERIFY(m_pDlg->isMaximized());
    }
    auto *bar = basic()->basicTitleBar();
    bar->fullScreenButton()->click();
    QTRY_VERIFY(m_pDlg->isFullScreen());
    // In full screen the window's own three buttons are all hidden; the way out is the exit button
    // of the manager's title bar.
    QVERIFY(m_pDlg->minButton()->isHidden() && m_pDlg->maxButton()->isHidden() && m_pDlg->restoreButton()->isHidden());
    QVERIFY(bar->fullScreenButton()->isHidden() && !bar->fullScreenExitButton()->isHidden());
    bar->fullScreenExitButton()->click();
    QTRY_VERIFY(!m_pDlg->isFullScreen());
    QTRY_COMPARE(m_pDlg->isMaximized(), maximised);
    QCOMPARE(m_pDlg->borderWidth(), 2);
    // The border width is 2 again in both states, but a maximised window gives its layout no
    // margin, so the two values have to be checked separately.
    QCOMPARE(m_pDlg->layout()->contentsMargins().left(), maximised ? 0 : 2);
    // Exactly one of the restore and maximise buttons shows, depending on the state returned to.
    QCOMPARE(m_pDlg->restoreButton()->isHidden(), !maximised);
    QCOMPARE(m_pDlg->maxButton()->isHidden(), maximised);
    QVERIFY(!m_pDlg->minButton()->isHidden());
    QVERIFY(m_pDlg->titleBarWidget()->isVisible());
    QVERIFY(!bar->fullScreenButton()->isHidden());
}

void TstLayoutBackgroundDlg::refusedFullScreenChangesNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("idle") << int(enums::Idle);
    QTest::newRow("ended") << int(enums::Ended);
}

void TstLayoutBackgroundDlg::refusedFullScreenChangesNothing()
{
    QFETCH(int, status);
    QWidget chat;
    m_pDlg->setChatWindow(&chat);
    m_pDlg->slotMergeChatWindow();
    QVERIFY(m_pDlg->isChatMerged());
    // Taken with the chat merged, so the later comparison covers the width of the right page too.
    const QSize size = m_pDlg->size();
    // Connected comes first so that both rows reach their status from a live call instead of
    // "idle" being set on top of idle.
    setStatus(enums::Connected);
    setStatus(static_cast<enums::CallStatus>(status));
    qv_test::LogCapture log;
    m_pDlg->slotOnWinFullScreen();
    QVERIFY(log.contains(QStringLiteral("Can not full screen for invalid call status: %1").arg(status)));
    // A window state change can arrive late. Without this pause the next check could pass before a
    // wrongly accepted full screen showed itself.
    QTest::qWait(50);
    QVERIFY(!m_pDlg->isFullScreen());
    // The refusal has to come before anything is touched: the chat, the size, the border and the
    // title strip must all be as they were.
    QVERIFY(m_pDlg->isChatMerged());
    QVERIFY(m_pDlg->isChatMergeEnabled());
    QCOMPARE(m_pDlg->size(), size);
    QCOMPARE(m_pDlg->borderWidth(), 2);
    QVERIFY(m_pDlg->titleBarWidget()->isVisible());
    m_pDlg->slotOnChatWindowClose();
}

void TstLayoutBackgroundDlg::rightPageAndMaximise()
{
    setStatus(enums::Connected);
    const int normal = m_pDlg->normalWidth();
    QCOMPARE(m_pDlg->width(), normal);
    QWidget chat;
    m_pDlg->setChatWindow(&chat);
    m_pDlg->slotMergeChatWindow();
    QVERIFY(m_pDlg->isChatMerged());
    // The window grows by the width of the right page but not beyond the screen: 1000 plus 300 on
    // a screen 1200 wide gives 1200.
    QTRY_COMPARE(m_pDlg->width(),
                 qMin(normal + m_pDlg->rightPage()->width(), m_pDlg->screen()->availableGeometry().width()));
    QCOMPARE(basic()->offsetRight(), m_pDlg->rightPage()->width());
    // Maximising pops the chat out, gives the width back (not below the normal width) and locks merging.
    m_pDlg->maxButton()->click();
    QTRY_VERIFY(m_pDlg->isMaximized());
    QVERIFY(!m_pDlg->isChatMerged());
    QVERIFY(!m_pDlg->isChatMergeEnabled());
    QCOMPARE(basic()->offsetRight(), 0);
    // The slot is called directly, past any disabled button, to show that the window itself
    // refuses to merge while maximised.
    m_pDlg->slotMergeChatWindow();
    QVERIFY(!m_pDlg->isChatMerged());
    m_pDlg->restoreButton()->click();
    QTRY_VERIFY(!m_pDlg->isMaximized());
    QVERIFY(m_pDlg->isChatMergeEnabled());
    QCOMPARE(m_pDlg->width(), normal);
    // The chat lives on the stack, so it is released from any parent before it goes out of scope.
    chat.setParent(nullptr);
}

// Runs the same pop-out twice, first with the chat already moved to another parent and then with
// it still in the right page. The page must close and the width come back both times.
void TstLayoutBackgroundDlg::rightPageClosesWhoeverTakesTheChat()
{
    setStatus(enums::Connected);
    const int normal = m_pDlg->width();
    // Declared outside the loop so that it outlives each chat that becomes its child.
    QWidget owner;
    for (bool takenFirst : {true, false}) {
        QWidget chat;
        m_pDlg->setChatWindow(&chat);
        m_pDlg->slotMergeChatWindow();
        QVERIFY(m_pDlg->isChatMerged());
        QVERIFY(m_pDlg->rightPage()->isAncestorOf(&chat));
        // Once the chat has a new parent it is no longer inside the right page, so closing the
        // page must not depend on finding it there.
        if (takenFirst)
            chat.setParent(&owner, Qt::Tool); // the tool bar's own pop-out ran before this window's
        m_pDlg->slotPopChatWindow();
        QVERIFY(!m_pDlg->isChatMerged());
        QVERIFY(m_pDlg->rightPage()->isHidden());
        QVERIFY(!m_pDlg->rightPage()->isAncestorOf(&chat));
        // A chat already taken keeps its new owner; otherwise popping out leaves it without a
        // parent.
        QCOMPARE(chat.parentWidget(), takenFirst ? &owner : nullptr);
        QTRY_COMPARE(m_pDlg->width(), normal);
        chat.setParent(nullptr);
    }
}

void TstLayoutBackgroundDlg::escapeOnlyLeavesFullScreen()
{
    setStatus(enums::Connected);
    // The event is handed straight to the filter so that its return value can be seen: true means
    // swallowed, false means passed on. The cast to QObject reaches eventFilter() through the base
    // class, where it is public.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Swallowed, and nothing happens, outside full screen.
    QVERIFY(static_cast<QObject *>(m_pDlg->eventFilterObject())->eventFilter(m_pDlg, &escape));
    QVERIFY(!m_pDlg->isFullScreen());
    // Other keys must pass, or typing in the window would stop working.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QVERIFY(!static_cast<QObject *>(m_pDlg->eventFilterObject())->eventFilter(m_pDlg, &other));
    m_pDlg->switchToFullScreen();
    QTRY_VERIFY(m_pDlg->isFullScreen());
    // This time the key travels the normal event path, which also proves that the filter is
    // installed on the window.
    QTest::keyClick(m_pDlg, Qt::Key_Escape);
    QTRY_VERIFY(!m_pDlg->isFullScreen());
    QVERIFY(!basic()->basicTitleBar()->fullScreenButton()->isHidden());
}

void TstLayoutBackgroundDlg::titleSurvivesALanguageChange()
{
    const QString before = m_pDlg->windowTitle();
    QCOMPARE(before, QStringLiteral("Quorvane"));
    models::CLinguist::instance()->changeLanguage(models::CLinguist::ZH_CN, false);
    QVERIFY(!m_pDlg->windowTitle().isEmpty());
    // Both sides are read after the change, so the test does not need to know the Chinese product
    // name.
    QCOMPARE(m_pDlg->windowTitle(), views::CUiEnvironment::productName());
    QCOMPARE(basic()->leaveButton()->text(), CLayoutBasicManageDlg::tr("Leave"));
    // The line above would also pass with no translation loaded, since tr() then returns "Leave"
    // as well. This check rules that out.
    QVERIFY(basic()->leaveButton()->text() != QStringLiteral("Leave"));
    // The language belongs to the whole process, and the later tests compare English texts.
    models::CLinguist::instance()->changeLanguage(models::CLinguist::EN_US, false);
    QCOMPARE(m_pDlg->windowTitle(), before);
    QCOMPARE(basic()->leaveButton()->text(), QStringLiteral("Leave"));
}

void TstLayoutBackgroundDlg::durationClockAcrossTransferAndNewCall()
{
    auto *bar = basic()->basicTitleBar();
    setStatus(enums::Joining);
    QCOMPARE(bar->callDuration(), QStringLiteral("00:00:00"));
    setStatus(enums::Connected);
    QCOMPARE(m_pDlg->callClockStarts(), 1);
    // A transfer and a face check-in both lead back to Connected within the same call, so the
    // count of clock starts must stay at 1.
    setStatus(enums::Transferring);
    setStatus(enums::Connected);
    setStatus(enums::FaceCheckIn);
    setStatus(enums::Connected);
    QCOMPARE(m_pDlg->callClockStarts(), 1);
    setStatus(enums::Ended);
    // Plants an old duration, so the zero expected below can only come from the new call's reset.
    bar->setCallDuration(QStringLiteral("01:00:00"));
    setStatus(enums::Joining);
    setStatus(enums::Connected);
    QCOMPARE(m_pDlg->callClockStarts(), 2);
    // Compared right after connecting, before a full second can have been counted.
    QCOMPARE(bar->callDuration(), QStringLiteral("00:00:00"));
    QCOMPARE(m_pDlg->callDurationText(), QStringLiteral("00:00:00"));
}

void TstLayoutBackgroundDlg::joiningTitle()
{
    // Set before the status changes, because the title is expected to show the number as soon as
    // joining begins.
    CCallController::instance()->setConfNumber(QStringLiteral("1001"));
    setStatus(enums::Joining);
    QCOMPARE(m_pDlg->titleLabel()->text(), QStringLiteral("1001"));
    // Joining is not enough to bring up the manager; managerFollowsTheContentArea() sees it appear
    // at Connected.
    QVERIFY(!m_pDlg->layoutManager()->managerWidget()->isVisible());
    // Values above 11 are ignored.
    m_pDlg->slotOnCallStatusChanged(12);
    QCOMPARE(m_pDlg->titleLabel()->text(), QStringLiteral("1001"));
    setStatus(enums::Ended);
    QCOMPARE(m_pDlg->titleLabel()->text(), QString());
    // The controller outlives this test, so the number is cleared for the next one.
    CCallController::instance()->setConfNumber(QString());
}

void TstLayoutBackgroundDlg::infoCardShowsPlaceholdersAndClosesOnDeactivation()
{
    setStatus(enums::Connected);
    m_pDlg->slotConferenceInfoClicked(QPoint(300, 100));
    // QPointer turns null when the card is destroyed, which lets the test watch for the deletion
    // without touching a dead object.
    QPointer<views::CConferenceInfoWidget> card = m_pDlg->conferenceInfoWidget();
    QVERIFY(card && card->isVisible());
    // No engine to ask: the placeholders and the busy overlay stay.
    QVERIFY(card->isWaitingDlgVisible());
    QVERIFY(card->message().startsWith(QStringLiteral("Name:\r\nTime:\r\nMeeting ID:\r\n")));
    QVERIFY(card->message().contains(QStringLiteral("Meeting URL for App:")));
    const double s = m_pDlg->getScaleFactor();
    // The card opens 10 pixels left of and 40 below the given point, both scaled: (290, 140) at
    // scale 1, (285, 160) at 1.5.
    QCOMPARE(card->pos(), QPoint(int(300 - 10 * s), int(100 + 40 * s)));
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(card, &deactivate);
    // The window lets go of the card at once, while the card itself may be deleted later from the
    // event loop, hence the waiting check that follows.
    QVERIFY(!m_pDlg->conferenceInfoWidget());
    QTRY_VERIFY(!card);
    // A second click must produce a card again after the first one has gone.
    m_pDlg->slotConferenceInfoClicked(QPoint(300, 100));
    QVERIFY(m_pDlg->conferenceInfoWidget());
}

void TstLayoutBackgroundDlg::closingAsksToHangUp()
{
    setStatus(enums::Connected);
    qv_test::LogCapture log;
    // close() returns false when the window ignores the close event. During a call it stays open,
    // and the log shows that the request went to the manager, which has to deal with hanging up.
    QVERIFY(!m_pDlg->close());
    QVERIFY(m_pDlg->isVisible());
    QVERIFY(log.contains(QStringLiteral("CLayoutBasicManageDlg::requestHangUp")));
}

QTEST_MAIN(TstLayoutBackgroundDlg)
#include "tst_layoutbackgrounddlg.moc"
