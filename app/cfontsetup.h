#pragma once

#include <QString>

namespace zv_app {

// The application font keeps its family name "Microsoft YaHei"; on Linux that family is mapped to an
// installed CJK-capable family so that Chinese text renders.
class CFontSetup
{
public:
    static const char *const kFamily;
    // Loads "<program folder>/fonts/quorvane-fonts.conf" into fontconfig (before the application
    // object exists) and adds the same mapping as a Qt family substitution.
    static bool install(const QString &appPath);
    // The installed family the application family resolves to.
    static QString resolvedFamily();
};

} // namespace zv_app
