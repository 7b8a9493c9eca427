// The call cards and small meeting dialogs on their own: share texts, copy buttons, the rename rule, the check-in
// list and its painting, the QR code, and what a window-manager close does to the reused cards.
#include "../base/alerttesthelpers.h"
#include "custom_controls/cclearline.h"
#include "custom_controls/qrcodegenerate.h"
#include "views/cards/callcheckinroomwidget.h"
#include "views/cards/callwarmupimagewidget.h"
#include "views/cards/cchangenamewidget.h"
#include "views/cards/ccheckindlg.h"
#include "views/cards/ccheckininfowidget.h"
#include "views/cards/ccheckinitemdelegate.h"
#include "views/cards/ccheckinitemlistmodel.h"
#include "views/cards/ccheckinitemlistview.h"
#include "views/cards/cconferencewebinarinfowidget.h"
#include "views/cards/cconfextenddlg.h"
#include "views/cards/cwarmupinfowidget.h"
#include "zvsdk/zvtext.h"

#include <QClipboard>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace zv_app::views;
using zv::engine::copyText;
using zv::engine::ZVConferenceSharingInfo;

namespace {

// A full sharing record: every item titled by the engine, password visible, sharing allowed.
ZVConferenceSharingInfo sharing()
{
    // The captions (reservedText1) and the password flag (reservedItem2.reservedFlag1) are not set
    // here, so a test that depends on one of them sets it on its own copy of the record.
    ZVConferenceSharingInfo info;
    copyText(info.confName.value, "Weekly review");
    copyText(info.confTime.value, "2026-12-15 15:30 - 17:00");
    copyText(info.numericId.value, "9001003");
    copyText(info.reservedItem2.value, "4321");
    copyText(info.appJoinUrl.value, "https://127.0.0.1/join/9001003");
    copyText(info.allowToShareConfInfo, "true");
    // While this flag is off the share text has no live stream lines; shareText() turns it on for
    // the rows that give a live link.
    info.livingItem.reservedFlag1 = false;
    return info;
}

QString clipboardText()
{
    return QApplication::clipboard()->text();
}

// Types as a keyboard would, one character at a time, also outside ASCII.
void typeText(QWidget *widget, const QString &text)
{
    // The character travels as the event's text with an unknown key code, so it needs no matching
    // Qt key. The loop goes by UTF-16 units: the two characters of "李明" arrive as two key events,
    // and the edit's validator judges the text after each of them.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it runs before the slot of the same name, which then runs once for each row it
// added.
class TstCards : public QObject
{
    Q_OBJECT

private slots:
    void shareText_data();
    void shareText();
    void shareButtonFollowsShareEnabled_data();
    void shareButtonFollowsShareEnabled();
    void shareWindowNeverGetsHiddenPassword();
    void shareWindowFollowsCardAndSurvivesClose();
    void warmupCopyBeforeAnyInformation();
    void warmupInfoCopyButtons();
    void renameValidator_data();
    void renameValidator();
    void renameBlankNameAlerts();
    void renameFillsAndFollowsParent();
    void extendClosesOnlyByItsButtons();
    void checkInPromptAnswersOnce();
    void checkInListParsing_data();
    void checkInListParsing();
    void checkInListModel();
    void checkInRowsPaintTheirSeparators();
    void videoCell_data();
    void videoCell();
    void checkInRoomMirroringWithoutEngineCalls();
    void reusedCardsSurviveWindowManagerClose();
    void cardsKeepTheirLayoutAcrossScales();
    void qrCode();
    void webinarInfoCard();
};

void TstCards::shareText_data()
{
    QTest::addColumn<bool>("titled");
    QTest::addColumn<bool>("passwordVisible");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("liveUrl");
    QTest::addColumn<QString>("livePassword");
    QTest::addColumn<QString>("expected");
    // The head ends with a line break and the app part begins with one, which gives the blank line
    // between them. Password and description lines go in between, before that blank line, so a row
    // builds its expected text as head, optional lines, app, then the live stream part.
    const QString head =
        QStringLiteral("Name:Weekly review\r\nTime:2026-12-15 15:30 - 17:00\r\nMeeting ID:9001003\r\n");
    const QString app = QStringLiteral("\r\nMeeting URL for App:https://127.0.0.1/join/9001003\r\n");
    QTest::newRow("defaults, password hidden") << false << false << QString() << QString() << QString() << head + app;
    QTest::newRow("password shown") << false << true << QString() << QString() << QString()
                                    << head + QStringLiteral("Password:4321\r\n") + app;
    QTest::newRow("description") << false << false << QStringLiteral("Bring numbers") << QString() << QString()
                                 << head + QStringLiteral("Description:Bring numbers\r\n") + app;
    // A live link without a password gives the link line alone, with no empty password line after
    // it.
    QTest::newRow("live without password")
        << false << false << QString() << QStringLiteral("rtmp://live/1") << QString()
        << head + app + QStringLiteral("\r\nLive stream link:rtmp://live/1\r\n");
    QTest::newRow("live with password")
        << false << false << QString() << QStringLiteral("rtmp://live/1") << QStringLiteral("99")
        << head + app + QStringLiteral("\r\nLive stream link:rtmp://live/1\r\nLive stream password:99\r\n");
    // A caption from the record is followed by a colon and a blank ("Topic: Weekly review"), while
    // a built-in caption has the colon only ("Time:2026-12-15 15:30 - 17:00"). Time and number get
    // no caption in this row, so both styles meet in one text.
    QTest::newRow("engine titles") << true << true << QString() << QString() << QString()
                                   << QStringLiteral("Topic: Weekly review\r\nTime:2026-12-15 15:30 - 17:00\r\n"
                                                     "Meeting ID:9001003\r\nCode: 4321\r\n\r\n"
                                                     "Meeting URL for App:https://127.0.0.1/join/9001003\r\n");
}

void TstCards::shareText()
{
    QFETCH(bool, titled);
    QFETCH(bool, passwordVisible);
    QFETCH(QString, description);
    QFETCH(QString, liveUrl);
    QFETCH(QString, livePassword);
    QFETCH(QString, expected);
    ZVConferenceSharingInfo info = sharing();
    if (titled) {
        copyText(info.confName.reservedText1, "Topic");
        copyText(info.reservedItem2.reservedText1, "Code");
    }
    // The password text 4321 is in the record for every row; this flag alone decides whether it
    // reaches the share text.
    info.reservedItem2.reservedFlag1 = passwordVisible;
    copyText(info.reservedText1, description.toUtf8().constData());
    // The live flag follows from the link, so a row without a link also tests the switched-off
    // state.
    info.livingItem.reservedFlag1 = !liveUrl.isEmpty();
    copyText(info.livingItem.reservedText2, liveUrl.toUtf8().constData());
    copyText(info.livingItem.reservedText3, livePassword.toUtf8().constData());
    QCOMPARE(CallWarmupImageWidget::buildShareText(info), expected);
}

void TstCards::shareButtonFollowsShareEnabled_data()
{
    QTest::addColumn<QString>("shareEnabled");
    QTest::addColumn<bool>("shown");
    QTest::newRow("true") << QStringLiteral("true") << true;
    // The setting is text, not a bool, and just the exact lower-case "true" shows the button. A
    // comparison that ignored case or trimmed blanks would fail this row or the next.
    QTest::newRow("other case") << QStringLiteral("True") << false;
    QTest::newRow("blanks around") << QStringLiteral(" true") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("false") << QStringLiteral("false") << false;
}

void TstCards::shareButtonFollowsShareEnabled()
{
    QFETCH(QString, shareEnabled);
    QFETCH(bool, shown);
    CallWarmupImageWidget card;
    // The button starts hidden, before any record has arrived. isVisibleTo() asks whether it would
    // show if the card did, so the card itself need not be on screen.
    QVERIFY(!card.shareButton()->isVisibleTo(&card));
    ZVConferenceSharingInfo info = sharing();
    copyText(info.allowToShareConfInfo, shareEnabled.toUtf8().constData());
    card.onGetConferenceInfo(info);
    QCOMPARE(card.shareButton()->isVisibleTo(&card), shown);
    QCOMPARE(card.nameLabel()->text(), QStringLiteral("Weekly review"));
    QCOMPARE(card.startTimeLabel()->text(), QStringLiteral("2026-12-15 15:30 - 17:00"));
    QCOMPARE(card.meetingIdLabel()->text(), QStringLiteral("9001003"));
    QVERIFY(!card.durationRow()->isVisibleTo(&card));
    // An explicit call hides the button even when the record allowed sharing, which matters for
    // the "true" row, where it was visible until here.
    card.setShareButtonVisible(false);
    QVERIFY(!card.shareButton()->isVisibleTo(&card));
}

void TstCards::shareWindowNeverGetsHiddenPassword()
{
    CallWarmupImageWidget card;
    ZVConferenceSharingInfo info = sharing();
    // The record still holds 4321 while the flag says hidden. The card must hold it back from the
    // window altogether: field, row and message are checked one by one, because hiding the row
    // alone would still leave the password in the copied message.
    info.reservedItem2.reservedFlag1 = false;
    card.onGetConferenceInfo(info);
    card.show();
    card.shareButton()->click();
    // A guarded pointer, because the share window can delete itself when it is closed; a plain
    // pointer could not tell that.
    QPointer<CWarmupInfoWidget> share = card.warmupInfoWidget();
    QVERIFY(share);
    QVERIFY(share->password().isEmpty());
    QVERIFY(!share->passwordRow()->isVisibleTo(share));
    QVERIFY(!share->message().contains(QStringLiteral("4321")));
    QCOMPARE(share->meetingId(), QStringLiteral("9001003"));
    QCOMPARE(share->link(), QStringLiteral("https://127.0.0.1/join/9001003"));

    // Once the meeting shows its password, the window gets it and its row.
    info.reservedItem2.reservedFlag1 = true;
    card.onGetConferenceInfo(info);
    card.shareButton()->click();
    // The second click reuses the open window and refills it from the newer record; it does not
    // open another one.
    QCOMPARE(card.warmupInfoWidget(), share.data());
    QCOMPARE(share->password(), QStringLiteral("4321"));
    QVERIFY(share->passwordRow()->isVisibleTo(share));
    share->passwordButton()->click();
    QCOMPARE(clipboardText(), QStringLiteral("4321"));
}

void TstCards::shareWindowFollowsCardAndSurvivesClose()
{
    CallWarmupImageWidget card;
    card.onGetConferenceInfo(sharing());
    card.show();
    card.shareButton()->click();
    QPointer<CWarmupInfoWidget> first = card.warmupInfoWidget();
    QVERIFY(first);
    QTRY_VERIFY(first->isVisible());
    // Hiding and showing the card takes the open share window along, although the user touched
    // only the card.
    card.hide();
    QVERIFY(!first->isVisible());
    card.show();
    QVERIFY(first->isVisible());

    // Closed as a window manager closes it: it deletes itself and the card forgets it.
    QVERIFY(first->close());
    // The window is deleted from the event loop, not inside close(), so the test has to keep
    // events running until the guard turns null.
    QTRY_VERIFY(!first);
    QVERIFY(!card.warmupInfoWidget());
    // With the share window gone, hiding and showing the card must not touch the old pointer. This
    // pair would crash or bring back a dead window if the card still kept it.
    card.hide();
    card.show();

    ZVConferenceSharingInfo renamed = sharing();
    copyText(renamed.confName.value, "Renamed review");
    // The next click builds a new window from the latest record, so title and message both carry
    // the new name and nothing of the closed window.
    card.onGetConferenceInfo(renamed);
    card.shareButton()->click();
    QVERIFY(card.warmupInfoWidget());
    QCOMPARE(card.warmupInfoWidget()->title(), QStringLiteral("Renamed review"));
    QVERIFY(card.warmupInfoWidget()->message().startsWith(QStringLiteral("Name:Renamed review\r\n")));
}

void TstCards::warmupCopyBeforeAnyInformation()
{
    // Known text goes in first, so that the empty clipboard below can only come from the click and
    // not from an earlier test.
    QApplication::clipboard()->setText(QStringLiteral("something else"));
    CallWarmupImageWidget card;
    QVERIFY(card.nameLabel()->text().isEmpty());
    QVERIFY(card.meetingIdLabel()->text().isEmpty());
    // Before a record arrives the copy button still works and copies the empty meeting number,
    // which replaces what was on the clipboard.
    card.copyButton()->click();
    QVERIFY(clipboardText().isEmpty());
    card.onGetConferenceInfo(sharing());
    card.copyButton()->click();
    QCOMPARE(clipboardText(), QStringLiteral("9001003"));
}

void TstCards::warmupInfoCopyButtons()
{
    // Created on the heap because it deletes itself when cancelled; on the stack it would be
    // destroyed twice.
    auto *share = new CWarmupInfoWidget(nullptr);
    QPointer<CWarmupInfoWidget> guard(share);
    share->setInfo(QStringLiteral("Weekly review"), QStringLiteral("15:30"), QStringLiteral("9001003"),
                   QStringLiteral("   "), QStringLiteral("https://127.0.0.1/join/9001003"), QStringLiteral("all"));
    // A password of blanks counts as none for display, so its row is hidden just as for an empty
    // one.
    QVERIFY(!share->passwordRow()->isVisibleTo(share));
    // Pairs a button with the text its click must leave on the clipboard. The password button is
    // left out, as the blank password makes it a special case further down.
    struct Step
    {
        QPushButton *button;
        QString copied;
    };
    const QList<Step> steps = {{share->linkButton(), QStringLiteral("https://127.0.0.1/join/9001003")},
                               {share->meetingIdButton(), QStringLiteral("9001003")},
                               {share->copyInfoButton(), QStringLiteral("all")}};
    const QList<QPushButton *> all = {share->meetingIdButton(), share->passwordButton(), share->linkButton(),
                                      share->copyInfoButton()};
    for (const Step &step : steps) {
        step.button->click();
        QCOMPARE(clipboardText(), step.copied);
        // After every click all four buttons are checked, not just the pressed one: "Copied" and
        // the disabled state belong to the last pressed button, and the one pressed before must be
        // back to normal. After the meeting ID click, for example, the link button reads "Copy"
        // and is enabled again.
        for (QPushButton *b : all) {
            const bool pressed = b == step.button;
            QCOMPARE(b->isEnabled(), !pressed);
            const QString normal =
                b == share->copyInfoButton() ? QStringLiteral("Copy Message") : QStringLiteral("Copy");
            QCOMPARE(b->text(), pressed ? QStringLiteral("Copied") : normal);
        }
    }
    // A blank password is stored but never copied.
    QCOMPARE(share->password(), QStringLiteral("   "));
    // The clipboard still holds "all" from the last step of the loop, which shows that this click
    // left it alone.
    share->passwordButton()->click();
    QCOMPARE(clipboardText(), QStringLiteral("all"));
    share->cancelButton()->click();
    QTRY_VERIFY(!guard);
}

void TstCards::renameValidator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << QStringLiteral("Alice") << true;
    QTest::newRow("chinese") << QStringLiteral("李明") << true;
    // The pair of 32 and 33 characters fixes the length limit from both sides: 32 is the longest
    // name that can be typed.
    QTest::newRow("32 characters") << QString(32, QLatin1Char('a')) << true;
    QTest::newRow("33 characters") << QString(33, QLatin1Char('a')) << false;
    QTest::newRow("double quote") << QStringLiteral("A\"B") << false;
    QTest::newRow("less than") << QStringLiteral("A<B") << false;
    QTest::newRow("greater than") << QStringLiteral("A>B") << false;
    QTest::newRow("percent") << QStringLiteral("100%") << false;
    // Blanks pass while typing, since a blank may be part of a longer name; a name of blanks alone
    // is refused later, on confirming, as renameBlankNameAlerts() checks.
    QTest::newRow("blanks") << QStringLiteral("   ") << true;
}

void TstCards::renameValidator()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    CChangeNameWidget rename;
    rename.nameEdit()->clear();
    typeText(rename.nameEdit(), typed);
    // A refused key leaves the edit without that character, so the row counts as accepted only if
    // the whole text came through unchanged.
    QCOMPARE(rename.nameEdit()->text() == typed, accepted);
    // Compared with what the edit really holds, not with the typed text, because a refused row can
    // still leave a part of it there and the button must then be enabled.
    QCOMPARE(rename.sureButton()->isEnabled(), !rename.nameEdit()->text().isEmpty());
}

void TstCards::renameBlankNameAlerts()
{
    CChangeNameWidget rename;
    rename.show();
    // Filled by the setter, since this test is about confirming a blank name and not about typing
    // one.
    rename.setDisplayName(QStringLiteral("   "));
    QString alertText;
    // The answer is set up before the click because the alert's text is compared right after
    // click() returns, with no waiting in between.
    answerNextAlert(
        [&](AlertDlg *dlg) {
            // The text is read before accept(), while the dialog is still open. If the label is
            // not found the text stays empty, so the comparison below fails instead of the test
            // crashing.
            alertText = dlg->findChild<QLabel *>(QStringLiteral("m_alertContent"))
                            ? dlg->findChild<QLabel *>(QStringLiteral("m_alertContent"))->text()
                            : QString();
            dlg->accept();
        },
        nullptr, 60000);
    rename.sureButton()->click();
    QCOMPARE(alertText, QStringLiteral("Username can't be blank."));
    // After the alert the card stays open with an empty edit, and the empty edit in turn disables
    // the button, so the same blank name cannot be confirmed again.
    QVERIFY(rename.nameEdit()->text().isEmpty());
    QVERIFY(rename.isVisible());
    QVERIFY(!rename.sureButton()->isEnabled());
}

void TstCards::renameFillsAndFollowsParent()
{
    CChangeNameWidget rename;
    rename.setDisplayName(QStringLiteral("Alice"));
    // The filled-in name is fully selected, so the first key replaces it: typing "Bo" over "Alice"
    // gives "Bo" and not "AliceBo".
    QCOMPARE(rename.nameEdit()->selectedText(), QStringLiteral("Alice"));
    rename.show();
    QTest::keyClicks(rename.nameEdit(), QStringLiteral("Bo"));
    QCOMPARE(rename.nameEdit()->text(), QStringLiteral("Bo"));

    // The card remembers that it was hidden along with its parent, and showForParent() brings it
    // back on the strength of that mark.
    rename.hideForParent();
    QVERIFY(!rename.isVisible());
    QVERIFY(rename.isHiddenByParent());
    rename.showForParent();
    QVERIFY(rename.isVisible());
    // Cancelled by the user: the meeting window coming back does not bring it back.
    rename.cancelButton()->click();
    QVERIFY(!rename.isVisible());
    // Hiding with the parent while the card is already closed must not set the mark, or the next
    // showForParent() would reopen a card the user had cancelled.
    rename.hideForParent();
    rename.showForParent();
    QVERIFY(!rename.isVisible());
}

void TstCards::extendClosesOnlyByItsButtons()
{
    CConfExtendDlg extend;
    // The same dialog goes through both rounds, so this also shows that it can be opened again
    // after its close button was used.
    for (QPushButton *closer : {extend.closeButton(), extend.cancelButton()}) {
        extend.show();
        // Escape rejects a plain QDialog; here it must change nothing, so that the dialog is left
        // through one of its buttons.
        QTest::keyClick(&extend, Qt::Key_Escape);
        QVERIFY(extend.isVisible());
        closer->click();
        QVERIFY(!extend.isVisible());
    }
    // A dialog hidden with the meeting window comes back with it; one the user closed does not.
    extend.show();
    extend.hideForParent();
    extend.showForParent();
    QVERIFY(extend.isVisible());
    extend.cancelButton()->click();
    extend.hideForParent();
    extend.showForParent();
    QVERIFY(!extend.isVisible());
}

void TstCards::checkInPromptAnswersOnce()
{
    // Each of the 40 letters becomes "word ", which gives 200 characters with blanks to break at.
    // A single unbroken word of that length could not show word wrapping.
    const QString longName = QString(40, QLatin1Char('w')).replace(QLatin1Char('w'), QStringLiteral("word "));
    auto *prompt = new CCheckInDlg(nullptr, QStringLiteral("Face check-in"), longName);
    QPointer<CCheckInDlg> guard(prompt);
    QSignalSpy ok(prompt, &CCheckInDlg::sigClickOk);
    prompt->show();
    QVERIFY(prompt->contentLabel()->wordWrap());
    // Taller than one line of its font means the text really wrapped, and the width check below
    // keeps it inside the dialog, with 64 pixels left over for the sides.
    QVERIFY(prompt->contentLabel()->height() > prompt->contentLabel()->fontMetrics().height());
    QVERIFY(prompt->contentLabel()->width() <= prompt->width() - 64);
    QTest::keyClick(prompt, Qt::Key_Escape);
    // Both halves are needed: the guard shows that Escape did not delete the prompt, the
    // visibility that it did not hide it.
    QVERIFY(guard && prompt->isVisible());
    prompt->okButton()->click();
    QCOMPARE(ok.count(), 1);
    QTRY_VERIFY(!guard);

    // A new prompt for each round, since it deletes itself once answered: the first is left by the
    // cancel button, the second by the close button.
    for (int i = 0; i < 2; ++i) {
        auto *other = new CCheckInDlg(nullptr, QStringLiteral("Face check-in"), QStringLiteral("task"));
        QPointer<CCheckInDlg> otherGuard(other);
        QSignalSpy otherOk(other, &CCheckInDlg::sigClickOk);
        other->show();
        (i == 0 ? other->cancelButton() : other->closeButton())->click();
        QTRY_VERIFY(!otherGuard);
        // The spy keeps its own list of signals, so it can still be read after the prompt is gone.
        // Neither way out may count as a check-in.
        QCOMPARE(otherOk.count(), 0);
    }
}

void TstCards::checkInListParsing_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QStringList>("names");
    // Built from local time and expected back as local time, so the records read 09:05 in whatever
    // time zone the test runs.
    const qint64 nine = QDateTime(QDate(2026, 12, 15), QTime(9, 5)).toMSecsSinceEpoch();
    const QByteArray at = QByteArray::number(nine);
    QTest::newRow("not json") << QByteArray("no list") << false << QStringList();
    QTest::newRow("empty") << QByteArray() << false << QStringList();
    // Valid JSON without a list is a successful answer with no records, unlike the two rows above,
    // where parsing itself fails.
    QTest::newRow("no list") << QByteArray(R"({"code":"0"})") << true << QStringList();
    // Of six entries two remain. "-1", an empty id and "12abc" are dropped, and so is the entry
    // that is not an object, without spoiling those after it. " 0 " counts as the valid id 0 and "
    // Zero " loses its blanks. The "total" of 5 has no influence on the result.
    QTest::newRow("ids") << QByteArray(R"({"code":"0","total":5,"result_list":[)"
                                       R"({"userName":"Ann","userId":"12","signAt":)" +
                                       at +
                                       R"(},)"
                                       R"({"userName":"Ghost","userId":"-1","signAt":)" +
                                       at +
                                       R"(},)"
                                       R"({"userName":"Nobody","userId":"","signAt":)" +
                                       at +
                                       R"(},)"
                                       R"({"userName":"Garbled","userId":"12abc","signAt":)" +
                                       at +
                                       R"(},)"
                                       R"("not an object",)"
                                       R"({"userName":" Zero ","userId":" 0 ","signAt":)" +
                                       at + R"(}]})")
                         << true << QStringList{QStringLiteral("Ann"), QStringLiteral("Zero")};
}

void TstCards::checkInListParsing()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, parsed);
    QFETCH(QStringList, names);
    // Starts as the opposite of what is expected, so the comparison fails if the parser leaves the
    // flag unwritten.
    bool ok = !parsed;
    const QVector<CCheckInInfoWidget::Record> records = CCheckInInfoWidget::parseCheckInList(json, &ok);
    QCOMPARE(ok, parsed);
    QStringList got;
    for (const auto &r : records) {
        got << r.name;
        QCOMPARE(r.time, QStringLiteral("09:05"));
    }
    QCOMPARE(got, names);
}

void TstCards::checkInListModel()
{
    CCheckInItemListmodel model;
    model.addItem(QStringLiteral("Ann"), QStringLiteral("09:05"));
    model.addItem(QStringLiteral("Bo"), QStringLiteral("09:06"));
    QCOMPARE(model.rowCount(), 2);
    const QModelIndex second = model.index(1);
    QCOMPARE(model.data(second, CCheckInItemListmodel::NameRole).toString(), QStringLiteral("Bo"));
    QCOMPARE(model.data(second, CCheckInItemListmodel::TimeRole).toString(), QStringLiteral("09:06"));
    // Name and time are served under the model's own roles only; a view with a standard delegate
    // would find no text here.
    QVERIFY(!model.data(second, Qt::DisplayRole).isValid());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(second, QStringLiteral("Bob"), CCheckInItemListmodel::NameRole));
    QCOMPARE(changed.count(), 1);
    // A role the model does not keep is refused and the stored name stays "Bob".
    QVERIFY(!model.setData(second, QStringLiteral("x"), Qt::DisplayRole));
    QCOMPARE(model.data(second, CCheckInItemListmodel::NameRole).toString(), QStringLiteral("Bob"));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clearItems();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    // This index was taken while there were two rows and still says row 1. The model has to check
    // the row against its present size, or it would write past the end of the emptied list.
    QVERIFY(!model.setData(second, QStringLiteral("late"), CCheckInItemListmodel::NameRole));
}

void TstCards::checkInRowsPaintTheirSeparators()
{
    CCheckInItemListview view;
    view.setModelDelegate();
    view.resize(280, 300);
    for (const char *name : {"Ann", "Bo", "Cy"})
        view.addItem(QString::fromLatin1(name), QStringLiteral("09:05"));
    view.refreshItems();
    view.setScale(1.0);
    view.show();
    // Rows are measured and grabbed only once the window is exposed, when the view has its final
    // layout.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage picture = view.viewport()->grab().toImage();
    for (int row = 0; row < 3; ++row) {
        // visualRect() answers in viewport coordinates, and the picture is a grab of the viewport,
        // so the rectangle can be used on the picture directly.
        const QRect r = view.visualRect(view.model()->index(row, 0));
        QCOMPARE(r.height(), 48);
        // A light grey line along the row's bottom edge (smoothed, so between the line's colour and white).
        const QColor line(picture.pixel(r.center().x(), r.bottom()));
        // Pure white (0xff) would mean no line, and a value below 0xf1 a line that is too dark.
        QVERIFY2(line.red() >= 0xf1 && line.red() < 0xff, qPrintable(line.name()));
        // Three pixels higher the row is plain white again, so the grey belongs to a thin line and
        // not to the row's background.
        QCOMPARE(QColor(picture.pixel(r.center().x(), r.bottom() - 3)), QColor(Qt::white));
    }
}

void TstCards::videoCell_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QRect>("cell");
    // The height is the limit: 500 * 16 / 9 is 888.9, cut to 888, and the remaining 112 pixels are
    // split evenly, so the cell starts at x = 56.
    QTest::newRow("wider than 16:9") << QSize(1000, 500) << QRect(56, 0, 888, 500);
    // The width is the limit: 800 * 9 / 16 is 450, and half of the remaining 150 pixels puts the
    // cell at y = 75.
    QTest::newRow("taller than 16:9") << QSize(800, 600) << QRect(0, 75, 800, 450);
    QTest::newRow("exactly 16:9") << QSize(1600, 900) << QRect(0, 0, 1600, 900);
    // An area without size gives an empty cell instead of a division by zero or a negative offset.
    QTest::newRow("nothing") << QSize(0, 0) << QRect();
}

void TstCards::videoCell()
{
    QFETCH(QSize, area);
    QFETCH(QRect, cell);
    QCOMPARE(CallCheckInRoomWidget::videoCellRect(area.width(), area.height()), cell);
}

void TstCards::checkInRoomMirroringWithoutEngineCalls()
{
    CallCheckInRoomWidget room;
    QSignalSpy exit(&room, &CallCheckInRoomWidget::sigExit);
    // Hiding a room that was not shown before must leave the mirroring off and not flip it.
    room.toHide();
    QVERIFY(!room.isLocalVideoMirrored());
    room.toShow();
    QVERIFY(room.isLocalVideoMirrored());
    QVERIFY(room.isVisible());
    QVERIFY(room.checkInInfoWidget() && room.checkInInfoWidget()->isVisible());
    QCOMPARE(room.checkInInfoWidget()->titleLabel()->text(), QStringLiteral("Check-in Record(0)"));
    // The list floats 32 in from the room's right edge and 60 below its top, also after a move and a resize.
    CCheckInInfoWidget *list = room.checkInInfoWidget();
    for (const QRect &place : {QRect(100, 50, 928, 596), QRect(40, 30, 1200, 700)}) {
        room.setGeometry(place);
        // Taken from where the room really is and not from the requested rectangle, since the
        // platform may place a window elsewhere. The list's position is in global coordinates, so
        // the room's corner has to be mapped first.
        const QPoint g = room.mapToGlobal(QPoint());
        QCOMPARE(list->pos(), QPoint(g.x() + room.width() - list->width() - 32, g.y() + 60));
    }
    room.updateQss(1.5);
    // Both distances grow with the scale: 32 * 1.5 = 48 and 60 * 1.5 = 90. The list's own width is
    // read after the change, as it may have been scaled too.
    QCOMPARE(list->pos(), QPoint(room.mapToGlobal(QPoint()).x() + room.width() - list->width() - 48,
                                 room.mapToGlobal(QPoint()).y() + 90));
    room.exitButton()->click();
    QCOMPARE(exit.count(), 1);
    // Leaving undoes all that toShow() did: the room, the mirroring and the record list go
    // together.
    QVERIFY(!room.isVisible());
    QVERIFY(!room.isLocalVideoMirrored());
    QVERIFY(!room.checkInInfoWidget()->isVisible());
}

void TstCards::reusedCardsSurviveWindowManagerClose()
{
    CallWarmupImageWidget warmup;
    CallCheckInRoomWidget room;
    CChangeNameWidget rename;
    CConfExtendDlg extend;
    // These cards live on the stack and are reused by their owner, so a close that deleted one
    // would free memory the stack still owns.
    const QList<QWidget *> cards = {&warmup, &room, &rename, &extend};
    for (QWidget *card : cards) {
        QPointer<QWidget> guard(card);
        card->show();
        QVERIFY(card->close());
        // A deleteLater() from the close would wait for the event loop, so it is forced through
        // here; without this line the guard would still be set even for a card about to be
        // deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(guard, card->metaObject()->className());
        QVERIFY(!card->isVisible());
        card->show();
        QVERIFY(card->isVisible());
        card->hide();
    }
    // The record list belongs to the room and is only hidden by a close too.
    room.toShow();
    QPointer<CCheckInInfoWidget> list = room.checkInInfoWidget();
    // The list is closed on its own while the room stays open; the next toHide() and toShow() must
    // bring back the same list.
    QVERIFY(list && list->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(list);
    room.toHide();
    room.toShow();
    QVERIFY(list->isVisible());
    room.toHide();
}

void TstCards::cardsKeepTheirLayoutAcrossScales()
{
    // The owner fixes a card to its own area and restyles it on every show and every scale change.
    CallCheckInRoomWidget room;
    CallWarmupImageWidget warmup;
    room.setFixedSize(1000, 640);
    warmup.setFixedSize(1600, 1000);
    room.show();
    warmup.show();
    // The scale goes up, back to 1.0 and up again, so a size left over from a larger scale, or one
    // multiplied onto the last, would show.
    for (double scale : {1.0, 1.5, 2.0, 1.0, 1.5}) {
        room.updateQss(scale);
        warmup.updateQss(scale);
        QCOMPARE(room.size(), QSize(1000, 640));
        QCOMPARE(warmup.size(), QSize(1600, 1000));
        QCOMPARE(room.titleLabel()->width(), 1000);
        QCOMPARE(room.videoFrame()->width(), 1000);
        QCOMPARE(room.titleLabel()->height(), qRound(32 * scale));
        // Half of the fixed width of 1000. One pixel is allowed, because a button and a row of
        // different parity cannot share an exact centre.
        QVERIFY(qAbs(room.exitButton()->mapTo(&room, room.exitButton()->rect().center()).x() - 500) <= 1);
        const QPoint name = warmup.nameLabel()->mapTo(&warmup, warmup.nameLabel()->rect().center());
        QVERIFY2(qAbs(name.x() - 800) <= 1, qPrintable(QStringLiteral("%1 at %2").arg(name.x()).arg(scale)));
        // At scale 1.5 this is 156. It is always worked out from the base of 104 and not from the
        // width at the scale before.
        QCOMPARE(warmup.hangUpButton()->width(), qRound(104 * scale));
    }
}

void TstCards::qrCode()
{
    QrcodeGenerate code;
    code.resize(72, 72);
    QCOMPARE(code.symbolWidth(), 0);
    code.setString(QStringLiteral("https://127.0.0.1/join/9001003"));
    // 30 bytes at level L need version 2: 25 modules.
    QCOMPARE(code.symbolWidth(), 25);
    // The finder pattern: a dark corner module and the light ring inside it.
    QVERIFY(code.isDark(0, 0));
    QVERIFY(!code.isDark(1, 1));
    QVERIFY(code.isDark(2, 2));
    // Coordinates outside the symbol are light and not an error. With 25 modules the valid range
    // is 0 to 24, so 25 is the first one past the end.
    QVERIFY(!code.isDark(-1, 0));
    QVERIFY(!code.isDark(0, 25));
    QImage picture(72, 72, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // Only DrawChildren is passed, so Qt does not fill the widget's background. Pixels the widget
    // does not paint itself stay red, a colour the symbol does not use.
    code.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(QColor(picture.pixel(2, 2)), QColor(Qt::white));
    QCOMPARE(QColor(picture.pixel(6, 6)), QColor(Qt::black));

    // Too long for any version: no symbol, and nothing painted at all.
    code.setString(QString(8000, QLatin1Char('x')));
    QCOMPARE(code.symbolWidth(), 0);
    picture.fill(Qt::red);
    code.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(QColor(picture.pixel(2, 2)), QColor(Qt::red));
    QCOMPARE(QColor(picture.pixel(36, 36)), QColor(Qt::red));
}

void TstCards::webinarInfoCard()
{
    auto *card = new CConferenceWebinarInfoWidget(nullptr);
    QPointer<CConferenceWebinarInfoWidget> guard(card);
    // The empty string is the caption of the meeting number and "Code" that of the password, so
    // one call covers both a missing and a given caption. The password itself is a single blank,
    // which hides its row below.
    card->setConferenceInfo(QStringLiteral("Launch"), QString(), QStringLiteral("9001004"), QStringLiteral("Code"),
                            QStringLiteral(" "), QStringLiteral("https://p/1"), QStringLiteral("https://a/1"),
                            QStringLiteral("panelists"), QStringLiteral("attendees"));
    // The meeting's own caption stands; where it gives none the card's own shows, never a bare value.
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("label_ConNumber"))->text(), QStringLiteral("Meeting ID"));
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("label_Password"))->text(), QStringLiteral("Code"));
    // Without a meeting nobody is the host: no panelist row and no panelist code; the attendee parts stay.
    QVERIFY(!card->panelistLinkRow()->isVisibleTo(card));
    QVERIFY(!card->panelistMessageContainer()->isVisibleTo(card));
    QVERIFY(card->attendeeLinkRow()->isVisibleTo(card));
    QVERIFY(!card->passwordRow()->isVisibleTo(card));
    // The panelist code holds its link although it is not shown; visibility and content are set
    // apart from each other.
    QCOMPARE(card->panelistCode()->string(), QStringLiteral("https://p/1"));
    QCOMPARE(card->attendeeCode()->string(), QStringLiteral("https://a/1"));
    QVERIFY(card->attendeeCode()->symbolWidth() > 0);
    const QList<QPushButton *> buttons = card->copyButtons();
    // Same order as copyButtons(): number, password, panelist link, attendee link, panelist
    // message, attendee message. The index of a button is also the index of its text.
    const QStringList copied = {QStringLiteral("9001004"),     QStringLiteral(" "),
                                QStringLiteral("https://p/1"), QStringLiteral("https://a/1"),
                                QStringLiteral("panelists"),   QStringLiteral("attendees")};
    // These three belong to parts that are visible here; the password and both panelist entries
    // are hidden. The mixed order shows that the "Copied" state moves back as well as forward.
    for (int i : {3, 0, 5}) {
        buttons[i]->click();
        QCOMPARE(clipboardText(), copied[i]);
        for (int j = 0; j < buttons.size(); ++j) {
            QCOMPARE(buttons[j]->isEnabled(), j != i);
            QCOMPARE(buttons[j]->text(), j == i ? QStringLiteral("Copied") : QStringLiteral("Copy"));
        }
    }
    // This card, unlike the reused ones above, is meant to delete itself on close, so it is made
    // with new and watched by a guard.
    card->close();
    QTRY_VERIFY(!guard);
}

// Creates the QApplication that the widgets and the clipboard need, then runs the tests. The moc
// file is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TstCards)
#include "tst_cards.moc"
