/*
 * Turns on the engine's subtitle record with a line holding the given display name and tries two
 * font files from the program folder in turn, stopping at the first one the engine accepts.
 */
#include "views/meeting/csubtitlesetup.h"

#include "models/engine/czvsdkmanager.h"

#include <QDebug>

#include <cstring>

namespace zv_app {
namespace views {

namespace {
// A path or text longer than the record holds is cut at a whole character, never inside one.
void copyUtf8(char *target, size_t capacity, const QString &text)
{
    QByteArray bytes = text.toUtf8();
    int length = qMin(bytes.size(), static_cast<int>(capacity) - 1);
    // With a capacity of 8, "abcdefé" has 8 bytes; the limit of 7 falls on the second byte of é,
    // so the cut moves back to 6.
    while (length > 0 && length < bytes.size() && (static_cast<unsigned char>(bytes.at(length)) & 0xC0) == 0x80)
        --length;
    std::memcpy(target, bytes.constData(), static_cast<size_t>(length));
    target[length] = '\0';
}
} // namespace

QStringList CSubtitleSetup::fontFiles(const QString &programFolder)
{
    return {programFolder + QStringLiteral("/SourceHanSerif-SemiBold.ttc"),
            programFolder + QStringLiteral("/SourceHanSerifSC-SemiBold.otf")};
}

// Returns the accepted path, or an empty string if there is no SDK manager or both files are
// refused. The record is reused, so only the path changes between tries.
QString CSubtitleSetup::apply(const QString &displayName, const QString &programFolder)
{
    models::CZVSdkManager *zv = models::CZVSdkManager::instance();
    if (!zv)
        return QString();
    zv::engine::ZVSubtitle subtitle;
    subtitle.enable = true;
    subtitle.reservedFlag1 = true;
    copyUtf8(subtitle.reservedText1, sizeof subtitle.reservedText1,
             QStringLiteral("In the video with %1").arg(displayName));
    for (const QString &path : fontFiles(programFolder)) {
        copyUtf8(subtitle.reservedText2, sizeof subtitle.reservedText2, path);
        if (zv->setSubtitle(subtitle)) {
            qInfo() << "Succeeded to set font file:" << path.section(QLatin1Char('/'), -1);
            return path;
        }
        qInfo() << "Failed to set font file:" << path;
    }
    return QString();
}

} // namespace views
} // namespace zv_app
