#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/chat/cchatmemberinfo.h"

#include <QModelIndex>

class QCheckBox;
class QLabel;
class QListView;
class QSortFilterProxyModel;
class QStandardItemModel;

namespace zv_app {
namespace views {

class CSearchEdit;

// The recipient picker of a webinar: everyone, all panelists or one participant, as the local user's role and
// the meeting's chat permission allow.
class CWebinarSearchNameDlg : public CBaseScaleWgt
{
    Q_OBJECT
public:
    CWebinarSearchNameDlg(int panelistPermission, int attendeePermission, int role, double scale,
                          QWidget *parent = nullptr);

    bool addMember(const CChatMemberInfo &member);
    void setSelected(int selectType, const QString &userId);
    void adjustHeight();

    QStandardItemModel *model() const { return m_pModel; }
    QSortFilterProxyModel *proxy() const { return m_pProxy; }
    QListView *listView() const { return m_pListView; }
    QWidget *searchRow() const { return m_pSearchRow; }
    QLabel *onlyPublicLabel() const { return m_pOnlyPublic; }
    QCheckBox *allBox() const { return m_pCheckAll; }
    QCheckBox *allPanelistBox() const { return m_pCheckAllPanelist; }
    QLabel *onlyHostLabel() const { return m_pOnlyHost; }
    QLabel *panelistLabel() const { return m_pPanelist; }

signals:
    void signal_webinar_selectConversation(QString name, QString userId, zv_app::views::Select_Type type);

public slots:
    void on_lineEdit_textChanged(const QString &str);
    void on_listView_pressed(const QModelIndex &index);
    void on_checkBox_all_clicked();
    void on_checkBox_all_panelist_clicked();
    void slotOnLanguageChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    double m_dScale = 1.0; // the scale given at construction; the screen's own does not change a picker's size
    void updateRoleView();

    int m_nPanelistPermission = 0;
    int m_nAttendeePermission = 0;
    int m_nRole = 0;
    QWidget *m_pSearchRow = nullptr;
    CSearchEdit *m_pLineEdit = nullptr;
    QLabel *m_pOnlyPublic = nullptr;
    QCheckBox *m_pCheckAll = nullptr;
    QCheckBox *m_pCheckAllPanelist = nullptr;
    QLabel *m_pOnlyHost = nullptr;
    QLabel *m_pPanelist = nullptr;
    QListView *m_pListView = nullptr;
    QStandardItemModel *m_pModel = nullptr;
    QSortFilterProxyModel *m_pProxy = nullptr;
};

} // namespace views
} // namespace zv_app
