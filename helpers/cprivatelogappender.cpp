#include "helpers/cprivatelogappender.h"

#include <log4cxx/helpers/exception.h>
#include <log4cxx/helpers/stringhelper.h>
#include <log4cxx/helpers/optionconverter.h>
#include <log4cxx/rolling/fixedwindowrollingpolicy.h>
// LogLog has a member named like Qt's "emit" keyword.
#pragma push_macro("emit")
#undef emit
#include <log4cxx/helpers/loglog.h>
#pragma pop_macro("emit")

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace zv_app {
namespace helpers {

namespace {

class PrivateLogAppenderClass : public log4cxx::helpers::Class
{
public:
    log4cxx::LogString getName() const override { return CPrivateLogAppender::kClassName; }
    log4cxx::helpers::Object *newInstance() const override { return new CPrivateLogAppender; }
};

// A plain file of this user that no other name reaches.
bool isOwnPlainFile(const struct stat &st)
{
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

// Opens the name without following a link and without waiting on a pipe; -1 when it is not an own plain file.
int openOwnPlainFile(const char *path, int extraFlags)
{
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | extraFlags, 0600);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !isOwnPlainFile(st)) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

} // namespace

const char CPrivateLogAppender::kClassName[] = "QuorvanePrivateLogAppender";

CPrivateLogAppender::CPrivateLogAppender() = default;

const log4cxx::helpers::Class &CPrivateLogAppender::getClass() const
{
    return getStaticClass();
}

const log4cxx::helpers::Class &CPrivateLogAppender::getStaticClass()
{
    static const PrivateLogAppenderClass s_class;
    return s_class;
}

void CPrivateLogAppender::registerClass()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] { log4cxx::helpers::Class::registerClass(getStaticClass()); });
}

bool CPrivateLogAppender::preparePrivateFile(const std::string &path, std::string *why)
{
    const char *name = path.c_str();
    int fd = openOwnPlainFile(name, 0);
    if (fd < 0) {
        // Something else has the name: a link (not followed), a pipe, another account's file or a second name of
        // some file. Only the name goes; whatever it led to is left as it was.
        struct stat st;
        if (::lstat(name, &st) == 0 && !S_ISDIR(st.st_mode) && ::unlink(name) == 0) {
            log4cxx::helpers::LogLog::warn("Replaced what stood at the log file's name: " + path);
            fd = openOwnPlainFile(name, O_EXCL);
        }
    }
    if (fd < 0) {
        if (why)
            *why = std::strerror(errno);
        return false;
    }
    const bool ok = ::fchmod(fd, 0600) == 0;
    if (!ok && why)
        *why = std::strerror(errno);
    ::close(fd);
    return ok;
}

void CPrivateLogAppender::setOption(const log4cxx::LogString &option, const log4cxx::LogString &value)
{
    using log4cxx::helpers::StringHelper;
    // Kept until the file is known (activateOptions); the size needs no name and goes to log4cxx as it comes.
    if (StringHelper::equalsIgnoreCase(option, "MAXBACKUPINDEX", "maxbackupindex") ||
        StringHelper::equalsIgnoreCase(option, "MAXIMUMBACKUPINDEX", "maximumbackupindex")) {
        m_maxBackupIndex = StringHelper::toInt(value);
        return;
    }
    log4cxx::rolling::RollingFileAppender::setOption(option, value);
}

void CPrivateLogAppender::activateOptions(log4cxx::helpers::Pool &pool)
{
    std::string why;
    if (!getFile().empty() && !preparePrivateFile(getFile(), &why)) {
        // Nothing is opened by name then: the log goes to the other appenders only.
        log4cxx::helpers::LogLog::error("The log file " + getFile() + " is not used: " + why);
        return;
    }
    if (m_maxBackupIndex >= 0 && !getRollingPolicy()) {
        // Made by log4cxx itself, like a policy named in the file, so that the policy is also destroyed by the
        // library's own code (its sized deletes are known to be off by a base class; see the sanitizer build).
        const auto backups = log4cxx::cast<log4cxx::rolling::FixedWindowRollingPolicy>(
            log4cxx::helpers::OptionConverter::instantiateByClassName(
                LOG4CXX_STR("org.apache.log4j.rolling.FixedWindowRollingPolicy"),
                log4cxx::rolling::RollingPolicy::getStaticClass(), log4cxx::helpers::ObjectPtr()));
        if (!backups) {
            log4cxx::helpers::LogLog::error("The log file " + getFile() + " cannot roll over: no rolling policy");
            log4cxx::rolling::RollingFileAppender::activateOptions(pool);
            return;
        }
        backups->setFileNamePattern(getFile() + ".%i");
        backups->setMinIndex(1);
        backups->setMaxIndex(m_maxBackupIndex);
        setRollingPolicy(backups);
    }
    log4cxx::rolling::RollingFileAppender::activateOptions(pool);
}

log4cxx::helpers::WriterPtr CPrivateLogAppender::createWriter(log4cxx::helpers::OutputStreamPtr &os)
{
    // Called with each file log4cxx opens, the first and every new one after a roll-over (made with the umask's
    // rights): it becomes the user's alone before a line is written to it.
    const std::string path = getFile();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    const bool ok = fd >= 0 && ::fstat(fd, &st) == 0 && isOwnPlainFile(st) && ::fchmod(fd, 0600) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        throw log4cxx::helpers::IOException("the log file is not a private file of this user: " + path);
    return log4cxx::rolling::RollingFileAppender::createWriter(os);
}

} // namespace helpers
} // namespace zv_app
