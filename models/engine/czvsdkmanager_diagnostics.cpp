// Diagnostics, network test and feedback operations.
#include "models/engine/czvsdkmanager_p.h"

namespace zv_app {
namespace models {

using namespace zv::engine;

// Fills the caller's struct through the reference. On a false result its contents should not be
// relied on, and with no engine it is not written at all.
bool CZVSdkManager::getStats(ZVStats &stats)
{
    ZV_REQUIRE_ENGINE(ZV_FN(getStats), false);
    qInfo() << ZV_FN(getStats);
    const int rst = m_pZVEngine->getStats(stats);
    ZV_RETURN_OK(ZV_FN(getStats), rst);
}

ZVDiag CZVSdkManager::getDiag()
{
    // Both fields are set before the guard, which returns this object when there is no engine. The
    // caller then gets advice 0 and an empty adviceParam instead of indeterminate values.
    ZVDiag diag;
    diag.advice = 0;
    diag.adviceParam[0] = '\0';
    ZV_REQUIRE_ENGINE(ZV_FN(getDiag), diag);
    qInfo() << ZV_FN(getDiag);
    m_pZVEngine->getDiag(diag);
    // Guarantees a terminator even if the engine filled the whole array, since the next line
    // prints it as a C string. A shorter text is unaffected; a completely full one loses its last
    // byte.
    diag.adviceParam[sizeof(diag.adviceParam) - 1] = '\0';
    qInfo() << ZV_FN(getDiag) << "done, advice:" << diag.advice << ", adviceParam" << diag.adviceParam;
    return diag;
}

std::string CZVSdkManager::getDiagString()
{
    ZV_REQUIRE_ENGINE(ZV_FN(getDiagString), std::string());
    qInfo() << ZV_FN(getDiagString);
    // Zero-filled, so the bytes after a shorter text end it. The buffer lives on the heap and is
    // freed on return, which is why the text is copied into a std::string.
    std::vector<char> buffer(4096, '\0');
    m_pZVEngine->getDiagString(buffer.data());
    ZV_DONE(ZV_FN(getDiagString));
    return zvlog::fromBuffer(buffer.data(), buffer.size());
}

// Begins the nettool group. Its methods each forward one step to the engine and track no progress
// here, so the order of calls is up to the caller.
bool CZVSdkManager::nettoolInit(const char *host_ip, int port)
{
    ZV_REQUIRE_ENGINE(ZV_FN(nettoolInit), false);
    qInfo() << ZV_FN(nettoolInit) << "host_ip: " << host_ip << ", port: " << port;
    const int rst = m_pZVEngine->nettoolInit(host_ip, port);
    ZV_RETURN_OK(ZV_FN(nettoolInit), rst);
}

bool CZVSdkManager::nettoolSetUdpBandwidth(unsigned int bw_k)
{
    ZV_REQUIRE_ENGINE(ZV_FN(nettoolSetUdpBandwidth), false);
    qInfo() << ZV_FN(nettoolSetUdpBandwidth) << "bw_k: " << bw_k;
    const int rst = m_pZVEngine->nettoolSetUdpBandwidth(bw_k);
    ZV_RETURN_OK(ZV_FN(nettoolSetUdpBandwidth), rst);
}

bool CZVSdkManager::nettoolTestStart()
{
    ZV_REQUIRE_ENGINE(ZV_FN(nettoolTestStart), false);
    qInfo() << ZV_FN(nettoolTestStart);
    const int rst = m_pZVEngine->nettoolTestStart();
    ZV_RETURN_OK(ZV_FN(nettoolTestStart), rst);
}

std::string CZVSdkManager::nettoolGetReport()
{
    ZV_REQUIRE_ENGINE(ZV_FN(nettoolGetReport), std::string());
    char report[2048] = {};
    m_pZVEngine->nettoolGetReport(report);
    // Copies the text out of the local array before it goes out of scope, with the array size as
    // the upper bound.
    std::string result = zvlog::fromBuffer(report, sizeof(report));
    qInfo() << ZV_FN(nettoolGetReport) << "report:" << result.c_str();
    return result;
}

bool CZVSdkManager::nettoolunInit()
{
    ZV_REQUIRE_ENGINE(ZV_FN(nettoolunInit), false);
    qInfo() << ZV_FN(nettoolunInit);
    const int rst = m_pZVEngine->nettoolunInit();
    ZV_RETURN_OK(ZV_FN(nettoolunInit), rst);
}

void CZVSdkManager::enableCDRReport(QString address)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableCDRReport));
    qInfo() << ZV_FN(enableCDRReport) << qUtf8Printable(address);
    // Keeps the UTF-8 bytes alive for the engine call; c_str() points into this local.
    const std::string utf8 = address.toStdString();
    m_pZVEngine->enableCDRReport(utf8.c_str());
    ZV_DONE(ZV_FN(enableCDRReport));
}

bool CZVSdkManager::uploadFeedbackFiles(QString path, QString content, QString contacts, QString address,
                                        QString version)
{
    ZV_REQUIRE_ENGINE(ZV_FN(uploadFeedbackFiles), false);
    qInfo() << ZV_FN(uploadFeedbackFiles) << "path:" << qUtf8Printable(path) << ", content:" << qUtf8Printable(content)
            << ", contacts:" << qUtf8Printable(contacts) << ", address:" << qUtf8Printable(address)
            << ", version:" << qUtf8Printable(version);
    ZVFeedbackInfo info;
    // Each text is cut to its field, never in the middle of a UTF-8 character, and always terminated.
    copyText(info.path[0], path.toStdString());
    copyText(info.contacts, contacts.toStdString());
    copyText(info.content, content.toStdString());
    copyText(info.address, address.toStdString());
    copyText(info.version, version.toStdString());
    // A text that was cut is still sent, and the result does not mention it. In an 8-byte field, 7
    // bytes are usable: six ASCII letters plus é need 8, so the é is dropped whole and six letters
    // remain.
    const int rst = m_pZVEngine->uploadFeedbackFiles(&info);
    ZV_RETURN_OK(ZV_FN(uploadFeedbackFiles), rst);
}

} // namespace models
} // namespace zv_app
