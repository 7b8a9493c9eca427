#pragma once

#include <QDeadlineTimer>
#include <QTest>

namespace qv_test {

// Waits until the condition holds and reports that very evaluation. QTRY_* evaluates its condition once more
// after the wait, which breaks for conditions that read a live picture (a window repainted a moment later)
// or that remember what they saw (a counter that "moved on" since the last look).
template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
}

} // namespace qv_test
