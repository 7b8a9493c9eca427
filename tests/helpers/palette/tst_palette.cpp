// The one palette: names resolve both ways, style sheets are rewritten without touching anything else, and the
// program's style sheets name every colour through it.
#include "helpers/cpalette.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using zv_app::helpers::CPalette;

class TstPalette : public QObject
{
    Q_OBJECT
private slots:
    void everyRoleHasOneNameAndColour();
    void applyRewritesNamesOnly_data();
    void applyRewritesNamesOnly();
    void styleSheetsUseOnlyPaletteColours();
};

// Walks the roles by number, which needs the enum to run from 0 to RoleCount - 1 without gaps. The
// two sets hold what earlier roles returned, so a duplicate fails at the second role that uses it
// and the message names that role.
void TstPalette::everyRoleHasOneNameAndColour()
{
    QSet<QString> names;
    QSet<QString> colours;
    for (int r = 0; r < CPalette::RoleCount; ++r) {
        const auto role = static_cast<CPalette::Role>(r);
        const QString name = CPalette::name(role);
        QVERIFY2(!name.isEmpty(), qPrintable(QString::number(r)));
        QCOMPARE(CPalette::roleOf(name), r); // the table is in the order of the roles
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
        QVERIFY2(!colours.contains(CPalette::hex(role)), qPrintable(name + QStringLiteral(" repeats a colour")));
        colours.insert(CPalette::hex(role));
        // QColor::name() returns "#rrggbb" in lower case, so hex() has to keep exactly that form.
        QCOMPARE(CPalette::color(role).name(), CPalette::hex(role));
    }
    QCOMPARE(CPalette::hex(CPalette::Blue600), QStringLiteral("#4381ff"));
    QCOMPARE(CPalette::hex(CPalette::Black), QStringLiteral("#000000")); // zero-padded
    QCOMPARE(CPalette::roleOf(QStringLiteral("no-such-colour")), -1);
}

void TstPalette::applyRewritesNamesOnly_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("unknown");
    QTest::newRow("names") << "#a{color:@grey-850; border:1px solid @blue-600;}"
                           << "#a{color:#313131; border:1px solid #4381ff;}" << QStringList{};
    // "@grey-50" is known and "@grey-500" is not. Replacing the known prefix alone would turn the
    // second into "#f7f7f70", so a name has to be read to its end before it is looked up.
    QTest::newRow("a longer name is not read as a shorter one")
        << "x{color:@grey-50;background:@grey-500;}"
        << "x{color:#f7f7f7;background:@grey-500;}" << QStringList{"grey-500"};
    QTest::newRow("selectors, urls and hex untouched")
        << "#m_pBtn:hover{image:url(:/a/b.svg); color:#123456;}"
        << "#m_pBtn:hover{image:url(:/a/b.svg); color:#123456;}" << QStringList{};
    // The sheet keeps the name with its @, while the list receives it without.
    QTest::newRow("unknown kept and reported") << "a{color:@nope;}"
                                               << "a{color:@nope;}" << QStringList{"nope"};
    QTest::newRow("empty") << ""
                           << "" << QStringList{};
}

void TstPalette::applyRewritesNamesOnly()
{
    QFETCH(QString, sheet);
    QFETCH(QString, expected);
    QFETCH(QStringList, unknown);
    QStringList found;
    QCOMPARE(CPalette::apply(sheet, &found), expected);
    // Compared as a list, so the order and number of reported names count too.
    QCOMPARE(found, unknown);
}

void TstPalette::styleSheetsUseOnlyPaletteColours()
{
    // Every sheet under resources/, whichever area's folder holds it.
    const QDir dir(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/resources"));
    QStringList sheets;
    QDirIterator it(dir.path(), {QStringLiteral("*.qss")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        sheets << dir.relativeFilePath(it.next());
    // An empty or misplaced folder would leave the loop below with nothing to check and the test
    // would pass, hence a minimum count. If QV_SOURCE_DIR is unset, the path shrinks to
    // "/resources".
    QVERIFY2(sheets.size() > 40, qPrintable(dir.path() + QStringLiteral(": ") + QString::number(sheets.size())));
    QVERIFY(sheets.contains(QStringLiteral("qss/alert-dlg.qss")));
    QVERIFY(sheets.contains(QStringLiteral("chat/qss/chat-dlg.qss")));
    // A colour typed as hex or as an opaque rgb() after a property's colon, instead of a palette name (a
    // translucent rgba() is a shade of its own, not a palette colour).
    const QRegularExpression typed(
        QStringLiteral("[:\\s](?:#[0-9A-Fa-f]{3}(?:[0-9A-Fa-f]{3})?\\b(?![\\w-])|rgb\\s*\\()"));
    for (const QString &name : sheets) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The colour must follow a colon or white space, so "color:#fff" and "1px solid #4381ff"
        // are caught. A selector such as "#add-btn" on a new line is not: "#add" fits, but the
        // hyphen after it rules the match out.
        const QRegularExpressionMatch hex = typed.match(text);
        QVERIFY2(!hex.hasMatch(), qPrintable(name + QStringLiteral(": ") + hex.captured(0).trimmed()));
        // A new list for each sheet keeps the names in the failure message to this sheet. The
        // rewritten text is dropped, as only the unknown names matter here.
        QStringList unknown;
        CPalette::apply(text, &unknown);
        QVERIFY2(unknown.isEmpty(), qPrintable(name + QStringLiteral(": @") + unknown.join(QStringLiteral(", @"))));
    }
}

QTEST_MAIN(TstPalette)
#include "tst_palette.moc"
