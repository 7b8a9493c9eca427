#include "platform/cspawnedprogram.h"

#include <QtTest>

#include <csignal>

using zv_app::platform::CSpawnedProgram;

class TstSpawnedProgram : public QObject
{
    Q_OBJECT
private slots:
    void collectsOutputAndExitCode();
    void crashIsReported();
    void hangIsKilled();
    void missingProgram();
    void outputIsCapped();
};

void TstSpawnedProgram::collectsOutputAndExitCode()
{
    const auto r = CSpawnedProgram::run("/bin/sh", {"-c", "printf 'vendor=x\\nrenderer=y\\n'; exit 3"}, 5000);
    QCOMPARE(int(r.outcome), int(CSpawnedProgram::Outcome::Finished));
    QCOMPARE(r.exitCode, 3);
    QCOMPARE(r.output, QByteArray("vendor=x\nrenderer=y\n"));
}

void TstSpawnedProgram::crashIsReported()
{
    // A helper that dies of a fault (as a faulting driver would) is told apart from a normal end.
    const auto r = CSpawnedProgram::run("/bin/sh", {"-c", "echo partial; kill -SEGV $$"}, 5000);
    QCOMPARE(int(r.outcome), int(CSpawnedProgram::Outcome::Crashed));
    QCOMPARE(r.signal, SIGSEGV);
}

void TstSpawnedProgram::hangIsKilled()
{
    // A helper that keeps its output open and never ends is killed at the deadline.
    const auto r = CSpawnedProgram::run("/bin/sh", {"-c", "echo start; exec sleep 30"}, 300);
    QCOMPARE(int(r.outcome), int(CSpawnedProgram::Outcome::TimedOut));
}

void TstSpawnedProgram::missingProgram()
{
    const auto r = CSpawnedProgram::run("/nonexistent/quorvane-helper", {}, 1000);
    QCOMPARE(int(r.outcome), int(CSpawnedProgram::Outcome::FailedToStart));
}

void TstSpawnedProgram::outputIsCapped()
{
    const auto r = CSpawnedProgram::run("/bin/sh", {"-c", "head -c 100000 /dev/zero"}, 5000, 1000);
    QCOMPARE(int(r.outcome), int(CSpawnedProgram::Outcome::Finished));
    QCOMPARE(r.output.size(), 1000);
}

QTEST_GUILESS_MAIN(TstSpawnedProgram)
#include "tst_spawnedprogram.moc"
