#include "views/chat/cmenusendpermissionswidget.h"

#include "views/chat/cchatemoji.h"

#include "helpers/clinguist.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CMenuSendPermissionsWidget::CMenuSendPermissionsWidget(int current, double scale, QWidget *parent)
    : CBaseScaleWgt(parent)
{
    CChatEmoji::initResources();
    setObjectName(QStringLiteral("CMenuSendPermissionsWidget"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::WindowFlags(0x813));
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    const double s = m_dScaleFactor;
    loadStyleSheet(QStringLiteral(":/resources/qss/menu-sendpermissions-widget.qss"));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    m_des = new QLabel(this);
    m_des->setObjectName(QStringLiteral("m_des"));
    m_des->setMinimumWidth(int(160 * s));
    m_des->setFixedHeight(int(24 * s));
    layout->addWidget(m_des);
    for (QCheckBox **box : {&m_allallowed, &m_onlypublic, &m_alldisabled}) {
        *box = new QCheckBox(this);
        (*box)->setMinimumWidth(int(160 * s));
        (*box)->setFixedHeight(int(32 * s));
        (*box)->setCursor(Qt::PointingHandCursor);
        layout->addWidget(*box);
    }
    m_allallowed->setObjectName(QStringLiteral("m_allallowed"));
    m_onlypublic->setObjectName(QStringLiteral("m_onlypublic"));
    m_alldisabled->setObjectName(QStringLiteral("m_alldisabled"));
    if (QCheckBox *box = entry(current))
        box->setChecked(true);
    slotOnLanguageChanged();

    connect(m_allallowed, &QCheckBox::clicked, this, &CMenuSendPermissionsWidget::slot_clicked_allallowed);
    connect(m_onlypublic, &QCheckBox::clicked, this, &CMenuSendPermissionsWidget::slot_clicked_onlypublic);
    connect(m_alldisabled, &QCheckBox::clicked, this, &CMenuSendPermissionsWidget::slot_clicked_alldisabled);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CMenuSendPermissionsWidget::slotOnLanguageChanged);
    adjustSize();
}

QCheckBox *CMenuSendPermissionsWidget::entry(int value) const
{
    switch (value) {
    case 1:
        return m_allallowed;
    case 2:
        return m_onlypublic;
    case 0:
        return m_alldisabled;
    default:
        return nullptr;
    }
}

void CMenuSendPermissionsWidget::slotOnLanguageChanged()
{
    m_des->setText(tr("Message permissions in the meeting"));
    m_allallowed->setText(tr("Publicly and Privately"));
    m_onlypublic->setText(tr("Publicly Only"));
    m_alldisabled->setText(tr("No Chat"));
}

bool CMenuSendPermissionsWidget::choose(QCheckBox *box)
{
    if (!box->isChecked()) {
        // The current choice was clicked: it stays the choice.
        box->setChecked(true);
        return false;
    }
    hide();
    return true;
}

void CMenuSendPermissionsWidget::slot_clicked_allallowed()
{
    if (choose(m_allallowed))
        emit signal_clicked_allallowed();
}

void CMenuSendPermissionsWidget::slot_clicked_onlypublic()
{
    if (choose(m_onlypublic))
        emit signal_clicked_onlypublic();
}

void CMenuSendPermissionsWidget::slot_clicked_alldisabled()
{
    if (choose(m_alldisabled))
        emit signal_clicked_alldisabled();
}

void CMenuSendPermissionsWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace views
} // namespace zv_app
