/*
 * Keeps the state that a renderer of a video layout works from: the cells, the look of the
 * captions, the speaker, the borders and the watermark. m_lock guards the cell maps and
 * m_mutexSettings the settings, and a drawing thread takes copies through indexToVideoInfoMap and
 * renderSettings. A settings change is made under the mutex together with touchSettings; where a
 * cover window needs the value, an apply method copies it there after the mutex is released.
 * Setting m_bOverlaySynced to 0 asks for the captions to be drawn again. Mouse events are turned
 * into signals, with quick moves filtered into drags.
 */
#include "views/render/clayoutselfrenderdlg.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cgeneralutils.h"
#include "helpers/cuserconfigutils.h"
#include "views/render/cframefeed.h"
#include "zvsdk/zvtext.h"
#include "views/render/clayoutopenglrendercoverdlg.h"
#include "views/render/crendercallfacts.h"

#include <QDebug>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QReadLocker>
#include <QWriteLocker>

using zv_app::helpers::CAppConfigUtils;
using zv_app::helpers::CUserConfigUtils;

namespace zv_app {
namespace views {

namespace {

// Takes the array by reference so that its size N stays part of the type and reaches textView; a
// plain pointer would lose it. The bytes are read as UTF-8.
template <std::size_t N>
QString recordText(const char (&text)[N])
{
    const std::string_view view = zv::engine::textView(text);
    return QString::fromUtf8(view.data(), static_cast<int>(view.size()));
}

// The user's site-name settings, with the configuration's defaults when no user configuration exists.
QString userSiteNameColor()
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    return user ? user->getSiteNameColor() : QStringLiteral("FFFFFF/000000");
}

// A percentage, where 0 is opaque and 100 invisible; slotUpdateSiteNameTransparent turns it into
// an alpha value.
int userSiteNameTransparent()
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    return user ? user->getSiteNameTransparent() : 50;
}

// The default 3 is the bottom left corner in the numbering used by updateSiteNameStyle.
int userSiteNamePosition()
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    return user ? user->getSiteNamePosition() : 3;
}

int userSiteNameSize()
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    return user ? user->getSiteNameSize() : 15;
}

// The default 3 is the lowest level that does not by itself make captionsWanted true, and it takes
// the font size from the conference style.
int userFontSizeLevel()
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    return user ? user->getSitenameFontSizeLevel() : 3;
}

bool userAutoHidePartyName()
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    return user && user->getAutoHidePartyName();
}

bool appSiteNameCustomization()
{
    const CAppConfigUtils *app = CAppConfigUtils::instance();
    return app && app->getEnableSiteNameCustomization();
}

} // namespace

// Reads just the frame rate, the customisation flag, the font level and the log switch. Colours,
// position and font size are loaded by updateSiteNameStyle and the slots it calls.
CLayoutSelfRenderDlg::CLayoutSelfRenderDlg(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    // The scaled-widget base leaves parenting to its subclasses.
    setParent(parent);
    m_timeLastMove = QDateTime::currentDateTime();
    connect(CRenderCallFacts::instance(), &CRenderCallFacts::sigAudioVolumeInfoChanged, this,
            &CLayoutSelfRenderDlg::slotAudioVolumeInfoChanged);
    const CAppConfigUtils *app = CAppConfigUtils::instance();
    const int frameRate = app ? app->getFrameRate() : 30;
    m_nRenderInterval = renderIntervalForFrameRate(frameRate);
    qInfo() << "frame rate:" << frameRate << ", interval:" << m_nRenderInterval;
    m_bSiteNameCustomization = appSiteNameCustomization();
    m_nFontSizeLevel = userFontSizeLevel();
    enableExtraDebugLog(app && app->getEnableExtraDebugLog());
}

CLayoutSelfRenderDlg::~CLayoutSelfRenderDlg()
{
    qDebug() << "zv_app::views::CLayoutSelfRenderDlg::~CLayoutSelfRenderDlg" << this;
}

// Milliseconds between draws, with 0 standing for the default of 30. So 0 and 30 give 33, 25 gives
// 40, 100 is limited to 60 and gives 16, and -5 is raised to 1 and gives 1000.
int CLayoutSelfRenderDlg::renderIntervalForFrameRate(int frameRate)
{
    // Beyond 1000 the period would be 0 (a busy loop); below 1 it would be negative or undefined.
    const int rate = frameRate == 0 ? 30 : qBound(1, frameRate, 60);
    return 1000 / rate;
}

// Any one of the three is enough. Levels below 3 are the ones for which slotUpdateSiteNameFontSize
// has a fixed size.
bool CLayoutSelfRenderDlg::captionsWanted(bool customisation, bool conferenceStyleEnabled, int fontSizeLevel)
{
    return customisation || conferenceStyleEnabled || fontSizeLevel < 3;
}

void CLayoutSelfRenderDlg::enableExtraDebugLog(bool enable)
{
    qInfo() << "enable:" << enable;
    QMutexLocker locker(&m_mutexSettings);
    m_bExtraDebugLog = enable;
    touchSettings();
}

// Replaces the whole layout. The speaker index goes back to -1 first, since an index from the old
// layout could mark a different cell in the new one. The two locks are taken one after the other
// and not nested, so a drawing thread may briefly see the old cells without a speaker.
void CLayoutSelfRenderDlg::setIndexToVideoInfoMap(const QMap<int, CRenderCellInfo> &cells)
{
    qDebug() << "zv_app::views::CLayoutSelfRenderDlg::setIndexToVideoInfoMap, cells:" << cells.size();
    {
        QMutexLocker locker(&m_mutexSettings);
        m_nSpeakerIndex = -1;
        touchSettings();
    }
    {
        QWriteLocker locker(&m_lock);
        m_mapDeviceIdToIndex.clear();
        m_mapIndexToVideoInfo = cells;
        m_listIndexes.clear();
        for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
            // If two cells carry the same device id, the later key wins. The stored index is used
            // as a key into the cell map by updateSiteByDeviceId, so a cell's index() has to equal
            // its key.
            m_mapDeviceIdToIndex.insert(it.value().deviceId(), it.value().index());
            // m_listIndexes leaves out the local video, and with it the double-click search does
            // too.
            if (it.key() != kLocalVideoStreamKey) {
                m_listIndexes.append(it.key());
            }
        }
    }
    m_bOverlaySynced.storeRelaxed(0);
}

// The copy shares its data with the member until one of them is written to, so it is cheap to take
// for each draw. A later setCellName or setCellMicMuted detaches the member and leaves the copy as
// it was.
QMap<int, CRenderCellInfo> CLayoutSelfRenderDlg::indexToVideoInfoMap() const
{
    QReadLocker locker(&m_lock);
    return m_mapIndexToVideoInfo;
}

QMap<qint64, int> CLayoutSelfRenderDlg::deviceIdToIndexMap() const
{
    QReadLocker locker(&m_lock);
    return m_mapDeviceIdToIndex;
}

QVector<int> CLayoutSelfRenderDlg::cellIndexes() const
{
    QReadLocker locker(&m_lock);
    return m_listIndexes;
}

// The size of the picture to compose, which may differ from the widget's. If either side is zero
// or negative, CLayoutQImageRenderDlg::drawImage returns without drawing.
void CLayoutSelfRenderDlg::setRenderSize(int width, int height)
{
    QMutexLocker locker(&m_mutexSettings);
    m_nRenderWidth = width;
    m_nRenderHeight = height;
    touchSettings();
}

void CLayoutSelfRenderDlg::setRenderSize(const QSize &size)
{
    setRenderSize(size.width(), size.height());
}

// An index without a cell is ignored, so a late name update after a layout change does no harm to
// the new cells. The overlay is marked stale only when a name was set.
void CLayoutSelfRenderDlg::setCellName(int index, const QString &name)
{
    QWriteLocker locker(&m_lock);
    auto it = m_mapIndexToVideoInfo.find(index);
    if (it == m_mapIndexToVideoInfo.end()) {
        return;
    }
    it.value().setName(name);
    m_bOverlaySynced.storeRelaxed(0);
}

// Works as setCellName does, for the microphone state.
void CLayoutSelfRenderDlg::setCellMicMuted(int index, bool muted)
{
    QWriteLocker locker(&m_lock);
    auto it = m_mapIndexToVideoInfo.find(index);
    if (it == m_mapIndexToVideoInfo.end()) {
        return;
    }
    it.value().setMicMuted(muted);
    m_bOverlaySynced.storeRelaxed(0);
}

// Goes from device id to index and from index to cell under one write lock, so the layout cannot
// change between the two lookups. Name and mute state also change together: a copy of the cells
// never shows one without the other.
void CLayoutSelfRenderDlg::updateSiteByDeviceId(qint64 deviceId, const std::string &name, bool muted)
{
    QWriteLocker locker(&m_lock);
    const auto found = m_mapDeviceIdToIndex.constFind(deviceId);
    if (found == m_mapDeviceIdToIndex.constEnd()) {
        return;
    }
    auto it = m_mapIndexToVideoInfo.find(found.value());
    if (it == m_mapIndexToVideoInfo.end()) {
        return;
    }
    it.value().setName(QString::fromStdString(name));
    it.value().setMicMuted(muted);
    m_bOverlaySynced.storeRelaxed(0);
}

// An index without a cell is accepted and simply matches nothing when the frame is drawn.
void CLayoutSelfRenderDlg::setSpeakerIndex(int index)
{
    {
        QMutexLocker locker(&m_mutexSettings);
        m_nSpeakerIndex = index;
        touchSettings();
    }
    // Called after the block so that the mutex is not held while the cover is updated; the other
    // setters follow the same pattern.
    applySpeakerIndex();
}

void CLayoutSelfRenderDlg::setShowLocalCellBorder(bool show)
{
    {
        QMutexLocker locker(&m_mutexSettings);
        m_bShowLocalCellBorder = show;
        touchSettings();
    }
    applyShowLocalCellBorder();
}

void CLayoutSelfRenderDlg::setWatermarkText(const QString &text)
{
    {
        QMutexLocker locker(&m_mutexSettings);
        m_strWatermark = text;
        touchSettings();
    }
    applyWatermark();
    m_bOverlaySynced.storeRelaxed(0);
}

// The text is kept while the watermark is off, so switching it on again needs no new
// setWatermarkText.
void CLayoutSelfRenderDlg::setWatermarkEnabled(bool enabled)
{
    {
        QMutexLocker locker(&m_mutexSettings);
        m_bWatermarkEnabled = enabled;
        touchSettings();
    }
    applyWatermark();
}

// A scale of zero or less counts as 1. Spacings are cut to whole pixels: 1.25 gives an outer
// margin of 3 from 3.75, a border of 2 from 2.5 and a text padding of 6 from 6.25.
void CLayoutSelfRenderDlg::setScaleFactor(double scale)
{
    const double s = scale > 0 ? scale : 1.0;
    {
        QMutexLocker locker(&m_mutexSettings);
        m_dScaleFactor = s;
        m_dRenderScale = s;
        m_nOuterMargin = static_cast<int>(3 * s);
        m_nIconLeftPadding = static_cast<int>(2 * s);
        m_nBorderWidth = static_cast<int>(2 * s);
        m_nTextRightPadding = static_cast<int>(5 * s);
        m_nIconTextSpacing = static_cast<int>(5 * s);
        touchSettings();
    }
    applyBorderAndMargins();
    // Must come after the new scale is stored, because the font size is derived from it, and
    // outside the block above, because the slot locks the same mutex.
    slotUpdateSiteNameFontSize();
}

QVector<int> CLayoutSelfRenderDlg::captionSpacings() const
{
    return {m_nOuterMargin, m_nIconLeftPadding, m_nTextRightPadding, m_nIconTextSpacing};
}

// Copies everything under one lock, so a draw never mixes old and new settings. The generation is
// read under the same lock and therefore belongs to exactly these values; the caption cache
// depends on that. A new setting that affects drawing has to be added here to reach the drawing
// thread.
CLayoutSelfRenderDlg::RenderSettings CLayoutSelfRenderDlg::renderSettings() const
{
    QMutexLocker locker(&m_mutexSettings);
    RenderSettings s;
    s.renderSize = QSize(m_nRenderWidth, m_nRenderHeight);
    s.speakerIndex = m_nSpeakerIndex;
    s.borderWidth = m_nBorderWidth;
    s.colorName = m_colorName;
    s.colorNameBackground = m_colorNameBackground;
    s.namePosition = m_nNamePosition;
    s.nameDisplayMode = m_nNameDisplayMode;
    s.showLocalCellBorder = m_bShowLocalCellBorder;
    s.watermarkEnabled = m_bWatermarkEnabled;
    s.watermark = m_strWatermark;
    s.outerMargin = m_nOuterMargin;
    s.iconLeftPadding = m_nIconLeftPadding;
    s.textRightPadding = m_nTextRightPadding;
    s.iconTextSpacing = m_nIconTextSpacing;
    s.fontName = m_fontName;
    s.scale = m_dRenderScale;
    s.siteNameCustomization = m_bSiteNameCustomization;
    s.fontSizeLevel = m_nFontSizeLevel;
    s.extraDebugLog = m_bExtraDebugLog;
    s.generation = m_nSettingsGeneration;
    return s;
}

void CLayoutSelfRenderDlg::setFrameMapSource(std::function<const FrameMap *()> source)
{
    m_frameMapSource = std::move(source);
}

// An installed source replaces the shared frame feed; setting an empty function brings the feed
// back. The result is a pointer to a map owned elsewhere, not a copy.
const CLayoutSelfRenderDlg::FrameMap *CLayoutSelfRenderDlg::frameMap() const
{
    if (m_frameMapSource) {
        return m_frameMapSource();
    }
    return &CFrameFeed::instance()->frames();
}

// Customised names use the stored mode; otherwise the auto-hide setting picks 1 or 0.
// slotUpdateSiteNameDisplayMode calls this with m_mutexSettings held, so it must not lock that
// mutex itself.
int CLayoutSelfRenderDlg::userDisplayMode() const
{
    if (m_bSiteNameCustomization) {
        CUserConfigUtils *user = CUserConfigUtils::instance();
        return user ? user->getSiteNameDisplayMode() : 0;
    }
    return userAutoHidePartyName() ? 1 : 0;
}

// Expects two hexadecimal colours with a slash between them, text first: "FFFFFF/000000" is white
// on black. A missing or unreadable part becomes 0, which is black.
void CLayoutSelfRenderDlg::slotUpdateSiteNameColor()
{
    const QStringList parts = userSiteNameColor().split(QLatin1Char('/'));
    const QString text = parts.value(0);
    const QString background = parts.value(1);
    qDebug() << "text color:" << text << ", background color:" << background;
    {
        QMutexLocker locker(&m_mutexSettings);
        m_colorName = QColor(QRgb(text.toUInt(nullptr, 16)));
        m_colorNameBackground = QColor(QRgb(background.toUInt(nullptr, 16)));
        // QColor built from a QRgb value is opaque, so the alpha found by
        // slotUpdateSiteNameTransparent has to be put back after each colour change.
        m_colorNameBackground.setAlpha(m_nNameBackgroundAlpha);
        touchSettings();
    }
    applySiteNameColor();
    applySiteNameBackground();
    m_bOverlaySynced.storeRelaxed(0);
}

// Turns the percentage into alpha: 0 gives 255, 50 gives 127 and 100 gives 0. The text colour is
// not affected.
void CLayoutSelfRenderDlg::slotUpdateSiteNameTransparent()
{
    const int transparency = userSiteNameTransparent();
    {
        QMutexLocker locker(&m_mutexSettings);
        m_nNameBackgroundAlpha = static_cast<int>(255 - transparency * 2.55);
        m_colorNameBackground.setAlpha(qBound(0, m_nNameBackgroundAlpha, 255));
        touchSettings();
    }
    applySiteNameBackground();
    m_bOverlaySynced.storeRelaxed(0);
}

void CLayoutSelfRenderDlg::slotUpdateSiteNamePosition()
{
    {
        QMutexLocker locker(&m_mutexSettings);
        m_nNamePosition = userSiteNamePosition();
        touchSettings();
    }
    applySiteNamePosition();
    m_bOverlaySynced.storeRelaxed(0);
}

// Needs m_bSiteNameCustomization to be up to date, as it decides which user setting counts;
// updateSiteNameStyle stores the flag first for this reason.
void CLayoutSelfRenderDlg::slotUpdateSiteNameDisplayMode()
{
    {
        QMutexLocker locker(&m_mutexSettings);
        m_nNameDisplayMode = userDisplayMode();
        touchSettings();
    }
    applySiteNameDisplayMode();
    m_bOverlaySynced.storeRelaxed(0);
}

void CLayoutSelfRenderDlg::slotUpdateSiteNameFontSize()
{
    const int level = userFontSizeLevel();
    {
        QMutexLocker locker(&m_mutexSettings);
        m_nFontSizeLevel = level;
        if (m_bSiteNameCustomization) {
            const int size = userSiteNameSize();
            // QFont reports a point size of -1 after a pixel size was set, and the other way
            // round, so changing between the two modes always passes this comparison. Sizes of
            // zero or less leave the font as it was.
            if (size != m_fontName.pointSize() && size > 0) {
                qDebug() << "set pointSize:" << size;
                m_fontName.setPointSize(size);
            }
        } else {
            const double s = m_dRenderScale > 0 ? m_dRenderScale : 1.0;
            int base = 0;
            if (level <= 0) {
                base = 12;
            } else if (level == 1) {
                base = 16;
            } else if (level == 2) {
                base = 20;
            } else {
                base = CRenderCallFacts::instance()->siteNameStyle().fontSize;
            }
            const int pixels = static_cast<int>(base * s);
            if (pixels > 0 && pixels != m_fontName.pixelSize()) {
                qDebug() << "set pointSize:" << pixels;
                m_fontName.setPixelSize(pixels);
            }
        }
        touchSettings();
    }
    applySiteNameFont();
    m_bOverlaySynced.storeRelaxed(0);
}

// Chooses between the user's own caption settings and the style of the conference. The
// customisation flag is stored first because the slots below read it, and its lock is released
// before they run because each takes the mutex itself.
void CLayoutSelfRenderDlg::updateSiteNameStyle()
{
    const bool customisation = appSiteNameCustomization();
    // Compared before the member is overwritten; afterwards the difference would be gone.
    const bool customisationChanged = customisation != m_bSiteNameCustomization;
    {
        QMutexLocker locker(&m_mutexSettings);
        m_bSiteNameCustomization = customisation;
        touchSettings();
    }
    qDebug() << "customisation:" << customisation << ", changed:" << customisationChanged;

    if (customisation) {
        slotUpdateSiteNameDisplayMode();
        slotUpdateSiteNameTransparent();
        slotUpdateSiteNameColor();
        slotUpdateSiteNameFontSize();
        slotUpdateSiteNamePosition();
        return;
    }

    const zv::engine::ZVSiteNameStyle style = CRenderCallFacts::instance()->siteNameStyle();
    const QString state = recordText(style.displayMode);
    const QString position = recordText(style.displayPosition);
    const QString foreground = recordText(style.foregroundColor);
    const QString background = recordText(style.backgroundColor);
    const bool autoHide = userAutoHidePartyName();
    // Joins what the caption look depends on into one string, so that a repeated call with the
    // same style can be recognised by a single comparison.
    const QString key = QStringList{state,    QString::number(style.transparency), foreground, background,
                                    position, QString::number(autoHide ? 1 : 0)}
                            .join(QLatin1Char('|'));
    // With an unchanged style only the font is refreshed, because its level, scale and style size
    // are not part of the key. A switch away from customisation always goes on, since the user's
    // values have replaced those of the style in the meantime.
    if (key == m_strSiteNameStyleKey && !customisationChanged) {
        slotUpdateSiteNameFontSize();
        return;
    }
    m_strSiteNameStyleKey = key;

    // A style that is not enabled leaves colours, position and mode as they were; the apply calls
    // below then pass on the existing values.
    if (CRenderCallFacts::isStyleEnabled(style)) {
        // Keys are in lower case to match the normalised text in the lookup below, and an unknown
        // position falls back to 0, the top left.
        static const QMap<QString, int> positions{
            {QStringLiteral("postopleft"), 0},  {QStringLiteral("postop"), 1},
            {QStringLiteral("postopright"), 2}, {QStringLiteral("posbottomleft"), 3},
            {QStringLiteral("posbottom"), 4},   {QStringLiteral("posbottomright"), 5},
        };
        QMutexLocker locker(&m_mutexSettings);
        // The percentage becomes alpha here too: a transparency of 50 gives 0.5 * 255 = 127.5, cut
        // to 127.
        m_nNameBackgroundAlpha = static_cast<int>((1 - style.transparency / 100.0) * 255);
        m_colorName = QColor(foreground);
        m_colorNameBackground = QColor(background);
        m_colorNameBackground.setAlpha(qBound(0, m_nNameBackgroundAlpha, 255));
        m_nNamePosition = positions.value(position.trimmed().toLower(), 0);
        m_nNameDisplayMode = autoHide ? 1 : 0;
        touchSettings();
    }
    applySiteNameColor();
    applySiteNameBackground();
    applySiteNamePosition();
    applySiteNameDisplayMode();
    slotUpdateSiteNameFontSize();
}

void CLayoutSelfRenderDlg::slotAudioVolumeInfoChanged()
{
    m_bAudioSynced.storeRelaxed(0);
}

// Clears the layout, the speaker, the watermark, the local border and the render size; colours,
// fonts and spacings stay for the next start. A renderer with its own thread has to end it first,
// as CLayoutQImageRenderDlg does, or a draw could still run on the emptied layout.
void CLayoutSelfRenderDlg::stopVideoRender()
{
    qInfo() << "zv_app::views::CLayoutSelfRenderDlg::stopVideoRender" << this;
    {
        QWriteLocker locker(&m_lock);
        m_mapDeviceIdToIndex.clear();
        m_mapIndexToVideoInfo.clear();
        m_listIndexes.clear();
    }
    {
        QMutexLocker locker(&m_mutexSettings);
        m_nSpeakerIndex = -1;
        m_bWatermarkEnabled = false;
        m_strWatermark.clear();
        m_bShowLocalCellBorder = false;
        m_nRenderWidth = 0;
        m_nRenderHeight = 0;
        touchSettings();
    }
    applySpeakerIndex();
    applyWatermark();
    applyShowLocalCellBorder();
    // Has to follow the apply calls, because applySpeakerIndex sets this flag back to 0 when there
    // is a cover. The value 1 means there is nothing left to redraw.
    m_bOverlaySynced.storeRelaxed(1);
    m_bAudioSynced.storeRelaxed(1);
    qInfo() << "done";
}

// The base class drops delivered pictures and frames; a renderer that is fed this way overrides
// these two methods.
void CLayoutSelfRenderDlg::deliverImage(int key, const QImage &image)
{
    Q_UNUSED(key);
    Q_UNUSED(image);
}

void CLayoutSelfRenderDlg::deliverFrame(int key, zv::engine::ZVFrame &frame)
{
    Q_UNUSED(key);
    Q_UNUSED(frame);
}

void CLayoutSelfRenderDlg::showWin()
{
    qDebug() << "zv_app::views::CLayoutSelfRenderDlg::showWin";
}

void CLayoutSelfRenderDlg::startVideoRender() { }

void CLayoutSelfRenderDlg::moveCoverDlg(const QPoint &globalPos)
{
    Q_UNUSED(globalPos);
}

// Like the other apply methods, copies settings into the cover window and does nothing without
// one. A setting that the cover also shows must be passed on here as well as in renderSettings, or
// the two ways of drawing would differ.
void CLayoutSelfRenderDlg::applyBorderAndMargins()
{
    if (!m_pCover) {
        return;
    }
    m_pCover->m_nOuterMargin = m_nOuterMargin;
    m_pCover->m_nIconLeftPadding = m_nIconLeftPadding;
    m_pCover->m_nTextRightPadding = m_nTextRightPadding;
    m_pCover->m_nIconTextSpacing = m_nIconTextSpacing;
    m_pCover->m_nBorderWidth = m_nBorderWidth;
}

void CLayoutSelfRenderDlg::applySiteNameFont()
{
    if (m_pCover) {
        m_pCover->m_fontName = m_fontName;
    }
}

void CLayoutSelfRenderDlg::applySiteNameDisplayMode()
{
    if (m_pCover) {
        m_pCover->m_nNameDisplayMode = m_nNameDisplayMode;
    }
}

void CLayoutSelfRenderDlg::applySiteNameColor()
{
    if (m_pCover) {
        m_pCover->m_colorName = m_colorName;
    }
}

void CLayoutSelfRenderDlg::applySiteNameBackground()
{
    if (m_pCover) {
        m_pCover->m_colorNameBackground = m_colorNameBackground;
    }
}

void CLayoutSelfRenderDlg::applySiteNamePosition()
{
    if (m_pCover) {
        m_pCover->m_nNamePosition = m_nNamePosition;
    }
}

// The cover gets an empty text while the watermark is off, so the on and off state travels in the
// text itself.
void CLayoutSelfRenderDlg::applyWatermark()
{
    if (m_pCover) {
        m_pCover->m_strWatermark = m_bWatermarkEnabled ? m_strWatermark : QString();
    }
}

// Without a cover the overlay flag is left alone; the image renderer then notices a new speaker
// through the settings generation.
void CLayoutSelfRenderDlg::applySpeakerIndex()
{
    if (!m_pCover) {
        return;
    }
    m_pCover->m_nSpeakerIndex = m_nSpeakerIndex;
    m_bOverlaySynced.storeRelaxed(0);
}

void CLayoutSelfRenderDlg::applyShowLocalCellBorder()
{
    if (m_pCover) {
        m_pCover->m_bShowLocalCellBorder = m_bShowLocalCellBorder;
    }
}

// The event belongs to Qt and is valid only during this call, so receivers must handle the signal
// directly and not through a queued connection. The same holds for the other mouse signals.
void CLayoutSelfRenderDlg::mousePressEvent(QMouseEvent *event)
{
    emit signalMousePress(event);
    QWidget::mousePressEvent(event);
}

void CLayoutSelfRenderDlg::mouseReleaseEvent(QMouseEvent *event)
{
    emit signalMouseRelease(event);
    QWidget::mouseReleaseEvent(event);
}

// Reports the device whose cell holds the pointer, or -1 if there is none. Only cells in
// m_listIndexes are searched, so a double click on the local video also gives -1; where cells
// overlap, the lowest key wins. The signal is sent after the lock is released, so a receiver may
// change the layout.
void CLayoutSelfRenderDlg::mouseDoubleClickEvent(QMouseEvent *event)
{
    int deviceId = -1;
    {
        QReadLocker locker(&m_lock);
        for (int index : qAsConst(m_listIndexes)) {
            const auto it = m_mapIndexToVideoInfo.constFind(index);
            if (it != m_mapIndexToVideoInfo.constEnd() && it.value().rect().contains(event->pos())) {
                // Keeps the low 32 bits of the 64-bit id, so 0x100000005 is reported as 5.
                deviceId = static_cast<int>(static_cast<quint32>(it.value().deviceId() & 0xffffffffLL));
                break;
            }
        }
    }
    emit signalMouseDoubleClick(event, deviceId);
    QWidget::mouseDoubleClickEvent(event);
}

// Forwards moves only as part of a drag. A move more than 300 ms after the previous one sets a new
// starting point and ends the drag; quicker ones count as a drag once they are over 10 pixels away
// from that point, and from then on each quick move is forwarded.
void CLayoutSelfRenderDlg::mouseMoveEvent(QMouseEvent *event)
{
    const QDateTime now = currentTime();
    const qint64 elapsed = m_timeLastMove.msecsTo(now);
    bool forward = false;
    if (elapsed <= 300) {
        if (m_bDragging) {
            forward = true;
        } else {
            const QPoint d = event->pos() - m_ptDragStart;
            // Compares squares to avoid a root: an offset of (6, 8) gives exactly 100 and is not
            // enough, (7, 8) gives 113 and is.
            if (d.x() * d.x() + d.y() * d.y() > 100) {
                m_bDragging = true;
                forward = true;
            }
        }
    } else {
        m_ptDragStart = event->pos();
        m_bDragging = false;
    }
    // Updated on each move, so the 300 ms are measured between neighbouring moves and a drag may
    // last as long as the pointer keeps moving.
    m_timeLastMove = now;
    if (forward) {
        emit signalMouseMove(event);
        // Limits caption redraws during a drag to about one every 33 ms; the timer is not valid
        // before its first start, so the first forwarded move always asks for one.
        if (!m_timerOverlayThrottle.isValid() || m_timerOverlayThrottle.elapsed() > 33) {
            m_bOverlaySynced.storeRelaxed(0);
            m_timerOverlayThrottle.restart();
        }
    }
    QWidget::mouseMoveEvent(event);
}

// Asks for a redraw without the throttle, as no further move event will follow to do it.
void CLayoutSelfRenderDlg::leaveEvent(QEvent *event)
{
    m_bOverlaySynced.storeRelaxed(0);
    QWidget::leaveEvent(event);
}

// Sets the mapped attribute by hand if it is missing, before the base class handles the event.
void CLayoutSelfRenderDlg::showEvent(QShowEvent *event)
{
    if (!testAttribute(Qt::WA_Mapped)) {
        qDebug() << "set WA_Mapped, object:" << this;
        setAttribute(Qt::WA_Mapped);
    }
    CBaseScaleWgt::showEvent(event);
}

void CLayoutSelfRenderDlg::onScreenChanged()
{
    // A screen change updates the scale factor but recomputes nothing here; the owner calls setScaleFactor.
}

QDateTime CLayoutSelfRenderDlg::currentTime() const
{
    return QDateTime::currentDateTime();
}

} // namespace views
} // namespace zv_app
