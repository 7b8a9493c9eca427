#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

namespace zv_app {
namespace helpers {

// Passwords and tokens of the user configuration, kept in the system keychain (Secret Service through
// QtKeychain), never in a file. The keychain is slow and may wait on an unlock prompt, so nothing here blocks:
// startLoad() reads every entry once in the background; getters answer from memory; setters update memory
// and write through in the background. Whoever needs a secret early (automatic login) waits for sigLoaded.
//
// When no Secret Service can be reached, values live in memory for this run only: setters report that with
// false and sigWriteFinished(key, false); nothing is ever written in clear.
//
// Thread-safe: getters and setters may be called from any thread; jobs run on the thread that owns the
// object (the GUI thread), which needs a running event loop.
class CSecretStore : public QObject
{
    Q_OBJECT
public:
    enum class Availability { Unknown, Available, Unavailable };

    // service names the keychain entries; keys are the names of the secrets this store manages.
    CSecretStore(const QString &service, const QStringList &keys, QObject *parent = nullptr);
    ~CSecretStore() override;

    QString service() const;
    QStringList keys() const;

    // Starts reading every entry from the keychain. Needs the application object; without it the call only
    // logs and can be repeated later. Later calls do nothing.
    void startLoad();
    bool isLoadStarted() const;
    bool isLoaded() const;
    Availability availability() const;

    // The value held in memory (empty when none, or before the load has finished).
    QString value(const QString &key) const;
    bool hasValue(const QString &key) const;
    // Keeps the value in memory and writes it to the keychain in the background (an empty value deletes the
    // entry). False when the keychain is known to be unreachable: the value then lives for this run only.
    bool setValue(const QString &key, const QString &value);
    // True while a write for the key is queued or running.
    bool isWritePending(const QString &key) const;
    bool hasPendingWrites() const;
    // Runs the event loop until every queued write has finished, at most timeoutMs; for shutdown, while the
    // application object still exists. True when nothing is left to write.
    bool waitForPendingWrites(int timeoutMs);

signals:
    // The load finished; available tells whether the keychain answered.
    void sigLoaded(bool available);
    // A background write or delete of the key finished.
    void sigWriteFinished(const QString &key, bool ok);

private:
    Q_INVOKABLE void flushPending();
    void onReadFinished(const QString &key, bool found, const QString &value, bool failed);
    void finishLoad();
    void probeAvailability();
    void startWrite(const QString &key, const QString &value);

    const QString m_qstrService;
    const QStringList m_keys;

    mutable QMutex m_mutex;
    QHash<QString, QString> m_values;  // what getters answer
    QHash<QString, QString> m_pending; // writes not yet started
    QSet<QString> m_inFlight;          // keys with a job running
    Availability m_availability = Availability::Unknown;
    bool m_bLoadStarted = false;
    bool m_bLoaded = false;
    int m_iReadsLeft = 0;
    bool m_bAnyReadFound = false;
    bool m_bAnyReadFailedHard = false;
};

} // namespace helpers
} // namespace zv_app
