// The module manager: entry names, loading and its results, the chooser, instances and forwarding calls.
#include "base/msocvmanager.h"
#include "base/zvlog.h"
#include "workertestutil.h"

#include <QTemporaryDir>
#include <QtTest>

using worker_test::capturedLines;
using worker_test::hasLine;
using worker_test::populate;

namespace {

// Runs the module manager against test modules that populate puts in a temporary folder, and
// judges it by return codes, by the module list and by the exact log lines that it and the modules
// write. Lines from the modules start with "T ", which lets a test tell which module was called
// and how often. The captured log and the module list are shared by the whole process, so init and
// cleanup reset them around each test. The helpers below only read the captured log or build
// expected text for it.
QStringList lineTexts()
{
    QStringList out;
    for (const auto &l : capturedLines())
        out << l.text;
    return out;
}

// Builds expected log text with C formatting, because %p has no QString::arg counterpart and its
// text, including that of a null pointer, depends on the C library. Text beyond 511 bytes is cut
// off.
QString cfmt(const char *fmt, ...)
{
    char buf[512];
    va_list args;
    va_start(args, fmt);
    vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return QString::fromUtf8(buf);
}

// Plain prefix match: "T t3" would also count lines of "T t3a", so prefixes must be chosen with
// the loaded module names in mind.
int countStartingWith(const QString &prefix)
{
    int n = 0;
    for (const auto &l : capturedLines())
        n += l.text.startsWith(prefix) ? 1 : 0;
    return n;
}

} // namespace

// Qt Test calls the private slots itself. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TstMsOcvManager : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row. The capture is cleared last,
    // so a test sees only lines logged after its setup.
    void init()
    {
        ZVLog::reset();
        ZVLog::setHandler(worker_test::captureHandler);
        set_log_level(ZV_LOG_MESSAGE);
        capturedLines().clear();
    }
    void cleanup()
    {
        // Runs even when a failed check has left the test early. Without it, modules from one row
        // would stay in the list and upset the sizes and choices checked in the next.
        ms_ocv_uninit_modules();
        ZVLog::reset();
    }

    // The expected rule: the name is cut at its first dash, or, with no dash, loses only its final
    // ".so"; then "_init" is added. So "ocvseg-2.1-x.so" gives "ocvseg_init", while "ocvseg.2.so"
    // keeps its inner dot.
    void entryName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("entry");
        QTest::newRow("plain") << "ocvbar.so"
                               << "ocvbar_init";
        QTest::newRow("version after dash") << "ocvfoo-1.0.so"
                                            << "ocvfoo_init";
        QTest::newRow("first dash counts") << "ocvseg-2.1-x.so"
                                           << "ocvseg_init";
        QTest::newRow("dash right away") << "ocv-x.so"
                                         << "ocv_init";
        QTest::newRow("dotted without dash") << "ocvseg.2.so"
                                             << "ocvseg.2_init";
        // Two characters cannot hold a ".so" ending, so the expected stem is empty and only
        // "_init" remains.
        QTest::newRow("too short") << "so"
                                   << "_init";
    }
    void entryName()
    {
        QFETCH(QString, file);
        QFETCH(QString, entry);
        char out[256];
        QCOMPARE(ms_ocv_entry_name(file.toUtf8().constData(), out, sizeof out), 0);
        QCOMPARE(QString::fromUtf8(out), entry);
        // Even the shortest result, "_init", needs 6 bytes with its terminator, so 4 bytes must
        // give -1 in each row.
        char tiny[4];
        QCOMPARE(ms_ocv_entry_name(file.toUtf8().constData(), tiny, sizeof tiny), -1);
    }

    // The rows fix a preference by id, not by load order: 2 wins over 7 and 1, 3 over 7, 7 over 1,
    // and 1 over 5. Load order decides between 5 and 6 and between two modules with the same id.
    // No row sets 2 against 3.
    void chooser_data()
    {
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("7, 2, 1 -> 2") << QStringList{"ocvt7.so", "ocvt2.so", "ocvt1.so"} << 2 << "t2";
        QTest::newRow("7, 1 -> 7") << QStringList{"ocvt7.so", "ocvt1.so"} << 7 << "t7";
        QTest::newRow("3 before 7") << QStringList{"ocvt7.so", "ocvt3a.so"} << 3 << "t3a";
        QTest::newRow("1 alone") << QStringList{"ocvt1.so", "ocvt5.so"} << 1 << "t1";
        QTest::newRow("5, 6 -> loaded last") << QStringList{"ocvt5.so", "ocvt6.so"} << 6 << "t6";
        QTest::newRow("two 3 -> loaded later") << QStringList{"ocvt3a.so", "ocvt3b.so"} << 3 << "t3b";
    }
    // Loads the row's modules, creates one instance and checks which module it came from. In the
    // first row three modules load and t2 is chosen; leaving out the lines of t2, two "T " lines
    // must remain, one from each of the others.
    void chooser()
    {
        QFETCH(QStringList, modules);
        QFETCH(int, id);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        QVERIFY(populate(dir.path(), modules));
        QCOMPARE(ms_ocv_load_modules(dir.path().toUtf8().constData()), 0);
        // This exact size relies on the list being empty before the load, which cleanup of the
        // previous row ensures.
        QCOMPARE(zv_list_size(ms_ocv_modules()), size_t(modules.size()));
        MSOcvModule *inst = ms_ocv_create_module();
        QVERIFY(inst);
        QCOMPARE(inst->desc->id, id);
        QCOMPARE(QString::fromUtf8(inst->desc->name), chosen);
        QVERIFY(inst->data); // create ran
        // Giving both values to one arg call fills them in a single pass, so a percent sign in the
        // folder path is not taken for a placeholder.
        QVERIFY(hasLine(QStringLiteral("T %1 create dir=%2 file=ocv%1.so").arg(chosen, dir.path())));
        QVERIFY(hasLine(cfmt("ms_ocv_create_module: ocv_type: 0, module: %p, id: %d, name: %s",
                             static_cast<void *>(inst), id, qPrintable(chosen))));
        ms_ocv_module_destory(inst);
        QVERIFY(hasLine(QStringLiteral("T %1 destroy").arg(chosen)));
        // Only the chosen module was created.
        QCOMPARE(countStartingWith(QStringLiteral("T ")) - countStartingWith(QStringLiteral("T ") + chosen),
                 modules.size() - 1); // the others' set_log_handlers lines only
    }

    // The files are given out of order on purpose, so the sorted result has to come from the
    // manager.
    void loadsInNameOrderAndHandsOverLogFunctions()
    {
        QTemporaryDir dir;
        QVERIFY(populate(dir.path(), {"ocvt7.so", "ocvt1.so", "ocvt2.so"}));
        QCOMPARE(ms_ocv_load_modules(dir.path().toUtf8().constData()), 0);
        const QStringList loaded = lineTexts().filter(QStringLiteral("Plugin loaded"));
        // A failed comparison leaves the test here, so the indexing below stays within the list.
        QCOMPARE(loaded.size(), 3);
        QVERIFY(loaded[0].endsWith("/ocvt1.so)"));
        QVERIFY(loaded[1].endsWith("/ocvt2.so)"));
        QVERIFY(loaded[2].endsWith("/ocvt7.so)"));
        // Most recently loaded first.
        const zv_list *l = ms_ocv_modules();
        // New descriptors go to the front: loading 1, 2, 7 gives the list 7, 2, 1.
        QCOMPARE(static_cast<MSOcvModuleDesc *>(l->data)->id, 7);
        QCOMPARE(static_cast<MSOcvModuleDesc *>(l->next->next->data)->id, 1);
        for (const zv_list *it = l; it; it = it->next) {
            auto *desc = static_cast<MSOcvModuleDesc *>(it->data);
            QVERIFY(desc->handle);
            QCOMPARE(QString::fromUtf8(desc->dir), dir.path());
        }
        // set_log_handlers ran once per module, with debug left null; the lines carry no domain.
        QCOMPARE(countStartingWith(QStringLiteral("T t7 set_log_handlers debug=null")), 1);
        QCOMPARE(countStartingWith(QStringLiteral("T t1 set_log_handlers debug=null")), 1);
        for (const auto &line : capturedLines()) {
            if (line.text.startsWith("T "))
                QCOMPARE(line.domain, QStringLiteral("-"));
        }
        QVERIFY(hasLine(QStringLiteral("ms_ocv_load_modules: dir: %1, num: 3, ret: 0").arg(dir.path())));
    }

    // A load gives 0 as soon as one module loads. With none loaded, it gives the code of an entry
    // point that ran and failed, here 5, or -1 if no entry point ran. ms_ocv_init_modules turns 5
    // into 1 but -1 into 0, so its 0 does not prove that a module is loaded.
    void results_data()
    {
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<int>("loadResult");
        QTest::addColumn<int>("initResult");
        QTest::newRow("entry point fails with 5") << QStringList{"ocvfail.so"} << 5 << 1;
        QTest::newRow("one loads") << QStringList{"ocvt2.so"} << 0 << 0;
        QTest::newRow("failure and a load") << QStringList{"ocvfail.so", "ocvt1.so"} << 0 << 0;
        // Under the name ocva.so the manager looks for ocva_init, which this module does not
        // export. That skip leaves no result of its own, so the 5 from ocvfail.so stands.
        QTest::newRow("load skipped: wrong entry") << QStringList{"ocvt1.so=>ocva.so", "ocvfail.so"} << 5 << 1;
        QTest::newRow("no modules") << QStringList{} << -1 << 0;
        // The name fits the ocv*.so pattern but the content is plain text, so opening it as a
        // library fails before any entry point is reached.
        QTest::newRow("not a library") << QStringList{"/etc/hostname=>ocvjunk.so"} << -1 << 0;
    }
    void results()
    {
        QFETCH(QStringList, modules);
        QFETCH(int, loadResult);
        QFETCH(int, initResult);
        QTemporaryDir dir;
        QVERIFY(populate(dir.path(), modules));
        QCOMPARE(ms_ocv_load_modules(dir.path().toUtf8().constData()), loadResult);
        // Unloads what the first call loaded, so ms_ocv_init_modules starts from an empty list
        // with the same files.
        ms_ocv_uninit_modules();
        QCOMPARE(ms_ocv_init_modules(dir.path().toUtf8().constData()), initResult);
        if (modules.isEmpty())
            QVERIFY(hasLine(
                QStringLiteral("ms_ocv_load_modules: no module (ocv*.so) found in [%1/ocv*.so] [0].").arg(dir.path())));
    }

    void entryPointNamedAfterFile()
    {
        QTemporaryDir dir;
        QVERIFY(populate(dir.path(), {"ocvfoo-1.0.so", "ocvbaz-2.so"}));
        QCOMPARE(ms_ocv_load_modules(dir.path().toUtf8().constData()), 0);
        // Both files match the pattern, but only ocvfoo-1.0.so exports the name derived from its
        // file, ocvfoo_init.
        QCOMPARE(zv_list_size(ms_ocv_modules()), size_t(1));
        QCOMPARE(QString::fromUtf8(static_cast<MSOcvModuleDesc *>(ms_ocv_modules()->data)->file_name),
                 QStringLiteral("ocvfoo-1.0.so"));
        // ocvbaz-2.so exports only "ocvbaz-2_init": it is skipped with a warning.
        const QString warning = QStringLiteral("ms_ocv_load_modules: Could not locate init routine of %1/ocvbaz-2.so. "
                                               "Should be ocvbaz_init")
                                    .arg(dir.path());
        QVERIFY2(hasLine(warning), qPrintable(lineTexts().join('\n')));
    }

    // Unlike ms_ocv_init_modules, ms_ocv_load_modules has no fallback: null, an empty string and a
    // missing folder each give -1.
    void emptyOrMissingFolder()
    {
        QCOMPARE(ms_ocv_load_modules(nullptr), -1);
        QVERIFY(hasLine(QStringLiteral("ms_ocv_load_modules: error dir: NULL")));
        QCOMPARE(ms_ocv_load_modules(""), -1);
        QCOMPARE(ms_ocv_load_modules("/nonexistent/lumvex-modules"), -1);
        QVERIFY(hasLine(QStringLiteral(
            "ms_ocv_load_modules: no module (ocv*.so) found in [/nonexistent/lumvex-modules/ocv*.so] [2].")));
    }

    // An empty folder means the program's own folder followed by "/.".
    void emptyFolderFallsBackToProgramFolder()
    {
        // applicationDirPath has no trailing slash, so one is added. For a program in /x/bin the
        // folder searched is then "/x/bin/.", which explains the dot after %1 in the expected
        // lines.
        const QString own = QCoreApplication::applicationDirPath() + QStringLiteral("/");
        QCOMPARE(ms_ocv_init_modules(""), 0);
        QVERIFY(hasLine(QStringLiteral("ms_ocv_init_modules: current module path: %1").arg(own)));
        QVERIFY(hasLine(QStringLiteral("ms_ocv_init_modules: %1. exsit.").arg(own)));
        QVERIFY(hasLine(QStringLiteral("ms_ocv_init_modules: modules dir=%1.").arg(own)));
        QVERIFY(hasLine(QStringLiteral("ms_ocv_init_modules: Loading ms plugins from [%1.]").arg(own)));
    }

    // A file others could have changed is not loaded.
    void refusesWritableByOthers()
    {
        QTemporaryDir dir;
        QVERIFY(populate(dir.path(), {"ocvt2.so"}));
        // setPermissions replaces the whole mode. The file stays readable, so write access for
        // others is what sets it apart from a loadable copy.
        QVERIFY(QFile::setPermissions(dir.filePath("ocvt2.so"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                                    QFile::ReadOther | QFile::WriteOther));
        QCOMPARE(ms_ocv_load_modules(dir.path().toUtf8().constData()), -1);
        // An empty list is a null pointer, so nothing was added before the refusal.
        QVERIFY(!ms_ocv_modules());
        QVERIFY(
            hasLine(QStringLiteral("ms_ocv_load_modules: %1/ocvt2.so is not a regular file writable only by its owner")
                        .arg(dir.path())));
        // Nor is a link to a module.
        QTemporaryDir linked;
        // The target is a module that loads when copied, so the -1 comes from the link itself.
        QVERIFY(QFile::link(QStringLiteral(LUMVEX_TEST_MODULES_DIR "/ocvt2.so"), linked.filePath("ocvt2.so")));
        QCOMPARE(ms_ocv_load_modules(linked.path().toUtf8().constData()), -1);
    }

    // With nothing loaded, creation gives null, and the calls that take an instance must accept
    // that null: they return 0 and do nothing else, apart from the line logged on destroy.
    void noModuleMeansNoInstance()
    {
        QVERIFY(!ms_ocv_create_module());
        QVERIFY(hasLine(
            cfmt("ms_ocv_create_module: ocv_type: 0, module: %p, id: 0, name: NULL", static_cast<void *>(nullptr))));
        ms_ocv_module_destory(nullptr);
        QVERIFY(hasLine(cfmt("ms_ocv_module_destory module: %p, name: NULL", static_cast<void *>(nullptr))));
        // A single byte stands in for a 2x2 frame, so the call has to return before touching the
        // buffer; the 9 must survive.
        uint8_t pixel = 9;
        QCOMPARE(ms_ocv_module_process(nullptr, 2, 2, &pixel), 0);
        QCOMPARE(ms_ocv_module_set_background(nullptr, "blur"), 0);
        QCOMPARE(ms_ocv_module_set_brightness(nullptr, 3), 0);
        QCOMPARE(pixel, uint8_t(9));
    }

    void forwardingCalls()
    {
        QTemporaryDir dir;
        QVERIFY(populate(dir.path(), {"ocvnobeauty.so"}));
        QCOMPARE(ms_ocv_load_modules(dir.path().toUtf8().constData()), 0);
        MSOcvModule *inst = ms_ocv_create_module();
        QVERIFY(inst);
        // Drops the lines from loading and creation, so the full list compared below holds only
        // the forwarded calls, in order.
        capturedLines().clear();
        QCOMPARE(ms_ocv_module_set_brightness(inst, 255), 0);
        QCOMPARE(ms_ocv_module_set_quality_level(inst, 7), 0);
        QCOMPARE(ms_ocv_module_set_beautify(inst, 40), 0); // the module has no setter: no call
        QCOMPARE(ms_ocv_module_set_background(inst, ""), 0);
        // The module works on the caller's buffer: it logs the first byte as 100 and leaves 1 in
        // its place.
        uint8_t frame[6] = {100, 0, 0, 0, 0, 0};
        QCOMPARE(ms_ocv_module_process(inst, 2, 2, frame), 0);
        QCOMPARE(lineTexts(), (QStringList{"T nobeauty set_brightness 255", "T nobeauty set_quality_level 7",
                                           "T nobeauty set_background []", "T nobeauty process 2x2 first=100 seq=1"}));
        QCOMPARE(frame[0], uint8_t(1));
        // A descriptor without the operation gives 0 and makes no call.
        inst->desc->process = nullptr;
        // The byte keeps the 1 from the earlier call, and the result is the same 0 as a successful
        // call, so callers cannot tell a missing operation from one that ran.
        QCOMPARE(ms_ocv_module_process(inst, 2, 2, frame), 0);
        QCOMPARE(frame[0], uint8_t(1));
        ms_ocv_module_destory(inst);
    }
};

// Creates a QCoreApplication without a GUI, which applicationDirPath needs. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstMsOcvManager)
#include "tst_msocvmanager.moc"
