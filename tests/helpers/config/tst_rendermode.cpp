/*
 * Writes an application ini and a user ini into a temporary folder, builds a user configuration on
 * them and checks which render mode number comes out. The order in a test is fixed: library paths
 * for Direct3D 12 first, then make(), then log capture, then initValues(), which picks the mode
 * and logs it. The captured log is how the tests learn whether the Direct3D 12 probe ran. The
 * application configuration and the library paths are shared by the whole process, so cleanup()
 * resets both after each data row.
 */
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "platform/d3d12support.h"

#include "support/logcapture.h"

#include <QtTest>

using zv_app::helpers::CAppConfigUtils;
using zv_app::helpers::CConfigUtils;
using zv_app::helpers::CUserConfigUtils;

namespace {

// QVERIFY returns from this helper alone when it fails. The test is marked as failed, but the
// caller carries on with whatever file is there.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const QString kD3D12Probe = QStringLiteral("Direct3D 12 feature level 12.1 device:");

} // namespace

class TstRenderMode : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_dir;

    // A null mode leaves the key out, while an empty one writes it without a value: QByteArray("")
    // as customMode gives the line "CustomRenderMode=". The application singleton is released and
    // made again so that it is built from the file just written.
    std::unique_ptr<CUserConfigUtils> make(const QByteArray &appMode, const QByteArray &customMode)
    {
        CAppConfigUtils::releaseInstance();
        writeAll(m_dir->filePath(QStringLiteral("app-config.ini")),
                 appMode.isNull() ? QByteArray("[Config]\n") : "[Config]\nRenderMode=" + appMode + "\n");
        CAppConfigUtils::initInstance(m_dir->path());
        const QString path = m_dir->filePath(QStringLiteral("config.ini"));
        writeAll(path,
                 customMode.isNull() ? QByteArray("[Config]\n") : "[Config]\nCustomRenderMode=" + customMode + "\n");
        return std::make_unique<CUserConfigUtils>(path);
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void cleanup()
    {
        // The singleton goes before the temporary folder it was initialised with is deleted.
        CAppConfigUtils::releaseInstance();
        m_dir.reset();
        zv_app::platform::setD3D12LibraryPathsForTesting({});
    }

    void effectiveMode_data()
    {
        QTest::addColumn<QByteArray>("appMode");    // null: no "RenderMode"
        QTest::addColumn<QByteArray>("customMode"); // null: no "CustomRenderMode"
        QTest::addColumn<bool>("d3d12");
        QTest::addColumn<int>("effective");
        QTest::addColumn<bool>("probed"); // whether the Direct3D 12 test ran
        QTest::newRow("nothing configured") << QByteArray() << QByteArray() << true << 1 << false;
        QTest::newRow("app d3d12 without support") << QByteArray("d3d12") << QByteArray() << false << 1 << true;
        QTest::newRow("app d3d12 with support") << QByteArray("d3d12") << QByteArray() << true << 4 << true;
        QTest::newRow("empty custom uses app") << QByteArray("opengl") << QByteArray("") << false << 2 << false;
        QTest::newRow("custom sdk beats app d3d12") << QByteArray("d3d12") << QByteArray("sdk") << false << 0 << false;
        QTest::newRow("custom in capitals") << QByteArray() << QByteArray("OPENGLES") << false << 3 << false;
        // An unknown custom name does not fall through to the application's setting: "metal" over
        // "opengl" gives 1, not 2. An empty custom value does fall through, as the "empty custom
        // uses app" row shows.
        QTest::newRow("custom unknown") << QByteArray("opengl") << QByteArray("metal") << false << 1 << false;
        QTest::newRow("custom d3d12 without support") << QByteArray("sdk") << QByteArray("D3D12") << false << 1 << true;
    }

    void effectiveMode()
    {
        QFETCH(QByteArray, appMode);
        QFETCH(QByteArray, customMode);
        QFETCH(bool, d3d12);
        QFETCH(int, effective);
        QFETCH(bool, probed);
        // The probe loads our Direct3D 12 layer, or a file that does not exist.
        const QString layer = qEnvironmentVariable("QV_BIN_DIR") +
                              (d3d12 ? QStringLiteral("/libd3d12lite.so") : QStringLiteral("/no-such-layer.so"));
        zv_app::platform::setD3D12LibraryPathsForTesting({layer, layer});
        auto cfg = make(appMode, customMode);
        qv_test::LogCapture log;
        cfg->initValues();
        // Field and getter are compared separately because the getter can return something else
        // than the field once m_bIsIntelIris is set.
        QCOMPARE(cfg->m_iEffectiveRenderMode, effective);
        QCOMPARE(cfg->getEffectiveRenderMode(), effective);
        QCOMPARE(log.contains(kD3D12Probe), probed);
        QVERIFY(log.contains(QStringLiteral("effective render mode:")));
    }

    void intelIrisReadsAsSoftwareExceptDirect3D_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("sdk") << 0 << 1;
        QTest::newRow("qimage") << 1 << 1;
        QTest::newRow("opengl") << 2 << 1;
        QTest::newRow("openglES") << 3 << 1;
        QTest::newRow("d3d12") << 4 << 4;
    }

    void intelIrisReadsAsSoftwareExceptDirect3D()
    {
        QFETCH(int, stored);
        QFETCH(int, read);
        auto cfg = make(QByteArray(), QByteArray());
        // The field is set directly, without initValues(), so no configuration decides the mode
        // here. With the flag on, 2 reads as 1 and 4 stays 4, and the field itself keeps the
        // stored number.
        cfg->m_iEffectiveRenderMode = stored;
        QCOMPARE(cfg->getEffectiveRenderMode(), stored);
        cfg->m_bIsIntelIris = true;
        QCOMPARE(cfg->getEffectiveRenderMode(), read);
        QCOMPARE(cfg->m_iEffectiveRenderMode, stored);
    }

    void customModeForTheSettingsWindow()
    {
        auto cfg = make(QByteArray("opengl"), QByteArray());
        cfg->initValues();
        // No choice of the user's: the effective mode is shown.
        QCOMPARE(cfg->getCustomRenderMode(), 2);

        cfg->setCustomRenderMode(2);
        QCOMPARE(cfg->getCustomRenderMode(), 2);
        // With desktop OpenGL marked unusable, the stored choice 2 reads as 3. The file is loaded
        // after that read and names "openglES", so the replacement is saved and not just returned.
        cfg->m_bDesktopOpenGLUnusable = true;
        QCOMPARE(cfg->getCustomRenderMode(), 3);
        CConfigUtils store;
        QVERIFY(store.load(cfg->configFilePath()));
        QCOMPARE(store.getString("Config", "CustomRenderMode", ""), std::string("openglES"));

        // There is no mode 7. It is saved as "qimage", the name of mode 1, which is also where an
        // unknown name ends up.
        cfg->setCustomRenderMode(7);
        QVERIFY(store.load(cfg->configFilePath()));
        QCOMPARE(store.getString("Config", "CustomRenderMode", ""), std::string("qimage"));
        // The running program keeps its mode; the choice applies at the next start.
        QCOMPARE(cfg->m_iEffectiveRenderMode, 2);
    }
};

QTEST_GUILESS_MAIN(TstRenderMode)
#include "tst_rendermode.moc"
