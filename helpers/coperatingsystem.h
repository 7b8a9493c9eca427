#pragma once

#include <QObject>
#include <QString>

namespace zv_app {
namespace helpers {

// Facts about the operating system that windows and services branch on, gathered once per run.
class COperatingSystem : public QObject
{
    Q_OBJECT
public:
    enum OSType { Unknown = 0, Windows = 1000, Kylin = 2000, UOS = 3000, NFS_China = 4000 };
    Q_ENUM(OSType)

    static COperatingSystem *instance();

    OSType getOSType() const;
    bool isWebView2RuntimeAvailable() const { return m_bWebView2RuntimeAvailable; }
    int getOSBit() const { return m_iOSBit; }

    // The kind by /etc/os-release contents: Kylin, UOS (also Deepin), NFS China; every other
    // Linux distribution takes the generic Linux-desktop branch, Kylin.
    static OSType osTypeFromOsRelease(const QString &osReleaseText);
    // Whether the os-release text names one of the Linux desktops the client knows by name (Kylin, UOS or Deepin,
    // NFS China), as opposed to another distribution that only takes their window-behaviour branch.
    static bool namesKnownLinuxDesktop(const QString &osReleaseText);
    // True on a named Linux desktop; false on Windows and on every other Linux distribution.
    bool isNamedLinuxDesktop() const { return m_bNamedLinuxDesktop; }
    // Tests pick the kind; Unknown returns to the detected one.
    static void setOSTypeOverride(OSType type);

    void checkWebView2Runtime();
    // Creates a WebView2 environment once, in a private temporary folder that goes when the probe has answered.
    void probeWebView2Environment();

private:
    COperatingSystem();
    ~COperatingSystem() override;

    OSType m_osType = Unknown;
    bool m_bNamedLinuxDesktop = false;
    int m_iOSBit = 32;
    bool m_bWebView2RuntimeAvailable = false;
    QString m_qstrWebView2RuntimeVersion;
};

} // namespace helpers
} // namespace zv_app
