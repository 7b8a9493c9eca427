#include "views/chat/cwebinarsearchnamedlg.h"

#include "views/chat/cchatemoji.h"

#include "helpers/clinguist.h"
#include "views/chat/csearchedit.h"
#include "views/chat/cwebinardelegate.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CWebinarSearchNameDlg::CWebinarSearchNameDlg(int panelistPermission, int attendeePermission, int role, double scale,
                                             QWidget *parent)
    : CBaseScaleWgt(parent),
      m_nPanelistPermission(panelistPermission),
      m_nAttendeePermission(attendeePermission),
      m_nRole(role)
{
    CChatEmoji::initResources();
    qRegisterMetaType<Select_Type>("zv_app::views::Select_Type");
    setObjectName(QStringLiteral("CWebinarSearchNameDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    m_dScale = m_dScaleFactor;
    const double s = m_dScaleFactor;
    resize(170, 300);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 16, 1, 4);
    m_pSearchRow = new QWidget(this);
    m_pSearchRow->setObjectName(QStringLiteral("widget"));
    auto *rowLayout = new QHBoxLayout(m_pSearchRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    rowLayout->addSpacerItem(new QSpacerItem(16, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pLineEdit = new CSearchEdit(m_pSearchRow);
    m_pLineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_pLineEdit->setFocusPolicy(Qt::ClickFocus);
    m_pLineEdit->setScale(s);
    rowLayout->addWidget(m_pLineEdit);
    rowLayout->addSpacerItem(new QSpacerItem(16, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    layout->addWidget(m_pSearchRow);
    layout->addSpacerItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto caption = [&](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setFixedHeight(int(32 * s));
        layout->addWidget(label);
        return label;
    };
    auto check = [&](const char *name) {
        auto *box = new QCheckBox(this);
        box->setObjectName(QLatin1String(name));
        box->setCheckable(true);
        box->setChecked(true);
        box->setFixedHeight(int(32 * s));
        box->setCursor(Qt::PointingHandCursor);
        layout->addWidget(box);
        return box;
    };
    m_pOnlyPublic = caption("label_onlypublic");
    m_pCheckAll = check("checkBox_all");
    m_pCheckAllPanelist = check("checkBox_all_panelist");
    m_pOnlyHost = caption("label_onlychathost");
    m_pPanelist = caption("label_panelist");
    m_pListView = new QListView(this);
    m_pListView->setObjectName(QStringLiteral("listView"));
    m_pListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pListView->setMouseTracking(true);
    m_pListView->setCursor(Qt::PointingHandCursor);
    m_pListView->setItemDelegate(new CWebinarDelegate(s, m_pListView));
    layout->addWidget(m_pListView);

    m_pModel = new QStandardItemModel(this);
    m_pProxy = new QSortFilterProxyModel(this);
    m_pProxy->setSourceModel(m_pModel);
    m_pProxy->setFilterKeyColumn(0);
    m_pProxy->setFilterRole(Qt::DisplayRole);
    m_pProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_pListView->setModel(m_pProxy);

    setFixedWidth(int(170 * s));
    setMinimumHeight(0);
    setMaximumHeight(int(320 * s));
    loadStyleSheet(QStringLiteral(":/resources/qss/webinar-search-name-dlg.qss"));
    m_pLineEdit->installEventFilter(this);
    updateRoleView();
    slotOnLanguageChanged();

    connect(m_pLineEdit, &QLineEdit::textChanged, this, &CWebinarSearchNameDlg::on_lineEdit_textChanged);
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
    if (!m_pLineEdit->hasFocus())
        m_pLineEdit->onFocusOut();
}

bool CWebinarSearchNameDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pLineEdit) {
        if (event->type() == QEvent::FocusIn)
            m_pLineEdit->onFocusIn();
        else if (event->type() == QEvent::FocusOut)
            m_pLineEdit->onFocusOut();
    }
    return CBaseScaleWgt::eventFilter(watched, event);
}

void CWebinarSearchNameDlg::updateRoleView()
{
    const int own = m_nRole == 1 ? m_nPanelistPermission : m_nAttendeePermission;
    // search row, "Publicly Only", "All", "All panelists", "Chat with host only", "Panelist"
    bool v[6] = {true, true, true, true, true, true};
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
        const bool hit = item->data(Qt::UserRole).toString().trimmed() == userId.trimmed();
        item->setData(hit, Qt::UserRole + 2);
        matched = matched || hit;
    }
    if (!matched && selectType > 1)
        emit signal_webinar_selectConversation(QString(), QString(), SelectAll);
}

void CWebinarSearchNameDlg::adjustHeight()
{
    const double s = m_dScale;
    int h = 0;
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

void CWebinarSearchNameDlg::on_lineEdit_textChanged(const QString &str)
{
    m_pProxy->setFilterFixedString(str);
}

void CWebinarSearchNameDlg::on_listView_pressed(const QModelIndex &index)
{
    const QModelIndex source = m_pProxy->mapToSource(index);
    QStandardItem *item = m_pModel->itemFromIndex(source);
    if (!item || item->data(Qt::UserRole + 2).toBool())
        return;
    emit signal_webinar_selectConversation(item->text(), item->data(Qt::UserRole).toString(), SelectPerson);
    close();
}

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
