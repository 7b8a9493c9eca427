// The webinar's information card in the real program, as its host meets it: sign in, join the demo webinar by
// number, press "Meeting Info" in the meeting's title bar. The card shows the panelist and the attendee link as
// QR codes, read from the screen.
#include "support/e2e/e2eprogram.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

// The title bar's ground, and the least brightness of its white text.
const QRgb kTitleBarGround = qRgb(0x31, 0x31, 0x31);
const int kWhiteText = 200;
// The information card at scale 1.0 (the program may scale it up).
const QSize kCardSize(380, 354);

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
    void hostSeesBothLinks();

private:
    // Opens the meeting's information card through the title bar's "Meeting Info" and gives the card's window.
    bool openInformationCard(Window *card);
    // Closes the card as a person does, by clicking elsewhere (it closes when it loses activation).
    void closeCard(const Window &card);

    E2eProgram m_program;
};

void TstWebinarInfoE2eX11::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        QFAIL("zbarimg is needed to read the QR codes (scripts/setup installs zbar-tools)");
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    const QString signedIn = m_program.startSignedIn(setup);
    QVERIFY2(signedIn.isEmpty(), qPrintable(signedIn));
}

void TstWebinarInfoE2eX11::cleanupTestCase()
{
    m_program.stop();
}

bool TstWebinarInfoE2eX11::openInformationCard(Window *card)
{
    const Window meeting = m_program.mainWindow();
    const int windowsBefore = m_program.windows().size();
    return E2eProgram::waitUntil([&]() {
        // The bars show while the pointer moves over the meeting.
        E2eProgram::xdotool({QStringLiteral("windowfocus"), meeting.id});
        for (const QPoint &at : {meeting.geometry.center(), meeting.geometry.center() + QPoint(40, 30)})
            m_program.moveTo(at);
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
                        m_program.windows().size() > windowsBefore) {
                        *card = w;
                        return true;
                    }
                }
                return false;
            },
            3000);
    });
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

void TstWebinarInfoE2eX11::hostSeesBothLinks()
{
    const QString joined = m_program.joinByNumber(QStringLiteral("9001003"));
    QVERIFY2(joined.isEmpty(), qPrintable(joined));
    Window card;
    QVERIFY2(openInformationCard(&card), qPrintable(m_program.keepScreen(QStringLiteral("host-meeting"))));
    // The links arrive from the engine after the card opens with its placeholders.
    QStringList codes;
    const QStringList expected = {QStringLiteral("https://127.0.0.1/webinar/9001003"),
                                  QStringLiteral("https://127.0.0.1/webinar/9001003/panelist")};
    E2eProgram::waitUntil([&]() { return (codes = qrCodes(m_program.picture(card))) == expected; }, 20000);
    QVERIFY2(codes == expected, qPrintable(codes.join(QLatin1Char(' ')) + QLatin1Char(' ') +
                                           m_program.keepScreen(QStringLiteral("host-card"))));
    closeCard(card);
    const QString left = m_program.leaveMeeting();
    QVERIFY2(left.isEmpty(), qPrintable(left));
}

QTEST_MAIN(TstWebinarInfoE2eX11)
#include "tst_webinarinfo_e2e_x11.moc"
