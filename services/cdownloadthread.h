#pragma once

#include <QThread>

namespace zv_app {
namespace views {

// The update controller: checks the server for a newer client and, before a meeting is joined or started,
// tells the call path whether a mandatory update must come first. This form knows of no update: it logs the
// requests and never stops a join.
class CDownloadThread : public QThread
{
    Q_OBJECT
public:
    // The one controller, created without parent on first use.
    static CDownloadThread *instance();
    // Deletes the controller and clears the pointer (the exit does this).
    static void releaseInstance();
    static CDownloadThread *existingInstance();

    // Restarts the check in the given mode (3 check and announce, 1 silent, 2 announce again).
    void Tstart(int mode);
    // Runs the check that precedes a join on the stored result.
    void runModal();
    // True only after a modal check that found a mandatory update.
    bool retModal();

signals:
    void signal_updateMessage(bool toUpdate);

protected:
    void run() override;

private:
    explicit CDownloadThread(QObject *parent = nullptr);
    ~CDownloadThread() override;

    bool m_bMandatoryUpdateKnown = false;
    bool m_bModalRan = false;
    static CDownloadThread *s_pInstance;
};

} // namespace views
} // namespace zv_app
