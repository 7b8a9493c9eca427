/*
 * Checks that secrets travel through the keychain and stay out of files and logs, first on the
 * bare store and then through the user configuration. Most tests write with one object, let it go
 * out of scope and read back with a new one, so that a value can come from the keychain and not
 * from memory. Loads and writes are asynchronous: a test has to wait for the load signal or for
 * pending writes before it drops an object or reads a result.
 */
#include "helpers/csecretstore.h"
#include "helpers/cuserconfigutils.h"

#include "support/logcapture.h"

#include <QtTest>

using zv_app::helpers::CSecretStore;
using zv_app::helpers::CUserConfigUtils;

// Runs against a real Secret Service (a private gnome-keyring in a private D-Bus session).
class TstSecretStore : public QObject
{
    Q_OBJECT
private:
    // The random number keeps entries left in the keyring by another test or an earlier run from
    // being taken for this test's own.
    static QString uniqueService(const char *what)
    {
        return QStringLiteral("tst_secretstore %1 %2")
            .arg(QLatin1String(what))
            .arg(QRandomGenerator::global()->generate());
    }

    // Loads a store and waits for the answer.
    static bool load(CSecretStore &store, bool *available = nullptr)
    {
        // The spy has to exist before startLoad(), or a signal sent from within that call would be
        // missed. In that case wait() sees no further signal and returns false after its timeout,
        // so the spy's own list decides whether the load was answered.
        QSignalSpy loaded(&store, &CSecretStore::sigLoaded);
        store.startLoad();
        if (!loaded.wait(30000) && loaded.isEmpty())
            return false;
        if (available)
            *available = loaded.at(0).at(0).toBool();
        return true;
    }

    // Every file below HOME that contains the text.
    static QStringList filesContaining(const QByteArray &text)
    {
        QStringList hits;
        // Hidden entries are included because settings often live in dot folders. The search
        // compares raw bytes, so it finds clear text but not an encoded form, and files that
        // cannot be opened are passed over.
        QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
                hits << path;
        }
        return hits;
    }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase() makes Qt Test skip the test functions, so a missing bus is
        // reported once and not as a row of timeouts.
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "needs the KEYRING test environment");
    }

    void roundTripAndDelete()
    {
        const QString service = uniqueService("roundtrip");
        const QString key = QStringLiteral("LoginToken");
        {
            CSecretStore store(service, {key});
            // Set before the load: kept, and written once the keychain has answered.
            QVERIFY(store.setValue(key, QStringLiteral("t0ken-A81")));
            QCOMPARE(store.value(key), QStringLiteral("t0ken-A81"));
            bool available = false;
            QVERIFY(load(store, &available));
            QVERIFY(available);
            QCOMPARE(store.availability(), CSecretStore::Availability::Available);
            QVERIFY(store.waitForPendingWrites(30000));
        }
        {
            CSecretStore store(service, {key});
            // The entry exists in the keychain by now, but value() stays empty until this store
            // has loaded.
            QCOMPARE(store.value(key), QString());
            QVERIFY(load(store));
            QCOMPARE(store.value(key), QStringLiteral("t0ken-A81"));
            QSignalSpy written(&store, &CSecretStore::sigWriteFinished);
            // Setting an empty value deletes the entry. The write is reported through the signal,
            // whose second argument tells whether it succeeded, and the next store confirms that
            // the key is gone.
            QVERIFY(store.setValue(key, QString()));
            QTRY_COMPARE_WITH_TIMEOUT(written.count(), 1, 30000);
            QCOMPARE(written.at(0).at(1).toBool(), true);
        }
        CSecretStore store(service, {key});
        QVERIFY(load(store));
        QVERIFY(!store.hasValue(key));
        QVERIFY(filesContaining("t0ken-A81").isEmpty());
    }

    void valueSetDuringLoadWins()
    {
        const QString service = uniqueService("race");
        const QString key = QStringLiteral("EnterprisePassword");
        {
            CSecretStore store(service, {key});
            QVERIFY(load(store));
            QVERIFY(store.setValue(key, QStringLiteral("old-pw")));
            QVERIFY(store.waitForPendingWrites(30000));
        }
        {
            CSecretStore store(service, {key});
            // No event loop runs between startLoad() and setValue(), so the new value is set while
            // the load is under way. The answer, which carries "old-pw", must not overwrite
            // "new-pw" in memory.
            store.startLoad();
            QVERIFY(store.setValue(key, QStringLiteral("new-pw")));
            QTRY_VERIFY_WITH_TIMEOUT(store.isLoaded(), 30000);
            QCOMPARE(store.value(key), QStringLiteral("new-pw"));
            QVERIFY(store.waitForPendingWrites(30000));
        }
        // A third store shows that the new value also reached the keychain, since the check above
        // could be met from memory alone.
        CSecretStore store(service, {key});
        QVERIFY(load(store));
        QCOMPARE(store.value(key), QStringLiteral("new-pw"));
    }

    void userConfigurationKeepsSecretsInTheKeychain()
    {
        qv_test::LogCapture log;
        const QString path = QDir::homePath() + QStringLiteral("/secrets/config.ini");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        {
            CUserConfigUtils cfg(path);
            cfg.loadSecrets();
            QTRY_VERIFY_WITH_TIMEOUT(cfg.areSecretsLoaded(), 30000);
            QVERIFY(cfg.setEnterprisePassword(QStringLiteral("Ent-Pw-4471")));
            QVERIFY(cfg.setLoginToken(QStringLiteral("Login-Tk-9930")));
            QVERIFY(cfg.setProxyPassword(QStringLiteral("Proxy-Pw-2217")));
            cfg.setEnterpriseUser(QStringLiteral("alice"));
            cfg.setProxyUser(QStringLiteral("proxyuser"));
            QVERIFY(cfg.secretStore()->waitForPendingWrites(30000));
            QVERIFY(!cfg.secretStore()->hasPendingWrites());
        }
        CUserConfigUtils cfg(path);
        QSignalSpy loaded(cfg.secretStore(), &CSecretStore::sigLoaded);
        cfg.loadSecrets();
        QVERIFY(loaded.wait(30000));
        QCOMPARE(loaded.at(0).at(0).toBool(), true);
        QCOMPARE(cfg.getEnterprisePassword(), QStringLiteral("Ent-Pw-4471"));
        QCOMPARE(cfg.getLoginToken(), QStringLiteral("Login-Tk-9930"));
        QCOMPARE(cfg.getProxyPassword(), QStringLiteral("Proxy-Pw-2217"));
        QCOMPARE(cfg.getEnterpriseUser(), QStringLiteral("alice"));

        // Both configuration objects have run by now, so the search covers the writing and the
        // reading side. The log has been captured since the start of the test.
        for (const char *secret : {"Ent-Pw-4471", "Login-Tk-9930", "Proxy-Pw-2217"}) {
            const QStringList hits = filesContaining(secret);
            QVERIFY2(hits.isEmpty(), qPrintable(hits.join(QLatin1Char(' '))));
            QVERIFY2(!log.contains(QString::fromLatin1(secret)), secret);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.contains("EnterpriseUser=alice"));
        // This one word covers the keys of the enterprise password and the proxy password. The
        // user name checked just before shows that the file really was written.
        QVERIFY(!content.contains("Password"));
        QVERIFY(!content.contains("LoginToken"));
    }

    void firstUseStartsTheLoad()
    {
        const QString path = QDir::homePath() + QStringLiteral("/lazy/config.ini");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QString service;
        {
            CUserConfigUtils cfg(path);
            // Constructing the configuration does not contact the keychain. The first setter of a
            // secret starts the load, and the value set at that moment still has to be written
            // once the keychain answers.
            QVERIFY(!cfg.secretStore()->isLoadStarted());
            QVERIFY(cfg.setLoginToken(QStringLiteral("Lazy-Tk-7788")));
            QVERIFY(cfg.secretStore()->isLoadStarted());
            QTRY_VERIFY_WITH_TIMEOUT(cfg.areSecretsLoaded(), 30000);
            QVERIFY(cfg.secretStore()->waitForPendingWrites(30000));
            // The service name is taken from the configuration, so that the plain store below
            // looks at the same entries after the configuration is gone.
            service = cfg.secretStore()->service();
        }
        CSecretStore store(service, {QStringLiteral("LoginToken")});
        QVERIFY(load(store));
        QCOMPARE(store.value(QStringLiteral("LoginToken")), QStringLiteral("Lazy-Tk-7788"));
        QVERIFY(filesContaining("Lazy-Tk-7788").isEmpty());
    }

    void clearTextSecretsOfOlderFilesMove()
    {
        const QString path = QDir::homePath() + QStringLiteral("/legacy/config.ini");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A version 2 file with a cloud account: initValues() makes CloudPassword readable as
            // the enterprise password before the keychain is asked. The proxy password sits in a
            // section of its own and has to move as well.
            f.write("[Config]\nConfigFileVersion=2\nServiceType=Cloud\nCloudUser=bob\nCloudPassword=Cloud-Pw-6612\n"
                    "LoginToken=Old-Tk-3391\n[NetworkProxy]\nPassword=Old-Proxy-5150\nUser=p\n");
        }
        {
            CUserConfigUtils cfg(path);
            cfg.initValues();
            QCOMPARE(cfg.getEnterprisePassword(), QStringLiteral("Cloud-Pw-6612"));
            QCOMPARE(cfg.getLoginToken(), QStringLiteral("Old-Tk-3391"));
            cfg.loadSecrets();
            // The files themselves are polled, because loadSecrets() returns before the clear text
            // has been taken out of them.
            QTRY_VERIFY_WITH_TIMEOUT(filesContaining("Cloud-Pw-6612").isEmpty() &&
                                         filesContaining("Old-Tk-3391").isEmpty() &&
                                         filesContaining("Old-Proxy-5150").isEmpty(),
                                     30000);
        }
        CUserConfigUtils cfg(path);
        cfg.loadSecrets();
        QTRY_VERIFY_WITH_TIMEOUT(cfg.areSecretsLoaded(), 30000);
        QCOMPARE(cfg.getEnterprisePassword(), QStringLiteral("Cloud-Pw-6612"));
        QCOMPARE(cfg.getLoginToken(), QStringLiteral("Old-Tk-3391"));
        QCOMPARE(cfg.getProxyPassword(), QStringLiteral("Old-Proxy-5150"));
        QCOMPARE(cfg.getEnterpriseUser(), QStringLiteral("bob"));
        QCOMPARE(cfg.getProxyUser(), QStringLiteral("p"));
    }

    void clearTextCloudPasswordOfACurrentFileMoves()
    {
        const QString path = QDir::homePath() + QStringLiteral("/current/config.ini");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // This file is at version 3 already and uses an enterprise account, so no account data
            // is carried over. The leftover CloudPassword must still leave the file, without
            // becoming the password of the account "ann".
            f.write("[Config]\nConfigFileVersion=3\nServiceType=Enterprise\nEnterpriseUser=ann\n"
                    "CloudPassword=Cur-Cloud-4420\n");
        }
        CUserConfigUtils cfg(path);
        cfg.initValues();
        cfg.loadSecrets();
        QTRY_VERIFY_WITH_TIMEOUT(filesContaining("Cur-Cloud-4420").isEmpty(), 30000);
        // Nothing else changed: the account's own password is not the cloud one.
        QCOMPARE(cfg.getEnterpriseUser(), QStringLiteral("ann"));
        QVERIFY(cfg.getEnterprisePassword() != QStringLiteral("Cur-Cloud-4420"));
    }
};

QTEST_GUILESS_MAIN(TstSecretStore)
#include "tst_secretstore.moc"
