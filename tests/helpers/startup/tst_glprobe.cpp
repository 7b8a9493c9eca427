/*
 * Tests how the program learns what OpenGL the machine offers and what it decides from that. A
 * helper process prints key=value lines, CGLProbe parses them into facts, and COpenGLDecision
 * turns the facts and the user's render mode into an application attribute. CGLProbeCache keeps a
 * good answer on disk for the next start and must drop it once the machine or the environment
 * differs. The helper path is state shared within CGLProbe, and the cache tests also change
 * environment variables, so tests that touch either put them back for those that follow.
 */
#include "app/copengldecision.h"
#include "helpers/cglprobe.h"
#include "helpers/cglprobecache.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using zv_app::COpenGLDecision;
using zv_app::helpers::CGLProbe;
using zv_app::helpers::CGLProbeCache;
using zv_app::helpers::GLProbeInfo;

class TstGLProbe : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void parseGarbage();
    void decision_data();
    void decision();
    void supportAskedOnlyWhenNeeded();
    void realHelper();
    void answer_data();
    void answer();
    void oneHelperRunPerStart();
    void keptAnswer_data();
    void keptAnswer();
    void failedProbeNotKept();
};

void TstGLProbe::parse_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("iris");
    QTest::addColumn<bool>("radeon");
    QTest::addColumn<bool>("unusable");
    // The version is read from the start of its text: 4 and 5 here, not the 22.3.6 of Mesa further
    // on. The renderer name llvmpipe is what marks desktop GL as unusable.
    QTest::newRow("llvmpipe") << QByteArray("vendor=Mesa\nrenderer=llvmpipe (LLVM 15.0.6, 256 bits)\nversion=4.5 "
                                            "(Compatibility Profile) Mesa 22.3.6\n")
                              << 4 << 5 << false << false << true;
    QTest::newRow("gdi generic") << QByteArray("vendor=Microsoft\nrenderer=GDI Generic\nversion=1.1.0\n") << 1 << 1
                                 << false << false << true;
    QTest::newRow("iris") << QByteArray("vendor=Intel\nrenderer=Intel(R) Iris(R) Xe Graphics\nversion=4.6.0 - Build\n")
                          << 4 << 6 << true << false << false;
    // The same vendor as the row above, so the iris flag has to come from the renderer text.
    QTest::newRow("intel without iris") << QByteArray("vendor=Intel\nrenderer=Intel(R) UHD Graphics\nversion=4.6\n")
                                        << 4 << 6 << false << false << false;
    QTest::newRow("radeon") << QByteArray(
                                   "vendor=AMD\nrenderer=AMD Radeon(TM) Graphics (radeonsi)\nversion=4.6 (Core)\n")
                            << 4 << 6 << false << true << false;
    QTest::newRow("case matters") << QByteArray("vendor=x\nrenderer=LLVMPIPE\nversion=4.6\n") << 4 << 6 << false
                                  << false << false;
    // The text does not begin with a number, so both parts stay 0. The parser still leaves
    // unusable at false: judging a low version is the job of COpenGLDecision, not of the parser.
    QTest::newRow("no numbers") << QByteArray("vendor=x\nrenderer=y\nversion=OpenGL ES 3.2\n") << 0 << 0 << false
                                << false << false;
}

void TstGLProbe::parse()
{
    QFETCH(QByteArray, output);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(bool, iris);
    QFETCH(bool, radeon);
    QFETCH(bool, unusable);
    const GLProbeInfo info = CGLProbe::parseProbeOutput(output);
    // Holds for the row without version numbers too: 0.0 is a parsed answer, not a failed one.
    QVERIFY(info.succeeded);
    QCOMPARE(info.major, major);
    QCOMPARE(info.minor, minor);
    QCOMPARE(info.isIntelIris, iris);
    QCOMPARE(info.isAMDRadeon, radeon);
    QCOMPARE(info.desktopGLUnusable, unusable);
}

void TstGLProbe::parseGarbage()
{
    QVERIFY(!CGLProbe::parseProbeOutput("").succeeded);
    QVERIFY(!CGLProbe::parseProbeOutput("error=no display\n").succeeded);
    // Over-long texts are cut to 255 characters.
    const GLProbeInfo info = CGLProbe::parseProbeOutput("renderer=" + QByteArray(400, 'r') + "\nversion=4.6\n");
    QVERIFY(info.succeeded);
    QCOMPARE(qstrlen(info.renderer), 255u);
}

// The columns up to appMode are the input and the rest is the expected result. The attribute
// numbers are Qt's own: 15 is AA_UseDesktopOpenGL, 16 is AA_UseOpenGLES and 17 is
// AA_UseSoftwareOpenGL; 0 means that none is to be set.
void TstGLProbe::decision_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("unusable");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("supported");
    QTest::addColumn<int>("appMode");
    QTest::addColumn<bool>("wantES");
    QTest::addColumn<int>("newMode");
    QTest::addColumn<int>("attribute");
    QTest::addColumn<QString>("lastCache");
    // Mode 2 cannot stay when desktop GL is unusable, so it becomes 3. The attribute is the app
    // config's 16.
    QTest::newRow("gdi generic, opengl becomes openglES")
        << 2 << true << 1 << 1 << true << 16 << true << 3 << 16 << "set opengl setting to: AA_UseOpenGLES";
    // Versions are compared as major * 256 + minor: 4.5 gives 1029, one below the 1030 of 4.6, so
    // OpenGL ES is wanted although the probe did not say unusable. Mode 1 is not moved to 3; in
    // this table only mode 2 is.
    QTest::newRow("4.5 is below 4.6") << 1 << false << 4 << 5 << true << 16 << true << 1 << 16
                                      << "set opengl setting to: AA_UseOpenGLES";
    QTest::newRow("4.6 accepted") << 2 << false << 4 << 6 << true << 16 << false << 2 << 0
                                  << "checked app config, enable_opengles_20: 0";
    // Mode 3 asks for OpenGL ES by itself, even with a good 4.6 driver. The attribute still
    // follows the app config, here 15.
    QTest::newRow("4.6 but user wants openglES")
        << 3 << false << 4 << 6 << true << 15 << true << 3 << 15 << "set opengl setting to: AA_UseDesktopOpenGL";
    QTest::newRow("app config default sets nothing") << 2 << true << 0 << 0 << true << 0 << true << 3 << 0
                                                     << "Use opengl default setting and do not set opengl setting";
    // Without support the attribute stays 0 although the app config says 16, but the mode has
    // already moved from 2 to 3.
    QTest::newRow("no es support sets nothing")
        << 2 << true << 0 << 0 << false << 16 << true << 3 << 0 << "Not support openGL, use default";
    QTest::newRow("failed probe, qimage stays")
        << 1 << true << 0 << 0 << true << 17 << true << 1 << 17 << "set opengl setting to: AA_UseSoftwareOpenGL";
}

void TstGLProbe::decision()
{
    QFETCH(int, mode);
    QFETCH(bool, unusable);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(bool, supported);
    QFETCH(int, appMode);
    QFETCH(bool, wantES);
    QFETCH(int, newMode);
    QFETCH(int, attribute);
    QFETCH(QString, lastCache);
    COpenGLDecision::Input in;
    in.effectiveRenderMode = enums::renderModeFromIndex(mode);
    in.desktopGLUnusable = unusable;
    in.major = major;
    in.minor = minor;
    // Passed as functions, not values, so that decide() can leave them uncalled;
    // supportAskedOnlyWhenNeeded relies on this.
    in.supportDesktopOpengl = [supported]() { return supported; };
    in.appOpenGLMode = [appMode]() { return appMode; };
    const auto r = COpenGLDecision::decide(in);
    QCOMPARE(r.enableOpenGLES, wantES);
    QCOMPARE(enums::renderModeIndex(r.effectiveRenderMode), newMode);
    QCOMPARE(r.renderModeChanged, newMode != mode);
    QCOMPARE(r.attribute, attribute);
    // The cache holds the decision's messages in order: the mode it started from comes first and
    // the outcome last.
    QCOMPARE(r.cache.first(), QStringLiteral("effective render mode: %1").arg(mode));
    QCOMPARE(r.cache.last(), lastCache);
    // "unusable" is what the probe said, or what a too old version implies.
    QCOMPARE(r.desktopGLUnusable, unusable || major * 256 + minor < 0x406);
    // The message can name 3 outright, since each row that changes the mode ends there.
    if (newMode != mode)
        QVERIFY(r.cache.contains("desktop opengl is unusable, update effective render mode to: 3"));
}

void TstGLProbe::supportAskedOnlyWhenNeeded()
{
    int asked = 0;
    COpenGLDecision::Input in;
    in.effectiveRenderMode = enums::RenderModeType::OpenGL;
    in.desktopGLUnusable = false;
    in.major = 4;
    in.minor = 6;
    // Both functions count into the same variable, so a call to either one fails the test. Usable
    // 4.6 in OpenGL mode settles the decision before they are needed.
    in.supportDesktopOpengl = [&asked]() {
        ++asked;
        return true;
    };
    in.appOpenGLMode = [&asked]() {
        ++asked;
        return 16;
    };
    COpenGLDecision::decide(in);
    QCOMPARE(asked, 0);
}

void TstGLProbe::realHelper()
{
    const QString helper = qEnvironmentVariable("QV_BIN_DIR") + "/quorvane-glprobe";
    QVERIFY2(QFileInfo(helper).isExecutable(), qPrintable(helper));
    zv_app::helpers::CGLProbe::setHelperProgramForTest(helper);
    const GLProbeInfo info = zv_app::helpers::ProbeOpenGLInfo();
    // A machine without a driver is no fault of the helper, so the test is skipped rather than
    // failed. The skip also leaves out the checks below.
    if (!info.succeeded)
        QSKIP("no OpenGL driver reachable from the test environment");
    QVERIFY(qstrlen(info.renderer) > 0);
    QVERIFY(info.major >= 1);

    // A helper that crashes is a failed probe, not a crashed client.
    zv_app::helpers::CGLProbe::setHelperProgramForTest(QStringLiteral("/bin/false"));
    // /bin/false prints nothing and exits with 1. The good answer from above must not be served
    // again after the helper has changed.
    QVERIFY(!zv_app::helpers::ProbeOpenGLInfo().succeeded);
    zv_app::helpers::CGLProbe::setHelperProgramForTest(QString());
}

void TstGLProbe::answer_data()
{
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<bool>("es");
    const QByteArray both = "vendor=Mesa\nrenderer=llvmpipe\nversion=4.5 (Core Profile) Mesa\nes=1\n";
    QTest::newRow("both work") << true << 0 << both << true << true;
    // Exit code 1 rules out desktop GL only; the es line is still believed.
    QTest::newRow("no desktop context, ES works")
        << true << 1 << QByteArray("error=no context\nes=1\n") << false << true;
    QTest::newRow("desktop only") << true << 0 << QByteArray("version=3.3\nes=0\n") << true << false;
    QTest::newRow("no display") << true << 1 << QByteArray("error=no display\nes=0\n") << false << false;
    // A helper that crashed or hung answers nothing, whatever it printed before.
    QTest::newRow("crashed") << false << -1 << both << false << false;
    // The line has to be es=1 as a whole. A prefix test would take es=10 for a yes.
    QTest::newRow("es only as a prefix") << true << 0 << QByteArray("version=3.3\nes=10\n") << true << false;
}

void TstGLProbe::answer()
{
    QFETCH(bool, finished);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(bool, desktop);
    QFETCH(bool, es);
    // The leading true says that the helper was found, and it must come back unchanged even in the
    // row where the helper crashed.
    const CGLProbe::Answer a = CGLProbe::parseAnswer(true, finished, exitCode, output);
    QCOMPARE(a.info.succeeded, desktop);
    QCOMPARE(a.esSupported, es);
    QVERIFY(a.helperFound);
}

void TstGLProbe::oneHelperRunPerStart()
{
    // A helper that notes each run: the start asks it once, however often the facts are read afterwards.
    QTemporaryDir dir;
    const QString runs = dir.filePath("runs");
    const QString helper = dir.filePath("probe.sh");
    QFile script(helper);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Each run appends its arguments as one line to the runs file, then prints a good answer. The
    // doubled backslashes leave \n for the shell's printf to expand.
    script.write("#!/bin/sh\necho \"$@\" >> '" + runs.toUtf8() +
                 "'\nprintf 'vendor=V\\nrenderer=AMD Radeon(TM) Graphics\\nversion=4.6 X\\nes=1\\n'\n");
    // Closed before use: it flushes the text, and Linux refuses to execute a file that is still
    // open for writing.
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    CGLProbe::setHelperProgramForTest(helper);
    CGLProbe::startEarly();
    // The second call must not launch a second helper.
    CGLProbe::startEarly();
    int major = 0, minor = 0;
    // Each flag starts as the opposite of what is expected, so one that is never written shows up.
    bool iris = true, radeon = false, unusable = true;
    zv_app::helpers::PrintGLVersion(major, minor, iris, radeon, unusable);
    QCOMPARE(major, 4);
    QCOMPARE(minor, 6);
    QVERIFY(!iris && radeon && !unusable);
    QVERIFY(zv_app::helpers::supportDesktopOpengl());
    zv_app::helpers::PrintGLVersion(major, minor, iris, radeon, unusable);
    QCOMPARE(major, 4);
    CGLProbe::setHelperProgramForTest(QString());
    QFile log(runs);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Exactly one line proves a single run, whose only argument was --all. Another run during the
    // reads above would have added a second line.
    QCOMPARE(log.readAll(), QByteArray("--all\n"));
}

namespace {

// Replaces the whole file and creates missing parent folders. True only if every byte was
// accepted; empty data counts as success, since 0 bytes written equals size 0. A failed mkpath
// shows up as a failed open.
bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// A machine of files: the helper, one driver library, /sys and /proc facts and a local X server ":5".
struct FakeMachine
{
    QTemporaryDir dir;
    QString path(const QString &rel) const { return dir.filePath(rel); }
    bool build()
    {
        // The && chain stops at the first file that cannot be written. Two Xorg processes exist
        // from the start, 100 with start time 5551 and 200 with 9999 (field 22 of stat), while the
        // lock file names 100. Rewriting the lock file alone is then enough to stand for a
        // restarted server.
        return dir.isValid() && writeFile(path("bin/quorvane-glprobe"), "#!/bin/sh\n") &&
               writeFile(path("lib/libGLX_mesa.so.0"), "driver v1") &&
               writeFile(path("sys/class/drm/card0/device/vendor"), "0x8086\n") &&
               writeFile(path("sys/class/drm/card0/device/device"), "0x46a6\n") &&
               writeFile(path("sys/class/drm/card0-HDMI-A-1/status"), "connected\n") &&
               writeFile(path("proc/sys/kernel/osrelease"), "6.1.0-13-amd64\n") &&
               writeFile(path("proc/100/stat"), "100 (Xorg) S 1 100 100 0 -1 4194560 1 0 0 0 1 1 0 0 20 0 1 0 "
                                                "5551 0 0\n") &&
               writeFile(path("proc/200/stat"), "200 (Xorg) S 1 200 200 0 -1 4194560 1 0 0 0 1 1 0 0 20 0 1 0 "
                                                "9999 0 0\n") &&
               writeFile(path("x11/.X11-unix/X5"), "") && writeFile(path("x11/.X5-lock"), "       100\n");
    }
    // Gives a new object on each call, so a load after a store has to work from the file on disk.
    // The roots keep it away from the real /sys, /proc and X11 folders.
    CGLProbeCache cache() const
    {
        CGLProbeCache c(path("cache/glprobe-answer"), path("bin/quorvane-glprobe"));
        c.setRoots(path("sys"), path("proc"), path("x11"));
        return c;
    }
    // The lib line names the fake driver file, which links the kept answer to the library that one
    // of the rows overwrites.
    QByteArray output() const
    {
        return "vendor=Mesa\nrenderer=llvmpipe\nversion=4.5 Mesa\nes=1\nlib=" + path("lib/libGLX_mesa.so.0").toUtf8() +
               "\n";
    }
};

} // namespace

void TstGLProbe::keptAnswer_data()
{
    // What changes on the machine between the start that kept the answer and the next one; empty: nothing.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<bool>("reused");
    QTest::newRow("nothing changed") << QString() << QByteArray() << QByteArray() << true;
    // The new content is longer than "driver v1", so the size differs even if both writes fall
    // into the same clock tick.
    QTest::newRow("driver library updated")
        << "lib/libGLX_mesa.so.0" << QByteArray("driver v2.1") << QByteArray() << false;
    QTest::newRow("helper replaced") << "bin/quorvane-glprobe" << QByteArray("#!/bin/sh\nexit 0\n") << QByteArray()
                                     << false;
    // The lock now names process 200, which has another start time; the display is still :5.
    QTest::newRow("X server restarted") << "x11/.X5-lock" << QByteArray("       200\n") << QByteArray() << false;
    QTest::newRow("another graphics card")
        << "sys/class/drm/card0/device/device" << QByteArray("0x1234\n") << QByteArray() << false;
    QTest::newRow("new kernel") << "proc/sys/kernel/osrelease" << QByteArray("6.1.0-14-amd64\n") << QByteArray()
                                << false;
    QTest::newRow("software rendering asked for")
        << QString() << QByteArray() << QByteArray("LIBGL_ALWAYS_SOFTWARE") << false;
    QTest::newRow("another display") << QString() << QByteArray() << QByteArray("DISPLAY") << false;
    // Overwrites the kept answer itself. Its identity line reads only 00, so load() has to refuse
    // it although an exit code and an es line follow.
    QTest::newRow("damaged cache file") << "cache/glprobe-answer"
                                        << QByteArray("quorvane glprobe answer 1\nidentity "
                                                      "00\nexit 0\nes=1\n")
                                        << QByteArray() << false;
}

// Stores an answer, applies the one change of the row, then loads it through a new cache object as
// the next start would.
void TstGLProbe::keptAnswer()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, variable);
    QFETCH(bool, reused);
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray software = qgetenv("LIBGL_ALWAYS_SOFTWARE");
    // Matches the socket X5 and the lock file .X5-lock of the fake machine.
    qputenv("DISPLAY", ":5");
    qunsetenv("LIBGL_ALWAYS_SOFTWARE");
    FakeMachine m;
    QVERIFY(m.build());
    QVERIFY(m.cache().store(m.output(), 0));
    QFile::Permissions perms = QFileInfo(m.path("cache/glprobe-answer")).permissions();
    // The kept file must be readable and writable by its owner alone.
    QCOMPARE(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    if (!file.isEmpty())
        QVERIFY(writeFile(m.path(file), content));
    if (variable == "DISPLAY")
        qputenv("DISPLAY", ":6");
    else if (!variable.isEmpty())
        qputenv(variable.constData(), "1");
    QByteArray output;
    // Starts at -1 so that the 0 expected below can only come from load().
    int exitCode = -1;
    const bool hit = m.cache().load(&output, &exitCode);
    // Restored before the result is checked, because a failing QCOMPARE returns at once and would
    // leave the changed values to later tests. A null array means the variable was unset, which
    // differs from set but empty.
    if (display.isNull())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", display);
    if (software.isNull())
        qunsetenv("LIBGL_ALWAYS_SOFTWARE");
    else
        qputenv("LIBGL_ALWAYS_SOFTWARE", software);
    QCOMPARE(hit, reused);
    if (reused) {
        QCOMPARE(output, m.output());
        QCOMPARE(exitCode, 0);
        // The loaded text must still parse like a fresh one: llvmpipe gives a successful probe
        // whose desktop GL is unusable, and es=1 gives OpenGL ES support.
        const CGLProbe::Answer a = CGLProbe::parseAnswer(true, true, exitCode, output);
        QVERIFY(a.info.succeeded && a.esSupported && a.info.desktopGLUnusable);
    }
}

void TstGLProbe::failedProbeNotKept()
{
    // A probe that failed (no display yet, a driver that crashed) is asked again on the next start.
    FakeMachine m;
    QVERIFY(m.build());
    // The refusal must show in three places: the return value here, the load that finds nothing,
    // and no file left behind.
    QVERIFY(!m.cache().store("error=no display\nes=0\n", 1));
    QByteArray output;
    int exitCode = 0;
    QVERIFY(!m.cache().load(&output, &exitCode));
    QVERIFY(!QFileInfo::exists(m.path("cache/glprobe-answer")));
}

QTEST_GUILESS_MAIN(TstGLProbe)
#include "tst_glprobe.moc"
