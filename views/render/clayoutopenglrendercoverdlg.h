#pragma once

#include "views/base/crendercellinfo.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

namespace zv_app {
namespace views {

// Transparent widget laid over the video of a GPU renderer: captions, separator lines, local and speaker frames,
// watermark and face boxes. It repaints only when its renderer hands it new cells or asks for an update, never
// for a video frame alone. Its settings are written by the owning renderer. GUI thread only.
class CLayoutOpenGLRenderCoverDlg : public QWidget
{
    Q_OBJECT
    friend class CLayoutSelfRenderDlg;

public:
    explicit CLayoutOpenGLRenderCoverDlg(QWidget *parent = nullptr);

    void setCells(const QMap<int, CRenderCellInfo> &cells, double scale);
    // As a window of its own over video, the overlay keeps only the pixels it paints (its shape follows each
    // repaint): without a compositor the rest of a translucent window shows black over the video.
    void setShapedToPaint(bool shaped);
    // Repaints after a change the cells do not show (an audio level, the pointer), and takes the new shape.
    void refresh();

    // The three frame colours, set by the renderer right after creating the overlay.
    QColor m_colorSpeaker;
    QColor m_colorLocalBorder;
    QColor m_colorCellBorder;
    // Size of the local camera's latest frame (empty when there is none), for the face boxes.
    std::function<QSize()> m_localFrameSize;

    const QMap<int, CRenderCellInfo> &cells() const { return m_mapIndexToVideoInfo; }
    double scale() const { return m_dScale; }
    int speakerIndex() const { return m_nSpeakerIndex; }
    QString watermark() const { return m_strWatermark; }

    // Where a face box goes: the face rectangle (in pixels of a frame of frameSize) placed by the fit rule into
    // the cell and mirrored within the picture, as the local video is shown mirrored. Empty for an empty frame.
    static QRect faceBoxRect(const QSize &frameSize, const QRectF &cell, int left, int top, int width, int height);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintOverlay(QPainter *painter);
    void updateShape();

    bool m_bShapedToPaint = false;
    int m_nSpeakerIndex = -1;
    bool m_bShowLocalCellBorder = false;
    QString m_strWatermark;
    int m_nOuterMargin = 3;
    int m_nIconLeftPadding = 2;
    int m_nTextRightPadding = 5;
    int m_nIconTextSpacing = 5;
    int m_nBorderWidth = 2;
    QColor m_colorName{255, 255, 255};
    QColor m_colorNameBackground{0, 0, 0, 150};
    QFont m_fontName;
    int m_nNamePosition = 3;
    int m_nNameDisplayMode = 0;
    QMap<int, CRenderCellInfo> m_mapIndexToVideoInfo;
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app
