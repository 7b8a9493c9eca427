/*
 * Displays one picture stretched over the whole widget, with a delete button that appears while
 * the pointer is inside. Clicking the button removes nothing here: it emits the index set by the
 * owner, which changes its own list and refreshes the thumbnails.
 */
#include "views/maintenance/feedbackimgbutton.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>

FeedBackImgButton::FeedBackImgButton(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FeedBackImgButton"));
    resize(116, 124);
    setWindowTitle(QStringLiteral("Form"));
    m_img = new QLabel(this);
    m_img->setObjectName(QStringLiteral("m_img"));
    m_img->setGeometry(20, 20, 81, 61);
    // The picture is stretched to the label's size without keeping its proportions.
    m_img->setScaledContents(true);
    m_deleteBtn = new QPushButton(this);
    m_deleteBtn->setObjectName(QStringLiteral("m_deleteBtn"));
    m_deleteBtn->move(90, 10);
    m_deleteBtn->setFixedSize(14, 14);
    m_deleteBtn->setCursor(Qt::PointingHandCursor);
    m_deleteBtn->hide();
    updateScale(1.0);
    connect(m_deleteBtn, &QPushButton::clicked, this, &FeedBackImgButton::slotRemoveImageAction);
}

void FeedBackImgButton::setPicture(const QImage &image)
{
    m_img->setPixmap(QPixmap::fromImage(image));
}

void FeedBackImgButton::updateScale(double scale)
{
    // Truncated to whole pixels: 1.5 gives 21 and 1.25 gives 17. A factor of zero or less counts
    // as 1.
    const int side = static_cast<int>((scale > 0 ? scale : 1.0) * 14);
    m_deleteBtn->setFixedSize(side, side);
    m_deleteBtn->setStyleSheet(QStringLiteral("QPushButton { image: url(:/resources/images/del_hover.svg); "
                                              "background: transparent; border: none; outline: none; }"));
    m_deleteBtn->move(width() - m_deleteBtn->width(), 0);
}

void FeedBackImgButton::slotRemoveImageAction()
{
    emit sigeleteTag(m_index);
}

void FeedBackImgButton::enterEvent(QEvent *event)
{
    m_deleteBtn->show();
    // Keeps the button above the image label, which covers the whole widget.
    m_deleteBtn->raise();
    QWidget::enterEvent(event);
}

void FeedBackImgButton::leaveEvent(QEvent *event)
{
    m_deleteBtn->hide();
    QWidget::leaveEvent(event);
}

void FeedBackImgButton::resizeEvent(QResizeEvent *event)
{
    m_img->setGeometry(0, 0, width(), height());
    // The button's place depends on the width: at 104 wide with a 14 pixel button, x is 90.
    m_deleteBtn->move(width() - m_deleteBtn->width(), 0);
    QWidget::resizeEvent(event);
}
