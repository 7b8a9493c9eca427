#pragma once

#include <QObject>

class QSocketNotifier;

namespace zv_app {
namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP into a signal on the GUI thread, so that a session logout, a service
// manager or Ctrl+C ends the program through its own exit sequence (leave the meeting, sign out, save,
// release the engines) instead of dying where it stands. The handler only writes the signal's number into a
// socket pair; everything else happens in the event loop.
class CTerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit CTerminationSignals(QObject *parent = nullptr);
    ~CTerminationSignals() override;

    // Installs the handlers; false when the socket pair or a handler could not be set up.
    bool install();

signals:
    void sigTerminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_pNotifier = nullptr;
};

} // namespace platform
} // namespace zv_app
