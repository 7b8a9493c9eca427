// The conference-control web windows and the voting window: titles, close requests, host kind, window states.
#include "helpers/cuserconfigutils.h"
#include "models/login/cloginmanager.h"
#include "views/web/cconfgroupingdlg.h"
#include "views/web/cconfinvitedlg.h"
#include "views/web/cconfmngtdlg.h"
#include "views/web/cconfrecorddlg.h"
#include "views/web/cwebbrowserwrapperform.h"
#include "views/web/cwebview2wrapperform.h"
#include "views/web/votewidget.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace zv_app;
using zv_app::views::CConfWebBaseDlg;

// Drives the conference dialogs and the voting window from outside, by clicks, emitted signals and
// login changes, and reads the result back from their titles, buttons, geometry and host class.
// Each slot builds its own windows, but the login manager is one object for the whole process, so
// the flag and status set in one slot are still there in the next. Qt Test runs initTestCase
// first, and the dialogs rely on what it sets up.
class TstConfWebDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void titleRule_data();
    void titleRule();
    void closeRequestsBecomeSignals();
    void hostKindFollowsTheFlag();
    void maximiseFillsTheScreenAndRestores();
    void voteButtonsFollowWindowState();
};

void TstConfWebDialogs::initTestCase()
{
    // A resource linked from a static library must be registered by hand, or its files may not be
    // found.
    Q_INIT_RESOURCE(base);
    Q_INIT_RESOURCE(web);
    // The temporary byte array behind constData() lives until the end of this statement, so the
    // pointer is good for the length of the call.
    helpers::CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
}

void TstConfWebDialogs::titleRule_data()
{
    // One row lists page titles in the order they arrive; the shown text is checked once, after
    // the last of them.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("shown");
    QTest::newRow("grouping, blank at start") << "grouping" << QStringList() << "";
    QTest::newRow("grouping, own name") << "grouping" << QStringList{"Merivox "} << "Grouping";
    // A title that looks like an address with a token is skipped and the earlier "Groups" stays,
    // whereas the empty title in the next row does replace it.
    QTest::newRow("grouping, token kept out") << "grouping" << QStringList{"Groups", "x?token=1"} << "Groups";
    QTest::newRow("grouping, empty blanks") << "grouping" << QStringList{"Groups", ""} << "";
    QTest::newRow("attendees") << "mngt" << QStringList{"Merivox"} << "Attendees";
    QTest::newRow("invite keeps its title") << "invite" << QStringList{"Other"} << "Invite";
    QTest::newRow("recording keeps its title") << "record" << QStringList{"Other"} << "Recording";
}

void TstConfWebDialogs::titleRule()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, titles);
    QFETCH(QString, shown);
    std::unique_ptr<CConfWebBaseDlg> dlg;
    if (dialog == QLatin1String("grouping"))
        dlg.reset(new views::CConfGroupingDlg);
    else if (dialog == QLatin1String("mngt"))
        dlg.reset(new views::CConfMngtDlg);
    else if (dialog == QLatin1String("invite"))
        dlg.reset(new views::CConfInviteDlg);
    else
        dlg.reset(new views::CConfRecordDlg);
    // Signals are public functions, so the test plays the page's part without loading one. Direct
    // connections within a thread run before emit returns, hence no wait before the comparison.
    for (const QString &title : titles)
        emit dlg->webHost()->sigTitleChanged(title);
    QCOMPARE(dlg->titleText(), shown);
}

void TstConfWebDialogs::closeRequestsBecomeSignals()
{
    views::CConfInviteDlg dlg;
    QSignalSpy closed(&dlg, &CConfWebBaseDlg::sigClose);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The button does not hide the dialog: it emits sigClose and leaves the decision to whoever is
    // connected. The spy counts on, so the window manager's request below brings it to 2.
    dlg.closeButton()->click();
    QCOMPARE(closed.count(), 1);
    QVERIFY(dlg.isVisible());
    dlg.close(); // as the window manager's close request (Alt+F4)
    QCOMPARE(closed.count(), 2);
    QVERIFY(dlg.isVisible());

    views::VoteWidget vote;
    QSignalSpy voteClosed(&vote, &views::VoteWidget::sigClose);
    vote.show();
    vote.closeButton()->click();
    QCOMPARE(voteClosed.count(), 1);
    QVERIFY(vote.isVisible());
}

void TstConfWebDialogs::hostKindFollowsTheFlag()
{
    models::CLoginManager *login = models::CLoginManager::instance();
    // Set before the windows are built, so both start with the Qt WebEngine host.
    login->setWebView2Enabled(false);
    views::CConfMngtDlg dlg;
    views::VoteWidget vote;
    QVERIFY(qobject_cast<views::CWebBrowserWrapperForm *>(dlg.webHost()));
    // A QPointer turns null when its object is destroyed, which lets the test see the old host go
    // after the swap.
    QPointer<views::CWebBrowserBaseWgt> first = dlg.webHost();
    // A login that allows WebView2 replaces the host; the old one goes later.
    login->setWebView2Enabled(true);
    login->setLoginStatus(enums::LoggedIn);
    QVERIFY(qobject_cast<views::CWebView2WrapperForm *>(dlg.webHost()));
    QVERIFY(qobject_cast<views::CWebView2WrapperForm *>(vote.webHost()));
    // The swap is complete when setLoginStatus returns, but the old host is deleted from the event
    // loop, so this wait has to process events.
    QVERIFY(QTest::qWaitFor([&]() { return first.isNull(); }, 2000));
    QCOMPARE(dlg.webHost()->getWebBrowserUrlType(), enums::WebBrowserUrlType::ConfControl);
    // WebView2 switched off: back to Qt WebEngine, same page type; a host of the right kind stays.
    login->disableWebView2(QStringLiteral("test"));
    QVERIFY(qobject_cast<views::CWebBrowserWrapperForm *>(dlg.webHost()));
    QCOMPARE(vote.webHost()->getWebBrowserUrlType(), enums::WebBrowserUrlType::Voting);
    // With WebView2 off, neither status change calls for another kind of host. A replacement would
    // give a different pointer, or a null one here, and fail the comparison.
    QPointer<views::CWebBrowserBaseWgt> kept = dlg.webHost();
    login->setLoginStatus(enums::NotLogin);
    login->setLoginStatus(enums::AnonymousLoggedIn);
    QCOMPARE(dlg.webHost(), kept.data());
}

void TstConfWebDialogs::maximiseFillsTheScreenAndRestores()
{
    views::CConfGroupingDlg dlg;
    dlg.resize(700, 500);
    dlg.move(100, 120);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Taken after exposure, when the window system has placed the window; this may differ from the
    // position asked for.
    const QRect before = dlg.geometry();
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
    dlg.maxButton()->click();
    QVERIFY(dlg.isMaximized());
    QVERIFY(!dlg.maxButton()->isVisible());
    QVERIFY(dlg.restoreButton()->isVisible());
    // The target is the available area, without panels or task bars. The geometry may arrive after
    // the click, so the comparison is retried.
    QTRY_COMPARE(dlg.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    dlg.restoreButton()->click();
    QTRY_COMPARE(dlg.geometry(), before);
    QVERIFY(dlg.maxButton()->isVisible());
}

void TstConfWebDialogs::voteButtonsFollowWindowState()
{
    views::VoteWidget vote;
    vote.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vote));
    QVERIFY(vote.maxButton()->isVisible());
    // Maximised by any means (here the window state itself), the buttons swap.
    vote.setWindowState(Qt::WindowMaximized);
    // The state change is reported through events, so the swap is polled for rather than read at
    // once.
    QTRY_VERIFY(vote.restoreButton()->isVisible());
    QVERIFY(!vote.maxButton()->isVisible());
    // Minimised keeps the buttons it had.
    vote.setWindowState(Qt::WindowMinimized);
    // No change is expected, so there is nothing to poll for; the pause gives an unwanted swap
    // time to happen.
    QTest::qWait(100);
    // isHidden() reads the button's own flag, while isVisible() also depends on its parents.
    QVERIFY(vote.maxButton()->isHidden());
    QVERIFY(!vote.restoreButton()->isHidden());
    vote.setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(vote.maxButton()->isVisible());
    QVERIFY(!vote.restoreButton()->isVisible());
}

int main(int argc, char **argv)
{
    // Has to be set before the QApplication exists, which is why this test has its own main. Qt
    // WebEngine needs the shared contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstConfWebDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_confwebdialogs.moc"
