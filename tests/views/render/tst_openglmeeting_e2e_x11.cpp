// A meeting in the "opengl" render mode, with the real program under a window manager: the video comes from the
// renderer's native window, and what the renderer lays over it (the speaker's frame) shows on screen over the
// video; the pointer still reaches the meeting through the video, which brings up its tool bar, whose Hang Up
// leaves. Judged from captures of the whole screen.
#include "support/e2e/e2eprogram.h"

#include <QGuiApplication>
#include <QSet>
#include <QtTest>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

// The speaker's frame (amber) that the renderer's overlay draws around the cell of whoever speaks.
const QRgb kSpeakerAmber = qRgb(0xff, 0xae, 0x00);

int pixelsNear(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (E2eProgram::near(image.pixel(x, y), colour, 12))
                ++count;
        }
    }
    return count;
}

int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y) & 0xf0f0f0);
    }
    return colours.size();
}

} // namespace

class TstOpenGLMeetingE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void videoWithTheSpeakersFrameAndTheToolBar();

private:
    E2eProgram m_program;
};

void TstOpenGLMeetingE2eX11::initTestCase()
{
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("RenderMode"), QStringLiteral("opengl"));
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    setup.withoutMeetingInterruptions();
    const QString error = m_program.startSignedIn(setup);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstOpenGLMeetingE2eX11::cleanupTestCase()
{
    m_program.stop();
}

void TstOpenGLMeetingE2eX11::videoWithTheSpeakersFrameAndTheToolBar()
{
    QString error = m_program.joinByNumber(QStringLiteral("9001001"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() { return m_program.log().contains(QStringLiteral("renderdlg: OpenGL Version Major:")); }),
             qPrintable(m_program.keepScreen(QStringLiteral("no-opengl"))));
    const Window meeting = m_program.mainWindow();
    // Alice speaks a second after the join: her cell gets the speaker's frame, over the moving video.
    QImage shot;
    const bool framed = E2eProgram::waitUntil([&]() {
        shot = m_program.picture(meeting);
        return pixelsNear(shot, kSpeakerAmber) > 300;
    });
    const QString kept = m_program.keepScreen(QStringLiteral("opengl-meeting"));
    QVERIFY2(framed, qPrintable(QStringLiteral("no speaker's frame: ") + kept));
    QVERIFY2(distinctColours(shot) > 40, qPrintable(QStringLiteral("no video: ") + kept));
    // The pointer over the video brings the tool bar up; its Hang Up leaves.
    error = m_program.leaveMeeting();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstOpenGLMeetingE2eX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_openglmeeting_e2e_x11.moc"
