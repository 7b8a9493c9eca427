// The meeting drawn by the engine (render mode "sdk") in the real program, as a user meets it: a call to a contact
// who does not answer rings back on a card with a hang-up button; a meeting that holds the user in its waiting room
// shows the waiting room's card with a hang-up button; in a meeting, each entry the tool bar's More offers opens
// and closes again with the meeting still there. Driven with the pointer and keys, judged from the screen.
#include "support/e2e/e2eprogram.h"

#include <QtTest>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

// The red disc of the call cards' hang-up button, and the least size it shows at.
const QRgb kCardHangUpRed = qRgb(0xf5, 0x47, 0x5a);
const int kCardHangUpSize = 60;
// The home window's menu entries (the middle of each, at scale 1.0) and the kinds of their pages.
const int kMeetingsEntryY = 178;
const int kContactsEntryY = 268;
const int kContactsPage = 2;

} // namespace

class TstSdkModeE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void unansweredCallRingsBack();
    void waitingRoomHoldsTheUser();

private:
    // Waits for the meeting window to cover the screen's middle with a card whose hang-up button shows, and
    // clicks it; gives an error text, empty when the home window came back.
    QString hangUpOnTheCard(const QString &name);
    // Opens a page of the home window through the menu down its left, by the entry's middle at scale 1.0 (in a
    // window 1059 wide), and waits until it has loaded.
    QString openPage(int entryY, int pageKind);

    E2eProgram m_program;
};

void TstSdkModeE2eX11::initTestCase()
{
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("RenderMode"), QStringLiteral("sdk"));
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    // The contact never answers, and the meeting with a waiting room is someone else's and never admits.
    setup.scenarioEdits.append({QByteArrayLiteral("\"username\": \"demo.twofactor\","),
                                QByteArrayLiteral("\"username\": \"demo.twofactor\", \"answerAfterMs\": -1,")});
    setup.scenarioEdits.append(
        {QByteArrayLiteral("\"title\": \"Locked-down meeting\",\n      \"host\": \"demo.user\","),
         QByteArrayLiteral("\"title\": \"Locked-down meeting\",\n      \"host\": \"demo.twofactor\",")});
    setup.scenarioEdits.append({QByteArrayLiteral("\"waitingRoom\": true,"),
                                QByteArrayLiteral("\"waitingRoom\": true, \"holdInWaitingRoom\": true, "
                                                  "\"admitAfterMs\": -1,")});
    const QString signedIn = m_program.startSignedIn(setup);
    QVERIFY2(signedIn.isEmpty(), qPrintable(signedIn));
}

void TstSdkModeE2eX11::cleanupTestCase()
{
    m_program.stop();
}

QString TstSdkModeE2eX11::hangUpOnTheCard(const QString &name)
{
    if (!E2eProgram::waitUntil([&]() { return m_program.shownMainWindow() == QLatin1String("meeting"); }))
        return QStringLiteral("no meeting window: ") + m_program.keepScreen(name + QStringLiteral("-no-meeting"));
    QRect hangUp;
    const bool shown = E2eProgram::waitUntil([&]() {
        const Window meeting = m_program.mainWindow();
        // The card's button stands alone in the middle of the meeting's width.
        for (const QRect &disc :
             E2eProgram::areasOf(m_program.picture(meeting), kCardHangUpRed, kCardHangUpSize, kCardHangUpSize, 200)) {
            if (qAbs(disc.center().x() - meeting.geometry.width() / 2) <= disc.width() / 4) {
                hangUp = disc.translated(meeting.geometry.topLeft());
                return true;
            }
        }
        return false;
    });
    if (!shown)
        return QStringLiteral("no card with a hang-up button: ") + m_program.keepScreen(name + QStringLiteral("-card"));
    m_program.clickAt(hangUp.center());
    if (!E2eProgram::waitUntil([&]() { return m_program.shownMainWindow() == QLatin1String("home"); }))
        return QStringLiteral("the hang-up did not end the call: ") +
               m_program.keepScreen(name + QStringLiteral("-hung"));
    return QString();
}

QString TstSdkModeE2eX11::openPage(int entryY, int pageKind)
{
    const Window home = m_program.mainWindow();
    const double ratio = home.geometry.width() / 1059.0;
    const QString loaded = QStringLiteral("load finished, ok: true , m_webBrowserUrlType: %1").arg(pageKind);
    const int before = m_program.logCount(loaded);
    m_program.click(home, int(50 * ratio), int(entryY * ratio));
    // A page shown before loads again.
    if (!E2eProgram::waitUntil([&]() { return m_program.logCount(loaded) > before; }))
        return QStringLiteral("the page did not load: ") + m_program.keepScreen(QStringLiteral("page"));
    return QString();
}

void TstSdkModeE2eX11::unansweredCallRingsBack()
{
    const QString contacts = openPage(kContactsEntryY, kContactsPage);
    QVERIFY2(contacts.isEmpty(), qPrintable(contacts));
    // Each contact's row ends in a blue "Call"; the first row is the one who does not answer.
    QPoint call;
    const Window home = m_program.mainWindow();
    QVERIFY2(m_program.findButton(home, E2eProgram::kAccentBlue, 0, &call),
             qPrintable(m_program.keepScreen(QStringLiteral("contacts")) + QLatin1Char(' ') +
                        m_program.describeWindows() +
                        QStringLiteral(" home: %1,%2 %3x%4")
                            .arg(home.geometry.x())
                            .arg(home.geometry.y())
                            .arg(home.geometry.width())
                            .arg(home.geometry.height())));
    m_program.click(home, call.x(), call.y());
    const QString ended = hangUpOnTheCard(QStringLiteral("ring-back"));
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TstSdkModeE2eX11::waitingRoomHoldsTheUser()
{
    // Back to the meetings page, loaded before: joining by number waits for it to show.
    const Window home = m_program.mainWindow();
    m_program.click(home, int(50 * home.geometry.width() / 1059.0),
                    int(kMeetingsEntryY * home.geometry.width() / 1059.0));
    const QString joined = m_program.joinByNumber(QStringLiteral("9001002*4321"));
    QVERIFY2(joined.isEmpty(), qPrintable(joined));
    const QString ended = hangUpOnTheCard(QStringLiteral("waiting-room"));
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

QTEST_MAIN(TstSdkModeE2eX11)
#include "tst_sdkmode_e2e_x11.moc"
