// The chat of a meeting with the real program on a real X display, as a person uses it: sign in, join "Weekly
// review" by its number, open the chat from the tool bar's More menu, write to everyone and privately to
// Bob, read the scripted answers, close the chat and see the unread bubble over the tool bar and the floating strip
// over the video take the next answer, merge the chat into the meeting window and pop it out again, leave. Then
// the same as an attendee of a webinar whose host first allows no chat and then opens it to all panelists. The
// program is started once; it is watched through its log and the screen, and acted on only with the pointer and
// the keyboard.
#include "support/e2e/e2eprogram.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

// The chat window at scale 1.0.
const int kChatWidth = 560;
const int kChatHeight = 512;

const QRgb kHangUpRed = qRgb(0xf3, 0x4d, 0x4d);
// The names in the floating strip.
const QRgb kStripNameOrange = qRgb(0xff, 0xae, 0x00);

// The receiver label "All" of the chat window, at scale 1.0: from its left edge, and from its bottom edge (the
// send row 30 and the input 80 under the control row, whose middle it is).
const int kReceiverX = 88;
const int kReceiverFromBottom = 152;
// The middle of the input, from the chat window's bottom edge at scale 1.0 (over the 30-high send row).
const int kInputFromBottom = 75;
// The recipient picker at scale 1.0: its search field's middle and its first name's middle, from its top edge.
const int kPickerSearchY = 28;
const int kPickerFirstRowY = 92;

// The meeting window's border and title row at scale 1.0: the right page lies under them.
const int kMeetingBorder = 2;
const int kMeetingTitle = 40;

const QString kWebinarNumber = QStringLiteral("9001009");

bool waitUntil(const std::function<bool()> &condition)
{
    return E2eProgram::waitUntil(condition);
}

QString xdotool(const QStringList &args)
{
    return E2eProgram::xdotool(args);
}

// The demo world with what this test needs: "Weekly review" without the windows its host opens by itself (banner,
// captions, vote, check-in), which would stand over the chat; and a webinar of another host that demo.user attends,
// whose host allows attendees no chat at first and then chat with all panelists.
QByteArray chatScenario()
{
    QFile demo(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/engines/scenarios/demo.json"));
    if (!demo.open(QIODevice::ReadOnly))
        return QByteArray();
    QJsonObject world = QJsonDocument::fromJson(demo.readAll()).object();
    QJsonArray meetings = world.value(QStringLiteral("meetings")).toArray();
    for (int i = 0; i < meetings.size(); ++i) {
        QJsonObject meeting = meetings.at(i).toObject();
        if (meeting.value(QStringLiteral("title")).toString() != QLatin1String("Weekly review"))
            continue;
        QJsonArray kept;
        for (const QJsonValue &event : meeting.value(QStringLiteral("events")).toArray()) {
            if (event.toObject().value(QStringLiteral("do")).toString() == QLatin1String("recording"))
                kept.append(event);
        }
        meeting.insert(QStringLiteral("events"), kept);
        // The host's "minutes left" tip stands over More, where the unread bubble shows: a meeting without an end.
        meeting.remove(QStringLiteral("remainMinutes"));
        // Carol answers, late enough for the chat to be closed by then.
        QJsonArray participants = meeting.value(QStringLiteral("participants")).toArray();
        for (int p = 0; p < participants.size(); ++p) {
            QJsonObject participant = participants.at(p).toObject();
            if (participant.value(QStringLiteral("name")).toString() == QLatin1String("Carol")) {
                participant.insert(QStringLiteral("chatReply"), QStringLiteral("Noted."));
                participant.insert(QStringLiteral("chatReplyDelayMs"), 8000);
                participants.replace(p, participant);
            }
        }
        meeting.insert(QStringLiteral("participants"), participants);
        meetings.replace(i, meeting);
    }
    const QJsonObject panelist{{QStringLiteral("name"), QStringLiteral("Pat")},
                               {QStringLiteral("deviceId"), 3101},
                               {QStringLiteral("chatReply"), QStringLiteral("Welcome to the town hall!")}};
    const QJsonObject opened{{QStringLiteral("at"), 20000},
                             {QStringLiteral("do"), QStringLiteral("chatOptions")},
                             {QStringLiteral("value"), QStringLiteral("1,4")}};
    const QJsonObject closed{{QStringLiteral("at"), 500},
                             {QStringLiteral("do"), QStringLiteral("chatOptions")},
                             {QStringLiteral("value"), QStringLiteral("1,0")}};
    meetings.append(QJsonObject{{QStringLiteral("number"), kWebinarNumber},
                                {QStringLiteral("title"), QStringLiteral("Town hall")},
                                {QStringLiteral("host"), QStringLiteral("demo.twofactor")},
                                {QStringLiteral("webinar"), true},
                                {QStringLiteral("events"), QJsonArray{closed, opened}},
                                {QStringLiteral("participants"), QJsonArray{panelist}}});
    world.insert(QStringLiteral("meetings"), meetings);
    return QJsonDocument(world).toJson();
}

} // namespace

class TstChatE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void meetingChat();
    void webinarAttendeeChat();

private:
    QString log() const { return m_program.log(); }
    int logCount(const QString &text) const { return m_program.logCount(text); }
    QVector<Window> windows() const { return m_program.windows(); }
    QString keepScreen(const QString &name) const { return m_program.keepScreen(name); }
    // Joins the meeting by number from the meetings page, and waits for the meeting window.
    void join(const QString &number);
    void leave();
    // The meeting window: the largest of the program's windows.
    Window meeting() const;
    // The chat window, a window of its own of the chat's proportions; false while none shows.
    bool chatWindow(Window *chat) const;
    // Finds the tool bar's "More" button (meeting window coordinates) while the tool bar shows.
    bool findMoreButton(const Window &m, QPoint *more) const;
    // Shows the tool bar and opens the chat through the More menu.
    void openChatFromToolbar(int chatLine, Window *chat);
    static QVector<int> textLines(const QImage &menu);
    // A window of the program that was not among those before (a popup, a picker, a menu).
    bool newWindow(const QVector<Window> &before, Window *opened) const;
    // The lines of the chat's message list that hold something: grows with each message shown.
    int listLines(const Window &chat) const;
    // Chooses the person to write to privately, by name, in the chat's recipient picker.
    void pickReceiver(const Window &chat, const QString &name);
    // Sends the text from the chat window's input.
    void send(const Window &chat, const QString &text);
    // Waits until the chat has shown the given message text count times.
    bool shown(const QString &text, int count);

    E2eProgram m_program;
};

void TstChatE2eX11::initTestCase()
{
    E2eProgram::Setup setup;
    setup.scenario = chatScenario();
    QVERIFY(!setup.scenario.isEmpty());
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    const QString signedIn = m_program.startSignedIn(setup);
    QVERIFY2(signedIn.isEmpty(), qPrintable(signedIn));
}

void TstChatE2eX11::cleanupTestCase()
{
    m_program.stop();
}

void TstChatE2eX11::join(const QString &number)
{
    // From the meetings page's "Join by number", as a person types it.
    const QString joined = m_program.joinByNumber(number);
    QVERIFY2(joined.isEmpty(), qPrintable(joined));
}

Window TstChatE2eX11::meeting() const
{
    const QVector<Window> shown = windows();
    return shown.isEmpty() ? Window() : shown.first();
}

bool TstChatE2eX11::chatWindow(Window *chat) const
{
    for (const Window &w : windows()) {
        const QRect &g = w.geometry;
        if (g.height() > 0 && qAbs(g.width() * kChatHeight - g.height() * kChatWidth) < 16 * kChatHeight &&
            g.width() >= kChatWidth) {
            *chat = w;
            return true;
        }
    }
    return false;
}

bool TstChatE2eX11::findMoreButton(const Window &m, QPoint *more) const
{
    // "More" is the last of the tool bar's middle buttons: the first white of an icon left of the red "Hang Up",
    // in the height of that button (the video above the tool bar stays out).
    const QImage image = m_program.picture(m);
    const QVector<QRect> red = E2eProgram::areasOf(image, kHangUpRed, E2eProgram::kHangUpMinWidth, 16);
    if (red.isEmpty())
        return false;
    const QRect hangUp = red.first();
    for (int x = hangUp.left() - 8; x > hangUp.left() - image.width() / 2 && x > 0; --x) {
        for (int y = hangUp.top(); y <= hangUp.bottom(); ++y) {
            const QRgb c = image.pixel(x, y);
            if (qMin(qRed(c), qMin(qGreen(c), qBlue(c))) > 180) {
                *more = QPoint(x - hangUp.height() / 2, hangUp.center().y());
                return true;
            }
        }
    }
    return false;
}

QVector<int> TstChatE2eX11::textLines(const QImage &menu)
{
    // Rows that hold light text on the menu's dark ground, grouped into lines; the middle of each line.
    QVector<int> middles;
    int start = -1;
    for (int y = 0; y <= menu.height(); ++y) {
        bool text = false;
        for (int x = menu.width() / 8; y < menu.height() && x < menu.width() * 7 / 8 && !text; ++x)
            text = qGray(menu.pixel(x, y)) > 170;
        if (text && start < 0)
            start = y;
        else if (!text && start >= 0) {
            middles.append((start + y) / 2);
            start = -1;
        }
    }
    return middles;
}

void TstChatE2eX11::openChatFromToolbar(int chatLine, Window *chat)
{
    const Window m = meeting();
    QPoint more;
    QVERIFY2(waitUntil([&]() {
                 m_program.showMeetingBars(m);
                 return findMoreButton(m, &more);
             }),
             qPrintable(keepScreen(QStringLiteral("no-toolbar"))));
    // The More menu opens above its button as a window of its own. Other windows may come meanwhile (the live
    // captions over the video, a prompt): the menu is the new narrow one standing over the button.
    const QVector<Window> before = windows();
    m_program.click(m, more.x(), more.y());
    const QPoint button = m.geometry.topLeft() + more;
    Window menu;
    QVERIFY2(waitUntil([&]() {
                 for (const Window &w : windows()) {
                     if (w.geometry.left() <= button.x() && w.geometry.right() >= button.x() &&
                         w.geometry.top() < button.y() && w.geometry.width() < m.geometry.width() / 3 &&
                         std::none_of(before.begin(), before.end(), [&](const Window &b) { return b.id == w.id; })) {
                         menu = w;
                         return true;
                     }
                 }
                 return false;
             }),
             qPrintable(m_program.describeWindows()));
    // Its entries are lines of text; the chat's is the one given (the entries above it depend on the meeting).
    QVector<int> lines;
    QVERIFY(waitUntil([&]() {
        lines = textLines(m_program.picture(menu));
        return lines.size() > chatLine;
    }));
    m_program.click(menu, menu.geometry.width() / 2, lines.at(chatLine));
    QVERIFY2(waitUntil([&]() { return chatWindow(chat); }), qPrintable(keepScreen(QStringLiteral("more-menu"))));
}

void TstChatE2eX11::send(const Window &chat, const QString &text)
{
    // Into the input above the send row, as a person clicks before writing.
    const double s = double(chat.geometry.width()) / kChatWidth;
    m_program.click(chat, chat.geometry.width() / 2, chat.geometry.height() - int(kInputFromBottom * s));
    m_program.type(chat, text);
    m_program.key(chat, QStringLiteral("Return"));
}

bool TstChatE2eX11::newWindow(const QVector<Window> &before, Window *opened) const
{
    for (const Window &w : windows()) {
        if (std::none_of(before.begin(), before.end(), [&](const Window &b) { return b.id == w.id; })) {
            *opened = w;
            return true;
        }
    }
    return false;
}

void TstChatE2eX11::pickReceiver(const Window &chat, const QString &name)
{
    // "All" under the list opens the picker; its search field takes the name, the one line left is the person.
    const double s = double(chat.geometry.width()) / kChatWidth;
    const QVector<Window> before = windows();
    m_program.click(chat, int(kReceiverX * s), chat.geometry.height() - int(kReceiverFromBottom * s));
    Window picker;
    QVERIFY2(waitUntil([&]() { return newWindow(before, &picker); }),
             qPrintable(keepScreen(QStringLiteral("no-picker"))));
    m_program.click(picker, picker.geometry.width() / 2, int(kPickerSearchY * s));
    m_program.type(picker, name);
    m_program.click(picker, picker.geometry.width() / 2, int(kPickerFirstRowY * s));
    // The pick closes the picker. Other windows may come and go meanwhile (the meeting's own prompts), so the
    // picker itself is looked for, not a count.
    QVERIFY2(waitUntil([&]() {
                 const QVector<Window> shown = windows();
                 return std::none_of(shown.begin(), shown.end(), [&](const Window &w) { return w.id == picker.id; });
             }),
             qPrintable(keepScreen(QStringLiteral("picked"))));
}

int TstChatE2eX11::listLines(const Window &chat) const
{
    // The list lies between the title row (40) and the control row; its ground is white.
    const QImage image = m_program.picture(chat);
    const double s = double(chat.geometry.width()) / kChatWidth;
    int lines = 0;
    for (int y = int(44 * s); y < image.height() - int((kReceiverFromBottom + 20) * s); ++y) {
        for (int x = int(10 * s); x < image.width() - int(10 * s); ++x) {
            if (qGray(image.pixel(x, y)) < 200) {
                ++lines;
                break;
            }
        }
    }
    return lines;
}

bool TstChatE2eX11::shown(const QString &text, int count)
{
    return waitUntil([&]() { return logCount(QStringLiteral("message.test: \"") + text + QLatin1Char('"')) >= count; });
}

void TstChatE2eX11::leave()
{
    const QString left = m_program.leaveMeeting();
    QVERIFY2(left.isEmpty(), qPrintable(left));
}

void TstChatE2eX11::meetingChat()
{
    // The chat window was set up once, by the program's start, before any meeting.
    static const QRegularExpression initialised(QStringLiteral("\\bCChatDlg::initialize$"),
                                                QRegularExpression::MultilineOption);
    QCOMPARE(m_program.logCount(initialised), 1);
    join(QStringLiteral("9001001"));
    // The conversation of the meeting is joined: its shortcut shows over the video.
    QVERIFY(waitUntil([&]() { return log().contains(QStringLiteral("slotChatHotVisible, visible: true")); }));

    // The More menu of the host: "Show PIP", "Audio Mode", "Chat", ...
    Window chat;
    openChatFromToolbar(2, &chat);
    keepScreen(QStringLiteral("chat-open"));
    const int emptyLines = listLines(chat);

    // To everyone: Alice, the first who answers, answers everyone.
    send(chat, QStringLiteral("Hello everyone"));
    QVERIFY(shown(QStringLiteral("Hello everyone"), 1));
    QVERIFY(shown(QStringLiteral("Thanks, got it!"), 1));
    QVERIFY2(waitUntil([&]() { return listLines(chat) > emptyLines; }),
             qPrintable(keepScreen(QStringLiteral("public"))));
    const int publicLines = listLines(chat);

    // Privately to Bob, chosen in the recipient picker under "All": only Bob answers.
    const double s = double(chat.geometry.width()) / kChatWidth;
    pickReceiver(chat, QStringLiteral("Bob"));
    send(chat, QStringLiteral("Just between us"));
    QVERIFY(shown(QStringLiteral("Just between us"), 1));
    QVERIFY(shown(QStringLiteral("Sounds good to me."), 1));
    QVERIFY2(waitUntil([&]() { return listLines(chat) > publicLines; }),
             qPrintable(keepScreen(QStringLiteral("private"))));
    // The answers came in the order of the questions, each once.
    const QString all = log();
    QVERIFY(all.indexOf(QStringLiteral("\"Thanks, got it!\"")) < all.indexOf(QStringLiteral("\"Sounds good to me.\"")));
    QCOMPARE(logCount(QStringLiteral("\"Sounds good to me.\"")), 1);
    keepScreen(QStringLiteral("chat-answers"));

    // Carol answers a while later: the chat is closed by then, so her answer shows in the bubble over the tool
    // bar's More button, and in the floating strip once its pop-up button opens it.
    pickReceiver(chat, QStringLiteral("Carol"));
    send(chat, QStringLiteral("Are you there?"));
    m_program.click(chat, chat.geometry.width() - int(21 * s), int(20 * s));
    QVERIFY2(waitUntil([&]() { return !chatWindow(&chat); }), qPrintable(keepScreen(QStringLiteral("not-closed"))));
    QVERIFY2(logCount(QStringLiteral("Noted.")) == 0, "Carol answered before the chat was closed");
    // Her answer brings the tool bar up by itself, with the bubble over "More": a white box above the button.
    const Window m = meeting();
    QPoint more;
    QVERIFY2(waitUntil([&]() {
                 if (logCount(QStringLiteral("groupId: kxp-3003")) == 0 || !findMoreButton(m, &more))
                     return false;
                 const QRect above(m.geometry.topLeft() + more + QPoint(-int(150 * s), -int(90 * s)),
                                   QSize(int(300 * s), int(70 * s)));
                 return !E2eProgram::areasOf(m_program.picture(above), qRgb(255, 255, 255), int(40 * s), int(16 * s))
                             .isEmpty();
             }),
             qPrintable(keepScreen(QStringLiteral("no-bubble"))));
    keepScreen(QStringLiteral("unread-bubble"));
    // The shortcut's pop-up button lies at the lower left of the video; it opens the strip, whose last line
    // carries a name in the strip's orange.
    const Window video = windows().at(1);
    const QPoint stripCorner(video.geometry.x() + int(24 * s), video.geometry.y() + int(0.8 * video.geometry.height()));
    m_program.clickAt(stripCorner + QPoint(int(16 * s), -int(16 * s)));
    const QRect lastLine(stripCorner + QPoint(0, -int(72 * s)), QSize(int(400 * s), int(30 * s)));
    QVERIFY2(waitUntil([&]() {
                 return !E2eProgram::areasOf(m_program.picture(lastLine), kStripNameOrange, 1, 4, 40).isEmpty();
             }),
             qPrintable(keepScreen(QStringLiteral("no-strip"))));
    keepScreen(QStringLiteral("strip"));

    // Merged: the chat's merge button (left of its close button) puts it into the meeting window's right page,
    // which widens the meeting window; no chat window of its own is left.
    openChatFromToolbar(2, &chat);
    const int separateWidth = meeting().geometry.width();
    m_program.click(chat, chat.geometry.width() - int(55 * s), int(20 * s));
    QVERIFY2(waitUntil([&]() { return !chatWindow(&chat) && meeting().geometry.width() > separateWidth; }),
             qPrintable(keepScreen(QStringLiteral("not-merged"))));
    const Window merged = meeting();
    // The merged chat shows the conversation at the meeting window's right edge: its white list under the title.
    const QRect rightPage(merged.geometry.right() - (merged.geometry.width() - separateWidth) + 1, merged.geometry.y(),
                          merged.geometry.width() - separateWidth, merged.geometry.height());
    QVERIFY2(waitUntil([&]() {
                 return !E2eProgram::areasOf(m_program.picture(rightPage), qRgb(255, 255, 255), rightPage.width() / 2,
                                             int(40 * s), rightPage.height())
                             .isEmpty();
             }),
             qPrintable(keepScreen(QStringLiteral("merged"))));
    keepScreen(QStringLiteral("merged"));
    // Out again through the same button, now at the top right of the right page: the chat is a window of its own
    // and the meeting window its old width.
    const QPoint mergeButton = merged.geometry.topRight() + QPoint(-int(kMeetingBorder * s) - int(55 * s),
                                                                   int((kMeetingBorder + kMeetingTitle + 20) * s));
    m_program.clickAt(mergeButton);
    // (The window's width may come back a pixel off: the right page's width is scaled and rounded.)
    QVERIFY2(waitUntil([&]() { return chatWindow(&chat) && qAbs(meeting().geometry.width() - separateWidth) <= 2; }),
             qPrintable(keepScreen(QStringLiteral("not-popped-out")) + QLatin1Char(' ') + m_program.describeWindows() +
                        QLatin1Char(' ') +
                        xdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Chat$")})));
    // In front of the meeting, as a person sees it: the chat's white title row shows at its place on the screen
    // (its list, by the time the meeting's people have written a screenful, is more bubbles than white).
    // The window is taken again each time: on a slow machine it may still be on its way to its place.
    QRect chatTitle;
    QVERIFY2(waitUntil([&]() {
                 if (!chatWindow(&chat))
                     return false;
                 chatTitle = QRect(chat.geometry.topLeft(), QSize(chat.geometry.width(), int(36 * s)));
                 return listLines(chat) > 0 &&
                        !E2eProgram::areasOf(m_program.picture(chatTitle), qRgb(255, 255, 255), chatTitle.width() / 2,
                                             int(16 * s), chatTitle.height())
                             .isEmpty();
             }),
             qPrintable(keepScreen(QStringLiteral("popped-out-hidden")) +
                        QStringLiteral(" (chat %1x%2 at %3,%4, %5 list lines; ")
                            .arg(chat.geometry.width())
                            .arg(chat.geometry.height())
                            .arg(chat.geometry.x())
                            .arg(chat.geometry.y())
                            .arg(listLines(chat)) +
                        m_program.describeWindows() + QLatin1Char(')')));
    keepScreen(QStringLiteral("popped-out"));
    // In the task bar and the window list the chat is "Chat".
    QCOMPARE(xdotool({QStringLiteral("getwindowname"), chat.id}).trimmed(), QStringLiteral("Chat"));
    const QString placeholders = m_program.windowsNamedByPlaceholders();
    QVERIFY2(placeholders.isEmpty(), qPrintable(placeholders));

    leave();
}

void TstChatE2eX11::webinarAttendeeChat()
{
    join(kWebinarNumber);
    QVERIFY(waitUntil([&]() { return logCount(QStringLiteral("slotChatHotVisible, visible: true")) >= 2; }));
    // The attendee may not chat yet: the chat shows "No Chat" instead of its input.
    QVERIFY(waitUntil([&]() {
        return log().contains(
            QStringLiteral("chat options applied, first: 1 , second: 0 , role: 2 , input shown: false"));
    }));
    // An attendee's More menu: "Show PIP", "Audio Mode", "Chat".
    Window chat;
    openChatFromToolbar(2, &chat);
    keepScreen(QStringLiteral("webinar-nochat"));
    // The host opens the chat to all panelists: the input comes, and what the attendee writes goes to the
    // panelists, of whom Pat answers.
    QVERIFY(waitUntil([&]() {
        return log().contains(QStringLiteral(
            "chat options applied, first: 1 , second: 4 , role: 2 , input shown: true , receiver kind: 1"));
    }));
    const int emptyLines = listLines(chat);
    send(chat, QStringLiteral("A question for the panel"));
    QVERIFY(shown(QStringLiteral("A question for the panel"), 1));
    QVERIFY(shown(QStringLiteral("Welcome to the town hall!"), 1));
    QVERIFY2(waitUntil([&]() { return listLines(chat) > emptyLines; }),
             qPrintable(keepScreen(QStringLiteral("webinar-sent"))));
    keepScreen(QStringLiteral("webinar-chat"));
    leave();
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstChatE2eX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chat_e2e_x11.moc"
