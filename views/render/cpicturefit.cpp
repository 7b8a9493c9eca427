/*
 * Chooses from the picture's shape alone whether it fills the cell or keeps its proportions.
 */
#include "views/render/cpicturefit.h"

namespace zv_app {
namespace views {

bool CPictureFit::stretches(int pictureWidth, int pictureHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return false;
    }
    // 1920x1080 gives about 1.78 and is stretched; 640x480 gives about 1.33 and is not.
    const float ratio = static_cast<float>(pictureWidth) / static_cast<float>(pictureHeight);
    return ratio >= 1.6f && ratio <= 2.0f;
}

QSize CPictureFit::fittedSize(const QSize &picture, const QSize &cell)
{
    if (picture.width() <= 0 || picture.height() <= 0 || cell.width() <= 0 || cell.height() <= 0) {
        return QSize();
    }
    // A 640x480 picture in a 1920x1080 cell becomes 1440x1080.
    return picture.scaled(cell,
                          stretches(picture.width(), picture.height()) ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
}

} // namespace views
} // namespace zv_app
