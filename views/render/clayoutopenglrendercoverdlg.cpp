/*
 * Paints the layer of captions, lines and boxes that lies over the video cells. setCells stores
 * the cell map and scale, which paintOverlay reads together with settings held in members and live
 * facts from CRenderCallFacts. The same paintOverlay serves the real paint and, in shaped mode, an
 * offscreen picture whose alpha becomes the window mask, so the shape matches what is drawn. A
 * change to those inputs therefore has to go through refresh, which renews the mask and then
 * schedules the paint.
 */
#include "views/render/clayoutopenglrendercoverdlg.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cgeneralutils.h"
#include "views/base/cwidgetutils.h"
#include "helpers/cuserconfigutils.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/render/cpicturefit.h"
#include "views/render/crendercallfacts.h"

#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QRegion>

using zv_app::helpers::CGeneralUtils;

namespace zv_app {
namespace views {

CLayoutOpenGLRenderCoverDlg::CLayoutOpenGLRenderCoverDlg(QWidget *parent)
    : QWidget(parent)
{
}

void CLayoutOpenGLRenderCoverDlg::setCells(const QMap<int, CRenderCellInfo> &cells, double scale)
{
    m_mapIndexToVideoInfo = cells;
    // A zero, negative or NaN scale fails the comparison and becomes 1.0.
    m_dScale = scale > 0 ? scale : 1.0;
    refresh();
}

void CLayoutOpenGLRenderCoverDlg::setShapedToPaint(bool shaped)
{
    // Stored first, because updateShape returns at once while the flag is off.
    m_bShapedToPaint = shaped;
    if (shaped)
        updateShape();
    else
        clearMask();
}

void CLayoutOpenGLRenderCoverDlg::refresh()
{
    updateShape();
    update();
}

void CLayoutOpenGLRenderCoverDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The mask was cut for the old size; left alone it would clip what is painted at the new one.
    updateShape();
}

void CLayoutOpenGLRenderCoverDlg::updateShape()
{
    // An image of empty size is null and cannot be painted on; resizeEvent builds the shape once
    // there is a size.
    if (!m_bShapedToPaint || size().isEmpty())
        return;
    QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the picture's alpha is read.
        QPainter painter(&picture);
        paintOverlay(&painter);
    }
    // Threshold mode does not dither, so an evenly translucent area is kept or dropped whole
    // instead of turning into a dot pattern.
    const QRegion shape(QBitmap::fromImage(picture.createAlphaMask(Qt::ThresholdAlphaDither)));
    // An empty region would lift the shape and show the whole window: one corner pixel stands in for nothing.
    setMask(shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
}

QRect CLayoutOpenGLRenderCoverDlg::faceBoxRect(const QSize &frameSize, const QRectF &cell, int left, int top, int width,
                                               int height)
{
    const QSize fit = CPictureFit::fittedSize(frameSize, cell.size().toSize());
    // Also keeps the divisions below from dividing by zero.
    if (fit.isEmpty()) {
        return QRect();
    }
    const double dx = (cell.width() - fit.width()) * 0.5;
    const double dy = (cell.height() - fit.height()) * 0.5;
    const double sx = static_cast<double>(frameSize.width()) / fit.width();
    const double sy = static_cast<double>(frameSize.height()) / fit.height();
    // The picture's left edge; the face is mirrored within the picture, so the box stays over the face wherever
    // the local cell sits.
    const double pictureLeft = cell.x() + static_cast<int>(dx);
    // Mirroring turns the face's right edge into the box's left edge. For a 1280x720 frame fitted
    // to 640x360 in a 640x480 cell at (0,0), sx and sy are 2, dx is 0 and dy is 60; a 300x300 face
    // at (200,100) gives x = 640 - (100 + 150) = 390, y = 50 + 60 = 110 and a 150x150 box.
    const int x = static_cast<int>(pictureLeft + fit.width() - (left / sx + width / sx));
    const int y = static_cast<int>(top / sy + cell.y() + static_cast<int>(dy));
    return QRect(x, y, static_cast<int>(width / sx), static_cast<int>(height / sy));
}

void CLayoutOpenGLRenderCoverDlg::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintOverlay(&painter);
    QWidget::paintEvent(event);
}

// Later steps paint over earlier ones, so the order decides what stays visible: the speaker frame
// covers the local frame when both fall on one cell, and face boxes come last.
void CLayoutOpenGLRenderCoverDlg::paintOverlay(QPainter *painter)
{
    painter->setPen(QColor(255, 255, 255, 0));
    painter->setBrush(QColor(255, 255, 255, 0));
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    CRenderCallFacts *facts = CRenderCallFacts::instance();

    const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    helpers::CUserConfigUtils *user = helpers::CUserConfigUtils::instance();
    const bool customisation = app && app->getEnableSiteNameCustomization();
    // Without a user configuration the font level is 3.
    const int fontLevel = user ? user->getSitenameFontSizeLevel() : 3;
    if (CLayoutSelfRenderDlg::captionsWanted(customisation, CRenderCallFacts::isStyleEnabled(facts->siteNameStyle()),
                                             fontLevel)) {
        const zv::engine::ZVAudioVolumeInfo volume = facts->audioVolumeInfo();
        CWidgetUtils::drawSiteNameCaptions(painter, m_mapIndexToVideoInfo, cursor, m_colorName, m_colorNameBackground,
                                           m_fontName, m_nNameDisplayMode != 0, m_nNamePosition, m_nOuterMargin,
                                           m_nIconLeftPadding, m_nTextRightPadding, m_nIconTextSpacing, m_dScale,
                                           volume.is_remote, volume.volume, m_nSpeakerIndex);
    }

    for (auto it = m_mapIndexToVideoInfo.constBegin(); it != m_mapIndexToVideoInfo.constEnd(); ++it) {
        const CRenderCellInfo &cell = it.value();
        CWidgetUtils::drawCellBorder(painter, cell.rect(), m_colorCellBorder, m_nBorderWidth, cell.leftEdge(),
                                     cell.topEdge(), cell.rightEdge(), cell.bottomEdge(), false);
    }
    // Looked up once and used again for the face boxes, so the map must not change during the
    // paint.
    const auto local = m_mapIndexToVideoInfo.constFind(kLocalVideoStreamKey);
    if (m_bShowLocalCellBorder && local != m_mapIndexToVideoInfo.constEnd()) {
        CWidgetUtils::drawCellBorder(painter, local.value().rect(), m_colorLocalBorder, m_nBorderWidth, true, true,
                                     true, true, true);
    }
    // An index without a cell finds nothing, and no speaker frame is drawn.
    const auto speaker = m_mapIndexToVideoInfo.constFind(m_nSpeakerIndex);
    if (speaker != m_mapIndexToVideoInfo.constEnd()) {
        CWidgetUtils::drawCellBorder(painter, speaker.value().rect(), m_colorSpeaker, m_nBorderWidth, true, true, true,
                                     true, true);
    }
    if (!m_strWatermark.isEmpty()) {
        CWidgetUtils::drawWaterMark(painter, m_strWatermark, width(), height(), m_dScale);
    }

    if (facts->isFaceCheckInRunning()) {
        const QVector<CFaceDetectInfo> faces = facts->faceDetectResults();
        // The callback is optional, and calling an empty std::function throws; without one the
        // size stays empty and the boxes are skipped.
        const QSize frameSize = m_localFrameSize ? m_localFrameSize() : QSize();
        if (!faces.isEmpty() && !frameSize.isEmpty() && local != m_mapIndexToVideoInfo.constEnd()) {
            for (const CFaceDetectInfo &face : faces) {
                const QRect box =
                    faceBoxRect(frameSize, local.value().rect(), face.left, face.top, face.width, face.height);
                // True for a failed fit, and also for a face that shrinks below one pixel in both
                // directions.
                if (box.isNull()) {
                    continue;
                }
                const bool recognised = face.isRecognised();
                CWidgetUtils::drawFaceCheckInBox(painter, box.x(), box.y(), box.width(), box.height(),
                                                 recognised ? face.name : tr("Unrecognized"), recognised ? 1 : 0,
                                                 m_dScale);
            }
        }
    }
}

} // namespace views
} // namespace zv_app
