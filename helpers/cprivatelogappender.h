#pragma once

#include <log4cxx/helpers/class.h>
#include <log4cxx/rolling/rollingfileappender.h>

#include <string>

namespace zv_app {
namespace helpers {

// The appender of the client's log file: log4cxx's rolling file appender (MaxFileSize, MaxBackupIndex, ...), except
// that the file is the user's alone. Before the first open, whatever stands at the file's name and is not a plain
// file of this user with a single name (a link, a pipe, another account's file, a second name of some other file)
// is removed and a fresh file made, so the log is never written through a link; every file it writes, also each new
// one after a roll-over, has mode 0600. The folder must be private (CDataPathCheck): nobody else can then put
// anything at the name between the check and log4cxx's own open.
//
// MaxFileSize and MaxBackupIndex roll the file over as log4j's RollingFileAppender does (into "<file>.1" up to
// "<file>.<MaxBackupIndex>", the oldest dropped) whatever the order the configurator sets the options in: log4cxx
// 1.0 builds the backups' names when it meets MaxBackupIndex, which a property file's options reach before "file",
// and then fails at every roll-over. Policies named in full (rollingPolicy, triggeringPolicy) take precedence.
//
// The configurator knows it by kClassName once registerClass() has run.
class CPrivateLogAppender : public log4cxx::rolling::RollingFileAppender
{
public:
    static const char kClassName[];

    CPrivateLogAppender();

    const log4cxx::helpers::Class &getClass() const override;
    static const log4cxx::helpers::Class &getStaticClass();
    // Makes the class known to log4cxx's configurators; later calls do nothing.
    static void registerClass();

    // Opens (or makes) `path` as a plain file of this user with mode 0600, never through a link; anything else at
    // the name is removed first. False (and why) when no such file could be had.
    static bool preparePrivateFile(const std::string &path, std::string *why = nullptr);

    void setOption(const log4cxx::LogString &option, const log4cxx::LogString &value) override;
    void activateOptions(log4cxx::helpers::Pool &pool) override;

protected:
    log4cxx::helpers::WriterPtr createWriter(log4cxx::helpers::OutputStreamPtr &os) override;

private:
    int m_maxBackupIndex = -1; // as configured; -1 when not given
};

} // namespace helpers
} // namespace zv_app
