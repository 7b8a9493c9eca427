/*
 * Keeps the answer of a finished OpenGL probe on disk and hands it back only while a SHA-256 over
 * the facts behind it still comes out the same. store and load both go through identity, which
 * joins the helper's file stamp, the steering environment, the X server, the graphics devices and
 * the libraries that the answer itself names. Because those libraries are listed in the output,
 * load has to cut the cached output out of the file before it can check the hash. The folders
 * given to setRoots feed these facts, so both calls need the same ones.
 */
#include "helpers/cglprobecache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSaveFile>

#include <sys/stat.h>

namespace zv_app {
namespace helpers {

namespace {

// The file's first line, compared whole by load; changing this text makes every file written with
// the old text count as no answer.
const QByteArray kMagic = QByteArrayLiteral("quorvane glprobe answer 1");

// Variables that choose or steer the GL and EGL libraries, or the display the helper reaches.
bool decidesAnswer(const QString &name)
{
    static const char *const kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"};
    // Matched only at the start of a name, so __EGL_VENDOR_LIBRARY_DIRS needs the __EGL_ entry;
    // EGL_ would not catch it.
    static const char *const kPrefixes[] = {"LIBGL_", "MESA_", "GALLIUM_", "__GLX_", "__EGL_", "EGL_", "GBM_"};
    for (const char *n : kNames) {
        if (name == QLatin1String(n))
            return true;
    }
    for (const char *p : kPrefixes) {
        if (name.startsWith(QLatin1String(p)))
            return true;
    }
    return false;
}

// Inode, size and change times: a file replaced or rewritten (a driver update) reads differently.
QByteArray fileStamp(const QString &path)
{
    struct stat st;
    // stat follows symbolic links, so a library link pointed at another file changes the stamp
    // too. The fixed word for a failed stat means that a file appearing later also changes the
    // identity.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QByteArrayLiteral("missing");
    return QByteArray::number(qulonglong(st.st_dev)) + ' ' + QByteArray::number(qulonglong(st.st_ino)) + ' ' +
           QByteArray::number(qlonglong(st.st_size)) + ' ' + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) + ' ' + QByteArray::number(qlonglong(st.st_ctim.tv_sec)) +
           '.' + QByteArray::number(qlonglong(st.st_ctim.tv_nsec));
}

// An unreadable file gives the same empty text as an empty one, so an absent attribute just leaves
// its place in the identity blank.
QByteArray readTrimmed(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.read(4096).trimmed();
}

// The identity spans several lines; its 64 hex digits fit on the single header line that load
// expects.
QByteArray hashOf(const QByteArray &identity)
{
    return QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex();
}

} // namespace

QString CGLProbeCache::defaultFile()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative path is treated like an unset one, as it would tie the cache to the current
    // working directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/Quorvane/glprobe-answer");
}

CGLProbeCache::CGLProbeCache(const QString &file, const QString &helperProgram)
    : m_file(file),
      m_helper(helperProgram)
{
}

void CGLProbeCache::setRoots(const QString &sysRoot, const QString &procRoot, const QString &x11Root)
{
    m_sysRoot = sysRoot;
    m_procRoot = procRoot;
    m_x11Root = x11Root;
}

QByteArray CGLProbeCache::xServerIdentity() const
{
    const QString display = qEnvironmentVariable("DISPLAY");
    const int colon = display.lastIndexOf(QLatin1Char(':'));
    // Covers an unset DISPLAY as well; the X part of the identity is then empty.
    if (colon < 0)
        return QByteArray();
    // ":0.1" gives an empty host and the number 0, the screen after the dot being dropped.
    const QString host = display.left(colon);
    const QString number = display.mid(colon + 1).section(QLatin1Char('.'), 0, 0);
    if ((!host.isEmpty() && host != QLatin1String("unix")) || number.isEmpty())
        return QByteArrayLiteral("remote"); // only the name is known; the refresh after each start covers it
    // A server started anew under the same number makes a new socket, and runs as another process.
    QByteArray id = "socket " + fileStamp(m_x11Root + QStringLiteral("/.X11-unix/X") + number);
    // The lock file holds the server's process id as text. The start time added below tells a
    // later process that got the same id from this one.
    const QByteArray pid = readTrimmed(m_x11Root + QStringLiteral("/.X") + number + QStringLiteral("-lock"));
    bool ok = false;
    const qlonglong pidValue = pid.toLongLong(&ok);
    if (ok && pidValue > 0) {
        const QByteArray stat =
            readTrimmed(m_procRoot + QLatin1Char('/') + QString::number(pidValue) + QStringLiteral("/stat"));
        // The start time is field 22; the fields after the command name in parentheses hold no spaces.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        // The list begins with field 3, so field 22 sits at index 19. A process that is gone
        // leaves one empty field, which yields "?".
        id += " server " + pid + ' ' + (fields.size() > 19 ? fields.at(19) : QByteArrayLiteral("?"));
    }
    return id;
}

QByteArray CGLProbeCache::gpuIdentity() const
{
    QByteArray id = "kernel " + readTrimmed(m_procRoot + QStringLiteral("/sys/kernel/osrelease"));
    const QDir drm(m_sysRoot + QStringLiteral("/class/drm"));
    // Sorted by name, so that the same devices give the same text, and so the same hash, on each
    // run.
    const QStringList cards = drm.entryList({QStringLiteral("card*")}, QDir::Dirs | QDir::System, QDir::Name);
    for (const QString &card : cards) {
        if (card.contains(QLatin1Char('-')))
            continue; // a connector, not a device
        const QString device = drm.filePath(card) + QStringLiteral("/device");
        // The last part of the link's target is the driver name: /sys/bus/pci/drivers/i915 gives
        // i915, under which the module's version is then looked up.
        const QString driver =
            QFileInfo(device + QStringLiteral("/driver")).symLinkTarget().section(QLatin1Char('/'), -1);
        id += '\n' + card.toUtf8() + ' ' + readTrimmed(device + QStringLiteral("/vendor")) + ':' +
              readTrimmed(device + QStringLiteral("/device")) + ' ' + driver.toUtf8() + ' ' +
              readTrimmed(m_sysRoot + QStringLiteral("/module/") + driver + QStringLiteral("/version"));
    }
    return id;
}

QByteArray CGLProbeCache::identity(const QByteArray &output) const
{
    QByteArray id = "helper " + m_helper.toUtf8() + ' ' + fileStamp(m_helper) + '\n';
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QStringList names = env.keys();
    // The hash must not depend on the order in which the environment lists its variables.
    names.sort();
    for (const QString &name : names) {
        if (decidesAnswer(name))
            id += "env " + name.toUtf8() + '=' + env.value(name).toUtf8() + '\n';
    }
    id += "x " + xServerIdentity() + '\n';
    id += gpuIdentity() + '\n';
    // A line such as lib=/usr/lib/libGL.so.1 adds itself and the present stamp of that file.
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("lib="))
            id += line + ' ' + fileStamp(QFile::decodeName(line.mid(4))) + '\n';
    }
    return id;
}

bool CGLProbeCache::load(QByteArray *output, int *exitCode) const
{
    QFile f(m_file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.read(1 << 20);
    QList<QByteArray> lines = data.split('\n');
    if (lines.size() < 3 || lines.at(0) != kMagic || !lines.at(1).startsWith("identity ") ||
        !lines.at(2).startsWith("exit "))
        return false;
    bool ok = false;
    const int code = lines.at(2).mid(5).toInt(&ok);
    if (!ok)
        return false;
    // The 3 stands for the newlines that end the header lines. With exit code 0 that is 25 + 73 +
    // 6 + 3 = 107, so the output starts at byte 107 and is taken unchanged, its own newlines
    // included.
    const int headerEnd = lines.at(0).size() + lines.at(1).size() + lines.at(2).size() + 3;
    const QByteArray cached = data.mid(headerEnd);
    // The facts are gathered afresh here. On this and the earlier failures *output and *exitCode
    // are left as the caller had them.
    if (lines.at(1).mid(9) != hashOf(identity(cached)))
        return false;
    *output = cached;
    *exitCode = code;
    return true;
}

bool CGLProbeCache::store(const QByteArray &output, int exitCode) const
{
    if (exitCode != 0)
        return false; // a failed probe may be passing; it is asked again next time
    const QFileInfo info(m_file);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QFile::setPermissions(info.absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // QSaveFile writes beside the target and renames on commit, so a reader finds the old answer
    // or the new one, not half of one. A failed write makes commit return false, which is why the
    // result of write is not tested.
    QSaveFile f(m_file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Set before the content is written, so the answer is not readable by other users in the
    // meantime.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(kMagic + '\n' + "identity " + hashOf(identity(output)) + '\n' + "exit " + QByteArray::number(exitCode) +
            '\n' + output);
    return f.commit();
}

} // namespace helpers
} // namespace zv_app
