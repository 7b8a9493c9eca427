/*
 * Puts one line of text in a tip bubble, with room kept below it for the arrow. The height is
 * fixed, while adjustSize refits the width after each change of text or scale.
 */
#include "views/controls/cinvitetipswidget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zv_app {
namespace views {

namespace {
constexpr int kInviteTipsTriangleHeight = 10;
}

CInviteTipsWidget::CInviteTipsWidget(QWidget *parent)
    : CTipBubbleBase(parent, kInviteTipsTriangleHeight, 20, 2, 5000,
                     QStringLiteral(":/resources/qss/invite-tips-widget.qss"))
{
    setObjectName(QStringLiteral("CInviteTipsWidget"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(12, 8, 12, kInviteTipsTriangleHeight + 8);
    m_layout->addWidget(m_label);
    setFixedHeight(48);
    slotOnLanguageChanged();
}

void CInviteTipsWidget::slotOnLanguageChanged()
{
    m_label->setText(tr("Invite more participants."));
    adjustSize();
}

void CInviteTipsWidget::applyScale(double s)
{
    // The bottom margin is the arrow height plus padding: at scale 1.5, (10 + 8) * 1.5 = 27.
    m_layout->setContentsMargins(int(12 * s), int(8 * s), int(12 * s), int((10 + 8) * s));
    setFixedHeight(int(48 * s));
    adjustSize();
}

} // namespace views
} // namespace zv_app
