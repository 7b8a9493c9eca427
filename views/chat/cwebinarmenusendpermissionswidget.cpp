#include "views/chat/cwebinarmenusendpermissionswidget.h"

#include "views/chat/cchatemoji.h"

#include "helpers/clinguist.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CWebinarMenuSendPermissionsWidget::CWebinarMenuSendPermissionsWidget(int currentPanelist, int currentAttendee,
                                                                     double scale, QWidget *parent)
    : CBaseScaleWgt(parent)
{
    CChatEmoji::initResources();
    setObjectName(QStringLiteral("CWebinarMenuSendPermissionsWidget"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::WindowFlags(0x813));
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    const double s = m_dScaleFactor;
    loadStyleSheet(QStringLiteral(":/resources/qss/webinar-menu-sendpermissions-widget.qss"));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    auto caption = [&](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setMinimumWidth(int(160 * s));
        label->setFixedHeight(int(24 * s));
        layout->addWidget(label);
        return label;
    };
    const int h = int(32 * s);
    using W = CWebinarMenuSendPermissionsWidget;
    m_desPanelist = caption("m_desPanelist");
    m_allallowed_panelist = addEntry("m_allallowed_panelist", h, &W::signal_clicked_allallowed_panelist);
    m_onlypublic_panelist = addEntry("m_onlypublic_panelist", h, &W::signal_clicked_onlypublic_panelist);
    m_onlywithhost_panelist = addEntry("m_onlywithhost_panelist", h, &W::signal_clicked_onlywithhost_panelist);
    m_alldisabled_panelist = addEntry("m_alldisabled_panelist", h, &W::signal_clicked_alldisabled_panelist);
    m_desAttendee = caption("m_desAttendee");
    m_onlypublic_attendee = addEntry("m_onlypublic_attendee", h, &W::signal_clicked_onlypublic_attendee);
    m_allpanelist_attendee = addEntry("m_allpanelist_attendee", h, &W::signal_clicked_allpanelist_attendee);
    m_onlywithhost_attendee = addEntry("m_onlywithhost_attendee", h, &W::signal_clicked_onlywithhost_attendee);
    m_alldisabled_attendee = addEntry("m_alldisabled_attendee", h, &W::signal_clicked_alldisabled_attendee);
    if (QCheckBox *box = panelistEntry(currentPanelist))
        box->setChecked(true);
    if (QCheckBox *box = attendeeEntry(currentAttendee))
        box->setChecked(true);
    slotOnLanguageChanged();
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CWebinarMenuSendPermissionsWidget::slotOnLanguageChanged);
    adjustSize();
}

QCheckBox *CWebinarMenuSendPermissionsWidget::addEntry(const char *name, int height,
                                                       void (CWebinarMenuSendPermissionsWidget::*signal)())
{
    auto *box = new QCheckBox(this);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(height * 5);
    box->setFixedHeight(height);
    box->setCursor(Qt::PointingHandCursor);
    layout()->addWidget(box);
    connect(box, &QCheckBox::clicked, this, [this, box, signal] {
        if (!box->isChecked()) {
            box->setChecked(true); // the current choice stays the choice
            return;
        }
        emit(this->*signal)();
        hide();
    });
    return box;
}

QCheckBox *CWebinarMenuSendPermissionsWidget::panelistEntry(int value) const
{
    switch (value) {
    case 1:
        return m_allallowed_panelist;
    case 2:
        return m_onlypublic_panelist;
    case 3:
        return m_onlywithhost_panelist;
    case 0:
        return m_alldisabled_panelist;
    default:
        return nullptr;
    }
}

QCheckBox *CWebinarMenuSendPermissionsWidget::attendeeEntry(int value) const
{
    switch (value) {
    case 2:
        return m_onlypublic_attendee;
    case 4:
        return m_allpanelist_attendee;
    case 3:
        return m_onlywithhost_attendee;
    case 0:
        return m_alldisabled_attendee;
    default:
        return nullptr;
    }
}

void CWebinarMenuSendPermissionsWidget::slotOnLanguageChanged()
{
    m_desPanelist->setText(tr("Panelist Chat Permissions"));
    m_desAttendee->setText(tr("Attendee Chat Permissions"));
    m_allallowed_panelist->setText(tr("All panelists and attendees (including private chat)"));
    m_onlypublic_panelist->setText(tr("All panelists and attendees (no private chat)"));
    m_onlywithhost_panelist->setText(tr("Chat with host only"));
    m_alldisabled_panelist->setText(tr("No chat"));
    m_onlypublic_attendee->setText(tr("All panelists and attendees"));
    m_allpanelist_attendee->setText(tr("All panelists"));
    m_onlywithhost_attendee->setText(tr("Chat with host only"));
    m_alldisabled_attendee->setText(tr("No chat"));
}

void CWebinarMenuSendPermissionsWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace views
} // namespace zv_app
