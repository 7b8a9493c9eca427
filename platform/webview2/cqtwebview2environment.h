#pragma once

#include "platform/webview2/webview2api.h"

#include <QPointer>
#include <QString>

#include <memory>

#include <QWebEngineProfile>

namespace zv_app {
namespace platform {
namespace webview2 {

// One user-data folder: a named Qt WebEngine profile whose storage and cache live inside that folder.
class CQtWebView2Environment : public ICoreWebView2Environment,
                               public std::enable_shared_from_this<CQtWebView2Environment>
{
public:
    explicit CQtWebView2Environment(const QString &userDataFolder);
    ~CQtWebView2Environment() override;

    HRESULT CreateCoreWebView2Controller(WId parentWindow,
                                         CreateCoreWebView2ControllerCompletedHandler handler) override;

    QWebEngineProfile *profile() const { return m_pProfile; }
    QString userDataFolder() const { return m_qstrUserDataFolder; }
    // The profile name for a folder: the same folder always gives the same name.
    static QString profileNameFor(const QString &userDataFolder);

private:
    QString m_qstrUserDataFolder;
    QPointer<QWebEngineProfile> m_pProfile;
};

} // namespace webview2
} // namespace platform
} // namespace zv_app
