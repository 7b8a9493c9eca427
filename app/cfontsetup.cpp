/*
 * Maps the application's font family to an installed CJK one in two independent layers: a
 * fontconfig file, loaded through functions looked up at run time, and Qt's own substitution
 * table. main.cpp calls install() before constructing QApplication and resolvedFamily()
 * afterwards, to log which font was matched.
 */
#include "app/cfontsetup.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QStringList>

#include <dlfcn.h>

namespace zv_app {

const char *const CFontSetup::kFamily = "Microsoft YaHei";

bool CFontSetup::install(const QString &appPath)
{
    bool loaded = false;
    const QString conf = appPath + QStringLiteral("/fonts/quorvane-fonts.conf");
    // fontconfig is loaded by Qt's font database anyway; reaching it at run time needs no headers.
    void *fc = QFile::exists(conf) ? ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_GLOBAL) : nullptr;
    if (fc) {
        using InitFn = int (*)();
        using CurrentFn = void *(*)();
        using LoadFn = int (*)(void *, const unsigned char *, int);
        auto init = reinterpret_cast<InitFn>(::dlsym(fc, "FcInit"));
        auto current = reinterpret_cast<CurrentFn>(::dlsym(fc, "FcConfigGetCurrent"));
        auto load = reinterpret_cast<LoadFn>(::dlsym(fc, "FcConfigParseAndLoad"));
        // FcInit has to succeed before the current configuration is fetched, hence its place last
        // in the condition.
        if (init && current && load && init()) {
            const QByteArray path = QFile::encodeName(conf);
            loaded = load(current(), reinterpret_cast<const unsigned char *>(path.constData()), 0) != 0;
        }
    }
    // Runs whatever happened above; the return value speaks for the fontconfig layer alone.
    QFont::insertSubstitutions(QString::fromLatin1(kFamily),
                               {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"),
                                QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Droid Sans Fallback")});
    return loaded;
}

QString CFontSetup::resolvedFamily()
{
    QFont font(QString::fromLatin1(kFamily), 9);
    // QFontInfo describes the matched font, whereas QFont::family() would return the requested
    // name.
    return QFontInfo(font).family();
}

} // namespace zv_app
