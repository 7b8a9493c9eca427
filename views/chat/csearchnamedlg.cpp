/*
 * Shows a searchable list of members under an "All" box and reports the picked one, or two empty
 * strings for everyone. The constructors build the search row, the box and the list in that order,
 * which is also their order on screen. The owner then calls addMember for the members, setSelected
 * to tick the current receiver, and adjustHeight to fit the window. The view shows a filtering
 * proxy over the item model, so view rows must be mapped back before an item is read. A pick emits
 * its signal and closes the window.
 */
#include "views/chat/csearchnamedlg.h"

#include "views/chat/cchatemoji.h"

#include "models/settings/clinguist.h"
#include "views/chat/csearchedit.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CSearchNameDlg::CSearchNameDlg(double scale, QWidget *parent)
    : CSearchNameDlg(Mode::Meeting, scale, parent)
{
    const double s = m_dScale;
    m_pCheckAll = addCheck("checkBox_all");
    addList();
    m_pLineEdit->setFixedHeight(int(24 * s));
    m_pSearchRow->setFixedHeight(int(24 * s));
    m_pListView->setIconSize(QSize(int(16 * s), int(16 * s)));
    finishSetup(220, QStringLiteral(":/resources/qss/search-name-dlg.qss"));
    slotOnLanguageChanged();

    connect(m_pListView, &QListView::pressed, this, &CSearchNameDlg::on_listView_pressed);
    connect(m_pCheckAll, &QCheckBox::clicked, this, &CSearchNameDlg::on_checkBox_all_clicked);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CSearchNameDlg::slotOnLanguageChanged);
}

CSearchNameDlg::CSearchNameDlg(Mode mode, double scale, QWidget *parent)
    : CBaseScaleWgt(parent)
{
    CChatEmoji::initResources();
    setObjectName(mode == Mode::Webinar ? QStringLiteral("CWebinarSearchNameDlg") : QStringLiteral("CSearchNameDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Lets the style sheet paint the background without a paintEvent of its own.
    setAttribute(Qt::WA_StyledBackground);
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    m_dScale = m_dScaleFactor;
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
    // The field takes focus by a click but not by Tab.
    m_pLineEdit->setFocusPolicy(Qt::ClickFocus);
    m_pLineEdit->setScale(m_dScale);
    rowLayout->addWidget(m_pLineEdit);
    rowLayout->addSpacerItem(new QSpacerItem(16, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    layout->addWidget(m_pSearchRow);
    layout->addSpacerItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed));
}

QCheckBox *CSearchNameDlg::addCheck(const char *name)
{
    auto *box = new QCheckBox(this);
    box->setObjectName(QLatin1String(name));
    box->setCheckable(true);
    // Everyone is the choice until setSelected says otherwise.
    box->setChecked(true);
    box->setFixedHeight(int(32 * m_dScale));
    box->setCursor(Qt::PointingHandCursor);
    layout()->addWidget(box);
    return box;
}

void CSearchNameDlg::addList()
{
    m_pListView = new QListView(this);
    m_pListView->setObjectName(QStringLiteral("listView"));
    m_pListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pListView->setCursor(Qt::PointingHandCursor);
    layout()->addWidget(m_pListView);

    m_pModel = new QStandardItemModel(this);
    m_pProxy = new QSortFilterProxyModel(this);
    // Typing hides rows in the proxy alone; the model keeps all members and their check states.
    m_pProxy->setSourceModel(m_pModel);
    m_pProxy->setFilterKeyColumn(0);
    m_pProxy->setFilterRole(Qt::DisplayRole);
    m_pProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_pListView->setModel(m_pProxy);
}

// Fixes the width and caps the height: a maximum of 220 at scale 1.5 becomes 330. The minimum of 0
// leaves adjustHeight free to go lower.
void CSearchNameDlg::finishSetup(int maximumHeight, const QString &styleSheet)
{
    setFixedWidth(int(170 * m_dScale));
    setMinimumHeight(0);
    setMaximumHeight(int(maximumHeight * m_dScale));
    loadStyleSheet(styleSheet);
    // This filter is what tells the search field about gaining and losing focus.
    m_pLineEdit->installEventFilter(this);
    connect(m_pLineEdit, &QLineEdit::textChanged, this, &CSearchNameDlg::on_lineEdit_textChanged);
}

void CSearchNameDlg::slotOnLanguageChanged()
{
    m_pCheckAll->setText(tr("All"));
    // onFocusOut renews the placeholder in the new language. It is skipped while the user is in
    // the field, since it would also hide the clear button.
    if (!m_pLineEdit->hasFocus())
        m_pLineEdit->onFocusOut();
}

bool CSearchNameDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pLineEdit) {
        if (event->type() == QEvent::FocusIn)
            m_pLineEdit->onFocusIn();
        else if (event->type() == QEvent::FocusOut)
            m_pLineEdit->onFocusOut();
    }
    // The focus events are only observed, not consumed here, so the field can still act on them.
    return CBaseScaleWgt::eventFilter(watched, event);
}

// Stores the user id under Qt::UserRole, where setSelected and on_listView_pressed read it. The
// model takes ownership of the item. Ids are not checked for duplicates, so adding a member twice
// gives two rows.
void CSearchNameDlg::addMember(const CChatMemberInfo &member)
{
    auto *item = new QStandardItem(QString::fromStdString(member.name));
    item->setData(QString::fromStdString(member.kxUserId), Qt::UserRole);
    item->setCheckable(true);
    item->setEditable(false);
    m_pModel->appendRow(item);
}

// Call this after the members are added: with mode 1 and an empty list nothing matches, and the
// receiver falls back to everyone. A mode below 1 ticks "All" and never emits. With mode 1, id
// "42" and rows "7" and "42", the second row is ticked and no signal goes out.
void CSearchNameDlg::setSelected(int mode, const QString &userId)
{
    m_pCheckAll->setChecked(mode < 1);
    bool matched = false;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        QStandardItem *item = m_pModel->item(row);
        const bool hit = item->data(Qt::UserRole).toString().trimmed() == userId.trimmed();
        item->setCheckState(hit ? Qt::Checked : Qt::Unchecked);
        matched = matched || hit;
    }
    if (!matched && mode > 0)
        emit signal_selectConversation(QString(), QString()); // the receiver has left: back to everyone
}

void CSearchNameDlg::adjustHeight()
{
    const double s = m_dScale;
    const int rows = m_pModel->rowCount();
    const int chrome = int(56 * s + 24);
    // At scale 1 the parts around the list take 56 + 24 = 80, so three rows give 96 + 80 = 176.
    // Five would need 240 and are cut to the maximum of 220. Rows are counted in the model, so a
    // search does not shrink the window.
    const int h = rows == 0 ? chrome : int(32 * s * rows + chrome);
    resize(int(170 * s), qMin(h, maximumHeight()));
}

void CSearchNameDlg::on_lineEdit_textChanged(const QString &str)
{
    // A plain contains-match: "*", "?" or "[" in a name are letters like any other.
    m_pProxy->setFilterFixedString(str);
}

void CSearchNameDlg::on_listView_pressed(const QModelIndex &index)
{
    // With a filter active, row 0 of the view may be row 3 of the model.
    const QModelIndex source = m_pProxy->mapToSource(index);
    QStandardItem *item = m_pModel->itemFromIndex(source);
    // An index without an item gives null. A ticked item is the current receiver, so the picker
    // stays open. pressed arrives before the release that could toggle the item, so the state read
    // is the one from before this click.
    if (!item || item->checkState() == Qt::Checked)
        return;
    emit signal_selectConversation(item->text(), item->data(Qt::UserRole).toString());
    // Comes last, because closing also has the window deleted through WA_DeleteOnClose.
    close();
}

void CSearchNameDlg::on_checkBox_all_clicked()
{
    // The box has toggled before clicked arrives, so ticked means everyone was newly chosen.
    // Unticked means "All" was already the choice, and the tick is put back.
    if (m_pCheckAll->isChecked()) {
        emit signal_selectConversation(QString(), QString());
        close();
    } else {
        m_pCheckAll->setChecked(true);
    }
}

} // namespace views
} // namespace zv_app
