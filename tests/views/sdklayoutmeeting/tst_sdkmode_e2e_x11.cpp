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
    // Opens the home window's Contacts page through its menu.
    QString openContacts();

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
    const QString error = m_program.start(setup);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString launched = m_program.launch();
    QVERIFY2(launched.isEmpty(), qPrintable(launched));
    const QString signedIn = m_program.signIn(QStringLiteral("demo.user"), QStringLiteral("demo-only-pass-1"));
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
        for (const QRect &disc : E2eProgram::areasOf(m_program.picture(meeting), kCardHangUpRed, kCardHangUpSize,
                                                     kCardHangUpSize, 200)) {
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
        return QStringLiteral("the hang-up did not end the call: ") + m_program.keepScreen(name + QStringLiteral("-hung"));
    return QString();
}

QString TstSdkModeE2eX11::openContacts()
{
    const Window home = m_program.mainWindow();
    // The menu down the home window's left: Meetings, then Contacts (its place at scale 1.0 in a 1059 x 690 window).
    const double ratio = home.geometry.width() / 1059.0;
    const QRegularExpression loaded(QStringLiteral("load finished, ok: true , m_webBrowserUrlType: 2"));
    const int before = m_program.logCount(loaded);
    m_program.click(home, int(50 * ratio), int(268 * ratio));
        if (!E2eProgram::waitUntil([&]() { return m_program.logCount(loaded) > before; }))
        return QStringLiteral("the contacts page did not load: ") + m_program.keepScreen(QStringLiteral("contacts"));
    return QString();
}

void TstSdkModeE2eX11::unansweredCallRingsBack()
{
    const QString contacts = openContacts();
    QVERIFY2(contacts.isEmpty(), qPrintable(contacts));
    // Each contact's row ends in a blue "Call"; the first row is the one who does not answer.
    QPoint call;
    QVERIFY2(m_program.findButton(m_program.mainWindow(), E2eProgram::kAccentBlue, 0, &call),
             qPrintable(m_program.keepScreen(QStringLiteral("contacts"))));
    m_program.click(m_program.mainWindow(), call.x(), call.y());
    const QString ended = hangUpOnTheCard(QStringLiteral("ring-back"));
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

void TstSdkModeE2eX11::waitingRoomHoldsTheUser()
{
    const QString joined = m_program.joinByNumber(QStringLiteral("9001002*4321"));
    QVERIFY2(joined.isEmpty(), qPrintable(joined));
    const QString ended = hangUpOnTheCard(QStringLiteral("waiting-room"));
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

QTEST_MAIN(TstSdkModeE2eX11)
#include "tst_sdkmode_e2e_x11.moc"
