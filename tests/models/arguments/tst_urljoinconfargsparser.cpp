#include "helpers/cappconfigutils.h"
#include "models/arguments/curljoinconfargsparser.h"

#include "support/logcapture.h"

#include <QtTest>

using zv_app::helpers::CAppConfigUtils;
using zv_app::models::CUrlJoinConfArgsParser;

class TstUrlJoinConfArgsParser : public QObject
{
    Q_OBJECT
private:
    // Holds app-config.ini for the whole run; QTemporaryDir deletes the directory when the test
    // object is destroyed.
    QTemporaryDir m_dir;

private slots:
    // Runs once before the first test. If a check in here fails, Qt Test skips the test functions,
    // so no row runs without the two schemes.
    void initTestCase()
    {
        QFile f(m_dir.filePath(QStringLiteral("app-config.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The second scheme holds a dot, which must be taken literally.
        f.write("[Config]\nURLProtocol=zelvio\nURLProtocol2=zel.vio\n");
        // Closing flushes the buffered text to disk before the configuration object is given the
        // directory.
        f.close();
        CAppConfigUtils::initInstance(m_dir.path());
    }

    // Counterpart of initInstance above; Qt Test calls it once after the last test.
    void cleanupTestCase() { CAppConfigUtils::releaseInstance(); }

    // Qt Test calls this before parse() and then runs parse() once per row. The streamed values
    // must follow the order and types of the columns, and the column names must match the QFETCH
    // names.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("port");
        // Field checks as "field=value" for the fields a case is about.
        QTest::addColumn<QStringList>("fields");

        // A conference id gives type 1, and without protocol or port the port is 80. %41 is the
        // letter A, so the password becomes pAss.
        QTest::newRow("conference id and password, no protocol")
            << QByteArray("--url=zelvio://meet.example/join?confid=123&password=p%41ss") << true << 1 << "meet.example"
            << "join" << 80 << QStringList{"confid=123", "password=p%41ss"};
        QTest::newRow("https protocol gives 443")
            << QByteArray("--url=zelvio://meet.example/join?confid=123&protocol=https") << true << 1 << "meet.example"
            << "join" << 443 << QStringList{"protocol=https"};
        // The protocol value is compared with its letter case, so HTTPS gets 80 and not 443.
        QTest::newRow("protocol in capitals is not https")
            << QByteArray("--url=zelvio://h/join?confid=1&protocol=HTTPS") << true << 1 << "h"
            << "join" << 80 << QStringList{};
        QTest::newRow("explicit port wins")
            << QByteArray("--url=zelvio://h/join?confid=1&protocol=https&port=8443") << true << 1 << "h"
            << "join" << 8443 << QStringList{};
        // 84x is not taken as 84: a port that is not wholly a number counts as absent, and https
        // then gives 443.
        QTest::newRow("port with letters falls back")
            << QByteArray("--url=zelvio://h/join?confid=1&protocol=https&port=84x") << true << 1 << "h"
            << "join" << 443 << QStringList{};
        // A port written after the host stays in the server text as h:9000. The port field does
        // not take it and keeps the default 80.
        QTest::newRow("second scheme") << QByteArray("--url=zel.vio://h:9000/join?confalias=team") << true << 2
                                       << "h:9000"
                                       << "join" << 80 << QStringList{"confalias=team"};
        // If the dot in zel.vio were a pattern wildcard, zelXvio would match it and this row would
        // succeed.
        QTest::newRow("scheme dot is literal") << QByteArray("--url=zelXvio://h/join?confid=1") << false << 0 << ""
                                               << "" << 0 << QStringList{};
        QTest::newRow("scheme in other letter case") << QByteArray("--url=Zelvio://h/join?confid=1") << false << 0 << ""
                                                     << "" << 0 << QStringList{};
        QTest::newRow("no query") << QByteArray("--url=zelvio://h/join") << false << 0 << ""
                                  << "" << 0 << QStringList{};
        QTest::newRow("embedding block") << QByteArray("-mfwparam={}") << false << 0 << ""
                                         << "" << 0 << QStringList{};
        // Shows the order of choice: with both ids present the contact id decides, giving 3
        // instead of 1.
        QTest::newRow("contact id beats conference id")
            << QByteArray("--url=zelvio://h/call?confid=1&contactid=77") << true << 3 << "h"
            << "call" << 80 << QStringList{"contactid=77"};
        QTest::newRow("contact alias") << QByteArray("--url=zelvio://h/call?contactalias=bob&token=t") << true << 4
                                       << "h"
                                       << "call" << 80 << QStringList{};
        // An account beside the token and conference id gives 7; the next row leaves the account
        // out and gets 5.
        QTest::newRow("token, account and conference id")
            << QByteArray("--url=zelvio://h/join?token=tk&account=acc&confid=1") << true << 7 << "h"
            << "join" << 80 << QStringList{"token=tk", "account=acc"};
        QTest::newRow("token and conference id")
            << QByteArray("--url=zelvio://h/join?token=tk&confid=1") << true << 5 << "h"
            << "join" << 80 << QStringList{};
        // %2B decodes to a plus sign while a literal plus is not turned into a space, so a%2Bb+c
        // becomes a+b+c.
        QTest::newRow("IAM token only") << QByteArray("--url=zelvio://h/join?iamToken=a%2Bb+c") << true << 6 << "h"
                                        << "join" << 80 << QStringList{"iamToken=a+b+c"};
        // The alias decides over the IAM token: type 2, where the token alone gives 6.
        QTest::newRow("IAM token and alias")
            << QByteArray("--url=zelvio://h/join?iamToken=x&confalias=a") << true << 2 << "h"
            << "join" << 80 << QStringList{};
        // Success means that the link could be split, not that it names something to join. Callers
        // have to look at the type as well, which is 0 here.
        QTest::newRow("nothing to act on") << QByteArray("--url=zelvio://h/join?orgid=5&deployid=d") << true << 0 << "h"
                                           << "join" << 80 << QStringList{"orgid=5", "deployid=d"};
        // %E5%BC%A0 is the UTF-8 form of U+5F20 and %C3%A9 that of U+00E9, so bytes must be
        // decoded first and read as UTF-8 afterwards.
        QTest::newRow("display name decoded, plus kept")
            << QByteArray("--url=zelvio://h/join?confid=1&displayname=%E5%BC%A0+x%20y&contactname=%C3%A9") << true << 1
            << "h"
            << "join" << 80
            << QStringList{QStringLiteral("displayname=\u5f20+x y"), QStringLiteral("contactname=\u00e9")};
        // Only %25 is a valid escape here. %zz and the cut-off %4 are copied as they are, which
        // turns 50%25+%zz%4 into 50%+%zz%4.
        QTest::newRow("percent without two hex digits stays")
            << QByteArray("--url=zelvio://h/join?confid=1&displayname=50%25+%zz%4") << true << 1 << "h"
            << "join" << 80 << QStringList{"displayname=50%+%zz%4"};
        QTest::newRow("value with its own =")
            << QByteArray("--url=zelvio://h/join?confid=1&password=a=b") << true << 1 << "h"
            << "join" << 80 << QStringList{"password=a"};
        // Values that are nearly right leave the defaults: False is not false, true is not 1,
        // confType 5 gives 1000 and authType 2 gives 0.
        QTest::newRow("flags compared exactly")
            << QByteArray("--url=zelvio://h/join?confid=1&showPromptDialog=False&quickmode=true&confType=5&authType=2")
            << true << 1 << "h"
            << "join" << 80 << QStringList{"showPromptDialog=1", "quickmode=0", "confType=1000", "authType=0"};
        QTest::newRow("flags set")
            << QByteArray("--url=zelvio://h/join?confid=1&showPromptDialog=false&quickmode=1&confType=7&authType=1")
            << true << 1 << "h"
            << "join" << 80 << QStringList{"showPromptDialog=0", "quickmode=1", "confType=7", "authType=1"};
        // The server text runs up to the slash in a/b, the word is b and the query is
        // c&confalias=z. The confid=1 before that slash is part of the server text, so the alias
        // decides and the type is 2.
        QTest::newRow("slash and question mark in the query move the split")
            << QByteArray("--url=zelvio://h/join?confid=1&x=a/b?c&confalias=z") << true << 2 << "h/join?confid=1&x=a"
            << "b" << 80 << QStringList{"confalias=z"};
        // The bare key yields an empty password and does not stop the parsing: confid=9 after it
        // still gives type 1.
        QTest::newRow("recognised key without =")
            << QByteArray("--url=zelvio://h/join?password&confid=9") << true << 1 << "h"
            << "join" << 80 << QStringList{"password="};
        QTest::newRow("later piece replaces earlier")
            << QByteArray("--url=zelvio://h/join?confid=1&confid=2") << true << 1 << "h"
            << "join" << 80 << QStringList{"confid=2"};
        QTest::newRow("keys are case-sensitive") << QByteArray("--url=zelvio://h/join?ConfId=1") << true << 0 << "h"
                                                 << "join" << 80 << QStringList{"confid="};
    }

    // Runs once per row on the shared parser: fill it, parse the row's link, then compare the
    // result, the main fields and the extra fields that the row names.
    void parse()
    {
        QFETCH(QByteArray, link);
        QFETCH(bool, ok);
        QFETCH(int, type);
        QFETCH(QString, server);
        QFETCH(QString, word);
        QFETCH(int, port);
        QFETCH(QStringList, fields);
        CUrlJoinConfArgsParser *p = CUrlJoinConfArgsParser::instance();
        // Fill every field first: a second parse must leave nothing of the first behind.
        QVERIFY(p->parse("--url=zelvio://old/old?confid=o&confalias=o&contactid=o&contactalias=o&contactname=o"
                         "&password=o&protocol=o&port=5&displayname=o&token=o&showPromptDialog=false&quickmode=1"
                         "&confType=7&authType=1&iamToken=o&account=o&deployid=o&orgid=o&confpermission=o"));
        QCOMPARE(p->parse(link.constData()), ok);
        QCOMPARE(p->getUrlJoinConfType(), type);
        QCOMPARE(p->m_qstrServerAddress, server);
        QCOMPARE(p->m_qstrType, word);
        QCOMPARE(p->m_iServerPort, port);

        // Turns the fields into text so that a row can name just those it cares about. Booleans
        // become 0 or 1 through QString::number, which is why rows write quickmode=1.
        const QMap<QString, QString> actual{
            {"confid", p->m_qstrConfId},
            {"confalias", p->m_qstrConfAlias},
            {"contactid", p->m_qstrContactId},
            {"contactname", p->m_qstrContactName},
            {"password", p->m_qstrPassword},
            {"protocol", p->m_qstrServerProtocol},
            {"displayname", p->m_qstrDisplayName},
            {"token", p->m_qstrToken},
            {"iamToken", p->m_qstrIamToken},
            {"account", p->m_qstrAccount},
            {"deployid", p->m_qstrDeployId},
            {"orgid", p->m_qstrOrgId},
            {"showPromptDialog", QString::number(p->m_bShowPromptDialog)},
            {"quickmode", QString::number(p->m_bQuickMode)},
            {"confType", QString::number(p->m_confType)},
            {"authType", QString::number(p->m_authType)},
        };
        for (const QString &f : fields) {
            const QString key = f.section(QLatin1Char('='), 0, 0);
            // Without this check a misspelt key with an empty expected value would pass, because
            // QMap::value returns an empty string for an unknown key.
            QVERIFY2(actual.contains(key), qPrintable(key));
            // Takes everything after the first equals sign, so an expected value may hold more of
            // them; "password=" expects an empty text.
            QCOMPARE(actual.value(key), f.section(QLatin1Char('='), 1));
        }
        // The filling link set the ids to o, the dialog flag to false and confType to 7, so these
        // values can only come from a reset.
        if (!ok) {
            // A failed parse leaves the fields cleared.
            QVERIFY(p->m_qstrConfId.isEmpty());
            QVERIFY(p->m_qstrToken.isEmpty());
            QCOMPARE(p->m_bShowPromptDialog, true);
            QCOMPARE(p->m_confType, 1000);
        }
    }

    void nullArgumentAndClear()
    {
        CUrlJoinConfArgsParser *p = CUrlJoinConfArgsParser::instance();
        qv_test::LogCapture log;
        QVERIFY(!p->parse(nullptr));
        QVERIFY(log.contains(QStringLiteral("empty url")));
        // Gives clear() something to undo: port 80 and quick mode on, expected below as 0 and
        // false.
        QVERIFY(p->parse("--url=zelvio://h/join?confid=1&quickmode=1"));
        p->clear();
        QCOMPARE(p->m_iServerPort, 0);
        QCOMPARE(p->m_bQuickMode, false);
        QCOMPARE(p->getUrlJoinConfType(), 0);
        QVERIFY(log.contains(QStringLiteral("empty m_qstrServerAddress")));
    }

    void secretsNeverReachTheLog()
    {
        qv_test::LogCapture log;
        CUrlJoinConfArgsParser *p = CUrlJoinConfArgsParser::instance();
        QVERIFY(p->parse("--url=zelvio://h/join?confid=1&password=Pw-8812&token=Tk-5521&iamToken=Iam-7731%21"
                         "&displayname=Ann"));
        // Shows that the secrets did reach the fields, so their absence from the log is not due to
        // a parse that dropped them.
        QCOMPARE(p->m_qstrPassword, QStringLiteral("Pw-8812"));
        QCOMPARE(p->m_qstrIamToken, QStringLiteral("Iam-7731!"));
        // The IAM token is searched for without its last character, which catches both the encoded
        // form ending in %21 and the decoded one ending in an exclamation mark.
        for (const char *secret : {"Pw-8812", "Tk-5521", "Iam-7731"})
            QVERIFY2(!log.contains(QString::fromLatin1(secret)),
                     qPrintable(log.matching(QString::fromLatin1(secret)).join('\n')));
        // The log still says that they came.
        QVERIFY(log.contains(QStringLiteral("m_qstrPassword:(present)")));
        QVERIFY(log.contains(QStringLiteral("m_qstrToken:(present)")));
        QVERIFY(log.contains(QStringLiteral("decoded iamToken: (present)")));
        QVERIFY(log.contains(QStringLiteral("decoded displayname: \"Ann\"")));

        // Malformed links put secrets into other fields (the server address, the link type, a name): those are
        // redacted too, whichever field they land in.
        for (const char *link :
             {"--url=zelvio://h?password=Pw-8812/join?confid=1", "--url=zelvio://h/join?token=Tk-5521&a=b?confid=1",
              "--url=zelvio://h/join?confid=1&contactname=x%3Fpassword%3DPw-8812",
              "--url=zelvio://h/join?confid=1&displayname=x?iamToken=Iam-7731"}) {
            // Each link is judged by its own messages. In the third one %3F and %3D decode to a
            // question mark and an equals sign, so the secret shows up inside the contact name.
            log.clear();
            QVERIFY2(p->parse(link), link);
            for (const char *secret : {"Pw-8812", "Tk-5521", "Iam-7731"})
                QVERIFY2(!log.contains(QString::fromLatin1(secret)),
                         qPrintable(log.matching(QString::fromLatin1(secret)).join('\n')));
        }
    }

    // The rows fix the order of preference: the number before the alias, and for a contact the
    // name, then the id, then the alias.
    void targetText_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QString>("target");
        QTest::newRow("meeting number") << QByteArray("--url=zelvio://h/join?confid=555&confalias=team") << "555";
        QTest::newRow("meeting alias") << QByteArray("--url=zelvio://h/join?confalias=team") << "team";
        // The contact id outranks the conference id, so the text names the contact Bea and not
        // meeting 5.
        QTest::newRow("contact by name") << QByteArray("--url=zelvio://h/join?confid=5&contactid=77&contactname=Bea")
                                         << "Bea";
        QTest::newRow("contact id") << QByteArray("--url=zelvio://h/join?contactid=77&contactalias=bea") << "77";
        QTest::newRow("contact alias") << QByteArray("--url=zelvio://h/join?contactalias=bea") << "bea";
    }

    void targetText()
    {
        QFETCH(QByteArray, link);
        QFETCH(QString, target);
        // A fresh parser for each row, so no name or id from an earlier link can be picked up.
        CUrlJoinConfArgsParser parser;
        QVERIFY(parser.parse(link.constData()));
        QCOMPARE(parser.targetText(), target);
    }

    // Two links have equal keys if they are the same and different keys if the number or the
    // server differs, and the token cannot be read from the key.
    void linkKeyFollowsTheWholeLink()
    {
        CUrlJoinConfArgsParser parser;
        QVERIFY(parser.parse("--url=zelvio://10.0.0.9/join?confid=555&token=T0k3n-Secret"));
        const QString key = parser.linkKey();
        QVERIFY(!key.contains("T0k3n"));
        // Parsing the same link again must give the same key, so the key may not depend on time,
        // chance or a count of parses.
        QVERIFY(parser.parse("--url=zelvio://10.0.0.9/join?confid=555&token=T0k3n-Secret"));
        QCOMPARE(parser.linkKey(), key);
        QVERIFY(parser.parse("--url=zelvio://10.0.0.9/join?confid=556&token=T0k3n-Secret"));
        QVERIFY(parser.linkKey() != key);
        // The number is back at 555, so only the changed server can make this key differ from the
        // first.
        QVERIFY(parser.parse("--url=zelvio://10.0.0.8/join?confid=555&token=T0k3n-Secret"));
        QVERIFY(parser.linkKey() != key);
    }
};

// A QCoreApplication is enough because no widgets are used. The moc include below is needed since
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstUrlJoinConfArgsParser)
#include "tst_urljoinconfargsparser.moc"
