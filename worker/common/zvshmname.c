/*
 * Names, creates, opens and removes POSIX shared memory objects, identified by a key and the
 * effective user or by a private name. The creating side makes a random name and an object under
 * it; the opening side stores that name in g_private_name, after which naming, opening and
 * unlinking use it instead of the usual one. The name must therefore be set before the block is
 * opened. The create and open functions report the failed step through why and keep errno for the
 * caller.
 */
#include "zvshmname.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

/* Empty means that the usual name applies. The setting is process-wide and has no lock. */
static char g_private_name[64];

/* The usual, per-user name of the key's block. */
static int usual_name(unsigned key, char *buf, size_t len)
{
    int n = snprintf(buf, len, "/%x.%u", key, (unsigned)geteuid());
    /* snprintf returns the length the full text needs, so a cut-off name is refused rather than
       used. */
    return (n > 0 && (size_t)n < len) ? 0 : -1;
}

int zv_shm_name(unsigned key, char *buf, size_t len)
{
    int n;
    if (!buf || len == 0)
        return -1;
    if (!g_private_name[0])
        return usual_name(key, buf, len);
    n = snprintf(buf, len, "%s", g_private_name);
    return (n > 0 && (size_t)n < len) ? 0 : -1;
}

int zv_shm_make_private_name(unsigned key, char *buf, size_t len)
{
    unsigned char random[16];
    char hex[33];
    size_t i;
    ssize_t got = -1;
    char usual[64];
    int n;
    int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        got = read(fd, random, sizeof random);
        close(fd);
    }
    if (got != (ssize_t)sizeof random)
        return -1;
    /* Each step writes two digits and a zero, which the next step overwrites; the last zero lands
       in hex[32]. */
    for (i = 0; i < sizeof random; ++i)
        snprintf(hex + 2 * i, 3, "%02x", random[i]);
    /* Calls usual_name rather than zv_shm_name, so that a private name already in use does not
       become the prefix. */
    if (usual_name(key, usual, sizeof usual) != 0)
        return -1;
    n = snprintf(buf, len, "%s.%s", usual, hex);
    return (n > 0 && (size_t)n < len) ? 0 : -1;
}

/* "/" and then letters, digits, "." and "_", shorter than the private name buffer. */
static int is_private_name(const char *name)
{
    size_t i, len;
    if (!name || name[0] != '/')
        return 0;
    len = strlen(name);
    if (len < 2 || len >= sizeof g_private_name)
        return 0;
    for (i = 1; i < len; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_'))
            return 0;
    }
    return 1;
}

int zv_shm_use_private_name(const char *name)
{
    if (!name || !*name) {
        g_private_name[0] = 0;
        return 0;
    }
    if (!is_private_name(name))
        return -1;
    memcpy(g_private_name, name, strlen(name) + 1);
    return 0;
}

static int fail(int fd, const char **why, const char *text)
{
    /* close may change errno, which the caller reads to explain the failure. */
    int saved = errno;
    if (fd >= 0)
        close(fd);
    if (why)
        *why = text;
    errno = saved;
    return -1;
}

int zv_shm_create_private(const char *name, size_t size, const char **why)
{
    int fd;
    if (!is_private_name(name)) {
        errno = EINVAL;
        return fail(-1, why, "name");
    }
    /* Exclusively: an object someone else placed under the name first is never taken over. */
    fd = shm_open(name, O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(-1, why, "create");
    /* fchmod makes the mode exactly 0600 whatever the umask took away. Removing the name on
       failure hits no one else's object, because O_EXCL made this call its creator. */
    if (fchmod(fd, 0600) != 0 || ftruncate(fd, (off_t)size) != 0) {
        int saved = errno;
        shm_unlink(name);
        errno = saved;
        return fail(fd, why, "size");
    }
    return fd;
}

int zv_shm_open_checked(unsigned key, size_t size, int create, const char **why)
{
    char name[64];
    struct stat st;
    int fd;

    if (zv_shm_name(key, name, sizeof name) != 0)
        return fail(-1, why, "name");
    /* A private name is its host's block: made by the host alone, only opened here. */
    if (g_private_name[0])
        create = 0;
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
    /* One group or other bit is enough: 0640 & 077 leaves 040 and is refused. */
    if ((st.st_mode & 077) != 0) {
        errno = EPERM;
        return fail(fd, why, "mode");
    }
    /* A larger object is accepted as it is. A newly created one has size 0 and is grown here. */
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
