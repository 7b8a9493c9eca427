/*
 * Checks the engine's services around a call: network test, statistics, feedback upload, log file,
 * the local socket for a host program, shutdown and calls from several threads. Timed work runs on
 * the time m_ctl moves on, and outcomes are read from return codes, from event texts in m_rec and
 * from files under m_dir. The embedding channel uses a real local socket, so that test also waits
 * with Qt's retrying macros. The last two tests check that buffer loans come down to zero, through
 * release() or through the recorder handing frames back.
 */
#include "tst_zvsdk_engine.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <atomic>
#include <thread>
#include <vector>

using namespace zv::engine;

// Services: diagnostics and feedback, the log file, the embedding channel, release and concurrent callers.

void TstZvsdkEngine::diagnosticsAndFeedback()
{
    // The network test runs against this machine only.
    QVERIFY(m_engine->nettoolInit("192.0.2.1", 5000) != 0);
    // No address has been accepted yet, so there is nothing to start.
    QVERIFY(m_engine->nettoolTestStart() != 0);
    QCOMPARE(m_engine->nettoolInit("127.0.0.1", 5000), 0);
    QCOMPARE(m_engine->nettoolTestStart(), 0);
    char report[2048] = {};
    QVERIFY(m_engine->nettoolGetReport(report) != 0); // not finished yet
    QVERIFY(m_ctl->advance(1000));
    QCOMPARE(m_rec->count("networkReport:0:text"), 1);
    QCOMPARE(m_engine->nettoolGetReport(report), 0);
    QVERIFY(QJsonDocument::fromJson(report).isObject());
    QCOMPARE(m_engine->nettoolunInit(), 0);

    // Statistics only in a call.
    ZVStats stats;
    // Outside a call this succeeds with no streams rather than failing.
    QCOMPARE(m_engine->getStats(stats), 0);
    QCOMPARE(stats.streams_size, 0);
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_engine->getStats(stats), 0);
    QCOMPARE(stats.streams_size, 2 + 1 + 6); // audio both ways, our video, six received
    QCOMPARE(stats.streams[8].dir, 1);
    // The forced error is used up by one call, so the one after it succeeds again.
    m_ctl->failNext("getStats", 77);
    QCOMPARE(m_engine->getStats(stats), 77);
    QCOMPARE(m_engine->getStats(stats), 0);

    // Feedback files land in the scenario's upload folder under their own names, then the event.
    ZVFeedbackInfo info;
    QVERIFY(m_engine->uploadFeedbackFiles(&info) != 0); // nothing to send
    QVERIFY(m_engine->uploadFeedbackFiles(nullptr) != 0);
    copyText(info.path[0], m_dir.filePath("missing.zip").toUtf8().constData());
    QVERIFY(m_engine->uploadFeedbackFiles(&info) != 0);
    QVERIFY(QDir(m_dir.path()).mkpath("logs"));
    QFile package(m_dir.filePath("logs/feedback.zip"));
    QVERIFY(package.open(QIODevice::WriteOnly));
    package.write("zip");
    package.close();
    // The path takes a detour through a parent folder, yet only its last part, feedback.zip, names
    // the uploaded file.
    copyText(info.path[0], m_dir.filePath("logs/../logs/feedback.zip").toUtf8().constData());
    QCOMPARE(m_engine->uploadFeedbackFiles(&info), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->count("uploadFeedback:1"), 1);
    QVERIFY(QFile::exists(m_dir.filePath("uploads/feedback.zip")));
}

void TstZvsdkEngine::engineLogFile()
{
    const QString logs = m_dir.filePath("logs");
    // A base name that climbs out of the folder is refused. If it were accepted, escape.log would
    // appear next to the logs folder, where the last check looks for it.
    QVERIFY(m_engine->setLog(1, logs.toUtf8().constData(), "../escape", 300) != 0);
    QCOMPARE(m_engine->setLog(1, logs.toUtf8().constData(), "zvsdk", 300), 0);
    QCOMPARE(m_engine->enableLog(true), 0);
    QVERIFY(loginAlice());
    // Together with the login, these calls log more than 300 bytes, which forces the roll-over.
    for (int i = 0; i < 5; ++i)
        m_engine->setLocation("127.0.0.1", 443);
    QFile log(logs + "/zvsdk.log");
    QVERIFY(log.exists());
    QVERIFY(QFile::exists(logs + "/zvsdk.log.1")); // rolled over at the size given
    QVERIFY(log.size() <= 300);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QFile rolled(logs + "/zvsdk.log.1");
    QVERIFY(rolled.open(QIODevice::ReadOnly));
    // The rolled file holds the older lines, so it is read first. Both are searched because a
    // given line can end up in either.
    const QByteArray text = rolled.readAll() + log.readAll();
    QVERIFY(text.contains("setLocation(127.0.0.1, 443)"));
    QVERIFY(!text.contains("a-Pass-1"));
    // The password must be missing in its encoded form too. Looking for the first 12 characters
    // also catches a shortened copy.
    QVERIFY(!text.contains(QByteArray::fromStdString(transport("a-Pass-1")).left(12)));
    QVERIFY(!QFile::exists(m_dir.filePath("escape.log")));
}

void TstZvsdkEngine::embeddingChannel()
{
    QCOMPARE(m_engine->mfwSendMsg("{\"method\":\"x\"}"), 4); // not listening
    QVERIFY(m_engine->mfwEnable(true, 0, 1) != 0);           // no TLS
    QCOMPARE(m_engine->mfwEnable(true, 0, 0), 0);
    // embedPort() gives the port while the channel listens and 0 once it is off.
    const int port = m_ctl->embedPort();
    QVERIFY(port > 0);
    QCOMPARE(m_engine->mfwSendMsg("{\"method\":\"x\"}"), 8); // nobody connected

    QTcpSocket host;
    host.connectToHost(QHostAddress::LocalHost, quint16(port));
    QVERIFY(host.waitForConnected(5000));
    // A newline ends the message, as it does for the reply read with readLine() below.
    host.write("{\"method\": \"bringInMeetingWindowTop\"}\n");
    QVERIFY(host.waitForBytesWritten(5000));
    QTRY_COMPARE(m_rec->count("mfw:"), 1);
    // The event carries the JSON in compact form, without the space that was sent after the colon.
    QCOMPARE(m_rec->events().back(), std::string("mfw:{\"method\":\"bringInMeetingWindowTop\"}"));

    // The macro may evaluate the call several times, so the message can go out more than once.
    // Only one line is read below.
    QTRY_COMPARE(m_engine->mfwSendMsg(R"({"method": "joinMeeting", "code": -6, "msg": "Input Password is cancelled"})"),
                 0);
    QTRY_VERIFY(host.canReadLine() || host.waitForReadyRead(50));
    const QJsonObject reply = QJsonDocument::fromJson(host.readLine()).object();
    QCOMPARE(reply.value("code").toInt(), -6);
    QCOMPARE(reply.value("msg").toString(), QStringLiteral("Input Password is cancelled"));
    QCOMPARE(m_engine->mfwSendMsg("not json"), 3);
    QCOMPARE(m_engine->mfwEnable(false, 0, 0), 0);
    QCOMPARE(m_ctl->embedPort(), 0);
}

void TstZvsdkEngine::noEventAfterRelease()
{
    QCOMPARE(m_engine->enableVideoRender(1, 0, 1, 1, 1, 1), 0);
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->advance(100));
    // These frames are dropped without releaseFrame(), so their loans are still open when
    // release() runs.
    QVERIFY(m_rec->takeFrames().size() > 0);
    QCOMPARE(m_engine->release(), 0);
    const size_t before = m_rec->events().size();
    // Even an event pushed in directly must not reach the recorder now, so the count taken after
    // the release has to stay the same.
    m_ctl->inject([](IZVEventHandler &h) { h.onParticipant(42); });
    m_ctl->advance(1000);
    QCOMPARE(m_rec->events().size(), before);
    QVERIFY(m_rec->takeFrames().empty());
    QCOMPARE(m_ctl->framesOutstanding(), 0); // the engine took its buffers back
}

void TstZvsdkEngine::concurrentCallers()
{
    // The recorder hands frames back as they arrive, so none pile up while the workers run, and it
    // counts the hand-backs that fail.
    m_rec->releaseAtOnce = true;
    QCOMPARE(m_engine->enableVideoRender(1, 1, 1, 1, 1, 13), 0);
    QCOMPARE(m_engine->enableVideoRender(1, 0, 1, 1, 1, 13), 0);
    QCOMPARE(m_engine->enableAudioVolumeIndication(false, 200), 0);
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        // The thread number is copied because the loop goes on changing it. The rest is shared by
        // reference and must outlive the join below.
        workers.emplace_back([&, t] {
            while (!stop) {
                ZVDevice d;
                // Each comparison adds 0 or 1. Failures are counted and checked after the join,
                // since a failing QVERIFY here would only leave the lambda.
                failures += m_engine->getDevice(ZV_DEVICE_CAMERA, d) != 0;
                // Threads 0 and 2 switch the microphone on and ask for page 1, while threads 1 and
                // 3 switch it off and ask for page 2, so they keep overriding each other.
                failures += m_engine->enableMic(t % 2 == 0) != 0;
                failures += m_engine->setPage(1 + t % 2) != 0;
                ZVStats stats;
                failures += m_engine->getStats(stats) != 0;
                failures += stats.streams_size > ZV_MAX_STATS_STREAMS;
            }
        });
    }
    // 20 steps of 50 ms make one second of frames and events delivered while the workers call in.
    for (int i = 0; i < 20; ++i)
        QVERIFY(m_ctl->advance(50));
    stop = true;
    for (std::thread &w : workers)
        w.join();
    // Read after the join, when no worker can still add to it.
    QCOMPARE(failures.load(), 0);
    QCOMPARE(m_rec->frameReleaseFailures.load(), 0);
    QVERIFY(m_ctl->framesDelivered() > 0);
    QCOMPARE(m_ctl->framesOutstanding(), 0);
    QVERIFY(m_rec->count("page:") > 0);
}
