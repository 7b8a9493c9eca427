#include "helpers/csecretstore.h"
#include "helpers/cuserconfigutils.h"

#include <QtTest>

using zv_app::helpers::CSecretStore;
using zv_app::helpers::CUserConfigUtils;

// The program makes its configuration before the application object exists; the secrets must still load
// by themselves once it does, without anyone asking.
class TstSecretAutoLoad : public QObject
{
    Q_OBJECT
private slots:
    void secretsLoadOnceTheApplicationRuns()
    {
        CUserConfigUtils *cfg = CUserConfigUtils::instance();
        QVERIFY(cfg);
        QTRY_VERIFY_WITH_TIMEOUT(cfg->areSecretsLoaded(), 30000);
        QCOMPARE(cfg->secretStore()->availability(), CSecretStore::Availability::Available);
    }

    void cleanupTestCase() { CUserConfigUtils::releaseInstance(); }
};

int main(int argc, char *argv[])
{
    CUserConfigUtils::initInstance(argv[0]);
    QCoreApplication app(argc, argv);
    TstSecretAutoLoad test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_secretautoload.moc"
