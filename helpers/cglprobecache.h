#pragma once

#include <QByteArray>
#include <QString>

namespace zv_app {
namespace helpers {

// The OpenGL probe helper's last answer, kept on disk so that a later start need not wait for the driver. The
// answer is reused only while everything that decides it is the same: the helper program, the environment that
// steers the GL libraries, the X server (the one behind DISPLAY, by its socket and its process), the kernel and
// its graphics devices, and every shared library the helper had loaded when it answered (path, size and time).
class CGLProbeCache
{
public:
    // The cache file under the user's cache folder ($XDG_CACHE_HOME, else ~/.cache).
    static QString defaultFile();

    CGLProbeCache(const QString &file, const QString &helperProgram);
    // Tests: fake /sys, /proc and X11 socket folders.
    void setRoots(const QString &sysRoot, const QString &procRoot, const QString &x11Root);

    // The helper's output and exit code when the file holds an answer whose identity still matches.
    bool load(QByteArray *output, int *exitCode) const;
    // Keeps a finished helper run's answer (only a successful one); the file is private to the user.
    bool store(const QByteArray &output, int exitCode) const;

    // What decides the answer, as text: the fixed facts and the libraries named by "lib=" lines of the output.
    QByteArray identity(const QByteArray &output) const;

private:
    QByteArray xServerIdentity() const;
    QByteArray gpuIdentity() const;

    QString m_file;
    QString m_helper;
    QString m_sysRoot = QStringLiteral("/sys");
    QString m_procRoot = QStringLiteral("/proc");
    QString m_x11Root = QStringLiteral("/tmp");
};

} // namespace helpers
} // namespace zv_app
