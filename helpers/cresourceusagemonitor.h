#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTimer;

namespace zv_app {
namespace helpers {

// Logs the process's memory and handle usage every few seconds.
class CResourceUsageMonitor : public QObject
{
    Q_OBJECT
public:
    explicit CResourceUsageMonitor(QObject *parent = nullptr);
    ~CResourceUsageMonitor() override;

    void startMonitor();
    void stopMonitor();
    bool isMonitoring() const;
    QTimer *timer() const { return m_pTimer.get(); }
    // The two lines one measurement writes, read below the given /proc root.
    static QStringList usageLines(const QString &procRoot = QStringLiteral("/proc"));
    static void outputMemoryUsage();

    static int s_iIntervalMs;

public slots:
    void slotOnTimerMonitor();

private:
    std::unique_ptr<QTimer> m_pTimer;
};

} // namespace helpers
} // namespace zv_app
