#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qv_test {

// Records every line that goes through Qt's message logger while it lives, so a test can assert exact log
// lines, and that a secret never reached the log. Captures nest: an outer capture sees the inner one's lines
// too. Lines still go on to the handler that was installed before the outermost capture.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    void clear();
    // True when some line contains the text.
    bool contains(const QString &text) const;
    // True when some line of that level (QtCriticalMsg, ...) contains the text.
    bool containsAt(QtMsgType type, const QString &text) const;
    // Number of lines that contain the text.
    int count(const QString &text) const;
    // The lines that contain the text, for failure messages.
    QStringList matching(const QString &text) const;
    // Waits (spinning the event loop) until a line contains the text.
    bool waitFor(const QString &text, int timeoutMs = 5000) const;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &msg);
    mutable QMutex m_mutex;
    QStringList m_lines;
    QList<QtMsgType> m_types;
    QtMessageHandler m_previous = nullptr;
    LogCapture *m_outer = nullptr;
};

} // namespace qv_test
