#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/chat/cchatmemberinfo.h"

#include <QModelIndex>

class QCheckBox;
class QListView;
class QSortFilterProxyModel;
class QStandardItemModel;

namespace zv_app {
namespace views {

class CSearchEdit;

// The recipient picker of an ordinary meeting: everyone, or one participant for a private message.
class CSearchNameDlg : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CSearchNameDlg(double scale, QWidget *parent = nullptr);

    void addMember(const CChatMemberInfo &member);
    void setSelected(int mode, const QString &userId);
    void adjustHeight();

    QStandardItemModel *model() const { return m_pModel; }
    QSortFilterProxyModel *proxy() const { return m_pProxy; }
    QListView *listView() const { return m_pListView; }
    QCheckBox *allBox() const { return m_pCheckAll; }
    CSearchEdit *searchEdit() const { return m_pLineEdit; }

signals:
    // Both empty: everyone.
    void signal_selectConversation(QString name, QString userId);

public slots:
    void on_lineEdit_textChanged(const QString &str);
    void on_listView_pressed(const QModelIndex &index);
    void on_checkBox_all_clicked();
    void slotOnLanguageChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    double m_dScale = 1.0; // the scale given at construction; the screen's own does not change a picker's size
    CSearchEdit *m_pLineEdit = nullptr;
    QCheckBox *m_pCheckAll = nullptr;
    QListView *m_pListView = nullptr;
    QStandardItemModel *m_pModel = nullptr;
    QSortFilterProxyModel *m_pProxy = nullptr;
};

} // namespace views
} // namespace zv_app
