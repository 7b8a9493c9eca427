#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace zv_app {
namespace views {

// Logs every request of the Qt WebEngine pages (secrets in the address left out); changes nothing.
class CWebEngineUrlRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    explicit CWebEngineUrlRequestInterceptor(QObject *parent = nullptr);
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};

} // namespace views
} // namespace zv_app
