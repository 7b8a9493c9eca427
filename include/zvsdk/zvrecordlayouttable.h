/*
 * Two row lists that expand to nothing until a user passes in a macro X, which is then applied to
 * each row, so several checks can share one set of numbers. The size list catches a record that
 * grew or shrank; the offset list also catches fields that moved while the size stayed the same,
 * such as two swapped members. It names only selected fields. A deliberate change to a record
 * needs its rows updated in both lists, along with those of records that embed it: 8 more bytes in
 * ZVSite add 240 to ZVLayoutIndication. The rows include no headers, so the user must have the
 * records declared.
 */
#pragma once

// The binary layout of the engine records: checked at compile time wherever the contract is built, and at run
// time against the layout the engine library itself was compiled with (which it reports through its test
// control), so a library built with other packing or another header version is caught. Each row gives the
// value for 4-byte pointers and for 8-byte pointers; only the records holding a pointer differ between the two.

// X(record, size with 4-byte pointers, size with 8-byte pointers)
#define ZV_RECORD_SIZES(X)                                                                                             \
    X(ZVError, 1800, 1800)                                                                                             \
    X(ZVWarn, 260, 260)                                                                                                \
    X(ZVCallInfo, 4404, 4404)                                                                                          \
    X(ZVSiteNameStyle, 520, 520)                                                                                       \
    X(ZVTransferInfo, 520, 520)                                                                                        \
    X(ZVHosterInfo, 513, 513)                                                                                          \
    X(ZVRecordingInfo, 8, 8)                                                                                           \
    X(ZVConferenceInfo, 11808, 11808)                                                                                  \
    X(ZVConferenceNotification, 1576, 1576)                                                                            \
    X(ZVCallLog, 1576, 1576)                                                                                           \
    X(ZVLiveMeetingInfo, 5656, 5656)                                                                                   \
    X(ZVChatGroupInfo, 2048, 2048)                                                                                     \
    X(ZVCommonInfo, 2048, 2048)                                                                                        \
    X(ZVWhiteListConfig, 1, 1)                                                                                         \
    X(ZVParticipantInfo, 24, 24)                                                                                       \
    X(ZVSite, 1064, 1072)                                                                                              \
    X(ZVLayoutIndication, 32464, 32704)                                                                                \
    X(ZVLayoutSpeakerIndication, 516, 516)                                                                             \
    X(ZVLayoutRequest, 144, 264)                                                                                       \
    X(ZVPageInfo, 16, 16)                                                                                              \
    X(ZVPageSetting, 30968, 30968)                                                                                     \
    X(ZVCellSite, 16, 16)                                                                                              \
    X(ZVCellSiteInfoIndication, 488, 488)                                                                              \
    X(ZVNumberOfStandingIndication, 4, 4)                                                                              \
    X(ZVVideoCapacity, 20, 20)                                                                                         \
    X(ZVVideoSize, 8, 8)                                                                                               \
    X(ZVFrame, 1096, 1104)                                                                                             \
    X(ZVDevice, 1036, 1036)                                                                                            \
    X(ZVVolume, 8, 8)                                                                                                  \
    X(ZVAudioVolumeInfo, 8, 8)                                                                                         \
    X(ZVCameraCaptureInfo, 16, 16)                                                                                     \
    X(ZVVideoEncoderConfiguration, 28, 28)                                                                             \
    X(ZVAudioNoiseSuppressionConfiguration, 16, 16)                                                                    \
    X(ZVLocalRecordParams, 1544, 1544)                                                                                 \
    X(ZVLocalRecordImage, 20, 20)                                                                                      \
    X(ZVContentInfo, 1064, 1064)                                                                                       \
    X(ZVContentSourceInfo, 572, 584)                                                                                   \
    X(ZVContentSourceStatus, 20, 20)                                                                                   \
    X(ZVBitmap, 12, 16)                                                                                                \
    X(ZVThumbnail, 12, 16)                                                                                             \
    X(ZVContentEncodeInfo, 24, 24)                                                                                     \
    X(ZVContentCaptureCapabilities, 4, 4)                                                                              \
    X(ZVWhiteBoardInfo, 516, 516)                                                                                      \
    X(ZVConferenceSharingItem, 2312, 2312)                                                                             \
    X(ZVConferenceSharingHardEndpoint, 7196, 7196)                                                                     \
    X(ZVConferenceSharingLivingItem, 4360, 4360)                                                                       \
    X(ZVConferenceSharingInfo, 29800, 29800)                                                                           \
    X(ZVStreamStats, 1624, 1624)                                                                                       \
    X(ZVStats, 51976, 51976)                                                                                           \
    X(ZVDiagItem, 644, 644)                                                                                            \
    X(ZVDiagRole, 1668, 1668)                                                                                          \
    X(ZVDiagMedia, 2956, 2956)                                                                                         \
    X(ZVDiagStream, 6556, 6556)                                                                                        \
    X(ZVDiagCall, 24928, 24928)                                                                                        \
    X(ZVDiag, 28408, 28408)                                                                                            \
    X(ZVFeedbackInfo, 9344, 9344)                                                                                      \
    X(NetworkTestParam, 136, 136)                                                                                      \
    X(ZVConfChatOptions, 8, 8)                                                                                         \
    X(ZVWatermarkOptions, 8, 8)                                                                                        \
    X(ZVInteractiveAnnotationOptions, 1, 1)                                                                            \
    X(ZVSubtitle, 2050, 2050)                                                                                          \
    X(ZVVoteInfo, 512, 512)                                                                                            \
    X(ZVAttendanceCheckOptions, 1536, 1536)                                                                            \
    X(ZVMessageOverlay, 1560, 1560)                                                                                    \
    X(ZVUserInfo, 9608, 9608)                                                                                          \
    X(ZVFeatureSupport, 1572, 1572)                                                                                    \
    X(ZVServerInfo, 264, 264)                                                                                          \
    X(ZVRegisterInfo, 1300, 1300)                                                                                      \
    X(ZVPasswordPolicy, 272, 272)                                                                                      \
    X(ZVThirdPartyAccount, 768, 768)                                                                                   \
    X(ZVContactInfo, 776, 776)                                                                                         \
    X(ZVIntranet, 128, 128)

// X(record, field, offset with 4-byte pointers, offset with 8-byte pointers)
#define ZV_RECORD_OFFSETS(X)                                                                                           \
    X(ZVError, action, 4, 4)                                                                                           \
    X(ZVError, code, 260, 260)                                                                                         \
    X(ZVError, msg, 264, 264)                                                                                          \
    X(ZVError, args, 520, 520)                                                                                         \
    X(ZVWarn, msg, 4, 4)                                                                                               \
    X(ZVCallInfo, reservedFlag1, 4, 4)                                                                                 \
    X(ZVCallInfo, peer, 5, 5)                                                                                          \
    X(ZVCallInfo, conference_number, 517, 517)                                                                         \
    X(ZVCallInfo, password, 1029, 1029)                                                                                \
    X(ZVCallInfo, err, 1544, 1544)                                                                                     \
    X(ZVCallInfo, svcCallType, 3344, 3344)                                                                             \
    X(ZVCallInfo, svcCallAction, 3348, 3348)                                                                           \
    X(ZVCallInfo, isOnHold, 3352, 3352)                                                                                \
    X(ZVCallInfo, reservedInt1, 3356, 3356)                                                                            \
    X(ZVCallInfo, conferenceKind, 3360, 3360)                                                                          \
    X(ZVCallInfo, conferenceRole, 3364, 3364)                                                                          \
    X(ZVCallInfo, reservedFlag2, 3368, 3368)                                                                           \
    X(ZVCallInfo, siteNameStyle, 3372, 3372)                                                                           \
    X(ZVCallInfo, confId, 3892, 3892)                                                                                  \
    X(ZVSiteNameStyle, fontSize, 256, 256)                                                                             \
    X(ZVSiteNameStyle, transparency, 260, 260)                                                                         \
    X(ZVSiteNameStyle, foregroundColor, 264, 264)                                                                      \
    X(ZVSiteNameStyle, backgroundColor, 392, 392)                                                                      \
    X(ZVTransferInfo, conference_number, 8, 8)                                                                         \
    X(ZVHosterInfo, confId, 1, 1)                                                                                      \
    X(ZVRecordingInfo, live, 4, 4)                                                                                     \
    X(ZVConferenceInfo, joinLink, 512, 512)                                                                            \
    X(ZVConferenceInfo, reservedText5, 2560, 2560)                                                                     \
    X(ZVConferenceInfo, sipEndpointJoinUrls, 4608, 4608)                                                               \
    X(ZVConferenceInfo, webJoinUrls, 6656, 6656)                                                                       \
    X(ZVConferenceInfo, reservedFlag1, 9984, 9984)                                                                     \
    X(ZVConferenceInfo, reservedInt1, 9988, 9988)                                                                      \
    X(ZVConferenceInfo, reservedText11, 9996, 9996)                                                                    \
    X(ZVConferenceInfo, allowToShareConfInfo, 11020, 11020)                                                            \
    X(ZVConferenceInfo, reservedLong1, 11280, 11280)                                                                   \
    X(ZVConferenceInfo, reservedText15, 11552, 11552)                                                                  \
    X(ZVConferenceNotification, reservedText1, 8, 8)                                                                   \
    X(ZVConferenceNotification, reservedText4, 1032, 1032)                                                             \
    X(ZVConferenceNotification, reservedInt1, 1544, 1544)                                                              \
    X(ZVConferenceNotification, reservedInt8, 1572, 1572)                                                              \
    X(ZVCallLog, reservedInt1, 512, 512)                                                                               \
    X(ZVCallLog, reservedText2, 524, 524)                                                                              \
    X(ZVCallLog, reservedText3, 1036, 1036)                                                                            \
    X(ZVCallLog, reservedLong1, 1552, 1552)                                                                            \
    X(ZVCallLog, reservedFlag1, 1568, 1568)                                                                            \
    X(ZVLiveMeetingInfo, reservedLong1, 1024, 1024)                                                                    \
    X(ZVLiveMeetingInfo, reservedText3, 1048, 1048)                                                                    \
    X(ZVLiveMeetingInfo, reservedText5, 3608, 3608)                                                                    \
    X(ZVChatGroupInfo, chat_grp_id, 256, 256)                                                                          \
    X(ZVChatGroupInfo, chat_path, 512, 512)                                                                            \
    X(ZVChatGroupInfo, reservedText3, 1536, 1536)                                                                      \
    X(ZVParticipantInfo, handsupNumber, 20, 20)                                                                        \
    X(ZVSite, is_local, 4, 8)                                                                                          \
    X(ZVSite, name, 5, 9)                                                                                              \
    X(ZVSite, reservedText1, 517, 521)                                                                                 \
    X(ZVSite, device_id, 1032, 1040)                                                                                   \
    X(ZVSite, mic_muted, 1040, 1048)                                                                                   \
    X(ZVSite, reservedFlag1, 1042, 1050)                                                                               \
    X(ZVSite, reservedInt1, 1044, 1052)                                                                                \
    X(ZVSite, reservedInt5, 1060, 1068)                                                                                \
    X(ZVLayoutIndication, type, 8, 8)                                                                                  \
    X(ZVLayoutIndication, mode_settable, 12, 12)                                                                       \
    X(ZVLayoutIndication, warm_up_type, 16, 16)                                                                        \
    X(ZVLayoutIndication, speaker_name, 20, 20)                                                                        \
    X(ZVLayoutIndication, speaker_index, 532, 532)                                                                     \
    X(ZVLayoutIndication, sites_size, 536, 536)                                                                        \
    X(ZVLayoutIndication, sites, 544, 544)                                                                             \
    X(ZVLayoutSpeakerIndication, speaker_index, 512, 512)                                                              \
    X(ZVLayoutRequest, windows_size, 20, 20)                                                                           \
    X(ZVLayoutRequest, windows, 24, 24)                                                                                \
    X(ZVPageInfo, next_page_number, 12, 12)                                                                            \
    X(ZVPageSetting, reservedFlag2, 5, 5)                                                                              \
    X(ZVPageSetting, deviceIds, 8, 8)                                                                                  \
    X(ZVPageSetting, reservedTextList1, 248, 248)                                                                      \
    X(ZVPageSetting, reservedTextList2, 15608, 15608)                                                                  \
    X(ZVCellSite, reservedShort1, 8, 8)                                                                                \
    X(ZVCellSite, reservedShort4, 14, 14)                                                                              \
    X(ZVCellSiteInfoIndication, cells, 8, 8)                                                                           \
    X(ZVVideoCapacity, max_vsize, 4, 4)                                                                                \
    X(ZVVideoCapacity, reservedInt2, 16, 16)                                                                           \
    X(ZVFrame, isRemote, 4, 4)                                                                                         \
    X(ZVFrame, pixFmt, 24, 24)                                                                                         \
    X(ZVFrame, size, 28, 28)                                                                                           \
    X(ZVFrame, streamIndex, 44, 44)                                                                                    \
    X(ZVFrame, reservedText1, 56, 56)                                                                                  \
    X(ZVFrame, reservedText2, 568, 568)                                                                                \
    X(ZVFrame, dataLength, 1080, 1080)                                                                                 \
    X(ZVFrame, data, 1084, 1088)                                                                                       \
    X(ZVFrame, reservedInt9, 1088, 1096)                                                                               \
    X(ZVDevice, type, 4, 4)                                                                                            \
    X(ZVDevice, name, 8, 8)                                                                                            \
    X(ZVDevice, desc, 520, 520)                                                                                        \
    X(ZVDevice, reservedInt1, 1032, 1032)                                                                              \
    X(ZVVolume, volume, 4, 4)                                                                                          \
    X(ZVAudioVolumeInfo, volume, 4, 4)                                                                                 \
    X(ZVCameraCaptureInfo, reservedFloat1, 8, 8)                                                                       \
    X(ZVLocalRecordParams, reservedText2, 1028, 1028)                                                                  \
    X(ZVLocalRecordParams, reservedFlag1, 1540, 1540)                                                                  \
    X(ZVContentInfo, dir, 4, 4)                                                                                        \
    X(ZVContentInfo, status, 12, 12)                                                                                   \
    X(ZVContentInfo, isBigConference, 16, 16)                                                                          \
    X(ZVContentInfo, reservedFlag1, 18, 18)                                                                            \
    X(ZVContentInfo, senderName, 19, 19)                                                                               \
    X(ZVContentInfo, senderDeviceId, 536, 536)                                                                         \
    X(ZVContentInfo, reservedText1, 544, 544)                                                                          \
    X(ZVContentInfo, supportedMode, 1060, 1060)                                                                        \
    X(ZVContentSourceInfo, windowTitle, 4, 4)                                                                          \
    X(ZVContentSourceInfo, windowId, 516, 520)                                                                         \
    X(ZVContentSourceInfo, reservedInt1, 520, 528)                                                                     \
    X(ZVContentSourceInfo, keepRatio, 524, 532)                                                                        \
    X(ZVContentSourceInfo, captureX, 528, 536)                                                                         \
    X(ZVContentSourceInfo, captureSize, 536, 544)                                                                      \
    X(ZVContentSourceInfo, valid, 544, 552)                                                                            \
    X(ZVContentSourceInfo, reservedInt5, 560, 568)                                                                     \
    X(ZVContentSourceInfo, reservedInt7, 568, 576)                                                                     \
    X(ZVContentSourceStatus, x, 8, 8)                                                                                  \
    X(ZVContentSourceStatus, isAlive, 18, 18)                                                                          \
    X(ZVBitmap, data, 8, 8)                                                                                            \
    X(ZVThumbnail, reservedHandle1, 8, 8)                                                                              \
    X(ZVWhiteBoardInfo, server, 260, 260)                                                                              \
    X(ZVConferenceSharingItem, value, 256, 256)                                                                        \
    X(ZVConferenceSharingItem, reservedInt1, 2308, 2308)                                                               \
    X(ZVConferenceSharingHardEndpoint, reservedItem1, 260, 260)                                                        \
    X(ZVConferenceSharingHardEndpoint, sipEndpointJoinUrl, 4884, 4884)                                                 \
    X(ZVConferenceSharingLivingItem, reservedFlag1, 4352, 4352)                                                        \
    X(ZVConferenceSharingInfo, confName, 2312, 2312)                                                                   \
    X(ZVConferenceSharingInfo, appJoinUrl, 11560, 11560)                                                               \
    X(ZVConferenceSharingInfo, hardEndpoint, 13872, 13872)                                                             \
    X(ZVConferenceSharingInfo, webJoinUrls, 21068, 21068)                                                              \
    X(ZVConferenceSharingInfo, reservedFlag1, 24916, 24916)                                                            \
    X(ZVConferenceSharingInfo, reservedText6, 24928, 24928)                                                            \
    X(ZVConferenceSharingInfo, allowToShareConfInfo, 25184, 25184)                                                     \
    X(ZVConferenceSharingInfo, livingItem, 25440, 25440)                                                               \
    X(ZVStreamStats, codec, 8, 8)                                                                                      \
    X(ZVStreamStats, lineRate, 520, 520)                                                                               \
    X(ZVStreamStats, frameRate, 536, 536)                                                                              \
    X(ZVStreamStats, resolution, 540, 540)                                                                             \
    X(ZVStreamStats, packetsLost, 552, 552)                                                                            \
    X(ZVStreamStats, encrypted, 564, 564)                                                                              \
    X(ZVStreamStats, reservedText1, 572, 572)                                                                          \
    X(ZVStreamStats, reservedLong1, 1600, 1600)                                                                        \
    X(ZVStreamStats, bandwidth, 1616, 1616)                                                                            \
    X(ZVStats, streams, 8, 8)                                                                                          \
    X(ZVDiag, reservedCall1, 3220, 3220)                                                                               \
    X(ZVDiag, advice, 28148, 28148)                                                                                    \
    X(ZVFeedbackInfo, contacts, 6144, 6144)                                                                            \
    X(ZVFeedbackInfo, content, 6656, 6656)                                                                             \
    X(ZVFeedbackInfo, version, 9216, 9216)                                                                             \
    X(NetworkTestParam, reservedInt2, 132, 132)                                                                        \
    X(ZVWatermarkOptions, reservedInt1, 4, 4)                                                                          \
    X(ZVSubtitle, reservedText2, 1026, 1026)                                                                           \
    X(ZVAttendanceCheckOptions, attendanceCheckId, 1024, 1024)                                                         \
    X(ZVMessageOverlay, content, 1, 1)                                                                                 \
    X(ZVMessageOverlay, displayRepetitions, 1028, 1028)                                                                \
    X(ZVMessageOverlay, reservedText2, 1304, 1304)                                                                     \
    X(ZVUserInfo, username, 8, 8)                                                                                      \
    X(ZVUserInfo, orgPortCount, 1040, 1040)                                                                            \
    X(ZVUserInfo, deviceId, 2328, 2328)                                                                                \
    X(ZVUserInfo, everChangedPasswd, 2592, 2592)                                                                       \
    X(ZVUserInfo, customizedH5UrlPrefix, 2594, 2594)                                                                   \
    X(ZVUserInfo, token, 2850, 2850)                                                                                   \
    X(ZVUserInfo, serverTime, 3624, 3624)                                                                              \
    X(ZVUserInfo, featureSupport, 4656, 4656)                                                                          \
    X(ZVUserInfo, passwordStrengthCheckEnabled, 6740, 6740)                                                            \
    X(ZVUserInfo, daysBeforePasswordExpiration, 6744, 6744)                                                            \
    X(ZVUserInfo, reservedLong2, 6752, 6752)                                                                           \
    X(ZVUserInfo, role, 6780, 6780)                                                                                    \
    X(ZVUserInfo, deployId, 7292, 7292)                                                                                \
    X(ZVUserInfo, reservedInt4, 7548, 7548)                                                                            \
    X(ZVUserInfo, reservedText4, 7560, 7560)                                                                           \
    X(ZVFeatureSupport, visitSelfServicePortal, 13, 13)                                                                \
    X(ZVFeatureSupport, morvathGeneration, 16, 16)                                                                     \
    X(ZVFeatureSupport, reservedTextList1, 21, 21)                                                                     \
    X(ZVFeatureSupport, reservedFlag3, 1301, 1301)                                                                     \
    X(ZVFeatureSupport, reservedFlag5, 1431, 1431)                                                                     \
    X(ZVFeatureSupport, reservedFlag12, 1438, 1438)                                                                    \
    X(ZVFeatureSupport, reservedText2, 1441, 1441)                                                                     \
    X(ZVServerInfo, port, 260, 260)                                                                                    \
    X(ZVRegisterInfo, reservedFlag1, 520, 520)                                                                         \
    X(ZVRegisterInfo, reservedInt3, 1036, 1036)                                                                        \
    X(ZVRegisterInfo, reservedText5, 1044, 1044)                                                                       \
    X(ZVPasswordPolicy, requireUppercase, 268, 268)                                                                    \
    X(ZVPasswordPolicy, requireSpecialChar, 271, 271)                                                                  \
    X(ZVContactInfo, reservedText2, 520, 520)                                                                          \
    X(ZVIntranet, reservedText2, 64, 64)

// Picks the column of a row that fits the target being compiled: for ZVSite's size row, 1072 where
// pointers have 8 bytes and 1064 otherwise. With the constants from the rows the result is a
// constant expression, so it works in compile-time checks as well as at run time. Both branches
// are converted to std::size_t, the type that sizeof and offsetof yield, so comparisons do not mix
// signed and unsigned values. The code that expands it needs a header that declares std::size_t,
// such as <cstddef>.
#define ZV_PICK_ABI(v32, v64) (sizeof(void *) == 8 ? std::size_t(v64) : std::size_t(v32))
