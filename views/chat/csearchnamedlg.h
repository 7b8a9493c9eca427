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

// The recipient picker of an ordinary meeting: everyone, or one participant for a private message. The webinar
// mode (CWebinarSearchNameDlg) adds all panelists and limits the choice by role and permission; both share the
// search row, the filtered member list and the window.
class CSearchNameDlg : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CSearchNameDlg(double scale, QWidget *parent = nullptr);

    void addMember(const CChatMemberInfo &member);
    void setSelected(int mode, const QString &userId);
    // Fits the height to what is shown, up to the maximum.
    virtual void adjustHeight();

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
    virtual void slotOnLanguageChanged();

protected:
    enum class Mode { Meeting, Webinar };

    // The window with the search row on top; the caller adds its rows, then the list with addList, then calls
    // finishSetup.
    CSearchNameDlg(Mode mode, double scale, QWidget *parent);
    QCheckBox *addCheck(const char *name);
    void addList();
    void finishSetup(int maximumHeight, const QString &styleSheet);

    bool eventFilter(QObject *watched, QEvent *event) override;

    double m_dScale = 1.0; // the scale given at construction; the screen's own does not change a picker's size
    QWidget *m_pSearchRow = nullptr;
    CSearchEdit *m_pLineEdit = nullptr;
    QCheckBox *m_pCheckAll = nullptr;
    QListView *m_pListView = nullptr;
    QStandardItemModel *m_pModel = nullptr;
    QSortFilterProxyModel *m_pProxy = nullptr;
};

} // namespace views
} // namespace zv_app
