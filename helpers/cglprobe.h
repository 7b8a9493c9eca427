#pragma once

#include <QByteArray>
#include <QString>

namespace zv_app {
namespace helpers {

// What the graphics driver reported in the probe helper program.
struct GLProbeInfo
{
    int major = 0;
    int minor = 0;
    bool isIntelIris = false;
    bool isAMDRadeon = false;
    bool desktopGLUnusable = false;
    char vendor[256] = {};
    char renderer[256] = {};
    char version[256] = {};
    bool succeeded = false;
};

// The probe runs the small program "quorvane-glprobe" beside the client: a driver that crashes takes
// only the helper down, and the probe then reports failure.
class CGLProbe
{
public:
    // What one run of the helper answered: the desktop OpenGL facts and whether OpenGL ES 2 works.
    struct Answer
    {
        GLProbeInfo info;
        bool helperFound = false;
        bool esSupported = false;
    };
    // Starts the helper once per process, on a thread of its own, asking both questions; later calls do nothing.
    // The program calls it first thing, so the driver is probed while the rest of the start-up goes on.
    static void startEarly();
    // The one answer of this process, waiting for the helper if it still runs (starting it if nobody did). When
    // an earlier start kept an answer and nothing that decides it has changed (CGLProbeCache), that answer is
    // ready at once and the helper does not run on the way to the first window.
    static Answer answer();
    static bool answerFromCache();
    // After the first window: runs the helper once in the background to check a kept answer and keep the fresh
    // one for the next start. Does nothing when this start asked the helper itself.
    static void refreshCachedAnswer();
    // Waits for that run, before the program ends.
    static void waitForRefresh();
    static void setCacheFileForTest(const QString &file);
    // Reads an answer from the output of a helper run with "--all".
    static Answer parseAnswer(bool helperFound, bool finished, int exitCode, const QByteArray &output);

    // Fills the info from the helper's "vendor=", "renderer=", "version=" lines and applies the rules:
    // version "%d.%d" at the start; Intel Iris, AMD Radeon and software/translation renderers by name.
    static GLProbeInfo parseProbeOutput(const QByteArray &output);
    static void classifyRenderer(GLProbeInfo *info);
    // The helper program: "quorvane-glprobe" in the program's folder (tests may name another).
    static QString helperProgram();
    static void setHelperProgramForTest(const QString &program);
    static int s_iTimeoutMs;
};

// Hardware facts into the early-log cache.
void PrintSystemInfo();
// Logs the findings of the start's one probe (CGLProbe::answer) and returns them.
void PrintGLVersion(int &major, int &minor, bool &isIntelIris, bool &isAMDRadeon, bool &desktopGLUnusable);
// Runs the helper for the desktop OpenGL facts now, whatever was asked before.
GLProbeInfo ProbeOpenGLInfo();
// Whether an OpenGL ES 2 context can be created, from the start's one probe.
bool supportDesktopOpengl();

} // namespace helpers
} // namespace zv_app
