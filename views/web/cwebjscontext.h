#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace zv_app {
namespace views {

// The script bridge object the Qt WebEngine host publishes as "qtWebObj": the page calls its slots.
class CWebJsContext : public QObject
{
    Q_OBJECT
public:
    explicit CWebJsContext(QObject *parent = nullptr);

    // The host tells the bridge whether the page that is calling may use it (the page's origin).
    void setCallerCheck(std::function<bool(const char *method)> check) { m_callerCheck = std::move(check); }

    // The parts of "tpLoginResult" in signal order; false for text that is not a JSON object.
    static bool parseTpLoginResult(const QString &info, QString *errorNo, QString *thirdPartyName, QString *code);

signals:
    void sigPageCreated();
    void sigJoinConf(QString confNumber, QString confPassword);
    void sigP2pCall(QString peerInfo);
    void sigOneKeyJoin(QString joinInfo);
    void sigOpenBrowser(QString strJson);
    void sigAuthInfo(QString info);
    void sigTpLoginResult(QString errorNo, QString thirdPartyName, QString code);

public slots:
    void joinConf(QString confNumber, QString confPassword);
    void tokenExpired();
    void sendEmail(QString qstrEmail);
    void pageCreated();
    void p2pCall(QString qstrPeerInfo);
    void clearCache();
    void webLog(QString logInfo);
    void oneKeyJoin(QString joinInfo);
    void openBrowser(QString strJson);
    void authInfo(QString qstrInfo);
    void tpLoginResult(QString qstrInfo);

private:
    bool allowed(const char *method) const;
    std::function<bool(const char *)> m_callerCheck;
};

} // namespace views
} // namespace zv_app
