/*
 * Feeds the parser of the -mfwparam= argument valid, odd and broken input and reads the result
 * back through its getters. The parser is a singleton that keeps its values between calls, so each
 * row first parses a full set of old values and then its own argument: whatever is not given must
 * fall back to the default. cleanup() empties it again after each row. The last test checks that
 * each kind of failure has its own log line.
 */
#include "models/arguments/cmeetingframeworkargsparser.h"

#include "support/logcapture.h"

#include <QtTest>

using zv_app::models::CMeetingFrameWorkArgsParser;

class TstMeetingFrameWorkArgsParser : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after every data row, even one that failed early, so no values reach the
    // next.
    void cleanup() { CMeetingFrameWorkArgsParser::instance()->parse(nullptr); }

    void parse_data()
    {
        // Expected values for absent or unusable fields are the defaults: empty strings, port 0,
        // https false and language 1.
        QTest::addColumn<QByteArray>("argument"); // null: no argument
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("dataPath");
        QTest::addColumn<int>("listenPort");
        QTest::addColumn<QString>("serverHost");
        QTest::addColumn<int>("serverPort");
        QTest::addColumn<bool>("https");

        // Brand, language and data path have blanks around them, and the rows expect them trimmed:
        // " orbelane " becomes "orbelane", and " zh-cn " is still recognised as language 2.
        const QByteArray full = "{\"brand\":\" orbelane \",\"language\":\" zh-cn \",\"prod_name\":\"Meet\","
                                "\"app_icon\":\"/i.png\",\"data_path\":\" /data/x \",\"listen_port\":7001,"
                                "\"server_host\":\"127.0.0.1\",\"server_port\":8443,\"is_https\":true}";
        QTest::newRow("plain JSON") << "-mfwparam=" + full << true << "orbelane" << 2 << "/data/x" << 7001
                                    << "127.0.0.1" << 8443 << true;
        // Only the JSON is encoded, not the prefix; the result must equal that of the plain row.
        QTest::newRow("percent-encoded JSON") << "-mfwparam=" + full.toPercentEncoding() << true << "orbelane" << 2
                                              << "/data/x" << 7001 << "127.0.0.1" << 8443 << true;
        // Language codes are matched by exact case: "ZH-CN" gives the default 1, not 2, yet the
        // argument stays valid.
        QTest::newRow("language in capitals")
            << QByteArray("-mfwparam={\"language\":\"ZH-CN\"}") << true << "" << 1 << "" << 0 << "" << 0 << false;
        // A value of the wrong JSON type is not converted and does not fail the parse: "7001" in
        // quotes leaves port 0, and "true" in quotes leaves https false.
        QTest::newRow("port as a string") << QByteArray("-mfwparam={\"listen_port\":\"7001\",\"is_https\":\"true\"}")
                                          << true << "" << 1 << "" << 0 << "" << 0 << false;
        // "%su" is not a hex pair, so decoding must leave it alone instead of dropping or altering
        // characters.
        QTest::newRow("percent sign without hex digits stays")
            << QByteArray("-mfwparam={\"brand\":\"100%sure\"}") << true << "100%sure" << 1 << "" << 0 << "" << 0
            << false;
        QTest::newRow("nothing after =") << QByteArray("-mfwparam=") << false << "" << 1 << "" << 0 << "" << 0 << false;
        QTest::newRow("no argument") << QByteArray() << false << "" << 1 << "" << 0 << "" << 0 << false;
        QTest::newRow("meeting link") << QByteArray("--url=zelvio://h/join?confid=1") << false << "" << 1 << "" << 0
                                      << "" << 0 << false;
        QTest::newRow("broken JSON") << QByteArray("-mfwparam={\"brand\":") << false << "" << 1 << "" << 0 << "" << 0
                                     << false;
        QTest::newRow("JSON that is not an object")
            << QByteArray("-mfwparam=[1,2]") << false << "" << 1 << "" << 0 << "" << 0 << false;
        // The prefix counts only at the very start of the argument.
        QTest::newRow("prefix in the middle")
            << QByteArray("x-mfwparam={}") << false << "" << 1 << "" << 0 << "" << 0 << false;
    }

    void parse()
    {
        QFETCH(QByteArray, argument);
        QFETCH(bool, valid);
        QFETCH(QString, brand);
        QFETCH(int, language);
        QFETCH(QString, dataPath);
        QFETCH(int, listenPort);
        QFETCH(QString, serverHost);
        QFETCH(int, serverPort);
        QFETCH(bool, https);
        CMeetingFrameWorkArgsParser *p = CMeetingFrameWorkArgsParser::instance();
        // A valid earlier parse must leave nothing behind.
        QVERIFY(p->parse("-mfwparam={\"brand\":\"old\",\"listen_port\":1,\"server_port\":2,\"is_https\":true,"
                         "\"data_path\":\"/old\",\"server_host\":\"old\",\"language\":\"zh-cn\"}"));
        // The null case needs its own branch, because constData() of a null QByteArray points to
        // an empty string and not to nullptr.
        QCOMPARE(p->parse(argument.isNull() ? nullptr : argument.constData()), valid);
        QCOMPARE(p->isValid(), valid);
        QCOMPARE(p->getBrand(), brand);
        QCOMPARE(p->getLanguage(), language);
        QCOMPARE(p->getDataPath(), dataPath);
        QCOMPARE(p->getListenPort(), listenPort);
        QCOMPARE(p->getServerHost(), serverHost);
        QCOMPARE(p->getServerPort(), serverPort);
        QCOMPARE(p->isHttps(), https);
        // Only the two rows built from the full JSON carry these fields, so they are checked here
        // instead of in columns of their own.
        if (valid && brand == QLatin1String("orbelane")) {
            QCOMPARE(p->getProdName(), QStringLiteral("Meet"));
            QCOMPARE(p->getAppIcon(), QStringLiteral("/i.png"));
        }
    }

    void failureLogLines()
    {
        // Three stages at which parsing can stop: no argument at all, an argument without the
        // prefix, and a prefix followed by JSON that does not parse.
        qv_test::LogCapture log;
        CMeetingFrameWorkArgsParser *p = CMeetingFrameWorkArgsParser::instance();
        p->parse(nullptr);
        QVERIFY(log.contains(QStringLiteral("empty mfwparam")));
        p->parse("--url=x");
        QVERIFY(log.contains(QStringLiteral("match mfwparam false")));
        p->parse("-mfwparam={");
        QVERIFY(log.contains(QStringLiteral("json parse error")));
    }
};

QTEST_GUILESS_MAIN(TstMeetingFrameWorkArgsParser)
#include "tst_meetingframeworkargsparser.moc"
