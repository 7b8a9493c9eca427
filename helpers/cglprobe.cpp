/*
 * Learns what the graphics driver offers by running a helper process and parsing its "key=value"
 * lines. The first call of startEarly settles the source of the process's one answer: the cache
 * file, or a helper run on another thread; later readers get it through a shared future. An answer
 * from the cache is checked afterwards by refreshCachedAnswer, which updates or deletes the file
 * for the next start. The timeout and the test overrides are read when the probe starts, so they
 * must be set before that.
 */
#include "helpers/cglprobe.h"

#include "helpers/cearlylogcache.h"
#include "helpers/cglprobecache.h"
#include "helpers/cuserconfigutils.h"
#include "platform/cspawnedprogram.h"
#include "platform/csystemfacts.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>

#include <cstdio>
#include <cstring>
#include <future>
#include <mutex>

namespace zv_app {
namespace helpers {

// In milliseconds. Worker threads get a copy, so a change does not reach a run already under way.
int CGLProbe::s_iTimeoutMs = 5000;

namespace {

// Cuts the value to 255 bytes to leave room for the terminator: of 300 bytes the first 255 are
// kept.
void copyField(char (&field)[256], const QByteArray &value)
{
    const int n = qMin(value.size(), 255);
    std::memcpy(field, value.constData(), size_t(n));
    field[n] = 0;
}

// Looked for as case-sensitive substrings of the renderer name; the open bracket in the first is
// part of the match.
const char *const kSoftwareRenderers[] = {
    "D3D12 (", "llvmpipe", "softpipe", "swrast", "SwiftShader", "GDI Generic", "Microsoft Basic Render Driver"};

// Set only by tests; the product always runs the helper beside itself, whatever its environment says.
QString g_testHelperProgram;

} // namespace

void CGLProbe::setHelperProgramForTest(const QString &program)
{
    g_testHelperProgram = program;
}

QString CGLProbe::helperProgram()
{
    if (!g_testHelperProgram.isEmpty())
        return g_testHelperProgram;
    QString dir = CUserConfigUtils::m_qstrAppPath;
    // /proc/self/exe leads to the running binary's folder without a QCoreApplication, so the probe
    // can start before one exists.
    if (dir.isEmpty())
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return dir + QStringLiteral("/quorvane-glprobe");
}

// Sets all three flags afresh from the renderer name alone. Iris needs both marks, so "Intel(R)
// UHD Graphics" does not count. The flags are independent: a software layer that names an AMD chip
// sets two of them.
void CGLProbe::classifyRenderer(GLProbeInfo *info)
{
    const char *r = info->renderer;
    info->isIntelIris = std::strstr(r, "Intel(R)") && std::strstr(r, "Iris(R)");
    info->isAMDRadeon = std::strstr(r, "AMD Radeon(TM) Graphics") != nullptr;
    info->desktopGLUnusable = false;
    for (const char *name : kSoftwareRenderers) {
        if (std::strstr(r, name)) {
            info->desktopGLUnusable = true;
            break;
        }
    }
}

// A "version=" line decides success, even an empty one, which leaves 0.0. Without it the result is
// not succeeded, though vendor and renderer may be filled and the flags stay false.
GLProbeInfo CGLProbe::parseProbeOutput(const QByteArray &output)
{
    GLProbeInfo info;
    bool haveVersion = false;
    for (const QByteArray &line : output.split('\n')) {
        // Splits at the first "=" only, so a value may contain more of them; lines with no "=" or
        // no key are skipped.
        const int eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq);
        const QByteArray value = line.mid(eq + 1);
        if (key == "vendor")
            copyField(info.vendor, value);
        else if (key == "renderer")
            copyField(info.renderer, value);
        else if (key == "version") {
            copyField(info.version, value);
            haveVersion = true;
        }
    }
    if (!haveVersion)
        return info; // not succeeded
    if (info.version[0]) {
        int major = 0, minor = 0;
        // Both numbers must open the text: "4.6.0" gives 4 and 6, while "OpenGL ES 3.2" matches
        // nothing and leaves 0.0.
        if (std::sscanf(info.version, "%d.%d", &major, &minor) == 2) {
            info.major = major;
            info.minor = minor;
        }
    }
    classifyRenderer(&info);
    info.succeeded = true;
    return info;
}

namespace {
std::once_flag g_probeStarted;
// Shared because get is called repeatedly; a plain future gives up its value once.
std::shared_future<CGLProbe::Answer> g_probeAnswer;
// Set once by startEarly, before anyone reads them.
bool g_answerFromCache = false;
// The path chosen by startEarly, kept so that the refresh writes to the same file the answer was
// read from.
QString g_cacheFile;
// The helper run that checks a kept answer, after the first window is up.
std::mutex g_refreshMutex;
// Held here because the destructor of a future from std::async waits for its thread; a local one
// would block the caller of refreshCachedAnswer.
std::future<void> g_refresh;
// Tests: a cache file of their own (none unless they name one while their own helper runs).
QString g_testCacheFile;

// An empty result turns the cache off for both loading and storing, so a test helper's answers
// never land in the default file.
QString cacheFile()
{
    if (!g_testCacheFile.isEmpty())
        return g_testCacheFile;
    if (!g_testHelperProgram.isEmpty())
        return QString();
    return CGLProbeCache::defaultFile();
}

// found says only that an executable file was there; finished says that it ran to its end, and
// only then does the exit code count.
struct HelperRun
{
    bool found = false;
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
};

HelperRun runHelper(const QString &program, int timeoutMs)
{
    HelperRun run;
    if (!QFileInfo(program).isExecutable())
        return run;
    run.found = true;
    const auto result = platform::CSpawnedProgram::run(program, {QStringLiteral("--all")}, timeoutMs);
    run.finished = result.outcome == platform::CSpawnedProgram::Outcome::Finished;
    run.exitCode = result.exitCode;
    run.output = result.output;
    return run;
}

// Vendor and version text are left out, so a driver update that keeps the same major and minor
// numbers and renderer raises no warning.
bool sameAnswer(const CGLProbe::Answer &a, const CGLProbe::Answer &b)
{
    return a.helperFound == b.helperFound && a.esSupported == b.esSupported && a.info.succeeded == b.info.succeeded &&
           a.info.major == b.info.major && a.info.minor == b.info.minor &&
           a.info.desktopGLUnusable == b.info.desktopGLUnusable && a.info.isIntelIris == b.info.isIntelIris &&
           a.info.isAMDRadeon == b.info.isAMDRadeon && std::strcmp(a.info.renderer, b.info.renderer) == 0;
}
} // namespace

void CGLProbe::setCacheFileForTest(const QString &file)
{
    g_testCacheFile = file;
}

// The desktop facts need exit code 0, but the ES answer does not: exit code 1 with a line "es=1"
// gives esSupported true and info.succeeded false. An unfinished run keeps only helperFound,
// whatever it printed.
CGLProbe::Answer CGLProbe::parseAnswer(bool helperFound, bool finished, int exitCode, const QByteArray &output)
{
    Answer answer;
    answer.helperFound = helperFound;
    if (!finished)
        return answer;
    if (exitCode == 0)
        answer.info = parseProbeOutput(output);
    for (const QByteArray &line : output.split('\n'))
        if (line == "es=1")
            answer.esSupported = true;
    return answer;
}

void CGLProbe::startEarly()
{
    // Threads arriving together wait here until the lambda returns, so the future and the cache
    // flag are set for all of them afterwards.
    std::call_once(g_probeStarted, [] {
        const QString program = helperProgram();
        const int timeoutMs = s_iTimeoutMs;
        const QString file = cacheFile();
        g_cacheFile = file;
        if (!file.isEmpty()) {
            // The driver, display and helper are those of the kept answer: the start need not wait for the driver.
            // The helper still runs once, after the first window is up, to check it (refreshCachedAnswer).
            QByteArray output;
            int exitCode = -1;
            if (CGLProbeCache(file, program).load(&output, &exitCode)) {
                // A promise fulfilled at once yields a ready future, so answer() needs no separate
                // path for a kept answer. Only finished runs are stored, hence the two true
                // arguments.
                std::promise<Answer> kept;
                kept.set_value(parseAnswer(true, true, exitCode, output));
                g_probeAnswer = kept.get_future().share();
                g_answerFromCache = true;
                return;
            }
        }
        // Captures are copies because the thread outlives this lambda. A run that timed out or
        // crashed is not stored, so the next start asks again.
        g_probeAnswer = std::async(std::launch::async, [program, timeoutMs, file] {
                            const HelperRun run = runHelper(program, timeoutMs);
                            if (run.finished && !file.isEmpty())
                                CGLProbeCache(file, program).store(run.output, run.exitCode);
                            return parseAnswer(run.found, run.finished, run.exitCode, run.output);
                        }).share();
    });
}

CGLProbe::Answer CGLProbe::answer()
{
    startEarly();
    return g_probeAnswer.get();
}

bool CGLProbe::answerFromCache()
{
    // Needed before the read: it makes sure the flag has been set and is visible to this thread.
    startEarly();
    return g_answerFromCache;
}

void CGLProbe::refreshCachedAnswer()
{
    if (!answerFromCache())
        return;
    std::lock_guard<std::mutex> lock(g_refreshMutex);
    // The future stays valid after its run ends, so a second call never starts another run.
    if (g_refresh.valid())
        return;
    const QString program = helperProgram();
    const QString file = g_cacheFile;
    const int timeoutMs = s_iTimeoutMs;
    const Answer used = g_probeAnswer.get();
    g_refresh = std::async(std::launch::async, [program, file, timeoutMs, used] {
        const HelperRun run = runHelper(program, timeoutMs);
        // An unfinished run proves nothing about the driver, so the kept file stays as it is.
        if (!run.finished)
            return;
        const Answer now = parseAnswer(run.found, run.finished, run.exitCode, run.output);
        if (!CGLProbeCache(file, program).store(run.output, run.exitCode))
            QFile::remove(file); // a failed probe is not kept; the next start asks the driver again
        if (!sameAnswer(now, used))
            qWarning() << "OpenGL probe: the driver now answers differently from the kept answer this start used; "
                          "the next start uses the new one";
    });
}

void CGLProbe::waitForRefresh()
{
    // The refresh thread never takes this mutex, so waiting while holding it cannot deadlock. When
    // no refresh was started this returns at once.
    std::lock_guard<std::mutex> lock(g_refreshMutex);
    if (g_refresh.valid())
        g_refresh.wait();
}

// Blocks the calling thread for the run and bypasses both the shared answer and the cache file.
GLProbeInfo ProbeOpenGLInfo()
{
    const auto result = platform::CSpawnedProgram::run(CGLProbe::helperProgram(), {}, CGLProbe::s_iTimeoutMs);
    if (result.outcome != platform::CSpawnedProgram::Outcome::Finished || result.exitCode != 0)
        return GLProbeInfo();
    return CGLProbe::parseProbeOutput(result.output);
}

void PrintSystemInfo()
{
    CEarlyLogCache::append(QStringLiteral("processor count: %1, architecture: %2")
                               .arg(platform::CSystemFacts::processorCount())
                               .arg(platform::CSystemFacts::architectureCode()));
    const QString cpu = platform::CSystemFacts::cpuName();
    if (!cpu.isEmpty())
        CEarlyLogCache::append(QStringLiteral("cpu name: %1").arg(cpu));
    CEarlyLogCache::append(platform::CSystemFacts::formatDisplayAdapters(platform::CSystemFacts::displayAdapters()));
}

void PrintGLVersion(int &major, int &minor, bool &isIntelIris, bool &isAMDRadeon, bool &desktopGLUnusable)
{
    major = 0;
    minor = 0;
    isIntelIris = false;
    isAMDRadeon = false;
    // A failed probe must leave desktop OpenGL marked unusable; a default GLProbeInfo says false
    // here, so its flag is not copied on failure.
    desktopGLUnusable = true;
    qInfo() << "PrintGLVersion"
            << "begin to probe opengl version";
    const GLProbeInfo info = CGLProbe::answer().info;
    if (CGLProbe::answerFromCache())
        qInfo() << "OpenGL probe answer kept from an earlier start with the same driver, display and helper";
    if (!info.succeeded) {
        qInfo() << "OpenGL probe failed (driver exception caught), fallback to default";
        return;
    }
    major = info.major;
    minor = info.minor;
    isIntelIris = info.isIntelIris;
    isAMDRadeon = info.isAMDRadeon;
    desktopGLUnusable = info.desktopGLUnusable;
    qInfo() << "OpenGL vendor:" << info.vendor << ", renderer:" << info.renderer << ", version:" << info.version;
    qInfo() << "OpenGL version major:" << major << "  minor:" << minor << ", is intel iris:" << isIntelIris
            << ", is AMD Radeon:" << isAMDRadeon;
    if (desktopGLUnusable)
        qInfo() << "OpenGL renderer is a translation/software layer, desktop OpenGL is unusable and openglES(ANGLE) is "
                   "used";
}

// The messages speak of d3d, but the result rests on the helper alone: the first branch means its
// executable was not found, and a helper that was found but did not finish ends in the last one.
bool supportDesktopOpengl()
{
    const CGLProbe::Answer answer = CGLProbe::answer();
    if (!answer.helperFound) {
        qWarning() << "supportDesktopOpengl"
                   << "load d3d9.dll failed!";
        std::printf("load d3d9.dll failed!");
        CEarlyLogCache::append(QStringLiteral("load d3d9.dll failed!"));
        return false;
    }
    const bool ok = answer.esSupported;
    if (ok) {
        qInfo() << "create d3d engine successed!";
        std::printf("create d3d engine successed!\n");
        CEarlyLogCache::append(QStringLiteral("create d3d engine successed!"));
    } else {
        qWarning() << "create d3d engine failed!";
        std::printf("create d3d engine failed!\n");
        CEarlyLogCache::append(QStringLiteral("create d3d engine failed!"));
    }
    return ok;
}

} // namespace helpers
} // namespace zv_app
