#pragma once

#include <QString>

namespace zv_app {
namespace models {

// The embedding parameters: another application starts the client as its meeting component with one argument,
// "-mfwparam=" followed by a (percent-encoded) JSON object. Parsed once at start-up; isValid() tells every
// part whether the client runs embedded.
class CMeetingFrameWorkArgsParser
{
public:
    static CMeetingFrameWorkArgsParser *instance();

    CMeetingFrameWorkArgsParser();
    ~CMeetingFrameWorkArgsParser();

    bool parse(const char *argument);
    void clear();

    QString getBrand() const { return m_qstrBrand; }
    // A CLinguist::Language value: 2 (ZH_CN) for exactly "zh-cn", otherwise 1 (EN_US).
    int getLanguage() const { return m_iLanguage; }
    QString getProdName() const { return m_qstrProdName; }
    QString getAppIcon() const { return m_qstrAppIcon; }
    QString getDataPath() const { return m_qstrDataPath; }
    int getListenPort() const { return m_iListenPort; }
    QString getServerHost() const { return m_qstrServerHost; }
    int getServerPort() const { return m_iServerPort; }
    bool isHttps() const { return m_bIsHttps; }
    bool isValid() const { return m_bValid; }

    static constexpr int kLanguageEnUs = 1;
    static constexpr int kLanguageZhCn = 2;

private:
    QString m_qstrBrand;
    int m_iLanguage = kLanguageEnUs;
    QString m_qstrProdName;
    QString m_qstrAppIcon;
    QString m_qstrDataPath;
    int m_iListenPort = 0;
    QString m_qstrServerHost;
    int m_iServerPort = 0;
    bool m_bIsHttps = false;
    bool m_bValid = false;
};

} // namespace models
} // namespace zv_app
