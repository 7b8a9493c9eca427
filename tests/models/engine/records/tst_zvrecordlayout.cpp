#include <QMap>
#include <QtTest>

#include <cstddef>
#include <type_traits>

#include "engines/zvsdk/zvsimcontrol.h"
#include "zvsdk/zvrecords.h"

#include "zvsdk/zvrecordlayouttable.h"

using namespace zv::engine;

// The same table as the compile-time checks, kept at run time so a report names every record and
// field with its actual and expected place.
#define ZV_ASSERT_SIZE(T, s32, s64) static_assert(sizeof(T) == ZV_PICK_ABI(s32, s64), #T);
ZV_RECORD_SIZES(ZV_ASSERT_SIZE)
#undef ZV_ASSERT_SIZE

namespace {
// What the engine library reports, by name.
QMap<QString, qulonglong> engineLayout()
{
    unsigned long count = 0;
    const zvsim::RecordLayoutFact *facts = zvsdkRecordLayout(&count);
    QMap<QString, qulonglong> out;
    for (unsigned long i = 0; i < count; ++i)
        out.insert(QString::fromLatin1(facts[i].name), facts[i].value);
    return out;
}
} // namespace

class TstZVRecordLayout : public QObject
{
    Q_OBJECT
private slots:
    // The client's records (checked against the table above at compile time) are laid out exactly as the
    // engine library's: every size and every field offset the table names.
    void engineAgrees_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qulonglong>("client");
#define ZV_SIZE_ROW(T, s32, s64) QTest::newRow(#T) << QStringLiteral(#T) << qulonglong(sizeof(T));
        ZV_RECORD_SIZES(ZV_SIZE_ROW)
#undef ZV_SIZE_ROW
#define ZV_OFFSET_ROW(T, f, o32, o64)                                                                                  \
    QTest::newRow(#T "::" #f) << QStringLiteral(#T "::" #f) << qulonglong(offsetof(T, f));
        ZV_RECORD_OFFSETS(ZV_OFFSET_ROW)
#undef ZV_OFFSET_ROW
    }
    void engineAgrees()
    {
        QFETCH(QString, name);
        QFETCH(qulonglong, client);
        static const QMap<QString, qulonglong> engine = engineLayout();
        QVERIFY2(engine.contains(name), qPrintable(name + QStringLiteral(" is unknown to the engine")));
        QCOMPARE(engine.value(name), client);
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
