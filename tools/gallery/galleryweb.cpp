/*
 * Decides whether web pages can be rendered in this run, starts a local server process for them on
 * request and waits for conditions inside a page. The decision has two halves: an initialiser that
 * runs before main asks for shared OpenGL contexts, and a later check confirms that the
 * application really came up on xcb. The server's process, folder and address live in one static
 * holder, whose destructor ends the process.
 */
#include "galleryweb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

#include <unistd.h>

namespace {

// When no platform is named, a non-empty DISPLAY counts as X.
bool onX()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.startsWith("xcb") || (platform.isEmpty() && !qgetenv("DISPLAY").isEmpty());
}

// Qt WebEngine needs OpenGL contexts shared between windows, which can only be asked for before the application
// object exists: this runs while the program's globals are built, before main. Chromium's sandbox refuses root.
const bool g_webRequested = [] {
    if (!onX())
        return false;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

struct ServerHolder
{
    // This body runs before the members are destroyed, so the process is dealt with before dir
    // removes the folder that holds its files.
    ~ServerHolder()
    {
        if (process && process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QProcess> process;
    QUrl url;
    bool tried = false;
};

ServerHolder &holder()
{
    static ServerHolder s_holder;
    return s_holder;
}

} // namespace

namespace gallery_web {

bool available()
{
    return g_webRequested && QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts) &&
           QGuiApplication::platformName() == QLatin1String("xcb");
}

QUrl server()
{
    ServerHolder &h = holder();
    // There is one attempt per run: after a failure, later calls return the empty address at once
    // instead of waiting up to 20 seconds again.
    if (h.tried)
        return h.url;
    h.tried = true;
    const QString bin = QCoreApplication::applicationDirPath();
    h.dir.reset(new QTemporaryDir);
    h.process.reset(new QProcess);
    h.process->setProcessChannelMode(QProcess::SeparateChannels);
    // Both ports are passed as 0, so the HTTP port in use has to be read from the server's output
    // below.
    h.process->start(bin + QStringLiteral("/quorvane-server"),
                     {QStringLiteral("--scenario"), bin + QStringLiteral("/scenarios/demo.json"),
                      QStringLiteral("--web"), bin + QStringLiteral("/server-web"), QStringLiteral("--tls-dir"),
                      h.dir->filePath(QStringLiteral("tls")), QStringLiteral("--upload-dir"),
                      h.dir->filePath(QStringLiteral("uploads")), QStringLiteral("--http-port"), QStringLiteral("0"),
                      QStringLiteral("--https-port"), QStringLiteral("0")});
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    while (!out.contains("ready\n") && timer.elapsed() < 20000) {
        // A false result may just be the 200 ms time-out, so only a process that has stopped ends
        // the loop early.
        if (!h.process->waitForReadyRead(200) && h.process->state() == QProcess::NotRunning)
            break;
        out += h.process->readAllStandardOutput();
    }
    const QRegularExpression http(QStringLiteral("^http 127\\.0\\.0\\.1:(\\d+)$"), QRegularExpression::MultilineOption);
    // Without a matching line the capture is empty and toInt gives 0, which the next check treats
    // as a failed start.
    const int port = http.match(QString::fromUtf8(out)).captured(1).toInt();
    if (!out.contains("ready\n") || port <= 0) {
        qWarning().noquote() << "the stand-in server did not start, web pages are left out:"
                             << QString::fromUtf8(h.process->readAllStandardError());
        return QUrl();
    }
    h.url = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    return h.url;
}

// Asks again after every false answer and handles events in between, so the page can go on loading
// while this waits.
bool waitForScript(QWebEngineView *view, const QString &script, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        bool answered = false;
        bool result = false;
        view->page()->runJavaScript(script, [&answered, &result](const QVariant &v) {
            result = v.toBool();
            answered = true;
        });
        QElapsedTimer wait;
        wait.start();
        while (!answered && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (answered && result)
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return false;
}

} // namespace gallery_web
