// LD_PRELOAD library for the write-failure tests: counts every file creation, write, flush to disk
// and rename under one folder and makes the Nth fail. Qt's QFile, QSaveFile and std::filesystem
// reach these calls through the PLT, so wrapping them sees every write the program makes.
//
//   HYGO_FAULT_DIR    absolute folder; only files under it count
//   HYGO_FAULT_AT     N: the Nth point fails (0: count only)
//   HYGO_FAULT_KIND   enospc | eio | short (a write comes up half done, the next one finds the disk
//                     full) | kill (the process dies by SIGKILL at that point)
//   HYGO_FAULT_LOG    file that gets one line per hit, per stdio file opened for writing (which
//                     this library cannot see into) and "points N" at exit
//   HYGO_FAULT_ARMED  "0": nothing counts until the program calls hygo_fault_arm(1)
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

enum Kind { NoSpace, IoError, Short, Kill };

static char g_dir[4096];
static size_t g_dirLength;
static long g_at;
static long g_points;
static enum Kind g_kind = NoSpace;
static int g_armed = 1;
static int g_fullFd = -1; // after a short write: the next write on this descriptor finds the disk full
static char g_log[4096];

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

// Written with the raw system call, so that the log never counts or fails itself.
static void logLine(const char *what, const char *path)
{
    if (!g_log[0])
        return;
    char line[8300];
    const int n = snprintf(line, sizeof line, "%s %ld %s\n", what, g_points, path ? path : "");
    const int fd = (int)syscall(SYS_openat, AT_FDCWD, g_log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    syscall(SYS_write, fd, line, (size_t)(n < (int)sizeof line ? n : (int)sizeof line - 1));
    syscall(SYS_close, fd);
}

static void writeTotal(void)
{
    logLine("points", NULL);
}

__attribute__((constructor)) static void setUp(void)
{
    const char *dir = getenv("HYGO_FAULT_DIR");
    if (!dir || dir[0] != '/')
        return;
    snprintf(g_dir, sizeof g_dir, "%s", dir);
    g_dirLength = strlen(g_dir);
    while (g_dirLength > 1 && g_dir[g_dirLength - 1] == '/')
        g_dir[--g_dirLength] = 0;
    const char *at = getenv("HYGO_FAULT_AT");
    g_at = at ? atol(at) : 0;
    const char *kind = getenv("HYGO_FAULT_KIND");
    if (kind && strcmp(kind, "eio") == 0)
        g_kind = IoError;
    else if (kind && strcmp(kind, "short") == 0)
        g_kind = Short;
    else if (kind && strcmp(kind, "kill") == 0)
        g_kind = Kill;
    const char *log = getenv("HYGO_FAULT_LOG");
    if (log)
        snprintf(g_log, sizeof g_log, "%s", log);
    const char *armed = getenv("HYGO_FAULT_ARMED");
    g_armed = !(armed && strcmp(armed, "0") == 0);
    atexit(writeTotal);
}

// Lets a test program count only the operation under test.
void hygo_fault_arm(int on)
{
    g_armed = on;
}

static int under(const char *path)
{
    return g_dirLength > 0 && strncmp(path, g_dir, g_dirLength) == 0 &&
           (path[g_dirLength] == '/' || path[g_dirLength] == 0);
}

// A path as the kernel will see it: relative ones are taken from dirfd or the current folder.
static int pathUnder(int dirfd, const char *path)
{
    if (!g_armed || !g_dirLength || !path)
        return 0;
    if (path[0] == '/')
        return under(path);
    char base[4096];
    ssize_t n;
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            return 0;
        n = (ssize_t)strlen(base);
    } else {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        n = readlink(link, base, sizeof base - 1);
        if (n < 0)
            return 0;
    }
    char full[8300];
    snprintf(full, sizeof full, "%.*s/%s", (int)n, base, path);
    return under(full);
}

static int fdUnder(int fd, char *path, size_t size)
{
    if (!g_armed || !g_dirLength || fd < 0)
        return 0;
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, size - 1);
    if (n < 0)
        return 0;
    path[n] = 0;
    return under(path);
}

// Counts one point; true when it is the one that fails (errno is then set).
static int failsHere(const char *what, const char *path)
{
    ++g_points;
    if (g_at <= 0 || g_points != g_at)
        return 0;
    logLine(what, path);
    if (g_kind == Kill) {
        kill(getpid(), SIGKILL);
        pause();
    }
    errno = g_kind == IoError ? EIO : ENOSPC;
    return 1;
}

static int createsFile(int flags)
{
    return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE;
}

#define OPEN_WRAPPER(name, call)                                                                             \
    int name(const char *path, int flags, ...)                                                               \
    {                                                                                                        \
        mode_t mode = 0;                                                                                     \
        if (createsFile(flags)) {                                                                            \
            va_list args;                                                                                    \
            va_start(args, flags);                                                                           \
            mode = va_arg(args, mode_t);                                                                     \
            va_end(args);                                                                                    \
            if (pathUnder(AT_FDCWD, path) && failsHere("create", path))                                      \
                return -1;                                                                                   \
        }                                                                                                    \
        return call;                                                                                         \
    }

OPEN_WRAPPER(open, NEXT(open)(path, flags, mode))
OPEN_WRAPPER(open64, NEXT(open64)(path, flags, mode))

#define OPENAT_WRAPPER(name)                                                                                 \
    int name(int dirfd, const char *path, int flags, ...)                                                    \
    {                                                                                                        \
        mode_t mode = 0;                                                                                     \
        if (createsFile(flags)) {                                                                            \
            va_list args;                                                                                    \
            va_start(args, flags);                                                                           \
            mode = va_arg(args, mode_t);                                                                     \
            va_end(args);                                                                                    \
            if (pathUnder(dirfd, path) && failsHere("create", path))                                         \
                return -1;                                                                                   \
        }                                                                                                    \
        return NEXT(name)(dirfd, path, flags, mode);                                                         \
    }

OPENAT_WRAPPER(openat)
OPENAT_WRAPPER(openat64)

int creat(const char *path, mode_t mode)
{
    return open(path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int creat64(const char *path, mode_t mode)
{
    return open64(path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

// 0: the write goes ahead whole; 1: it fails (*result -1, errno set); 2: only *result bytes go.
static int writeFails(int fd, size_t count, ssize_t *result)
{
    char path[4096];
    if (!fdUnder(fd, path, sizeof path))
        return 0;
    if (fd == g_fullFd) {
        g_fullFd = -1;
        errno = ENOSPC;
        *result = -1;
        return 1;
    }
    if (!failsHere("write", path))
        return 0;
    if (g_kind == Short && count > 1) {
        g_fullFd = fd;
        *result = (ssize_t)(count / 2);
        return 2;
    }
    *result = -1;
    return 1;
}

ssize_t write(int fd, const void *buffer, size_t count)
{
    ssize_t result;
    switch (writeFails(fd, count, &result)) {
    case 0: return NEXT(write)(fd, buffer, count);
    case 2: return NEXT(write)(fd, buffer, (size_t)result);
    default: return result;
    }
}

ssize_t pwrite64(int fd, const void *buffer, size_t count, off_t offset)
{
    ssize_t result;
    switch (writeFails(fd, count, &result)) {
    case 0: return NEXT(pwrite64)(fd, buffer, count, offset);
    case 2: return NEXT(pwrite64)(fd, buffer, (size_t)result, offset);
    default: return result;
    }
}

ssize_t pwrite(int fd, const void *buffer, size_t count, off_t offset)
{
    return pwrite64(fd, buffer, count, offset);
}

ssize_t writev(int fd, const struct iovec *parts, int count)
{
    size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += parts[i].iov_len;
    ssize_t result;
    if (writeFails(fd, total, &result) == 0)
        return NEXT(writev)(fd, parts, count);
    // A short writev is reported as nothing written, then the disk is full.
    return result >= 0 ? 0 : result;
}

static int syncFails(int fd)
{
    char path[4096];
    return fdUnder(fd, path, sizeof path) && failsHere("sync", path);
}

int fsync(int fd)
{
    return syncFails(fd) ? -1 : NEXT(fsync)(fd);
}

int fdatasync(int fd)
{
    return syncFails(fd) ? -1 : NEXT(fdatasync)(fd);
}

int rename(const char *from, const char *to)
{
    return pathUnder(AT_FDCWD, to) && failsHere("rename", to) ? -1 : NEXT(rename)(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    return pathUnder(toDir, to) && failsHere("rename", to) ? -1 : NEXT(renameat)(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    return pathUnder(toDir, to) && failsHere("rename", to) ? -1
                                                           : NEXT(renameat2)(fromDir, from, toDir, to, flags);
}

// QSaveFile gives its unnamed temporary file a name with linkat before it renames it.
int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    return pathUnder(toDir, to) && failsHere("create", to) ? -1
                                                           : NEXT(linkat)(fromDir, from, toDir, to, flags);
}

// glibc's stdio writes through internal calls this library cannot wrap: such a file is reported,
// so that a test cannot pass without having failed its writes.
static void noteStdio(const char *path, const char *mode)
{
    if (pathUnder(AT_FDCWD, path) && strpbrk(mode, "wa+"))
        logLine("stdio", path);
}

FILE *fopen(const char *path, const char *mode)
{
    noteStdio(path, mode);
    return NEXT(fopen)(path, mode);
}

FILE *fopen64(const char *path, const char *mode)
{
    noteStdio(path, mode);
    return NEXT(fopen64)(path, mode);
}
