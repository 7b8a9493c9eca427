/*
 * Shows the meeting state its owner pushes in and turns clicks into signals; the window itself is
 * not switched to full screen here. Most setters write straight into the child widgets, which also
 * hold the duration and the encryption state for the getters. The quality bars are a plain child
 * widget whose paint and mouse events are handled in eventFilter. The two full-screen slots flip
 * m_bInFullScreen, and setFullScreenButtonVisible works out from it and the owner's wish which
 * button shows. setScale derives sizes and style from unscaled pixel values.
 */
#include "views/base/cwidgetutils.h"

#include "views/base/cownedwindowstacking.h"
#include "views/meeting/titlebar/clayoutbasictitlebar.h"

#include "helpers/cgeneralutils.h"
#include "helpers/cpalette.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

CLayoutBasicTitlebar::CLayoutBasicTitlebar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CLayoutBasicTitlebar"));
    // Above the banner, the cells' overlays and the prompts that share its owner.
    COwnedWindowStacking::keepAboveSiblings(this);
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(8);
    m_pBtnConfInfo = new QPushButton(this);
    m_pBtnConfInfo->setObjectName(QStringLiteral("btnConfInfo"));
    m_pLblEncryption = new QLabel(this);
    m_pLblEncryption->setObjectName(QStringLiteral("lblEncryption"));
    m_pLblEncryption->hide();
    // Five bars, as many lit as the quality.
    m_pNetworkQuality = new QWidget(this);
    m_pNetworkQuality->setObjectName(QStringLiteral("networkQuality"));
    m_pNetworkQuality->setCursor(Qt::PointingHandCursor);
    // The filter does the drawing and the clicks, so no widget subclass is needed; without it the
    // area would stay blank.
    m_pNetworkQuality->installEventFilter(this);
    m_pLblDuration = new QLabel(QStringLiteral("00:00:00"), this);
    m_pLblDuration->setObjectName(QStringLiteral("lblDuration"));
    m_pLblDuration->setAlignment(Qt::AlignCenter);
    m_pBtnFullScreen = new QPushButton(this);
    m_pBtnFullScreen->setObjectName(QStringLiteral("btnFullScreen"));
    m_pBtnFullScreenExit = new QPushButton(this);
    m_pBtnFullScreenExit->setObjectName(QStringLiteral("btnFullScreenExit"));
    m_pBtnFullScreenExit->hide();
    for (QPushButton *button : {m_pBtnConfInfo, m_pBtnFullScreen, m_pBtnFullScreenExit}) {
        button->setCursor(Qt::PointingHandCursor);
        // A click on a button then does not take the keyboard focus from the widget that has it.
        button->setFocusPolicy(Qt::NoFocus);
    }
    layout->addWidget(m_pBtnConfInfo);
    layout->addWidget(m_pLblEncryption);
    layout->addWidget(m_pNetworkQuality);
    // This stretch and the equal one after the duration keep it midway between the left and right
    // groups, not necessarily at the middle of the bar.
    layout->addStretch(1);
    layout->addWidget(m_pLblDuration);
    layout->addStretch(1);
    layout->addWidget(m_pBtnFullScreen);
    layout->addWidget(m_pBtnFullScreenExit);

    // The signal carries the button's top left corner in global coordinates, so a receiver can
    // place a window next to it.
    connect(m_pBtnConfInfo, &QPushButton::clicked, this,
            [this]() { emit signal_Conference(m_pBtnConfInfo->mapToGlobal(QPoint(0, 0))); });
    connect(m_pBtnFullScreen, &QPushButton::clicked, this, &CLayoutBasicTitlebar::slotOnWinFullScreen);
    connect(m_pBtnFullScreenExit, &QPushButton::clicked, this, &CLayoutBasicTitlebar::slotOnWinFullScreenExit);
    retranslate();
    // Comes last because it uses the layout and the quality widget made above.
    setScale(1.0);
}

void CLayoutBasicTitlebar::retranslate()
{
    m_pBtnConfInfo->setText(tr("Meeting Info"));
    m_pLblEncryption->setText(tr("Encrypted"));
    m_pBtnFullScreen->setText(tr("Full Screen"));
    m_pBtnFullScreenExit->setText(tr("Exit Full Screen"));
}

// A scale of zero or less becomes 1.0. Sizes are truncated to whole pixels: at 1.25 the height 32
// becomes 40 and the font size 13 becomes 16, from 16.25.
void CLayoutBasicTitlebar::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    const auto px = [this](int v) { return static_cast<int>(v * m_dScale); };
    setFixedHeight(px(32));
    layout()->setContentsMargins(px(12), 0, px(12), 0);
    m_pNetworkQuality->setFixedSize(px(18), px(14));
    // The palette names are handled first; the single arg then fills both %1 places with the same
    // font size.
    setStyleSheet(
        CPalette::apply(QStringLiteral("#CLayoutBasicTitlebar{background:rgba(33,33,33,230);}"
                                       "QLabel{color:@white; font-size:%1px;}"
                                       "#lblEncryption{color:@green-650;}"
                                       "QPushButton{color:@white; background:transparent; border:none; font-size:%1px;}"
                                       "QPushButton:hover{color:@blue-600;}"))
            .arg(px(13)));
}

void CLayoutBasicTitlebar::setCallDuration(const QString &text)
{
    m_pLblDuration->setText(text);
}

QString CLayoutBasicTitlebar::callDuration() const
{
    return m_pLblDuration->text();
}

// Clamped to 1 to 5, so 0 still lights one bar and 9 lights five. The update call leads to the
// Paint branch of eventFilter.
void CLayoutBasicTitlebar::setNetworkQuality(int quality)
{
    m_iNetworkQuality = qBound(1, quality, 5);
    m_pNetworkQuality->update();
}

void CLayoutBasicTitlebar::setEncryptionVisible(bool visible)
{
    m_pLblEncryption->setVisible(visible);
}

// Tests the label's own hidden flag, so the answer holds even while the title bar is not on
// screen.
bool CLayoutBasicTitlebar::isEncryptionVisible() const
{
    return !m_pLblEncryption->isHidden();
}

// Remembers the owner's wish and shows at most one of the two buttons: with true while in full
// screen, only the exit button appears.
void CLayoutBasicTitlebar::setFullScreenButtonVisible(bool visible)
{
    m_bFullScreenButtonWanted = visible;
    m_pBtnFullScreen->setVisible(visible && !m_bInFullScreen);
    m_pBtnFullScreenExit->setVisible(visible && m_bInFullScreen);
}

void CLayoutBasicTitlebar::hideConfInfoBtn()
{
    m_pBtnConfInfo->hide();
}

void CLayoutBasicTitlebar::slotOnWinFullScreen()
{
    // The button is about to be hidden under the cursor, so a leave event is sent first, at a
    // point just outside it, to keep it from staying in its hover look.
    views::CWidgetUtils::sendHoverLeaveEvent(m_pBtnFullScreen,
                                             QPointF(m_pBtnFullScreen->width(), m_pBtnFullScreen->height()));
    m_bInFullScreen = true;
    setFullScreenButtonVisible(m_bFullScreenButtonWanted);
    emit signal_WinFullScreen();
}

void CLayoutBasicTitlebar::slotOnWinFullScreenExit()
{
    views::CWidgetUtils::sendHoverLeaveEvent(m_pBtnFullScreenExit,
                                             QPointF(m_pBtnFullScreenExit->width(), m_pBtnFullScreenExit->height()));
    // The flag changes before the buttons are worked out again, and the signal goes last, so
    // receivers find the bar already in its new state.
    m_bInFullScreen = false;
    setFullScreenButtonVisible(m_bFullScreenButtonWanted);
    emit signal_WinFullScreenExit();
}

bool CLayoutBasicTitlebar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pNetworkQuality) {
        if (event->type() == QEvent::Paint) {
            QPainter p(m_pNetworkQuality);
            const int w = m_pNetworkQuality->width();
            const int h = m_pNetworkQuality->height();
            // At a width of 18 a bar is 3 wide and the gap 3 / 4 is 0, so the bars touch; at 27
            // they are 4 wide with a gap of 1.
            const int bar = qMax(1, w / 6);
            for (int i = 0; i < 5; ++i) {
                // At a height of 14 the bars are 2, 5, 8, 11 and 14 high, each standing on the
                // bottom edge.
                const int bh = h * (i + 1) / 5;
                const QColor color = i < m_iNetworkQuality ? QColor(0x2b, 0xc1, 0x60) : QColor(0x6b, 0x6b, 0x6b);
                p.fillRect(QRect(i * (bar + bar / 4), h - bh, bar, bh), color);
            }
            return true;
        }
        // The release of any mouse button counts as a click, wherever the cursor is by then.
        if (event->type() == QEvent::MouseButtonRelease) {
            emit signal_NetworkQuality();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace views
} // namespace zv_app
