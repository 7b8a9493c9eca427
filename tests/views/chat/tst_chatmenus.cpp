// The chat's permission and send-key menus and its recipient pickers.

#include "views/chat/cmenusendpermissionswidget.h"
#include "views/chat/cmenusendsettingwidget.h"
#include "views/chat/csearchnamedlg.h"
#include "views/chat/cwebinarmenusendpermissionswidget.h"
#include "views/chat/cwebinarsearchnamedlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

using namespace zv_app::views;

namespace {

// Builds a list member whose id is derived from its name, so member("Bob") carries "kx-Bob" and a
// test can select or compare by id without keeping the member. The name must not be null, because
// it is turned into a std::string. Role defaults to 1; the webinar tests also pass 0 and 2.
CChatMemberInfo member(const char *name, int role = 1)
{
    CChatMemberInfo m;
    m.name = name;
    m.kxUserId = std::string("kx-") + name;
    m.role = role;
    return m;
}

// Reads through the proxy rather than the source model, so the result reflects both the current
// filter and the order the view would show.
QStringList shownNames(QSortFilterProxyModel *proxy)
{
    QStringList names;
    for (int row = 0; row < proxy->rowCount(); ++row)
        names << proxy->index(row, 0).data().toString();
    return names;
}

// Returns an index of the proxy, not of the source model, which is the kind of index the tests
// hand to on_listView_pressed. With duplicate names the first row wins; a name that is filtered
// out gives an invalid index.
QModelIndex proxyRowOf(QSortFilterProxyModel *proxy, const QString &name)
{
    for (int row = 0; row < proxy->rowCount(); ++row)
        if (proxy->index(row, 0).data().toString() == name)
            return proxy->index(row, 0);
    return {};
}

} // namespace

// Each test builds its own widgets and shares no state with the others, so they can run singly or
// in any order. Qt Test pairs a function with its table through the _data suffix, so both must be
// renamed together.
class TstChatMenus : public QObject
{
    Q_OBJECT

private slots:
    void meetingMenuChecksTheCurrentChoice_data();
    void meetingMenuChecksTheCurrentChoice();
    void currentEntryStaysAndNewEntryEmits();
    void webinarMenuChecksEachGroup();
    void sendKeyMenuNeverOffersTheCurrentKey();
    void meetingPickerFiltersAndChooses();
    void meetingPickerFallsBackToEveryone();
    void meetingPickerHeight();
    void webinarPickerByRoleAndPermission_data();
    void webinarPickerByRoleAndPermission();
    void webinarPickerAllAndPanelists();
};

void TstChatMenus::meetingMenuChecksTheCurrentChoice_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("checked");
    QTest::newRow("public and private") << 1 << "m_allallowed";
    QTest::newRow("public only") << 2 << "m_onlypublic";
    QTest::newRow("no chat") << 0 << "m_alldisabled";
    // A value without an entry, such as 7, must leave the whole menu unchecked rather than fall
    // back to some default.
    QTest::newRow("unknown") << 7 << "";
}

void TstChatMenus::meetingMenuChecksTheCurrentChoice()
{
    QFETCH(int, current);
    QFETCH(QString, checked);
    CMenuSendPermissionsWidget menu(current, 1.0);
    // Gathers the names of all checked boxes instead of testing the expected one, so a menu that
    // checks two entries at once fails as well.
    QStringList on;
    for (QCheckBox *box : menu.findChildren<QCheckBox *>())
        if (box->isChecked())
            on << box->objectName();
    // The empty string has to become an empty list here: a list holding one empty string has size
    // 1 and would not equal the empty result.
    QCOMPARE(on, checked.isEmpty() ? QStringList() : QStringList{checked});
}

void TstChatMenus::currentEntryStaysAndNewEntryEmits()
{
    CMenuSendPermissionsWidget menu(1, 1.0);
    // The menu has to be shown first, otherwise the later check that it has closed would pass
    // without anything happening.
    menu.show();
    QSignalSpy allAllowed(&menu, &CMenuSendPermissionsWidget::signal_clicked_allallowed);
    QSignalSpy onlyPublic(&menu, &CMenuSendPermissionsWidget::signal_clicked_onlypublic);
    // A click on a checked box would normally uncheck it. For the entry already in force the menu
    // must restore the check mark, stay open and emit nothing.
    menu.entry(1)->click();
    QVERIFY(menu.entry(1)->isChecked());
    QVERIFY(menu.isVisible());
    QCOMPARE(allAllowed.count(), 0);
    menu.entry(2)->click();
    QCOMPARE(onlyPublic.count(), 1);
    QVERIFY(!menu.isVisible());
}

void TstChatMenus::webinarMenuChecksEachGroup()
{
    // The two groups are independent: 3 is the panelists' choice and 4 the attendees', and each
    // must be checked in its own group.
    CWebinarMenuSendPermissionsWidget menu(3, 4, 1.0);
    QVERIFY(menu.panelistEntry(3)->isChecked());
    QVERIFY(menu.attendeeEntry(4)->isChecked());
    CWebinarMenuSendPermissionsWidget normalised(1, 1, 1.0);
    // An attendee value of 1 matches none of the four attendee entries, so the group must show no
    // check mark at all.
    for (int v : {2, 4, 3, 0})
        QVERIFY(!normalised.attendeeEntry(v)->isChecked());
    menu.show();
    QSignalSpy toHost(&menu, &CWebinarMenuSendPermissionsWidget::signal_clicked_onlywithhost_attendee);
    menu.attendeeEntry(3)->click();
    QCOMPARE(toHost.count(), 1);
    QVERIFY(!menu.isVisible());
}

void TstChatMenus::sendKeyMenuNeverOffersTheCurrentKey()
{
    CMenuSendSettingWidget enter(0, 1.0);
    // The key in use is checked and disabled at once. Disabling is what keeps a click from
    // toggling it, since a disabled button ignores click().
    QVERIFY(enter.enterEntry()->isChecked() && !enter.enterEntry()->isEnabled());
    QVERIFY(!enter.ctrlEnterEntry()->isChecked() && enter.ctrlEnterEntry()->isEnabled());
    CMenuSendSettingWidget ctrl(1, 1.0);
    QVERIFY(ctrl.ctrlEnterEntry()->isChecked() && !ctrl.ctrlEnterEntry()->isEnabled());
    ctrl.show();
    QSignalSpy toEnter(&ctrl, &CMenuSendSettingWidget::signal_clicked_enter);
    ctrl.enterEntry()->click();
    QCOMPARE(toEnter.count(), 1);
    QVERIFY(!ctrl.isVisible());
}

void TstChatMenus::meetingPickerFiltersAndChooses()
{
    // The picker deletes itself after a choice, so it must live on the heap. QPointer turns null
    // when that happens, which the last check waits for.
    QPointer<CSearchNameDlg> picker = new CSearchNameDlg(1.0);
    for (const char *name : {"Alice", "alina", "Bob", "a*b?[c]", "Zed*"})
        picker->addMember(member(name));
    // The id is padded with blanks on purpose. It must still find Bob, which shows again below
    // when pressing Bob is treated as pressing the current receiver.
    picker->setSelected(1, QStringLiteral(" kx-Bob "));
    QVERIFY(!picker->allBox()->isChecked());
    picker->on_lineEdit_textChanged(QStringLiteral("ALI"));
    QCOMPARE(shownNames(picker->proxy()), (QStringList{"Alice", "alina"}));
    // Wildcard characters are letters like any other.
    picker->on_lineEdit_textChanged(QStringLiteral("*"));
    QCOMPARE(shownNames(picker->proxy()), (QStringList{"a*b?[c]", "Zed*"}));
    // As a regular expression an unclosed bracket would be invalid; taken literally it finds the
    // one name containing "[c".
    picker->on_lineEdit_textChanged(QStringLiteral("[c"));
    QCOMPARE(shownNames(picker->proxy()), QStringList{"a*b?[c]"});
    picker->on_lineEdit_textChanged(QString());
    QCOMPARE(picker->proxy()->rowCount(), 5);

    picker->show();
    QSignalSpy chosen(picker.data(), &CSearchNameDlg::signal_selectConversation);
    picker->on_listView_pressed(proxyRowOf(picker->proxy(), QStringLiteral("Bob"))); // the current receiver
    QCOMPARE(chosen.count(), 0);
    picker->on_listView_pressed(proxyRowOf(picker->proxy(), QStringLiteral("alina")));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("alina"));
    QCOMPARE(chosen.at(0).at(1).toString(), QStringLiteral("kx-alina"));
    // Deletion is not expected to be complete when the press returns, so this keeps processing
    // events until the pointer clears or the wait times out.
    QTRY_VERIFY(picker.isNull());
}

void TstChatMenus::meetingPickerFallsBackToEveryone()
{
    CSearchNameDlg picker(1.0);
    picker.addMember(member("Alice"));
    QSignalSpy chosen(&picker, &CSearchNameDlg::signal_selectConversation);
    // An id that is not in the list makes the picker fall back to everyone and report it once,
    // with both name and id empty, so that its owner learns the receiver has changed.
    picker.setSelected(1, QStringLiteral("kx-gone"));
    QCOMPARE(chosen.count(), 1);
    QVERIFY(chosen.at(0).at(0).toString().isEmpty() && chosen.at(0).at(1).toString().isEmpty());
    // Selecting everyone directly updates the box but emits nothing, so the count stays at 1.
    picker.setSelected(0, QString());
    QVERIFY(picker.allBox()->isChecked());
    QCOMPARE(chosen.count(), 1);
    // Unchecking "All" by clicking it keeps it checked and the picker open.
    picker.show();
    picker.allBox()->click();
    QVERIFY(picker.allBox()->isChecked());
    QCOMPARE(chosen.count(), 1);
}

void TstChatMenus::meetingPickerHeight()
{
    CSearchNameDlg empty(1.0);
    empty.adjustHeight();
    QCOMPARE(empty.height(), 80);
    CSearchNameDlg full(1.0);
    for (int i = 0; i < 10; ++i)
        full.addMember(member(qPrintable(QStringLiteral("P%1").arg(i))));
    // The request grows by 32 per member above a base of 80: four members would ask for 208, five
    // for 240, so the cap of 220 takes effect from the fifth.
    full.adjustHeight();
    QCOMPARE(full.height(), 220); // 32 x 10 + 80 = 400 asked, capped
    QCOMPARE(full.width(), 170);
}

void TstChatMenus::webinarPickerByRoleAndPermission_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("panelist");
    QTest::addColumn<int>("attendee");
    QTest::addColumn<QString>("visible"); // search, publicOnly, all, allPanelists, hostOnly, panelist
    QTest::addColumn<int>("listed");
    QTest::newRow("host") << 0 << 1 << 2 << "101101" << 3;
    QTest::newRow("panelist, everyone with private") << 1 << 1 << 2 << "101101" << 3;
    // Compared with the row above, just the panelist permission changes, from 1 to 2. That
    // replaces the search row with the public-only label and shortens the list from three members
    // to one.
    QTest::newRow("panelist, public only") << 1 << 2 << 2 << "011101" << 1;
    QTest::newRow("attendee, everyone") << 2 << 1 << 2 << "011101" << 1;
    // For an attendee the third column decides: 2 offers everyone and the panelists, 4 drops the
    // everyone box, and 3 leaves the host-only label with the panelist label.
    QTest::newRow("attendee, panelists") << 2 << 1 << 4 << "010101" << 1;
    QTest::newRow("attendee, host only") << 2 << 1 << 3 << "000011" << 1;
}

void TstChatMenus::webinarPickerByRoleAndPermission()
{
    QFETCH(int, role);
    QFETCH(int, panelist);
    QFETCH(int, attendee);
    QFETCH(QString, visible);
    QFETCH(int, listed);
    // The constructor takes panelist, attendee, role, whereas the table lists role first. All
    // three are ints, so the compiler would not notice a swap.
    CWebinarSearchNameDlg picker(panelist, attendee, role, 1.0);
    picker.addMember(member("Helen", 0));
    picker.addMember(member("Pat", 1));
    picker.addMember(member("Ann", 2));
    QCOMPARE(picker.model()->rowCount(), listed);
    // The order of this array gives each digit of the expected string its meaning; moving an entry
    // means rewriting the table.
    const QWidget *parts[6] = {picker.searchRow(),      picker.onlyPublicLabel(), picker.allBox(),
                               picker.allPanelistBox(), picker.onlyHostLabel(),   picker.panelistLabel()};
    QString seen;
    for (const QWidget *w : parts)
        seen += w->isVisibleTo(&picker) ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(seen, visible);
}

void TstChatMenus::webinarPickerAllAndPanelists()
{
    CWebinarSearchNameDlg picker(1, 2, 0, 1.0);
    picker.addMember(member("Helen", 0));
    picker.addMember(member("Pat", 1));
    QSignalSpy chosen(&picker, &CWebinarSearchNameDlg::signal_webinar_selectConversation);
    picker.setSelected(SelectAllPanelists, QString());
    QVERIFY(!picker.allBox()->isChecked() && picker.allPanelistBox()->isChecked());
    picker.setSelected(SelectPerson, QStringLiteral("kx-Pat"));
    QVERIFY(!picker.allBox()->isChecked() && !picker.allPanelistBox()->isChecked());
    // Pat was added second and is expected in row 1, where this data role must be true for the
    // selected person.
    QCOMPARE(picker.model()->item(1)->data(Qt::UserRole + 2).toBool(), true);
    // Selections made from code that find their target stay silent; the fallback below is the
    // first to emit.
    QCOMPARE(chosen.count(), 0);
    picker.setSelected(SelectPerson, QStringLiteral("kx-gone"));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(2).value<Select_Type>(), SelectAll);
    picker.show();
    // The fallback left everyone selected, so this click must both report the panelists and clear
    // the other box.
    picker.allPanelistBox()->click();
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.at(1).at(2).value<Select_Type>(), SelectAllPanelists);
    QVERIFY(!picker.allBox()->isChecked());
}

QTEST_MAIN(TstChatMenus)
#include "tst_chatmenus.moc"
