/*
 * Offers the circle and the rectangle for the shape tool. A click stores the kind, swaps the
 * button images and sends signal_selected, which carries no value: the receiver asks
 * getPloygonType. setPloygonType does the same without the signal, so the owner can mark its
 * current shape before it opens the picker.
 */
#include "views/whiteboard/selectploygonwidget.h"

#include "views/whiteboard/colorbutton.h"

#include <QFrame>
#include <QHBoxLayout>

namespace zv_app {
namespace views {

SelectPloygonWidget::SelectPloygonWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setObjectName(QStringLiteral("SelectPloygonWidget"));
    resize(144, 64);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pBgFrame = new QFrame(this);
    m_pBgFrame->setObjectName(QStringLiteral("m_pBgFrame"));
    outer->addWidget(m_pBgFrame);
    auto *row = new QHBoxLayout(m_pBgFrame);
    // Two 38 wide buttons, the gap of 16 and the margins need 13 + 38 + 16 + 38 + 13 = 118 of the
    // 144 width.
    row->setContentsMargins(13, 13, 13, 13);
    row->setSpacing(16);
    m_pCircle = new ColorButton(m_pBgFrame);
    m_pCircle->setObjectName(QStringLiteral("circlePloygon"));
    m_pRect = new ColorButton(m_pBgFrame);
    m_pRect->setObjectName(QStringLiteral("rectPloygon"));
    for (ColorButton *b : {m_pCircle, m_pRect}) {
        b->setFixedSize(38, 38);
        b->setColor(QColor(255, 255, 255, 0));
        row->addWidget(b);
    }
    // Neither button is marked yet; showKind does that at the first setPloygonType or click.
    m_pCircle->setCircleImage();
    m_pRect->setRectImage();
    connect(m_pCircle, &QPushButton::clicked, this, &SelectPloygonWidget::selectCirclePic);
    connect(m_pRect, &QPushButton::clicked, this, &SelectPloygonWidget::selectRectPic);
    m_recorder.recordBaseSize(144, 64, this);
}

SelectPloygonWidget::~SelectPloygonWidget()
{
    qInfo() << "~SelectPloygonWidget";
    qInfo() << "~SelectPloygonWidget done";
}

// 1 marks the circle and 0 the rectangle; any other value leaves both images as they are.
void SelectPloygonWidget::showKind(int type)
{
    if (type == 1) {
        m_pCircle->setCircleCheckedImage();
        m_pRect->setRectImage();
    } else if (type == 0) {
        m_pCircle->setCircleImage();
        m_pRect->setRectCheckedImage();
    }
}

void SelectPloygonWidget::selectCirclePic()
{
    // Stored before the signal goes out, because the dialog's slot reads getPloygonType while it
    // handles the signal.
    m_nPloygonType = 1;
    showKind(1);
    emit signal_selected();
}

void SelectPloygonWidget::selectRectPic()
{
    m_nPloygonType = 0;
    showKind(0);
    emit signal_selected();
}

void SelectPloygonWidget::setPloygonType(int type)
{
    m_nPloygonType = type;
    showKind(type);
}

void SelectPloygonWidget::onScreenChanged()
{
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/selectbgcolorwidget.qss"));
    m_recorder.applyScale(m_dScaleFactor > 0 ? m_dScaleFactor : 1.0, this);
}

} // namespace views
} // namespace zv_app
