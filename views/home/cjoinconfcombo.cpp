/*
 * Couples an editable combo box to a list widget whose rows are custom widgets, and keeps the rows
 * in step with the stored meeting history. The list has to be built first, since rows added before
 * that are dropped. Each row's remove signal takes its item out of the list and then erases the
 * number from the configuration. The last scale received is kept, so that rows added later are
 * built at the same size as those already there.
 */
#include "views/home/cjoinconfcombo.h"

#include "custom_controls/ctouchline.h"
#include "helpers/cuserconfigutils.h"
#include "views/base/cwidgetutils.h"
#include "views/home/cjoinconflistitemwidget.h"

#include <QBrush>
#include <QDebug>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QStyle>

CJoinConfCombo::CJoinConfCombo(QWidget *parent)
    : QComboBox(parent)
{
}

void CJoinConfCombo::initListView()
{
    m_pListWidget = new QListWidget(this);
    // A convenience view such as QListWidget brings its own model, which the combo box must be
    // given before the view.
    setModel(m_pListWidget->model());
    setView(m_pListWidget);
    setLineEdit(new zv_app::custom_controls::CTouchLine(this));
    // The style greys the empty field, and so its placeholder, through the box's emptyText property.
    zv_app::views::CWidgetUtils::markEmptyText(this);
}

void CJoinConfCombo::addHistoryItem(const QPair<QString, QString> &entry)
{
    if (!m_pListWidget)
        return;
    // The scale is 0 until onScreenChanged first runs; such rows are built at 1.0 and resized
    // later by rescaleItems.
    const double scale = m_dScale > 0 ? m_dScale : 1.0;
    auto *row = new CJoinConfListItemWidget(this, scale);
    // The item's text is what picking the row puts into the edit field: the number alone.
    auto *item = new QListWidgetItem(entry.first, m_pListWidget);
    // The row widget shows the number and title itself; the item's own text, drawn by the list beneath the
    // transparent row, would show through it at another size.
    item->setForeground(QBrush(Qt::transparent));
    row->m_qstrTitle = entry.second;
    row->updateTitleLabel();
    row->numberLabel()->setText(entry.first);
    row->adjustSize();
    // The height is read only after the title and number are set, and the item takes it because
    // the list sizes its lines by the item, not by the widget on it.
    item->setSizeHint(QSize(item->sizeHint().width(), row->sizeHint().height()));
    m_pListWidget->setItemWidget(item, row);
    QPointer<CJoinConfCombo> combo(this);
    const QString number = entry.first;
    connect(row, &CJoinConfListItemWidget::signal_remove, this, [combo, item, number]() {
        if (!combo)
            return;
        QListWidget *list = combo->m_pListWidget;
        // takeItem gives up the list's ownership, so the item has to be deleted by hand below.
        list->takeItem(list->row(item));
        combo->hidePopup();
        delete item;
        removeFromHistory(number);
    });
}

void CJoinConfCombo::removeFromHistory(const QString &number)
{
    zv_app::helpers::CUserConfigUtils *config = zv_app::helpers::CUserConfigUtils::instance();
    if (!config)
        return;
    QList<QPair<QString, QString>> ids = config->getConferenceIds();
    // Going backwards keeps the indexes still to be visited valid after a removal: with 5, 7, 7
    // and number 7, indexes 2 and 1 go and 5 is left.
    for (int i = ids.size() - 1; i >= 0; --i) {
        if (ids.at(i).first == number)
            ids.removeAt(i);
    }
    config->setConferenceIds(ids);
    qInfo() << "Removed conf number from history list:" << number << ", left:" << ids.size();
}

void CJoinConfCombo::showPopup()
{
    QStringList numbers;
    for (int i = 0; i < count(); ++i)
        numbers << itemText(i);
    qInfo() << "Recent conf numbers shown:" << numbers;
    QComboBox::showPopup();
}

void CJoinConfCombo::setPlaceholderText(const QString &text)
{
    if (lineEdit())
        lineEdit()->setPlaceholderText(text);
}

void CJoinConfCombo::onScreenChanged(double scale)
{
    m_dScale = scale;
    setStyleSheet(QString());
    zv_app::views::CWidgetUtils::setStyleWithScale(this, QStringLiteral(":/resources/qss/join-conf-combo.qss"), scale);
    rescaleItems();
}

void CJoinConfCombo::rescaleItems()
{
    if (!m_pListWidget)
        return;
    const double scale = m_dScale > 0 ? m_dScale : 1.0;
    for (int i = 0; i < m_pListWidget->count(); ++i) {
        QListWidgetItem *item = m_pListWidget->item(i);
        // The cast gives null for an item without a row widget, which is then left as it is.
        if (auto *row = qobject_cast<CJoinConfListItemWidget *>(m_pListWidget->itemWidget(item))) {
            row->setScale(scale);
            item->setSizeHint(QSize(item->sizeHint().width(), row->sizeHint().height()));
        }
    }
}
