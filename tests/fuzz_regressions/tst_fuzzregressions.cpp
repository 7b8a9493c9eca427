// Inputs the fuzzers found, kept beside their targets in fuzz/regressions/, replayed through the real parsers,
// and the behaviour each fix settled.
#include "engines/sim/scenario.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using zvsim::Scenario;

class TstFuzzRegressions : public QObject
{
    Q_OBJECT
private slots:
    void scenarioInputs_data();
    void scenarioInputs();
    void scenarioNumbersOutOfRange_data();
    void scenarioNumbersOutOfRange();
};

namespace {

QDir regressions(const char *target)
{
    // If QV_SOURCE_DIR is not set the path begins at the file system's root, and the check for an
    // empty list in scenarioInputs_data reports it.
    return QDir(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/fuzz/regressions/") + QLatin1String(target));
}

} // namespace

void TstFuzzRegressions::scenarioInputs_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir = regressions("scenario");
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    // Without this check a wrong directory could go by with no input replayed.
    QVERIFY2(!files.isEmpty(), qPrintable(dir.path()));
    for (const QString &name : files)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void TstFuzzRegressions::scenarioInputs()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    Scenario s;
    std::string error;
    const bool ok = Scenario::parse(file.readAll().toStdString(), s, &error);
    // An input may be accepted or rejected. What counts is that the parser returns and that the
    // error text is empty exactly when it succeeds.
    QCOMPARE(error.empty(), ok);
}

// Numbers no field can hold fall back to the field's default instead of converting out of range.
void TstFuzzRegressions::scenarioNumbersOutOfRange_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<quint64>("localDeviceId");
    QTest::addColumn<QString>("meetingNumber");
    QTest::addColumn<qint64>("eventAt");
    // The placeholders stand unquoted, so a row decides whether a field is a JSON number (42) or a
    // text ("100").
    const QString shape = QStringLiteral(R"({"localDeviceId":%1,"meetings":[{"number":%2,"events":[{"at":%3}]}]})");
    QTest::newRow("in range") << shape.arg("42", "12", "1500") << quint64(42) << "12" << qint64(1500);
    QTest::newRow("negative") << shape.arg("-1e30", "-3", "-5") << quint64(1) << "-3" << qint64(-5);
    QTest::newRow("huge") << shape.arg("1e300", "1e300", "1e20") << quint64(1) << "" << qint64(0);
    // The first two values are 2^64 and 2^63, each one above the largest 64-bit value, unsigned
    // and signed, so both fall back. The third is -2^63, the smallest signed value, and is kept.
    QTest::newRow("edge of 64 bits") << shape.arg("18446744073709551616", "9223372036854775808", "-9223372036854775808")
                                     << quint64(1) << "" << qint64(std::numeric_limits<qint64>::min());
    // 2^64 - 1 has no exact double and would round up to 2^64; written as text it keeps every
    // digit.
    QTest::newRow("large id as text") << shape.arg(R"("18446744073709551615")", R"("100")", "0")
                                      << quint64(18446744073709551615ull) << "100" << qint64(0);
}

void TstFuzzRegressions::scenarioNumbersOutOfRange()
{
    QFETCH(QString, json);
    QFETCH(quint64, localDeviceId);
    QFETCH(QString, meetingNumber);
    QFETCH(qint64, eventAt);
    Scenario s;
    std::string error;
    // A number out of range is no parse error: the meeting and its event must still be there, with
    // defaults in the fields concerned.
    QVERIFY2(Scenario::parse(json.toStdString(), s, &error), error.c_str());
    QCOMPARE(quint64(s.localDeviceId), localDeviceId);
    QCOMPARE(s.meetings.size(), size_t(1));
    QCOMPARE(QString::fromStdString(s.meetings[0].number), meetingNumber);
    QCOMPARE(s.meetings[0].events.size(), size_t(1));
    QCOMPARE(qint64(s.meetings[0].events[0].atMs), eventAt);
}

QTEST_GUILESS_MAIN(TstFuzzRegressions)
#include "tst_fuzzregressions.moc"
