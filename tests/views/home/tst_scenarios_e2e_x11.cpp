// Every shipped world but the demo, which every other walk starts with, as a person meets it: Quorvane starts
// against the stand-in server with the world's scenario on a desktop with openbox, the first account signs in, its
// meetings page loads in the home window, and the world's first meeting is joined from it.
#include "support/e2e/e2eprogram.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using qv_e2e::E2eProgram;

class TstScenariosE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void eachWorldSignsInToItsHome_data();
    void eachWorldSignsInToItsHome();
};

void TstScenariosE2eX11::eachWorldSignsInToItsHome_data()
{
    QTest::addColumn<QString>("file");
    const QDir shipped(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/engines/scenarios"));
    const QStringList worlds = shipped.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QVERIFY2(worlds.contains(QStringLiteral("demo.json")), qPrintable(shipped.path()));
    for (const QString &world : worlds) {
        if (world != QLatin1String("demo.json"))
            QTest::newRow(qPrintable(world)) << shipped.filePath(world);
    }
}

void TstScenariosE2eX11::eachWorldSignsInToItsHome()
{
    QFETCH(QString, file);
    QFile world(file);
    QVERIFY(world.open(QIODevice::ReadOnly));
    E2eProgram::Setup setup;
    setup.scenario = world.readAll();
    const QJsonObject root = QJsonDocument::fromJson(setup.scenario).object();
    const QJsonObject account = root.value(QStringLiteral("accounts")).toArray().first().toObject();
    const QString meeting =
        root.value(QStringLiteral("meetings")).toArray().first().toObject().value(QStringLiteral("number")).toString();
    QVERIFY2(!account.isEmpty() && !meeting.isEmpty(), "a world needs an account and a meeting");

    E2eProgram program;
    const QString signedIn = program.startSignedIn(setup, account.value(QStringLiteral("username")).toString(),
                                                   account.value(QStringLiteral("password")).toString());
    QVERIFY2(signedIn.isEmpty(), qPrintable(signedIn));
    QCOMPARE(program.shownMainWindow(), QStringLiteral("home"));
    const QString joined = program.joinByNumber(meeting);
    QVERIFY2(joined.isEmpty(), qPrintable(joined));
    const QString left = program.leaveMeeting();
    QVERIFY2(left.isEmpty(), qPrintable(left));
    program.stop();
}

QTEST_MAIN(TstScenariosE2eX11)
#include "tst_scenarios_e2e_x11.moc"
