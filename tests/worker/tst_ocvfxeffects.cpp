// The effects of the ocvfx module on I420 frames, measured against simple oracles.
#include "ocvfxeffects.h"

#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// One I420 picture in a single buffer: the full-size Y plane, then U, then V at half width and
// half height. For 320 x 240 that is 76800 + 19200 + 19200 = 115200 bytes. Copying a Frame copies
// the bytes, so a test can keep the untouched picture beside the processed one. Width and height
// have to be even for the three planes to fill the buffer exactly.
struct Frame
{
    int w, h;
    std::vector<uint8_t> bytes;
    Frame(int w_, int h_)
        : w(w_),
          h(h_),
          bytes(static_cast<size_t>(w_) * h_ * 3 / 2)
    {
    }
    // The plane accessors return headers over the buffer, not copies: writing to the Mat changes
    // the frame, and the Mat is valid only while the Frame lives.
    cv::Mat y() { return cv::Mat(h, w, CV_8U, bytes.data()); }
    cv::Mat u() { return cv::Mat(h / 2, w / 2, CV_8U, bytes.data() + w * h); }
    cv::Mat v() { return cv::Mat(h / 2, w / 2, CV_8U, bytes.data() + w * h + (w / 2) * (h / 2)); }
};

// A textured scene: noise and stripes everywhere, a skin-coloured face-like patch in the middle.
Frame scene(int w, int h, int noise = 12)
{
    Frame f(w, h);
    cv::Mat bgr(h, w, CV_8UC3);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            // Squares of 8 x 8 pixels alternate. At r = 0, column 0 gives 0 and column 8 gives (1
            // + 0) % 2 = 1, so 60 is added to all three channels there.
            const int stripe = ((c / 8 + r / 8) % 2) ? 60 : 0;
            bgr.at<cv::Vec3b>(r, c) = cv::Vec3b(90 + stripe, 120 + stripe, 60 + stripe);
        }
    }
    // For 320 x 240 the ellipse is centred at (160, 96) with half axes 40 and 48; the skin sample
    // in beautifySmoothsSkinOnly has to stay inside it.
    cv::ellipse(bgr, cv::Point(w / 2, h * 2 / 5), cv::Size(w / 8, h / 5), 0, 0, 360, cv::Scalar(120, 150, 210),
                cv::FILLED);
    // A skin-coloured thing in the corner, away from the person.
    cv::rectangle(bgr, cv::Rect(0, 0, 48, 48), cv::Scalar(120, 150, 210), cv::FILLED);
    // Grain is signed and added in 16 bits, so negative noise survives until the conversion back
    // to 8 bits saturates the sum to 0..255.
    cv::Mat grain(h, w, CV_16SC3);
    // The fixed seed gives the same grain for the same size and noise level, which keeps the
    // measured thresholds repeatable.
    cv::RNG(7).fill(grain, cv::RNG::NORMAL, 0, noise);
    cv::Mat noisy;
    bgr.convertTo(noisy, CV_16SC3);
    noisy += grain;
    noisy.convertTo(bgr, CV_8UC3);
    cv::Mat i420;
    cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
    memcpy(f.bytes.data(), i420.data, f.bytes.size());
    return f;
}

double laplacianVariance(const cv::Mat &plane, const cv::Mat &where)
{
    // Measures detail: noise and edges give large Laplacian values of both signs, hence the signed
    // 64-bit float output. An empty mask measures the whole plane.
    cv::Mat lap;
    cv::Laplacian(plane, lap, CV_64F);
    cv::Scalar mean, dev;
    cv::meanStdDev(lap, mean, dev, where);
    return dev[0] * dev[0];
}

} // namespace

class TstOcvFxEffects : public QObject
{
    Q_OBJECT

private slots:
    void zeroSettingsLeaveFrameUntouched()
    {
        OcvFxEffects fx("");
        Frame f = scene(320, 240);
        const std::vector<uint8_t> before = f.bytes;
        fx.process(f.w, f.h, f.bytes.data());
        QVERIFY(f.bytes == before);
        // The first pass covers a fresh object's defaults, this second one the same settings given
        // explicitly.
        fx.setBrightness(0);
        fx.setBeautify(0);
        fx.setQualityLevel(0);
        QVERIFY(fx.setBackground(""));
        fx.process(f.w, f.h, f.bytes.data());
        QVERIFY(f.bytes == before);
    }

    void brightnessLiftsLumaOnly()
    {
        Frame base = scene(160, 120);
        // Starting from the unprocessed mean makes the weakest setting prove a lift too; after
        // that each level must beat the one before. Every level gets a new copy and a new object,
        // so nothing accumulates.
        double lastMean = cv::mean(base.y())[0];
        for (int b : {40, 128, 255}) {
            Frame f = base;
            OcvFxEffects fx("");
            fx.setBrightness(b);
            fx.process(f.w, f.h, f.bytes.data());
            const double mean = cv::mean(f.y())[0];
            QVERIFY2(mean > lastMean, qPrintable(QString::number(mean)));
            lastMean = mean;
            QVERIFY(cv::countNonZero(f.u() != base.u()) == 0);
            QVERIFY(cv::countNonZero(f.v() != base.v()) == 0);
            // Never darker, never clipped below white.
            QVERIFY(cv::countNonZero(f.y() < base.y()) == 0);
        }
    }

    void beautifySmoothsSkinOnly()
    {
        Frame base = scene(320, 240, 20);
        Frame f = base;
        OcvFxEffects fx("");
        fx.setBeautify(255);
        fx.process(f.w, f.h, f.bytes.data());
        // Noise in the skin patch drops; the background (not skin) stays as it was.
        cv::Rect skin(f.w / 2 - 10, f.h * 2 / 5 - 10, 20, 20);
        // The 20 x 20 sample starts at (150, 86), well inside the ellipse, so no patch edge adds
        // to the deviation and only grain is measured.
        cv::Scalar m0, d0, m1, d1;
        cv::meanStdDev(base.y()(skin), m0, d0);
        cv::meanStdDev(f.y()(skin), m1, d1);
        QVERIFY2(d1[0] < d0[0] * 0.7, qPrintable(QStringLiteral("%1 -> %2").arg(d0[0]).arg(d1[0])));
        // Skin tones away from the person are left alone.
        cv::Rect corner(0, 0, 40, 40);
        // NORM_INF is the largest change of a single pixel. The 40 x 40 sample stays 8 pixels
        // inside the 48 x 48 patch, away from its border.
        QVERIFY(cv::norm(base.y()(corner), f.y()(corner), cv::NORM_INF) <= 2);
        cv::Scalar mc, dc;
        cv::meanStdDev(base.y()(corner), mc, dc);
        QVERIFY(dc[0] > 5); // the corner does have noise that beautify would smooth
    }

    void qualitySharpens()
    {
        Frame base(160, 120);
        cv::Mat y = base.y();
        // A soft vertical edge from 60 to 190 gives the sharpening something to steepen; a flat
        // plane would have no Laplacian energy to compare. The blur works in place, so its result
        // lands in the frame itself.
        y.setTo(60);
        y(cv::Rect(80, 0, 80, 120)).setTo(190);
        cv::GaussianBlur(y, y, cv::Size(0, 0), 2.0);
        base.u().setTo(128);
        base.v().setTo(128);
        const double start = laplacianVariance(base.y(), cv::Mat());
        double last = start;
        for (int q : {64, 255}) {
            Frame f = base;
            OcvFxEffects fx("");
            fx.setQualityLevel(q);
            fx.process(f.w, f.h, f.bytes.data());
            const double energy = laplacianVariance(f.y(), cv::Mat());
            QVERIFY2(energy > last * 1.1, qPrintable(QStringLiteral("%1 -> %2").arg(last).arg(energy)));
            last = energy;
        }
        // Two steps of 1.1 only guarantee a factor of 1.21, so the strongest level is held to 1.5
        // separately.
        QVERIFY(last > start * 1.5);
    }

    void maskFollowsFace()
    {
        const cv::Size size(160, 90);
        // The centre of this face is x = 100 + 12 = 112, y = 10 + 15 = 25. Mat::at takes the row
        // first, hence at(25, 112) below.
        cv::Rect face(100, 10, 24, 30);
        cv::Mat m = OcvFxEffects::personMask(size, &face);
        QCOMPARE(m.type(), CV_8U);
        QCOMPARE(m.size(), size);
        QCOMPARE(int(m.at<uint8_t>(25, 112)), 255); // face centre
        QVERIFY(m.at<uint8_t>(85, 112) > 200);      // torso below it
        QCOMPARE(int(m.at<uint8_t>(5, 5)), 0);      // far corner
        QCOMPARE(int(m.at<uint8_t>(20, 40)), 0);    // beside the head, other side
        cv::Mat fallback = OcvFxEffects::personMask(size, nullptr);
        // For the 160 x 90 mask this is row 90 * 38 / 100 = 34, column 80.
        QCOMPARE(int(fallback.at<uint8_t>(size.height * 38 / 100, size.width / 2)), 255);
        QCOMPARE(int(fallback.at<uint8_t>(5, 5)), 0);
        QVERIFY(cv::norm(m, fallback, cv::NORM_L1) > 0);
        // Feathered: there are values between 0 and 255.
        QVERIFY(cv::countNonZero((m > 0) & (m < 255)) > 0);
    }

    void blurBackgroundKeepsPerson()
    {
        Frame base = scene(320, 240);
        Frame f = base;
        OcvFxEffects fx("");
        QVERIFY(fx.setBackground("blur"));
        QCOMPARE(fx.background(), OcvFxEffects::Background::Blur);
        fx.setFaceOverride(true, cv::Rect(140, 60, 40, 50));
        fx.process(f.w, f.h, f.bytes.data());
        cv::Mat mask;
        // The mask is brought to frame size so that it can select luma pixels. Only values of
        // exactly 0 or 255 are used, which leaves the feathered band out of both measurements.
        cv::resize(fx.lastMask(), mask, base.y().size(), 0, 0, cv::INTER_LINEAR);
        const cv::Mat outside = mask == 0;
        const cv::Mat inside = mask == 255;
        // Without enough pixels on each side the checks below could pass on a nearly empty
        // selection.
        QVERIFY(cv::countNonZero(outside) > 1000);
        QVERIFY(cv::countNonZero(inside) > 500);
        const double before = laplacianVariance(base.y(), outside);
        const double after = laplacianVariance(f.y(), outside);
        QVERIFY2(after < before * 0.2, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
        cv::Mat diff;
        cv::absdiff(base.y(), f.y(), diff);
        double maxInside = 0;
        cv::minMaxLoc(diff, nullptr, &maxInside, nullptr, nullptr, inside);
        QCOMPARE(maxInside, 0.0);
    }

    void pictureBackground()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("bg.png").toStdString();
        cv::Mat picture(480, 640, CV_8UC3, cv::Scalar(200, 40, 30)); // blue, cover-fitted to 4:3 frames as is
        QVERIFY(cv::imwrite(path, picture));

        Frame base = scene(320, 240);
        Frame f = base;
        OcvFxEffects fx("");
        QVERIFY(fx.setBackground(path));
        QCOMPARE(fx.background(), OcvFxEffects::Background::Image);
        fx.setFaceOverride(true, cv::Rect());
        fx.process(f.w, f.h, f.bytes.data());

        cv::Mat expected;
        cv::Mat small;
        // The oracle scales the picture directly: 640 x 480 and 320 x 240 have the same shape, so
        // nothing is cropped.
        cv::resize(picture, small, cv::Size(f.w, f.h));
        cv::cvtColor(small, expected, cv::COLOR_BGR2YUV_I420);
        cv::Mat mask;
        cv::resize(fx.lastMask(), mask, base.y().size(), 0, 0, cv::INTER_LINEAR);
        cv::Mat outside = mask == 0;
        cv::Mat diff;
        // The converted picture has h * 3 / 2 rows; this header covers just the first h, its luma
        // plane.
        cv::absdiff(f.y(), cv::Mat(f.h, f.w, CV_8U, expected.data), diff);
        double maxOutside = 0;
        cv::minMaxLoc(diff, nullptr, &maxOutside, nullptr, nullptr, outside);
        QVERIFY(maxOutside <= 1.0);

        // A picture that cannot be decoded keeps the previous background.
        QVERIFY(!fx.setBackground(dir.filePath("missing.png").toStdString()));
        QCOMPARE(fx.background(), OcvFxEffects::Background::Image);
        QVERIFY(fx.setBackground(""));
        QCOMPARE(fx.background(), OcvFxEffects::Background::None);
    }

    // Odd sizes have no agreed chroma layout; a frame of 1 x 4194305 would need more bytes than the slot holds.
    void oddSizesAreLeftAlone_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("odd width") << 33 << 32;
        QTest::newRow("odd height") << 32 << 33;
        // The buffer for this row is 1 * 4194305 * 3 / 2 = 6291457 bytes.
        QTest::newRow("one column") << 1 << 4194305;
    }
    void oddSizesAreLeftAlone()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 3 / 2, 77);
        const std::vector<uint8_t> before = bytes;
        int warnings = 0;
        // Counts level 8, the warnings. The counter is captured by reference and declared before
        // the object, so it outlives it.
        OcvFxEffects fx("", [&](int level, const std::string &) { warnings += level == 8 ? 1 : 0; });
        // Effects are switched on so that an unchanged frame shows it was refused, not that there
        // was nothing to do.
        fx.setBrightness(200);
        fx.setBackground("blur");
        // Warnings from construction or the setters are taken out of the count; only those of the
        // two process calls matter.
        const int base = warnings;
        fx.process(w, h, bytes.data());
        fx.process(w, h, bytes.data());
        QVERIFY(bytes == before);
        QCOMPARE(warnings - base, 1); // said once
    }

    void findsSystemCascade()
    {
        // The given path does not exist, so this passes only where a cascade is found elsewhere on
        // the machine.
        OcvFxEffects fx("/nonexistent");
        QVERIFY(fx.hasFaceDetector());
    }
};

QTEST_GUILESS_MAIN(TstOcvFxEffects)
#include "tst_ocvfxeffects.moc"
