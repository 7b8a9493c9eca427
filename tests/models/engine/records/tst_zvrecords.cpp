/*
 * Pins down how the engine's plain records behave: how text is cut into fixed arrays, what
 * constructors and clear() set or keep, and what copies carry over. The tests fill records with
 * values that differ from the defaults, run one operation, and then compare fields or raw bytes.
 * scribble() and sameBytes() serve the byte-level copy checks, where padding and the bytes behind
 * terminators count too. The frame tests add guard bytes behind a buffer to show that writeData()
 * respects the capacity given to setDataBuffer(). No state is shared between test functions, so
 * they can run in any order.
 */
#include <QtTest>

#include <cstring>
#include <string>
#include <vector>

#include "zvsdk/zvrecords.h"

using namespace zv::engine;

namespace {

// Fills every byte of a record, gaps and bytes behind terminators included, with a pattern that no
// constructor or clear() produces.
template <typename T>
void scribble(T &record, unsigned char seed)
{
    // Access through unsigned char is the form the language allows for looking at any object's
    // bytes, padding included.
    auto *bytes = reinterpret_cast<unsigned char *>(&record);
    // With seed 0x21 the first bytes are 0x21, then 0x28 | 1 = 0x29, then 0x2F. Setting the lowest
    // bit keeps every byte nonzero, so a zeroed gap or an early terminator in a copy is noticed.
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<unsigned char>(seed + i * 7u) | 0x01u;
}

// Compares padding as well as fields, which is stricter than comparing members. It is meaningful
// only where the copy under test is expected to move the whole block.
template <typename T>
bool sameBytes(const T &a, const T &b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool isValidUtf8(const QByteArray &bytes)
{
    // A lossless round trip through QString means no replacement characters were needed.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace

class TstZVRecords : public QObject
{
    Q_OBJECT
private slots:
    // Texts copied into fixed arrays: at most N-1 bytes, never half a character, rest zeroed.
    void copyTextBoundsAndUtf8_data()
    {
        // The capacity counts the terminator, so a row with capacity 8 can keep at most 7 bytes of
        // text.
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray cjk = QString::fromUtf8("中文字").toUtf8();                 // 3 x 3 bytes
        const QByteArray emoji = QByteArray("ab") + QString::fromUtf8("😀").toUtf8(); // 2 + 4 bytes
        QTest::newRow("fits") << QByteArray("hello") << 8 << QByteArray("hello");
        QTest::newRow("exactly N-1") << QByteArray("abcdefg") << 8 << QByteArray("abcdefg");
        QTest::newRow("ascii cut at N-1") << QByteArray("abcdefghij") << 8 << QByteArray("abcdefg");
        // Six letters and a two-byte character make 8 bytes. The limit of 7 would split the last
        // character, so the result falls back to the 6 letters.
        QTest::newRow("two-byte char across the cut")
            << (QByteArray("aaaaaa") + QString::fromUtf8("é").toUtf8()) << 8 << QByteArray("aaaaaa");
        // The limit of 7 bytes falls inside the third character, which occupies bytes 6 to 8. Two
        // whole characters, 6 bytes, remain.
        QTest::newRow("cjk across the cut") << cjk << 8 << QString::fromUtf8("中文").toUtf8();
        QTest::newRow("cjk ends at the cut") << cjk << 10 << cjk;
        // Capacity 5 leaves room for 4 bytes: the two letters and half of the four-byte character,
        // which is dropped as a whole. In the next row three of its four bytes would fit, with the
        // same result.
        QTest::newRow("emoji across the cut") << emoji << 5 << QByteArray("ab");
        QTest::newRow("emoji one byte short") << emoji << 6 << QByteArray("ab");
        QTest::newRow("emoji fits") << emoji << 7 << emoji;
        // The three letters fill the room exactly and the next character begins at the first byte
        // that is cut off. Nothing that was kept may be removed in this case.
        QTest::newRow("lead byte right at the cut")
            << (QByteArray("abc") + QString::fromUtf8("中").toUtf8()) << 4 << QByteArray("abc");
        // Bytes of the form 0x80 are continuation bytes without a lead byte. Stepping back to a
        // character start would find none, so the expected result is a plain cut at 3 bytes and
        // not an empty text.
        QTest::newRow("not utf-8: long continuation run")
            << QByteArray("\x80\x80\x80\x80\x80\x80") << 4 << QByteArray("\x80\x80\x80");
        QTest::newRow("empty") << QByteArray("") << 4 << QByteArray("");
        // The single byte is taken by the terminator, so the text becomes empty whatever the
        // source holds.
        QTest::newRow("capacity one") << QByteArray("abc") << 1 << QByteArray("");
        QString many;
        for (int i = 0; i < 200; ++i)
            many += QString::fromUtf8("字");
        // 511 bytes are usable and each character takes 3, so 170 characters or 510 bytes fit. The
        // one byte left over stays zero.
        QTest::newRow("600 bytes of cjk into 512") << many.toUtf8() << 512 << many.left(170).toUtf8();
    }
    void copyTextBoundsAndUtf8()
    {
        QFETCH(QByteArray, source);
        QFETCH(int, capacity);
        QFETCH(QByteArray, expected);

        std::vector<char> dst(size_t(capacity) + 4, '#'); // 4 guard bytes behind the array
        copyText(dst.data(), size_t(capacity), source.constData());
        // The bounded length function returns the capacity when no terminator is found, so a
        // missing one fails the next check instead of reading into the guard bytes.
        const size_t len = ::strnlen(dst.data(), size_t(capacity));
        QVERIFY(len < size_t(capacity));
        QCOMPARE(QByteArray(dst.data(), int(len)), expected);
        // The row with stray continuation bytes is left out here, because a source that is not
        // valid UTF-8 cannot be expected to give a valid result.
        if (isValidUtf8(source))
            QVERIFY(isValidUtf8(QByteArray(dst.data(), int(len))));
        // The whole rest of the array must be zero, not just the byte after the text. Otherwise
        // old contents would stay in a record that is later copied as a block.
        for (size_t i = len; i < size_t(capacity); ++i)
            QCOMPARE(dst[i], '\0');
        // These bytes lie outside the capacity that was passed, so any change here means a write
        // past the array.
        for (size_t i = size_t(capacity); i < dst.size(); ++i)
            QCOMPARE(dst[i], '#');

        // The length-bounded form reads only the given bytes, so a source without terminator is fine.
        std::vector<char> bounded(size_t(capacity), '#');
        // With "TAIL" directly behind the source, reading even one byte more than the given length
        // would change the result in the rows where the text fits.
        QByteArray unterminated = source + QByteArray("TAIL");
        copyText(bounded.data(), size_t(capacity), unterminated.constData(), size_t(source.size()));
        QCOMPARE(QByteArray(bounded.data()), expected);
    }

    void copyTextNullSourceAndReaders()
    {
        char text[16];
        // The array is filled first so that the empty text found below must come from copyText()
        // and not from memory that happened to be zero.
        std::memset(text, 'x', sizeof(text));
        copyText(text, nullptr);
        QCOMPARE(textLength(text), size_t(0));
        QCOMPARE(text[15], '\0');

        // A reader never runs past an array the engine left without terminator.
        char raw[8];
        std::memset(raw, 'y', sizeof(raw));
        // Without any zero byte the length is the array size, 8, so callers must not assume that a
        // terminator follows the returned text.
        QCOMPARE(textLength(raw), size_t(8));
        QCOMPARE(textView(raw).size(), size_t(8));

        // A feedback text longer than its field is cut to 2047 bytes and terminated.
        ZVFeedbackInfo info;
        const std::string longText(5000, 'f');
        copyText(info.content, longText);
        QCOMPARE(textLength(info.content), size_t(2047));
        QCOMPARE(info.content[2047], '\0');
        QCOMPARE(info.address[0], '\0'); // the neighbour is untouched
    }

    void callInfoDefaultsAndClear()
    {
        ZVCallInfo info;
        // A fresh record is checked before anything is written, since clear() below does not
        // restore the same state in every field: some fields keep their values.
        QVERIFY(info.contentEnabled);
        QVERIFY(!info.isAudioOnly && !info.isBigConference && !info.isRemoteMuted);
        QCOMPARE(info.err.type, 5);
        QCOMPARE(info.err.code, 0);
        QCOMPARE(info.conferenceRole, ZV_CONFERENCE_ROLE_PANELIST);

        // Each field gets a value that differs from its default, so the checks after clear() can
        // tell a kept value from a reset one.
        info.reservedFlag1 = true;
        info.svcCallAction = 42;
        copyText(info.siteNameStyle.displayMode, "bottom");
        info.siteNameStyle.fontSize = 18;
        copyText(info.password, "meeting-pass");
        info.conferenceRole = ZV_CONFERENCE_ROLE_ATTENDEE;
        info.conferenceKind = 7;
        info.err.code = 2015;
        info.err.type = 3;
        copyText(info.confId, "c-1");
        info.contentEnabled = false;
        info.isAudioOnly = true;

        info.clear();
        // The flag, svcCallAction and the site name style survive clear(). The call's own data,
        // such as the password, the conference id and the error, goes back to its starting state.
        QVERIFY(info.reservedFlag1);
        QCOMPARE(info.svcCallAction, 42);
        QCOMPARE(QByteArray(info.siteNameStyle.displayMode), QByteArray("bottom"));
        QCOMPARE(info.siteNameStyle.fontSize, 18);
        QCOMPARE(info.password[0], '\0');
        QCOMPARE(info.confId[0], '\0');
        // The role is compared as the number 0 after clear(), while a newly constructed record is
        // compared with the panelist value. The two checks are separate on purpose and need not
        // name the same state.
        QCOMPARE(int(info.conferenceRole), 0);
        QCOMPARE(info.conferenceKind, 0);
        QCOMPARE(info.err.type, 5);
        QCOMPARE(info.err.code, 0);
        QVERIFY(info.contentEnabled);
        QVERIFY(!info.isAudioOnly);
    }

    void conferenceRecordsDefaults()
    {
        ZVConferenceInfo conf;
        QCOMPARE(QByteArray(conf.allowToShareConfInfo), QByteArray("true"));
        QVERIFY(conf.reservedFlag1);
        // The text is longer than "true", so a reset that wrote only the new letters and a
        // terminator would leave its tail behind. The loop further down looks for that tail.
        copyText(conf.allowToShareConfInfo, "false-and-more");
        conf.reservedFlag1 = false;
        conf.clear();
        QCOMPARE(QByteArray(conf.allowToShareConfInfo), QByteArray("true"));
        // "true" is written zero-padded: nothing of the old text survives behind it.
        for (size_t i = 4; i < sizeof(conf.allowToShareConfInfo); ++i)
            QCOMPARE(conf.allowToShareConfInfo[i], '\0');
        QVERIFY(conf.reservedFlag1);

        ZVConferenceSharingInfo sharing;
        QCOMPARE(QByteArray(sharing.allowToShareConfInfo), QByteArray("true"));
        // Pointers to the ten items, the three inside hardEndpoint among them, let one loop check
        // the same defaults on each of them.
        const ZVConferenceSharingItem *items[] = {&sharing.reservedItem1,
                                                  &sharing.confName,
                                                  &sharing.confTime,
                                                  &sharing.numericId,
                                                  &sharing.reservedItem2,
                                                  &sharing.appJoinUrl,
                                                  &sharing.webJoinUrls,
                                                  &sharing.hardEndpoint.reservedItem1,
                                                  &sharing.hardEndpoint.reservedItem2,
                                                  &sharing.hardEndpoint.sipEndpointJoinUrl};
        for (const auto *item : items) {
            QVERIFY(item->reservedFlag1);
            QCOMPARE(item->value[0], '\0');
        }
        QVERIFY(sharing.reservedFlag1);
        QVERIFY(sharing.livingItem.reservedFlag1);

        // One item at the top level and one inside hardEndpoint are changed, so the reset has to
        // reach both levels of nesting.
        sharing.confName.reservedFlag1 = false;
        copyText(sharing.hardEndpoint.sipEndpointJoinUrl.value, "sip:1@x");
        sharing.clear();
        QVERIFY(sharing.confName.reservedFlag1);
        QCOMPARE(sharing.hardEndpoint.sipEndpointJoinUrl.value[0], '\0');
    }

    void layoutIndicationDefaultsAndClear()
    {
        ZVLayoutIndication layout;
        QCOMPARE(layout.type, 101);
        QVERIFY(layout.mode_settable);
        // -1 lies outside the array's index range, so it cannot be confused with the first site at
        // index 0.
        QCOMPARE(layout.speaker_index, -1);
        QCOMPARE(layout.sites_size, 0);
        // All elements are visited although sites_size is 0: the constructor also has to prepare
        // the sites that are not in use.
        for (const auto &site : layout.sites) {
            QCOMPARE(site.reservedInt5, 3);
            QVERIFY(site.window == nullptr);
            QCOMPARE(site.reservedInt1, 0);
        }

        // clear() resets all 30 sites, not only the first sites_size.
        layout.sites_size = 2;
        for (int i = 0; i < ZV_MAX_LAYOUT_SITES; ++i) {
            auto &site = layout.sites[i];
            // The address is made up and is never dereferenced; it only has to differ from null so
            // that the reset can be seen.
            site.window = reinterpret_cast<void *>(quintptr(0x1000 + i));
            site.is_local = true;
            copyText(site.name, "someone");
            // The id uses bits above the lower 32, and adding the index makes it different for
            // every site.
            site.device_id = 0x8000000100000000ull + quint64(i);
            site.mic_muted = site.remote_muted = true;
            site.reservedFlag1 = true;
            site.reservedInt1 = site.reservedInt4 = 9;
            // The default here is 3, so 0 is the value that makes a reset visible, contrary to the
            // fields beside it.
            site.reservedInt5 = 0;
        }
        layout.mode = 2;
        layout.mode_settable = false;
        layout.speaker_index = 1;
        layout.clear();
        QCOMPARE(layout.mode, 0);
        QVERIFY(layout.mode_settable);
        QCOMPARE(layout.speaker_index, -1);
        QCOMPARE(layout.sites_size, 0);
        // Both groups are checked on all sites: window, name, id and the mute flags are reset,
        // while the flag and the two numbers at the end of the loop must keep what was stored.
        for (const auto &site : layout.sites) {
            QVERIFY(site.window == nullptr);
            QVERIFY(!site.is_local && !site.mic_muted && !site.remote_muted);
            QCOMPARE(site.name[0], '\0');
            QCOMPARE(site.device_id, quint64(0));
            QCOMPARE(site.reservedInt5, 3);
            // ZVSite::clear() keeps these.
            QVERIFY(site.reservedFlag1);
            QCOMPARE(site.reservedInt1, 9);
            QCOMPARE(site.reservedInt4, 9);
        }
    }

    void userInfoDefaultsAndClearKeepsIdentity()
    {
        ZVFeatureSupport features;
        // The flags are read as an array that starts at contactWebPage, so index i stands for byte
        // offset i. This holds only while 15 bool fields follow each other without a gap; a field
        // inserted between them shifts the expected table.
        const bool *flags = &features.contactWebPage;
        // Offsets 0..14: exactly these are true by default.
        const bool expectedTrue[15] = {false, false, false, false, true, false, false, true,
                                       false, false, true,  true,  true, true,  false};
        for (int i = 0; i < 15; ++i)
            QCOMPARE(flags[i], expectedTrue[i]);
        QCOMPARE(features.morvathGeneration, 1);
        // The same defaults are checked again by field name, so a swap of two fields with
        // different defaults is noticed even where the offset table still matches.
        QVERIFY(features.reservedFlag5 && features.reservedFlag6 && features.reservedFlag7 && features.reservedFlag8 &&
                features.reservedFlag9 && features.reservedFlag10 && features.reservedFlag11 &&
                features.reservedFlag12);
        QVERIFY(!features.reservedFlag2 && !features.reservedFlag3 && !features.reservedFlag4 &&
                !features.reservedFlag13 && !features.reservedFlag14);

        ZVUserInfo user;
        QCOMPARE(user.daysBeforePasswordExpiration, -1);
        QCOMPARE(user.reservedInt3, -1);
        QCOMPARE(user.reservedInt4, 10240);
        QCOMPARE(user.featureSupport.morvathGeneration, 1);

        // The values that clear() must keep are set together with some that it must reset, so both
        // effects are checked on one record. The 64-bit numbers would reveal a loss of their upper
        // half.
        user.userId = 0xFFFFFFFF00000001ull;
        user.deviceId = 77;
        user.serverTime = 1234567890123ull;
        user.orgPortCount = 5;
        user.everChangedPasswd = true;
        user.passwordStrengthCheckEnabled = true;
        user.featureSupport.chatInConference = true;
        user.featureSupport.morvathGeneration = 2;
        copyText(user.token, "SECRET-TOKEN-VALUE");
        copyText(user.displayName, "Ada");
        user.daysBeforePasswordExpiration = 3;

        user.clear();
        // Ids, server time, port count, the password flags and the feature switches remain after
        // clear(). Code that reuses a record for another user therefore has to overwrite them
        // itself.
        QCOMPARE(user.userId, 0xFFFFFFFF00000001ull);
        QCOMPARE(user.deviceId, quint64(77));
        QCOMPARE(user.serverTime, quint64(1234567890123ull));
        QCOMPARE(user.orgPortCount, quint64(5));
        QVERIFY(user.everChangedPasswd);
        QVERIFY(user.passwordStrengthCheckEnabled);
        QVERIFY(user.featureSupport.chatInConference);
        QCOMPARE(user.featureSupport.morvathGeneration, 2);
        // The display name and the days until the password expires belong to the part that is
        // reset, the latter to -1 and not to 0.
        QCOMPARE(user.displayName[0], '\0');
        QCOMPARE(user.daysBeforePasswordExpiration, -1);
        // Not a byte of the token survives a clear().
        QVERIFY(!QByteArray(user.token, sizeof(user.token)).contains("TOKEN"));
    }

    void contentRecordsDefaultsAndClear()
    {
        ZVContentInfo content;
        QCOMPARE(content.dir, 1);
        QCOMPARE(content.type, 2);
        QVERIFY(!content.enabled);

        ZVContentSourceInfo source;
        QCOMPARE(source.reservedInt5, 13);
        // Kept and reset fields are filled alike before clear(). The reserved numbers get distinct
        // values so that an exchange between them would show.
        source.type = 1;
        source.valid = true;
        source.reservedInt3 = 3;
        source.reservedInt4 = 4;
        source.reservedInt6 = 6;
        source.reservedInt7 = 7;
        source.reservedInt5 = 0;
        source.keepRatio = true;
        source.windowId = reinterpret_cast<void *>(quintptr(0x42));
        source.captureSize.width = 1920;
        copyText(source.windowTitle, "Editor");
        source.clear();
        // type, valid and four of the reserved numbers are kept; reservedInt5 returns to its
        // default 13 instead of 0, and the window data is emptied.
        QCOMPARE(source.type, 1);
        QVERIFY(source.valid);
        QCOMPARE(source.reservedInt3, 3);
        QCOMPARE(source.reservedInt4, 4);
        QCOMPARE(source.reservedInt6, 6);
        QCOMPARE(source.reservedInt7, 7);
        QCOMPARE(source.reservedInt5, 13);
        QVERIFY(!source.keepRatio);
        QVERIFY(source.windowId == nullptr);
        QCOMPARE(source.captureSize.width, 0);
        QCOMPARE(source.windowTitle[0], '\0');
    }

    void smallRecordDefaults()
    {
        // Each check builds a temporary record, so the values seen come from the constructor alone
        // and no earlier line can influence them.
        QCOMPARE(ZVDevice().id, -1);
        QCOMPARE(ZVAudioVolumeInfo().volume, -20);
        QVERIFY(!ZVAudioVolumeInfo().is_remote);
        QCOMPARE(ZVCameraCaptureInfo().reservedFloat1, 15.0f);
        QCOMPARE(ZVCameraCaptureInfo().reservedInt3, 1);
        QCOMPARE(ZVAudioNoiseSuppressionConfiguration().reservedInt1, 2);
        QCOMPARE(ZVAudioNoiseSuppressionConfiguration().reservedInt4, 1);
        QCOMPARE(ZVLocalRecordParams().reservedInt1, 3);
        QCOMPARE(ZVLocalRecordImage().reservedInt1, 13);
        QCOMPARE(ZVPageInfo().current_page, 1);
        QCOMPARE(ZVPageInfo().pages_number, 1);
        QCOMPARE(ZVLayoutRequest().max_type, -1);
        QCOMPARE(ZVCellSite().reservedInt1, -1);
        QCOMPARE(NetworkTestParam().reservedInt1, 50001);
        QCOMPARE(NetworkTestParam().reservedInt2, 4096);
        QCOMPARE(ZVConfChatOptions().range, 1);
        QCOMPARE(ZVConfChatOptions().subRange, 0);
        QCOMPARE(ZVStreamStats().type, ZV_STREAM_UNKNOWN);
        QCOMPARE(ZVStreamStats().dir, 0);

        // The streams are prepared even though streams_size is 0, so a slot that comes into use
        // later starts with type 8 and not with leftover memory.
        ZVStats stats;
        QCOMPARE(stats.streams_size, 0);
        for (const auto &s : stats.streams)
            QCOMPARE(int(s.type), 8);

        // Only the two leading numbers are reset by clear(); the cells keep what they hold.
        ZVCellSiteInfoIndication cells;
        QCOMPARE(cells.cells[29].reservedInt2, -1);
        cells.reservedInt1 = 5;
        cells.cells[3].reservedShort2 = 9;
        cells.clear();
        QCOMPARE(cells.reservedInt1, -1);
        QCOMPARE(cells.cells[3].reservedShort2, qint16(9));

        ZVRegisterInfo reg;
        reg.reservedInt4 = 8;
        reg.reservedInt3 = 8;
        reg.clear();
        QCOMPARE(reg.reservedInt4, 8);
        QCOMPARE(reg.reservedInt3, 0);

        ZVPageSetting setting;
        // The last element of each array is used, so a loop in clear() that stops early would be
        // caught.
        setting.deviceIds[29] = 1;
        setting.reservedFlag2 = true;
        copyText(setting.reservedTextList2[29], "x");
        setting.clear();
        QCOMPARE(setting.deviceIds[29], quint64(0));
        QVERIFY(!setting.reservedFlag2);
        QCOMPARE(setting.reservedTextList2[29][0], '\0');
    }

    // Copy assignment and copy construction give a byte-for-byte equal record, gaps and the bytes
    // behind each terminator included; move assignment gives the same fields and keeps the source.
    void byteCopies()
    {
        // The records listed here must copy their complete block. ZVCallLog is not among them,
        // because its copy constructor treats texts differently; it has a test of its own.
        checkByteCopy<ZVError>();
        checkByteCopy<ZVCallInfo>();
        checkByteCopy<ZVHosterInfo>();
        checkByteCopy<ZVConferenceInfo>();
        checkByteCopy<ZVLayoutIndication>();
        checkByteCopy<ZVFrame>();
        checkByteCopy<ZVContentInfo>();
        checkByteCopy<ZVContentSourceInfo>();
        checkByteCopy<ZVConferenceSharingInfo>();
        checkByteCopy<ZVStats>();
        checkByteCopy<ZVUserInfo>();
    }

    void moveAssignmentKeepsSource()
    {
        ZVCallInfo source;
        copyText(source.conference_number, "90001");
        copyText(source.siteNameStyle.foregroundColor, "#ffffff");
        source.err.code = 2015;
        source.conferenceKind = 7;

        ZVCallInfo target;
        // std::move only permits a move. The record holds its data in place, so the assignment
        // copies it and the source can still be read afterwards.
        target = std::move(source);
        QCOMPARE(QByteArray(target.conference_number), QByteArray("90001"));
        QCOMPARE(QByteArray(target.siteNameStyle.foregroundColor), QByteArray("#ffffff"));
        QCOMPARE(target.err.code, 2015);
        QCOMPARE(target.conferenceKind, 7);
        // A moved-from record keeps its contents.
        QCOMPARE(QByteArray(source.conference_number), QByteArray("90001"));
        QCOMPARE(source.err.code, 2015);
    }

    void callLogCopyConstructorIsBounded()
    {
        ZVCallLog source;
        scribble(source, 0x31);
        // First text properly terminated with junk behind; second one without any terminator.
        std::memcpy(source.reservedText1, "abc", 4);
        // All 512 bytes are filled, so copying this text up to its terminator would read on into
        // the following fields.
        std::memset(source.reservedText2, 'z', sizeof(source.reservedText2));
        // Known values replace the scribbled ones in the fields that are compared by type below.
        // For the bool this is needed, as reading a byte that is neither 0 nor 1 through it is
        // undefined.
        source.reservedInt2 = 17;
        source.reservedLong2 = -5;
        source.reservedFlag1 = true;

        // The copy constructor copies texts as texts: what lies behind a terminator is not taken
        // over, and an unterminated source is cut to 511 characters and closed with a zero.
        ZVCallLog constructed(source);
        QCOMPARE(QByteArray(constructed.reservedText1), QByteArray("abc"));
        for (size_t i = 3; i < sizeof(constructed.reservedText1); ++i)
            QCOMPARE(constructed.reservedText1[i], '\0');
        QCOMPARE(textLength(constructed.reservedText2), size_t(511));
        QCOMPARE(constructed.reservedText2[511], '\0');
        QCOMPARE(constructed.reservedInt2, 17);
        QCOMPARE(constructed.reservedLong2, qint64(-5));
        QVERIFY(constructed.reservedFlag1);

        // The copy assignment, by contrast, copies the whole block.
        ZVCallLog assigned;
        // After this the target also holds the junk and the missing terminator, so its texts must
        // be read with a bounded reader.
        assigned = source;
        QVERIFY(sameBytes(assigned, source));
    }

    void frameConstructors()
    {
        ZVFrame plain;
        QCOMPARE(plain.streamType, ZV_STREAM_UNKNOWN);
        QVERIFY(plain.data == nullptr);
        QCOMPARE(plain.dataLength, 0);

        // This constructor leaves the stream type at 0, while the default constructor sets
        // ZV_STREAM_UNKNOWN. The three numbers go to reservedInt2 to reservedInt4 in order.
        ZVFrame numbers(4, 5, 6);
        QCOMPARE(int(numbers.streamType), 0);
        QCOMPARE(numbers.reservedInt2, 4);
        QCOMPARE(numbers.reservedInt3, 5);
        QCOMPARE(numbers.reservedInt4, 6);

        ZVVideoSize size;
        size.width = 640;
        size.height = 360;
        ZVFrame typed(ZV_STREAM_CONTENT, ZV_PIX_FMT_BGRA32, size);
        QCOMPARE(typed.streamType, ZV_STREAM_CONTENT);
        QCOMPARE(typed.pixFmt, ZV_PIX_FMT_BGRA32);
        QCOMPARE(typed.size.width, 640);
        QCOMPARE(typed.size.height, 360);
    }

    // writeData never runs past the buffer the frame names, and refuses bad arguments unchanged.
    void frameWriteData_data()
    {
        QTest::addColumn<bool>("nullSource");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("dataLengthAfter");

        // The frame's buffer holds 16 bytes and already carries dataLength 5.
        QTest::newRow("null source") << true << 4 << false << 5;
        QTest::newRow("negative length") << false << -1 << false << 5;
        QTest::newRow("zero length") << false << 0 << true << 0;
        QTest::newRow("within the buffer") << false << 10 << true << 10;
        QTest::newRow("exactly the buffer") << false << 16 << true << 16;
        QTest::newRow("one byte past the buffer") << false << 17 << false << 5;
        QTest::newRow("far past the buffer") << false << 4096 << false << 5;
    }
    void frameWriteData()
    {
        QFETCH(bool, nullSource);
        QFETCH(int, length);
        QFETCH(bool, accepted);
        QFETCH(int, dataLengthAfter);

        // The vector is larger than the 16 bytes named to the frame, so a write that goes too far
        // lands in memory the test owns and can be inspected.
        std::vector<uint8_t> memory(16 + 8, 0xEE); // 16 usable bytes, 8 guard bytes
        std::vector<uint8_t> source(4096, 0x5A);
        ZVFrame frame;
        frame.setDataBuffer(memory.data(), 16);
        QCOMPARE(frame.dataCapacity(), 16);
        // This first write gives the frame length 5. A refused second write must leave that 5 in
        // place, which is what the rejected rows expect.
        QVERIFY(frame.writeData(source.data(), 5));

        QCOMPARE(frame.writeData(nullSource ? nullptr : source.data(), length), accepted);
        QCOMPARE(frame.dataLength, dataLengthAfter);
        // The write copies into the named buffer; the frame must not start pointing at the source
        // instead.
        QVERIFY(frame.data == memory.data());
        for (size_t i = 16; i < memory.size(); ++i)
            QCOMPARE(memory[i], uint8_t(0xEE));
        // In the rejected rows this covers the 5 bytes of the first write, and with length 0 it
        // checks nothing.
        for (int i = 0; i < dataLengthAfter; ++i)
            QCOMPARE(memory[size_t(i)], uint8_t(0x5A));
    }

    void frameWithoutBufferAndClearData()
    {
        std::vector<uint8_t> source(8, 1);
        ZVFrame frame;
        // No buffer named: nothing can be written, but an empty write still records length 0.
        QVERIFY(!frame.writeData(source.data(), 8));
        // Length 0 is accepted even though the capacity is 0, because nothing has to be copied.
        QVERIFY(frame.writeData(source.data(), 0));
        QCOMPARE(frame.dataLength, 0);

        // A pointer set directly, without a capacity, is never written through.
        uint8_t cell[8] = {};
        // Assigning the pointer does not tell the frame how much room there is. setDataBuffer() is
        // the way to pass both, and the capacity is what permits a write.
        frame.data = cell;
        QVERIFY(!frame.writeData(source.data(), 8));
        QCOMPARE(cell[0], uint8_t(0));

        // Copies share the pixels; clearData() on one leaves the other's pointer alone.
        frame.setDataBuffer(cell, 8);
        QVERIFY(frame.writeData(source.data(), 8));
        ZVFrame copy;
        copy = frame;
        // Only this frame's reference and length are dropped. The frame does not own the buffer,
        // so whoever provided it must keep it alive while any copy still points to it.
        frame.clearData();
        QVERIFY(frame.data == nullptr);
        QCOMPARE(frame.dataLength, 0);
        QCOMPARE(frame.reservedInt9, 0);
        QVERIFY(copy.data == cell);
        QCOMPARE(copy.dataLength, 8);
    }

private:
    // Runs one record type through copy assignment, copy construction and self-assignment. A
    // failed check returns from this helper only, so byteCopies() goes on with the remaining
    // types, and the type name in the message tells which one failed.
    template <typename T>
    void checkByteCopy()
    {
        T source;
        // Scribbling after construction also overwrites the padding, which a constructor need not
        // have set. This gives the byte comparison defined contents to work with.
        scribble(source, 0x21);
        T assigned;
        assigned = source;
        QVERIFY2(sameBytes(assigned, source), typeid(T).name());
        T constructed(source);
        QVERIFY2(sameBytes(constructed, source), typeid(T).name());
        // Self-assignment is harmless.
        assigned = *&assigned;
        // Going through a dereferenced address avoids compiler warnings about assigning a variable
        // to itself; the contents must be unchanged afterwards.
        QVERIFY2(sameBytes(assigned, source), typeid(T).name());
    }
};

QTEST_GUILESS_MAIN(TstZVRecords)
#include "tst_zvrecords.moc"
