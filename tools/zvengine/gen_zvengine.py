#!/usr/bin/env python3
"""Generates the conference engine interface and the tests' recording engine base from one position table.

The engine binds to the client by virtual-table position, so every one of the 348 operations must be declared,
in order. Positions the client never calls are declared as reserved placeholders of the same shape.

Usage: tools/zvengine/gen_zvengine.py [--check] [repo-root]
  writes the two generated headers; with --check writes nothing and fails if a committed header differs
"""
import os
import sys

COMMON_COUNT = 279  # IZVCommon: positions 0..278
TOTAL = 348         # IZVEngine adds 279..347

S = "const char*"
# position: (return type, name, [(type, name), ...])
OPS = {
    0: ("int", "setLog", [("int", "level"), (S, "log_path"), (S, "log_file_name"), ("unsigned int", "max_file_size")]),
    2: ("int", "enableLog", [("bool", "enable")]),
    4: ("int", "initialize", [(S, "config_path"), (S, "config_file_name")]),
    5: ("int", "setRootCA", [(S, "root_ca_path")]),
    6: ("int", "setUserImage", [(S, "background_file_path"), (S, "user_image_path")]),
    7: ("int", "setCustomizedImage", [(S, "image_path"), ("int", "type")]),
    8: ("int", "enableWhiteBoard", [("bool", "enable")]),
    9: ("int", "enableWhiteBoardMode", [("int", "mode")]),
    10: ("int", "setUserAgent", [(S, "company"), (S, "version")]),
    12: ("int", "release", []),
    13: ("int", "enableSecure", [("bool", "enable")]),
    15: ("int", "encryptPassword", [("int", "type"), (S, "plain"), (S, "key"), ("char*", "out")]),
    16: ("int", "descryptPassword", [("int", "type"), (S, "encrypted"), (S, "key"), (S, "iv"), ("char*", "out")]),
    19: ("int", "setPlatform", [(S, "type")]),
    20: ("int", "addAppCapability", [("int", "cap")]),
    21: ("int", "setLocate", [("int", "locate")]),
    22: ("int", "setDeviceName", [(S, "name")]),
    25: ("int", "setBandwidth", [("unsigned int", "bandwidth")]),
    26: ("unsigned int", "getBandwidth", []),
    31: ("int", "getStats", [("ZVStats&", "stats")]),
    33: ("int", "getServerListEx", [(S, "location_server"), ("unsigned int", "port"), ("int", "type")]),
    40: ("int", "enableSIP", [("bool", "enable")]),
    43: ("IZVDeviceCollection*", "getDevices", [("ZV_DEVICE_TYPE", "type")]),
    44: ("int", "getDevice", [("ZV_DEVICE_TYPE", "type"), ("ZVDevice&", "device")]),
    45: ("int", "setDevice", [("ZV_DEVICE_TYPE", "type"), ("unsigned int", "id")]),
    46: ("int", "enableMicMeter", [("bool", "enable")]),
    48: ("int", "setAudioFile", [(S, "file_path")]),
    49: ("float", "getMicVolume", []),
    50: ("int", "startAudioPlay", [("int", "mode")]),
    51: ("int", "stopAudioPlay", []),
    52: ("bool", "isAudioPlaying", []),
    61: ("ZVVolume", "getVolume", [("ZV_DEVICE_TYPE", "type")]),
    62: ("int", "setVolume", [("ZV_DEVICE_TYPE", "type"), ("const ZVVolume&", "volume")]),
    63: ("float", "getVolumeGain", [("ZV_DEVICE_TYPE", "type")]),
    64: ("int", "setVolumeGain", [("ZV_DEVICE_TYPE", "type"), ("float", "gaindb")]),
    67: ("int", "setSignalPort", [("int", "type"), ("int", "protocol"), ("int", "port")]),
    71: ("int", "setLocalVideoWindow", [("void*", "id")]),
    73: ("int", "setRemoteContentWindow", [("void*", "id")]),
    74: ("int", "setLocalContentWindow", [("void*", "id"), ("int", "mode")]),
    75: ("IZVContentSourceInfoCollection*", "getContentSourceList", []),
    76: ("int", "registerContentSourceThumbnailContainer",
         [("const ZVContentSourceInfo&", "source"), ("void*", "contain_window"), ("int", "left"), ("int", "top"),
          ("int", "maxWidth"), ("int", "maxHeight"), ("ZVThumbnail*", "thumbnail")]),
    77: ("int", "unregisterContentSourceThumbnailContainer", [("ZVThumbnail*", "thumbnail")]),
    78: ("int", "getContentSourceBitmap",
         [("const ZVContentSourceInfo&", "source"), ("int", "bitmapType"), ("int", "maxWidth"), ("int", "maxHeight"),
          ("ZVBitmap*", "bitmap")]),
    79: ("int", "releaseContentSourceBitmap", [("ZVBitmap*", "bitmap")]),
    80: ("int", "setLocalContentSource", [("const ZVContentSourceInfo&", "source")]),
    94: ("int", "repaintVideo", []),
    96: ("int", "setLocalVideoRenderMode", [("int", "renderMode"), ("int", "mirrorMode"), ("int", "orientation")]),
    99: ("int", "downloadUserImage", [(S, "file_path")]),
    100: ("int", "uploadUserImage", [(S, "file_path")]),
    101: ("int", "validatePassword", [(S, "password")]),
    102: ("int", "getPasswordPolicy", [("ZVPasswordPolicy&", "policy")]),
    103: ("int", "changePassword", [(S, "old_password"), (S, "new_password")]),
    104: ("int", "updateLoginPassword", [(S, "password")]),
    105: ("int", "changeDisplayName", [(S, "display_name")]),
    106: ("int", "getUserInfo", [("ZVUserInfo&", "user")]),
    108: ("int", "getDisplayName", [("char*", "display_name")]),
    113: ("int", "enablePreview", [("bool", "enable")]),
    115: ("bool", "cameraEnabled", []),
    116: ("int", "enableCamera", [("bool", "enable")]),
    118: ("bool", "micEnabled", []),
    119: ("int", "enableMic", [("bool", "enable")]),
    122: ("int", "requestRemoteUnmute", [("bool", "request")]),
    124: ("int", "enableHighFPS", [("bool", "enable")]),
    125: ("int", "enableHD", [("bool", "enable")]),
    135: ("int", "getConferenceSharingInfo", [("ZVConferenceSharingInfo&", "info")]),
    138: ("int", "setNoiseSuppressionLevel", [("int", "level")]),
    146: ("int", "enableDeviceAudioBuildInProcess", [("int", "mode")]),
    147: ("int", "setAudioEncoderDefaultRedundancy", [("int", "mode")]),
    149: ("int", "enableHowlingSuppression", [("bool", "enable")]),
    152: ("int", "enableVideoRender",
          [("int", "stream_type"), ("int", "is_remote"), ("int", "arg3"), ("int", "arg4"), ("int", "arg5"),
           ("int", "format")]),
    153: ("int", "releaseFrame", [("ZVFrame&", "frame")]),
    157: ("int", "enableAudioVolumeIndication", [("bool", "is_remote"), ("int", "interval_ms")]),
    158: ("int", "setVideoActive", [("int", "active")]),
    159: ("int", "videoActive", []),
    163: ("int", "setSubtitle", [("ZVSubtitle&", "subtitle")]),
    164: ("int", "setEnhanceBrightness", [("int", "level")]),
    165: ("int", "getEnhanceBrightness", []),
    166: ("int", "setBeautifyFace", [("int", "level")]),
    167: ("int", "getBeautifyFace", []),
    169: ("int", "loadAIModule", [(S, "module_path")]),
    170: ("int", "enableVirtualBackground", [(S, "imagePath")]),
    172: ("int", "sendContent", []),
    173: ("int", "sendWhiteBoard", [("int", "type")]),
    175: ("int", "stopContent", []),
    176: ("int", "enableContentAudio", [("bool", "enable")]),
    177: ("bool", "contentAudioEnabled", []),
    178: ("int", "enableContentHighFPS", [("bool", "enable")]),
    182: ("int", "pauseContent", []),
    183: ("int", "resumeContent", []),
    194: ("int", "enableHardDecoder", [("int", "codec"), ("int", "stream"), ("int", "mode")]),
    198: ("int", "enableHardEncoder", [("int", "codec"), ("int", "stream"), ("int", "mode")]),
    220: ("int", "uploadFeedbackFiles", [("ZVFeedbackInfo*", "info")]),
    222: ("int", "enableCDRReport", [(S, "address")]),
    230: ("int", "getDiag", [("ZVDiag&", "diag")]),
    231: ("int", "getDiagString", [("char*", "diag")]),
    232: ("int", "nettoolInit", [(S, "host_ip"), ("int", "port")]),
    234: ("int", "nettoolTestStart", []),
    236: ("int", "nettoolGetReport", [("char*", "report")]),
    237: ("int", "nettoolunInit", []),
    239: ("int", "nettoolSetUdpBandwidth", [("unsigned int", "bw_k")]),
    256: ("int", "mfwEnable", [("bool", "enable"), ("int", "listen_port"), ("int", "use_ssl")]),
    257: ("int", "mfwSendMsg", [(S, "msg")]),
    261: ("int", "configureFaceCheck",
          [(S, "host"), ("int", "port"), (S, "secretId"), (S, "signature"), (S, "taskId"), (S, "orgId"),
           ("bool", "enable")]),
    279: ("int", "registerEventHandler", [("IZVEventHandler*", "handler")]),
    280: ("int", "unregisterEventHandler", [("IZVEventHandler*", "handler")]),
    281: ("int", "getVerificationCode",
          [(S, "location_server"), ("unsigned int", "port"), (S, "phone_number"), ("char*", "request_id")]),
    282: ("int", "getTwoFactorAuthCode", [(S, "verification_type"), ("int", "index")]),
    283: ("int", "getTwoFactorGraphicAuthCode", [(S, "verification_type"), ("char*", "buffer"), ("unsigned int", "size")]),
    284: ("int", "setLocation", [(S, "server"), ("unsigned int", "port")]),
    286: ("int", "loginWithLocation",
          [(S, "location_server"), ("unsigned int", "port"), (S, "username"), (S, "password")]),
    287: ("int", "loginWithPhoneNumber",
          [(S, "location_server"), ("unsigned int", "port"), (S, "phone_number"), (S, "verification_code"),
           (S, "authcode_requestId")]),
    288: ("int", "loginWithSession", [(S, "location_server"), ("unsigned int", "port"), (S, "account"), (S, "token")]),
    290: ("int", "loginWithDomain",
          [(S, "location_server"), ("unsigned int", "port"), (S, "username"), (S, "domain"), (S, "password")]),
    291: ("int", "loginWithThirdParty",
          [(S, "location_server"), ("unsigned int", "port"), (S, "thirdPartyName"), (S, "appId"),
           (S, "authorizationCode")]),
    292: ("int", "loginWithThirdPartyAccount",
          [(S, "location_server"), ("unsigned int", "port"), (S, "thirdPartyName"), (S, "appId"), (S, "username"),
           (S, "password")]),
    293: ("int", "loginWithTwoFactorAuthCode", [(S, "authorization_code"), (S, "verification_type"), ("int", "index")]),
    294: ("int", "logout", []),
    295: ("int", "setMaxRecvVideo", [("unsigned int", "num")]),
    297: ("int", "setLayoutCapacity", [("int", "mode"), ("const int*", "types"), ("unsigned int", "size")]),
    299: ("int", "setRecvVideoCapacity", [("const ZVVideoCapacity&", "capacity")]),
    300: ("int", "notifyLayoutIndication", []),
    302: ("int", "joinConference",
          [(S, "conference_name"), ("int", "name_type"), (S, "display_name"), (S, "reserved"), (S, "password"),
           ("int", "type")]),
    303: ("int", "joinConferenceWithLocation",
          [(S, "location_server"), ("unsigned int", "port"), (S, "conference_name"), ("int", "name_type"),
           (S, "display_name"), (S, "reserved"), (S, "password")]),
    304: ("int", "launchConference",
          [(S, "conference_name"), ("int", "name_type"), (S, "display_name"), (S, "universal_id"), (S, "password"),
           ("int", "type"), (S, "conference_title")]),
    305: ("int", "terminateConference", []),
    306: ("int", "leaveConference", []),
    307: ("int", "prolongConference", [("int", "minutes")]),
    308: ("int", "declineIncommingCall", [(S, "call_id")]),
    309: ("int", "setLayout", [("const ZVLayoutRequest&", "request")]),
    310: ("int", "setInConfDisplayName", [(S, "display_name"), ("int", "length")]),
    311: ("int", "setPageSetting", [("const ZVPageSetting&", "setting")]),
    312: ("int", "getPageInfo", [("ZVPageInfo&", "info")]),
    313: ("int", "setPage", [("int", "pageNumber")]),
    315: ("int", "setRemoteVideoWindow", [("void**", "windows"), ("unsigned int", "size")]),
    318: ("bool", "isConferenceHoster", []),
    323: ("int", "getInConfChatOptions", [("ZVConfChatOptions&", "options")]),
    336: ("int", "requestConferenceHoster", [("bool", "request")]),
    338: ("int", "setInConfChatOptions", [("const ZVConfChatOptions&", "options")]),
    340: ("int", "attendanceCheckIn", [(S, "attendanceId")]),
    341: ("int", "thirdPartyAccountRelevance", [(S, "thirdPartyName"), (S, "appId"), (S, "authorizationCode")]),
    343: ("bool", "isThirdPartyAccountRelevanced", [(S, "thirdPartyName")]),
    345: ("int", "getThirdPartyAuthorizationUrl",
          [(S, "server"), ("unsigned int", "port"), (S, "thirdPartyName"), ("char*", "url")]),
}

HEADER_PRELUDE = """// Generated by tools/zvengine/gen_zvengine.py from its position table; edit the table, not this file.
#pragma once

#include "zvsdk/zvrecords.h"

namespace zv {
namespace engine {

class IZVEventHandler;

// The conference engine. The library binds to the client by the position of each operation in the virtual table,
// so every position is declared, in order, and neither interface has a virtual destructor (that would add slots):
// the engine is destroyed through deleteZVEngine() only. Positions the client never calls are reserved
// placeholders of the same shape. Unless noted, an operation returns 0 on success.
//
// Layout codes shared by the engine and the client's layout tables:
// - ZVLayoutRequest.mode / ZVLayoutIndication.mode: 1 gallery, 2 speaker; 0 from the client counts as speaker.
// - ZVLayoutIndication.type: cells x 100 + a two-digit variant (101 the single-cell default); the engine picks the
//   smallest declared type that holds the page's sites, capped at the request's max_type.
// - ZVLayoutIndication.setting_mode: 0 chosen by the engine, 2 when the client asked for speaker, 3 once when
//   content ended.
// - setPageSetting(type > 0, deviceIds[0]) pins that site first; type 0 with all ids 0 unpins.
"""


def signature(ret, name, params):
    args = ", ".join(f"{t} {n}" for t, n in params)
    return f"virtual {ret} {name}({args}) = 0;"


def op(pos):
    if pos in OPS:
        return OPS[pos]
    return ("int", f"reserved_{pos:03d}", [])


def gen_interface():
    out = [HEADER_PRELUDE]
    out.append("class IZVCommon\n{\npublic:")
    for pos in range(0, COMMON_COUNT):
        ret, name, params = op(pos)
        out.append(f"    /* {pos:3d} */ {signature(ret, name, params)}")
    out.append("\nprotected:\n    IZVCommon() = default;\n    IZVCommon(const IZVCommon &) = default;\n"
               "    IZVCommon &operator=(const IZVCommon &) = default;\n};\n")
    out.append("class IZVEngine : public IZVCommon\n{\npublic:")
    for pos in range(COMMON_COUNT, TOTAL):
        ret, name, params = op(pos)
        out.append(f"    /* {pos:3d} */ {signature(ret, name, params)}")
    out.append("\nprotected:\n    IZVEngine() = default;\n    IZVEngine(const IZVEngine &) = default;\n"
               "    IZVEngine &operator=(const IZVEngine &) = default;\n};\n")
    out.append(f"constexpr int kZVCommonOperationCount = {COMMON_COUNT};\n"
               f"constexpr int kZVEngineOperationCount = {TOTAL};\n")
    out.append("} // namespace engine\n} // namespace zv\n")
    return "\n".join(out)


def gen_recording_base():
    out = ["""// Generated by tools/zvengine/gen_zvengine.py from its position table; edit the table, not this file.
#pragma once

#include "recordingcore.h"

namespace qv_test {

using namespace zv::engine;

// Records every engine call (position, name, arguments) and answers with the scripted result of its position.
// Tests derive from it to give single operations a behaviour of their own.
class RecordingEngineBase : public zv::engine::IZVEngine, public RecordingCore
{
public:
"""]
    for pos in range(0, TOTAL):
        ret, name, params = op(pos)
        args = ", ".join(f"{t} {n}" for t, n in params)
        rec = ", ".join(f"toArg({n})" for _, n in params)
        out.append(f"    {ret} {name}({args}) override\n"
                   f"    {{\n        return record<{ret}>({pos}, \"{name}\", {{{rec}}});\n    }}")
    out.append("};\n\n} // namespace qv_test\n")
    return "\n".join(out)


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..")
    assert len(OPS) == 142, len(OPS)  # the positions the client calls
    targets = {
        "include/zvsdk/izvengine.h": gen_interface(),
        "tests/models/engine/bridge/recordingenginebase.h": gen_recording_base(),
    }
    stale = []
    for rel, text in targets.items():
        path = os.path.join(root, rel)
        if check:
            try:
                with open(path) as f:
                    current = f.read()
            except OSError:
                current = None
            if current != text:
                stale.append(rel)
            continue
        with open(path, "w") as f:
            f.write(text)
        print("wrote", rel)
    if stale:
        for rel in stale:
            print(f"{rel} differs from what tools/zvengine/gen_zvengine.py generates; run it and commit the result",
                  file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
