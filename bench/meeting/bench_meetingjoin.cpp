// From joining a meeting to its participants' video on the screen, in each render mode: the built program under
// openbox, signed in, joins the weekly review by number (the join dialog's Enter) several times; each time the
// whole screen is captured until the meeting window's video area shows video. The join's moment is the program's
// own log line of the accepted join, the video's the first capture that shows it (so the figure includes up to
// one capture's time, some tens of milliseconds). Prints the median and the spread per mode.
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QV_BIN_DIR=build/bin QV_SOURCE_DIR=. build/bench-bin/bench_meetingjoin
//   [mode ...]
// Modes: qimage opengl openglES sdk d3d12 (all by default). QV_BENCH_JOINS sets the joins per mode (default 5).
#include "support/e2e/e2eprogram.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <vector>

using qv_e2e::E2eProgram;

namespace {

// The wall-clock time of the last log line that matches, from the log's own time stamps (UTC).
QDateTime lastLogged(const QString &log, const QRegularExpression &line)
{
    QDateTime last;
    for (const QString &text : log.split(QLatin1Char('\n'))) {
        if (!text.contains(line))
            continue;
        const QDateTime t = QDateTime::fromString(text.left(23), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        if (t.isValid())
            last = t;
    }
    last.setTimeSpec(Qt::UTC);
    return last;
}

// One mode: a program of its own, signed in, joined and left `joins` times. Gives the milliseconds per join
// (empty when a step failed, with the reason on stderr).
std::vector<double> measureMode(const QString &mode, int joins)
{
    std::vector<double> figures;
    E2eProgram program;
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("RenderMode"), mode);
    QString error = program.start(setup);
    if (error.isEmpty())
        error = program.launch();
    if (error.isEmpty())
        error = program.signIn(QStringLiteral("demo.user"), QStringLiteral("demo-only-pass-1"));
    static const QRegularExpression joined(QStringLiteral("setRunningConfId: \"?9001001"));
    for (int i = 0; error.isEmpty() && i < joins; ++i) {
        error = program.joinByNumber(QStringLiteral("9001001"));
        if (!error.isEmpty())
            break;
        QDateTime seen;
        E2eProgram::waitUntil([&]() {
            const qv_e2e::Window meeting = program.mainWindow();
            if (meeting.geometry.width() < 1000)
                return false;
            const QImage screen = program.screen();
            const QDateTime at = QDateTime::currentDateTimeUtc();
            if (E2eProgram::distinctColours(screen, E2eProgram::meetingVideoArea(meeting)) < E2eProgram::kVideoColours)
                return false;
            seen = at;
            return true;
        });
        const QDateTime join = lastLogged(program.log(), joined);
        if (!seen.isValid() || !join.isValid()) {
            error = QStringLiteral("no video after the join: ") + program.keepScreen(QStringLiteral("no-video"));
            break;
        }
        figures.push_back(join.msecsTo(seen));
        error = program.leaveMeeting();
    }
    program.stop();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(mode), qPrintable(error));
        figures.clear();
    }
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStringList modes = app.arguments().mid(1);
    if (modes.isEmpty())
        modes = QStringList{QStringLiteral("qimage"), QStringLiteral("opengl"), QStringLiteral("openglES"),
                            QStringLiteral("sdk"), QStringLiteral("d3d12")};
    const int joins = qMax(
        1, qEnvironmentVariableIntValue("QV_BENCH_JOINS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_JOINS") : 5);
    std::printf("join to first video on the screen (ms), %d joins per render mode\n", joins);
    int failed = 0;
    for (const QString &mode : modes) {
        std::vector<double> figures = measureMode(mode, joins);
        if (figures.empty()) {
            std::printf("%-10s  failed\n", qPrintable(mode));
            ++failed;
            continue;
        }
        std::sort(figures.begin(), figures.end());
        std::printf("%-10s  median %6.0f  min %6.0f  max %6.0f\n", qPrintable(mode), figures[figures.size() / 2],
                    figures.front(), figures.back());
        std::fflush(stdout);
    }
    return failed == 0 ? 0 : 1;
}
