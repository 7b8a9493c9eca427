/*
 * Checks, row by row, what a second copy of the program decides when it finds another one running:
 * whether to activate it, whether to show the logging-in box, and which lines to log. Each row
 * supplies the link type, the stored login status and server, and the state of the running
 * conference. The test function combines these with a fixed link for srv.example, conference 123,
 * alias al, and compares the whole decision.
 */
#include "app/chandoffdecision.h"

#include <QtTest>

using zv_app::CHandOffDecision;

class TstHandOffDecision : public QObject
{
    Q_OBJECT
private slots:
    void decide_data();
    void decide();
};

void TstHandOffDecision::decide_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("confRunning");
    QTest::addColumn<QString>("runningId");
    QTest::addColumn<bool>("activate");
    QTest::addColumn<bool>("box");
    QTest::addColumn<QStringList>("lines");
    // Must equal the link address set in decide(), or the same-address rows would test the
    // other-address branch.
    const QString same = "srv.example";
    // Type 0 is expected to win over the rest: the stored status, matching address and running
    // conference would otherwise lead to a same-address line.
    QTest::newRow("no link") << 0 << 1 << same << true << "" << true << false << QStringList{"Invalid url"};
    // Statuses 2 and 5 both count as logging in, and these two rows are the only ones that expect
    // the box.
    QTest::newRow("logging in") << 1 << 2 << same << false << "" << true << true
                                << QStringList{"Another process of the application is logging in."};
    QTest::newRow("anonymous logging in") << 1 << 5 << same << false << "" << true << true
                                          << QStringList{"Another process of the application is logging in."};
    QTest::newRow("same address, conf running, same id")
        << 1 << 1 << same << true << "123" << true << false
        << QStringList{"Another app with same address running started and conf running"};
    // 999 matches neither the link's id 123 nor its alias, so a line about the other conference
    // comes before the usual one. Status 4 is expected to be handled like status 1 here.
    QTest::newRow("same address, conf running, other id")
        << 1 << 4 << same << true << "999" << true << false
        << QStringList{"Another conference is running on the application. Running conf id: 999, current conf id: 123, "
                       "conf alias: al",
                       "Another app with same address running started and conf running"};
    // The running id equals the link's alias "al" and not its id 123, yet it counts as the same
    // conference, so no mismatch line is expected.
    QTest::newRow("same address, running id is the alias")
        << 1 << 1 << same << true << "al" << true << false
        << QStringList{"Another app with same address running started and conf running"};
    QTest::newRow("same address, no conf")
        << 1 << 1 << same << false << "" << false << false
        << QStringList{"Another app with same address running started and no conf running"};
    // With a different stored address the running id plays no part in the expected text; only
    // whether a conference runs changes the second line and the activation.
    QTest::newRow("other address, conf running")
        << 2 << 1 << "other.example" << true << "5" << true << false
        << QStringList{"The application has been logged in with another address. Logged server address: other.example, "
                       "current address: srv.example",
                       "There is a conference running on the other server."};
    QTest::newRow("other address, no conf")
        << 2 << 4 << "other.example" << false << "" << false << false
        << QStringList{"The application has been logged in with another address. Logged server address: other.example, "
                       "current address: srv.example",
                       "Another app logined and inform it"};
    // The matching address and the running conference must be ignored here, because status 0 means
    // nobody is signed in. Status 3 below gives the same result.
    QTest::newRow("not logged in") << 1 << 0 << same << true << "1" << false << false
                                   << QStringList{"Another app not logined and inform it"};
    QTest::newRow("login failed") << 1 << 3 << same << false << "" << false << false
                                  << QStringList{"Another app not logined and inform it"};
}

void TstHandOffDecision::decide()
{
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(QString, stored);
    QFETCH(bool, confRunning);
    QFETCH(QString, runningId);
    QFETCH(bool, activate);
    QFETCH(bool, box);
    QFETCH(QStringList, lines);
    // Each row starts from a fresh input, and the link's own address, id and alias stay constant,
    // so rows differ only in the fetched columns.
    CHandOffDecision::Input in;
    in.joinConfType = type;
    in.storedLoginStatus = status;
    in.storedServerAddress = stored;
    in.linkServerAddress = "srv.example";
    in.confRunning = confRunning;
    in.runningConfId = runningId;
    in.linkConfId = "123";
    in.linkConfAlias = "al";
    const auto r = CHandOffDecision::decide(in);
    QCOMPARE(r.sendActivate, activate);
    QCOMPARE(r.showLoggingInBox, box);
    // Compares the full list, so a missing, extra or reordered line fails the row.
    QCOMPARE(r.logLines, lines);
}

QTEST_GUILESS_MAIN(TstHandOffDecision)
#include "tst_handoffdecision.moc"
