// The meeting drawn by the engine (render mode "sdk") in the real program, as a user meets it: a call to a contact
// who does not answer rings back on a card with a hang-up button, also after the window is maximised while it
// rings; a meeting that holds the user in its waiting room shows the waiting room's card with a hang-up button, one
// that queues the user the waiting card with the user's place; in a meeting, each entry the tool bar's More offers
// opens what it names, and once that is closed the meeting shows moving video and its Hang Up again. Driven with the
// pointer and keys, judged from the screen.
#include "support/e2e/e2eprogram.h"

#include <QtTest>

#include <algorithm>
#include <functional>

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
    // First: the meeting window does not exist before the program's first call.
    void queuedJoinerSeesItsPlace();
    void unansweredCallRingsBack();
    void waitingRoomHoldsTheUser();
    void everyMoreEntryEndsInAUsableMeeting();

private:
    // Waits for the meeting window to show a card whose hang-up button stands alone in the middle of its width,
    // and gives the button (screen coordinates); an error text, empty when it showed.
    QString findCardHangUp(const QString &name, QRect *hangUp);
    // Waits for the card's hang-up button and clicks it; gives an error text, empty when the home window came back.
    QString hangUpOnTheCard(const QString &name);
    // Presses the maximise button at the right end of the meeting window's title strip and waits until the window
    // fills the screen's width; gives an error text, empty when it did.
    QString maximiseMeeting();
    // Opens a page of the home window through the menu down its left, by the entry's middle at scale 1.0 (in a
    // window 1059 wide), and waits until it has loaded.
    QString openPage(int entryY, int pageKind);
    // Brings the meeting's bars up and gives the tool bar's Hang Up and More (screen coordinates); false when the
    // bars did not come up.
    bool findHangUpAndMore(QRect *hangUp, QPoint *more);
    // Whether the meeting's video area shows moving pictures: two looks a little apart differ over much of it.
    bool videoMoves();
    // A window of the program that was not there before (the largest such, or the largest that fits).
    bool newWindow(const QVector<Window> &before, Window *opened,
                   const std::function<bool(const Window &)> &fits = {}) const;

    E2eProgram m_program;
};

void TstSdkModeE2eX11::initTestCase()
{
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("RenderMode"), QStringLiteral("sdk"));
    // No compositor: the engine paints its video under the cells' name covers, shaped to what they show, and the
    // video must show as it does with one.
    setup.compositor = false;
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    // The contact never answers, and the meeting with a waiting room is someone else's and never admits.
    setup.scenarioEdits.append({QByteArrayLiteral("\"username\": \"demo.twofactor\","),
                                QByteArrayLiteral("\"username\": \"demo.twofactor\", \"answerAfterMs\": -1,")});
    setup.scenarioEdits.append(
        {QByteArrayLiteral("\"title\": \"Locked-down meeting\",\n      \"host\": \"demo.user\","),
         QByteArrayLiteral("\"title\": \"Locked-down meeting\",\n      \"host\": \"demo.twofactor\",")});
    // The weekly review's attendance check-in would open its own window in the middle of the More entries.
    setup.scenarioEdits.append({QByteArrayLiteral("{\"at\": 30000, \"do\": \"checkIn\""),
                                QByteArrayLiteral("{\"at\": 3000000, \"do\": \"checkIn\"")});
    setup.scenarioEdits.append({QByteArrayLiteral("\"waitingRoom\": true,"),
                                QByteArrayLiteral("\"waitingRoom\": true, \"holdInWaitingRoom\": true, "
                                                  "\"admitAfterMs\": -1,")});
    // A meeting that queues its joiners and never lets them in, beside the one that holds them.
    setup.scenarioEdits.append({QByteArrayLiteral("\"number\": \"9001003\","),
                                QByteArrayLiteral("\"number\": \"9001004\", \"title\": \"Queued\", \"host\": "
                                                  "\"demo.twofactor\", \"waitingRoom\": true, \"waitQueue\": 2, "
                                                  "\"admitAfterMs\": -1},\n    {\"number\": \"9001003\",")});
    const QString signedIn = m_program.startSignedIn(setup);
    QVERIFY2(signedIn.isEmpty(), qPrintable(signedIn));
}

void TstSdkModeE2eX11::cleanupTestCase()
{
    m_program.stop();
}

QString TstSdkModeE2eX11::findCardHangUp(const QString &name, QRect *hangUp)
{
    if (!E2eProgram::waitUntil([&]() { return m_program.shownMainWindow() == QLatin1String("meeting"); }))
        return QStringLiteral("no meeting window: ") + m_program.keepScreen(name + QStringLiteral("-no-meeting"));
    const bool shown = E2eProgram::waitUntil([&]() {
        const Window meeting = m_program.mainWindow();
        for (const QRect &disc :
             E2eProgram::areasOf(m_program.picture(meeting), kCardHangUpRed, kCardHangUpSize, kCardHangUpSize, 200)) {
            if (qAbs(disc.center().x() - meeting.geometry.width() / 2) <= disc.width() / 4) {
                *hangUp = disc.translated(meeting.geometry.topLeft());
                return true;
            }
        }
        return false;
    });
    if (!shown)
        return QStringLiteral("no card with a hang-up button: ") + m_program.keepScreen(name + QStringLiteral("-card"));
    return QString();
}

QString TstSdkModeE2eX11::hangUpOnTheCard(const QString &name)
{
    QRect hangUp;
    const QString found = findCardHangUp(name, &hangUp);
    if (!found.isEmpty())
        return found;
    m_program.clickAt(hangUp.center());
    if (!E2eProgram::waitUntil([&]() { return m_program.shownMainWindow() == QLatin1String("home"); }))
        return QStringLiteral("the hang-up did not end the call: ") +
               m_program.keepScreen(name + QStringLiteral("-hung"));
    return QString();
}

QString TstSdkModeE2eX11::maximiseMeeting()
{
    const Window meeting = m_program.mainWindow();
    const int screenWidth = m_program.screen().width();
    // The title strip is light; its right end holds the minimise and maximise marks, grey strokes, the
    // maximise one last (the window's own border line is left out).
    const QImage strip = m_program.picture(QRect(meeting.geometry.topLeft(), QSize(meeting.geometry.width(), 36)));
    int right = -1;
    for (int x = strip.width() - 8; x > strip.width() - 120 && right < 0; --x) {
        for (int y = 6; y < strip.height() - 4 && right < 0; ++y) {
            if (qGray(strip.pixel(x, y)) < 215)
                right = x;
        }
    }
    if (right < 0)
        return QStringLiteral("no maximise mark: ") + m_program.keepScreen(QStringLiteral("title-strip"));
    m_program.click(meeting, right - 5, 18);
    if (!E2eProgram::waitUntil([&]() { return m_program.mainWindow().geometry.width() >= screenWidth - 8; }, 20000))
        return QStringLiteral("the meeting did not fill the screen: ") + m_program.describeWindows() +
               m_program.keepScreen(QStringLiteral("maximised"));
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
    QRect hangUp;
    const QString rings = findCardHangUp(QStringLiteral("ring-back"), &hangUp);
    QVERIFY2(rings.isEmpty(), qPrintable(rings));
    // The window's new size lays the meeting out again while the call still rings: the card stays on top.
    const QString maximised = maximiseMeeting();
    QVERIFY2(maximised.isEmpty(), qPrintable(maximised));
    const QString ended = hangUpOnTheCard(QStringLiteral("ring-back-maximised"));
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

void TstSdkModeE2eX11::queuedJoinerSeesItsPlace()
{
    // A signed-in joiner queued before the call connects sees the meeting window's waiting card with its place
    // in the queue, as a guest does, not the home window under a spinner.
    const Window home = m_program.mainWindow();
    m_program.click(home, int(50 * home.geometry.width() / 1059.0),
                    int(kMeetingsEntryY * home.geometry.width() / 1059.0));
    const QString joined = m_program.joinByNumber(QStringLiteral("9001004"));
    QVERIFY2(joined.isEmpty(), qPrintable(joined));
    QVERIFY2(
        E2eProgram::waitUntil(
            [&]() { return m_program.log().contains(QStringLiteral("CLayoutBackgroundDlg::slotOnWaitQueue")); }, 20000),
        qPrintable(QStringLiteral("the meeting window never heard of the queue: ") +
                   m_program.keepScreen(QStringLiteral("queue-unheard"))));
    QRect hangUp;
    const QString found = findCardHangUp(QStringLiteral("waiting-queue"), &hangUp);
    QVERIFY2(found.isEmpty(), qPrintable(found));
    // The waiting card is white above its button (the waiting room's card is dark): the place in the queue is
    // written there in dark letters.
    const Window meeting = m_program.mainWindow();
    const QRect above(meeting.geometry.left() + meeting.geometry.width() / 4, meeting.geometry.top() + 80,
                      meeting.geometry.width() / 2, hangUp.top() - meeting.geometry.top() - 120);
    const QImage card = m_program.picture(above);
    int light = 0, dark = 0, all = 0;
    for (int y = 0; y < card.height(); y += 2) {
        for (int x = 0; x < card.width(); x += 2) {
            const int gray = qGray(card.pixel(x, y));
            light += gray >= 240;
            dark += gray < 100;
            ++all;
        }
    }
    QVERIFY2(all > 0 && light * 100 / all > 80 && dark > 20,
             qPrintable(QStringLiteral("%1 of %2 light, %3 dark: ").arg(light).arg(all).arg(dark) +
                        m_program.keepScreen(QStringLiteral("waiting-card"))));
    const QString ended = hangUpOnTheCard(QStringLiteral("waiting-queue"));
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

bool TstSdkModeE2eX11::newWindow(const QVector<Window> &before, Window *opened,
                                 const std::function<bool(const Window &)> &fits) const
{
    for (const Window &w : m_program.windows()) {
        if ((!fits || fits(w)) &&
            std::none_of(before.begin(), before.end(), [&](const Window &b) { return b.id == w.id; })) {
            *opened = w;
            return true;
        }
    }
    return false;
}

bool TstSdkModeE2eX11::findHangUpAndMore(QRect *hangUp, QPoint *more)
{
    return E2eProgram::waitUntil(
        [&]() {
            const Window meeting = m_program.mainWindow();
            m_program.showMeetingBars(meeting);
            const QImage picture = m_program.picture(meeting);
            const QVector<QRect> reds =
                E2eProgram::areasOf(picture, E2eProgram::kHangUpRed, E2eProgram::kHangUpMinWidth, 16);
            if (reds.isEmpty())
                return false;
            // More is the last of the bar's middle buttons: the first light marks (its label, its dots) left of
            // Hang Up across the open stretch between them.
            const QRect red = reds.last();
            const auto lightColumn = [&](int x) {
                for (int y = qMax(0, red.center().y() - 24); y < qMin(picture.height(), red.center().y() + 24); ++y) {
                    if (qGray(picture.pixel(x, y)) >= 200)
                        return true;
                }
                return false;
            };
            int right = red.left() - 4;
            while (right > 0 && !lightColumn(right))
                --right;
            int left = right;
            for (int gap = 0; left > 0 && gap < 12; --left)
                gap = lightColumn(left - 1) ? 0 : gap + 1;
            if (right <= 0 || red.left() - right < 40)
                return false;
            *hangUp = red.translated(meeting.geometry.topLeft());
            *more = meeting.geometry.topLeft() + QPoint((left + 12 + right) / 2, red.center().y());
            return true;
        },
        20000);
}

bool TstSdkModeE2eX11::videoMoves()
{
    const Window meeting = m_program.mainWindow();
    // The meeting below its title strip and above its bars; windows of the meeting (a vote) may cover a part.
    const QRect area = meeting.geometry.adjusted(0, 60, 0, -90);
    return E2eProgram::waitUntil(
        [&]() {
            const QImage first = m_program.picture(area);
            QTest::qWait(700);
            const QImage second = m_program.picture(area);
            int changed = 0;
            for (int y = 0; y < first.height(); y += 4) {
                for (int x = 0; x < first.width(); x += 4) {
                    if (!E2eProgram::near(first.pixel(x, y), second.pixel(x, y), 24))
                        ++changed;
                }
            }
            // The engine's pictures move over each whole cell; a card, a panel or an empty cell stays still.
            return changed * 20 >= (first.height() / 4) * (first.width() / 4);
        },
        20000);
}

void TstSdkModeE2eX11::everyMoreEntryEndsInAUsableMeeting()
{
    const QString joined = m_program.joinByNumber(QStringLiteral("9001001"));
    QVERIFY2(joined.isEmpty(), qPrintable(joined));
    const QVector<Window> beforeVote = m_program.windows();
    // Dan joins 6 s after the join and leaves at 20 s; each time the engine draws its cells anew and raises them,
    // over whatever window stands there (the stacking of the meeting's windows is mended apart). The entries are
    // tried once the meeting is quiet.
    QVERIFY(E2eProgram::waitUntil([&]() {
        const QString log = m_program.log();
        const int joined = log.lastIndexOf(QStringLiteral("onParticipant 5"));
        return joined >= 0 && log.indexOf(QStringLiteral("onParticipant 4"), joined) >= 0;
    }));
    // The meeting's vote opens in a window of its own 15 s after the join, and More offers it from then on: its
    // white title row tells it from the engine's cells and their covers, windows as wide that it may stand over.
    const auto light = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; };
    Window vote;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 if (!m_program.log().contains(QStringLiteral("voteId: \"vote-1\"")))
                     return false;
                 const QImage screen = m_program.screen();
                 const Window meeting = m_program.mainWindow();
                 return newWindow(beforeVote, &vote, [&](const Window &w) {
                     return w.id != meeting.id && w.geometry.width() >= 500 &&
                            E2eProgram::shareOf(
                                screen,
                                QRect(w.geometry.left() + 40, w.geometry.top() + 6, w.geometry.width() - 80, 28),
                                light) >= 80;
                 });
             }),
             qPrintable(m_program.describeWindows() + m_program.keepScreen(QStringLiteral("no-vote"))));
    // Its close mark, in its white title row at its top right, is in sight: neither the engine's cells nor the
    // floating self view beside it cover it, and a click on it puts the vote away; More offers it again.
    const QRect closeMark(vote.geometry.right() - 36, vote.geometry.top() + 6, 28, 28);
    QVERIFY2(
        E2eProgram::waitUntil([&]() { return E2eProgram::shareOf(m_program.screen(), closeMark, light) >= 50; }, 5000),
        qPrintable(m_program.describeWindows() + m_program.keepScreen(QStringLiteral("vote-close-covered"))));
    m_program.clickAt(QPoint(vote.geometry.right() - 21, vote.geometry.top() + 20));
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 Window still;
                 return !newWindow(beforeVote, &still, [&](const Window &w) { return w.id == vote.id; });
             }),
             qPrintable(m_program.describeWindows() + m_program.keepScreen(QStringLiteral("vote-stays"))));
    QVERIFY2(videoMoves(), qPrintable(m_program.keepScreen(QStringLiteral("meeting-still"))));
    int entries = -1;
    for (int row = 0; entries < 0 || row < entries; ++row) {
        QRect hangUp;
        QPoint more;
        QVERIFY2(findHangUpAndMore(&hangUp, &more), qPrintable(m_program.keepScreen(QStringLiteral("no-bars"))));
        // More opens its menu, a window of its own; each entry is a line of text in it.
        const QVector<Window> before = m_program.windows();
        Window menu;
        QVERIFY2(E2eProgram::waitUntil(
                     [&]() {
                         m_program.clickAt(more);
                         // The menu stands on the bar just above More.
                         return E2eProgram::waitUntil(
                             [&]() {
                                 return newWindow(before, &menu, [&](const Window &w) {
                                     // Narrower than the self view that may show again beside it.
                                     return w.geometry.width() < 250 && w.geometry.bottom() <= more.y() &&
                                            more.y() - w.geometry.bottom() < 120 &&
                                            qAbs(w.geometry.center().x() - more.x()) < 200;
                                 });
                             },
                             3000);
                     },
                     30000),
                 qPrintable(m_program.keepScreen(QStringLiteral("no-more-menu")) + m_program.describeWindows()));
        // Each entry is a line of text on the menu's plain ground, once the menu has been drawn.
        QVector<QPair<int, int>> lines;
        const auto readLines = [&]() {
            const QImage list = m_program.picture(menu);
            const QRgb ground = list.pixel(list.width() - 8, 2);
            lines.clear();
            for (int y = 0; y < list.height(); ++y) {
                bool text = false;
                for (int x = 4; x < list.width() - 4 && !text; ++x)
                    text = !E2eProgram::near(list.pixel(x, y), ground, 60);
                if (!text)
                    continue;
                if (!lines.isEmpty() && y - lines.last().second <= 6)
                    lines.last().second = y;
                else
                    lines.append({y, y});
            }
            // A line is a label, not a picture: a few rows high.
            return lines.size() >= 3 && std::all_of(lines.begin(), lines.end(),
                                                    [](const QPair<int, int> &l) { return l.second - l.first < 30; });
        };
        const bool read = E2eProgram::waitUntil(readLines, 10000);
        if (entries < 0) {
            entries = lines.size();
            QVERIFY2(read, qPrintable(QStringLiteral("%1 lines in the menu ").arg(entries) +
                                      m_program.keepScreen(QStringLiteral("more-menu"))));
        }
        QCOMPARE(lines.size(), entries);
        const QString name = QStringLiteral("more-%1").arg(row);
        const QVector<Window> withMenu = m_program.windows();
        m_program.click(menu, menu.geometry.width() / 2, (lines.at(row).first + lines.at(row).second) / 2);
        // What the entry opens is a window of its own; Audio Mode puts a panel over the whole meeting instead.
        Window opened;
        if (E2eProgram::waitUntil([&]() { return newWindow(withMenu, &opened); }, 8000)) {
            QTest::qWait(500);
            m_program.keepScreen(name);
            const Window meeting = m_program.mainWindow();
            // The panel spans the meeting's width; the vote, half as wide, is a box like the others.
            if (opened.geometry.width() * 10 >= meeting.geometry.width() * 9 &&
                opened.geometry.height() * 2 >= meeting.geometry.height()) {
                // The panel's own round button in its middle leads back to the video.
                m_program.click(opened, opened.geometry.width() / 2, opened.geometry.height() / 2);
            } else {
                // Closed as a person does: Escape; where a box ignores it, the close mark in its top right corner;
                // and the window manager's Alt+F4.
                const auto gone = [&]() {
                    Window still;
                    return E2eProgram::waitUntil([&]() { return !newWindow(withMenu, &still); }, 3000);
                };
                m_program.key(opened, QStringLiteral("Escape"));
                if (!gone())
                    m_program.click(opened, opened.geometry.width() - 16, 14);
                if (!gone())
                    m_program.key(opened, QStringLiteral("alt+F4"));
            }
            QVERIFY2(E2eProgram::waitUntil([&]() { return !newWindow(withMenu, &opened); }, 20000),
                     qPrintable(name + QStringLiteral(" stays: ") + m_program.describeWindows() +
                                m_program.keepScreen(name + QStringLiteral("-stays"))));
        } else {
            m_program.keepScreen(name);
        }
        QVERIFY2(videoMoves(), qPrintable(name + QStringLiteral(": no video: ") +
                                          m_program.keepScreen(name + QStringLiteral("-no-video"))));
        QVERIFY2(findHangUpAndMore(&hangUp, &more), qPrintable(name + QStringLiteral(": no Hang Up: ") +
                                                               m_program.keepScreen(name + QStringLiteral("-after"))));
    }
    // This mode's manager does not extend the meeting: the host's More never offered Extend.
    QVERIFY(m_program.log().contains(QStringLiteral("More offers: extend false")));
    QVERIFY(!m_program.log().contains(QStringLiteral("More offers: extend true")));
    const QString left = m_program.leaveMeeting();
    QVERIFY2(left.isEmpty(), qPrintable(left));
}

QTEST_MAIN(TstSdkModeE2eX11)
#include "tst_sdkmode_e2e_x11.moc"
