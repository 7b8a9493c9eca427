#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QWebEngineView;
class QWebEnginePage;
class QWebChannel;
class QWebEngineProfile;

// What a page asked of its host: the method and its arguments, in order.
class RecordingBridge : public QObject
{
    Q_OBJECT
public:
    struct Call
    {
        QString method;
        QStringList args;
    };
    QList<Call> calls;

    int count(const QString &method) const;
    QStringList argsOf(const QString &method) const; // the last call's

public slots:
    void joinConf(const QString &confNumber, const QString &confPassword)
    {
        note("joinConf", {confNumber, confPassword});
    }
    void tokenExpired() { note("tokenExpired", {}); }
    void sendEmail(const QString &email) { note("sendEmail", {email}); }
    void pageCreated() { note("pageCreated", {}); }
    void p2pCall(const QString &peer) { note("p2pCall", {peer}); }
    void clearCache() { note("clearCache", {}); }
    void webLog(const QString &text) { note("webLog", {text}); }
    void oneKeyJoin(const QString &info) { note("oneKeyJoin", {info}); }
    void openBrowser(const QString &json) { note("openBrowser", {json}); }
    void authInfo(const QString &info) { note("authInfo", {info}); }
    void tpLoginResult(const QString &info) { note("tpLoginResult", {info}); }

private:
    void note(const QString &method, const QStringList &args) { calls.append(Call{method, args}); }
};

// A host for tests only: one QWebEngineView that trusts the server's test CA (and nothing else beyond the
// system's roots) and offers the page either the Qt WebChannel object "qtWebObj" or the message transport
// (window.chrome.webview.postMessage, recorded in the page).
class PageHost
{
public:
    enum class Transport { QtChannel, WebMessages };

    PageHost(const QString &caPath, Transport transport);
    ~PageHost();

    // Loads the page and waits until it reports itself created; false on a time-out or a failed load.
    bool load(const QUrl &url, int timeoutMs = 30000);
    QVariant js(const QString &script);
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000);
    bool waitForJs(const QString &script, int timeoutMs = 10000); // until the script gives true

    RecordingBridge &bridge() { return m_bridge; }
    QStringList posted(); // messages of the message transport
    int certificateErrorsAccepted() const;
    QImage grab();

private:
    RecordingBridge m_bridge;
    Transport m_transport;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<QWebEngineView> m_view;
    QWebEnginePage *m_page = nullptr;
    QWebChannel *m_channel = nullptr;
};
