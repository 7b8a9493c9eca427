/*
 * Supplies the loader the program uses, either the shared Qt WebEngine one or one set by a test.
 * It reports the engine version, hands out one live environment per user-data folder and measures
 * windows in physical pixels. Injected faults live in a file-wide variable that the environment
 * code reads too, so they affect later creations until they are reset.
 */
#include "platform/webview2/cqtwebview2loader.h"

#include "platform/webview2/cqtwebview2.h"
#include "platform/webview2/cqtwebview2environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <qtwebenginecoreversion.h>

#include <cmath>

namespace zv_app {
namespace platform {
namespace webview2 {

namespace {
IWebView2Loader *g_testLoader = nullptr;
CQtWebView2Loader::TestFaults g_faults;
} // namespace

IWebView2Loader *webView2Loader()
{
    return g_testLoader ? g_testLoader : CQtWebView2Loader::instance();
}

void setWebView2LoaderForTest(IWebView2Loader *loader)
{
    g_testLoader = loader;
}

CQtWebView2Loader *CQtWebView2Loader::instance()
{
    static CQtWebView2Loader s_instance;
    return &s_instance;
}

void CQtWebView2Loader::setTestFaults(const TestFaults &faults)
{
    g_faults = faults;
}

CQtWebView2Loader::TestFaults CQtWebView2Loader::testFaults()
{
    return g_faults;
}

void CQtWebView2Loader::loseBrowserProcessForTest()
{
    for (CQtWebView2 *webView : CQtWebView2::liveWebViews())
        webView->loseBrowserProcess();
}

HRESULT CQtWebView2Loader::GetAvailableCoreWebView2BrowserVersionString(const QString &, QString *versionInfo)
{
    if (!versionInfo)
        return kE_INVALIDARG;
    if (m_bRuntimeMissing) {
        // Cleared so that a caller ignoring the result does not keep an old version string.
        versionInfo->clear();
        return kE_FILE_NOT_FOUND;
    }
    *versionInfo = QStringLiteral(QTWEBENGINECORE_VERSION_STR);
    return kS_OK;
}

HRESULT CQtWebView2Loader::CreateCoreWebView2EnvironmentWithOptions(
    const QString &, const QString &userDataFolder, CreateCoreWebView2EnvironmentCompletedHandler handler)
{
    // These checks fail synchronously, and the handler is then not called.
    if (!handler || userDataFolder.isEmpty())
        return kE_INVALIDARG;
    if (m_bRuntimeMissing)
        return kE_FILE_NOT_FOUND;
    if (g_faults.environment == Creation::FailAtOnce)
        return kE_FAIL;
    if (g_faults.environment == Creation::NeverComplete)
        return kS_OK;
    // Read now and captured, so changing the faults afterwards does not alter a request already
    // queued.
    const bool failLater = g_faults.environment == Creation::FailLater;
    // Different spellings of one folder must give one map key: from /home/u, both "data" and
    // "x/../data" become /home/u/data.
    const QString folder = QDir::cleanPath(QDir(userDataFolder).absolutePath());
    QTimer::singleShot(0, qApp, [this, folder, handler, failLater]() {
        if (failLater) {
            handler(kE_FAIL, nullptr);
            return;
        }
        // The map holds weak references, so it does not keep an environment alive. Looking it up
        // inside the timer lets two queued requests for one folder share the first one's
        // environment while somebody still holds it; an expired entry is replaced.
        std::shared_ptr<CQtWebView2Environment> env = m_environments.value(folder).lock();
        if (!env) {
            env = std::make_shared<CQtWebView2Environment>(folder);
            m_environments.insert(folder, env);
        }
        handler(kS_OK, env);
    });
    return kS_OK;
}

bool CQtWebView2Loader::GetWindowRect(WId window, QRect *rect)
{
    QWidget *widget = QWidget::find(window);
    if (!widget || !rect)
        return false;
    // At ratio 2 a 400 x 300 widget at (100, 50) is reported as 800 x 600 at (200, 100).
    const qreal ratio = widget->devicePixelRatioF();
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    *rect = QRect(int(std::lround(topLeft.x() * ratio)), int(std::lround(topLeft.y() * ratio)),
                  int(std::lround(widget->width() * ratio)), int(std::lround(widget->height() * ratio)));
    return true;
}

} // namespace webview2
} // namespace platform
} // namespace zv_app
