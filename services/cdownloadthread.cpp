/*
 * Keeps one lazily created thread object whose requests are only logged, while the modal run also
 * sets a flag. That flag is read by retModal, so runModal has to come first or the answer is
 * false.
 */
#include "services/cdownloadthread.h"

#include <QDebug>

namespace zv_app {
namespace views {

CDownloadThread *CDownloadThread::s_pInstance = nullptr;

CDownloadThread *CDownloadThread::instance()
{
    if (!s_pInstance)
        s_pInstance = new CDownloadThread(nullptr);
    return s_pInstance;
}

CDownloadThread *CDownloadThread::existingInstance()
{
    return s_pInstance;
}

void CDownloadThread::releaseInstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

CDownloadThread::CDownloadThread(QObject *parent)
    : QThread(parent)
{
}

CDownloadThread::~CDownloadThread()
{
    // Destroying a QThread that is still running ends the program, so run() must have returned
    // first; wait() comes back at once if the thread was never started.
    requestInterruption();
    wait();
}

void CDownloadThread::Tstart(int mode)
{
    qInfo() << "zv_app::views::CDownloadThread::Tstart, mode:" << mode;
}

void CDownloadThread::runModal()
{
    qInfo() << "zv_app::views::CDownloadThread::runModal";
    m_bModalRan = true;
}

bool CDownloadThread::retModal()
{
    const bool stop = m_bModalRan && m_bMandatoryUpdateKnown;
    qInfo() << "ret: " << stop;
    return stop;
}

void CDownloadThread::run()
{
    qInfo() << "zv_app::views::CDownloadThread::run";
}

} // namespace views
} // namespace zv_app
