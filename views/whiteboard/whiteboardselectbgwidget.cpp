/*
 * Lays out three colour buttons in a frameless tool window and treats them as one exclusive
 * choice. A click runs through its slot, which first moves the selection mark with selectOnly()
 * and then emits the matching signal. Nothing here touches a whiteboard; whoever connects to the
 * signals applies the background.
 */
#include "views/whiteboard/whiteboardselectbgwidget.h"

#include "views/whiteboard/colorbutton.h"

#include <QFrame>
#include <QHBoxLayout>

namespace zv_app {
namespace views {

WhiteBoardSelectBgWidget::WhiteBoardSelectBgWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setObjectName(QStringLiteral("WhiteBoardSelectBgWidget"));
    resize(144, 64);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pBgFrame = new QFrame(this);
    m_pBgFrame->setObjectName(QStringLiteral("m_pBgFrame"));
    outer->addWidget(m_pBgFrame);
    auto *row = new QHBoxLayout(m_pBgFrame);
    // Height adds up exactly: 13 + 38 + 13 = 64. Across, 7 + 3 * 38 + 2 * 7 + 7 = 142 fits in the
    // 144 of the window.
    row->setContentsMargins(7, 13, 7, 13);
    row->setSpacing(7);
    m_pBlack = new ColorButton(m_pBgFrame);
    m_pBlack->setObjectName(QStringLiteral("m_blackBg"));
    m_pBlack->setColor(QColor(0, 0, 0, 255));
    m_pWhite = new ColorButton(m_pBgFrame);
    m_pWhite->setObjectName(QStringLiteral("m_whiteBg"));
    m_pWhite->setColor(QColor(255, 255, 255, 255));
    m_pSelect = new ColorButton(m_pBgFrame);
    m_pSelect->setObjectName(QStringLiteral("m_selectImg"));
    // Alpha 0 makes this colour fully transparent, unlike the two opaque ones.
    m_pSelect->setColor(QColor(255, 255, 255, 0));
    m_pSelect->setUploadImage();
    for (ColorButton *b : {m_pBlack, m_pWhite, m_pSelect}) {
        b->setFixedSize(38, 38);
        row->addWidget(b);
    }
    // White starts out marked, but no signal goes out for it.
    m_pWhite->setSelected(true);
    connect(m_pBlack, &QPushButton::clicked, this, &WhiteBoardSelectBgWidget::slotClickedBlackBtn);
    connect(m_pWhite, &QPushButton::clicked, this, &WhiteBoardSelectBgWidget::slotClickedWhiteBtn);
    connect(m_pSelect, &QPushButton::clicked, this, &WhiteBoardSelectBgWidget::slotClickedSelectBtn);
    m_recorder.recordBaseSize(144, 64, this);
}

WhiteBoardSelectBgWidget::~WhiteBoardSelectBgWidget()
{
    qInfo() << "~WhiteBoardSelectBgWidget";
    qInfo() << "~WhiteBoardSelectBgWidget done";
}

// Order is 0 black, 1 white, 2 picture; any other index gives nullptr, so callers must check.
ColorButton *WhiteBoardSelectBgWidget::swatch(int index) const
{
    ColorButton *const all[] = {m_pBlack, m_pWhite, m_pSelect};
    return index >= 0 && index < 3 ? all[index] : nullptr;
}

// Marks the given button and clears the others in one pass, so two marks can't remain.
void WhiteBoardSelectBgWidget::selectOnly(ColorButton *button)
{
    for (ColorButton *b : {m_pBlack, m_pWhite, m_pSelect})
        b->setSelected(b == button);
}

void WhiteBoardSelectBgWidget::slotClickedBlackBtn()
{
    selectOnly(m_pBlack);
    emit sigClickedBlackBtn();
}

void WhiteBoardSelectBgWidget::slotClickedWhiteBtn()
{
    selectOnly(m_pWhite);
    emit sigClickedWhiteBtn();
}

void WhiteBoardSelectBgWidget::slotClickedSelectBtn()
{
    selectOnly(m_pSelect);
    emit sigClickedSelectBtn();
}

void WhiteBoardSelectBgWidget::onScreenChanged()
{
    // The old sheet is dropped before the new one is loaded, and a factor of zero or below counts
    // as 1.0.
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/selectbgcolorwidget.qss"));
    m_recorder.applyScale(m_dScaleFactor > 0 ? m_dScaleFactor : 1.0, this);
}

} // namespace views
} // namespace zv_app
