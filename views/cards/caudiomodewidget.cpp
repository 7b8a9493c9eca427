/*
 * Builds a styled panel around one centred button and reports clicks and mouse events to its owner
 * through signals, deciding nothing itself. setupUi() creates the button that the connections,
 * setScale() and slotOnLanguageChanged() then use without a check. Watermark state and scale are
 * kept as members and read again at each paint.
 */
#include "views/cards/caudiomodewidget.h"

#include "views/base/cuienvironment.h"
#include "views/base/cwidgetutils.h"
#include "views/cards/caudiomodebutton.h"
#include "helpers/cpalette.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

CAudioModeWidget::CAudioModeWidget(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
    setStyleSheet(CPalette::apply(QStringLiteral("#CAudioModeWidget{background-color: @grey-900;}"
                                                 "#m_pExitAudioBtn{color: @white; border: none;}")));
    // Without tracking, moves would arrive only while a mouse button is held, and sigMouseMove
    // would miss plain hovering.
    setAttribute(Qt::WA_MouseTracking);
    connect(m_pExitAudioBtn, &QPushButton::clicked, this, &CAudioModeWidget::sigExitAudioMode);
    // The linguist comes as a plain QObject, so the signal is matched by name at run time; with
    // none, the panel is simply not told of language changes.
    if (QObject *linguist = CUiEnvironment::linguist())
        connect(linguist, SIGNAL(sigLanguageChanged()), this, SLOT(slotOnLanguageChanged()));
    setScale(1.0);
}

CAudioModeWidget::~CAudioModeWidget()
{
    qInfo() << "zv_app::views::CAudioModeWidget::~CAudioModeWidget";
    qInfo() << "done";
}

void CAudioModeWidget::setupUi()
{
    setObjectName(QStringLiteral("CAudioModeWidget"));
    setAttribute(Qt::WA_StyledBackground);
    resize(466, 387);
    setMaximumSize(4096, 3112);
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pLayout->addItem(new QSpacerItem(79, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pExitAudioBtn = new CAudioModeButton(this);
    m_pExitAudioBtn->setObjectName(QStringLiteral("m_pExitAudioBtn"));
    m_pExitAudioBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pExitAudioBtn->setCursor(Qt::PointingHandCursor);
    m_pExitAudioBtn->setFocusPolicy(Qt::NoFocus);
    m_pLayout->addWidget(m_pExitAudioBtn);
    m_pLayout->addItem(new QSpacerItem(79, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    slotOnLanguageChanged();
}

void CAudioModeWidget::slotOnLanguageChanged()
{
    setWindowTitle(CUiEnvironment::productName());
    m_pExitAudioBtn->setText(tr("Switch to Video"));
}

void CAudioModeWidget::setScale(double scale)
{
    // Zero or a negative scale falls back to 1.0. At 1.5 the font becomes 36 pixels and the button
    // 420 by 420; qMax keeps a tiny scale from giving a pixel size of 0, which QFont rejects.
    m_dScale = scale > 0 ? scale : 1.0;
    QFont font = m_pExitAudioBtn->font();
    font.setPixelSize(qMax(1, static_cast<int>(kFontPixelSize * m_dScale)));
    m_pExitAudioBtn->setFont(font);
    const int side = static_cast<int>(kButtonSize * m_dScale);
    m_pExitAudioBtn->setFixedSize(side, side);
}

void CAudioModeWidget::setWatermark(bool enabled, const QString &text)
{
    m_bWatermarkEnabled = enabled;
    m_strWatermarkText = text;
    update();
}

bool CAudioModeWidget::drawsWatermark() const
{
    return m_bWatermarkEnabled && !m_strWatermarkText.trimmed().isEmpty();
}

void CAudioModeWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!drawsWatermark())
        return;
    QPainter painter(this);
    CWidgetUtils::drawWaterMark(&painter, m_strWatermarkText, width(), height(), m_dScale);
}

void CAudioModeWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // The event belongs to the caller and lives only during this call, so receivers need a direct
    // connection and must not keep the pointer.
    emit sigMouseMove(event);
}

void CAudioModeWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit sigMousePress(event);
}

void CAudioModeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    emit sigMouseRelease(event);
}

} // namespace views
} // namespace zv_app
