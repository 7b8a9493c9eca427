#pragma once

#include "views/web/cwebbrowserwrapperform.h"
#include "views/web/cwebview2wrapperform.h"

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace qv_test {

// Stands in for the system browser and mail program: records what the client asked them to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    UrlRecorder()
    {
        for (const char *scheme : {"http", "https", "mailto", "file", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlRecorder() override
    {
        for (const char *scheme : {"http", "https", "mailto", "file", "ftp"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QStringList opened;

public slots:
    void open(const QUrl &url) { opened.append(url.toString()); }
};

// A page host of the given kind ("qt" or "webview2") for a page type, sized and placed on the test screen.
inline std::unique_ptr<zv_app::views::CWebBrowserBaseWgt> makeWebHost(const QString &kind,
                                                                      enums::WebBrowserUrlType type, const QSize &size)
{
    std::unique_ptr<zv_app::views::CWebBrowserBaseWgt> host;
    if (kind == QLatin1String("webview2"))
        host.reset(new zv_app::views::CWebView2WrapperForm(type));
    else
        host.reset(new zv_app::views::CWebBrowserWrapperForm(type));
    host->resize(size);
    host->move(30, 30);
    return host;
}

} // namespace qv_test
