#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace zv_app {
namespace helpers {

// The interface's colours, each named once by hue and shade (higher numbers are darker). Style sheets write a colour
// as "@name" ("@blue-600"), resolved when the sheet is loaded; code asks for it by role. A new shade is added here,
// not typed into a sheet or a widget.
class CPalette
{
public:
    enum Role {
        White,
        Black,
        Ink,
        Grey900,
        Grey850,
        Grey800,
        Grey750,
        Grey700,
        Grey650,
        Grey600,
        Grey575,
        Grey550,
        Grey400,
        Grey375,
        Grey350,
        Grey300,
        Grey200,
        Grey160,
        Grey150,
        Grey125,
        Grey100,
        Grey90,
        Grey75,
        Grey60,
        Grey50,
        Steel700,
        Steel300,
        Steel150,
        Steel75,
        Steel50,
        Steel25,
        Slate700,
        Slate500,
        Blue900,
        Blue700,
        Blue650,
        Blue600,
        Blue550,
        Blue545,
        Blue500,
        Blue400,
        Blue350,
        Blue320,
        Blue310,
        Blue300,
        Blue290,
        Blue150,
        Blue100,
        Blue75,
        Blue60,
        Blue50,
        Blue25,
        Violet500,
        Green600,
        Green650,
        Green400,
        Green50,
        Lime600,
        Lime500,
        Red700,
        Red600,
        Red550,
        Red500,
        Red475,
        Red450,
        Red400,
        Red50,
        Vermilion500,
        Vermilion300,
        Orange500,
        Orange50,
        Amber600,
        Amber500,
        Amber200,
        Amber50,
        Yellow500,
        RoleCount
    };

    static QColor color(Role role);
    // "#rrggbb", lower case.
    static QString hex(Role role);
    // The name a style sheet uses after "@".
    static QString name(Role role);
    // The role of a name, or -1.
    static int roleOf(const QString &name);
    // Replaces every "@name" by its colour. Unknown names stay as they are and are listed in *unknown.
    static QString apply(const QString &styleSheet, QStringList *unknown = nullptr);
};

} // namespace helpers
} // namespace zv_app
