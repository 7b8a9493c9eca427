#include "zvshmname.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int zv_shm_name(unsigned key, char *buf, size_t len)
{
    int n;
    if (!buf || len == 0)
        return -1;
    n = snprintf(buf, len, "/%x.%u", key, (unsigned)geteuid());
    return (n > 0 && (size_t)n < len) ? 0 : -1;
}

static int fail(int fd, const char **why, const char *text)
{
    int saved = errno;
    if (fd >= 0)
        close(fd);
    if (why)
        *why = text;
    errno = saved;
    return -1;
}

int zv_shm_open_checked(unsigned key, size_t size, int create, const char **why)
{
    char name[64];
    struct stat st;
    int fd;

    if (zv_shm_name(key, name, sizeof name) != 0)
        return fail(-1, why, "name");
    fd = shm_open(name, (create ? O_CREAT : 0) | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(-1, why, "open");
    if (fstat(fd, &st) != 0)
        return fail(fd, why, "stat");
    /* Camera frames are private: refuse an object another user placed under our name or one others can reach. */
    if (st.st_uid != geteuid()) {
        errno = EPERM;
        return fail(fd, why, "owner");
    }
    if ((st.st_mode & 077) != 0) {
        errno = EPERM;
        return fail(fd, why, "mode");
    }
    if ((size_t)st.st_size < size) {
        if (!create) {
            errno = EINVAL;
            return fail(fd, why, "size");
        }
        if (ftruncate(fd, (off_t)size) != 0)
            return fail(fd, why, "truncate");
    }
    return fd;
}

int zv_shm_unlink(unsigned key)
{
    char name[64];
    if (zv_shm_name(key, name, sizeof name) != 0)
        return -1;
    if (shm_unlink(name) == 0 || errno == ENOENT)
        return 0;
    return -1;
}
