#pragma once

#include <QString>

namespace zv_app {
namespace views {

// One speaker's caption: their last final sentence and the one being recognised, shown for a few seconds after
// the last update. Updates merge by key (who spoke), never by the shown name, so that two participants with the
// same name keep apart.
struct OCRTextItem
{
    QString key;  // the speaker: the sender's messaging id, or the local user's own key
    QString name; // the speaker's display name
    QString finalText;
    QString partialText;
    double remainingSeconds = 0.0;
};

} // namespace views
} // namespace zv_app
