// The user configuration's preferences: the header image, the render mode, the meeting and device preferences,
// the site name, the running status and the history of conference numbers.
#include "helpers/cuserconfigutils.h"

#include "helpers/cappconfigutils.h"
#include "helpers/userconfigkeys.h"
#include "platform/d3d12support.h"

#include <QDebug>
#include <QMutexLocker>
#include <QOperatingSystemVersion>

namespace zv_app {
namespace helpers {

namespace {

const char *const kConferenceIds = "ConferenceIdsSetting";
const char *const kConfIdsCount = "ConfIdsCount";
// Entry i is stored under ConfIds_i and its title under ConfIds_i_title, so entry 2 uses ConfIds_2
// and ConfIds_2_title. getConferenceIds and setConferenceIds each build these names themselves and
// have to stay in step.
const char *const kConfIdsPrefix = "ConfIds_";
const char *const kHeaderImageName = "header.jpg";

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// files

QString CUserConfigUtils::getHeaderImagePath()
{
    // The first call fills m_qstrHeaderImagePath and later calls reuse it, so the lock covers the
    // test, the write and the copy that is returned. Once filled, the path no longer follows a
    // change in what getUserConfigPath() returns.
    QMutexLocker locker(&m_mutex);
    if (m_qstrHeaderImagePath.isEmpty())
        m_qstrHeaderImagePath = getUserConfigPath() + QLatin1Char('/') + QLatin1String(kHeaderImageName);
    return m_qstrHeaderImagePath;
}

// Built anew on each call, unlike the header image path, so there is no cached member to guard and
// no lock is taken here.
QString CUserConfigUtils::getP2PHeadImagePath()
{
    return getUserConfigPath() + QStringLiteral("/p2phead.jpg");
}

// ---------------------------------------------------------------------------------------------------------------
// render mode

void CUserConfigUtils::reloadEffectiveRenderMode()
{
    // A stored custom name wins over the application's mode, and the platform checks run after
    // that choice, so a mode picked by the user is checked as well. The outcome goes into
    // m_iEffectiveRenderMode and the stored preference is left alone: it may still name D3D12
    // while the effective mode is QImage.
    const std::string custom = m_configUtils.getString(keys::CustomRenderMode.section, keys::CustomRenderMode.name, "");
    qInfo() << "custom mode in config:" << custom.c_str();
    using enums::RenderModeType;
    // QImage remains the answer when there is neither a custom name nor an application
    // configuration to ask.
    RenderModeType mode = RenderModeType::QImage;
    if (!custom.empty()) {
        mode = enums::renderModeFromIndex(CAppConfigUtils::getRenderModeByName(custom.c_str()));
    } else {
        qInfo() << "empty custom render mode and use app value";
        if (const CAppConfigUtils *app = CAppConfigUtils::instance())
            mode = enums::renderModeFromIndex(app->getRenderMode());
    }
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    if (os.type() == QOperatingSystemVersion::Windows &&
        os <= QOperatingSystemVersion(QOperatingSystemVersion::Windows, 6, 1)) {
        qInfo() << "Running in win7, set effective render mode to qimage";
        mode = RenderModeType::QImage;
    } else if (mode == RenderModeType::D3D12 && !platform::isD3D12Supported()) {
        qInfo() << "render mode d3d12 is set, but the system does not support d3d12, so change render mode to qimage";
        mode = RenderModeType::QImage;
    }
    m_iEffectiveRenderMode = enums::renderModeIndex(mode);
    qInfo() << "effective render mode:" << m_iEffectiveRenderMode;
}

int CUserConfigUtils::getEffectiveRenderMode()
{
    // With m_bIsIntelIris set, QImage and D3D12 pass through and any other mode is reported as
    // QImage. The member itself is not changed, so code that reads m_iEffectiveRenderMode directly
    // would bypass this rule.
    if (m_bIsIntelIris) {
        qInfo() << "intel iris opengl renderer and set to available renders";
        const enums::RenderModeType mode = enums::renderModeFromIndex(m_iEffectiveRenderMode);
        if (mode != enums::RenderModeType::QImage && mode != enums::RenderModeType::D3D12)
            return enums::renderModeIndex(enums::RenderModeType::QImage);
    }
    return m_iEffectiveRenderMode;
}

int CUserConfigUtils::getCustomRenderMode()
{
    // Held from the read to the possible rewrite below, so that no other holder of the lock can
    // change the preference in between.
    QMutexLocker locker(&m_mutex);
    const std::string custom = m_configUtils.getString(keys::CustomRenderMode.section, keys::CustomRenderMode.name, "");
    // Without a custom name the caller gets the effective mode, which has been through the
    // platform checks. A stored name is returned without them, so the result can differ from
    // getEffectiveRenderMode().
    if (custom.empty())
        return getEffectiveRenderMode();
    const int index = CAppConfigUtils::getRenderModeByName(custom.c_str());
    // This getter can write to the configuration: a stored desktop OpenGL choice is replaced by
    // OpenGLES when desktop OpenGL is unusable. The next call then reads the new name and does not
    // come through this branch.
    if (m_bDesktopOpenGLUnusable && enums::renderModeFromIndex(index) == enums::RenderModeType::OpenGL) {
        qInfo()
            << "desktop opengl is unusable and custom render mode is opengl, so change custom render mode to openglES";
        const int openGLES = enums::renderModeIndex(enums::RenderModeType::OpenGLES);
        setCustomRenderMode(openGLES);
        return openGLES;
    }
    return index;
}

// Stores the mode's name and not its index, so the reader has to map it back with
// getRenderModeByName. The effective mode is not touched here; reloadEffectiveRenderMode has to
// run for the new choice to reach it.
void CUserConfigUtils::setCustomRenderMode(int index)
{
    const QString name = CAppConfigUtils::getRenderModeName(index);
    qInfo() << "custom render mode:" << name;
    setText(keys::CustomRenderMode, name);
}

// ---------------------------------------------------------------------------------------------------------------
// preferences

int CUserConfigUtils::getBandwidth()
{
    // Testing for the key keeps a stored 0 apart from no entry: a stored 0 is returned as 0, while
    // an absent key leads to the application's default, or to 2048 when there is no application
    // configuration.
    if (m_configUtils.hasKey(keys::Bandwidth.section, keys::Bandwidth.name))
        return number(keys::Bandwidth, 0);
    const CAppConfigUtils *app = CAppConfigUtils::instance();
    return app ? app->getDefaultValueBandwidth() : 2048;
}

void CUserConfigUtils::setBandwidth(int value)
{
    setNumber(keys::Bandwidth, value);
}

int CUserConfigUtils::getMaxDisplayedParticipantsInGalleryMode()
{
    // Here 0 stands for "not chosen", so storing 0 brings back the default: 16 cells when the 4x4
    // layout is enabled, otherwise 9. Any other stored number is returned as it is.
    const int value = number(keys::MaxDisplayedParticipantsInGalleryMode, 0);
    if (value != 0)
        return value;
    return trueRule(keys::Enable4x4Layout) ? 16 : 9;
}

void CUserConfigUtils::setMaxDisplayedParticipantsInGalleryMode(int value)
{
    setNumber(keys::MaxDisplayedParticipantsInGalleryMode, value);
}

int CUserConfigUtils::getDisableTime()
{
    // A stored 0 and an absent key look the same and both read as 2, so setDisableTime(0) is
    // followed by a getter result of 2.
    const int value = number(keys::DisableTime, 0);
    return value == 0 ? 2 : value;
}

void CUserConfigUtils::setDisableTime(int value)
{
    qInfo() << "disable time:" << value;
    setNumber(keys::DisableTime, value);
}

int CUserConfigUtils::getSitenameFontSizeLevel()
{
    return number(keys::SitenameFontSizeLevel, 3);
}
void CUserConfigUtils::setSitenameFontSizeLevel(int value)
{
    setNumber(keys::SitenameFontSizeLevel, value);
}
int CUserConfigUtils::getDeviceAudioBuildInProcess()
{
    return number(keys::DeviceAudioBuildInProcess, 0);
}
void CUserConfigUtils::setDeviceAudioBuildInProcess(int value)
{
    setNumber(keys::DeviceAudioBuildInProcess, value);
}
int CUserConfigUtils::getEnterSendMessageFlag()
{
    return number(keys::EnterSendMessageFlag, 0);
}
void CUserConfigUtils::setEnterSendMessageFlag(int value)
{
    setNumber(keys::EnterSendMessageFlag, value);
}

bool CUserConfigUtils::getAutoAnswer()
{
    return trueRule(keys::AntoAnswer);
}
void CUserConfigUtils::setAutoAnswer(bool value)
{
    setSwitch(keys::AntoAnswer, value);
}
bool CUserConfigUtils::getAutoHidePartyName()
{
    return trueRule(keys::AutoHidePartyName);
}
void CUserConfigUtils::setAutoHidePartyName(bool value)
{
    setSwitch(keys::AutoHidePartyName, value);
}
bool CUserConfigUtils::getAutoCaptureWin()
{
    return trueRule(keys::autoCaptureWin);
}
void CUserConfigUtils::setAutoCaptureWin(bool value)
{
    setSwitch(keys::autoCaptureWin, value);
}
bool CUserConfigUtils::getEnableHowlingSuppression()
{
    return trueRule(keys::EnableHowlingSuppression);
}
void CUserConfigUtils::setEnableHowlingSuppression(bool value)
{
    setSwitch(keys::EnableHowlingSuppression, value);
}
bool CUserConfigUtils::getFullScreenOnCallConnected()
{
    return trueRule(keys::FullScreenOnCallConnected);
}
void CUserConfigUtils::setFullScreenOnCallConnected(bool value)
{
    setSwitch(keys::FullScreenOnCallConnected, value);
}
bool CUserConfigUtils::getEnableHardDecode()
{
    return trueRule(keys::EnableHardDecode);
}
void CUserConfigUtils::setEnableHardDecode(bool value)
{
    setSwitch(keys::EnableHardDecode, value);
}
bool CUserConfigUtils::getEnableHardEncode()
{
    return trueRule(keys::EnableHardEncode);
}
void CUserConfigUtils::setEnableHardEncode(bool value)
{
    setSwitch(keys::EnableHardEncode, value);
}
bool CUserConfigUtils::getOpenNewWinInContentStream()
{
    return trueRule(keys::openNewWinInContentStream);
}
void CUserConfigUtils::setOpenNewWinInContentStream(bool value)
{
    setSwitch(keys::openNewWinInContentStream, value);
}
bool CUserConfigUtils::getMirrorMyVideo()
{
    return trueRule(keys::MirrorMyVideo);
}
void CUserConfigUtils::setMirrorMyVideo(bool value)
{
    setSwitch(keys::MirrorMyVideo, value);
}
// This switch is read with falseRule, where the ones above use trueRule, yet both kinds are
// written by setSwitch. The rule is chosen in the getter alone, so changing it there can change
// how existing configurations are read.
bool CUserConfigUtils::getAINoiseSuppression()
{
    return falseRule(keys::AINoiseSuppression);
}
void CUserConfigUtils::setAINoiseSuppression(bool value)
{
    setSwitch(keys::AINoiseSuppression, value);
}
bool CUserConfigUtils::getDisableMicOnJoinConfInGeneral()
{
    return falseRule(keys::DisableMicOnJoinConfInGeneral);
}
void CUserConfigUtils::setDisableMicOnJoinConfInGeneral(bool value)
{
    setSwitch(keys::DisableMicOnJoinConfInGeneral, value);
}
bool CUserConfigUtils::getDisablePrompt()
{
    return falseRule(keys::DisablePrompt);
}
void CUserConfigUtils::setDisablePrompt(bool value)
{
    setSwitch(keys::DisablePrompt, value);
}
bool CUserConfigUtils::getEnableQtWebengineChromiumFlags()
{
    return falseRule(keys::EnableQtWebengineChromiumFlags);
}

bool CUserConfigUtils::getDisableCameraOnJoinConfInGeneral()
{
    // The application's default counts only while the raw value is empty. As soon as a value is
    // stored, that value decides, even if the application's default changes later.
    if (getRawIsEmpty(keys::DisableCameraOnJoinConfInGeneral)) {
        const CAppConfigUtils *app = CAppConfigUtils::instance();
        return app ? app->getInitialDefaultValueCamera() : false;
    }
    return trueRule(keys::DisableCameraOnJoinConfInGeneral);
}

void CUserConfigUtils::setDisableCameraOnJoinConfInGeneral(bool value)
{
    setSwitch(keys::DisableCameraOnJoinConfInGeneral, value);
}

bool CUserConfigUtils::getEnableHD()
{
    if (getRawIsEmpty(keys::enableHD)) {
        const CAppConfigUtils *app = CAppConfigUtils::instance();
        return app ? app->getDefaultValueHD() : false;
    }
    return trueRule(keys::enableHD);
}

void CUserConfigUtils::setEnableHD(bool value)
{
    setSwitch(keys::enableHD, value);
}

bool CUserConfigUtils::getEnableHighFPS()
{
    // Same order as getEnableHD, but without an application configuration the answer is true here
    // and false there, and a stored value is read with falseRule instead of trueRule.
    if (getRawIsEmpty(keys::enableHighFPS)) {
        const CAppConfigUtils *app = CAppConfigUtils::instance();
        return app ? app->getDefaultValueHighFPS() : true;
    }
    return falseRule(keys::enableHighFPS);
}

void CUserConfigUtils::setEnableHighFPS(bool value)
{
    setSwitch(keys::enableHighFPS, value);
}

bool CUserConfigUtils::getUnmuteNoConfirmOption()
{
    // The application configuration has the first word: if it is absent or does not show the
    // option, the answer is false whatever the user has stored. The stored value is kept and
    // counts again once the option is shown.
    const CAppConfigUtils *app = CAppConfigUtils::instance();
    if (!app || !app->getShowUnmuteNoConfirmOption())
        return false;
    // The application pointer is known to be non-null from here on, because the check above has
    // already returned for null.
    if (getRawIsEmpty(keys::UnmuteNoConfirmOption))
        return app->getUnmuteNoConfirmOptionDefault();
    return trueRule(keys::UnmuteNoConfirmOption);
}

void CUserConfigUtils::setUnmuteNoConfirmOption(bool value)
{
    setSwitch(keys::UnmuteNoConfirmOption, value);
}

// ---------------------------------------------------------------------------------------------------------------
// site name

int CUserConfigUtils::getSiteNameDisplayMode()
{
    // The getter and the setter must pass the same name table and the same count, or an index
    // written by one would not come back from the other.
    return nameIndex(keys::SiteNameDisplayMode, s_siteNameDisplayModeNames, 2, 0);
}
void CUserConfigUtils::setSiteNameDisplayMode(int index)
{
    setName(keys::SiteNameDisplayMode, s_siteNameDisplayModeNames, 2, index);
}
int CUserConfigUtils::getSiteNamePosition()
{
    return nameIndex(keys::SiteNamePosition, s_siteNamePositionNames, 6, 3);
}
void CUserConfigUtils::setSiteNamePosition(int index)
{
    setName(keys::SiteNamePosition, s_siteNamePositionNames, 6, index);
}
int CUserConfigUtils::getSiteNameSize()
{
    // 15 is the size while nothing is stored. Neither this getter nor its setter limits the range,
    // so a caller gets back the number that was stored.
    return number(keys::SiteNameSize, 15);
}
void CUserConfigUtils::setSiteNameSize(int value)
{
    setNumber(keys::SiteNameSize, value);
}
int CUserConfigUtils::getSiteNameTransparent()
{
    return number(keys::SiteNameTransparent, 50);
}
void CUserConfigUtils::setSiteNameTransparent(int value)
{
    setNumber(keys::SiteNameTransparent, value);
}

QString CUserConfigUtils::getSiteNameColor()
{
    // Read directly through getString because a default other than the empty string is needed. The
    // default holds two values joined by a slash, and callers receive the whole string unsplit.
    return QString::fromStdString(
        m_configUtils.getString(keys::SiteNameColor.section, keys::SiteNameColor.name, "FFFFFF/000000"));
}

void CUserConfigUtils::setSiteNameColor(const QString &value)
{
    setText(keys::SiteNameColor, value);
}
int CUserConfigUtils::getAINoiseSuppressionLevel()
{
    // The level has its own key, apart from the AINoiseSuppression switch, so turning the switch
    // off does not lose the chosen level.
    return number(keys::SiteNameAINoiseSuppressionLevel, 3);
}
void CUserConfigUtils::setAINoiseSuppressionLevel(int value)
{
    setNumber(keys::SiteNameAINoiseSuppressionLevel, value);
}

// ---------------------------------------------------------------------------------------------------------------
// running status

bool CUserConfigUtils::getIsConfRunning()
{
    return flag(keys::RunningStatusIsConfRunning, false);
}
void CUserConfigUtils::setIsConfRunning(bool value)
{
    setFlag(keys::RunningStatusIsConfRunning, value);
}
QString CUserConfigUtils::getRunningConfId()
{
    return text(keys::RunningStatusConfId);
}
// The conference number and the running flag are separate entries. Clearing the flag with
// setIsConfRunning(false) leaves the number in place, so a caller that wants both changed has to
// make both calls.
void CUserConfigUtils::setRunningConfId(const QString &value)
{
    setText(keys::RunningStatusConfId, value);
}

// ---------------------------------------------------------------------------------------------------------------
// history

QList<QPair<QString, QString>> CUserConfigUtils::getConferenceIds()
{
    // Keeps the count and the entries from the same list: without the lock, setConferenceIds could
    // replace entries while the loop is reading them.
    QMutexLocker locker(&m_mutex);
    QList<QPair<QString, QString>> ids;
    int count = m_configUtils.getInt(kConferenceIds, kConfIdsCount, 0);
    if (count <= 0)
        return ids;
    // The count comes from a stored value and drives both the reservation and the loop, so it is
    // capped before either uses it. Entries from the start of the list are the ones kept.
    if (count > kMaxConferenceIds) {
        qWarning() << "ConfIdsCount out of range, reading the first" << kMaxConferenceIds << "of" << count;
        count = kMaxConferenceIds;
    }
    ids.reserve(count);
    for (int i = 0; i < count; ++i) {
        const std::string key = kConfIdsPrefix + std::to_string(i);
        const std::string titleKey = key + "_title";
        // An entry without a stored value is added as an empty string instead of being skipped, so
        // position i in the result still matches ConfIds_i.
        ids.append(qMakePair(QString::fromStdString(m_configUtils.getString(kConferenceIds, key.c_str(), "")),
                             QString::fromStdString(m_configUtils.getString(kConferenceIds, titleKey.c_str(), ""))));
    }
    return ids;
}

void CUserConfigUtils::setConferenceIds(const QList<QPair<QString, QString>> &ids)
{
    QMutexLocker locker(&m_mutex);
    // The count is what ends the list. Going from five entries to two rewrites ConfIds_0 and
    // ConfIds_1 and leaves the keys of entries 2 to 4 as they were; the reader stops after two and
    // does not reach them.
    m_configUtils.setInt(kConferenceIds, kConfIdsCount, ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        const std::string key = kConfIdsPrefix + std::to_string(i);
        const std::string titleKey = key + "_title";
        m_configUtils.setString(kConferenceIds, key.c_str(), ids.at(i).first.toStdString());
        m_configUtils.setString(kConferenceIds, titleKey.c_str(), ids.at(i).second.toStdString());
    }
    // Saved once after the loop, so the new count and all its entries are written out together
    // instead of entry by entry.
    saveConfig();
}

} // namespace helpers
} // namespace zv_app
