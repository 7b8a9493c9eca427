/*
 * Shows two check boxes, one for sending with Enter and one for Ctrl+Enter, and reports a click on
 * the one not in use. The constructor sets ticks and enabled states from ctrlEnter, then connects
 * the boxes to slots that emit the matching signal and hide the menu. The entry in use is
 * disabled, so the slots need no test for a click on it.
 */
#include "views/chat/cmenusendsettingwidget.h"

#include "views/chat/cchatemoji.h"

#include "models/settings/clinguist.h"

#include <QCheckBox>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CMenuSendSettingWidget::CMenuSendSettingWidget(int ctrlEnter, double scale, QWidget *parent)
    : CBaseScaleWgt(parent)
{
    CChatEmoji::initResources();
    setObjectName(QStringLiteral("CMenuSendSettingWidget"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::WindowFlags(0x813));
    // A scale of zero or less counts as 1.0; at 1.5 an entry becomes 48 high and at least 195
    // wide.
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    const double s = m_dScaleFactor;
    loadStyleSheet(QStringLiteral(":/resources/qss/menu-sendsetting-widget.qss"));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    m_enter = new QCheckBox(this);
    m_enter->setObjectName(QStringLiteral("m_enter"));
    m_altenter = new QCheckBox(this);
    m_altenter->setObjectName(QStringLiteral("m_altenter"));
    for (QCheckBox *box : {m_enter, m_altenter}) {
        box->setMinimumWidth(int(130 * s));
        box->setFixedHeight(int(32 * s));
        box->setCursor(Qt::PointingHandCursor);
        layout->addWidget(box);
    }
    // Any nonzero value means Ctrl+Enter. With 1, m_altenter is ticked and disabled while m_enter
    // is unticked and can be clicked; with 0 it is the reverse.
    const bool ctrl = ctrlEnter != 0;
    m_altenter->setChecked(ctrl);
    m_altenter->setEnabled(!ctrl);
    m_enter->setChecked(!ctrl);
    m_enter->setEnabled(ctrl);
    // Fills in the texts before adjustSize measures the menu.
    slotOnLanguageChanged();
    connect(m_enter, &QCheckBox::clicked, this, &CMenuSendSettingWidget::slot_clicked_enter);
    connect(m_altenter, &QCheckBox::clicked, this, &CMenuSendSettingWidget::slot_clicked_altenter);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CMenuSendSettingWidget::slotOnLanguageChanged);
    adjustSize();
}

void CMenuSendSettingWidget::slotOnLanguageChanged()
{
    m_enter->setText(tr("Press Enter to send message"));
    m_altenter->setText(tr("Press Ctrl+Enter to send message"));
}

// The signal goes out before the menu hides, so a directly connected receiver runs while it is
// still visible.
void CMenuSendSettingWidget::slot_clicked_enter()
{
    emit signal_clicked_enter();
    hide();
}

void CMenuSendSettingWidget::slot_clicked_altenter()
{
    emit signal_clicked_altenter();
    hide();
}

// Draws the style sheet background, which a plain QWidget subclass would otherwise leave out.
void CMenuSendSettingWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace views
} // namespace zv_app
