/*
 * Runs an external translation checker as a child process and judges it by exit code and error
 * output, first on the real files and then on a deliberately damaged copy. A last test loads the
 * compiled files and looks up known texts. Program, arguments and directories come from
 * environment variables, so the tests need those set before they start.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

class TstTranslations : public QObject
{
    Q_OBJECT
private slots:
    void filesMatchTheCode();
    void missingTranslationFails();
    void compiledFilesTranslate();

private:
    int runCheck(const QStringList &args, QByteArray *errors);
};

// Returns the checker's exit code, or -1 when it cannot start or runs longer than two minutes. In
// the -1 case errors is left untouched.
int TstTranslations::runCheck(const QStringList &args, QByteArray *errors)
{
    QProcess p;
    p.start(qEnvironmentVariable("QV_TSCHECK"), args);
    if (!p.waitForFinished(120000))
        return -1;
    *errors = p.readAllStandardError();
    return p.exitCode();
}

void TstTranslations::filesMatchTheCode()
{
    const QStringList args = qEnvironmentVariable("QV_TSCHECK_ARGS").split('|');
    QByteArray errors;
    QCOMPARE(runCheck(args, &errors), 0);
    QVERIFY2(errors.isEmpty(), errors.constData());
}

void TstTranslations::missingTranslationFails()
{
    // The same check against a copy whose Chinese file lost one translation and gained a stale text.
    QStringList args = qEnvironmentVariable("QV_TSCHECK_ARGS").split('|');
    const QString zh = qEnvironmentVariable("QV_SOURCE_DIR") + "/translations/lang_zh-CN.ts";
    QFile in(zh);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(in.readAll());
    // The group keeps the source element and the whitespace after it, so \1 puts them back and
    // only the translation element changes.
    const QRegularExpression prompt("(<source>Please input port\\.</source>\\s*)<translation>[^<]*</translation>");
    QVERIFY(text.contains(prompt));
    text.replace(prompt, "\\1<translation type=\"unfinished\"></translation>");
    text.replace("</TS>", "<context><name>gone</name><message><source>Old text</source>"
                          "<translation>旧</translation></message></context></TS>");
    QTemporaryDir dir;
    const QString copy = dir.filePath("lang_zh-CN.ts");
    QFile out(copy);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    // Closing flushes the copy to disk before the checker process reads it.
    out.close();
    // This takes effect only if the argument list spells the path exactly as zh does.
    args.replaceInStrings(zh, copy);
    QByteArray errors;
    QCOMPARE(runCheck(args, &errors), 1);
    QVERIFY2(errors.contains("lang_zh-CN.ts: no translation: [zv_app::views::CSettingsForm] \"Please input port.\""),
             errors.constData());
    QVERIFY2(errors.contains("lang_zh-CN.ts: no longer in the code: [gone] \"Old text\""), errors.constData());
}

void TstTranslations::compiledFilesTranslate()
{
    const QString dir = qEnvironmentVariable("QV_BIN_DIR") + "/translations";
    QTranslator zh;
    QVERIFY(zh.load(dir + "/lang_zh-CN.qm"));
    QCOMPARE(zh.translate("main", "Another process of the application is logging in."),
             QString::fromUtf8("应用程序的另一个进程正在登录。"));
    QCOMPARE(zh.translate("zv_app::views::CSettingsForm", "Enable Proxy"), QString::fromUtf8("启用代理"));
    QTranslator en;
    QVERIFY(en.load(dir + "/lang_en-US.qm"));
}

QTEST_GUILESS_MAIN(TstTranslations)
#include "tst_translations.moc"
