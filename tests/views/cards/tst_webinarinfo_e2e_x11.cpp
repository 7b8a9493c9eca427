// The webinar's information card in the real program, as an attendee and as the host meet it: join the demo
// webinar without signing in (an attendee), then signed in as its host; each time press "Meeting Info" in the
// meeting's title bar. The attendee's card shows only the attendee link's QR code, the host's both, read from the
// screen; each link names the server this run started and, opened, gives the meeting's page there. The panelist
// link shows whole on the card: its text, selected as a person selects it, is the whole link.
#include "support/e2e/e2eprogram.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>

#include <algorithm>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

// The title bar's ground, and the least brightness of its white text.
const QRgb kTitleBarGround = qRgb(0x31, 0x31, 0x31);
const int kWhiteText = 200;
// The information card at scale 1.0 (the program may scale it up).
const QSize kCardSize(380, 354);
// The blue of the card's Copy buttons' text.
const QRgb kCopyBlue = qRgb(0x43, 0x81, 0xff);

// The texts of the QR codes in the picture, sorted.
QStringList qrCodes(const QImage &picture)
{
    const QString file = QDir::home().filePath(QStringLiteral("qr.png"));
    if (!picture.save(file))
        return {QStringLiteral("(the picture was not saved)")};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    zbar.waitForFinished(30000);
    QStringList codes = QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    codes.sort();
    return codes;
}

} // namespace

class TstWebinarInfoE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void attendeeSeesTheAttendeeLink();
    void hostSeesBothLinks();

private:
    // Opens the meeting's information card through the title bar's "Meeting Info" and gives the card's window.
    bool openInformationCard(Window *card);
    // The middle of the panelist link's Copy button in the card (window coordinates): the topmost blue text at
    // the card's right edge (the meeting number's Copy stands beside the number, further left).
    static bool panelistCopyButton(const QImage &card, QRect *button);
    // Closes the card as a person does, by clicking elsewhere (it closes when it loses activation).
    void closeCard(const Window &card);
    // The webinar's attendee link as the server this run started gives it (the client speaks plain HTTP to it).
    QString webinarLink()
    {
        return QStringLiteral("http://127.0.0.1:%1/webinar/9001003").arg(m_program.server().httpPort());
    }

    E2eProgram m_program;
};

void TstWebinarInfoE2eX11::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        QFAIL("zbarimg is needed to read the QR codes (scripts/setup installs zbar-tools)");
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    QString error = m_program.start(setup);
    if (error.isEmpty())
        error = m_program.launch();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstWebinarInfoE2eX11::cleanupTestCase()
{
    m_program.stop();
}

bool TstWebinarInfoE2eX11::openInformationCard(Window *card)
{
    // Windows that come and go meanwhile (prompts, the joining overlay) make a count of them no sign of the card.
    const QVector<Window> before = m_program.windows();
    return E2eProgram::waitUntil([&]() {
        // The bars show while the pointer moves over the meeting (the largest window, once mapped).
        const Window meeting = m_program.mainWindow();
        m_program.showMeetingBars(meeting);
        const QImage picture = m_program.picture(meeting);
        // The title bar: a dark strip across the meeting's top; "Meeting Info" is the last white text in its left
        // half (after the call's duration and the connection marks).
        const QVector<QRect> strips =
            E2eProgram::areasOf(picture, kTitleBarGround, meeting.geometry.width() / 2, 20, 120);
        if (strips.isEmpty())
            return false;
        const QRect strip = strips.first();
        int lastStart = -1, lastEnd = -1, runEnd = -100;
        for (int x = strip.left(); x < strip.left() + strip.width() / 2; ++x) {
            bool white = false;
            for (int y = strip.top(); y <= strip.bottom() && !white; ++y)
                white = qGray(picture.pixel(x, y)) >= kWhiteText;
            if (!white)
                continue;
            if (x - runEnd > 16)
                lastStart = x;
            runEnd = lastEnd = x;
        }
        if (lastStart < 0)
            return false;
        m_program.click(meeting, (lastStart + lastEnd) / 2, strip.center().y());
        // The card opens as a window of its own over the meeting, about its size at the screen's scale.
        return E2eProgram::waitUntil(
            [&]() {
                for (const Window &w : m_program.windows()) {
                    const double ratio = double(w.geometry.width()) / kCardSize.width();
                    if (ratio >= 0.9 && ratio <= 2.5 &&
                        qAbs(w.geometry.height() - kCardSize.height() * ratio) < 20 * ratio &&
                        std::none_of(before.begin(), before.end(), [&](const Window &b) { return b.id == w.id; })) {
                        *card = w;
                        return true;
                    }
                }
                return false;
            },
            3000);
    });
}

bool TstWebinarInfoE2eX11::panelistCopyButton(const QImage &card, QRect *button)
{
    const int from = card.width() * 4 / 5;
    int top = -1, bottom = -1, left = card.width(), right = -1;
    for (int y = 0; y < card.height() / 2; ++y) {
        bool blue = false;
        for (int x = from; x < card.width(); ++x) {
            if (E2eProgram::near(card.pixel(x, y), kCopyBlue, 60)) {
                blue = true;
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
        if (blue && top < 0)
            top = y;
        if (blue)
            bottom = y;
        else if (top >= 0)
            break;
    }
    if (top < 0)
        return false;
    *button = QRect(QPoint(left, top), QPoint(right, bottom));
    return true;
}

void TstWebinarInfoE2eX11::closeCard(const Window &card)
{
    const Window meeting = m_program.mainWindow();
    m_program.click(meeting, meeting.geometry.width() / 2, meeting.geometry.height() / 2);
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 for (const Window &w : m_program.windows()) {
                     if (w.id == card.id)
                         return false;
                 }
                 return true;
             }),
             qPrintable(m_program.describeWindows()));
}

void TstWebinarInfoE2eX11::attendeeSeesTheAttendeeLink()
{
    const QString joined = m_program.joinAsGuest(QStringLiteral("9001003"), QStringLiteral("Webinar Guest"));
    QVERIFY2(joined.isEmpty(), qPrintable(joined));
    Window card;
    QVERIFY2(openInformationCard(&card), qPrintable(m_program.keepScreen(QStringLiteral("attendee-meeting"))));
    // No panelist link for an attendee: one QR code, the attendee link.
    QStringList codes;
    const QStringList expected = {webinarLink()};
    E2eProgram::waitUntil([&]() { return (codes = qrCodes(m_program.picture(card))) == expected; }, 20000);
    QVERIFY2(codes == expected, qPrintable(codes.join(QLatin1Char(' ')) + QLatin1Char(' ') +
                                           m_program.keepScreen(QStringLiteral("attendee-card"))));
    closeCard(card);
    const QString left = m_program.leaveMeeting(QStringLiteral("login"));
    QVERIFY2(left.isEmpty(), qPrintable(left));
}

void TstWebinarInfoE2eX11::hostSeesBothLinks()
{
    // From the login window the guest came back to: the back arrow in its corner leads to the options page.
    const Window back = m_program.mainWindow();
    m_program.click(back, 27 * back.geometry.width() / 377, 43 * back.geometry.height() / 669);
    const QString signedIn = m_program.signIn(QStringLiteral("demo.user"), QStringLiteral("demo-only-pass-1"));
    QVERIFY2(signedIn.isEmpty(), qPrintable(signedIn));
    const QString joined = m_program.joinByNumber(QStringLiteral("9001003"));
    QVERIFY2(joined.isEmpty(), qPrintable(joined));
    Window card;
    QVERIFY2(openInformationCard(&card), qPrintable(m_program.keepScreen(QStringLiteral("host-meeting"))));
    // The links arrive from the engine after the card opens with its placeholders.
    QStringList codes;
    const QStringList expected = {webinarLink(), webinarLink() + QStringLiteral("/panelist")};
    E2eProgram::waitUntil([&]() { return (codes = qrCodes(m_program.picture(card))) == expected; }, 20000);
    QVERIFY2(codes == expected, qPrintable(codes.join(QLatin1Char(' ')) + QLatin1Char(' ') +
                                           m_program.keepScreen(QStringLiteral("host-card"))));

    // The links as a person opens them (read from the codes) lead to the meeting's page on this run's server, each
    // offering the client's link: an attendee's joins, a panelist's signs in first.
    TestHttp http(m_program.server().tlsDir() + QStringLiteral("/ca.pem"));
    for (const QString &link : codes) {
        const TestHttp::Reply page = http.get(QUrl(link));
        const bool panelist = link.endsWith(QLatin1String("/panelist"));
        const QByteArray launch = QStringLiteral("quorvane://127.0.0.1:%1/join?confid=9001003%2")
                                      .arg(m_program.server().httpPort())
                                      .arg(panelist ? QStringLiteral("&amp;confType=7&amp;authType=1") : QString())
                                      .toUtf8();
        QVERIFY2(page.status == 200 && page.body.contains("<h1 id=\"title\">Webinar</h1>") &&
                     page.body.contains("href=\"" + launch + "\""),
                 qPrintable(link + QStringLiteral(": ") + QString::number(page.status) + QLatin1Char(' ') +
                            QString::fromUtf8(page.body.left(2000))));
    }

    // The panelist link shows whole: three clicks on it select its text as shown (X's primary selection, what a
    // middle click pastes), and that is the whole link.
    QRect copy;
    QVERIFY2(panelistCopyButton(m_program.picture(card), &copy),
             qPrintable(m_program.keepScreen(QStringLiteral("host-card-copy"))));
    const int ratio = qMax(1, card.geometry.width() / kCardSize.width());
    E2eProgram::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), card.id,
                         QString::number(copy.left() - 30 * ratio), QString::number(copy.center().y()),
                         QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"),
                         QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
    QString selected;
    E2eProgram::waitUntil(
        [&]() { return (selected = QGuiApplication::clipboard()->text(QClipboard::Selection)) == expected.last(); },
        5000);
    QVERIFY2(selected == expected.last(),
             qPrintable(selected + QLatin1Char(' ') + m_program.keepScreen(QStringLiteral("host-card-selected"))));

    closeCard(card);
    const QString left = m_program.leaveMeeting();
    QVERIFY2(left.isEmpty(), qPrintable(left));
}

QTEST_MAIN(TstWebinarInfoE2eX11)
#include "tst_webinarinfo_e2e_x11.moc"
