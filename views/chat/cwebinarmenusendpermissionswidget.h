/*
 * Declares the menu with one signal for each pair of group and permission value, so a receiver
 * learns the choice from the signal alone and needs no argument.
 */
#pragma once

#include "views/chat/cmenusendpermissionswidget.h"

namespace zv_app {
namespace views {

// The host's chat permission menu in its webinar mode: one group for panelists, one for attendees.
class CWebinarMenuSendPermissionsWidget : public CMenuSendPermissionsWidget
{
    Q_OBJECT
public:
    CWebinarMenuSendPermissionsWidget(int currentPanelist, int currentAttendee, double scale,
                                      QWidget *parent = nullptr);

    // Both lookups take a permission value, not a row position; the same value can name an entry
    // in each group.
    QCheckBox *panelistEntry(int value) const;
    QCheckBox *attendeeEntry(int value) const;

signals:
    void signal_clicked_allallowed_panelist();
    void signal_clicked_onlypublic_panelist();
    void signal_clicked_onlywithhost_panelist();
    void signal_clicked_alldisabled_panelist();
    void signal_clicked_onlypublic_attendee();
    void signal_clicked_allpanelist_attendee();
    void signal_clicked_onlywithhost_attendee();
    void signal_clicked_alldisabled_attendee();

public slots:
    void slotOnLanguageChanged() override;

private:
    // Created in the constructor by addCaption and kept so that a language change can set their
    // texts again.
    QLabel *m_desPanelist = nullptr;
    QLabel *m_desAttendee = nullptr;
};

} // namespace views
} // namespace zv_app
