/*
 * Offers the engine one subtitle record several times: the text is filled in once, and only the
 * font path changes from one attempt to the next.
 */
#include "views/meeting/overlays/csubtitlesetup.h"

#include "models/engine/cenginerecordfields.h"
#include "models/engine/czvsdkmanager.h"

#include <QDebug>

namespace zv_app {
namespace views {

QStringList CSubtitleSetup::fontFiles(const QString &programFolder)
{
    return {programFolder + QStringLiteral("/SourceHanSerif-SemiBold.ttc"),
            programFolder + QStringLiteral("/SourceHanSerifSC-SemiBold.otf")};
}

QString CSubtitleSetup::apply(const QString &displayName, const QString &programFolder)
{
    models::CZVSdkManager *zv = models::CZVSdkManager::instance();
    // Callers can't tell this case from a refusal of every font, as both give an empty string.
    if (!zv)
        return QString();
    zv::engine::ZVSubtitle subtitle;
    subtitle.enable = true;
    models::CEngineRecordFields::setSubtitleText(subtitle, QStringLiteral("In the video with %1").arg(displayName));
    for (const QString &path : fontFiles(programFolder)) {
        models::CEngineRecordFields::setSubtitleFontFile(subtitle, path);
        // Nothing here checks that the file exists; the engine's answer alone decides whether the
        // next path is tried.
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
