/*
 * Shows a picture or a captioned placeholder in a label and draws a frame around it from two
 * flags, selected and hovered. Clicks reach the label rather than the tile, so an event filter
 * picks them up and turns them into signalClicked. The delete button is created on first need and
 * then kept; pointer events show and hide it, and resizing or scaling puts it back in its corner.
 */
#include "custom_controls/cimageshowwidget.h"

#include "ui_cimageshowwidget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace zv_app {
namespace custom_controls {

CImageShowWidget::CImageShowWidget(double scale, QWidget *parent)
    : QWidget(parent),
      ui(new Ui::CImageShowWidget),
      m_dScale(scale > 0 ? scale : 1.0)
{
    const QString name = objectName();
    ui->setupUi(this);
    if (!name.isEmpty()) {
        setObjectName(name);
    }
    ui->lblImage->installEventFilter(this);
    setCursor(Qt::PointingHandCursor);
}

CImageShowWidget::~CImageShowWidget()
{
    // The button is null if the tile was never deletable, and deleting null does nothing. Deleting
    // ui frees just the holder of pointers; the widgets in it belong to the tile as children.
    delete m_pBtnClose;
    delete ui;
}

QLabel *CImageShowWidget::imageLabel() const
{
    return ui->lblImage;
}

void CImageShowWidget::setImagePath(const QString &path)
{
    if (path.isEmpty()) {
        ui->lblImage->setText(tr("None"));
    } else if (path == QLatin1String("blur")) {
        ui->lblImage->setText(tr("Blur"));
    } else {
        const QImage image(path);
        // A file that cannot be loaded leaves the label as it was, though its path is still
        // recorded below.
        if (!image.isNull()) {
            ui->lblImage->setScaledContents(true);
            ui->lblImage->setPixmap(QPixmap::fromImage(image.scaled(ui->lblImage->width(), ui->lblImage->height(),
                                                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        }
    }
    // updateImageStyle picks the style from the stored path, so the path must be set before the
    // call.
    m_qstrImagePath = path;
    updateImageStyle();
}

void CImageShowWidget::updateImageStyle()
{
    const int font = static_cast<int>(12 * m_dScale);
    if (m_qstrImagePath == QLatin1String("blur")) {
        ui->lblImage->setStyleSheet(
            QStringLiteral("QLabel{font: %1px; color:rgba(255, 255, 255, 1); border-image: url(%2);}")
                .arg(font)
                .arg(QCoreApplication::applicationDirPath() + QStringLiteral("/resources/images/virtual-bg/blur.jpg")));
    } else if (m_qstrImagePath.isEmpty()) {
        ui->lblImage->setStyleSheet(
            QStringLiteral(
                "QLabel{font: %1px; color:rgba(255, 255, 255, 1); background-color: rgba(145, 145, 145, 1);}")
                .arg(font));
    }
}

void CImageShowWidget::placeDeleteButton()
{
    if (m_pBtnClose) {
        // One pixel from the top and right edges: in a tile 80 px wide a 16 px button starts at x
        // = 63.
        m_pBtnClose->move(width() - m_pBtnClose->width() - 1, 1);
    }
}

void CImageShowWidget::setDeletable(bool deletable)
{
    m_bDeletable = deletable;
    // Switching deletion off keeps an existing button; enterEvent checks the flag and no longer
    // shows it.
    if (!deletable || m_pBtnClose) {
        return;
    }
    m_pBtnClose = new QPushButton(this);
    connect(m_pBtnClose, &QPushButton::clicked, this, &CImageShowWidget::signalDeleteBtnClicked);
    const int size = static_cast<int>(16 * m_dScale);
    m_pBtnClose->setFixedSize(size, size);
    m_pBtnClose->setObjectName(QStringLiteral("btnClose"));
    m_pBtnClose->setStyleSheet(QStringLiteral(
        "#btnClose{image: url(:/resources/images/del_hover.svg); background: transparent; border: none;}"));
    placeDeleteButton();
    // Without an explicit hide the button would appear together with the tile when the tile is
    // first shown.
    m_pBtnClose->hide();
}

void CImageShowWidget::setSelected(bool selected)
{
    m_bSelected = selected;
    update();
}

void CImageShowWidget::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    updateImageStyle();
    if (m_bDeletable && m_pBtnClose) {
        const int size = static_cast<int>(16 * m_dScale);
        m_pBtnClose->setFixedSize(size, size);
        placeDeleteButton();
    }
}

bool CImageShowWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lblImage && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The signal goes out before the flag is set, so a directly connected slot may deselect
        // all tiles, this one included, and this one still ends up selected.
        emit signalClicked();
        m_bSelected = true;
        update();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CImageShowWidget::enterEvent(QEvent *event)
{
    if (m_bDeletable && m_pBtnClose) {
        m_pBtnClose->show();
        m_pBtnClose->raise();
    }
    m_bHovered = true;
    update();
    QWidget::enterEvent(event);
}

void CImageShowWidget::leaveEvent(QEvent *event)
{
    if (m_pBtnClose) {
        m_pBtnClose->hide();
    }
    m_bHovered = false;
    update();
    QWidget::leaveEvent(event);
}

void CImageShowWidget::resizeEvent(QResizeEvent *event)
{
    if (m_bDeletable) {
        placeDeleteButton();
    }
    QWidget::resizeEvent(event);
}

void CImageShowWidget::paintEvent(QPaintEvent *event)
{
    if (m_bSelected || m_bHovered) {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, true);
        QRect r = rect();
        // Moving the left and top edges already takes off one pixel each, and the width and height
        // lose another. An 80 x 48 tile gives a rectangle of 78 x 46 at (1, 1), so at scale 1 the
        // 2 px pen, centred on its outline, just fits inside the tile.
        r.setLeft(1);
        r.setTop(1);
        r.setWidth(r.width() - 1);
        r.setHeight(r.height() - 1);
        QPen pen(QColor(67, 129, 255, 255), 2 * m_dScale, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
    QWidget::paintEvent(event);
}

} // namespace custom_controls
} // namespace zv_app
