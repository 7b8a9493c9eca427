#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

namespace zv_app {
namespace breadpad_wrapper {

struct CBreakpadHandlerPrivate;

// Writes a crash report "<id>.dmp" into the dump folder when the program dies of a fatal signal.
class CBreakpadHandler : public QObject
{
    Q_OBJECT
public:
    static CBreakpadHandler *instance();

    void setDumpPath(const QString &path);
    QString dumpPath() const;

    // Runs in the crashing thread's signal context: it writes its line with write(2) to the log file
    // and to standard error, never through the logger.
    static bool dumpCallback(const char *dumpDir, const char *dumpId, bool succeeded);

signals:
    void onCrash(bool is_success, QString dump_dir, QString dump_file_name);

private:
    CBreakpadHandler();
    ~CBreakpadHandler() override;

    std::unique_ptr<CBreakpadHandlerPrivate> d;
    static CBreakpadHandler *s_pInstance;
    static CBreakpadHandler *s_pCallbackInstance;
    static QMutex s_mutex;
};

} // namespace breadpad_wrapper
} // namespace zv_app
