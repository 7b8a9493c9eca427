/*
 * Writes small configuration files, loads them through CAppConfigUtils and compares its getters
 * and public cloud server fields with the expected values. Table-driven cases come in pairs: a
 * _data function fills the rows, and Qt Test runs the function of the same name once for each.
 * Their objects come from make(), which rewrites one file in a directory shared by the whole
 * class. The cases on missing and damaged files use directories of their own and let the object go
 * before they look at the file on disk. The singleton case needs a process in which no instance
 * exists yet.
 */
#include "helpers/cappconfigutils.h"

#include "support/logcapture.h"

#include <QtTest>

using zv_app::helpers::CAppConfigUtils;

namespace {

// A byte string literal with its zero bytes.
template <size_t N>
QByteArray bytes(const char (&text)[N])
{
    // N counts the terminator the compiler adds, hence N - 1. The explicit length matters because
    // QByteArray would otherwise stop at the first zero byte.
    return QByteArray(text, int(N - 1));
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one, so a comparison with
    // the expected content fails visibly.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failure here is recorded but returns from this helper only; the calling test goes on. The
    // file is closed when f goes out of scope, so the content is written out before the caller
    // loads it.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TstAppConfigUtils : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // An application configuration made of the given lines below [Config].
    std::unique_ptr<CAppConfigUtils> make(const QByteArray &lines)
    {
        // Each call overwrites the file of the one before. A test that makes two objects therefore
        // reads what it wants from the first before it makes the second.
        const QString path = m_dir.filePath(QStringLiteral("app-config.ini"));
        writeAll(path, "[Config]\n" + lines);
        return std::make_unique<CAppConfigUtils>(path);
    }

private slots:
    // Two rules for switches that are off or on by default. Under trueRule only the word true, in
    // upper or lower case, switches on; under falseRule everything but the word false does. So "1"
    // gives off for the first and on for the second, just as a missing key does.
    void switches_data()
    {
        QTest::addColumn<QByteArray>("line"); // empty: the key is missing
        QTest::addColumn<bool>("trueRule");
        QTest::addColumn<bool>("falseRule");
        QTest::newRow("true") << QByteArray("true") << true << true;
        QTest::newRow("TRUE") << QByteArray("TRUE") << true << true;
        QTest::newRow("True") << QByteArray("True") << true << true;
        QTest::newRow("1") << QByteArray("1") << false << true;
        QTest::newRow("false") << QByteArray("false") << false << false;
        QTest::newRow("FALSE") << QByteArray("FALSE") << false << false;
        QTest::newRow("empty value") << QByteArray("=") << false << true;
        QTest::newRow("missing") << QByteArray() << false << true;
        // The blank is part of the value: " true" is not the word true, so each switch falls back
        // to its default.
        QTest::newRow("blank around true") << QByteArray(" true") << false << true;
    }

    void switches()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, trueRule);
        QFETCH(bool, falseRule);
        QByteArray lines;
        // A lone "=" is this table's sign for a key that is present without a value. It cannot go
        // through the branch below, which would write "==" into the file.
        if (line == "=") {
            lines = "EnableWeChat4Login=\nShowSSOLogin=\n";
        } else if (!line.isEmpty()) {
            lines = "EnableWeChat4Login=" + line + "\nShowSSOLogin=" + line + "\nEnableH5Preload=" + line +
                    "\n"
                    "DefaultValueHighFPS=" +
                    line + "\n";
        }
        auto app = make(lines);
        QCOMPARE(app->getEnableWeChat4Login(), trueRule);
        QCOMPARE(app->getShowSSOLogin(), falseRule);
        // For the other two rows EnableH5Preload and DefaultValueHighFPS are not in the file, so
        // nothing is expected of them here.
        if (!line.isEmpty() && line != "=") {
            QCOMPARE(app->getEnableH5Preload(), trueRule);
            QCOMPARE(app->getDefaultValueHighFPS(), falseRule);
        }
    }

    void numbers_data()
    {
        QTest::addColumn<QByteArray>("value"); // empty: the key is missing
        QTest::addColumn<int>("frameRate");
        QTest::addColumn<int>("privoxyPortStart");
        QTest::newRow("missing") << QByteArray() << 30 << 61000;
        // Zero counts as no value and gives the defaults, while the negative number two rows
        // further down is passed on unchanged.
        QTest::newRow("zero") << QByteArray("0") << 30 << 61000;
        QTest::newRow("not a number") << QByteArray("fast") << 30 << 61000;
        QTest::newRow("negative") << QByteArray("-5") << -5 << -5;
        QTest::newRow("value") << QByteArray("25") << 25 << 25;
        // The 0x prefix is understood: 2 * 16 + 0 = 32. A decimal-only reading would fail and give
        // 30 and 61000.
        QTest::newRow("hexadecimal") << QByteArray("0x20") << 32 << 32;
    }

    void numbers()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, frameRate);
        QFETCH(int, privoxyPortStart);
        auto app = make(value.isEmpty() ? QByteArray() : "FrameRate=" + value + "\nPrivoxyPortStart=" + value + "\n");
        QCOMPARE(app->getFrameRate(), frameRate);
        QCOMPARE(app->getPrivoxyPortStart(), privoxyPortStart);
        // No row writes these two keys, so their defaults must hold whatever the other numbers
        // are.
        QCOMPARE(app->getPrivoxyPortCount(), 10);
        QCOMPARE(app->getDefaultValueBandwidth(), 2048);
    }

    void textsAndSpecialKeys()
    {
        // The last three bytes are the UTF-8 form of U+4F60. Read in a one-byte encoding they
        // would become three characters and the address comparison would fail. ThemeColor is
        // present but empty, which has to give the default colour just as a missing key does.
        auto app = make("URLProtocol=zelvio\nPrivacyPolicyULR=http://p/\nThemeColor=\n"
                        "EmbeddedWebBrowserType=QtWebEngine\nConfInfoAddress=https://h/\xe4\xbd\xa0\n");
        QCOMPARE(app->getURLProtocol(), QStringLiteral("zelvio"));
        QCOMPARE(app->getURLProtocol2(), QString());
        QCOMPARE(app->getPrivacyPolicyULR(), QStringLiteral("http://p/"));
        QCOMPARE(app->getConfInfoAddress(), QStringLiteral("https://h/") + QChar(0x4f60));
        QCOMPARE(app->getThemeColor(), QStringLiteral("#4381ff"));
        QVERIFY(app->isEmbeddedWebBrowserQtWebEngine());

        auto other = make("ThemeColor=#000000\nEmbeddedWebBrowserType=webview2\n");
        QCOMPARE(other->getThemeColor(), QStringLiteral("#000000"));
        QVERIFY(!other->isEmbeddedWebBrowserQtWebEngine());
        QCOMPARE(make(QByteArray())->getThemeColor(), QStringLiteral("#4381ff"));
    }

    // Names are matched without regard to case, but blanks are not cut off: " opengl" is unknown
    // and ends, like vulkan or a missing key, at mode 1.
    void renderMode_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("mode");
        QTest::newRow("missing") << QByteArray() << 1;
        QTest::newRow("sdk") << QByteArray("RenderMode=sdk\n") << 0;
        QTest::newRow("upper case") << QByteArray("RenderMode=OPENGL\n") << 2;
        QTest::newRow("mixed case") << QByteArray("RenderMode=OpenGLes\n") << 3;
        QTest::newRow("d3d12") << QByteArray("RenderMode=d3d12\n") << 4;
        QTest::newRow("extra blank") << QByteArray("RenderMode= opengl\n") << 1;
        QTest::newRow("unknown") << QByteArray("RenderMode=vulkan\n") << 1;
    }

    void renderMode()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, mode);
        // The capture has to exist before make() and getRenderMode() run, or the line they log
        // would be missed.
        qv_test::LogCapture log;
        QCOMPARE(make(line)->getRenderMode(), mode);
        QVERIFY(log.contains(QStringLiteral("renderMode in app config:")));
    }

    void renderModeNames()
    {
        // The known modes run from 0 to 4. One step outside at either end gives the name of mode
        // 1, and a null name leads to that mode too.
        QCOMPARE(CAppConfigUtils::getRenderModeName(-1), QStringLiteral("qimage"));
        QCOMPARE(CAppConfigUtils::getRenderModeName(5), QStringLiteral("qimage"));
        QCOMPARE(CAppConfigUtils::getRenderModeName(3), QStringLiteral("openglES"));
        QCOMPARE(CAppConfigUtils::getRenderModeByName(nullptr), 1);
        QCOMPARE(CAppConfigUtils::getRenderModeByName("D3D12"), 4);
    }

    void openGLMode_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("attribute");
        QTest::newRow("missing") << QByteArray() << int(Qt::AA_UseOpenGLES);
        QTest::newRow("empty") << QByteArray("DefaultValueAppOpenGLMode=\n") << int(Qt::AA_UseOpenGLES);
        QTest::newRow("desktop") << QByteArray("DefaultValueAppOpenGLMode=desktop\n") << int(Qt::AA_UseDesktopOpenGL);
        QTest::newRow("ES") << QByteArray("DefaultValueAppOpenGLMode=ES\n") << int(Qt::AA_UseOpenGLES);
        QTest::newRow("angle") << QByteArray("DefaultValueAppOpenGLMode=angle\n") << int(Qt::AA_UseOpenGLES);
        QTest::newRow("software") << QByteArray("DefaultValueAppOpenGLMode=Software\n")
                                  << int(Qt::AA_UseSoftwareOpenGL);
        // The one row that expects 0 and not one of the three OpenGL attributes. An unknown word
        // such as gles2 is treated like a missing key and gives AA_UseOpenGLES.
        QTest::newRow("Default") << QByteArray("DefaultValueAppOpenGLMode=Default\n") << 0;
        QTest::newRow("other") << QByteArray("DefaultValueAppOpenGLMode=gles2\n") << int(Qt::AA_UseOpenGLES);
    }

    void openGLMode()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, attribute);
        QCOMPARE(make(line)->getDefaultValueAppOpenGLMode(), attribute);
    }

    // An address is split into the https flag, the port and the bare host. Scheme and path are
    // dropped, and a port that is not given follows from the flag: 443 with https, otherwise 80.
    void cloudServer_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("https");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("host");
        QTest::newRow("empty") << QString() << false << 80 << QString();
        QTest::newRow("https without port") << "https://cloud.example" << true << 443 << "cloud.example";
        QTest::newRow("http with port") << "http://cloud.example:8080" << false << 8080 << "cloud.example";
        QTest::newRow("other scheme with port") << "ftp://cloud.example:2121" << false << 2121 << "cloud.example";
        QTest::newRow("port then slash") << "https://host:8443/" << true << 8443 << "host";
        QTest::newRow("port then path") << "https://host:443/path" << true << 443 << "host";
        QTest::newRow("path without port") << "http://host/path/x" << false << 80 << "host";
        QTest::newRow("no scheme") << "cloud.example" << false << 80 << "cloud.example";
        QTest::newRow("no scheme but https prefix") << "https-cloud.example" << true << 443 << "https-cloud.example";
        // "abc" is no number, so the port falls back to 443 for https; the text after the colon
        // still does not end up in the host.
        QTest::newRow("bad port") << "https://host:abc/" << true << 443 << "host";
        QTest::newRow("IPv4 loopback") << "http://127.0.0.1:8080" << false << 8080 << "127.0.0.1";
    }

    void cloudServer()
    {
        QFETCH(QString, address);
        QFETCH(bool, https);
        QFETCH(int, port);
        QFETCH(QString, host);
        // Only the row named empty has a null address, and it leaves the key out of the file
        // altogether.
        auto app = make(address.isNull() ? QByteArray() : "CloudLocationServerAddress=" + address.toUtf8() + "\n");
        QCOMPARE(app->m_bCloudUseHttps, https);
        QCOMPARE(app->m_iCloudServerPort, port);
        QCOMPARE(app->m_qstrCloudServerAddress, host);
    }

    void missingFileIsCreatedEmpty()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("app-config.ini"));
        qv_test::LogCapture log;
        {
            CAppConfigUtils app(path);
            QVERIFY(log.contains(QStringLiteral("Failed to open CAppConfigUtils")));
            QCOMPARE(app.getFrameRate(), 30);
            QVERIFY(app.getEnableAudioCall());
        }
        // Checked once the object is gone, so anything written during its life or at its end would
        // show. The file must exist with no bytes in it: the defaults are not saved.
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(QFileInfo(path).size(), qint64(0));
    }

    void damagedFileIsUsedInPartAndNeverChanged_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Each content has a good FrameRate line ahead of the damage, and that value must still be
        // found.
        QTest::newRow("header without ]") << QByteArray("[Config]\nFrameRate=25\n[Broken\nx=1\n");
        QTest::newRow("binary tail") << bytes("[Config]\nFrameRate=25\n\x00\xff\xfe\x01\n");
        QTest::newRow("truncated line") << QByteArray("[Config]\nFrameRate=25\nURLProto");
    }

    void damagedFileIsUsedInPartAndNeverChanged()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("app-config.ini"));
        writeAll(path, content);
        {
            CAppConfigUtils app(path);
            QCOMPARE(app.getFrameRate(), 25);
        }
        QCOMPARE(readAll(path), content);
        // No backup copy may appear beside the file either.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".bak")));
    }

    void singletonKeepsTheFirstInstance()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        writeAll(first.filePath(QStringLiteral("app-config.ini")), "[Config]\nFrameRate=11\n");
        writeAll(second.filePath(QStringLiteral("app-config.ini")), "[Config]\nFrameRate=22\n");
        // Holds as long as no earlier test in this process has called initInstance() without
        // releasing the instance again.
        QVERIFY(!CAppConfigUtils::instance());
        // initInstance() is given the directory, while the constructor used elsewhere takes the
        // path of the file itself.
        CAppConfigUtils::initInstance(first.path());
        CAppConfigUtils *instance = CAppConfigUtils::instance();
        QVERIFY(instance);
        // A second call changes nothing: the pointer stays the same and the frame rate is still
        // 11, not the 22 of the second directory.
        CAppConfigUtils::initInstance(second.path());
        QCOMPARE(CAppConfigUtils::instance(), instance);
        QCOMPARE(instance->getFrameRate(), 11);
        CAppConfigUtils::releaseInstance();
        QVERIFY(!CAppConfigUtils::instance());
        // Releasing again with no instance left must do no harm.
        CAppConfigUtils::releaseInstance();
    }

    void shippedDeploymentDefaults()
    {
        const QString shipped = qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/app/files/app-config.ini");
        QVERIFY2(QFileInfo::exists(shipped), qPrintable(shipped));
        // This is the real file in the source tree, so its bytes are kept and compared at the end:
        // loading it must not alter it.
        const QByteArray before = readAll(shipped);
        {
            CAppConfigUtils app(shipped);
            QCOMPARE(app.m_qstrCloudServerAddress, QStringLiteral("127.0.0.1"));
            QVERIFY(!app.getURLProtocol().isEmpty());
            // The two protocol names must differ in the shipped file. An empty second name would
            // pass, because the first is already known not to be empty.
            QVERIFY(app.getURLProtocol() != app.getURLProtocol2());
            QVERIFY(app.getConfInfoAddress().startsWith(QLatin1String("http://127.0.0.1")));
            QVERIFY(app.isEmbeddedWebBrowserQtWebEngine());
        }
        QCOMPARE(readAll(shipped), before);
    }
};

QTEST_GUILESS_MAIN(TstAppConfigUtils)
#include "tst_appconfigutils.moc"
