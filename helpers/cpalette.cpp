/*
 * Holds the colour table of the interface and swaps "@name" tokens in style sheets for hex
 * colours. A table row ties a role to its style-sheet name and RGB value. Lookups by role index
 * the table directly, while lookups by name go through a hash built from the same rows.
 * Substitution scans the sheet for tokens, resolves each name to a role and writes that role's hex
 * form, so sheets and code draw on the same values.
 */
#include "helpers/cpalette.h"

#include <QHash>
#include <QRegularExpression>

namespace zv_app {
namespace helpers {

namespace {

struct Entry
{
    CPalette::Role role;
    const char *name;
    QRgb rgb;
};

// In the order of the roles.
const Entry kEntries[] = {
    {CPalette::White, "white", 0xffffff},
    {CPalette::Black, "black", 0x000000},
    {CPalette::Ink, "ink", 0x1c1e20},
    {CPalette::Grey900, "grey-900", 0x212121},
    {CPalette::Grey850, "grey-850", 0x313131},
    {CPalette::Grey800, "grey-800", 0x333333},
    {CPalette::Grey750, "grey-750", 0x444444},
    {CPalette::Grey700, "grey-700", 0x4d4d4d},
    {CPalette::Grey650, "grey-650", 0x555555},
    {CPalette::Grey600, "grey-600", 0x5a5a5a},
    {CPalette::Grey575, "grey-575", 0x666666},
    {CPalette::Grey550, "grey-550", 0x6a6a6a},
    {CPalette::Grey400, "grey-400", 0x919191},
    {CPalette::Grey375, "grey-375", 0xa2a2a2},
    {CPalette::Grey350, "grey-350", 0xb1b1b1},
    {CPalette::Grey300, "grey-300", 0xc1c1c1},
    {CPalette::Grey200, "grey-200", 0xd9d9d9},
    {CPalette::Grey160, "grey-160", 0xe0e0e0},
    {CPalette::Grey150, "grey-150", 0xe1e1e1},
    {CPalette::Grey125, "grey-125", 0xe8e8e8},
    {CPalette::Grey100, "grey-100", 0xececec},
    {CPalette::Grey90, "grey-90", 0xeeeeee},
    {CPalette::Grey75, "grey-75", 0xf1f1f1},
    {CPalette::Grey60, "grey-60", 0xf3f3f3},
    {CPalette::Grey50, "grey-50", 0xf7f7f7},
    {CPalette::Steel700, "steel-700", 0x5b5f66},
    {CPalette::Steel300, "steel-300", 0xc4c7cc},
    {CPalette::Steel150, "steel-150", 0xe4e8ee},
    {CPalette::Steel75, "steel-75", 0xf0f4fa},
    {CPalette::Steel50, "steel-50", 0xf5f7fa},
    {CPalette::Steel25, "steel-25", 0xf7f8fa},
    {CPalette::Slate700, "slate-700", 0x32435e},
    {CPalette::Slate500, "slate-500", 0x5d8b9e},
    {CPalette::Blue900, "blue-900", 0x003cb7},
    {CPalette::Blue700, "blue-700", 0x1f6fff},
    {CPalette::Blue650, "blue-650", 0x3d75e6},
    {CPalette::Blue600, "blue-600", 0x4381ff},
    {CPalette::Blue550, "blue-550", 0x578eff},
    {CPalette::Blue545, "blue-545", 0x5a91ff},
    {CPalette::Blue500, "blue-500", 0x699aff},
    {CPalette::Blue400, "blue-400", 0x80aaff},
    {CPalette::Blue350, "blue-350", 0x8db3ff},
    {CPalette::Blue320, "blue-320", 0x9cbcff},
    {CPalette::Blue310, "blue-310", 0xa1c0ff},
    {CPalette::Blue300, "blue-300", 0xa6c4ff},
    {CPalette::Blue290, "blue-290", 0xa9c4ff},
    {CPalette::Blue150, "blue-150", 0xd7e4ff},
    {CPalette::Blue100, "blue-100", 0xe1ebff},
    {CPalette::Blue75, "blue-75", 0xe8efff},
    {CPalette::Blue60, "blue-60", 0xecf2ff},
    {CPalette::Blue50, "blue-50", 0xf0f5ff},
    {CPalette::Blue25, "blue-25", 0xf3f8ff},
    {CPalette::Violet500, "violet-500", 0x8459ff},
    {CPalette::Green600, "green-600", 0x28c983},
    {CPalette::Green650, "green-650", 0x2bc160},
    {CPalette::Green400, "green-400", 0x75ddb0},
    {CPalette::Green50, "green-50", 0xe3f8ef},
    {CPalette::Lime600, "lime-600", 0x2dff35},
    {CPalette::Lime500, "lime-500", 0x47ff65},
    {CPalette::Red700, "red-700", 0xd63c3c},
    {CPalette::Red600, "red-600", 0xff2f44},
    {CPalette::Red550, "red-550", 0xf34d4d},
    {CPalette::Red500, "red-500", 0xff4747},
    {CPalette::Red475, "red-475", 0xff4d4f},
    {CPalette::Red450, "red-450", 0xff5969},
    {CPalette::Red400, "red-400", 0xff6b6b},
    {CPalette::Red50, "red-50", 0xffdde1},
    {CPalette::Vermilion500, "vermilion-500", 0xf5452e},
    {CPalette::Vermilion300, "vermilion-300", 0xf98878},
    {CPalette::Orange500, "orange-500", 0xfc7822},
    {CPalette::Orange50, "orange-50", 0xfff4e5},
    {CPalette::Amber600, "amber-600", 0xff9500},
    {CPalette::Amber500, "amber-500", 0xffae00},
    {CPalette::Amber200, "amber-200", 0xffe58f},
    {CPalette::Amber50, "amber-50", 0xfffbe6},
    {CPalette::Yellow500, "yellow-500", 0xffff00},
};
// Checks the number of rows, not their order. A new role needs its row at the same position as in
// the enum, since color(), hex() and name() use the role as the index; two swapped rows would
// still compile.
static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == CPalette::RoleCount, "every role has one entry");

const QHash<QString, int> &roleByName()
{
    // Filled on the first call and shared afterwards; C++11 runs this initialisation once even
    // when threads race for it.
    static const QHash<QString, int> map = [] {
        QHash<QString, int> m;
        for (const Entry &e : kEntries)
            m.insert(QLatin1String(e.name), e.role);
        return m;
    }();
    return map;
}

} // namespace

QColor CPalette::color(Role role)
{
    // QColor's QRgb constructor ignores the alpha byte, which the table leaves at zero, so the
    // colour is opaque. The role must be below RoleCount, as the index is not checked.
    return QColor(kEntries[role].rgb);
}

QString CPalette::hex(Role role)
{
    // Padding to six digits keeps leading zeros: Blue900, 0x003cb7, gives "#003cb7" and not
    // "#3cb7".
    return QStringLiteral("#%1").arg(kEntries[role].rgb & 0xffffff, 6, 16, QLatin1Char('0'));
}

QString CPalette::name(Role role)
{
    return QLatin1String(kEntries[role].name);
}

int CPalette::roleOf(const QString &name)
{
    // A miss is -1 because 0 is a valid role, White. The match is case-sensitive.
    return roleByName().value(name, -1);
}

QString CPalette::apply(const QString &styleSheet, QStringList *unknown)
{
    if (!styleSheet.contains(QLatin1Char('@')))
        return styleSheet;
    // A name starts with a lower-case letter and takes as many hyphenated parts as follow, so
    // "@blue-500" is not cut to "@blue-50", and "@Blue" is no token.
    static const QRegularExpression token(QStringLiteral("@([a-z][a-z0-9]*(?:-[a-z0-9]+)*)"));
    QString out;
    out.reserve(styleSheet.size());
    int from = 0;
    auto it = token.globalMatch(styleSheet);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Copies the text between the previous token and this one. In "color: @red-500;" the match
        // spans 7 to 15, so "color: " is copied, "#ff4747" follows, and from becomes 15, leaving
        // ";" for the tail.
        out += styleSheet.midRef(from, m.capturedStart() - from);
        const int role = roleOf(m.captured(1));
        if (role < 0) {
            // The token goes back with its "@"; an unknown name used twice is listed twice.
            out += m.captured(0);
            if (unknown)
                *unknown << m.captured(1);
        } else {
            out += hex(static_cast<Role>(role));
        }
        from = m.capturedEnd();
    }
    out += styleSheet.midRef(from);
    return out;
}

} // namespace helpers
} // namespace zv_app
