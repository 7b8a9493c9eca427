#pragma once

#include "serverprocess.h"

#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

// The stand-in server with its update answer under test control, and an app-config.ini for the client that
// points the update check at it and holds the server's signing key.
class UpdateFixture
{
public:
    bool start(QString *why);
    // "none", "newer", "mandatory", "redirect", "missing", "stall", "badsig", "slow", "older" or "badsha".
    bool setAnswer(const QString &answer);
    // Rewrites app-config.ini; the public key is the server's unless another one is given.
    bool writeConfig(bool https, const QString &publicKey = QString(),
                     const QString &prefix = QStringLiteral("quorvane"));
    QString publicKeyBase64() const;
    QString caPath() const { return m_server.tlsDir() + QStringLiteral("/ca.pem"); }
    QString appFolder() const { return m_app.path(); }
    ServerProcess &server() { return m_server; }

private:
    ServerProcess m_server;
    QTemporaryDir m_app;
};
