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
// Runs the probe, logs its findings and returns them.
void PrintGLVersion(int &major, int &minor, bool &isIntelIris, bool &isAMDRadeon, bool &desktopGLUnusable);
GLProbeInfo ProbeOpenGLInfo();
// Whether an OpenGL ES 2 context can be created (asked of the helper with "--es").
bool supportDesktopOpengl();

} // namespace helpers
} // namespace zv_app
