/*
 * Builds a recipient picker whose rows depend on the local role and chat permission, and reports
 * the choice through signal_webinar_selectConversation before closing. The constructor creates the
 * controls, and updateRoleView then shows or hides them. addMember fills the source model,
 * setSelected marks the current recipient and adjustHeight sizes the dialog; the last two work on
 * the rows present, so they belong after the members are added. Each model item carries the user
 * id, the role and a selected flag under consecutive data roles.
 */
#include "views/chat/cwebinarsearchnamedlg.h"

#include "models/settings/clinguist.h"
#include "views/chat/csearchedit.h"
#include "views/chat/cwebinardelegate.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>

namespace zv_app {
namespace views {

CWebinarSearchNameDlg::CWebinarSearchNameDlg(int panelistPermission, int attendeePermission, int role, double scale,
                                             QWidget *parent)
    : CSearchNameDlg(Mode::Webinar, scale, parent),
      m_nPanelistPermission(panelistPermission),
      m_nAttendeePermission(attendeePermission),
      m_nRole(role)
{
    // Registers the enum under the qualified name used in the signal's declaration, so that it can
    // also be carried by a queued connection.
    qRegisterMetaType<Select_Type>("zv_app::views::Select_Type");
    auto caption = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setFixedHeight(int(32 * m_dScale));
        layout()->addWidget(label);
        return label;
    };
    m_pOnlyPublic = caption("label_onlypublic");
    m_pCheckAll = addCheck("checkBox_all");
    m_pCheckAllPanelist = addCheck("checkBox_all_panelist");
    m_pOnlyHost = caption("label_onlychathost");
    m_pPanelist = caption("label_panelist");
    addList();
    // Without mouse tracking the view receives move events only while a button is held down.
    m_pListView->setMouseTracking(true);
    // The view does not take ownership of a delegate, so the parent argument is what frees it.
    m_pListView->setItemDelegate(new CWebinarDelegate(m_dScale, m_pListView));
    finishSetup(320, QStringLiteral(":/resources/qss/webinar-search-name-dlg.qss"));
    // Needs all the captions and check boxes to exist, since it sets the visibility of each one.
    updateRoleView();
    slotOnLanguageChanged();

    connect(m_pListView, &QListView::pressed, this, &CWebinarSearchNameDlg::on_listView_pressed);
    connect(m_pCheckAll, &QCheckBox::clicked, this, &CWebinarSearchNameDlg::on_checkBox_all_clicked);
    connect(m_pCheckAllPanelist, &QCheckBox::clicked, this, &CWebinarSearchNameDlg::on_checkBox_all_panelist_clicked);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CWebinarSearchNameDlg::slotOnLanguageChanged);
}

void CWebinarSearchNameDlg::slotOnLanguageChanged()
{
    m_pOnlyPublic->setText(tr("Publicly Only"));
    m_pCheckAll->setText(tr("All"));
    m_pCheckAllPanelist->setText(tr("All panelists"));
    m_pOnlyHost->setText(tr("Chat with host only"));
    m_pPanelist->setText(tr("Panelist"));
    // Skipped while the field has focus, so that a language change does not run the focus-out
    // handling while the user is typing.
    if (!m_pLineEdit->hasFocus())
        m_pLineEdit->onFocusOut();
}

void CWebinarSearchNameDlg::updateRoleView()
{
    // Role 1 is governed by the panelist permission and the other roles by the attendee one. For
    // role 0 the value has no effect, because the first branch below accepts that role alone.
    const int own = m_nRole == 1 ? m_nPanelistPermission : m_nAttendeePermission;
    // search row, "Publicly Only", "All", "All panelists", "Chat with host only", "Panelist"
    bool v[6] = {true, true, true, true, true, true};
    // The flags follow the order in the comment above. For example, role 2 with permission 4 shows
    // "Publicly Only", "All panelists" and "Panelist". A combination that matches no branch keeps
    // the initial values and shows all six parts.
    if (m_nRole == 0 || (m_nRole == 1 && own == 1))
        v[0] = true, v[1] = false, v[2] = true, v[3] = true, v[4] = false, v[5] = true;
    else if ((m_nRole == 1 || m_nRole == 2) && own == 2)
        v[0] = false, v[1] = true, v[2] = true, v[3] = true, v[4] = false, v[5] = true;
    else if (m_nRole == 2 && own == 4)
        v[0] = false, v[1] = true, v[2] = false, v[3] = true, v[4] = false, v[5] = true;
    else if ((m_nRole == 1 || m_nRole == 2) && own == 3)
        v[0] = false, v[1] = false, v[2] = false, v[3] = false, v[4] = true, v[5] = true;
    QWidget *parts[6] = {m_pSearchRow, m_pOnlyPublic, m_pCheckAll, m_pCheckAllPanelist, m_pOnlyHost, m_pPanelist};
    for (int i = 0; i < 6; ++i)
        parts[i]->setVisible(v[i]);
}

// Returns false and leaves the model unchanged for a member the local user may not pick. Role 0
// may pick everyone, role 1 everyone under permission 1 and otherwise members of role 0, and role
// 2 members of role 0. With role 1 and permission 2, a member of role 1 is refused.
bool CWebinarSearchNameDlg::addMember(const CChatMemberInfo &member)
{
    bool allowed = false;
    if (m_nRole == 0)
        allowed = true;
    else if (m_nRole == 1)
        allowed = m_nPanelistPermission == 1 || member.role == 0;
    else if (m_nRole == 2)
        allowed = member.role == 0;
    if (!allowed)
        return false;
    auto *item = new QStandardItem(QString::fromStdString(member.name));
    // These data roles must match the ones read in setSelected and on_listView_pressed: the id,
    // then the member's role, then the selected flag.
    item->setData(QString::fromStdString(member.kxUserId), Qt::UserRole);
    item->setData(member.role, Qt::UserRole + 1);
    item->setData(false, Qt::UserRole + 2);
    item->setEditable(false);
    m_pModel->appendRow(item);
    return true;
}

void CWebinarSearchNameDlg::setSelected(int selectType, const QString &userId)
{
    if (selectType == SelectAll) {
        m_pCheckAll->setChecked(true);
        m_pCheckAllPanelist->setChecked(false);
    } else if (selectType == SelectAllPanelists) {
        m_pCheckAll->setChecked(false);
        m_pCheckAllPanelist->setChecked(true);
    } else if (selectType == SelectPerson) {
        m_pCheckAll->setChecked(false);
        m_pCheckAllPanelist->setChecked(false);
    }
    bool matched = false;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        QStandardItem *item = m_pModel->item(row);
        // Each row's flag is rewritten, which also clears the previous selection. Ids are compared
        // without surrounding spaces.
        const bool hit = item->data(Qt::UserRole).toString().trimmed() == userId.trimmed();
        item->setData(hit, Qt::UserRole + 2);
        matched = matched || hit;
    }
    // The wanted recipient is not in the list, so the conversation falls back to everyone, with an
    // empty name and id.
    if (!matched && selectType > 1)
        emit signal_webinar_selectConversation(QString(), QString(), SelectAll);
}

// Sums unscaled row heights in h and scales them once at the end. At scale 1 with the search row,
// both check boxes and three members, h is 30 + 32 + 32 + 32 = 126, chrome is 150 and the total
// 246, capped by the maximum height.
void CWebinarSearchNameDlg::adjustHeight()
{
    const double s = m_dScale;
    int h = 0;
    // isVisibleTo also gives the right answer before the dialog is shown, when isVisible would
    // still be false.
    if (m_pSearchRow->isVisibleTo(this)) {
        m_pLineEdit->setFixedHeight(int(24 * s));
        m_pSearchRow->setFixedHeight(int(30 * s));
        h = 30;
    }
    for (QWidget *part : {static_cast<QWidget *>(m_pOnlyPublic), static_cast<QWidget *>(m_pCheckAll),
                          static_cast<QWidget *>(m_pCheckAllPanelist), static_cast<QWidget *>(m_pOnlyHost)}) {
        if (part->isVisibleTo(this)) {
            part->setFixedHeight(int(32 * s));
            h += 32;
        }
    }
    // Counts the source model, not the proxy, so filtering by a search does not change the height.
    // Without members the heading is hidden whatever updateRoleView chose.
    const int rows = m_pModel->rowCount();
    if (rows == 0) {
        m_pPanelist->hide();
    } else {
        m_pPanelist->show();
        m_pPanelist->setFixedHeight(int(32 * s));
        h += 32;
    }
    const int chrome = int(h * s + 24);
    const int total = rows == 0 ? chrome : int(32 * s * rows + chrome);
    resize(int(170 * s), qMin(total, maximumHeight()));
}

void CWebinarSearchNameDlg::on_listView_pressed(const QModelIndex &index)
{
    // The view shows the proxy, so its index must be mapped before the source model can find the
    // item.
    const QModelIndex source = m_pProxy->mapToSource(index);
    QStandardItem *item = m_pModel->itemFromIndex(source);
    // Pressing the row that is already selected does nothing and leaves the dialog open.
    if (!item || item->data(Qt::UserRole + 2).toBool())
        return;
    emit signal_webinar_selectConversation(item->text(), item->data(Qt::UserRole).toString(), SelectPerson);
    close();
}

// The box has already toggled when clicked arrives. Finding it unchecked means it was the current
// choice, so it is checked again, as a radio button would behave. setChecked does not emit
// clicked, so the handlers do not trigger each other.
void CWebinarSearchNameDlg::on_checkBox_all_clicked()
{
    m_pCheckAllPanelist->setChecked(false);
    if (m_pCheckAll->isChecked()) {
        emit signal_webinar_selectConversation(QString(), QString(), SelectAll);
        close();
    } else {
        m_pCheckAll->setChecked(true);
    }
}

void CWebinarSearchNameDlg::on_checkBox_all_panelist_clicked()
{
    m_pCheckAll->setChecked(false);
    if (m_pCheckAllPanelist->isChecked()) {
        emit signal_webinar_selectConversation(QString(), QString(), SelectAllPanelists);
        close();
    } else {
        m_pCheckAllPanelist->setChecked(true);
    }
}

} // namespace views
} // namespace zv_app
