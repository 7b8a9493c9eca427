/*
 * Declares a picker that offers group choices as check boxes and single members as list rows, with
 * all three kinds of choice leaving through one signal. The role and the two permissions are fixed
 * at construction and decide both the visible parts and the members accepted.
 */
#pragma once

#include "views/chat/cchatmemberinfo.h"
#include "views/chat/csearchnamedlg.h"

class QLabel;

namespace zv_app {
namespace views {

// The recipient picker in its webinar mode: everyone, all panelists or one participant, as the local user's role
// and the meeting's chat permission allow.
class CWebinarSearchNameDlg : public CSearchNameDlg
{
    Q_OBJECT
public:
    CWebinarSearchNameDlg(int panelistPermission, int attendeePermission, int role, double scale,
                          QWidget *parent = nullptr);

    // Returns whether the member was added; duplicates are not looked for.
    bool addMember(const CChatMemberInfo &member);
    // Can itself emit the selection signal, when selectType is above 1 and no row has the given
    // id.
    void setSelected(int selectType, const QString &userId);
    void adjustHeight() override;

    QWidget *searchRow() const { return m_pSearchRow; }
    QLabel *onlyPublicLabel() const { return m_pOnlyPublic; }
    QCheckBox *allPanelistBox() const { return m_pCheckAllPanelist; }
    QLabel *onlyHostLabel() const { return m_pOnlyHost; }
    QLabel *panelistLabel() const { return m_pPanelist; }

signals:
    // Name and id are empty unless the type is SelectPerson.
    void signal_webinar_selectConversation(QString name, QString userId, zv_app::views::Select_Type type);

public slots:
    void on_listView_pressed(const QModelIndex &index);
    void on_checkBox_all_clicked();
    void on_checkBox_all_panelist_clicked();
    void slotOnLanguageChanged() override;

private:
    void updateRoleView();

    int m_nPanelistPermission = 0;
    int m_nAttendeePermission = 0;
    int m_nRole = 0;
    QLabel *m_pOnlyPublic = nullptr;
    QCheckBox *m_pCheckAllPanelist = nullptr;
    QLabel *m_pOnlyHost = nullptr;
    QLabel *m_pPanelist = nullptr;
};

} // namespace views
} // namespace zv_app
