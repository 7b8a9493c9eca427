#pragma once

#include "zvsdk/zvmediarecords.h"
#include "views/base/cbasescalewgt.h"
#include "views/base/crendercellinfo.h"

#include <QAtomicInt>
#include <QColor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFont>
#include <QMap>
#include <QMutex>
#include <QPoint>
#include <QReadWriteLock>
#include <QSize>
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>
#include <string>

class QImage;

namespace zv_app {
namespace views {

class CLayoutOpenGLRenderCoverDlg;

// Base of the video renderers: owns the cells and their lock, every caption and border setting, the mouse
// handling and the operations the layouts call. It draws nothing itself.
//
// Threads: everything here runs on the GUI thread, except that a renderer may compose on a thread of its own.
// Such a thread reads the cells through indexToVideoInfoMap() (under the read lock) and the settings through
// renderSettings() (a copy taken under the settings lock); it never reads the members directly.
class CLayoutSelfRenderDlg : public CBaseScaleWgt
{
    Q_OBJECT
public:
    using FrameMap = QMap<int, zv::engine::ZVFrame>;

    // The settings a composing thread works with, copied in one piece.
    struct RenderSettings
    {
        QSize renderSize;
        int speakerIndex = -1;
        int borderWidth = 2;
        QColor colorName;
        QColor colorNameBackground;
        int namePosition = 3;
        int nameDisplayMode = 0;
        bool showLocalCellBorder = false;
        bool watermarkEnabled = false;
        QString watermark;
        int outerMargin = 3;
        int iconLeftPadding = 2;
        int textRightPadding = 5;
        int iconTextSpacing = 5;
        QFont fontName;
        double scale = 1.0;
        bool siteNameCustomization = false;
        int fontSizeLevel = 3;
        bool extraDebugLog = false;
        // Grows with every change of the fields above.
        quint64 generation = 0;
    };

    explicit CLayoutSelfRenderDlg(QWidget *parent = nullptr);
    ~CLayoutSelfRenderDlg() override;

    void enableExtraDebugLog(bool enable);

    void setIndexToVideoInfoMap(const QMap<int, CRenderCellInfo> &cells);
    // A shared copy of the cells, taken under the read lock; any thread.
    QMap<int, CRenderCellInfo> indexToVideoInfoMap() const;
    QMap<qint64, int> deviceIdToIndexMap() const;
    QVector<int> cellIndexes() const;

    void setRenderSize(int width, int height);
    void setRenderSize(const QSize &size);
    QSize renderSize() const { return QSize(m_nRenderWidth, m_nRenderHeight); }

    void setCellName(int index, const QString &name);
    void setCellMicMuted(int index, bool muted);
    void updateSiteByDeviceId(qint64 deviceId, const std::string &name, bool muted);
    void setSpeakerIndex(int index);
    void setShowLocalCellBorder(bool show);
    void setWatermarkText(const QString &text);
    void setWatermarkEnabled(bool enabled);
    void setScaleFactor(double scale);
    void updateSiteNameStyle();

    // A copy of the settings a composing thread needs, taken under the settings lock; any thread.
    RenderSettings renderSettings() const;

    int renderInterval() const { return m_nRenderInterval; }
    bool isRendering() const { return m_bRendering.load(); }
    // The render period in milliseconds for a configured frame rate, which counts as 1 to 60.
    static int renderIntervalForFrameRate(int frameRate);
    // Whether captions are drawn at all: site-name customisation on, the conference style enabled, or a
    // caption font level below 3.
    static bool captionsWanted(bool customisation, bool conferenceStyleEnabled, int fontSizeLevel);

    // Where the GPU renderers and the overlay find the latest frame of each stream: the window manager's frame
    // map unless another source is set (GUI thread only; the map's frames stay valid until it replaces them).
    void setFrameMapSource(std::function<const FrameMap *()> source);
    const FrameMap *frameMap() const;

    // Settings as last applied (GUI thread).
    int speakerIndex() const { return m_nSpeakerIndex; }
    int borderWidth() const { return m_nBorderWidth; }
    QColor nameColor() const { return m_colorName; }
    QColor nameBackgroundColor() const { return m_colorNameBackground; }
    int namePosition() const { return m_nNamePosition; }
    int nameDisplayMode() const { return m_nNameDisplayMode; }
    QFont nameFont() const { return m_fontName; }
    bool showLocalCellBorder() const { return m_bShowLocalCellBorder; }
    bool watermarkEnabled() const { return m_bWatermarkEnabled; }
    QString watermarkText() const { return m_strWatermark; }
    // Outer margin, icon left padding, text right padding, icon-text spacing.
    QVector<int> captionSpacings() const;
    bool overlaySynced() const { return m_bOverlaySynced.loadRelaxed() != 0; }
    bool audioSynced() const { return m_bAudioSynced.loadRelaxed() != 0; }
    CLayoutOpenGLRenderCoverDlg *cover() const { return m_pCover; }

    virtual void stopVideoRender();
    virtual void deliverImage(int key, const QImage &image);
    virtual void deliverFrame(int key, zv::engine::ZVFrame &frame);
    virtual void showWin();
    virtual void startVideoRender();
    virtual void moveCoverDlg(const QPoint &globalPos);
    virtual void applyBorderAndMargins();
    virtual void applySiteNameFont();
    virtual void applySiteNameDisplayMode();
    virtual void applySiteNameColor();
    virtual void applySiteNameBackground();
    virtual void applySiteNamePosition();
    virtual void applyWatermark();
    virtual void applySpeakerIndex();
    virtual void applyShowLocalCellBorder();

signals:
    void signalMouseMove(QMouseEvent *event);
    void signalMousePress(QMouseEvent *event);
    void signalMouseRelease(QMouseEvent *event);
    void signalMouseDoubleClick(QMouseEvent *event, int nDeviceId);

public slots:
    void slotUpdateSiteNameColor();
    void slotUpdateSiteNameTransparent();
    void slotUpdateSiteNamePosition();
    void slotUpdateSiteNameFontSize();
    void slotUpdateSiteNameDisplayMode();
    void slotAudioVolumeInfoChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void onScreenChanged() override;

    // The clock of the mouse-movement runs.
    virtual QDateTime currentTime() const;
    // The display mode the user's settings ask for: the setting itself with customisation, else the auto-hide flag.
    int userDisplayMode() const;
    // Marks the settings copy as changed; call with m_mutexSettings held.
    void touchSettings() { ++m_nSettingsGeneration; }

    QMap<int, CRenderCellInfo> m_mapIndexToVideoInfo;
    mutable QReadWriteLock m_lock;
    int m_nRenderWidth = 0;
    int m_nRenderHeight = 0;
    QAtomicInt m_bOverlaySynced{1};
    QAtomicInt m_bAudioSynced{1};
    int m_nSpeakerIndex = -1;
    int m_nBorderWidth = 2;
    QColor m_colorName{255, 255, 255, 255};
    QColor m_colorNameBackground{0, 0, 0, 150};
    int m_nNamePosition = 3;
    int m_nNameDisplayMode = 0;
    bool m_bShowLocalCellBorder = false;
    bool m_bWatermarkEnabled = false;
    QString m_strWatermark;
    int m_nOuterMargin = 3;
    int m_nIconLeftPadding = 2;
    int m_nTextRightPadding = 5;
    int m_nIconTextSpacing = 5;
    QFont m_fontName;
    bool m_bExtraDebugLog = false;
    int m_nRenderInterval = 33;
    std::atomic<bool> m_bRendering{false};
    CLayoutOpenGLRenderCoverDlg *m_pCover = nullptr;
    QMap<qint64, int> m_mapDeviceIdToIndex;
    QVector<int> m_listIndexes;
    bool m_bSiteNameCustomization = false;
    QString m_strSiteNameStyleKey;
    int m_nNameBackgroundAlpha = 255;
    QPoint m_ptDragStart;
    bool m_bDragging = false;
    QDateTime m_timeLastMove;
    QElapsedTimer m_timerOverlayThrottle;

    // Guards the settings that renderSettings() copies against a composing thread; written on the GUI thread.
    mutable QMutex m_mutexSettings;
    int m_nFontSizeLevel = 3;
    // The scale factor as the settings copy sees it (the base's own value also changes on screen moves).
    double m_dRenderScale = 1.0;
    quint64 m_nSettingsGeneration = 0;
    std::function<const FrameMap *()> m_frameMapSource;
};

} // namespace views
} // namespace zv_app
