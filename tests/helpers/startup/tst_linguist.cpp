/*
 * Takes the one CLinguist object through language changes and checks what they leave behind: the
 * current language, the change signal, the stored setting and the texts that
 * QCoreApplication::translate returns. Qt Test runs the slots in the order they are declared, in
 * one process, and the object keeps its state between them. The Chinese loaded by
 * loadsChineseAndStores is therefore the starting point of the three slots after it, while
 * loadConfigLanguage sets a starting point of its own for each row.
 */
#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "support/logcapture.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CLinguist;

class TstLinguist : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void shortNameBeforeAnyLoad();
    void loadsChineseAndStores();
    void sameLanguageEmitsNothing();
    void failedLoadKeepsCurrentTranslation();
    void undefinedChangesNothing();
    void loadConfigLanguage_data();
    void loadConfigLanguage();
};

void TstLinguist::initTestCase()
{
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    QVERIFY(CUserConfigUtils::instance());
    CLinguist::setTranslationsDirForTest(qEnvironmentVariable("QV_BIN_DIR") + "/translations");
}

void TstLinguist::shortNameBeforeAnyLoad()
{
    // Holds only while no slot before this one has changed the language. The short name falls back
    // to "en" although the language is still UNDEFINED.
    QCOMPARE(CLinguist::instance()->currentLanguage(), CLinguist::UNDEFINED);
    QCOMPARE(CLinguist::instance()->getShortLanguageName(), QStringLiteral("en"));
}

void TstLinguist::loadsChineseAndStores()
{
    QSignalSpy spy(CLinguist::instance(), &CLinguist::sigLanguageChanged);
    CLinguist::instance()->changeLanguage(CLinguist::ZH_CN, true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(CLinguist::instance()->currentLanguage(), CLinguist::ZH_CN);
    QCOMPARE(CLinguist::instance()->getShortLanguageName(), QStringLiteral("cn"));
    QCOMPARE(CUserConfigUtils::instance()->getLanguage(), QStringLiteral("ZH_CN"));
    // translate() returns the source text when no installed translator knows it, so a Chinese
    // result proves that the file was loaded and installed. Two contexts are tried, a plain one
    // and a class name with its namespaces.
    QCOMPARE(QCoreApplication::translate("main", "Prompt"), QString::fromUtf8("提示"));
    QCOMPARE(QCoreApplication::translate("zv_app::views::CLoginDlg", "Log in"), QString::fromUtf8("登录"));
}

void TstLinguist::sameLanguageEmitsNothing()
{
    qv_test::LogCapture log;
    QSignalSpy spy(CLinguist::instance(), &CLinguist::sigLanguageChanged);
    // ZH_CN is current since the slot before, so this call asks for no change.
    CLinguist::instance()->changeLanguage(CLinguist::ZH_CN, false);
    QCOMPARE(spy.count(), 0);
    QVERIFY(log.contains("Language not changed"));
}

void TstLinguist::failedLoadKeepsCurrentTranslation()
{
    // A folder without language files makes the next load fail.
    QTemporaryDir empty;
    CLinguist::setTranslationsDirForTest(empty.path());
    qv_test::LogCapture log;
    QSignalSpy spy(CLinguist::instance(), &CLinguist::sigLanguageChanged);
    CLinguist::instance()->changeLanguage(CLinguist::EN_US, true);
    // Put back before the checks: a failing QVERIFY or QCOMPARE leaves the function at once, and
    // the later slots would then look for their files in the empty folder.
    CLinguist::setTranslationsDirForTest(qEnvironmentVariable("QV_BIN_DIR") + "/translations");
    QVERIFY(log.contains("Failed to load language file"));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(CLinguist::instance()->currentLanguage(), CLinguist::ZH_CN);
    // The call above asked for storing (true), yet a load that fails must not store EN_US.
    QCOMPARE(CUserConfigUtils::instance()->getLanguage(), QStringLiteral("ZH_CN"));
    // The Chinese texts stay in place.
    QCOMPARE(QCoreApplication::translate("main", "Prompt"), QString::fromUtf8("提示"));
}

void TstLinguist::undefinedChangesNothing()
{
    qv_test::LogCapture log;
    CLinguist::instance()->changeLanguage(CLinguist::UNDEFINED, true);
    QVERIFY(log.contains("UNDEFINED"));
    QCOMPARE(CLinguist::instance()->currentLanguage(), CLinguist::ZH_CN);
    // 3 is the one value of the enumeration's range (0-3) that names no language; a value past the range would
    // itself be undefined behaviour.
    CLinguist::instance()->changeLanguage(CLinguist::Language(3), true);
    QVERIFY(log.contains("Invalid language: 3"));
}

void TstLinguist::loadConfigLanguage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("locale");
    QTest::addColumn<int>("expected");
    // Whether the stored text is expected to be rejected, so that the locale decides.
    QTest::addColumn<bool>("fromLocale");
    QTest::newRow("stored English") << "EN_US" << int(QLocale::Chinese) << int(CLinguist::EN_US) << false;
    QTest::newRow("stored Chinese") << "ZH_CN" << int(QLocale::English) << int(CLinguist::ZH_CN) << false;
    QTest::newRow("nothing, Chinese locale") << "" << int(QLocale::Chinese) << int(CLinguist::ZH_CN) << true;
    QTest::newRow("nothing, German locale") << "" << int(QLocale::German) << int(CLinguist::EN_US) << true;
    // The English locale makes the difference visible: a match that ignored case would give ZH_CN.
    QTest::newRow("lower case is no key") << "zh_cn" << int(QLocale::English) << int(CLinguist::EN_US) << true;
    QTest::newRow("flag form is no key") << "EN_US|ZH_CN" << int(QLocale::Chinese) << int(CLinguist::ZH_CN) << true;
}

void TstLinguist::loadConfigLanguage()
{
    QFETCH(QString, stored);
    QFETCH(int, locale);
    QFETCH(int, expected);
    QFETCH(bool, fromLocale);
    // Start from the other language, so a change is visible.
    CLinguist::instance()->changeLanguage(expected == CLinguist::ZH_CN ? CLinguist::EN_US : CLinguist::ZH_CN, false);
    CUserConfigUtils::instance()->setLanguage(stored);
    QLocale::setDefault(QLocale(QLocale::Language(locale)));
    // Created after the preparing switch, so that only messages from here on count.
    qv_test::LogCapture log;
    CLinguist::instance()->loadConfigLanguage();
    QCOMPARE(int(CLinguist::instance()->currentLanguage()), expected);
    QCOMPARE(log.contains("Invalid language string, get language by locale"), fromLocale);
    // Not stored when it came from the locale.
    QCOMPARE(CUserConfigUtils::instance()->getLanguage(), stored);
}

QTEST_GUILESS_MAIN(TstLinguist)
#include "tst_linguist.moc"
