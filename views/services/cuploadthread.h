#pragma once

#include <QString>
#include <QThread>

#include <atomic>

namespace zv_app {
namespace views {

// Packs the logs and hands them to the conference engine for upload when the server asks for them (a
// common-information event of type "upload_log" that the call controller passes on). One object in the
// process (instance()); the window manager deletes it at shutdown.
class CUploadThread : public QThread
{
    Q_OBJECT
public:
    explicit CUploadThread(QObject *parent = nullptr);
    ~CUploadThread() override;

    static CUploadThread *instance();
    static bool hasInstance();
    static void releaseInstance();

    void initialize();
    // Starts a packaging and upload unless one is running; the texts sent along are taken here, on the GUI
    // thread, from the call, login and engine state of this moment.
    void Tstart();
    void Tquit();

    // "<upload_log>", "<" + conference number + ">" while in a conference, "<from=" + requester + ">".
    static QString composeDescription(bool inConference, const QString &confNumber, const QString &requester);
    // The display name in a conference, else the signed-in user's name; then "#" + e-mail when signed in
    // with one.
    static QString composeContact(bool inConference, const QString &displayName, const QString &userName, bool loggedIn,
                                  const QString &email);

    QString zipFileName() const { return m_zipFileName; }
    QString tempDirPath() const { return m_tempDirPath; }
    QString description() const { return m_content; }
    QString contact() const { return m_contacts; }

public slots:
    void slotUploadFeedback(int number);

protected:
    void run() override;

private:
    void backupNeededLogFiles();
    void removeTempFiles();

    QString m_zipFileName;
    QString m_tempDirPath;
    QString m_content;
    QString m_contacts;
    std::atomic<int> m_owner{0}; // set on the upload thread, read by the outcome slot
};

} // namespace views
} // namespace zv_app
