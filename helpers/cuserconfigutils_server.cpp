// The user configuration's server and account: the server in use (the enterprise one or the cloud), the
// remembered account and login, and the network proxy.
#include "helpers/cuserconfigutils.h"
#include "helpers/cuserconfigutils_p.h"

#include "helpers/userconfigkeys.h"

#include <QMutexLocker>
#include <QStandardPaths>

namespace zv_app {
namespace helpers {

using namespace userconfig_detail;

// ---------------------------------------------------------------------------------------------------------------
// server

QString CUserConfigUtils::getServerAddress()
{
    // A stored enterprise address takes precedence; the cloud host stands in while none is stored.
    // getServerPort and getUseHttps make the same choice, so the three answers describe one
    // server.
    const QString stored = getEnterpriseServerAddress();
    return stored.isEmpty() ? cloudServer().host : stored;
}

int CUserConfigUtils::getServerPort()
{
    // The lock spans the address test and the port read, so setServerInfo cannot switch servers
    // between them. getEnterpriseServerPort locks m_mutex again on the same thread, which means
    // the mutex has to be recursive.
    QMutexLocker locker(&m_mutex);
    if (!getEnterpriseServerAddress().isEmpty())
        return getEnterpriseServerPort();
    const CloudServer cloud = cloudServer();
    // Port 0 tells the caller that no server is known at all, neither an enterprise one nor a
    // cloud host.
    return cloud.host.isEmpty() ? 0 : cloud.port;
}

bool CUserConfigUtils::getUseHttps()
{
    QMutexLocker locker(&m_mutex);
    if (!getEnterpriseServerAddress().isEmpty())
        return getEnterpriseUseHttps();
    const CloudServer cloud = cloudServer();
    // With no server known the answer is HTTPS, whereas getEnterpriseUseHttps answers false when
    // nothing is stored.
    return cloud.host.isEmpty() ? true : cloud.https;
}

// Asks about the enterprise address alone: a cloud host does not count, and neither does an
// address made only of spaces.
bool CUserConfigUtils::hasServerAddress()
{
    return !getEnterpriseServerAddress().trimmed().isEmpty();
}

void CUserConfigUtils::setServerInfo(const QString &address, int port, bool useHttps)
{
    // Locks across the comparison with the cloud server and all three writes, so the locked
    // getters see either the old server or the new one.
    QMutexLocker locker(&m_mutex);
    const CloudServer cloud = cloudServer();
    // Host, port and HTTPS go to disk in one save: a crash between separate saves could pair a new host with
    // the old scheme.
    const bool cloudDefault = address == cloud.host && port == cloud.port && useHttps == cloud.https;
    // Choosing exactly the cloud server is stored as an empty address, so the getters keep asking
    // cloudServer() and follow it if it changes. All three parts must match: the cloud host with a
    // different port is stored as an enterprise server.
    m_configUtils.setString(keys::EnterpriseServerAddress.section, keys::EnterpriseServerAddress.name,
                            cloudDefault ? std::string() : address.toStdString());
    m_configUtils.setInt(keys::ServerPort.section, keys::ServerPort.name, cloudDefault ? 0 : port);
    // The condition groups as (cloudDefault || useHttps), so the cloud default stores 1 even if
    // the cloud server does not use HTTPS. getUseHttps ignores that 1, because the empty address
    // sends it to the cloud server's own setting.
    m_configUtils.setInt(keys::UseHttps.section, keys::UseHttps.name, cloudDefault || useHttps ? 1 : 0);
    saveConfig();
}

QString CUserConfigUtils::getEnterpriseServerAddress()
{
    return text(keys::EnterpriseServerAddress);
}
// Changes the address alone and leaves the stored port and HTTPS flag as they are. To move to
// another server as a whole, use setServerInfo.
void CUserConfigUtils::setEnterpriseServerAddress(const QString &value)
{
    setText(keys::EnterpriseServerAddress, value);
}

int CUserConfigUtils::getEnterpriseServerPort()
{
    QMutexLocker locker(&m_mutex);
    // 0 means no explicit port, and the port then follows the scheme: 443 with HTTPS, 80 without.
    // A stored 8443 is returned unchanged in both cases.
    const int port = number(keys::ServerPort, 0);
    if (port != 0)
        return port;
    return getEnterpriseUseHttps() ? 443 : 80;
}

bool CUserConfigUtils::getEnterpriseUseHttps()
{
    // Only a stored 1 turns HTTPS on; an absent key reads as 0 and therefore as off.
    return number(keys::UseHttps, 0) == 1;
}
// This text has its own key, apart from the numeric ServerPort, so setting it does not alter what
// getServerPort returns.
QString CUserConfigUtils::getServerPortText()
{
    return text(keys::ServerPortText);
}
void CUserConfigUtils::setServerPortText(const QString &value)
{
    setText(keys::ServerPortText, value);
}
bool CUserConfigUtils::hasServerPortText()
{
    return !text(keys::ServerPortText).isEmpty();
}

// ---------------------------------------------------------------------------------------------------------------
// account

QString CUserConfigUtils::getEnterpriseUser()
{
    return text(keys::EnterpriseUser);
}
void CUserConfigUtils::setEnterpriseUser(const QString &value)
{
    setText(keys::EnterpriseUser, value);
}
void CUserConfigUtils::setUser(const QString &value)
{
    setEnterpriseUser(value);
}
QString CUserConfigUtils::getEnterpriseSSO()
{
    return text(keys::EnterpriseSSO);
}
void CUserConfigUtils::setEnterpriseSSO(const QString &value)
{
    setText(keys::EnterpriseSSO, value);
}
void CUserConfigUtils::setSSO(const QString &value)
{
    setEnterpriseSSO(value);
}
QString CUserConfigUtils::getEnterprisePhoneNumber()
{
    return text(keys::EnterprisePhoneNumber);
}
void CUserConfigUtils::setEnterprisePhoneNumber(const QString &value)
{
    setText(keys::EnterprisePhoneNumber, value);
}
void CUserConfigUtils::setPhoneNumber(const QString &value)
{
    setEnterprisePhoneNumber(value);
}
QString CUserConfigUtils::getLoginAccount()
{
    return text(keys::LoginAccount);
}
void CUserConfigUtils::setLoginAccount(const QString &value)
{
    setText(keys::LoginAccount, value);
}
// The login mode is kept as a name from an eight-entry table. The getter and the setter must use
// the same table and count for an index to survive the round trip.
int CUserConfigUtils::getLoginMode()
{
    return nameIndex(keys::LoginMode, s_loginModeNames, 8, 0);
}
void CUserConfigUtils::setLoginMode(int index)
{
    setName(keys::LoginMode, s_loginModeNames, 8, index);
}
int CUserConfigUtils::getLoginStatus()
{
    return nameIndex(keys::LoginStatus, s_loginStatusNames, 6, 0);
}
void CUserConfigUtils::setLoginStatus(int status)
{
    setName(keys::LoginStatus, s_loginStatusNames, 6, status);
}
QString CUserConfigUtils::getDeployId()
{
    return text(keys::DeployId);
}
void CUserConfigUtils::setDeployId(const QString &value)
{
    setText(keys::DeployId, value);
}
QString CUserConfigUtils::getLastLoginVelkinVersion()
{
    return text(keys::LastLoginVelkinVersion);
}
void CUserConfigUtils::setLastLoginVelkinVersion(const QString &value)
{
    setText(keys::LastLoginVelkinVersion, value);
}
QString CUserConfigUtils::getLanguage()
{
    return text(keys::language);
}
void CUserConfigUtils::setLanguage(const QString &value)
{
    setText(keys::language, value);
}
QString CUserConfigUtils::getDisplayName()
{
    // Goes through the Base64 helpers, as the setter does. Changing one side to the plain text
    // helpers would make stored names unreadable to the other.
    return base64Text(keys::DisplayNameUtf8);
}
void CUserConfigUtils::setDisplayName(const QString &value)
{
    setBase64Text(keys::DisplayNameUtf8, value);
}

QString CUserConfigUtils::getScreenPicPath()
{
    const QString stored = base64Text(keys::ScreenPicPathUtf8);
    // The download folder is worked out on each call and not saved, so it follows the system
    // setting until the user picks a folder. Storing an empty path brings it back.
    return stored.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) : stored;
}

void CUserConfigUtils::setScreenPicPath(const QString &value)
{
    setBase64Text(keys::ScreenPicPathUtf8, value);
}
QString CUserConfigUtils::getVirtualBackground()
{
    return text(keys::VirtualBackground);
}
void CUserConfigUtils::setVirtualBackground(const QString &value)
{
    setText(keys::VirtualBackground, value);
}
bool CUserConfigUtils::getRememberMe()
{
    return flag(keys::RememberMe, true);
}
void CUserConfigUtils::setRememberMe(bool value)
{
    setFlag(keys::RememberMe, value);
}

bool CUserConfigUtils::getRememberedPasswordChecked()
{
    return flag(keys::RememberedPasswordChecked, false);
}
// Takes no value because the mark only goes from false to true here. The test first avoids another
// write once it is set.
void CUserConfigUtils::setRememberedPasswordChecked()
{
    if (!getRememberedPasswordChecked())
        setFlag(keys::RememberedPasswordChecked, true);
}

bool CUserConfigUtils::getQuickJoinAgreed(const QString &server)
{
    if (server.isEmpty())
        return false;
    QMutexLocker lock(&m_mutex);
    // Compares whole lines, case included, so an agreement for "conf" does not cover "conf2".
    return base64Text(keys::QuickJoinServers).split(QLatin1Char('\n'), Qt::SkipEmptyParts).contains(server);
}

void CUserConfigUtils::setQuickJoinAgreed(const QString &server)
{
    // One server a line; a line break inside a name would forge a second entry.
    if (server.isEmpty() || server.contains(QLatin1Char('\n')))
        return;
    // Reading the list, adding to it and writing it back form one step; without the lock, two
    // additions at once could each start from the old list and one would be lost.
    QMutexLocker lock(&m_mutex);
    // Skipping empty parts matters for the first server: an empty stored text would otherwise
    // split into one empty entry, and the joined result would begin with a line break.
    QStringList servers = base64Text(keys::QuickJoinServers).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (servers.contains(server))
        return;
    servers << server;
    setBase64Text(keys::QuickJoinServers, servers.join(QLatin1Char('\n')));
}

// ---------------------------------------------------------------------------------------------------------------
// proxy

int CUserConfigUtils::getProxyType()
{
    return number(keys::NetworkProxyType, 0);
}
void CUserConfigUtils::setProxyType(int value)
{
    setNumber(keys::NetworkProxyType, value);
}
QString CUserConfigUtils::getProxyHostName()
{
    return text(keys::NetworkProxyHostName);
}
void CUserConfigUtils::setProxyHostName(const QString &value)
{
    setText(keys::NetworkProxyHostName, value);
}
unsigned int CUserConfigUtils::getProxyPort()
{
    return m_configUtils.getUInt(keys::NetworkProxyPort.section, keys::NetworkProxyPort.name, 0);
}

void CUserConfigUtils::setProxyPort(unsigned int value)
{
    // Written as decimal text, so 8080 becomes "8080", and read back through getUInt. Since this
    // bypasses the set helpers, the method has to call saveConfig itself.
    m_configUtils.setString(keys::NetworkProxyPort.section, keys::NetworkProxyPort.name, std::to_string(value));
    saveConfig();
}

QString CUserConfigUtils::getProxyUser()
{
    return text(keys::NetworkProxyUser);
}
void CUserConfigUtils::setProxyUser(const QString &value)
{
    setText(keys::NetworkProxyUser, value);
}

} // namespace helpers
} // namespace zv_app
