/*
 * Answers whether a Direct3D 12 device of feature level 12.1 can be made by walking the real
 * creation chain: load two libraries, look up an entry point in each, then go from factory to
 * adapter to device. The library paths come from a mutex-guarded override that falls back, field
 * by field, to the layer beside the program. Guard structs undo each step on every way out, so the
 * probe keeps nothing open.
 */
#include "platform/d3d12support.h"

#include "platform/d3d12/d3d12lite.h"

#include <QByteArray>
#include <QDebug>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <dlfcn.h>

namespace zv_app {
namespace platform {

namespace {

QMutex g_pathsMutex;
D3D12LibraryPaths g_testPaths;

QString defaultLayerPath()
{
    // Beside the program; /proc/self/exe also works before the application object exists.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // The link has to be resolved first, because the folder of the unresolved path is /proc/self;
    // a program at /opt/app/prog gives /opt/app/libd3d12lite.so.
    return QFileInfo(program).absolutePath() + QStringLiteral("/libd3d12lite.so");
}

// Closes a library handle when it goes out of scope.
struct LibraryHandle
{
    void *handle = nullptr;
    ~LibraryHandle()
    {
        if (handle)
            dlclose(handle);
    }
};

// Gives back the one COM reference that an out parameter delivered. A copy of this struct would
// release the same reference twice.
template <class T>
struct Released
{
    T *object = nullptr;
    ~Released()
    {
        if (object)
            object->Release();
    }
};

} // namespace

D3D12LibraryPaths d3d12LibraryPaths()
{
    QMutexLocker locker(&g_pathsMutex);
    D3D12LibraryPaths paths = g_testPaths;
    // Only the local copy is filled in, so g_testPaths keeps its empty fields and a test may
    // override one path alone.
    if (paths.d3d12.isEmpty())
        paths.d3d12 = defaultLayerPath();
    if (paths.dxgi.isEmpty())
        paths.dxgi = defaultLayerPath();
    return paths;
}

void setD3D12LibraryPathsForTesting(const D3D12LibraryPaths &paths)
{
    QMutexLocker locker(&g_pathsMutex);
    g_testPaths = paths;
}

bool isD3D12Supported()
{
    using namespace d3d12lite;
    const D3D12LibraryPaths paths = d3d12LibraryPaths();
    bool supported = false;
    // The lambda lets a failed step return early with supported still false and yet reach the
    // closing log line.
    [&] {
        LibraryHandle d3d12{dlopen(QFile::encodeName(paths.d3d12).constData(), RTLD_NOW | RTLD_LOCAL)};
        if (!d3d12.handle) {
            qInfo() << "Failed to load d3d12.dll!" << dlerror();
            return;
        }
        auto createDevice = reinterpret_cast<PFN_D3D12_CREATE_DEVICE>(dlsym(d3d12.handle, "D3D12CreateDevice"));
        if (!createDevice) {
            qInfo() << "Failed to get D3D12CreateDevice function!";
            return;
        }
        // By default this opens the same file a second time. dlopen counts its opens, so each
        // handle needs its own dlclose.
        LibraryHandle dxgi{dlopen(QFile::encodeName(paths.dxgi).constData(), RTLD_NOW | RTLD_LOCAL)};
        if (!dxgi.handle) {
            qInfo() << "Failed to load dxgi.dll!" << dlerror();
            return;
        }
        auto createFactory = reinterpret_cast<PFN_CREATE_DXGI_FACTORY2>(dlsym(dxgi.handle, "CreateDXGIFactory2"));
        if (!createFactory) {
            qInfo() << "Failed to get CreateDXGIFactory2 function!";
            return;
        }
        Released<IDXGIFactory5> factory5;
        if (FAILED(createFactory(0, IID_PPV_ARGS(&factory5.object)))) {
            qInfo() << "CreateDXGIFactory2 Failed";
            return;
        }
        Released<IDXGIFactory6> factory6;
        if (FAILED(factory5.object->QueryInterface(IID_PPV_ARGS(&factory6.object)))) {
            qInfo() << "pIDXGIFactory5.As Failed";
            return;
        }
        Released<IDXGIAdapter1> adapter;
        if (FAILED(factory6.object->EnumAdapterByGpuPreference(0, DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE,
                                                               IID_PPV_ARGS(&adapter.object))))
            return;
        Released<ID3D12Device4> device;
        // Compared with S_OK itself, so another success code such as S_FALSE also answers false.
        supported = createDevice(adapter.object, D3D_FEATURE_LEVEL_12_1, IID_PPV_ARGS(&device.object)) == S_OK;
        // The objects are released before the libraries that made them are closed.
    }();
    qInfo() << "Direct3D 12 feature level 12.1 device:" << (supported ? "available" : "not available");
    return supported;
}

} // namespace platform
} // namespace zv_app
