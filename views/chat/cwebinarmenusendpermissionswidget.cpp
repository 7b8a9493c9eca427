/*
 * Fills a permission menu with two groups of four entries, one for panelists and one for
 * attendees, and gives each entry its own signal without arguments. The constructor adds captions
 * and entries, hands the two current values to the base class, then sets the texts and the size.
 * Group and value together identify an entry, so construction, lookup and translation must use the
 * same constants.
 */
#include "views/chat/cwebinarmenusendpermissionswidget.h"

#include <QCheckBox>
#include <QLabel>

namespace zv_app {
namespace views {

CWebinarMenuSendPermissionsWidget::CWebinarMenuSendPermissionsWidget(int currentPanelist, int currentAttendee,
                                                                     double scale, QWidget *parent)
    : CMenuSendPermissionsWidget(Mode::Webinar, scale, parent)
{
    using W = CWebinarMenuSendPermissionsWidget;
    // Turns a pointer to one of this class's signals into a callback that emits it. The pointer is
    // captured by value because the parameter is gone by the time the entry is clicked.
    auto emitter = [this](void (W::*signal)()) { return [this, signal] { emit(this->*signal)(); }; };
    m_desPanelist = addCaption("m_desPanelist");
    addEntry("m_allallowed_panelist", FirstGroup, kAllAllowed, emitter(&W::signal_clicked_allallowed_panelist));
    addEntry("m_onlypublic_panelist", FirstGroup, kOnlyPublic, emitter(&W::signal_clicked_onlypublic_panelist));
    addEntry("m_onlywithhost_panelist", FirstGroup, kOnlyWithHost, emitter(&W::signal_clicked_onlywithhost_panelist));
    addEntry("m_alldisabled_panelist", FirstGroup, kAllDisabled, emitter(&W::signal_clicked_alldisabled_panelist));
    m_desAttendee = addCaption("m_desAttendee");
    addEntry("m_onlypublic_attendee", SecondGroup, kOnlyPublic, emitter(&W::signal_clicked_onlypublic_attendee));
    addEntry("m_allpanelist_attendee", SecondGroup, kAllPanelists, emitter(&W::signal_clicked_allpanelist_attendee));
    addEntry("m_onlywithhost_attendee", SecondGroup, kOnlyWithHost, emitter(&W::signal_clicked_onlywithhost_attendee));
    addEntry("m_alldisabled_attendee", SecondGroup, kAllDisabled, emitter(&W::signal_clicked_alldisabled_attendee));
    finishEntries(currentPanelist, currentAttendee);
    // Entries are added without a text, so the texts must be set before adjustSize measures the
    // menu.
    slotOnLanguageChanged();
    adjustSize();
}

QCheckBox *CWebinarMenuSendPermissionsWidget::panelistEntry(int value) const
{
    return entryOf(FirstGroup, value);
}

// The two groups hold different values: kAllPanelists exists only here and kAllAllowed only among
// the panelist entries.
QCheckBox *CWebinarMenuSendPermissionsWidget::attendeeEntry(int value) const
{
    return entryOf(SecondGroup, value);
}

// The looked-up entries are used without a null check, so each value named here must have been
// added to the same group in the constructor.
void CWebinarMenuSendPermissionsWidget::slotOnLanguageChanged()
{
    m_desPanelist->setText(tr("Panelist Chat Permissions"));
    m_desAttendee->setText(tr("Attendee Chat Permissions"));
    panelistEntry(kAllAllowed)->setText(tr("All panelists and attendees (including private chat)"));
    panelistEntry(kOnlyPublic)->setText(tr("All panelists and attendees (no private chat)"));
    panelistEntry(kOnlyWithHost)->setText(tr("Chat with host only"));
    panelistEntry(kAllDisabled)->setText(tr("No chat"));
    attendeeEntry(kOnlyPublic)->setText(tr("All panelists and attendees"));
    attendeeEntry(kAllPanelists)->setText(tr("All panelists"));
    attendeeEntry(kOnlyWithHost)->setText(tr("Chat with host only"));
    attendeeEntry(kAllDisabled)->setText(tr("No chat"));
}

} // namespace views
} // namespace zv_app
