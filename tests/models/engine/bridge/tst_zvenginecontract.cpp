// The engine interface is bound by virtual-table position: these tests pin every position the client calls,
// the size of the table, and that the interfaces carry nothing but the table pointer.
#include <QtTest>
#include <cstdint>
#include <cstring>

#include "zvsdk/izvengine.h"

using namespace zv::engine;

namespace {

// Position of a virtual function in its class's table, read from the member-function pointer
// (Itanium C++ ABI: a virtual member pointer holds 1 + the byte offset of its slot).
template <class Pmf>
int slotOf(Pmf pmf)
{
    // Mirrors the two words that make up a member-function pointer in this ABI, so that its bytes
    // can be read as plain numbers.
    struct Rep
    {
        // For a virtual function this is an odd number, the slot's byte offset plus 1; for an
        // ordinary one it is the function's address, whose low bit is expected to be clear. That
        // bit is what slotOf tests.
        std::uintptr_t ptr;
        // The adjustment to the object pointer. It is here to complete the layout and is not read,
        // since the slot's position is held in ptr alone.
        std::ptrdiff_t adj;
    } rep{};
    // Stops the build on a platform whose member pointers have another size, where the copy below
    // would read or fill the wrong number of bytes.
    static_assert(sizeof(Pmf) == sizeof(Rep), "unexpected member-pointer layout");
    // The language has no cast from a member-function pointer to an integer, so the bytes are
    // copied. This also avoids reading one type through a pointer to another.
    std::memcpy(&rep, &pmf, sizeof(rep));
    if ((rep.ptr & 1u) == 0)
        return -1; // not virtual
    // Takes off the marker 1 and divides by the size of a slot. With 8-byte pointers, slot 5 is
    // held as 41, and (41 - 1) / 8 gives 5. Slot 0 is held as 1 and gives 0, so it can't be
    // confused with the -1 for a function that is not virtual.
    return int((rep.ptr - 1) / sizeof(void *));
}

// One row of the contract: the position the client relies on, next to the one the header gives the
// function in this build.
struct Slot
{
    const char *name;
    int expected;
    // Worked out by slotOf while kSlots is being initialised, so the test functions only compare
    // finished numbers.
    int actual;
};

// The name is used twice, as the text of the row and as the member whose address is taken. It must
// name a single function: with an overloaded one, the compiler could not tell which pointer type
// slotOf should take. Functions inherited from IZVCommon work too, though their pointers have the
// base's type, which is why slotOf is a template. The comma at the end belongs to the macro, so
// entries follow each other without one.
#define ZV_SLOT(name, pos) Slot{#name, pos, slotOf(&IZVEngine::name)},

} // namespace

// Works on the header's declarations alone: no engine is created and no engine function is called,
// so a failure here points to a changed declaration and not to behaviour.
class TstZVEngineContract : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with usedPositions by the _data suffix and runs it first to build the
    // rows. Renaming one without the other breaks the pair.
    void usedPositions_data();
    void usedPositions();
    // Covers what the rows can't: the ends of the table, the gaps between used positions and the
    // size of the object.
    void tableShape();
};

// Rows are in rising order of position, with gaps where a position is not used, such as 1 between
// setLog at 0 and enableLog at 2. Adding or removing a virtual function in the middle of the
// interface moves all those after it by one, so the first failing row lies just behind the change.
// A position here is part of the binary contract: it is not to be adjusted merely to follow an
// edited header. A new row also changes the count checked in tableShape.
static const Slot kSlots[] = {
    ZV_SLOT(setLog, 0) ZV_SLOT(enableLog, 2) ZV_SLOT(initialize, 4) ZV_SLOT(setRootCA, 5) ZV_SLOT(
        setUserImage, 6) ZV_SLOT(setCustomizedImage, 7) ZV_SLOT(enableWhiteBoard, 8) ZV_SLOT(enableWhiteBoardMode, 9)
        ZV_SLOT(setUserAgent, 10) ZV_SLOT(release, 12) ZV_SLOT(enableSecure, 13) ZV_SLOT(encryptPassword, 15) ZV_SLOT(
            descryptPassword, 16) ZV_SLOT(setPlatform, 19) ZV_SLOT(addAppCapability, 20) ZV_SLOT(setLocate, 21)
            ZV_SLOT(setDeviceName, 22) ZV_SLOT(setBandwidth, 25) ZV_SLOT(getBandwidth, 26) ZV_SLOT(
                getStats, 31) ZV_SLOT(getServerListEx, 33) ZV_SLOT(enableSIP, 40) ZV_SLOT(getDevices, 43)
                ZV_SLOT(getDevice, 44) ZV_SLOT(setDevice, 45) ZV_SLOT(enableMicMeter, 46) ZV_SLOT(
                    setAudioFile, 48) ZV_SLOT(getMicVolume, 49) ZV_SLOT(startAudioPlay, 50)
                    ZV_SLOT(stopAudioPlay, 51) ZV_SLOT(isAudioPlaying, 52) ZV_SLOT(getVolume, 61) ZV_SLOT(
                        setVolume, 62) ZV_SLOT(getVolumeGain, 63) ZV_SLOT(setVolumeGain, 64) ZV_SLOT(setSignalPort, 67)
                        ZV_SLOT(setLocalVideoWindow, 71) ZV_SLOT(setRemoteContentWindow, 73) ZV_SLOT(
                            setLocalContentWindow, 74) ZV_SLOT(getContentSourceList,
                                                               75) ZV_SLOT(registerContentSourceThumbnailContainer, 76)
                            ZV_SLOT(unregisterContentSourceThumbnailContainer, 77) ZV_SLOT(
                                getContentSourceBitmap,
                                78) ZV_SLOT(releaseContentSourceBitmap, 79)
                                ZV_SLOT(setLocalContentSource, 80) ZV_SLOT(
                                    repaintVideo, 94) ZV_SLOT(setLocalVideoRenderMode,
                                                              96) ZV_SLOT(downloadUserImage,
                                                                          99) ZV_SLOT(uploadUserImage, 100)
                                    ZV_SLOT(validatePassword, 101) ZV_SLOT(getPasswordPolicy, 102) ZV_SLOT(
                                        changePassword,
                                        103) ZV_SLOT(updateLoginPassword,
                                                     104) ZV_SLOT(changeDisplayName,
                                                                  105) ZV_SLOT(getUserInfo, 106)
                                        ZV_SLOT(getDisplayName, 108) ZV_SLOT(enablePreview, 113) ZV_SLOT(cameraEnabled, 115) ZV_SLOT(
                                            enableCamera,
                                            116) ZV_SLOT(micEnabled,
                                                         118) ZV_SLOT(enableMic,
                                                                      119) ZV_SLOT(requestRemoteUnmute,
                                                                                   122) ZV_SLOT(enableHighFPS, 124)
                                            ZV_SLOT(enableHD, 125) ZV_SLOT(getConferenceSharingInfo, 135) ZV_SLOT(
                                                setNoiseSuppressionLevel,
                                                138) ZV_SLOT(enableDeviceAudioBuildInProcess,
                                                             146) ZV_SLOT(setAudioEncoderDefaultRedundancy,
                                                                          147) ZV_SLOT(enableHowlingSuppression,
                                                                                       149) ZV_SLOT(enableVideoRender, 152)
                                                ZV_SLOT(releaseFrame, 153) ZV_SLOT(enableAudioVolumeIndication, 157) ZV_SLOT(
                                                    setVideoActive,
                                                    158) ZV_SLOT(videoActive,
                                                                 159) ZV_SLOT(setSubtitle,
                                                                              163) ZV_SLOT(setEnhanceBrightness, 164)
                                                    ZV_SLOT(getEnhanceBrightness, 165) ZV_SLOT(setBeautifyFace, 166) ZV_SLOT(
                                                        getBeautifyFace,
                                                        167) ZV_SLOT(loadAIModule,
                                                                     169) ZV_SLOT(enableVirtualBackground,
                                                                                  170) ZV_SLOT(sendContent, 172)
                                                        ZV_SLOT(sendWhiteBoard, 173) ZV_SLOT(stopContent, 175) ZV_SLOT(
                                                            enableContentAudio,
                                                            176) ZV_SLOT(contentAudioEnabled,
                                                                         177) ZV_SLOT(enableContentHighFPS, 178)
                                                            ZV_SLOT(pauseContent, 182) ZV_SLOT(resumeContent, 183) ZV_SLOT(
                                                                enableHardDecoder,
                                                                194) ZV_SLOT(enableHardEncoder,
                                                                             198) ZV_SLOT(uploadFeedbackFiles,
                                                                                          220) ZV_SLOT(enableCDRReport,
                                                                                                       222)
                                                                ZV_SLOT(getDiag, 230) ZV_SLOT(getDiagString, 231) ZV_SLOT(nettoolInit, 232) ZV_SLOT(
                                                                    nettoolTestStart,
                                                                    234) ZV_SLOT(nettoolGetReport,
                                                                                 236) ZV_SLOT(nettoolunInit,
                                                                                              237) ZV_SLOT(nettoolSetUdpBandwidth,
                                                                                                           239) ZV_SLOT(mfwEnable,
                                                                                                                        256)
                                                                    ZV_SLOT(mfwSendMsg, 257) ZV_SLOT(
                                                                        configureFaceCheck,
                                                                        261) ZV_SLOT(registerEventHandler,
                                                                                     279) ZV_SLOT(unregisterEventHandler,
                                                                                                  280) ZV_SLOT(getVerificationCode,
                                                                                                               281)
                                                                        ZV_SLOT(getTwoFactorAuthCode, 282) ZV_SLOT(
                                                                            getTwoFactorGraphicAuthCode,
                                                                            283) ZV_SLOT(setLocation,
                                                                                         284) ZV_SLOT(loginWithLocation,
                                                                                                      286) ZV_SLOT(loginWithPhoneNumber,
                                                                                                                   287)
                                                                            ZV_SLOT(loginWithSession, 288) ZV_SLOT(loginWithDomain, 290) ZV_SLOT(
                                                                                loginWithThirdParty,
                                                                                291) ZV_SLOT(loginWithThirdPartyAccount,
                                                                                             292) ZV_SLOT(loginWithTwoFactorAuthCode,
                                                                                                          293) ZV_SLOT(logout,
                                                                                                                       294)
                                                                                ZV_SLOT(setMaxRecvVideo, 295) ZV_SLOT(
                                                                                    setLayoutCapacity,
                                                                                    297) ZV_SLOT(setRecvVideoCapacity,
                                                                                                 299) ZV_SLOT(notifyLayoutIndication,
                                                                                                              300)
                                                                                    ZV_SLOT(joinConference, 302) ZV_SLOT(
                                                                                        joinConferenceWithLocation,
                                                                                        303) ZV_SLOT(launchConference,
                                                                                                     304) ZV_SLOT(terminateConference,
                                                                                                                  305)
                                                                                        ZV_SLOT(leaveConference, 306) ZV_SLOT(
                                                                                            prolongConference,
                                                                                            307) ZV_SLOT(declineIncommingCall,
                                                                                                         308) ZV_SLOT(setLayout,
                                                                                                                      309)
                                                                                            ZV_SLOT(setInConfDisplayName, 310) ZV_SLOT(
                                                                                                setPageSetting,
                                                                                                311) ZV_SLOT(getPageInfo,
                                                                                                             312)
                                                                                                ZV_SLOT(setPage, 313) ZV_SLOT(
                                                                                                    setRemoteVideoWindow,
                                                                                                    315) ZV_SLOT(isConferenceHoster,
                                                                                                                 318)
                                                                                                    ZV_SLOT(
                                                                                                        getInConfChatOptions,
                                                                                                        323) ZV_SLOT(requestConferenceHoster,
                                                                                                                     336)
                                                                                                        ZV_SLOT(
                                                                                                            setInConfChatOptions,
                                                                                                            338) ZV_SLOT(attendanceCheckIn,
                                                                                                                         340)
                                                                                                            ZV_SLOT(
                                                                                                                thirdPartyAccountRelevance,
                                                                                                                341)
                                                                                                                ZV_SLOT(
                                                                                                                    isThirdPartyAccountRelevanced,
                                                                                                                    343)
                                                                                                                    ZV_SLOT(
                                                                                                                        getThirdPartyAuthorizationUrl,
                                                                                                                        345)};

// Turns each entry of kSlots into a test row named after its function, so a failure report names
// the function that moved.
void TstZVEngineContract::usedPositions_data()
{
    // The column names and types have to agree with the QFETCH lines in usedPositions. Qt Test
    // looks them up by name at run time, so the compiler won't notice a mismatch.
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("actual");
    // Going through the array itself means a new entry in kSlots is tested without any change
    // here.
    for (const Slot &s : kSlots)
        QTest::newRow(s.name) << s.expected << s.actual;
}

// Runs once for each row. A failed comparison ends only that row, so one run shows all the
// functions that have moved.
void TstZVEngineContract::usedPositions()
{
    QFETCH(int, expected);
    QFETCH(int, actual);
    // An actual value of -1 means the function is no longer virtual; another wrong value means it
    // has moved. The distance between the two numbers tells how many slots were added or lost
    // before it.
    QCOMPARE(actual, expected);
}

void TstZVEngineContract::tableShape()
{
    // Guards the table of rows itself. usedPositions checks only the rows that exist, so without
    // this count a deleted row would go unnoticed.
    QCOMPARE(int(sizeof(kSlots) / sizeof(kSlots[0])), 142);
    // IZVCommon ends at 278, IZVEngine's own positions run from 279 to the last, 347.
    QCOMPARE(slotOf(&IZVCommon::reserved_278), 278);
    // The first slot after the inherited ones, 278 + 1. A function added to or removed from
    // IZVCommon would shift this and everything behind it.
    QCOMPARE(slotOf(&IZVEngine::registerEventHandler), 279);
    // Positions count from 0, so the last one is the count less 1: 348 - 1 = 347.
    QCOMPARE(slotOf(&IZVEngine::reserved_347), kZVEngineOperationCount - 1);
    // Pins the constant to a literal. Otherwise the line above would still pass if the table and
    // the constant grew together.
    QCOMPARE(kZVEngineOperationCount, 348);
    // Positions 0 to 278 make 279, which leaves 348 - 279 = 69 for IZVEngine's own functions.
    QCOMPARE(kZVCommonOperationCount, 279);
    // Placeholders keep the gaps: a few between used neighbours.
    QCOMPARE(slotOf(&IZVEngine::reserved_001), 1);
    // Lies in the gap between releaseFrame at 153 and enableAudioVolumeIndication at 157.
    QCOMPARE(slotOf(&IZVEngine::reserved_154), 154);
    // The same check in IZVEngine's own part, between setLocation at 284 and loginWithLocation at
    // 286.
    QCOMPARE(slotOf(&IZVEngine::reserved_285), 285);
    // No data and no virtual destructor: the object is only the table pointer, and no class adds slots.
    QCOMPARE(sizeof(IZVCommon), sizeof(void *));
    // A data member, or a second base class with virtual functions, would make the object larger
    // than one pointer and fail here.
    QCOMPARE(sizeof(IZVEngine), sizeof(void *));
    // A virtual destructor would take up slots of its own in the table and move the functions
    // declared after it. Without one, an engine can't be deleted through the interface pointer:
    // whoever made it has to delete it as its real type, as RecordingFactory::destroy does with
    // its cast.
    QVERIFY(!std::has_virtual_destructor_v<IZVEngine>);
    // At least one function has to stay pure, so the client can't create an IZVEngine itself and
    // depends on a factory for it.
    QVERIFY(std::is_abstract_v<IZVEngine>);
}

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(TstZVEngineContract)
#include "tst_zvenginecontract.moc"
