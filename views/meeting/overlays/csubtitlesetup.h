#pragma once

#include <QString>
#include <QStringList>

namespace zv_app {
namespace views {

// The line the engine writes into this client's own video ("In the video with <name>"): the engine draws it
// with a font file it is given, taken from the program's folder; the first file it accepts is kept.
class CSubtitleSetup
{
public:
    // The font files tried, in order, as full paths in the program's folder.
    static QStringList fontFiles(const QString &programFolder);
    // Hands the engine the line for displayName with each font file in turn until one is accepted; returns the
    // accepted file, or an empty string when the engine took none (the line then stays off).
    static QString apply(const QString &displayName, const QString &programFolder);
};

} // namespace views
} // namespace zv_app
