/*
 * Checks that secret values in program arguments, web addresses and JSON are replaced by three
 * stars. Each row of the table goes through redact, which compares the whole returned string, so a
 * lost separator or a changed neighbour fails just as a leaked value does. The last test covers
 * the second entry point, which takes a bare secret instead of text that contains one.
 */
#include "helpers/cargumentredactor.h"

#include <QtTest>

using zv_app::helpers::CArgumentRedactor;

class TstArgumentRedactor : public QObject
{
    Q_OBJECT
private slots:
    void redact_data();
    void redact();
    void mask();
};

void TstArgumentRedactor::redact_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expected");
    // A value ends at the next & or at the end of the text: "s3cr3t" stops before &displayname,
    // "abc.def" runs to the end.
    QTest::newRow("link with password and token")
        << "--url=quorvane://srv/join?confid=123&password=s3cr3t&displayname=Li&token=abc.def"
        << "--url=quorvane://srv/join?confid=123&password=***&displayname=Li&token=***";
    QTest::newRow("first query key secret") << "--url=quorvane://srv/join?pwd=1&confid=2"
                                            << "--url=quorvane://srv/join?pwd=***&confid=2";
    QTest::newRow("iam and account tokens") << "--url=q://s/p?iamToken=X&linkdoodToken=Y&a=1"
                                            << "--url=q://s/p?iamToken=***&linkdoodToken=***&a=1";
    // No stars for an empty value, so the output still shows that nothing was given.
    QTest::newRow("empty secret stays empty") << "--url=q://s/p?password=&a=1"
                                              << "--url=q://s/p?password=&a=1";
    // The password holds an escaped quote. Ending the value at that quote would leave the w behind
    // it readable. The spaces around the colon of "token" stay.
    QTest::newRow("json block") << R"(-mfwparam={"brand":"b","password":"p\"w","token" : "t","data_path":"/d"})"
                                << R"(-mfwparam={"brand":"b","password":"***","token" : "***","data_path":"/d"})";
    QTest::newRow("nothing secret") << "--url=q://s/p?confid=9"
                                    << "--url=q://s/p?confid=9";
    QTest::newRow("plain text") << "Activate"
                                << "Activate";
    // The encoded %26 belongs to the value and does not end it; the doubled && is kept as it is.
    QTest::newRow("token login request") << "http://h:80/api/rest/v2.0/web/login?token=a%26b&&rvqmkey=true"
                                         << "http://h:80/api/rest/v2.0/web/login?token=***&&rvqmkey=***";
    QTest::newRow("token login answer") << R"({"token":"t1","rvqmkey":"c2lwaA=="})"
                                        << R"({"token":"***","rvqmkey":"***"})";
}

void TstArgumentRedactor::redact()
{
    QFETCH(QString, argument);
    QFETCH(QString, expected);
    QCOMPARE(CArgumentRedactor::redact(argument), expected);
}

void TstArgumentRedactor::mask()
{
    // A secret itself: only whether there was one.
    QCOMPARE(CArgumentRedactor::mask(QStringLiteral("Pa55-word")), QStringLiteral("***"));
    QCOMPARE(CArgumentRedactor::mask(QString()), QString());
}

QTEST_GUILESS_MAIN(TstArgumentRedactor)
#include "tst_argumentredactor.moc"
