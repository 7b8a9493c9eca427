#pragma once

#include <QObject>
#include <QString>

namespace zv_app {
namespace platform {
namespace webview2 {

class CQtWebView2;

// The object the injected script calls on the private channel; one message per call.
class CQtWebView2Bridge : public QObject
{
    Q_OBJECT
public:
    CQtWebView2Bridge(CQtWebView2 *owner, QObject *parent);

    // payload: JSON {"s": whether the page posted a string, "m": the string, or the JSON of the value}
    Q_INVOKABLE void post(const QString &payload);

private:
    CQtWebView2 *m_pOwner;
};

} // namespace webview2
} // namespace platform
} // namespace zv_app
