// What a meeting link may do without asking the user, and the https it speaks: a table of situations.
#include "helpers/clinkconsent.h"
#include "helpers/cuserconfigutils.h"

#include <QTemporaryDir>
#include <QtTest>

using zv_app::helpers::CLinkConsent;
using zv_app::helpers::CUserConfigUtils;

// Makes the enum usable as a table column and in QFETCH. The macro has to stand at global scope,
// ahead of the first use of the type.
Q_DECLARE_METATYPE(CLinkConsent::Situation)
Q_DECLARE_METATYPE(CLinkConsent::Question)

class TstLinkConsent : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once per
    // row.
    void decide_data();
    void decide();
    void useHttps_data();
    void useHttps();
    void serverOfAnAddress_data();
    void serverOfAnAddress();
    void quickJoinAgreementIsPerServerAndSurvivesARestart();
};

// Each row is one situation with its link type and three flags: the link asks to act at once, the
// user agreed to quick joins on this server, the user already agreed to this very link. The last
// column is the one question to ask, or none.
void TstLinkConsent::decide_data()
{
    QTest::addColumn<CLinkConsent::Situation>("situation");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<bool>("quickAgreed");
    QTest::addColumn<bool>("linkAgreed");
    QTest::addColumn<CLinkConsent::Question>("question");
    using C = CLinkConsent;
    QTest::newRow("signed out, prompted: the name dialog asks")
        << C::SignedOutJoin << 1 << false << false << false << C::NoQuestion;
    QTest::newRow("signed out, quick, never agreed")
        << C::SignedOutJoin << 1 << true << false << false << C::AskQuickJoin;
    QTest::newRow("signed out, quick, server agreed")
        << C::SignedOutJoin << 2 << true << true << false << C::NoQuestion;
    // Differs from the never-agreed row only in linkAgreed: having said yes to this link, the user
    // is not asked a second time.
    QTest::newRow("signed out, after an agreed sign-out")
        << C::SignedOutJoin << 1 << true << false << true << C::NoQuestion;
    QTest::newRow("signed in, plain link") << C::SignedInJoin << 1 << false << false << false << C::AskJoin;
    // A quick-join agreement counts only for a link that asks to act at once. With atOnce false
    // the ordinary join question remains.
    QTest::newRow("signed in, plain link, server agreed for quick only")
        << C::SignedInJoin << 1 << false << true << false << C::AskJoin;
    QTest::newRow("signed in, quick, never agreed")
        << C::SignedInJoin << 2 << true << false << false << C::AskQuickJoin;
    QTest::newRow("signed in, quick, agreed") << C::SignedInJoin << 1 << true << true << false << C::NoQuestion;
    // With the same flags as the row above, which asks nothing, type 3 still leads to a question:
    // the quick-join agreement does not cover calls.
    QTest::newRow("signed in, contact call") << C::SignedInJoin << 3 << true << true << false << C::AskCall;
    QTest::newRow("signed in, contact alias call") << C::SignedInJoin << 4 << false << false << false << C::AskCall;
    QTest::newRow("signed in after the link's own sign-in")
        << C::SignedInJoin << 5 << false << false << true << C::NoQuestion;
    // All three flags are true and the question is still asked, so no earlier agreement can skip
    // the sign-out.
    QTest::newRow("another server: always asked") << C::SignOutFirst << 1 << true << true << true << C::AskSignOut;
    QTest::newRow("token sign-in") << C::LinkSignIn << 5 << false << false << false << C::AskSignIn;
    // Agreeing to quick joins does not extend to signing in; only linkAgreed, as in the next row,
    // drops this question.
    QTest::newRow("identity token sign-in, quick agreed")
        << C::LinkSignIn << 6 << true << true << false << C::AskSignIn;
    QTest::newRow("account token, after an agreed sign-out")
        << C::LinkSignIn << 7 << false << false << true << C::NoQuestion;
    // Type 0 means there is nothing to ask about: the same situation and flags with type 1 give
    // AskJoin.
    QTest::newRow("no link") << C::SignedInJoin << 0 << false << false << false << C::NoQuestion;
}

void TstLinkConsent::decide()
{
    QFETCH(CLinkConsent::Situation, situation);
    QFETCH(int, type);
    QFETCH(bool, atOnce);
    QFETCH(bool, quickAgreed);
    QFETCH(bool, linkAgreed);
    QFETCH(CLinkConsent::Question, question);
    CLinkConsent::Input in;
    in.situation = situation;
    in.linkType = type;
    in.linkAsksAtOnce = atOnce;
    in.quickAgreed = quickAgreed;
    in.linkAgreed = linkAgreed;
    // The decision is made from these five inputs alone, so a new rule can be covered by adding a
    // row.
    QCOMPARE(CLinkConsent::decide(in), question);
}

void TstLinkConsent::useHttps_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("storedHttps");
    QTest::addColumn<bool>("https");
    QTest::newRow("https link") << "https"
                                << "other.example" << false << true;
    // The protocol is compared without regard to letter case.
    QTest::newRow("HTTPS spelt large") << "HTTPS"
                                       << "other.example" << false << true;
    // A plain http link must not move the stored server from https down to http.
    QTest::newRow("http link, stored server on https: kept") << "http"
                                                             << "stored.example" << true << true;
    QTest::newRow("no protocol, stored server on https: kept") << ""
                                                               << "stored.example" << true << true;
    QTest::newRow("http link, stored server on http") << "http"
                                                      << "stored.example" << false << false;
    // The stored https setting counts for the stored address only; another server gets what its
    // link says.
    QTest::newRow("http link to another server") << "http"
                                                 << "other.example" << true << false;
}

void TstLinkConsent::useHttps()
{
    QFETCH(QString, protocol);
    QFETCH(QString, address);
    QFETCH(bool, storedHttps);
    QFETCH(bool, https);
    // The stored address is the same for each row; the address column decides whether the link
    // points to it.
    QCOMPARE(CLinkConsent::useHttps(protocol, address, QStringLiteral("stored.example"), storedHttps), https);
    QCOMPARE(CLinkConsent::serverText(https, address, 8443),
             QString((https ? "https://" : "http://") + address + ":8443"));
}

void TstLinkConsent::serverOfAnAddress_data()
{
    // The address as a link or the settings hold it, the port given apart (0: none), and the server it names; that
    // server is compared with the stored "http://Meet.Example:8080".
    QTest::addColumn<bool>("https");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stored");
    QTest::newRow("port written after the host, none apart")
        << false << "meet.example:8080" << 0 << "http://meet.example:8080" << true;
    // The 8080 in the address beats the 80 given apart, so both spellings of the port lead to one
    // server.
    QTest::newRow("port written after the host wins over the one apart")
        << false << "meet.example:8080" << 80 << "http://meet.example:8080" << true;
    QTest::newRow("port apart") << false << "meet.example" << 8080 << "http://meet.example:8080" << true;
    // Port 0 becomes 80 for http, which is not the stored 8080, so this is a different server.
    QTest::newRow("no port: the scheme's default") << false << "meet.example" << 0 << "http://meet.example:80" << false;
    QTest::newRow("https default") << true << "meet.example" << 0 << "https://meet.example:443" << false;
    // Host and port match the stored server, but the scheme is part of its identity too.
    QTest::newRow("same host and port over https")
        << true << "meet.example:8080" << 0 << "https://meet.example:8080" << false;
    QTest::newRow("another port") << false << "meet.example:8081" << 8080 << "http://meet.example:8081" << false;
    QTest::newRow("another host") << false << "127.0.0.1:8080" << 0 << "http://127.0.0.1:8080" << false;
    QTest::newRow("IPv6 with its port") << false << "[::1]:8080" << 0 << "http://[::1]:8080" << false;
    // With several colons and no brackets, the final ":1" belongs to the address and is not a
    // port. The text adds the brackets, so that the port after them can be told apart.
    QTest::newRow("IPv6 without brackets has no port") << false << "::1" << 8080 << "http://[::1]:8080" << false;
    // "x" is no port number, so it stays in the host and the port given apart is appended after
    // it.
    QTest::newRow("no number after the colon")
        << false << "meet.example:x" << 8080 << "http://meet.example:x:8080" << false;
}

void TstLinkConsent::serverOfAnAddress()
{
    QFETCH(bool, https);
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(QString, text);
    QFETCH(bool, stored);
    const CLinkConsent::Server server = CLinkConsent::server(https, address, port);
    QCOMPARE(CLinkConsent::serverText(server), text);
    // The overload that takes the parts must give the same text as the one that takes a parsed
    // server.
    QCOMPARE(CLinkConsent::serverText(https, address, port), text);
    // The stored server is the same one however it is written, its host in any letter case.
    QCOMPARE(CLinkConsent::sameServer(server, CLinkConsent::server(false, QStringLiteral("Meet.Example"), 8080)),
             stored);
    // The arguments are swapped and the stored port is written inside the address, so the
    // comparison must hold in both directions and for both spellings.
    QCOMPARE(CLinkConsent::sameServer(CLinkConsent::server(false, QStringLiteral("MEET.example:8080"), 0), server),
             stored);
}

void TstLinkConsent::quickJoinAgreementIsPerServerAndSurvivesARestart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("config.ini");
    {
        // This object is gone at the end of the block, so the one created after it can know the
        // agreement only from the file, as after a restart.
        CUserConfigUtils config(file);
        QVERIFY(!config.getQuickJoinAgreed("https://a.example:443"));
        config.setQuickJoinAgreed("https://a.example:443");
        // Agreeing twice is allowed and must leave the server agreed.
        config.setQuickJoinAgreed("https://a.example:443");
        // A line break would forge a second entry.
        config.setQuickJoinAgreed("https://c.example:443\nhttps://d.example:443");
    }
    CUserConfigUtils config(file);
    QVERIFY(config.getQuickJoinAgreed("https://a.example:443"));
    // Scheme and port both count: an agreement for https on 443 covers neither http on the same
    // port nor https on 8443.
    QVERIFY(!config.getQuickJoinAgreed("http://a.example:443"));
    QVERIFY(!config.getQuickJoinAgreed("https://a.example:8443"));
    QVERIFY(!config.getQuickJoinAgreed("https://d.example:443"));
    // An empty server text never counts as agreed, even when the stored list has entries.
    QVERIFY(!config.getQuickJoinAgreed(QString()));
}

QTEST_GUILESS_MAIN(TstLinkConsent)
#include "tst_linkconsent.moc"
