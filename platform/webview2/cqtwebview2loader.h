#pragma once

#include "platform/webview2/webview2api.h"

#include <QMap>
#include <QString>

#include <memory>

namespace zv_app {
namespace platform {
namespace webview2 {

class CQtWebView2Environment;

// The web-view surface on Qt WebEngine: an environment is one named profile per user-data folder, a
// controller a web view placed in the given native window.
class CQtWebView2Loader : public IWebView2Loader
{
public:
    static CQtWebView2Loader *instance();

    HRESULT GetAvailableCoreWebView2BrowserVersionString(const QString &browserExecutableFolder,
                                                         QString *versionInfo) override;
    HRESULT CreateCoreWebView2EnvironmentWithOptions(const QString &browserExecutableFolder,
                                                     const QString &userDataFolder,
                                                     CreateCoreWebView2EnvironmentCompletedHandler handler) override;
    bool GetWindowRect(WId window, QRect *rect) override;

    // The deployment setting that reports the runtime as not installed.
    void setRuntimeMissing(bool missing) { m_bRuntimeMissing = missing; }
    bool isRuntimeMissing() const { return m_bRuntimeMissing; }

    // ---- test seam: faults of the runtime, so the callers' recovery paths run for real ----
    enum class Creation { Normal, FailAtOnce, FailLater, NeverComplete };
    struct TestFaults
    {
        Creation environment = Creation::Normal;
        Creation controller = Creation::Normal;
    };
    static void setTestFaults(const TestFaults &faults);
    static TestFaults testFaults();
    // The browser process of every environment goes away: each web view raises a browser-process-exited
    // failure and answers every later call as disconnected.
    static void loseBrowserProcessForTest();

private:
    CQtWebView2Loader() = default;
    bool m_bRuntimeMissing = false;
    QMap<QString, std::weak_ptr<CQtWebView2Environment>> m_environments;
};

} // namespace webview2
} // namespace platform
} // namespace zv_app
