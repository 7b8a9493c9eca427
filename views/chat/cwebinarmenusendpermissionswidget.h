#pragma once

#include "views/base/cbasescalewgt.h"

class QCheckBox;
class QLabel;

namespace zv_app {
namespace views {

// The host's chat permission menu of a webinar: one group for panelists, one for attendees.
class CWebinarMenuSendPermissionsWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    CWebinarMenuSendPermissionsWidget(int currentPanelist, int currentAttendee, double scale,
                                      QWidget *parent = nullptr);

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
    void slotOnLanguageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCheckBox *addEntry(const char *name, int height, void (CWebinarMenuSendPermissionsWidget::*signal)());

    QLabel *m_desPanelist = nullptr;
    QLabel *m_desAttendee = nullptr;
    QCheckBox *m_allallowed_panelist = nullptr;
    QCheckBox *m_onlypublic_panelist = nullptr;
    QCheckBox *m_onlywithhost_panelist = nullptr;
    QCheckBox *m_alldisabled_panelist = nullptr;
    QCheckBox *m_onlypublic_attendee = nullptr;
    QCheckBox *m_allpanelist_attendee = nullptr;
    QCheckBox *m_onlywithhost_attendee = nullptr;
    QCheckBox *m_alldisabled_attendee = nullptr;
};

} // namespace views
} // namespace zv_app
