/*
 * Keeps secrets in memory and mirrors them to the system keychain through asynchronous QtKeychain
 * jobs. startLoad() reads the managed keys in parallel; the last answer settles whether the
 * keychain is reachable, with a probe write if the reads prove nothing, and finishLoad() then
 * announces the result and releases the queued writes. setValue() changes memory at once and puts
 * the write in m_pending, from where flushPending() moves it to m_inFlight and startWrite() runs
 * the job. One mutex guards this state; it is not recursive, so it is released before a signal is
 * emitted or another locking method is called.
 */
#include "helpers/csecretstore.h"

#include <qt5keychain/keychain.h>

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace zv_app {
namespace helpers {

namespace {

// Written once when every read came back empty: a read cannot tell a missing entry from a missing or locked
// keyring, a write can.
const char *const kProbeKey = "KeychainAvailabilityProbe";

} // namespace

CSecretStore::CSecretStore(const QString &service, const QStringList &keys, QObject *parent)
    : QObject(parent),
      m_qstrService(service),
      m_keys(keys)
{
}

CSecretStore::~CSecretStore()
{
    // Unfinished writes are reported here, not awaited. An owner that needs them stored calls
    // waitForPendingWrites() first. The log gets key names, not values.
    QMutexLocker locker(&m_mutex);
    if (!m_pending.isEmpty() || !m_inFlight.isEmpty())
        qWarning() << "Secret store closed with writes not finished, keys:" << (m_pending.keys() + m_inFlight.values());
}

QString CSecretStore::service() const
{
    return m_qstrService;
}

QStringList CSecretStore::keys() const
{
    return m_keys;
}

void CSecretStore::startLoad()
{
    // m_bLoadStarted is still unset at this point, so a call that comes too early does not use up
    // the one load.
    if (!QCoreApplication::instance()) {
        qWarning() << "Secret store: no application object yet, load postponed";
        return;
    }
    // The jobs must be created on the thread that owns this object. A call from another thread
    // posts itself there and returns before the load has started.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this] { startLoad(); }, Qt::QueuedConnection);
        return;
    }
    {
        // Flag and counter change together before the first job starts, so a second call leaves
        // here and each completion finds a valid count.
        QMutexLocker locker(&m_mutex);
        if (m_bLoadStarted)
            return;
        m_bLoadStarted = true;
        m_iReadsLeft = m_keys.size();
    }
    qInfo() << "Secret store: loading" << m_keys.size() << "entries of service" << m_qstrService;
    // With no keys no read would ever bring the counter to zero, so the probe has to finish the
    // load.
    if (m_keys.isEmpty()) {
        probeAvailability();
        return;
    }
    for (const QString &key : m_keys) {
        auto *job = new QKeychain::ReadPasswordJob(m_qstrService);
        job->setAutoDelete(true);
        // Without this a job could fall back to plain-text storage; with it QtKeychain reports an
        // error instead.
        job->setInsecureFallback(false);
        job->setKey(key);
        // Three outcomes are told apart: NoError is found, EntryNotFound is an ordinary absence,
        // and anything else counts as a hard failure of the keychain.
        connect(job, &QKeychain::Job::finished, this, [this, key](QKeychain::Job *finished) {
            auto *read = static_cast<QKeychain::ReadPasswordJob *>(finished);
            const QKeychain::Error error = read->error();
            if (error != QKeychain::NoError && error != QKeychain::EntryNotFound)
                qWarning() << "Secret store: reading" << key << "failed:" << read->errorString();
            onReadFinished(key, error == QKeychain::NoError, read->textData(),
                           error != QKeychain::NoError && error != QKeychain::EntryNotFound);
        });
        job->start();
    }
}

bool CSecretStore::isLoadStarted() const
{
    QMutexLocker locker(&m_mutex);
    return m_bLoadStarted;
}

bool CSecretStore::isLoaded() const
{
    QMutexLocker locker(&m_mutex);
    return m_bLoaded;
}

CSecretStore::Availability CSecretStore::availability() const
{
    QMutexLocker locker(&m_mutex);
    return m_availability;
}

// Runs once per key. With three keys m_iReadsLeft goes 3, 2, 1, 0, and only the call that reaches
// 0 goes on to judge the keychain.
void CSecretStore::onReadFinished(const QString &key, bool found, const QString &value, bool failed)
{
    bool done = false;
    {
        QMutexLocker locker(&m_mutex);
        if (found) {
            m_bAnyReadFound = true;
            // A value set while the load was running is newer than the stored one.
            if (!m_pending.contains(key) && !m_inFlight.contains(key))
                m_values.insert(key, value);
        }
        if (failed)
            m_bAnyReadFailedHard = true;
        done = --m_iReadsLeft == 0;
    }
    qInfo() << "Secret store: read" << key << (found ? "present" : "absent");
    if (!done)
        return;
    bool anyFound = false;
    bool anyFailed = false;
    {
        QMutexLocker locker(&m_mutex);
        anyFound = m_bAnyReadFound;
        anyFailed = m_bAnyReadFailedHard;
        // One found entry proves that the keychain answers, even if another read failed. Nothing
        // found and one hard failure means Unavailable; nothing found and no failure stays Unknown
        // and needs the probe.
        if (anyFound)
            m_availability = Availability::Available;
        else if (anyFailed)
            m_availability = Availability::Unavailable;
    }
    if (anyFound || anyFailed)
        finishLoad();
    else
        probeAvailability();
}

// Settles the Unknown case by writing a small entry, which stays in the keychain afterwards. The
// load is not complete until this job has answered.
void CSecretStore::probeAvailability()
{
    auto *job = new QKeychain::WritePasswordJob(m_qstrService);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(QString::fromLatin1(kProbeKey));
    job->setTextData(QStringLiteral("1"));
    connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job *finished) {
        const bool ok = finished->error() == QKeychain::NoError;
        if (!ok)
            qWarning() << "Secret store: keychain not writable:" << finished->errorString();
        {
            QMutexLocker locker(&m_mutex);
            m_availability = ok ? Availability::Available : Availability::Unavailable;
        }
        finishLoad();
    });
    job->start();
}

// Expects m_availability to be settled. Without a keychain the queued writes are dropped, but
// their values stay in m_values, so getters still answer for this run.
void CSecretStore::finishLoad()
{
    QStringList dropped;
    bool available = false;
    {
        QMutexLocker locker(&m_mutex);
        m_bLoaded = true;
        available = m_availability == Availability::Available;
        if (!available) {
            dropped = m_pending.keys();
            m_pending.clear();
        }
    }
    if (available) {
        qInfo() << "Secret store: loaded";
    } else {
        qWarning() << "Secret store: no keychain reachable; passwords and tokens are kept for this run only";
    }
    // Emitted from a copy after the lock is released, because a slot may call back into the store.
    for (const QString &key : dropped)
        emit sigWriteFinished(key, false);
    emit sigLoaded(available);
    flushPending();
}

QString CSecretStore::value(const QString &key) const
{
    QMutexLocker locker(&m_mutex);
    return m_values.value(key);
}

bool CSecretStore::hasValue(const QString &key) const
{
    QMutexLocker locker(&m_mutex);
    // An empty string counts as no value, in line with setValue(), where an empty value deletes
    // the entry.
    return !m_values.value(key).isEmpty();
}

bool CSecretStore::setValue(const QString &key, const QString &value)
{
    bool loaded = false;
    {
        QMutexLocker locker(&m_mutex);
        m_values.insert(key, value);
        if (m_availability == Availability::Unavailable) {
            locker.unlock();
            qWarning() << "Secret store: no keychain;" << key << "kept for this run only";
            return false;
        }
        // A newer value replaces one still waiting for the same key. If "a" is being written and
        // "b" and then "c" are set, only "c" is written after "a".
        m_pending.insert(key, value);
        loaded = m_bLoaded;
    }
    // Queued, so that the jobs start on the owning thread whichever thread called. Before the load
    // is done nothing is posted, as finishLoad() flushes the queue itself.
    if (loaded)
        QMetaObject::invokeMethod(this, "flushPending", Qt::QueuedConnection);
    // True means the write was accepted, not that it succeeded; sigWriteFinished brings the
    // outcome.
    return true;
}

bool CSecretStore::isWritePending(const QString &key) const
{
    QMutexLocker locker(&m_mutex);
    return m_pending.contains(key) || m_inFlight.contains(key);
}

bool CSecretStore::hasPendingWrites() const
{
    QMutexLocker locker(&m_mutex);
    return !m_pending.isEmpty() || !m_inFlight.isEmpty();
}

bool CSecretStore::waitForPendingWrites(int timeoutMs)
{
    if (!hasPendingWrites())
        return true;
    // Waiting is pointless if no load was started, since writes are held back until it ends, and
    // impossible off the owning thread, whose event loop delivers the answers.
    if (!isLoadStarted() || !QCoreApplication::instance() || QThread::currentThread() != thread()) {
        qWarning() << "Secret store: writes still queued and no way to run them now";
        return false;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    auto check = [this, &loop] {
        if (!hasPendingWrites())
            loop.quit();
    };
    // Queued, so the check runs after the emitting handler has returned and has started any
    // follow-up write.
    connect(this, &CSecretStore::sigWriteFinished, &loop, check, Qt::QueuedConnection);
    connect(this, &CSecretStore::sigLoaded, &loop, check, Qt::QueuedConnection);
    timer.start(timeoutMs);
    loop.exec();
    const bool done = !hasPendingWrites();
    if (!done)
        qWarning() << "Secret store: gave up waiting for keychain writes";
    return done;
}

void CSecretStore::flushPending()
{
    QList<QPair<QString, QString>> toStart;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_bLoaded || m_availability == Availability::Unavailable)
            return;
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            // A key gets one job at a time, as two could finish in the wrong order and leave the
            // older value stored. The entry waits here until the running job's handler flushes
            // again.
            if (m_inFlight.contains(it.key())) {
                ++it;
                continue;
            }
            toStart.append(qMakePair(it.key(), it.value()));
            m_inFlight.insert(it.key());
            it = m_pending.erase(it);
        }
    }
    for (const auto &entry : toStart)
        startWrite(entry.first, entry.second);
}

void CSecretStore::startWrite(const QString &key, const QString &value)
{
    QKeychain::Job *job = nullptr;
    const bool erase = value.isEmpty();
    if (erase) {
        auto *del = new QKeychain::DeletePasswordJob(m_qstrService);
        job = del;
    } else {
        auto *write = new QKeychain::WritePasswordJob(m_qstrService);
        write->setTextData(value);
        job = write;
    }
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [this, key, erase](QKeychain::Job *finished) {
        const QKeychain::Error error = finished->error();
        // Deleting an entry that does not exist reaches the wanted state, so it counts as success.
        const bool ok = error == QKeychain::NoError || (erase && error == QKeychain::EntryNotFound);
        if (ok)
            qInfo() << "Secret store:" << key << (erase ? "removed" : "stored");
        else
            qWarning() << "Secret store: could not store" << key << ":" << finished->errorString();
        bool more = false;
        {
            QMutexLocker locker(&m_mutex);
            // The key must leave m_inFlight before flushPending() runs, which would otherwise skip
            // the newer value waiting for it.
            m_inFlight.remove(key);
            more = m_pending.contains(key);
        }
        emit sigWriteFinished(key, ok);
        if (more)
            flushPending();
    });
    job->start();
}

} // namespace helpers
} // namespace zv_app
