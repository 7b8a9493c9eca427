// The real effects module through the real worker on a test picture. Before and after pictures are written as PNG
// files to the build folder (worker-effects/) so the effects can be looked at.
#include "host/lumvexhost.h"
#include "workertestutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using lumvex_host::LumvexHost;

namespace {

const int kW = 1280;
const int kH = 720;
const int kTimeoutMs = 15000;

// A room with texture behind a drawn person in the middle of the picture.
cv::Mat testPicture()
{
    cv::Mat img(kH, kW, CV_8UC3);
    for (int r = 0; r < kH; ++r)
        img.row(r).setTo(cv::Scalar(180 - r / 8, 170 - r / 10, 140 + r / 12));
    // Bookshelf and window: fine detail that a blur visibly removes.
    cv::rectangle(img, cv::Rect(40, 80, 300, 560), cv::Scalar(40, 70, 110), cv::FILLED);
    cv::RNG rng(3);
    for (int shelf = 0; shelf < 5; ++shelf) {
        for (int x = 50; x < 330; x += 14) {
            const int hgt = 60 + rng.uniform(0, 40);
            cv::rectangle(img, cv::Rect(x, 100 + shelf * 110 + (100 - hgt), 11, hgt),
                          cv::Scalar(rng.uniform(30, 220), rng.uniform(30, 220), rng.uniform(30, 220)), cv::FILLED);
        }
    }
    cv::rectangle(img, cv::Rect(930, 90, 300, 330), cv::Scalar(240, 220, 190), cv::FILLED);
    for (int i = 0; i < 6; ++i) {
        cv::line(img, cv::Point(930 + i * 60, 90), cv::Point(930 + i * 60, 420), cv::Scalar(60, 60, 60), 6);
        cv::line(img, cv::Point(930, 90 + i * 66), cv::Point(1230, 90 + i * 66), cv::Scalar(60, 60, 60), 6);
    }
    cv::putText(img, "lumvex test scene", cv::Point(900, 600), cv::FONT_HERSHEY_SIMPLEX, 1.2, cv::Scalar(20, 20, 20),
                3);

    // The person: shoulders, neck, head with hair and a face.
    const cv::Point c(kW / 2, 280);
    cv::ellipse(img, cv::Point(c.x, 720), cv::Size(300, 260), 0, 180, 360, cv::Scalar(150, 80, 40), cv::FILLED);
    cv::rectangle(img, cv::Rect(c.x - 45, c.y + 80, 90, 120), cv::Scalar(120, 160, 215), cv::FILLED);
    cv::ellipse(img, c + cv::Point(0, -30), cv::Size(118, 140), 0, 0, 360, cv::Scalar(30, 40, 60), cv::FILLED);
    cv::ellipse(img, c, cv::Size(100, 130), 0, 0, 360, cv::Scalar(125, 165, 225), cv::FILLED);
    for (int side : {-1, 1}) {
        cv::ellipse(img, c + cv::Point(side * 40, -25), cv::Size(22, 12), 0, 0, 360, cv::Scalar(250, 250, 250),
                    cv::FILLED);
        cv::circle(img, c + cv::Point(side * 40, -25), 9, cv::Scalar(50, 40, 30), cv::FILLED);
        cv::line(img, c + cv::Point(side * 20, -50), c + cv::Point(side * 62, -55), cv::Scalar(30, 40, 60), 7);
    }
    cv::line(img, c + cv::Point(0, -10), c + cv::Point(-8, 35), cv::Scalar(90, 120, 180), 5);
    cv::ellipse(img, c + cv::Point(0, 65), cv::Size(38, 14), 0, 0, 180, cv::Scalar(70, 70, 170), 6);
    // Camera noise, which beautify smooths on the skin.
    cv::Mat grain(kH, kW, CV_16SC3);
    rng.fill(grain, cv::RNG::NORMAL, 0, 9);
    cv::Mat noisy;
    img.convertTo(noisy, CV_16SC3);
    noisy += grain;
    noisy.convertTo(img, CV_8UC3);
    return img;
}

cv::Mat beachPicture()
{
    cv::Mat pic(600, 1000, CV_8UC3);
    for (int r = 0; r < pic.rows; ++r)
        pic.row(r).setTo(cv::Scalar(230 - r / 5, 160 - r / 8, 60 + r / 6));
    cv::circle(pic, cv::Point(780, 150), 80, cv::Scalar(80, 220, 250), cv::FILLED);
    cv::rectangle(pic, cv::Rect(0, 430, 1000, 170), cv::Scalar(60, 140, 70), cv::FILLED);
    return pic;
}

cv::Mat toI420(const cv::Mat &bgr)
{
    cv::Mat out;
    cv::cvtColor(bgr, out, cv::COLOR_BGR2YUV_I420);
    return out;
}

cv::Mat toBgr(const cv::Mat &i420)
{
    cv::Mat out;
    cv::cvtColor(i420, out, cv::COLOR_YUV2BGR_I420);
    return out;
}

double laplacianVariance(const cv::Mat &bgr, const cv::Rect &area)
{
    cv::Mat gray, lap;
    cv::cvtColor(bgr(area), gray, cv::COLOR_BGR2GRAY);
    cv::Laplacian(gray, lap, CV_64F);
    cv::Scalar mean, dev;
    cv::meanStdDev(lap, mean, dev);
    return dev[0] * dev[0];
}

} // namespace

class TstLumvexEffects : public QObject
{
    Q_OBJECT

    LumvexHost m_host;
    QTemporaryDir m_logs;
    QString m_out;
    cv::Mat m_input;
    cv::Mat m_inputI420;
    uint64_t m_ts = 0;

    cv::Mat run(const QString &name)
    {
        cv::Mat out(m_inputI420.size(), CV_8U);
        // Two frames: the second shows the settled (time-smoothed) person mask.
        for (int i = 0; i < 2; ++i) {
            if (!m_host.processFrame(m_inputI420.data, out.data, kW, kH, ++m_ts, kTimeoutMs))
                return cv::Mat();
        }
        cv::Mat bgr = toBgr(out);
        cv::imwrite((m_out + '/' + name + ".png").toStdString(), bgr);
        return bgr;
    }

    // The worker takes a new background at the start of a pass, and one pass may serve both slots: a frame can
    // still be made with the old background unless the worker has taken the new one before the frame goes in.
    bool useBackground(const std::string &text)
    {
        return m_host.setBackground(text) &&
               QTest::qWaitFor([this] { return !m_host.backgroundPending(); }, kTimeoutMs);
    }

    void reset()
    {
        m_host.setBrightness(0);
        m_host.setBeautify(0);
        m_host.setQualityLevel(0);
        m_host.setBackground("");
    }

private slots:
    void initTestCase()
    {
        m_out = QStringLiteral(LUMVEX_EFFECT_IMAGES_DIR);
        QDir().mkpath(m_out);
        m_input = testPicture();
        m_inputI420 = toI420(m_input);
        cv::imwrite((m_out + "/input.png").toStdString(), toBgr(m_inputI420));
        QVERIFY2(m_host.start(LUMVEX_PATH, m_logs.path().toStdString(), kTimeoutMs), m_host.lastError().c_str());
        m_host.setEnabled(true);
    }
    void cleanupTestCase() { m_host.stop(); }
    void init() { reset(); }

    void passThroughWithDefaults()
    {
        const cv::Mat out = run(QStringLiteral("defaults"));
        QVERIFY(!out.empty());
        QCOMPARE(cv::norm(out, toBgr(m_inputI420), cv::NORM_INF), 0.0);
    }

    void brightness()
    {
        m_host.setBrightness(140);
        const cv::Mat out = run(QStringLiteral("brightness"));
        QVERIFY(!out.empty());
        QVERIFY(cv::mean(out)[0] + cv::mean(out)[1] + cv::mean(out)[2] >
                cv::mean(m_input)[0] + cv::mean(m_input)[1] + cv::mean(m_input)[2] + 60);
    }

    void beautify()
    {
        m_host.setBeautify(255);
        const cv::Mat out = run(QStringLiteral("beautify"));
        QVERIFY(!out.empty());
        const cv::Rect cheek(kW / 2 + 25, 300, 40, 30);
        QVERIFY(laplacianVariance(out, cheek) < laplacianVariance(m_input, cheek) * 0.6);
    }

    void quality()
    {
        m_host.setQualityLevel(255);
        const cv::Mat out = run(QStringLiteral("quality"));
        QVERIFY(!out.empty());
        const cv::Rect shelf(40, 80, 300, 560);
        QVERIFY(laplacianVariance(out, shelf) > laplacianVariance(toBgr(m_inputI420), shelf) * 1.3);
    }

    void backgroundBlur()
    {
        QVERIFY(useBackground("blur"));
        const cv::Mat out = run(QStringLiteral("background-blur"));
        QVERIFY(!out.empty());
        const cv::Rect shelf(40, 80, 300, 560);
        QVERIFY(laplacianVariance(out, shelf) < laplacianVariance(m_input, shelf) * 0.2);
        // The detector found the drawn face (the mask then follows it rather than a fixed portrait).
        const std::string console = m_host.consoleOutput();
        const size_t at = console.find("ocvfx: face found at ");
        QVERIFY2(at != std::string::npos, console.c_str());
        qInfo("%s", console.substr(at, console.find('\n', at) - at).c_str());
        // The face in the middle is kept as it was.
        const cv::Rect face(kW / 2 - 40, 240, 80, 60);
        QVERIFY(cv::norm(out(face), toBgr(m_inputI420)(face), cv::NORM_L1) / face.area() < 1.0);
    }

    void backgroundPicture()
    {
        const QString path = m_logs.filePath("beach.png");
        QVERIFY(cv::imwrite(path.toStdString(), beachPicture()));
        QVERIFY(useBackground(path.toStdString()));
        const cv::Mat out = run(QStringLiteral("background-picture"));
        QVERIFY(!out.empty());
        // The bottom corners show the picture's green ground, the face stays.
        const cv::Vec3b corner = out.at<cv::Vec3b>(kH - 10, 10);
        QVERIFY2(corner[1] > corner[0] + 40 && corner[1] > corner[2] + 40,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(corner[0]).arg(corner[1]).arg(corner[2])));
        const cv::Rect face(kW / 2 - 40, 240, 80, 60);
        QVERIFY(cv::norm(out(face), toBgr(m_inputI420)(face), cv::NORM_L1) / face.area() < 1.0);
    }

    void everythingAtOnce()
    {
        m_host.setBrightness(60);
        m_host.setBeautify(200);
        m_host.setQualityLevel(80);
        QVERIFY(useBackground("blur"));
        const cv::Mat out = run(QStringLiteral("combined"));
        QVERIFY(!out.empty());
        QVERIFY(cv::norm(out, m_input, cv::NORM_L1) > 0);
    }
};

QTEST_GUILESS_MAIN(TstLumvexEffects)
#include "tst_lumvexeffects.moc"
