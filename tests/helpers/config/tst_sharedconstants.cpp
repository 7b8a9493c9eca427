/*
 * Fills in web page address templates with sample values and compares the finished addresses,
 * which fixes both the text and the order of the placeholders.
 */
#include "helpers/sharedconstants.h"

#include <QtTest>

namespace c = zv_app::constants;

class TstSharedConstants : public QObject
{
    Q_OBJECT
private slots:
    void webPageTemplates()
    {
        // A number without a template gives an empty string, also when it lies between two known
        // ones, as 7 does.
        QCOMPARE(c::webBrowserUrlTemplate(7), QString());
        QCOMPARE(c::webBrowserUrlTemplate(9), QString());
        QCOMPARE(c::webBrowserUrlTemplate(-1), QString());
        // Type 8 carries "://" itself: the scheme is given bare.
        QCOMPARE(c::webBrowserUrlTemplate(8).arg(QStringLiteral("https"), QStringLiteral("127.0.0.1"),
                                                 QStringLiteral("8443")),
                 QStringLiteral("https://127.0.0.1:8443/api/rest/v2.0/thirdPartyEntrance?thirdPartyName=varnok"
                                "&operationType=pcLogin"));
        // Type 0 takes scheme and host together as its first argument, unlike type 8.
        QCOMPARE(c::webBrowserUrlTemplate(0).arg(QStringLiteral("http://h"), QStringLiteral("t"), QStringLiteral("en"),
                                                 QStringLiteral("linux")),
                 QStringLiteral("http://h/webapp/#/conferences?token=t&lang=en&os=linux&compatible=true"));
    }
};

QTEST_GUILESS_MAIN(TstSharedConstants)
#include "tst_sharedconstants.moc"
