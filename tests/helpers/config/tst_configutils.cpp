/*
 * Checks the sectioned key=value store against real files in a temporary folder. A typical test
 * writes raw bytes, loads them into a store, changes a key, saves, and compares the file byte for
 * byte or the table through its text dump. The parsing and number tests are tables of rows, the
 * others are single stories about saving, damage, permissions and threads. The tests share one
 * folder, so each keeps to its own file name and removes a backup it caused.
 */
#include "helpers/cconfigutils.h"

#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>

using zv_app::helpers::CConfigUtils;

namespace {

// A byte string literal with its zero bytes.
template <size_t N>
QByteArray bytes(const char (&text)[N])
{
    // N counts the zero that ends the literal, so N - 1 leaves just that one out: "a\x00" has N =
    // 3 and gives two bytes. Without an explicit length the array would stop at the first embedded
    // zero.
    return QByteArray(text, int(N - 1));
}

// A file that cannot be opened gives a marker text instead of an empty array, so a missing file
// does not pass for an empty one in a comparison.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

// A failed check in here records the failure but returns from this helper only; the calling test
// goes on. The file is closed on return, so its bytes are visible to a load that follows.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// The table as one comparable text: [section]{key=value|key=value}...
QString dump(const CConfigUtils::SectionMap &sections)
{
    QString out;
    for (const auto &s : sections) {
        out += QLatin1Char('[') + QString::fromStdString(s.first) + QStringLiteral("]{");
        QStringList pairs;
        // Keys appear in the map's own order, so the expected texts must list them in byte order:
        // '#' (0x23) comes before ';' (0x3b).
        for (const auto &kv : s.second)
            pairs << QString::fromStdString(kv.first) + QLatin1Char('=') + QString::fromStdString(kv.second);
        // A section without keys still prints as "[A]{}", which keeps it distinct from a section
        // that is absent and prints nothing.
        out += pairs.join(QLatin1Char('|')) + QLatin1Char('}');
    }
    return out;
}

} // namespace

class TstConfigUtils : public QObject
{
    Q_OBJECT
private:
    // Lives as long as the test object and is deleted with it, so files stay in place from one
    // test to the next.
    QTemporaryDir m_dir;
    // Only joins the path and creates nothing; the missing-file test depends on that.
    QString file(const QString &name) { return m_dir.filePath(name); }

private slots:
    // Each row gives the file's bytes, the result load() must return and the table it must leave.
    // With ok false the table still matters: it shows what is kept from a damaged file.
    void load_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expected");

        // The second [A] replaces the first instead of merging with it, so a=1 is gone and only
        // c=3 is left.
        QTest::newRow("repeated section keeps its last occurrence")
            << QByteArray("[A]\na=1\n[B]\nb=2\n[A]\nc=3\n") << true << "[A]{c=3}[B]{b=2}";
        QTest::newRow("keys before the first header are kept")
            << QByteArray("x=1\n[A]\na=1\n") << true << "[]{x=1}[A]{a=1}";
        // The empty name is the exception to replacement: [] merges into the keys above the first
        // header, adding e=5 and changing x from 1 to 2.
        QTest::newRow("a section with the empty name joins the keys above the first header")
            << QByteArray("x=1\n[A]\na=1\n[]\ne=5\nx=2\n[B]\nb=2\n") << true << "[]{e=5|x=2}[A]{a=1}[B]{b=2}";
        QTest::newRow("file of key lines only") << QByteArray("x=1\ny=2\n") << true << "[]{x=1|y=2}";
        // Nothing is trimmed: the key is "k " with its blank and the value is " v".
        QTest::newRow("blanks around = are kept") << QByteArray("[S]\nk = v\n") << true << "[S]{k = v}";
        QTest::newRow("split at the first =") << QByteArray("[S]\na=b=c\n") << true << "[S]{a=b=c}";
        QTest::newRow("line starting with = has the empty key") << QByteArray("[S]\n=v\n") << true << "[S]{=v}";
        // The CR belongs to the line end; kept, it would show up at the end of each value in the
        // dump.
        QTest::newRow("CR LF line ends") << QByteArray("[S]\r\na=1\r\nb=2\r\n") << true << "[S]{a=1|b=2}";
        QTest::newRow("text after ] is ignored") << QByteArray("[S] comment\na=1\n") << true << "[S]{a=1}";
        // Only a '[' in the first column opens a section. The line " [T]" has no '=' either, so it
        // adds nothing, a=1 stays in S, and the file still counts as undamaged.
        QTest::newRow("indented header is an ordinary line") << QByteArray("[S]\n [T]\na=1\n") << true << "[S]{a=1}";
        QTest::newRow("no comment syntax") << QByteArray("[S]\n;c=1\n#d=2\n") << true << "[S]{#d=2|;c=1}";
        QTest::newRow("later key wins") << QByteArray("[S]\na=1\na=2\n") << true << "[S]{a=2}";
        QTest::newRow("empty section survives") << QByteArray("[A]\n[B]\nb=1\n") << true << "[A]{}[B]{b=1}";
        // A file without any header yields the empty-named section even when it has no keys,
        // unlike a file that starts with a header.
        QTest::newRow("empty file") << QByteArray() << true << "[]{}";
        QTest::newRow("last line without line feed") << QByteArray("[S]\na=1") << true << "[S]{a=1}";
        // Keys after the broken header belong to no known section. b=2 is dropped rather than
        // added to A, which could overwrite a good value there.
        QTest::newRow("header without ] stops with the earlier section loaded")
            << QByteArray("[A]\na=1\n[B\nb=2\n") << false << "[A]{a=1}";
        QTest::newRow("sections after a damaged header are still read")
            << QByteArray("[A]\na=1\n[B\nb=2\n[C]\nc=3\n") << false << "[A]{a=1}[C]{c=3}";
        // Bytes that are not text are damage: not kept, and the file counts as read in part (set aside on save).
        QTest::newRow("binary lines are dropped, later sections read")
            << bytes("\x01\xff\xfe=\x02\n\x00\x00\n[A]\na=1\n") << false << "[A]{a=1}";
        // The whole line goes, not just the part from the zero byte on: key a is absent instead of
        // holding "1".
        QTest::newRow("a zero byte in a value") << bytes("[A]\na=1\x00\nb=2\n") << false << "[A]{b=2}";
        // A header with a control character is treated like one without its bracket: its keys are
        // skipped until the next good header.
        QTest::newRow("a control character in a header")
            << bytes("[A]\na=1\n[B\x1b]\nb=2\n[C]\nc=3\n") << false << "[A]{a=1}[C]{c=3}";
        QTest::newRow("a key that is not printable ASCII") << bytes("[A]\n\xc3\xa9=1\nb=2\n") << false << "[A]{b=2}";
        // The tab is the control character that values may hold. Bytes above ASCII pass in values,
        // while the row above shows that they are damage in a key.
        QTest::newRow("tabs and bytes above ASCII in values are text")
            << bytes("[A]\na=\tx\xc3\xa9\xd6\xd0\n") << true << QString::fromUtf8(bytes("[A]{a=\tx\xc3\xa9\xd6\xd0}"));
        // A cut right after '=' cannot be told from an empty value, so this file loads as
        // undamaged with b empty.
        QTest::newRow("truncated in the middle of a key line")
            << QByteArray("[A]\na=1\n[B]\nb=") << true << "[A]{a=1}[B]{b=}";
    }

    void load()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, ok);
        QFETCH(QString, expected);
        const QString path = file(QStringLiteral("load.ini"));
        writeAll(path, content);
        CConfigUtils store;
        QCOMPARE(store.load(path), ok);
        QCOMPARE(dump(store.sections()), expected);
        // Loading, even of a damaged file, is not a change. Otherwise the store would rewrite the
        // file when it is destroyed, without anyone having set a value.
        QCOMPARE(store.isDirty(), false);
        QCOMPARE(store.isPartiallyLoaded(), !ok);
    }

    void missingFileFailsAndStaysEmpty()
    {
        CConfigUtils store;
        QVERIFY(!store.load(file(QStringLiteral("absent.ini"))));
        QVERIFY(store.sections().empty());
        // The path is remembered although the load failed, so a later save knows where to write.
        QCOMPARE(store.path(), file(QStringLiteral("absent.ini")));
        // Nothing to protect: a later save may create the file.
        QVERIFY(!store.isPartiallyLoaded());
    }

    // The same text is read as signed and as unsigned. The base follows the C prefixes, and
    // reading stops at the first character that does not fit, so "12abc" gives 12.
    void numbers_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<uint>("asUInt");
        QTest::newRow("decimal") << QByteArray("42") << 42 << 42u;
        QTest::newRow("hexadecimal") << QByteArray("0x10") << 16 << 16u;
        QTest::newRow("octal") << QByteArray("010") << 8 << 8u;
        QTest::newRow("digits then letters") << QByteArray("12abc") << 12 << 12u;
        QTest::newRow("empty") << QByteArray("") << 0 << 0u;
        QTest::newRow("not a number") << QByteArray("abc") << 0 << 0u;
        // A small negative number wraps when read as unsigned: -5 becomes UINT_MAX - 4.
        QTest::newRow("negative") << QByteArray("-5") << -5 << uint(-5);
        QTest::newRow("leading blanks") << QByteArray("  7") << 7 << 7u;
        QTest::newRow("too large saturates") << QByteArray("99999999999") << INT_MAX << UINT_MAX;
        // Out of range, the unsigned reading does not wrap as -5 does; it ends at UINT_MAX in both
        // directions.
        QTest::newRow("too small saturates") << QByteArray("-99999999999") << INT_MIN << UINT_MAX;
    }

    void numbers()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, asInt);
        QFETCH(uint, asUInt);
        const QString path = file(QStringLiteral("numbers.ini"));
        writeAll(path, "[S]\nk=" + value + "\n");
        CConfigUtils store;
        QVERIFY(store.load(path));
        // No row expects 99, so a result of 99 would mean that the default was used. The default
        // stands in for a missing key or section only; a key that is present but empty or not a
        // number gives 0.
        QCOMPARE(store.getInt("S", "k", 99), asInt);
        QCOMPARE(store.getUInt("S", "k", 99u), asUInt);
        QCOMPARE(store.getInt("S", "missing", 99), 99);
        QCOMPARE(store.getInt("Missing", "k", 99), 99);
        QCOMPARE(store.getUInt("S", "missing", 7u), 7u);
    }

    void getStringAndHasKey()
    {
        const QString path = file(QStringLiteral("strings.ini"));
        writeAll(path, "[S]\nempty=\nk=v\n");
        CConfigUtils store;
        QVERIFY(store.load(path));
        QCOMPARE(store.getString("S", "k", "d"), std::string("v"));
        // An empty value is still a value: the result is the empty string and not the default "d".
        // The lookups below show that section and key names are case-sensitive.
        QCOMPARE(store.getString("S", "empty", "d"), std::string());
        QCOMPARE(store.getString("S", "K", "d"), std::string("d"));
        QCOMPARE(store.getString("s", "k", "d"), std::string("d"));
        QVERIFY(store.hasKey("S", "empty"));
        QVERIFY(!store.hasKey("S", "K"));
        QVERIFY(!store.hasKey("T", "k"));
    }

    void saveWritesByteOrder()
    {
        const QString path = file(QStringLiteral("order.ini"));
        writeAll(path, "[NetworkProxy]\nType=2\n[Config]\nlanguage=EN_US\nUseHttps=1\nAntoAnswer=true\n"
                       "[ConferenceIdsSetting]\nConfIdsCount=0\n");
        CConfigUtils store;
        QVERIFY(store.load(path));
        // A change is needed before the save, because an unchanged store does not write.
        store.setInt("Config", "enableHD", 1);
        QVERIFY(store.save());
        // Sections and keys are sorted by byte value, so capitals come first: UseHttps, then
        // enableHD, then language. Each section ends with an empty line.
        QCOMPARE(readAll(path), QByteArray("[ConferenceIdsSetting]\nConfIdsCount=0\n\n"
                                           "[Config]\nAntoAnswer=true\nUseHttps=1\nenableHD=1\nlanguage=EN_US\n\n"
                                           "[NetworkProxy]\nType=2\n\n"));
    }

    void saveOfHeaderlessFile()
    {
        const QString path = file(QStringLiteral("headerless.ini"));
        writeAll(path, "b=2\na=1\n");
        CConfigUtils store;
        QVERIFY(store.load(path));
        // The empty section name addresses the keys above the first header. They are written back
        // without a "[]" line, so a file without headers stays one.
        store.setString("", "c", "3");
        QVERIFY(store.save());
        QCOMPARE(readAll(path), QByteArray("a=1\nb=2\nc=3\n\n"));

        // Keys above the first header and under "[]" survive a save of another section.
        writeAll(path, "x=1\n[A]\na=1\n[]\ne=5\n");
        CConfigUtils mixed;
        QVERIFY(mixed.load(path));
        mixed.setString("A", "b", "2");
        QVERIFY(mixed.save());
        CConfigUtils reread;
        QVERIFY(reread.load(path));
        QCOMPARE(dump(reread.sections()), QStringLiteral("[]{e=5|x=1}[A]{a=1|b=2}"));

        writeAll(path, QByteArray());
        CConfigUtils empty;
        QVERIFY(empty.load(path));
        empty.setString("A", "k", "v");
        QVERIFY(empty.save());
        // Loading the empty file left an empty-named section without keys. It is written first, as
        // nothing but its closing empty line, hence the leading line feed.
        QCOMPARE(readAll(path), QByteArray("\n[A]\nk=v\n\n"));
    }

    void saveOnlyWhenChanged()
    {
        const QString path = file(QStringLiteral("dirty.ini"));
        CConfigUtils store;
        QVERIFY(store.create(path));
        QVERIFY(!store.isDirty());
        store.setString("S", "k", "v");
        QVERIFY(store.isDirty());
        QVERIFY(store.save());
        QVERIFY(!store.isDirty());
        // A second save without a change must not write: a file changed behind the store's back stays.
        writeAll(path, "outside\n");
        QVERIFY(store.save());
        QCOMPARE(readAll(path), QByteArray("outside\n"));
        // Setting the same value again counts as a change.
        store.setString("S", "k", "v");
        QVERIFY(store.isDirty());
        QVERIFY(store.save());
        // The save writes the table held in memory and does not merge with the file, so the line
        // "outside" is gone.
        QCOMPARE(readAll(path), QByteArray("[S]\nk=v\n\n"));
    }

    void saveIsPrivateAndLeavesNoTemporaryFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.ini"));
        writeAll(path, "[S]\nk=1\n");
        // Starts from mode 0604, so the 0600 checked below must come from the save and cannot be
        // carried over from the old file.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        CConfigUtils store;
        QVERIFY(store.load(path));
        store.setString("S", "k", "2");
        QVERIFY(store.save());
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The mask removes the file type bits that st_mode also holds and keeps the permission
        // bits, including the special ones.
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        // The test has a folder of its own, so the listing shows only what this save left. Hidden
        // entries are included because a temporary file could have a name starting with a dot.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("config.ini")});
    }

    void failedSaveKeepsFileAndStaysDirty()
    {
        // The folder disappears: the write cannot happen, the store keeps its changes for the next try.
        QTemporaryDir dir;
        const QString sub = dir.filePath(QStringLiteral("sub"));
        QVERIFY(QDir().mkpath(sub));
        const QString path = sub + QStringLiteral("/config.ini");
        CConfigUtils store;
        QVERIFY(store.create(path));
        store.setString("S", "k", "v");
        QVERIFY(QDir(sub).removeRecursively());
        QVERIFY(!store.save());
        QVERIFY(store.isDirty());
        QVERIFY(QDir().mkpath(sub));
        // No value is set again before this retry. Had the failed save cleared the dirty flag,
        // this call would succeed without writing and the file would be missing.
        QVERIFY(store.save());
        QCOMPARE(readAll(path), QByteArray("[S]\nk=v\n\n"));
    }

    void partlyLoadedFileIsKeptAsideBeforeTheFirstSave()
    {
        const QString path = file(QStringLiteral("damaged.ini"));
        const QByteArray original("[A]\na=1\n[B\nb=2\n[C]\nc=3\n");
        writeAll(path, original);
        {
            CConfigUtils store;
            QVERIFY(!store.load(path));
            store.setString("A", "x", "9");
            QVERIFY(store.save());
            // The backup is the original byte for byte, including "[B" and b=2, which the table
            // lost and the rewritten file no longer has.
            QCOMPARE(readAll(path + QStringLiteral(".bak")), original);
            QCOMPARE(readAll(path), QByteArray("[A]\na=1\nx=9\n\n[C]\nc=3\n\n"));
            // Later saves leave the kept original alone.
            store.setString("A", "y", "8");
            QVERIFY(store.save());
            // A second backup at this point would replace the original with the already reduced
            // file, and b=2 would be lost for good.
            QCOMPARE(readAll(path + QStringLiteral(".bak")), original);
        }
        QFile::remove(path + QStringLiteral(".bak"));
    }

    void unreadableFileIsNeverOverwritten()
    {
        // A path that exists but cannot be read as a file (a folder stands in for a file without read rights,
        // which root could read anyway): the store must refuse to replace it with what little it knows.
        const QString path = file(QStringLiteral("unreadable.ini"));
        QVERIFY(QDir().mkpath(path));
        {
            CConfigUtils store;
            QVERIFY(!store.load(path));
            QVERIFY(store.isPartiallyLoaded());
            store.setString("S", "k", "v");
            QVERIFY(!store.save());
            // The store is still dirty when the block ends, so its destructor tries to save once
            // more. The checks after the block therefore cover that attempt too.
            QVERIFY(store.isDirty());
        }
        QVERIFY(QFileInfo(path).isDir());
        // The folder was not moved aside either: a backup is no way round the refusal.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".bak")));
    }

    void valuesCannotInjectLines()
    {
        const QString path = file(QStringLiteral("inject.ini"));
        {
            CConfigUtils store;
            QVERIFY(store.create(path));
            // Written as it is, this value would put a header [Evil] and a key y=1 on lines of
            // their own. The destructor at the end of the block does the saving.
            store.setString("S", "name", "x\n[Evil]\ny=1\r\n");
        }
        CConfigUtils reread;
        QVERIFY(reread.load(path));
        QCOMPARE(reread.sections().size(), size_t(1));
        QVERIFY(!reread.hasKey("Evil", "y"));
    }

    void valuesCannotMakeTheFileDamaged()
    {
        // A control character in a value (a name from a server, say) would make the next load count the file as
        // damaged and drop the line; it is stored as a space.
        const QString path = file(QStringLiteral("control.ini"));
        {
            CConfigUtils store;
            QVERIFY(store.create(path));
            // The literal is split because a hex escape takes in every hex digit after it: "\x01b"
            // would be the single byte 0x1b. The bytes 0x01, 0x1b and 0x7f each become a space,
            // while the tab stays.
            store.setString("S", "name",
                            "a\x01"
                            "b\x1b"
                            "[0m\x7f"
                            "\tc");
        }
        QCOMPARE(readAll(path), QByteArray("[S]\nname=a b [0m \tc\n\n"));
        CConfigUtils reread;
        QVERIFY(reread.load(path));
        QVERIFY(!reread.isPartiallyLoaded());
    }

    void randomBytesAreSetAsideAndNotKept()
    {
        // A file of random bytes (a damaged disk block, another program's file) is not a configuration: nothing of
        // it is kept, and the first save sets the original aside.
        const QString path = file(QStringLiteral("random.ini"));
        QByteArray junk(4096, '\0');
        // The fixed seed gives the same bytes in each run, so the test cannot fail now and then on
        // a line that happens to be readable.
        QRandomGenerator random(20261217);
        for (char &c : junk)
            c = char(random.bounded(256));
        writeAll(path, junk);
        {
            CConfigUtils store;
            QVERIFY(!store.load(path));
            QVERIFY(store.isPartiallyLoaded());
            QCOMPARE(dump(store.sections()), QStringLiteral("[]{}"));
            store.setString("S", "k", "v");
            QVERIFY(store.save());
        }
        QCOMPARE(readAll(path + QStringLiteral(".bak")), junk);
        // The empty line is the empty-named section every read leaves (as for an empty file).
        QCOMPARE(readAll(path), QByteArray("\n[S]\nk=v\n\n"));
        QFile::remove(path + QStringLiteral(".bak"));
    }

    void destructorSavesPendingChanges()
    {
        const QString path = file(QStringLiteral("destructor.ini"));
        {
            CConfigUtils store;
            QVERIFY(store.create(path));
            // Nothing calls save() here; the pending change is written when the store goes out of
            // scope.
            store.setInt("S", "n", -3);
        }
        QCOMPARE(readAll(path), QByteArray("[S]\nn=-3\n\n"));
    }

    void createTruncates()
    {
        const QString path = file(QStringLiteral("create.ini"));
        writeAll(path, "[S]\nk=v\n");
        CConfigUtils store;
        QVERIFY(store.create(path));
        // The file is emptied by create() itself, not by a later save.
        QCOMPARE(QFileInfo(path).size(), qint64(0));
        // A created store has no sections at all, not even the empty-named one that loading an
        // empty file leaves, so its first save has no leading empty line.
        QVERIFY(store.sections().empty());
        // Missing parent folders are not created; the call fails instead.
        QVERIFY(!store.create(m_dir.filePath(QStringLiteral("no/such/folder/x.ini"))));
    }

    void readersSeeWholeValuesWhileAWriterChangesThem()
    {
        CConfigUtils store;
        QVERIFY(store.create(file(QStringLiteral("threads.ini"))));
        // The two values differ in both letter and length, so a mix of them or a half-copied one
        // equals neither.
        const std::string a(300, 'a');
        const std::string b(700, 'b');
        // The key must exist before the readers start, or they would get the default "" and count
        // it as torn.
        store.setString("S", "k", a);
        std::atomic<bool> stop{false};
        // The readers only count; the comparison is made in the test's own thread after they have
        // ended.
        std::atomic<int> torn{0};
        QList<QThread *> readers;
        for (int i = 0; i < 3; ++i) {
            readers << QThread::create([&] {
                while (!stop) {
                    const std::string v = store.getString("S", "k", "");
                    if (v != a && v != b)
                        ++torn;
                }
            });
            readers.last()->start();
        }
        for (int i = 0; i < 3000; ++i)
            store.setString("S", "k", (i % 2) ? a : b);
        // Must come before the waits, since the readers loop until they see it. They use the store
        // and these locals by reference, so they have to end before the function does.
        stop = true;
        for (QThread *t : readers) {
            QVERIFY(t->wait(10000));
            delete t;
        }
        QCOMPARE(torn.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TstConfigUtils)
#include "tst_configutils.moc"
