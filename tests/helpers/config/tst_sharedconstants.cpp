#include "helpers/sharedconstants.h"

#include <QtTest>

namespace c = zv_app::constants;

class TstSharedConstants : public QObject
{
    Q_OBJECT
private slots:
    void webPageTemplates()
    {
        QCOMPARE(c::webBrowserUrlTemplate(7), QString());
        QCOMPARE(c::webBrowserUrlTemplate(9), QString());
        QCOMPARE(c::webBrowserUrlTemplate(-1), QString());
        // Type 8 carries "://" itself: the scheme is given bare.
        QCOMPARE(c::webBrowserUrlTemplate(8).arg(QStringLiteral("https"), QStringLiteral("127.0.0.1"),
                                                 QStringLiteral("8443")),
                 QStringLiteral("https://127.0.0.1:8443/api/rest/v2.0/thirdPartyEntrance?thirdPartyName=varnok"
                                "&operationType=pcLogin"));
        QCOMPARE(c::webBrowserUrlTemplate(0).arg(QStringLiteral("http://h"), QStringLiteral("t"), QStringLiteral("en"),
                                                 QStringLiteral("linux")),
                 QStringLiteral("http://h/webapp/#/conferences?token=t&lang=en&os=linux&compatible=true"));
    }

    void siteNameColours_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::newRow("first") << 0 << QColor(255, 0, 0) << QColor(255, 255, 255);
        QTest::newRow("brown") << 4 << QColor(255, 255, 255) << QColor(154, 112, 87);
        QTest::newRow("last") << 16 << QColor(0, 0, 0) << QColor(255, 255, 255);
        QTest::newRow("past the end") << 17 << QColor() << QColor();
        QTest::newRow("negative") << -1 << QColor() << QColor();
    }

    void siteNameColours()
    {
        QFETCH(int, index);
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QCOMPARE(c::siteNameTextColor(index), text);
        QCOMPARE(c::siteNameBackgroundColor(index), background);
        QCOMPARE(c::siteNameTextColor(index).isValid(), index >= 0 && index < c::kSiteNameColorCount);
    }

    void callRatesAscend()
    {
        const QMap<int, QString> &rates = c::callRateChoices();
        QCOMPARE(rates.keys(), (QList<int>{384, 512, 768, 1024, 1536, 2048, 3072, 4096}));
        QCOMPARE(rates.value(1536), QStringLiteral("1.5M"));
    }

    void menuBackgroundIsAColour()
    {
        const QString style =
            QString::fromLatin1(c::kDisplayItemEditMenuStyle)
                .arg(QStringLiteral("14"), QStringLiteral("100"), QStringLiteral("30"), QStringLiteral("8"));
        QVERIFY(!style.contains(QStringLiteral("#white")));
        QVERIFY(style.contains(QStringLiteral("QMenu{font-size:14px;background-color:white;")));
        QVERIFY(!style.contains(QLatin1Char('%')));
    }

    void rendererColours()
    {
        QCOMPARE(c::renderColorBackground(), QColor(QString::fromLatin1(c::kRenderColorBackground)));
        QCOMPARE(c::renderColorOrange(), QColor(QString::fromLatin1(c::kRenderColorOrange)));
        QCOMPARE(c::renderColorBlue().name(), QStringLiteral("#4381ff"));
    }
};

QTEST_GUILESS_MAIN(TstSharedConstants)
#include "tst_sharedconstants.moc"
