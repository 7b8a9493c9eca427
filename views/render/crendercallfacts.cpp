/*
 * Keeps the latest audio volumes, site-name style, face check-in flag and face results in one
 * shared object. Setters replace a value and getters return a copy, both under the same mutex, so
 * a drawing thread can read while another thread writes. Volume and style changes are also
 * signalled; the face values have to be polled.
 */
#include "views/render/crendercallfacts.h"

#include "zvsdk/zvtext.h"

#include <QMutexLocker>

namespace zv_app {
namespace views {

CRenderCallFacts::CRenderCallFacts() = default;

CRenderCallFacts *CRenderCallFacts::instance()
{
    // Never destroyed: a renderer's drawing thread may still ask for the facts while the process exits.
    static CRenderCallFacts *const facts = new CRenderCallFacts;
    return facts;
}

zv::engine::ZVAudioVolumeInfo CRenderCallFacts::audioVolumeInfo() const
{
    QMutexLocker locker(&m_mutex);
    return m_audioVolume;
}

void CRenderCallFacts::setAudioVolumeInfo(const zv::engine::ZVAudioVolumeInfo &info)
{
    {
        QMutexLocker locker(&m_mutex);
        m_audioVolume = info;
    }
    // Emitted after the lock is released, since a directly connected slot may call
    // audioVolumeInfo(), which takes the same mutex.
    emit sigAudioVolumeInfoChanged();
}

zv::engine::ZVSiteNameStyle CRenderCallFacts::siteNameStyle() const
{
    QMutexLocker locker(&m_mutex);
    return m_siteNameStyle;
}

void CRenderCallFacts::setSiteNameStyle(const zv::engine::ZVSiteNameStyle &style)
{
    {
        QMutexLocker locker(&m_mutex);
        m_siteNameStyle = style;
    }
    emit sigSiteNameStyleChanged();
}

bool CRenderCallFacts::isFaceCheckInRunning() const
{
    QMutexLocker locker(&m_mutex);
    return m_bFaceCheckIn;
}

void CRenderCallFacts::setFaceCheckInRunning(bool running)
{
    QMutexLocker locker(&m_mutex);
    m_bFaceCheckIn = running;
}

QVector<CFaceDetectInfo> CRenderCallFacts::faceDetectResults() const
{
    QMutexLocker locker(&m_mutex);
    return m_faces;
}

void CRenderCallFacts::setFaceDetectResults(const QVector<CFaceDetectInfo> &faces)
{
    QMutexLocker locker(&m_mutex);
    m_faces = faces;
}

void CRenderCallFacts::reset()
{
    {
        // One lock spans all four values, so no getter runs between them, and a slot on the first
        // signal already finds the style cleared.
        QMutexLocker locker(&m_mutex);
        m_audioVolume.clear();
        m_siteNameStyle.clear();
        m_bFaceCheckIn = false;
        m_faces.clear();
    }
    emit sigAudioVolumeInfoChanged();
    emit sigSiteNameStyleChanged();
}

bool CRenderCallFacts::isStyleEnabled(const zv::engine::ZVSiteNameStyle &style)
{
    // The size is passed along because a view need not end in a null. " Enable " matches; an empty
    // text does not.
    const std::string_view state = zv::engine::textView(style.displayMode);
    return QString::fromUtf8(state.data(), static_cast<int>(state.size())).trimmed().toLower() ==
           QLatin1String("enable");
}

} // namespace views
} // namespace zv_app
