/*
 * Checks that engine records can travel through Qt's type system, as in queued signals: their
 * names resolve to registered types, their type flags match the way they are constructed and
 * moved, and a variant keeps a copy of its own. Registration fills QMetaType's process-wide table
 * once, and the later slots look the types up there by name. The lookups therefore depend on
 * initTestCase having run, which Qt Test calls before any test function.
 */
#include <QtTest>

#include <cstring>
#include <string>

#include "models/engine/zvmetatypes.h"

using namespace zv::engine;

class TstZVMetaTypes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        zv_app::models::registerConferenceMetaTypes();
        zv_app::models::registerMessagingMetaTypes();
    }

    // Every name the conference relay needs resolves to a registered type of the record's size.
    void conferenceNamesResolve()
    {
        // The count comes back through the pointer, and the loop below trusts it as the length of
        // the names array.
        int count = 0;
        const char *const *names = zv_app::models::conferenceMetaTypeNames(&count);
        QCOMPARE(count, 34);
        QCOMPARE(QByteArray(names[0]), QByteArray("std::string"));
        for (int i = 0; i < count; ++i) {
            // An unregistered name gives UnknownType instead of an error, so the id is checked
            // before its size is asked for. The name itself serves as the failure message.
            const int id = QMetaType::type(names[i]);
            QVERIFY2(id != QMetaType::UnknownType, names[i]);
            QVERIFY2(QMetaType::sizeOf(id) > 0, names[i]);
        }
        QCOMPARE(QMetaType::sizeOf(QMetaType::type("zv::engine::ZVCallInfo")), int(sizeof(ZVCallInfo)));
        QCOMPARE(QMetaType::sizeOf(QMetaType::type("zv::engine::ZV_DEVICE_TYPE")), 4);
        QCOMPARE(QMetaType::sizeOf(QMetaType::type("zv::engine::ZV_CONFERENCE_ROLE")), 4);
    }

    void typeFlags_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("needsConstruction");
        QTest::addColumn<bool>("movable");

        // Movable means Qt containers may relocate a value by copying its bytes. The plain records
        // allow that; std::string does not, since an implementation may keep a pointer into the
        // object itself.
        QTest::newRow("record with constructor") << QByteArray("zv::engine::ZVCallInfo") << true << true;
        QTest::newRow("frame") << QByteArray("zv::engine::ZVFrame") << true << true;
        QTest::newRow("layout") << QByteArray("zv::engine::ZVLayoutIndication") << true << true;
        QTest::newRow("without constructor") << QByteArray("zv::engine::ZVChatGroupInfo") << false << true;
        QTest::newRow("overlay") << QByteArray("zv::engine::ZVMessageOverlay") << false << true;
        QTest::newRow("transfer") << QByteArray("zv::engine::ZVTransferInfo") << false << true;
        QTest::newRow("std::string") << QByteArray("std::string") << true << false;
        QTest::newRow("messaging record") << QByteArray("kx::engine::KXMessageBody") << true << false;
        QTest::newRow("messaging error") << QByteArray("kx::engine::KXError") << true << false;
    }
    void typeFlags()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, needsConstruction);
        QFETCH(bool, movable);
        const int id = QMetaType::type(name.constData());
        QVERIFY(id != QMetaType::UnknownType);
        const QMetaType::TypeFlags flags = QMetaType::typeFlags(id);
        // Masking leaves either the flag's bit or zero, and the conversion to bool makes that
        // comparable with the expected column.
        QCOMPARE(bool(flags & QMetaType::NeedsConstruction), needsConstruction);
        QCOMPARE(bool(flags & QMetaType::MovableType), movable);
    }

    // A record stored in a variant (as a queued signal stores its arguments) is a full copy that
    // does not follow later changes of the source.
    void variantHoldsAnIndependentCopy()
    {
        ZVLayoutIndication layout;
        layout.sites_size = 30;
        copyText(layout.sites[29].name, "last site");
        // The last of the 30 sites and an id wider than 32 bits are used, so a shortened copy or a
        // truncated id would show.
        layout.sites[29].device_id = 0xFFFFFFFF00000007ull;
        const QVariant held = QVariant::fromValue(layout);
        copyText(layout.sites[29].name, "changed");

        const ZVLayoutIndication out = held.value<ZVLayoutIndication>();
        QCOMPARE(out.sites_size, 30);
        QCOMPARE(QByteArray(out.sites[29].name), QByteArray("last site"));
        QCOMPARE(out.sites[29].device_id, 0xFFFFFFFF00000007ull);

        const QVariant text = QVariant::fromValue(std::string("image url"));
        QCOMPARE(text.value<std::string>(), std::string("image url"));
    }
};

QTEST_GUILESS_MAIN(TstZVMetaTypes)
#include "tst_zvmetatypes.moc"
