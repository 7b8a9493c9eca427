#pragma once

#include "models/engine/sdk/zvcallrecords.h"
#include "models/engine/sdk/zvmediarecords.h"
#include "views/render/cfacedetectinfo.h"

#include <QMutex>
#include <QObject>
#include <QVector>

namespace zv_app {
namespace views {

// What the renderers show of the running call besides the cells: the speaking level, the conference's
// site-name style and the face check-in results. The call side writes it on the GUI thread; every reader,
// the software renderer's thread included, gets a copy taken under the lock.
class CRenderCallFacts : public QObject
{
    Q_OBJECT
public:
    static CRenderCallFacts *instance();

    zv::engine::ZVAudioVolumeInfo audioVolumeInfo() const;
    void setAudioVolumeInfo(const zv::engine::ZVAudioVolumeInfo &info);
    zv::engine::ZVSiteNameStyle siteNameStyle() const;
    void setSiteNameStyle(const zv::engine::ZVSiteNameStyle &style);
    // True while a face check-in runs (the call is in face check-in and signing has started).
    bool isFaceCheckInRunning() const;
    void setFaceCheckInRunning(bool running);
    QVector<CFaceDetectInfo> faceDetectResults() const;
    void setFaceDetectResults(const QVector<CFaceDetectInfo> &faces);
    // Back to an idle call: silence, no style, no check-in.
    void reset();

    // True when the conference style's state, trimmed and lower-cased, is "enable".
    static bool isStyleEnabled(const zv::engine::ZVSiteNameStyle &style);

signals:
    void sigAudioVolumeInfoChanged();
    void sigSiteNameStyleChanged();

private:
    CRenderCallFacts();

    mutable QMutex m_mutex;
    zv::engine::ZVAudioVolumeInfo m_audioVolume;
    zv::engine::ZVSiteNameStyle m_siteNameStyle;
    bool m_bFaceCheckIn = false;
    QVector<CFaceDetectInfo> m_faces;
};

} // namespace views
} // namespace zv_app
