/*
 * Draws one share tile and manages the engine's live thumbnail for it. Showing the tile queues
 * setUpdateFlag(), which requests a repaint, and the next paintEvent() registers the thumbnail.
 * Registration waits that long because the engine is given a fixed position and size, which must
 * be the laid-out ones. Hiding or destroying the tile unregisters it, and a change of scale goes
 * through the same queue again.
 */
#include "views/share/cwidgetcontentsub.h"
#include "models/engine/cenginerecordfields.h"

#include "models/engine/czvsdkmanager.h"
#include "views/share/cpreview.h"
#include "helpers/cpalette.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

using zv_app::models::CZVSdkManager;

namespace {

// The thumbnail record names the source by the engine's thumbnail number.
void takeThumbnailIndex(const zv::engine::ZVContentSourceInfo &source, zv::engine::ZVThumbnail &thumbnail)
{
    const int index = zv_app::models::CEngineRecordFields::thumbnailIndex(source);
    qInfo() << "thumbnailIndex:" << index;
    zv_app::models::CEngineRecordFields::setThumbnailIndex(thumbnail, index);
}

} // namespace

CWidgetContentSub::CWidgetContentSub(QWidget *parent, bool isWhiteBoard, QWidget *thumbnailContainer)
    : QFrame(parent),
      m_bIsWhiteBoard(isWhiteBoard),
      m_pContainer(thumbnailContainer)
{
    m_info.clear();
    // Lets move events arrive with no button pressed, which the tool tip needs. The preview and
    // the label get it too, since they receive the events over their own area first.
    setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacerItem(new QSpacerItem(8, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_pPreview = new CPreview(this);
    m_pPreview->setObjectName(QStringLiteral("preview"));
    m_pPreview->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_pPreview->setMouseTracking(true);
    layout->addWidget(m_pPreview, 0, Qt::AlignHCenter);
    m_pName = new QLabel(QStringLiteral("nametext"), this);
    m_pName->setObjectName(QStringLiteral("name"));
    m_pName->setAlignment(Qt::AlignCenter);
    m_pName->setFixedHeight(20);
    m_pName->setMaximumWidth(142);
    QFont font = m_pName->font();
    font.setPixelSize(14);
    m_pName->setFont(font);
    m_pName->setMouseTracking(true);
    layout->addWidget(m_pName, 0, Qt::AlignHCenter);
    setSelected(false);
    layout->addSpacerItem(new QSpacerItem(8, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
}

CWidgetContentSub::~CWidgetContentSub()
{
    // Must run while m_pContainer is still set, because unregisteThumbnail() returns early without
    // it.
    unregisteThumbnail();
    m_pContainer = nullptr;
    qInfo() << "CWidgetContentSub::~CWidgetContentSub"
            << "done";
}

void CWidgetContentSub::setName(const QString &name)
{
    // Long titles are cut with an ellipsis; the whole title shows as the tool tip.
    m_pName->setText(m_pName->fontMetrics().elidedText(name, Qt::ElideRight, m_pName->maximumWidth()));
    // Keeps the uncut title, so name() returns it whole and setScale() can shorten it afresh for
    // another width.
    m_pName->setProperty("fullText", name);
}

QString CWidgetContentSub::name() const
{
    return m_pName->property("fullText").toString();
}

void CWidgetContentSub::setSelected(bool selected)
{
    m_bSelected = selected;
    // White text stands on the blue fill that paintEvent() draws for a selected tile, hence the
    // update() below.
    m_pName->setStyleSheet(m_bSelected ? CPalette::apply(QStringLiteral("color: @white;"))
                                       : CPalette::apply(QStringLiteral("color: @grey-850;")));
    update();
}

void CWidgetContentSub::setScale(double scale)
{
    if (qFuzzyCompare(scale, m_dScale))
        return;
    m_dScale = scale;
    // At scale 1.5 the preview becomes 168 x 108, the font 21 pixels and the label 30 high and at
    // most 213 wide.
    m_pPreview->setFixedSize(static_cast<int>(scale * kPreviewWidth), static_cast<int>(scale * kPreviewHeight));
    QFont font = m_pName->font();
    font.setPixelSize(static_cast<int>(scale * 14));
    m_pName->setFont(font);
    m_pName->setFixedHeight(static_cast<int>(scale * 20));
    m_pName->setMaximumWidth(static_cast<int>(scale * 142));
    // Comes after the font and the maximum width, because setName() measures with both.
    setName(name());
    // Registered again at its new place and size.
    if (!m_bPending)
        QMetaObject::invokeMethod(this, "setUpdateFlag", Qt::QueuedConnection);
}

void CWidgetContentSub::loadIcon()
{
    if (m_bIsWhiteBoard) {
        m_pPreview->setStyleSheet(QStringLiteral(
            "image: url(:/resources/images/share-content/icon_whiteboard.svg); background: transparent;"));
        return;
    }
    if (m_info.type == 0) {
        // A still picture of the screen, so that two screens can be told apart; the generic icon when the engine
        // has none.
        zv::engine::ZVBitmap picture;
        const QSize box = m_pPreview->size();
        if (CZVSdkManager::instance()->getContentSourceBitmap(m_info, 0, box.width(), box.height(), &picture) &&
            picture.data && picture.width > 0 && picture.height > 0) {
            // This QImage only wraps the engine's pixels, 4 bytes each with no padding between
            // rows. copy() takes a copy of its own before the bitmap is released below.
            const QImage wrapped(picture.data, picture.width, picture.height, picture.width * 4, QImage::Format_RGB32);
            m_pPreview->setImage(wrapped.copy());
            CZVSdkManager::instance()->releaseContentSourceBitmap(&picture);
            // Clears the generic icon that an earlier load may have set.
            m_pPreview->setStyleSheet(QString());
            return;
        }
        m_pPreview->setStyleSheet(
            QStringLiteral("image: url(:/resources/images/share-content/icon_app.svg); background: transparent;"));
        return;
    }
    if (m_info.type != 1)
        return;
    zv::engine::ZVBitmap bitmap;
    if (CZVSdkManager::instance()->getContentSourceBitmap(m_info, 1, 24, 24, &bitmap) && bitmap.data &&
        bitmap.width > 0 && bitmap.height > 0) {
        // ARGB32 keeps the icon's transparency, whereas the screen picture above uses RGB32, which
        // ignores alpha. If the engine gives no icon, the tile is painted without one.
        const QImage wrapped(bitmap.data, bitmap.width, bitmap.height, bitmap.width * 4, QImage::Format_ARGB32);
        m_icon = wrapped.copy();
        m_bHasIcon = true;
        CZVSdkManager::instance()->releaseContentSourceBitmap(&bitmap);
        update();
    }
}

void CWidgetContentSub::setUpdateFlag()
{
    // Called by name through the event queue, so it must stay a slot with this name. By the time
    // it runs, the moves and resizes made along with showing the tile are done.
    m_bPending = true;
    update();
}

void CWidgetContentSub::registeThumbnail()
{
    qInfo() << "CWidgetContentSub::registeThumbnail";
    // An earlier registration goes first, so a tile holds one at most.
    unregisteThumbnail();
    if (m_info.type != 1 || !m_pContainer)
        return;
    takeThumbnailIndex(m_info, m_thumbnail);
    // The preview's place inside the container: with the preview at (540, 300) on the screen and
    // the container at (500, 200), the offset is (40, 100).
    const QPoint offset = m_pPreview->mapToGlobal(QPoint(0, 0)) - m_pContainer->mapToGlobal(QPoint(0, 0));
    // winId() creates a native window for the container if it has none yet. The engine's answer
    // decides whether there is anything to unregister later.
    m_bRegistered = CZVSdkManager::instance()->registerContentSourceThumbnailContainer(
        m_info, reinterpret_cast<void *>(m_pContainer->winId()), offset.x(), offset.y(),
        static_cast<int>(m_dScale * kPreviewWidth), static_cast<int>(m_dScale * kPreviewHeight), &m_thumbnail);
}

void CWidgetContentSub::unregisteThumbnail()
{
    qInfo() << "CWidgetContentSub::unregisteThumbnail";
    // Makes a second call do nothing, as when clearContents() hides a tile and then deletes it.
    if (!m_pContainer || !m_bRegistered)
        return;
    takeThumbnailIndex(m_info, m_thumbnail);
    m_bRegistered = false;
    CZVSdkManager::instance()->unregisterContentSourceThumbnailContainer(&m_thumbnail);
}

void CWidgetContentSub::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves 6 pixels at the left and top and 12 at the right and bottom: a 172 x 124 tile gets a
    // frame of 154 x 106.
    const QRectF frame(6, 6, width() - 18, height() - 18);
    painter.setPen(m_bHover ? CPalette::color(CPalette::Blue600) : CPalette::color(CPalette::Grey150));
    painter.setBrush(m_bSelected ? CPalette::color(CPalette::Blue600) : QColor(Qt::white));
    painter.drawRoundedRect(frame, 2, 2);
    if (m_bHasIcon)
        painter.drawImage(QRectF(0, 0, 24 * m_dScale, 24 * m_dScale), m_icon);
    // The flag is cleared before registering, so later repaints, for example from hovering, do not
    // register again. m_bShown keeps out a queued request that arrives after the tile was hidden.
    if (m_bShown && m_bPending) {
        m_bPending = false;
        registeThumbnail();
    }
}

void CWidgetContentSub::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    m_bShown = true;
    QMetaObject::invokeMethod(this, "setUpdateFlag", Qt::QueuedConnection);
}

void CWidgetContentSub::hideEvent(QHideEvent *event)
{
    // Also runs when a parent is hidden, so turning a page in the stack withdraws the thumbnails
    // of the page left behind. showEvent() asks for them again on return.
    unregisteThumbnail();
    m_bShown = false;
    m_bPending = false;
    QFrame::hideEvent(event);
}

void CWidgetContentSub::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The tile marks itself first; the page then clears the others in its slot for the signal.
        setSelected(true);
        emit signal_selected();
    }
    QFrame::mousePressEvent(event);
}

void CWidgetContentSub::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt's default handler calls mousePressEvent(), so a left double-click has selected the tile
    // before the share signal goes out.
    QFrame::mouseDoubleClickEvent(event);
    emit signal_doubliClicked();
}

void CWidgetContentSub::mouseMoveEvent(QMouseEvent *event)
{
    if (isVisible())
        QToolTip::showText(event->globalPos(), name(), this);
    QFrame::mouseMoveEvent(event);
}

void CWidgetContentSub::enterEvent(QEvent *event)
{
    m_bHover = true;
    update();
    QFrame::enterEvent(event);
}

void CWidgetContentSub::leaveEvent(QEvent *event)
{
    m_bHover = false;
    update();
    QFrame::leaveEvent(event);
}
