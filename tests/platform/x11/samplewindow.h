#pragma once

// Another program's window for the X11 tests: the test binary runs itself with "--sample-window TITLE RRGGBB"
// and the child shows a window of that colour with a green icon, then obeys lines on its standard input:
// "move X Y", "minimize", "restore", "quit". It prints "ready <window id>" once the window is shown.

#include "platform/x11/cx11display.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTextStream>
#include <QWidget>
#include <QtTest>

#include <cstring>
#include <unistd.h>

namespace sample_window {

inline int runIfAsked(int argc, char **argv, bool &ran)
{
    ran = argc >= 4 && std::strcmp(argv[1], "--sample-window") == 0;
    if (!ran)
        return 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(argv[2]));
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(QLatin1Char('#') + QLatin1String(argv[3])));
    window.setPalette(palette);
    QPixmap icon(48, 48);
    icon.fill(QColor(0, 200, 0));
    window.setWindowIcon(QIcon(icon));
    window.setGeometry(200, 150, 400, 300);
    window.show();
    QTimer::singleShot(300, [&window] { QTextStream(stdout) << "ready " << window.winId() << Qt::endl; });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[256] = {0};
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0) {
            app.quit();
            return;
        }
        const QStringList words = QString::fromUtf8(line).simplified().split(QLatin1Char(' '));
        if (words.value(0) == QLatin1String("move"))
            window.move(words.value(1).toInt(), words.value(2).toInt());
        else if (words.value(0) == QLatin1String("minimize"))
            window.showMinimized();
        else if (words.value(0) == QLatin1String("restore"))
            window.showNormal();
        else if (words.value(0) == QLatin1String("quit"))
            app.quit();
    });
    return app.exec();
}

// Starts the child; returns its window id, 0 when it did not come up.
inline quint32 start(QProcess &child, const QString &title, const QString &rgb)
{
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--sample-window"), title, rgb});
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start();
    if (!child.waitForStarted(5000))
        return 0;
    QByteArray out;
    if (!QTest::qWaitFor(
            [&] {
                out += child.readAllStandardOutput();
                return out.contains('\n');
            },
            15000))
        return 0;
    const QList<QByteArray> words = out.simplified().split(' ');
    return words.size() == 2 && words.at(0) == "ready" ? words.at(1).toUInt() : 0;
}

inline void send(QProcess &child, const QByteArray &command)
{
    child.write(command + '\n');
    child.waitForBytesWritten(1000);
}

inline void stop(QProcess &child)
{
    if (child.state() == QProcess::NotRunning)
        return;
    send(child, "quit");
    if (!child.waitForFinished(5000)) {
        child.kill();
        child.waitForFinished(2000);
    }
}

// Starts openbox and waits until it manages the screen.
inline bool startWindowManager(QProcess &wm)
{
    wm.setProgram(QStringLiteral("openbox"));
    wm.setArguments({QStringLiteral("--sm-disable")});
    wm.start();
    if (!wm.waitForStarted(5000))
        return false;
    return QTest::qWaitFor(
        [] {
            zv_app::platform::CX11Display display;
            return display.isOpen() &&
                   !display.cardinals(display.root(), display.atom("_NET_SUPPORTING_WM_CHECK"), 33 /* WINDOW */, 1)
                        .empty();
        },
        10000);
}

inline void stopWindowManager(QProcess &wm)
{
    wm.terminate();
    if (!wm.waitForFinished(5000))
        wm.kill();
}

} // namespace sample_window
