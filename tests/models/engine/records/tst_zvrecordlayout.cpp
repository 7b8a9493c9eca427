#include <QtTest>

#include <cstddef>
#include <type_traits>

#include "zvsdk/zvrecords.h"

#include "zvlayouttable.h"

using namespace zv::engine;

// The same table as the compile-time checks, kept at run time so a report names every record and
// field with its actual and expected place.
#define ZV_ASSERT_SIZE(T, s32, s64) static_assert(sizeof(T) == ZV_PICK_ABI(s32, s64), #T);
ZV_RECORD_SIZES(ZV_ASSERT_SIZE)
#undef ZV_ASSERT_SIZE

class TstZVRecordLayout : public QObject
{
    Q_OBJECT
private slots:
    void recordSizes_data()
    {
        QTest::addColumn<qulonglong>("actual");
        QTest::addColumn<qulonglong>("expected");
#define ZV_SIZE_ROW(T, s32, s64) QTest::newRow(#T) << qulonglong(sizeof(T)) << qulonglong(ZV_PICK_ABI(s32, s64));
        ZV_RECORD_SIZES(ZV_SIZE_ROW)
#undef ZV_SIZE_ROW
    }
    void recordSizes()
    {
        QFETCH(qulonglong, actual);
        QFETCH(qulonglong, expected);
        QCOMPARE(actual, expected);
    }

    void fieldOffsets_data()
    {
        QTest::addColumn<qulonglong>("actual");
        QTest::addColumn<qulonglong>("expected");
#define ZV_OFFSET_ROW(T, f, o32, o64)                                                                                  \
    QTest::newRow(#T "::" #f) << qulonglong(offsetof(T, f)) << qulonglong(ZV_PICK_ABI(o32, o64));
        ZV_RECORD_OFFSETS(ZV_OFFSET_ROW)
#undef ZV_OFFSET_ROW
    }
    void fieldOffsets()
    {
        QFETCH(qulonglong, actual);
        QFETCH(qulonglong, expected);
        QCOMPARE(actual, expected);
    }

    // Enumerations cross the boundary as 32-bit values; records must stay plain layouts for offsetof
    // and block copies to mean anything.
    void enumerationsAndLayoutKinds()
    {
        QCOMPARE(sizeof(ZV_STREAM_TYPE), size_t(4));
        QCOMPARE(sizeof(ZV_PIX_FMT), size_t(4));
        QCOMPARE(sizeof(ZV_DEVICE_TYPE), size_t(4));
        QCOMPARE(sizeof(ZV_CONFERENCE_ROLE), size_t(4));
        QCOMPARE(sizeof(ZV_PAIR_CONTENT_STATE), size_t(4));
        QCOMPARE(sizeof(ZV_LOCAL_RECORD_STATE), size_t(4));
        QCOMPARE(sizeof(ZV_CALL_TYPE), size_t(4));
        QCOMPARE(sizeof(ZV_REGISTER_STATE), size_t(4));
        QVERIFY(std::is_standard_layout_v<ZVCallInfo>);
        QVERIFY(std::is_standard_layout_v<ZVLayoutIndication>);
        QVERIFY(std::is_standard_layout_v<ZVUserInfo>);
        QVERIFY(std::is_standard_layout_v<ZVConferenceSharingInfo>);
        QVERIFY(std::is_trivially_destructible_v<ZVFrame>);
        // Records without constructor stay trivial: declared, they are left unset like the engine's.
        QVERIFY(std::is_trivial_v<ZVTransferInfo>);
        QVERIFY(std::is_trivial_v<ZVMessageOverlay>);
        QVERIFY(std::is_trivial_v<ZVChatGroupInfo>);
        QCOMPARE(alignof(ZVUserInfo), size_t(8));
    }
};

QTEST_GUILESS_MAIN(TstZVRecordLayout)
#include "tst_zvrecordlayout.moc"
