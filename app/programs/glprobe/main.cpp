// Prints the OpenGL vendor, renderer and version of a desktop OpenGL context ("vendor=", "renderer=",
// "version=" lines), or with --es whether an OpenGL ES 2 context can be created ("es=1" / "es=0"), or with --all
// both, the desktop lines first, so that the client starts one helper for both questions.
// With --all it also names every shared library it had loaded ("lib=" lines): the driver files that gave the answer,
// so the client can tell whether a kept answer still holds.
// Exit code 0 when a context was made current (with --all: the desktop one), 1 otherwise. The client reads stdout.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

EGLDisplay openDisplay()
{
    // With an X server, the default display goes through it (as the client will); without one,
    // Mesa's surfaceless platform still reaches the driver.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
        EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr))
            return d;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr))
            return d;
    }
    return EGL_NO_DISPLAY;
}

void printLine(const char *key, const unsigned char *value)
{
    std::printf("%s=", key);
    if (value) {
        // One line per value: a newline inside a driver string must not fake another key.
        for (const unsigned char *p = value; *p; ++p)
            std::putchar((*p == '\n' || *p == '\r') ? ' ' : *p);
    }
    std::putchar('\n');
}

// Makes a context of the kind asked for current and prints what the client wants to know of it.
bool probe(EGLDisplay display, bool es)
{
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        std::printf(es ? "es=0\n" : "error=bind api\n");
        return false;
    }
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    es ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    EGLSurface surface = EGL_NO_SURFACE;
    if (eglChooseConfig(display, configAttribs, &config, 1, &count) && count > 0) {
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttribs);
    } else {
        config = nullptr; // surfaceless context with no config (EGL_KHR_no_config_context)
    }
    const EGLint esAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, es ? esAttribs : nullptr);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, surface, surface, context)) {
        std::printf(es ? "es=0\n" : "error=no context\n");
        if (context != EGL_NO_CONTEXT)
            eglDestroyContext(display, context);
        if (surface != EGL_NO_SURFACE)
            eglDestroySurface(display, surface);
        return false;
    }
    if (es) {
        std::printf("es=1\n");
    } else {
        printLine("vendor", glGetString(GL_VENDOR));
        printLine("renderer", glGetString(GL_RENDERER));
        printLine("version", glGetString(GL_VERSION));
    }
    std::fflush(stdout);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    if (surface != EGL_NO_SURFACE)
        eglDestroySurface(display, surface);
    return true;
}

void printLibraries()
{
    FILE *maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return;
    std::set<std::string> seen;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        const char *path = std::strchr(line, '/');
        if (!path)
            continue;
        std::string p(path);
        while (!p.empty() && (p.back() == '\n' || p.back() == '\r'))
            p.pop_back();
        if (p.find(".so") == std::string::npos || p.find(" (deleted)") != std::string::npos)
            continue;
        if (seen.insert(p).second)
            std::printf("lib=%s\n", p.c_str());
    }
    std::fclose(maps);
}

} // namespace

// The helper only reads strings of a context; it never draws. On AMD Zen processors Mesa's software rasteriser learns
// the processors' cache layout when its screen is created by moving the calling thread onto every processor in turn;
// each move waits until that processor runs it, which on a machine busy elsewhere took most of the helper's time
// (1-2 s against 0.3 s of its own work). Pinning decides only where the rasteriser's threads would draw, so the
// helper keeps every thread where the system put it: the strings and the libraries loaded are the same.
// Exported from the executable (see CMakeLists.txt), so it comes before the C library's for the driver loaded later.
extern "C" int pthread_setaffinity_np(pthread_t, size_t, const cpu_set_t *) noexcept
{
    return 0;
}

int main(int argc, char **argv)
{
    // Nothing is drawn or compiled here, so the driver's helper threads are not wanted: the software rasteriser
    // would start a drawing thread per processor for each of the two contexts and join them again, and the shader
    // cache a low-priority thread that the end of the program waits for. Neither changes a string the helper prints.
    ::setenv("LP_NUM_THREADS", "0", 1);
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    const bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;
    const bool es = argc > 1 && std::strcmp(argv[1], "--es") == 0;
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        std::printf(es ? "es=0\n" : all ? "error=no display\nes=0\n" : "error=no display\n");
        return 1;
    }
    bool ok = probe(display, es);
    if (all) {
        probe(display, true);
        printLibraries();
    }
    std::fflush(stdout);
    // The answer is out; tearing the driver down (its libraries' destructors, the display) would only make the
    // client wait longer. The system frees the rest and the X server drops the connection with it.
    std::_Exit(ok ? 0 : 1);
}
