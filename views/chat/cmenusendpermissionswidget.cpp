/*
 * Builds a popup column of check boxes in which the current permission is ticked, and turns a
 * click on another entry into a signal. The public constructor delegates the window, style sheet
 * and layout to the protected one, adds a caption and three entries, and lets finishEntries tick
 * the current value. m_entries ties a box to its group and value, so later lookups go through it
 * and not through kept pointers. A click passes through choose, which either restores the tick or
 * hides the menu and lets the signal out.
 */
#include "views/chat/cmenusendpermissionswidget.h"

#include "views/chat/cchatemoji.h"

#include "models/settings/clinguist.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CMenuSendPermissionsWidget::CMenuSendPermissionsWidget(int current, double scale, QWidget *parent)
    : CMenuSendPermissionsWidget(Mode::Meeting, scale, parent)
{
    m_des = addCaption("m_des");
    using W = CMenuSendPermissionsWidget;
    connect(addEntry("m_allallowed", FirstGroup, kAllAllowed), &QCheckBox::clicked, this, &W::slot_clicked_allallowed);
    connect(addEntry("m_onlypublic", FirstGroup, kOnlyPublic), &QCheckBox::clicked, this, &W::slot_clicked_onlypublic);
    connect(addEntry("m_alldisabled", FirstGroup, kAllDisabled), &QCheckBox::clicked, this,
            &W::slot_clicked_alldisabled);
    // The meeting has no entries in the second group, so -1 finds nothing and ticks nothing. A
    // current value without an entry, such as 3, leaves the three boxes unticked.
    finishEntries(current, -1);
    // The texts go in before adjustSize, which needs them to work out the width.
    slotOnLanguageChanged();
    adjustSize();
}

CMenuSendPermissionsWidget::CMenuSendPermissionsWidget(Mode mode, double scale, QWidget *parent)
    : CBaseScaleWgt(parent)
{
    CChatEmoji::initResources();
    const bool webinar = mode == Mode::Webinar;
    setObjectName(webinar ? QStringLiteral("CWebinarMenuSendPermissionsWidget")
                          : QStringLiteral("CMenuSendPermissionsWidget"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::WindowFlags(0x813));
    // Set before captions and entries are added, because their sizes are multiplied by it: at 1.5
    // an entry is 48 high and at least 240 wide. Zero or a negative scale counts as 1.0.
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    loadStyleSheet(webinar ? QStringLiteral(":/resources/qss/webinar-menu-sendpermissions-widget.qss")
                           : QStringLiteral(":/resources/qss/menu-sendpermissions-widget.qss"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
}

QLabel *CMenuSendPermissionsWidget::addCaption(const char *name)
{
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(int(160 * m_dScaleFactor));
    label->setFixedHeight(int(24 * m_dScaleFactor));
    layout()->addWidget(label);
    return label;
}

QCheckBox *CMenuSendPermissionsWidget::addEntry(const char *name, Group group, int value,
                                                const std::function<void()> &chosen)
{
    auto *box = new QCheckBox(this);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(int(160 * m_dScaleFactor));
    box->setFixedHeight(int(32 * m_dScaleFactor));
    box->setCursor(Qt::PointingHandCursor);
    layout()->addWidget(box);
    // The menu owns the box as its parent; the list just points to it.
    m_entries.append({box, group, value});
    if (chosen) {
        connect(box, &QCheckBox::clicked, this, [this, box, chosen] {
            if (choose(box))
                chosen();
        });
    }
    return box;
}

QCheckBox *CMenuSendPermissionsWidget::entryOf(Group group, int value) const
{
    for (const Entry &e : m_entries)
        if (e.group == group && e.value == value)
            return e.box;
    return nullptr;
}

// Sets no text itself, so the constructor must still call slotOnLanguageChanged.
void CMenuSendPermissionsWidget::finishEntries(int currentFirst, int currentSecond)
{
    if (QCheckBox *box = entryOf(FirstGroup, currentFirst))
        box->setChecked(true);
    if (QCheckBox *box = entryOf(SecondGroup, currentSecond))
        box->setChecked(true);
    // The slot is virtual, so a language change reaches a subclass's override through this one
    // connection.
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CMenuSendPermissionsWidget::slotOnLanguageChanged);
}

QCheckBox *CMenuSendPermissionsWidget::entry(int value) const
{
    return entryOf(FirstGroup, value);
}

// Needs m_des and the three meeting entries, which the public constructor creates. A subclass
// built through the mode constructor has to override this, or the null pointers are dereferenced.
void CMenuSendPermissionsWidget::slotOnLanguageChanged()
{
    m_des->setText(tr("Message permissions in the meeting"));
    entry(kAllAllowed)->setText(tr("Publicly and Privately"));
    entry(kOnlyPublic)->setText(tr("Publicly Only"));
    entry(kAllDisabled)->setText(tr("No Chat"));
}

bool CMenuSendPermissionsWidget::choose(QCheckBox *box)
{
    // The box has already toggled when clicked arrives, so unticked here means it was ticked
    // before. setChecked does not emit clicked, so restoring the tick cannot call back into this
    // method.
    if (!box->isChecked()) {
        // The current choice was clicked: it stays the choice.
        box->setChecked(true);
        return false;
    }
    // Hiding does not trigger WA_DeleteOnClose, so the menu still exists when the caller emits its
    // signal.
    hide();
    return true;
}

void CMenuSendPermissionsWidget::slot_clicked_allallowed()
{
    if (choose(entry(kAllAllowed)))
        emit signal_clicked_allallowed();
}

void CMenuSendPermissionsWidget::slot_clicked_onlypublic()
{
    if (choose(entry(kOnlyPublic)))
        emit signal_clicked_onlypublic();
}

void CMenuSendPermissionsWidget::slot_clicked_alldisabled()
{
    if (choose(entry(kAllDisabled)))
        emit signal_clicked_alldisabled();
}

// A QWidget subclass does not draw its style sheet background by itself; this asks the style to do
// it.
void CMenuSendPermissionsWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace views
} // namespace zv_app
