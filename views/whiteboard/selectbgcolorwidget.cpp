/*
 * Lets the user pick one of three backgrounds. The slots behind the swatches go through choose,
 * which marks one swatch and stores its colour string, and then send that string with
 * changeDrawBg. resetClearBg takes the same path without the signal, so the owner can return to
 * the start state without being told of its own change.
 */
#include "views/whiteboard/selectbgcolorwidget.h"

#include "views/whiteboard/colorbutton.h"

#include <QFrame>
#include <QHBoxLayout>

namespace zv_app {
namespace views {

SelectBgColorWidget::SelectBgColorWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setObjectName(QStringLiteral("SelectBgColorWidget"));
    resize(144, 64);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    // Closing deletes the widget, so an owner that wants to use it again has to hide it instead.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pBgFrame = new QFrame(this);
    m_pBgFrame->setObjectName(QStringLiteral("m_pBgFrame"));
    outer->addWidget(m_pBgFrame);
    auto *row = new QHBoxLayout(m_pBgFrame);
    // Three 38 wide swatches, two gaps of 7 and side margins of 7 need 142 of the 144 width; 13 +
    // 38 + 13 fills the 64 height.
    row->setContentsMargins(7, 13, 7, 13);
    row->setSpacing(7);
    m_pBlack = new ColorButton(m_pBgFrame);
    m_pBlack->setObjectName(QStringLiteral("blackBg"));
    m_pBlack->setColor(QColor(0, 0, 0, 255));
    m_pWhite = new ColorButton(m_pBgFrame);
    m_pWhite->setObjectName(QStringLiteral("whiteBg"));
    m_pWhite->setColor(QColor(255, 255, 255, 255));
    m_pClear = new ColorButton(m_pBgFrame);
    m_pClear->setObjectName(QStringLiteral("clearBg"));
    m_pClear->setColor(QColor(255, 255, 255, 0));
    m_pClear->setTransparentImage();
    for (ColorButton *b : {m_pBlack, m_pWhite, m_pClear}) {
        b->setFixedSize(38, 38);
        row->addWidget(b);
    }
    // Matches the start value of m_currentBg, so mark and value agree before the first click.
    m_pClear->setSelected(true);
    connect(m_pBlack, &QPushButton::clicked, this, &SelectBgColorWidget::selectBlackBg);
    connect(m_pWhite, &QPushButton::clicked, this, &SelectBgColorWidget::selectWhiteBg);
    connect(m_pClear, &QPushButton::clicked, this, &SelectBgColorWidget::selectClearBg);
    m_recorder.recordBaseSize(144, 64, this);
}

// The order is black, white, clear; an index outside 0 to 2 gives null.
ColorButton *SelectBgColorWidget::swatch(int index) const
{
    ColorButton *const all[] = {m_pBlack, m_pWhite, m_pClear};
    return index >= 0 && index < 3 ? all[index] : nullptr;
}

QString SelectBgColorWidget::clearBackground()
{
    return QStringLiteral("rgb(255,255,255,0)");
}

void SelectBgColorWidget::choose(ColorButton *button, const QString &color)
{
    for (ColorButton *b : {m_pBlack, m_pWhite, m_pClear})
        b->setSelected(b == button);
    m_currentBg = color;
}

void SelectBgColorWidget::selectBlackBg()
{
    choose(m_pBlack, QStringLiteral("rgb(0,0,0,255)"));
    emit changeDrawBg(m_currentBg);
}

void SelectBgColorWidget::selectWhiteBg()
{
    choose(m_pWhite, QStringLiteral("rgb(255,255,255,255)"));
    emit changeDrawBg(m_currentBg);
}

void SelectBgColorWidget::selectClearBg()
{
    choose(m_pClear, clearBackground());
    emit changeDrawBg(m_currentBg);
}

void SelectBgColorWidget::resetClearBg()
{
    choose(m_pClear, clearBackground());
}

void SelectBgColorWidget::onScreenChanged()
{
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/selectbgcolorwidget.qss"));
    // A factor of 0 or less counts as 1.0, so the widget cannot shrink to nothing.
    m_recorder.applyScale(m_dScaleFactor > 0 ? m_dScaleFactor : 1.0, this);
}

} // namespace views
} // namespace zv_app
