#include "models/engine/czvsdkmanager.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaType>
#include <QThreadPool>
#include <dlfcn.h>

#include "models/engine/czvsdkeventobserver.h"
#include "models/engine/czvsdkframemailbox.h"
#include "models/engine/czvsdkmanager_p.h"
#include "zvsdk/izveventcallback.h"
#include "zvsdk/zvsdkfactory.h"
#include "models/engine/zvmetatypes.h"

// Programs and tests that link the engine library use its entry points directly. Programs and tests built
// without it (they bring an engine of their own through setEngineFactory) must still link, so the library's
// entry points are weak references here: null when no library provides them. A linker that drops libraries
// only weakly referenced (--as-needed) leaves them null too; the library beside the program is then loaded
// explicitly. The program itself does not link it: the engine and the many libraries it needs would be loaded
// and relocated before main, on the way to the first window.
extern "C" {
zv::engine::IZVEngine *createZVEngine() __attribute__((weak));
void deleteZVEngine(zv::engine::IZVEngine *engine) __attribute__((weak));
}

namespace zv_app {
namespace models {

using namespace zv::engine;

CZVSdkManager *CZVSdkManager::s_pInstance = nullptr;

namespace {
CZVSdkManager::EngineCreateFn g_pfnCreate = nullptr;
CZVSdkManager::EngineDeleteFn g_pfnDelete = nullptr;

struct LibraryFactory
{
    CZVSdkManager::EngineCreateFn create = nullptr;
    CZVSdkManager::EngineDeleteFn destroy = nullptr;
};

QString libraryPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libzvsdk.so");
}

// The engine library's entry points: those linked in, else those of "libzvsdk.so" in the program's own folder.
// A loaded library stays loaded for the life of the process (a preload's handle is never closed either, so a
// later dlopen of the same file only takes another reference).
LibraryFactory libraryFactory()
{
    if (&::createZVEngine && &::deleteZVEngine)
        return {&::createZVEngine, &::deleteZVEngine};
    if (!QCoreApplication::instance())
        return {};
    const QString path = libraryPath();
    if (!QFile::exists(path))
        return {};
    void *library = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qWarning() << ZV_FN(createZVEngine) << "cannot load" << path << ::dlerror();
        return {};
    }
    LibraryFactory factory;
    factory.create = reinterpret_cast<CZVSdkManager::EngineCreateFn>(::dlsym(library, "createZVEngine"));
    factory.destroy = reinterpret_cast<CZVSdkManager::EngineDeleteFn>(::dlsym(library, "deleteZVEngine"));
    if (!factory.create || !factory.destroy) {
        qWarning() << ZV_FN(createZVEngine) << "no engine entry points in" << path;
        ::dlclose(library);
        return {};
    }
    qInfo() << ZV_FN(createZVEngine) << "engine library loaded from" << path;
    return factory;
}
} // namespace

void CZVSdkManager::initInstance()
{
    qInfo() << ZV_FN(initInstance);
    if (!s_pInstance)
        s_pInstance = new CZVSdkManager();
}

CZVSdkManager *CZVSdkManager::instance()
{
    return s_pInstance;
}

void CZVSdkManager::releaseInstance()
{
    qInfo() << ZV_FN(releaseInstance);
    if (s_pInstance) {
        emit s_pInstance->sigAboutToRelease();
        delete s_pInstance;
        s_pInstance = nullptr;
    }
    ZV_DONE(ZV_FN(releaseInstance));
}

void CZVSdkManager::setEngineFactory(EngineCreateFn create, EngineDeleteFn destroy)
{
    g_pfnCreate = create;
    g_pfnDelete = destroy;
}

void CZVSdkManager::preloadEngineLibrary()
{
    if (g_pfnCreate || (&::createZVEngine && &::deleteZVEngine) || !QCoreApplication::instance())
        return;
    const QByteArray path = QFile::encodeName(libraryPath());
    if (!QFile::exists(QFile::decodeName(path)))
        return;
    // On the global pool, which the application object waits for before it goes: the program never ends in the
    // middle of the load. A failure is reported where the manager loads the library itself.
    QThreadPool::globalInstance()->start([path]() { ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL); });
}

CZVSdkManager::CZVSdkManager()
    : QObject(nullptr)
{
    qInfo() << ZV_FN(CZVSdkManager);
    createZVEngine();
}

CZVSdkManager::~CZVSdkManager()
{
    qInfo() << ZV_FN(~CZVSdkManager);
    IZVEventHandler *handler = m_pEventObserver ? static_cast<IZVEventHandler *>(m_pEventObserver) : nullptr;
    if (m_pZVEngine) {
        // Release first: after it returns the engine calls back no more, so the observer can go last.
        qInfo() << ZV_FN(~CZVSdkManager) << "m_pZVEngine invoke release and unregisterEventHandler";
        m_pZVEngine->release();
        qInfo() << ZV_FN(~CZVSdkManager) << "release done";
        // The released engine has taken back every buffer it lent: frames still waiting are only forgotten.
        if (m_pFrameMailbox) {
            m_pFrameMailbox->discardAll(false);
            delete m_pFrameMailbox;
            m_pFrameMailbox = nullptr;
        }
        m_pZVEngine->unregisterEventHandler(handler);
        qInfo() << ZV_FN(~CZVSdkManager) << "unregister done";
        if (m_pfnDeleteEngine)
            m_pfnDeleteEngine(m_pZVEngine);
        else
            qWarning() << ZV_FN(~CZVSdkManager) << "no deleteZVEngine, engine left to its library";
        qInfo() << ZV_FN(~CZVSdkManager) << "delete zv engine done";
        m_pZVEngine = nullptr;
    }
    delete m_pFrameMailbox; // without an engine: nothing can be waiting
    m_pFrameMailbox = nullptr;
    if (m_pEventObserver) {
        qInfo() << ZV_FN(~CZVSdkManager) << "begin to delete observer";
        delete m_pEventObserver;
        m_pEventObserver = nullptr;
        qInfo() << ZV_FN(~CZVSdkManager) << "delete observer done";
    }
    ZV_DONE(ZV_FN(~CZVSdkManager));
}

void CZVSdkManager::createZVEngine()
{
    qInfo() << ZV_FN(createZVEngine);
    registerMetaTypes();
    m_pEventObserver = new CZVSdkEventObserver();
    m_pFrameMailbox = new CZVSdkFrameMailbox([this](ZVFrame &frame) { releaseFrame(frame); }, this);
    // The relay is complete before the handler is registered, so no event can arrive unrelayed.
    connectObserverSignals();

    EngineCreateFn create = g_pfnCreate;
    EngineDeleteFn destroy = g_pfnDelete;
    if (!create) {
        const LibraryFactory library = libraryFactory();
        create = library.create;
        destroy = library.destroy;
    }
    m_pZVEngine = create ? create() : nullptr;
    m_pfnDeleteEngine = destroy;
    if (!m_pZVEngine) {
        qCritical() << ZV_FN(createZVEngine) << "createZVEngine returned no engine, every engine call will fail";
    } else {
        IZVEventHandler *handler = m_pEventObserver ? static_cast<IZVEventHandler *>(m_pEventObserver) : nullptr;
        m_pZVEngine->registerEventHandler(handler);
    }
    ZV_DONE(ZV_FN(createZVEngine));
}

void CZVSdkManager::registerMetaTypes()
{
    // Registered by the names the signals are declared with, so the queued relay can copy every argument.
    registerConferenceMetaTypes();
    // The server list travels as a copy (the engine's collection is released by the observer).
    qRegisterMetaType<std::vector<ZVServerInfo>>("std::vector<zv::engine::ZVServerInfo>");
}

void CZVSdkManager::connectObserverSignals()
{
    using O = CZVSdkEventObserver;
    using M = CZVSdkManager;
    const O *o = m_pEventObserver;
    // Automatic connections: queued when the engine emits on its own thread, direct on the GUI thread.
    // Frames do not queue one by one: the engine thread leaves each in the mailbox, replacing an older frame of
    // the same stream that the GUI thread has not taken yet, and the GUI thread takes the latest of each.
#define QV_ZV_RELAY_Queued(name) connect(o, &O::name, this, &M::name);
#define QV_ZV_RELAY_Mailbox(name)                                                                                      \
    connect(o, &O::name, m_pFrameMailbox, &CZVSdkFrameMailbox::post, Qt::DirectConnection);                            \
    connect(m_pFrameMailbox, &CZVSdkFrameMailbox::frameReady, this, &M::name);
#define QV_ZV_RELAY_EVENT(name, params, relay) QV_ZV_RELAY_##relay(name)
    QV_ZV_ENGINE_EVENTS(QV_ZV_RELAY_EVENT)
#undef QV_ZV_RELAY_EVENT
#undef QV_ZV_RELAY_Mailbox
#undef QV_ZV_RELAY_Queued
}

} // namespace models
} // namespace zv_app
