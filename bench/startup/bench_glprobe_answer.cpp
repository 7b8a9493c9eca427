// The OpenGL probe's wait on the way to the first window: from starting the probe to having its answer, in a
// start with nothing kept (the helper runs) and in a later start (the kept answer is checked against the driver
// files, the display and the helper). Each start is a process of its own, runs interleaved.
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench-bin/bench_glprobe_answer [runs]
#include "helpers/cglprobe.h"
#include "helpers/cglprobecache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using zv_app::helpers::CGLProbe;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// One start: prints the milliseconds until the answer is known.
int oneStart(const char *argv0)
{
    // The helper beside the program, the cache where the program keeps it.
    const QString dir = QFileInfo(QFile::decodeName(argv0)).absolutePath();
    CGLProbe::setHelperProgramForTest(QDir(dir + "/../bin").absoluteFilePath(QStringLiteral("quorvane-glprobe")));
    CGLProbe::setCacheFileForTest(zv_app::helpers::CGLProbeCache::defaultFile());
    const auto start = std::chrono::steady_clock::now();
    CGLProbe::startEarly();
    const CGLProbe::Answer answer = CGLProbe::answer();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.1f %d %d\n", ms, CGLProbe::answerFromCache() ? 1 : 0, answer.info.succeeded ? 1 : 0);
    return 0;
}

double timedStart(const QString &self, const QString &cacheHome, bool *kept)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome);
    p.setProcessEnvironment(env);
    p.start(self, {QStringLiteral("--one")});
    p.waitForFinished(30000);
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    *kept = f.size() > 1 && f.at(1) == "1";
    return f.isEmpty() ? -1 : f.at(0).toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--one")
        return oneStart(argv[0]);
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir kept;
    bool fromCache = false;
    timedStart(self, kept.path(), &fromCache); // keeps the answer for the later starts
    std::vector<double> first, later;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir empty;
        first.push_back(timedStart(self, empty.path(), &fromCache));
        later.push_back(timedStart(self, kept.path(), &fromCache));
        std::printf("run %d: first start %.1f ms, later start %.1f ms%s\n", i + 1, first.back(), later.back(),
                    fromCache ? "" : " (answer not kept!)");
    }
    std::printf("OpenGL probe answer on the way to the first window, median of %d: first start %.1f ms, later start "
                "%.1f ms\n",
                runs, median(first), median(later));
    return 0;
}
