/*
 * Builds one row of a list: a title cut to fit its column, a number, and a remove button that
 * shows while the pointer is inside the row. The constructor creates the children and the layout,
 * then setScale gives them their sizes and ends in updateTitleLabel, which measures the text at
 * the new font size. The title is a public string, so a caller that changes it must call
 * updateTitleLabel to have it appear.
 */
#include "views/home/cjoinconflistitemwidget.h"

#include "helpers/cpalette.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

using zv_app::helpers::CPalette;

CJoinConfListItemWidget::CJoinConfListItemWidget(QWidget *parent, double scale)
    : QWidget(parent)
{
    m_pLblConfTitle = new QLabel(this);
    m_pLblConfTitle->setObjectName(QStringLiteral("m_pLblConfTitle"));
    m_pLblConfTitle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_pLblConfNumber = new QLabel(this);
    m_pLblConfNumber->setObjectName(QStringLiteral("m_pLblConfNumber"));
    m_pLblConfNumber->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pBtnRemove = new QPushButton(this);
    m_pBtnRemove->setObjectName(QStringLiteral("m_pBtnRemove"));
    m_pBtnRemove->setCursor(Qt::PointingHandCursor);
    m_pBtnRemove->setFocusPolicy(Qt::NoFocus);
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->addWidget(m_pLblConfTitle);
    m_pLayout->addItem(new QSpacerItem(2, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pLayout->addWidget(m_pLblConfNumber);
    m_pLayout->addWidget(m_pBtnRemove);
    // Runs only once the labels, the button and the layout exist, because it uses them all without
    // a check.
    setScale(scale);
    m_pBtnRemove->setVisible(m_bHovered);
    connect(m_pBtnRemove, &QPushButton::clicked, this, &CJoinConfListItemWidget::signal_remove);
}

void CJoinConfListItemWidget::setScale(double scale)
{
    // Zero or a negative scale counts as 1.0, so the row cannot collapse to nothing.
    m_dScale = scale > 0 ? scale : 1.0;
    const double s = m_dScale;
    m_pLblConfTitle->setFixedWidth(int(200 * s));
    m_pBtnRemove->setFixedSize(int(16 * s), int(16 * s));
    m_pLayout->setSpacing(int(4 * s));
    m_pLayout->setContentsMargins(0, 0, int(5 * s), 0);
    m_pBtnRemove->setStyleSheet(
        QStringLiteral("QPushButton {image: url(:/resources/images/icon-input.svg); background: transparent; "
                       "border: none;}") +
        QString(33, QLatin1Char(' ')) + QStringLiteral("QPushButton:hover {background-color: white;}"));
    // The %1 must come through the palette step, since the size is filled in afterwards; a scale
    // of 1.5 gives 21px.
    const QString label =
        CPalette::apply(QStringLiteral("QLabel {color: @grey-850; font-size: %1px;}")).arg(QString::number(14 * s));
    m_pLblConfTitle->setStyleSheet(label);
    m_pLblConfNumber->setStyleSheet(label);
    updateTitleLabel();
}

void CJoinConfListItemWidget::updateTitleLabel()
{
    // Works on a copy: a blank title shows the placeholder while m_qstrTitle itself stays as it
    // was.
    QString text = m_qstrTitle;
    if (text.trimmed().isEmpty())
        text = tr("Unknown");
    // The style sheet sets the pixel size; the metrics must see it before measuring.
    m_pLblConfTitle->ensurePolished();
    const QFontMetrics metrics(m_pLblConfTitle->font());
    // The text gets 180 units of the 200 wide label: at scale 1.5 it is cut beyond 270 pixels in a
    // label of 300.
    const int room = int(180 * m_dScale);
    if (metrics.horizontalAdvance(text) > room) {
        m_pLblConfTitle->setToolTip(text);
        text = metrics.elidedText(text, Qt::ElideRight, room);
    } else {
        // Drops the tooltip left by an earlier title that did not fit.
        m_pLblConfTitle->setToolTip(QString());
    }
    m_pLblConfTitle->setText(text);
}

void CJoinConfListItemWidget::enterEvent(QEvent *event)
{
    m_bHovered = true;
    m_pBtnRemove->show();
    QWidget::enterEvent(event);
}

void CJoinConfListItemWidget::leaveEvent(QEvent *event)
{
    m_bHovered = false;
    m_pBtnRemove->hide();
    QWidget::leaveEvent(event);
}
