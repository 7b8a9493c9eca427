/*
 * Exercises the simulated engine piece by piece, without the SDK interface: the task dispatcher
 * and its clock, the frame pool and painter, scenario parsing, layout planning, the embed channel
 * and failure injection. Each test builds its own objects and drives them directly, so the tests
 * share no member state. Timing is made repeatable with the manual clock, which moves when a test
 * calls advance(); one test uses real time to see that delivery ends. The last test joins the
 * pieces as the engine does: a scenario is loaded through environment variables and then decides
 * which clock the dispatcher gets.
 */
#include "engines/sim/conference.h"
#include "engines/sim/dispatcher.h"
#include "engines/sim/embedchannel.h"
#include "engines/sim/enginesetup.h"
#include "engines/sim/failureinjector.h"
#include "engines/sim/framepainter.h"
#include "engines/sim/framepool.h"
#include "engines/sim/scenario.h"
#include "support/scenariofixture.h"

#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <memory>
#include <libyuv.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <tuple>
#include <unistd.h>

using namespace zvsim;

// Qt Test runs each private slot as a test and calls a slot with the same name plus _data first,
// to fill the rows its QFETCH calls read. A failed QVERIFY or QCOMPARE returns from the slot at
// once, so later checks may rely on earlier ones.
class TstZvsimCore : public QObject
{
    Q_OBJECT

private slots:
    void dispatcherRunsOnItsOwnThreadInOrder();
    void manualClockDrivesPeriodicTasks();
    void stopEndsDelivery();
    void framePoolLoansAndHandBacks();
    void painterFormatsAgree();
    void painterPictureMoves();
    void painterTextsStandWhereTheFontDrawsThem_data();
    void painterTextsStandWhereTheFontDrawsThem();
    void scenarioParsing_data();
    void scenarioParsing();
    void scenarioLookups();
    void layoutPagesByCapacity_data();
    void layoutPagesByCapacity();
    void layoutPinAndSpeaker();
    void layoutModesAndImposedLayout();
    void embedChannelExchangesLines();
    void embedChannelRefusesOtherAddresses();
    void failureInjection_data();
    void failureInjection();
    void engineSetupWorldAndClock_data();
    void engineSetupWorldAndClock();
};

// Posts three tasks out of due order and follows them with the manual clock. The undelayed task
// runs at time 0 without any advance; the two due at 20 ms must wait, and then run in the order
// they were posted.
void TstZvsimCore::dispatcherRunsOnItsOwnThreadInOrder()
{
    Dispatcher d(Dispatcher::ClockMode::Manual);
    d.start();
    std::vector<int> order;
    std::thread::id seen;
    d.post([&] { order.push_back(2); }, 20);
    d.post([&] {
        order.push_back(1);
        seen = std::this_thread::get_id();
    });
    d.post([&] { order.push_back(3); }, 20);
    // waitIdle() comes before any reading of order and seen, which the engine thread writes. Tasks
    // that are not yet due don't hold it up: the two at 20 ms are still pending here.
    QVERIFY(d.waitIdle());
    QCOMPARE(order, std::vector<int>{1});
    QVERIFY(seen != std::this_thread::get_id());
    // 19 ms is one short of the due time, so nothing may run; the next single millisecond reaches
    // 20 exactly, which shows that a task is due at its time and not after it.
    QVERIFY(d.advance(19));
    QCOMPARE(order.size(), size_t(1));
    QVERIFY(d.advance(1));
    QCOMPARE(order, (std::vector<int>{1, 2, 3}));
    QCOMPARE(d.nowMs(), int64_t(20));
}

// Checks that one large step of the manual clock is played through beat by beat: 1000 ms with a
// period of 100 gives ten beats at 100, 200 and so on up to 1000, the end of the step included.
void TstZvsimCore::manualClockDrivesPeriodicTasks()
{
    Dispatcher d(Dispatcher::ClockMode::Manual);
    d.start();
    std::vector<int64_t> beats;
    const uint64_t id = d.postEvery(100, [&] { beats.push_back(d.nowMs()); });
    QVERIFY(d.advance(1000));
    QCOMPARE(beats.size(), size_t(10));
    QCOMPARE(beats.front(), int64_t(100)); // each beat sees its own time, not the end of the step
    QCOMPARE(beats.back(), int64_t(1000));
    d.cancel(id);
    QVERIFY(d.advance(1000));
    QCOMPARE(beats.size(), size_t(10));

    // A periodic task may cancel itself while it runs.
    int runs = 0;
    // Declared before the task is posted, because the lambda captures it by reference and needs
    // the id that postEvery() returns later. No beat is due until the clock advances, so the id is
    // in place by the first run.
    uint64_t self = 0;
    self = d.postEvery(10, [&] {
        if (++runs == 3)
            d.cancel(self);
    });
    // 100 ms would hold ten beats of 10 ms; the cancel in the third run leaves the count at 3.
    QVERIFY(d.advance(100));
    QCOMPARE(runs, 3);
}

// Checks both ways of stopping: from outside, where stop() must have ended delivery by the time it
// returns, and from inside a task, where tasks queued behind it are dropped.
void TstZvsimCore::stopEndsDelivery()
{
    Dispatcher d(Dispatcher::ClockMode::RealTime);
    d.start();
    std::atomic<int> runs{0};
    d.postEvery(1, [&] { ++runs; });
    // Waits until the periodic task has surely run several times; otherwise an unchanged counter
    // after stop() would prove nothing.
    QTRY_VERIFY(runs.load() > 3);
    d.stop();
    const int atStop = runs.load();
    QTest::qWait(30);
    QCOMPARE(runs.load(), atStop);
    // An id of 0 means the task was not accepted, so it can't be mistaken for one that could be
    // cancelled.
    QCOMPARE(d.post([&] { ++runs; }), uint64_t(0));

    // stop() from inside a task: no task after the current one.
    Dispatcher e(Dispatcher::ClockMode::Manual);
    e.start();
    int after = 0;
    e.post([&] { e.stop(); });
    // The engine thread may run the stopping task before or after this post. Either way the
    // counter stays 0: the task is refused, or it is queued and not run.
    e.post([&] { ++after; });
    e.advance(10, 500);
    QCOMPARE(after, 0);
}

// Follows two buffers through loan, return and reuse. A loan is known by its address and its token
// together, so handing back needs both to match the current loan.
void TstZvsimCore::framePoolLoansAndHandBacks()
{
    FramePool pool(2);
    const FrameLoan a = pool.acquire(100);
    const FrameLoan b = pool.acquire(100);
    QVERIFY(a.data && b.data && a.data != b.data);
    QVERIFY(a.token != b.token);
    QCOMPARE(pool.outstanding(), 2);
    QCOMPARE(pool.release(a.data, a.token), int(FramePool::Ok));
    // Between the first return and the next acquire the buffer is on loan to nobody, so the same
    // pair is Unknown. Once the buffer is lent again, the address is known but the token is old,
    // and the answer becomes Stale.
    QCOMPARE(pool.release(a.data, a.token), int(FramePool::Unknown)); // twice
    QCOMPARE(pool.release(nullptr, 1), int(FramePool::Unknown));
    uint8_t foreign[4];
    QCOMPARE(pool.release(foreign, b.token), int(FramePool::Unknown));
    // The buffer is reused for the next frame of the same size; the old token no longer hands it back.
    const FrameLoan c = pool.acquire(100);
    QCOMPARE(c.data, a.data);
    QCOMPARE(pool.release(a.data, a.token), int(FramePool::Stale));
    // The stale return changed nothing: b and c are still out, and these are the two that
    // reclaimAll() takes back below.
    QCOMPARE(pool.outstanding(), 2);
    // A request for zero bytes gives a null buffer and doesn't count as a loan, as the two
    // reclaimed below show.
    QCOMPARE(pool.acquire(0).data, nullptr);
    QCOMPARE(pool.reclaimAll(), 2);
    QCOMPARE(pool.outstanding(), 0);
}

// Checks buffer sizes, then paints the same frame in both pixel formats and compares them through
// libyuv, so the BGRA picture must be exactly what the I420 picture converts to.
void TstZvsimCore::painterFormatsAgree()
{
    QCOMPARE(FramePainter::bufferSize(PixelFormat::I420, 640, 360), 640 * 360 * 3 / 2);
    // Odd sizes round the chroma planes up: 5x3 has 15 luma bytes and two planes of 3x2, together
    // 27. Rounding down would make the buffer too small for the last column and row.
    QCOMPARE(FramePainter::bufferSize(PixelFormat::I420, 5, 3), 15 + 2 * 3 * 2);
    QCOMPARE(FramePainter::bufferSize(PixelFormat::BGRA, 640, 360), 640 * 360 * 4);
    QCOMPARE(FramePainter::bufferSize(PixelFormat::BGRA, 0, 360), 0);
    // The product, 800000 bytes, would fit an int easily; the zero shows that the width itself is
    // refused.
    QCOMPARE(FramePainter::bufferSize(PixelFormat::BGRA, 100000, 2), 0);

    FramePainter painter;
    const int w = 320, h = 180;
    std::vector<uint8_t> i420(FramePainter::bufferSize(PixelFormat::I420, w, h));
    std::vector<uint8_t> bgra(FramePainter::bufferSize(PixelFormat::BGRA, w, h));
    QVERIFY(painter.paint(i420.data(), PixelFormat::I420, w, h, "Bob", 7, 12, 3723004));
    QVERIFY(painter.paint(bgra.data(), PixelFormat::BGRA, w, h, "Bob", 7, 12, 3723004));
    std::vector<uint8_t> expected(bgra.size());
    // The planes lie one after another without padding: for 320x180 luma takes 57600 bytes, U
    // starts there with a stride of 160, and V follows 14400 bytes later at 72000. What libyuv
    // calls ARGB is stored as B, G, R, A in memory, hence the match with BGRA.
    libyuv::I420ToARGB(i420.data(), w, i420.data() + w * h, w / 2, i420.data() + w * h + w * h / 4, w / 2,
                       expected.data(), w * 4, w, h);
    QVERIFY(bgra == expected);
    for (size_t i = 3; i < bgra.size(); i += 4)
        QCOMPARE(int(bgra[i]), 255); // opaque

    std::vector<uint8_t> mirrored(i420.size());
    QVERIFY(painter.paint(mirrored.data(), PixelFormat::I420, w, h, "Bob", 7, 12, 3723004, true));
    // Row 10 is compared back to front, so x = 0 must equal x = 319 of the plain picture. At this
    // height the clock text stands on row 13, so its glyphs cross the row and have to be mirrored
    // too.
    for (int x = 0; x < w; ++x)
        QCOMPARE(mirrored[size_t(10 * w + x)], i420[size_t(10 * w + (w - 1 - x))]);
    QVERIFY(!painter.paint(nullptr, PixelFormat::I420, w, h, "", 0, 0, 0));
}

// Compares whole pictures: f1 and f2 differ in frame number and clock alone, f1 and f3 in name and
// stream alone. Equal buffers would mean that a still picture can't be told from a live one, or
// one participant from another.
void TstZvsimCore::painterPictureMoves()
{
    FramePainter painter;
    const int w = 640, h = 360;
    std::vector<uint8_t> f1(FramePainter::bufferSize(PixelFormat::I420, w, h)), f2(f1.size()), f3(f1.size());
    painter.paint(f1.data(), PixelFormat::I420, w, h, "Alice", 1, 1, 1000);
    painter.paint(f2.data(), PixelFormat::I420, w, h, "Alice", 1, 2, 1033);
    painter.paint(f3.data(), PixelFormat::I420, w, h, "Carol", 2, 1, 1000);
    QVERIFY(f1 != f2); // alive: the next frame differs
    QVERIFY(f1 != f3); // another participant looks different
    // Streams are told apart by their tint.
    QVERIFY(f1[size_t(w * h)] != f3[size_t(w * h)]);
    // The replacement works per character and not per byte: in UTF-8 the e with its dots takes two
    // bytes and the Chinese character three, yet each becomes a single question mark.
    QCOMPARE(FramePainter::printable("Zoë 张"), std::string("Zo? ?"));
}

void TstZvsimCore::painterTextsStandWhereTheFontDrawsThem_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<qint64>("frame");
    QTest::addColumn<QString>("name");
    // Sizes of cells and speaker views, the smallest text size (neighbouring characters touch), a counter longer
    // than the painter prepares up front, names without printable characters, and texts cut by the edge.
    QTest::newRow("cell 640x360") << 640 << 360 << qint64(4567) << QStringLiteral("Ada Lovelace");
    QTest::newRow("speaker 1118x628") << 1118 << 628 << qint64(98) << QStringLiteral("Grace");
    QTest::newRow("full 1920x1080") << 1920 << 1080 << qint64(1234567) << QStringLiteral("Zoë 张");
    QTest::newRow("small 160x90") << 160 << 90 << qint64(31) << QStringLiteral("Bob");
    QTest::newRow("long counter 1280x720") << 1280 << 720 << qint64(123456789012) << QString();
    QTest::newRow("odd 402x226") << 402 << 226 << qint64(7) << QStringLiteral("W");
    QTest::newRow("narrow 90x360, clock cut") << 90 << 360 << qint64(55) << QStringLiteral("Ada");
    QTest::newRow("name cut 320x180") << 320 << 180 << qint64(600)
                                      << QStringLiteral("Bartholomew Montgomery-Featherstonehaugh");
}

// Draws the expected texts with OpenCV's own putText and compares them pixel by pixel with the
// painter's luma plane. Position, scale and line thickness are computed here a second time, so a
// change to the painter's text geometry has to be made here as well.
void TstZvsimCore::painterTextsStandWhereTheFontDrawsThem()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(qint64, frame);
    QFETCH(QString, name);
    // 3723004 ms is 01:02:03.004, so each field of the clock has its own value and swapped fields
    // would show. Frames are 33 ms apart: frame 7 reads 01:02:03.235.
    const int64_t clockMs = 3723004 + frame * 33;
    // The texts as the font draws them in one piece: the clock "hh:mm:ss.mmm #N" at the top, the name at the
    // bottom, each a light line (luma 235) inside a dark rim (luma 16) two pixels wider.
    const double scale = std::max(0.3, height / 360.0 * 0.9);
    const int thickness = std::max(1, height / 240);
    char clock[64];
    // Hours wrap at 100 to keep two digits. The long counter row needs this: its frame
    // 123456789012 falls in hour 1131688, which is shown as 88.
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld.%03lld #%lld", (long long)(clockMs / 3600000 % 100),
                  (long long)(clockMs / 60000 % 60), (long long)(clockMs / 1000 % 60), (long long)(clockMs % 1000),
                  (long long)frame);
    // Zero marks a pixel without text. This works because both text values, 16 and 235, are not
    // zero.
    cv::Mat expected(height, width, CV_8UC1, cv::Scalar(0));
    const cv::Point clockAt(std::max(2, width / 40), std::max(12, int(30 * scale)));
    const cv::Point nameAt(std::max(2, width / 40), height - std::max(6, int(16 * scale)));
    const std::string label = FramePainter::printable(name.toStdString());
    for (const auto &[text, at, size] :
         {std::make_tuple(std::string(clock), clockAt, scale), std::make_tuple(label, nameAt, scale * 1.2)}) {
        // The rim goes first and the line over it; the other way round the rim would cover the
        // line. LINE_8 draws without smoothing, so the expected picture holds no values between 16
        // and 235.
        cv::putText(expected, text, at, cv::FONT_HERSHEY_SIMPLEX, size, cv::Scalar(16), thickness + 2, cv::LINE_8);
        cv::putText(expected, text, at, cv::FONT_HERSHEY_SIMPLEX, size, cv::Scalar(235), thickness, cv::LINE_8);
    }

    // The same painter paints the size twice: the first frame fills its caches, the second draws from them.
    FramePainter painter;
    std::vector<uint8_t> picture(size_t(FramePainter::bufferSize(PixelFormat::I420, width, height)));
    // Frame 1 at 1000 ms shows another clock text in the same buffer, so anything the second paint
    // failed to overwrite would turn up as a wrong pixel below.
    QVERIFY(painter.paint(picture.data(), PixelFormat::I420, width, height, name.toStdString(), 5, 1, 1000));
    QVERIFY(painter.paint(picture.data(), PixelFormat::I420, width, height, name.toStdString(), 5, frame, clockMs));
    // A view of the buffer without a copy. The luma plane is the first width * height bytes of
    // I420, so the chroma planes behind it are left out.
    const cv::Mat luma(height, width, CV_8UC1, picture.data());
    // Every text pixel has its value; nothing else is as dark as a rim, and what is as light as a line outside
    // the texts belongs to the sweeping bar, which is light from top to bottom.
    std::vector<bool> barColumn(size_t(width), true);
    // A column counts as part of the bar when all its pixels outside the texts are 235; one other
    // value rules it out. This needs a full pass of its own, because a column can't be judged
    // before its last row has been seen.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (expected.at<uchar>(y, x) == 0 && luma.at<uchar>(y, x) != 235)
                barColumn[size_t(x)] = false;
    // Three faults are told apart: a text pixel with another value, a rim value where no text
    // lies, and a line value outside both texts and bar. The remaining background may have any
    // other brightness. The first fault ends the test with its position.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int want = expected.at<uchar>(y, x), got = luma.at<uchar>(y, x);
            QString fault;
            if (want != 0 && got != want)
                fault = QStringLiteral("is %1, the text there is %2").arg(got).arg(want);
            else if (want == 0 && got == 16)
                fault = QStringLiteral("is dark where no text lies");
            else if (want == 0 && got == 235 && !barColumn[size_t(x)])
                fault = QStringLiteral("is light outside the texts and the bar");
            if (!fault.isEmpty())
                QFAIL(qPrintable(QStringLiteral("(%1, %2) ").arg(x).arg(y) + fault));
        }
}

void TstZvsimCore::scenarioParsing_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("ok");
    QTest::newRow("empty object") << "{}" << true;
    QTest::newRow("not json") << "{accounts:" << false;
    // Valid JSON, but the top level has to be an object.
    QTest::newRow("array") << "[]" << false;
    QTest::newRow("bad clock") << R"({"clock":"fast"})" << false;
    QTest::newRow("manual clock") << R"({"clock":"manual"})" << true;
}

void TstZvsimCore::scenarioParsing()
{
    QFETCH(QString, json);
    QFETCH(bool, ok);
    Scenario s;
    std::string error;
    QCOMPARE(Scenario::parse(json.toStdString(), s, &error), ok);
    // The error text is filled exactly when parsing fails, so a caller can rely on either the
    // result or the message.
    QCOMPARE(error.empty(), ok);
}

// Parses one scenario and looks the same account up in several ways. The comparisons are between
// pointers, so the lookups must lead to the same Account object and not to equal copies.
void TstZvsimCore::scenarioLookups()
{
    const char *json = R"({
      "clock": "manual", "includeLocalInSites": true, "localDeviceId": "18446744073709551615",
      "accounts": [{"username": "u1", "password": "p", "displayName": "User One", "userId": 42,
                    "deviceId": "9007199254740993", "phone": "100", "email": "u1@example.test",
                    "thirdParty": [{"type": "wechat", "appId": "app", "code": "c1"}, {"type": "iam", "code": "t1"}],
                    "twoFactor": {"kind": "cellphone", "code": "123", "phones": "1**0"},
                    "features": {"chatInConference": true}}],
      "meetings": [{"number": "9001", "alias": "weekly", "password": "pw", "webinar": true,
                    "participants": [{"name": "Bob", "deviceId": 7, "script": [{"at": 500, "do": "speak"}]},
                                     {"name": "Late", "present": false}]}]})";
    Scenario s;
    QVERIFY(Scenario::parse(json, s));
    QCOMPARE(s.clock, std::string("manual"));
    QVERIFY(s.includeLocalInSites);
    // The largest 64-bit value, given as text in the JSON. As a JSON number read into a double it
    // would be rounded.
    QCOMPARE(s.localDeviceId, std::numeric_limits<uint64_t>::max());
    const Account *a = s.findAccount("u1");
    QVERIFY(a);
    QCOMPARE(a->deviceId, uint64_t(9007199254740993ULL)); // beyond a double, kept exact as text
    QCOMPARE(a->field("email"), std::string("u1@example.test"));
    QCOMPARE(a->twoFactor.kind, std::string("cellphone"));
    QVERIFY(a->features.at("chatInConference"));
    QCOMPARE(s.findByPhone("100"), a);
    QCOMPARE(s.findByThirdParty("wechat", "app", "c1"), a);
    QCOMPARE(s.findByThirdParty("wechat", "other", "c1"), nullptr);
    // The iam entry names no appId, and it is found with an empty one. An empty code on the next
    // line matches nothing, though, so a missing credential can't select an account.
    QCOMPARE(s.findByThirdParty("iam", "", "t1"), a);
    QCOMPARE(s.findByThirdParty("iam", "", ""), nullptr);
    QCOMPARE(s.findAccount(""), nullptr);
    // The second argument chooses the key: 1 searches by number, 2 by alias. Each value is found
    // under its own key and not under the other.
    QVERIFY(s.findMeeting("9001", 1));
    QVERIFY(!s.findMeeting("weekly", 1));
    QVERIFY(s.findMeeting("weekly", 2));
    QVERIFY(!s.findMeeting("9001", 2));
    const Meeting *m = s.findMeeting("9001", 1);
    QVERIFY(m->webinar);
    QCOMPARE(m->participants.size(), size_t(2));
    QVERIFY(!m->participants[1].present);
    // The script's "at" of 500 becomes a time in milliseconds.
    QCOMPARE(m->participants[0].script[0].atMs, int64_t(500));
}

namespace {
// Builds a meeting with predictable participants: number i is called "P" plus i and has device id
// 100 + i. The layout tests count on this, for example device 103 with the name P3.
Meeting meetingWith(int remote)
{
    Meeting m;
    m.number = "1";
    for (int i = 0; i < remote; ++i) {
        Participant p;
        p.name = "P" + std::to_string(i);
        p.deviceId = 100 + static_cast<uint64_t>(i);
        m.participants.push_back(p);
    }
    return m;
}
} // namespace

// The page size comes from the largest type allowed, and each page then takes the smallest type
// that holds its sites. Ten sites by four make three pages; page 3 skips eight sites, starts at
// device 108 and holds two, so it shrinks from type 401 to 201.
void TstZvsimCore::layoutPagesByCapacity_data()
{
    QTest::addColumn<int>("remote");
    QTest::addColumn<int>("maxType");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("onPage");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("firstDevice");
    // With nobody else there are no pages and no sites, yet the type is still 101. The -1 tells
    // the test that there is no first device to compare.
    QTest::newRow("alone") << 0 << 0 << 1 << 0 << 0 << 101 << -1;
    QTest::newRow("3 fit in 4") << 3 << 401 << 1 << 1 << 3 << 401 << 100;
    // Type 901 is the upper limit and not the choice: two sites need no more than type 201.
    QTest::newRow("2 take the 2-cell type") << 2 << 901 << 1 << 1 << 2 << 201 << 100;
    QTest::newRow("10 by 4, page 1") << 10 << 401 << 1 << 3 << 4 << 401 << 100;
    QTest::newRow("10 by 4, page 3") << 10 << 401 << 3 << 3 << 2 << 201 << 108;
    // A page past the end is brought back to the last one, so the plan equals that of page 3.
    QTest::newRow("page beyond the end") << 10 << 401 << 9 << 3 << 2 << 201 << 108;
    // A maximum of 0 sets no limit, so the largest type in the capacity list applies: 30 sites on
    // the first page and ten left for a second.
    QTest::newRow("40 capped at 30 sites") << 40 << 0 << 1 << 2 << 30 << 3002 << 100;
}

void TstZvsimCore::layoutPagesByCapacity()
{
    QFETCH(int, remote);
    QFETCH(int, maxType);
    QFETCH(int, page);
    QFETCH(int, pages);
    QFETCH(int, onPage);
    QFETCH(int, type);
    QFETCH(int, firstDevice);
    Conference c(meetingWith(remote), "Me", 1, false);
    c.setCapacity(LayoutModeGallery, {101, 201, 401, 604, 901, 1201, 1601, 2002, 2401, 2501, 3002});
    c.setLayoutRequest(LayoutModeGallery, maxType, page);
    const LayoutPlan p = c.plan();
    QCOMPARE(p.mode, int(LayoutModeGallery));
    QCOMPARE(p.pages, pages);
    QCOMPARE(int(p.sites.size()), onPage);
    QCOMPARE(p.type, type);
    if (firstDevice >= 0)
        QCOMPARE(p.sites.front().deviceId, uint64_t(firstDevice));
    for (const SiteState &s : p.sites)
        QVERIFY(!s.isLocal); // the local video is drawn apart unless the scenario asks otherwise
}

// Follows the order of sites in speaker mode as speaker and pin change: the pinned site comes
// first, then the speaker, and without a pin the speaker leads. The steps build on each other, so
// their order matters.
void TstZvsimCore::layoutPinAndSpeaker()
{
    Conference c(meetingWith(6), "Me", 1, false);
    c.setCapacity(LayoutModeSpeaker, {101, 202, 301, 404});
    c.setLayoutRequest(LayoutModeSpeaker, 404, 1);
    QVERIFY(c.setSpeaker(103));
    LayoutPlan p = c.plan();
    QCOMPARE(p.sites.front().deviceId, uint64_t(103));
    QCOMPARE(p.speakerIndex, 0);
    QCOMPARE(p.speakerName, std::string("P3"));
    QCOMPARE(p.settingMode, int(SettingByClient));

    c.pin(105);
    p = c.plan();
    QCOMPARE(p.sites[0].deviceId, uint64_t(105));
    QCOMPARE(p.sites[1].deviceId, uint64_t(103));
    // The index follows the speaker to its place in the list: the pin has pushed device 103 from 0
    // to 1.
    QCOMPARE(p.speakerIndex, 1);
    // Pinned stays first when the speaker changes.
    c.setSpeaker(100);
    QCOMPARE(c.plan().sites[0].deviceId, uint64_t(105));
    c.pin(0);
    QCOMPARE(c.plan().sites[0].deviceId, uint64_t(100));
    // A pin ends with a new engine mode, and with the pinned participant leaving.
    c.pin(104);
    // The arguments are the same as in the first request; the pin is dropped even so.
    c.setLayoutRequest(LayoutModeSpeaker, 404, 1);
    QCOMPARE(c.pinned(), uint64_t(0));
    c.pin(104);
    QVERIFY(c.leave(104));
    QCOMPARE(c.pinned(), uint64_t(0));
    c.pin(999); // unknown device: no pin
    QCOMPARE(c.pinned(), uint64_t(0));

    // Ids are stable: every site keeps its device id across pages and changes.
    QVERIFY(c.rename(100, "New name"));
    QCOMPARE(c.plan().sites[0].name, std::string("New name"));
    QCOMPARE(c.plan().sites[0].deviceId, uint64_t(100));
    // The same name again changes nothing and gives false, so the result tells whether there is a
    // change to report.
    QVERIFY(!c.rename(100, "New name"));
}

// Checks who decides the layout: the engine by default, or a layout imposed on the client until it
// is lifted. The last constructor argument is true here, so the local user counts as a third site
// beside the two remote ones.
void TstZvsimCore::layoutModesAndImposedLayout()
{
    Conference c(meetingWith(2), "Me", 1, true);
    LayoutPlan p = c.plan();
    QCOMPARE(p.mode, int(LayoutModeSpeaker)); // default before any request
    QCOMPARE(p.settingMode, int(SettingByEngine));
    QVERIFY(p.modeSettable);
    QCOMPARE(int(p.sites.size()), 3);
    QVERIFY(p.sites[0].isLocal); // the scenario flag brings the local user into the sites

    c.setLayoutRequest(LayoutModeEngine, 0, 1); // engine mode 0: shown as speaker, not the client's choice
    QCOMPARE(c.plan().mode, int(LayoutModeSpeaker));
    QCOMPARE(c.plan().settingMode, int(SettingByEngine));
    // The argument true changes the reported reason for the setting, not the request: the call
    // before it, without the argument, still says SettingByEngine.
    QCOMPARE(c.plan(true).settingMode, int(SettingContentEnded));

    c.imposeLayout(LayoutModeGallery, 201);
    p = c.plan();
    QVERIFY(!p.modeSettable);
    QCOMPARE(p.mode, int(LayoutModeGallery));
    QCOMPARE(p.type, 201);
    // The imposed type 201 holds two cells, so three sites spread over two pages and the first one
    // is full.
    QCOMPARE(int(p.sites.size()), 2);
    QCOMPARE(p.pages, 2);
    // Mode 0 lifts the imposed layout, and the client may choose again.
    c.imposeLayout(0, 0);
    QVERIFY(c.plan().modeSettable);
}

// Talks to the channel as a host application would, over a local TCP socket with one JSON object
// per line. The results of send() seen here are 0 for sent, 1 for text that is not a JSON object
// and 2 while the channel is not listening.
void TstZvsimCore::embedChannelExchangesLines()
{
    // Declared before the channel and so destroyed after it, because the callback refers to both.
    // The lock is needed as the callback may run while the test reads the list.
    std::mutex mutex;
    std::vector<std::string> received;
    EmbedChannel channel([&](const std::string &m) {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(m);
    });
    QCOMPARE(channel.send(R"({"a":1})"), 2); // nobody listening yet
    // Port 0 lets the system pick a free port, so runs side by side don't collide; port() then
    // gives the real number.
    QCOMPARE(channel.listen(0), 0);
    QVERIFY(channel.port() > 0);

    QTcpSocket host;
    host.connectToHost(QHostAddress::LocalHost, channel.port());
    QVERIFY(host.waitForConnected(5000));
    // The client's connect can complete before the channel has taken the connection over, so the
    // test waits until the host is counted.
    QTRY_COMPARE(channel.hostCount(), 1);
    // Four lines arrive and two count: text that is not JSON and an array are skipped without
    // ending the connection. The first line ends in CR LF, and its CR must not reach the callback.
    // The last one is split over two writes and has to be held until its newline comes.
    host.write("{\"method\":\"showSettingWindowTime\"}\r\nnot json\n[1,2]\n{\"method\":");
    host.write("\"unInitialize\"}\n");
    QVERIFY(host.waitForBytesWritten(5000));
    QTRY_COMPARE(
        [&] {
            std::lock_guard<std::mutex> l(mutex);
            return received.size();
        }(),
        size_t(2));
    QCOMPARE(received[0], std::string(R"({"method":"showSettingWindowTime"})"));
    QCOMPARE(received[1], std::string(R"({"method":"unInitialize"})"));

    QCOMPARE(channel.send("no object"), 1);
    // Line breaks inside the message would split it for the host, so it goes out as one compact
    // line. The keys come out sorted, which puts code before method.
    QCOMPARE(channel.send("{\n\"method\": \"joinMeeting\",\n \"code\": -6}"), 0);
    // The line may already be in the socket's buffer, in which case no new readyRead would come;
    // hence the check before the wait.
    QTRY_VERIFY(host.canReadLine() || host.waitForReadyRead(100));
    QCOMPARE(host.readLine(), QByteArray("{\"code\":-6,\"method\":\"joinMeeting\"}\n"));
    channel.close();
    QVERIFY(!channel.isListening());
}

void TstZvsimCore::embedChannelRefusesOtherAddresses()
{
    EmbedChannel channel([](const std::string &) {});
    QCOMPARE(channel.listen(0), 0);
    const uint16_t port = channel.port();

    // Nothing listens on other addresses.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(0x7f000002); // 127.0.0.2
    // The whole 127 range is loopback, so a channel listening on every address would accept this
    // connection.
    QVERIFY(::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0);
    ::close(fd);

    // A peer from another address reaching 127.0.0.1 is closed at once.
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7f000002);
    // Binding before connecting sets the source address; the port stays 0, so the system picks
    // one.
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from), 0);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The connect succeeds because the kernel completes the handshake before the channel sees who
    // is calling.
    QCOMPARE(::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to), 0);
    char c;
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    // A result of 0 means that the other side closed the connection. If it stayed open, the
    // timeout would end the wait after five seconds with -1, and the test would fail instead of
    // hanging.
    QCOMPARE(::recv(fd, &c, 1, 0), ssize_t(0));
    ::close(fd);
    QCOMPARE(channel.hostCount(), 0);
}

void TstZvsimCore::failureInjection_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("thenClear");  // "", "code" (failNext with code 0) or "count" (with count 0)
    QTest::addColumn<QVector<int>>("taken"); // what four calls in a row get

    QTest::newRow("once") << 7 << 1 << QString() << QVector<int>{7, 0, 0, 0};
    QTest::newRow("twice") << 7 << 2 << QString() << QVector<int>{7, 7, 0, 0};
    // A count of -1 never runs out, so the failure lasts until it is cleared.
    QTest::newRow("until cleared") << 9 << -1 << QString() << QVector<int>{9, 9, 9, 9};
    QTest::newRow("cleared by code 0") << 9 << -1 << QStringLiteral("code") << QVector<int>{0, 0, 0, 0};
    QTest::newRow("cleared by count 0") << 9 << 3 << QStringLiteral("count") << QVector<int>{0, 0, 0, 0};
    QTest::newRow("code 0 sets nothing") << 0 << 2 << QString() << QVector<int>{0, 0, 0, 0};
}

// Arms a failure for one operation, clears it if the row says so, and takes four results in a row.
// A take of 0 means that the operation goes ahead; each other take uses up one of the count.
void TstZvsimCore::failureInjection()
{
    QFETCH(int, code);
    QFETCH(int, count);
    QFETCH(QString, thenClear);
    QFETCH(QVector<int>, taken);
    FailureInjector failures;
    failures.failNext("login", code, count);
    // A second operation stays armed throughout, so clearing or using up the first would be
    // noticed if it spilled over.
    failures.failNext("other", 5, -1);
    if (thenClear == QLatin1String("code"))
        failures.failNext("login", 0, 1);
    else if (thenClear == QLatin1String("count"))
        failures.failNext("login", code, 0);
    QVector<int> got;
    for (int i = 0; i < taken.size(); ++i)
        got << failures.take("login");
    QCOMPARE(got, taken);
    QCOMPARE(failures.take("other"), 5); // one operation's failures leave the others alone
    QCOMPARE(failures.take("unknown"), 0);
}

void TstZvsimCore::engineSetupWorldAndClock_data()
{
    QTest::addColumn<QByteArray>("world");    // empty: the file named does not exist
    QTest::addColumn<QByteArray>("clockEnv"); // empty: ZVSIM_CLOCK unset
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("meetings");

    const QByteArray manualWorld = R"({"clock": "manual", "meetings": [{"number": "1"}]})";
    // A world that doesn't name a clock runs in real time.
    const QByteArray realWorld = R"({"meetings": [{"number": "1"}, {"number": "2"}]})";
    QTest::newRow("world's manual clock") << manualWorld << QByteArray() << true << 1;
    QTest::newRow("world's real clock") << realWorld << QByteArray() << false << 2;
    QTest::newRow("environment overrides to real") << manualWorld << QByteArray("realtime") << false << 1;
    QTest::newRow("environment overrides to manual") << realWorld << QByteArray("manual") << true << 2;
    QTest::newRow("unreadable world is empty") << QByteArray("{\"meetings\": [") << QByteArray() << false << 0;
    QTest::newRow("missing world is empty") << QByteArray() << QByteArray() << false << 0;
}

// Loads a world the way the engine does, from the file named in ZVSIM_SCENARIO, and checks that
// ZVSIM_CLOCK wins over the world's own clock in both directions. A world that can't be read still
// gives a usable, empty scenario and a real-time dispatcher.
void TstZvsimCore::engineSetupWorldAndClock()
{
    QFETCH(QByteArray, world);
    QFETCH(QByteArray, clockEnv);
    QFETCH(bool, manual);
    QFETCH(int, meetings);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (world.isEmpty())
        qputenv("ZVSIM_SCENARIO", dir.filePath(QStringLiteral("none.json")).toLocal8Bit());
    else
        QVERIFY(!qv_test::installScenario(dir.path(), world).isEmpty());
    // Set or removed in every row, since environment variables belong to the whole process and a
    // value from the shell or an earlier row would override the world's clock.
    if (clockEnv.isEmpty())
        qunsetenv("ZVSIM_CLOCK");
    else
        qputenv("ZVSIM_CLOCK", clockEnv);

    std::string error;
    const Scenario scenario = EngineSetup::loadScenario(&error);
    QCOMPARE(int(scenario.meetings.size()), meetings);
    // Each readable world in the rows has at least one meeting, so the number of meetings also
    // tells whether an error is due.
    QCOMPARE(error.empty(), meetings > 0); // a world that cannot be read says why
    std::unique_ptr<Dispatcher> dispatcher = EngineSetup::startDispatcher(scenario);
    QCOMPARE(dispatcher->clockMode() == Dispatcher::ClockMode::Manual, manual);
    // Started: a task runs on the engine thread.
    std::atomic<bool> ran{false};
    dispatcher->post([&ran] { ran = true; });
    QVERIFY(dispatcher->waitIdle());
    QVERIFY(ran);
    dispatcher->stop();
    qunsetenv("ZVSIM_SCENARIO");
    qunsetenv("ZVSIM_CLOCK");
}

// The guiless main gives the tests an event loop, which the sockets and the waiting macros need,
// but no display. The class with Q_OBJECT is defined in this .cpp, so its generated moc code has
// to be included after it.
QTEST_GUILESS_MAIN(TstZvsimCore)
#include "tst_zvsim_core.moc"
