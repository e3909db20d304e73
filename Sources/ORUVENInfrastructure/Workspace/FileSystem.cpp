#include "FileSystem.h"

#include "PlatformError.h"
#include "Sha256.h"
#include "TextDecoding.h"

#include <QDir>
#include <QMutex>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <vector>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oruven::fs {

namespace {

std::atomic<bool> hookInstalled{false};
QMutex hookMutex;
FaultHook installedHook;

// The errno the installed hook asks this call to fail with, or 0.
int injectedFault(Operation operation, const QString &path)
{
    if (!hookInstalled.load(std::memory_order_acquire))
        return 0;
    FaultHook hook;
    {
        QMutexLocker locker(&hookMutex);
        hook = installedHook;
    }
    return hook ? hook(operation, path) : 0;
}

void checkFault(Operation operation, const QString &path)
{
    if (const int code = injectedFault(operation, path))
        throw PlatformError::fromErrno(code, operationName(operation), path);
}

bool exchangeUnsupported(int code)
{
    return code == EINVAL || code == ENOSYS || code == EOPNOTSUPP || code == EXDEV;
}

[[noreturn]] void fail(Operation operation, const QString &path, int code = errno)
{
    throw PlatformError::fromErrno(code, operationName(operation), path);
}

QByteArray encoded(const QString &path)
{
    return path.toUtf8();
}

Kind kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return Kind::symlink;
    if (S_ISDIR(mode))
        return Kind::directory;
    if (S_ISREG(mode))
        return Kind::regular;
    return Kind::other;
}

Status statusOf(const struct stat &info)
{
    return Status{kindOf(info.st_mode), qint64(info.st_size), unsigned(info.st_mode & 07777)};
}

class Descriptor;
ReadResult readOpened(Descriptor &fd, const QString &path, qint64 limit, bool keepData, bool digest);

class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    Descriptor(Descriptor &&other) noexcept : fd_(other.release()) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = other.release();
        }
        return *this;
    }
    int get() const { return fd_; }
    int release() { const int fd = fd_; fd_ = -1; return fd; }
    void reset() { if (fd_ >= 0) ::close(fd_); fd_ = -1; }
private:
    int fd_;
};

// ---- Held folders ---------------------------------------------------------------

struct HeldEntry
{
    QString path;   // standardised
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    int holders = 1;   // holds of this path and folder share one entry
    ~HeldEntry()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

QMutex heldMutex;
std::atomic<int> heldCount{0};
QList<std::shared_ptr<HeldEntry>> heldEntries;

bool isAtOrBelow(const QString &path, const QString &folder)
{
    return path.startsWith(folder)
           && (path.size() == folder.size() || (path.size() > folder.size() && path.at(folder.size()) == QLatin1Char('/')));
}

// The innermost held folder at or above path.
std::shared_ptr<const HeldEntry> heldEntryFor(const QString &path)
{
    if (heldCount.load(std::memory_order_acquire) == 0)
        return nullptr;
    QMutexLocker locker(&heldMutex);
    // The latest hold wins among holds of one path (of folders that replaced each other).
    std::shared_ptr<const HeldEntry> best;
    for (auto it = heldEntries.crbegin(); it != heldEntries.crend(); ++it)
        if (isAtOrBelow(path, (*it)->path) && (!best || (*it)->path.size() > best->path.size()))
            best = *it;
    return best;
}

std::atomic<bool> openat2Missing{false};

// The folder `relative` below the open folder `base`, never through a link nor out of
// base: one openat2 with RESOLVE_BENEATH|RESOLVE_NO_SYMLINKS, or, where the kernel lacks
// it, one openat with O_NOFOLLOW per component. -1 with errno on failure (ELOOP for a
// link on the way).
int openBeneathBytes(int base, const QByteArray &bytes, const QString &path)
{
    bool walk = openat2Missing.load(std::memory_order_relaxed) || injectedFault(Operation::resolve, path) == ENOSYS;
    if (!walk) {
        struct open_how how = {};
        how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const long fd = ::syscall(SYS_openat2, base, bytes.constData(), &how, sizeof how);
        if (fd >= 0)
            return int(fd);
        if (errno == ENOSYS)
            openat2Missing.store(true, std::memory_order_relaxed);
        // A system call filter may refuse it as not permitted.
        if (errno != ENOSYS && errno != EPERM)
            return -1;
        walk = true;
    }
    int current = base;
    for (const QByteArray &component : bytes.split('/')) {
        if (component.isEmpty() || component == ".")
            continue;
        int next = -1;
        if (component == "..")
            errno = EXDEV;
        else
            next = ::openat(current, component.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int code = errno;
        // O_DIRECTORY answers ENOTDIR for a link: name it a link, as openat2 does.
        struct stat info;
        if (next < 0 && code == ENOTDIR
            && ::fstatat(current, component.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
            code = ELOOP;
        if (current != base)
            ::close(current);
        if (next < 0) {
            errno = code;
            return -1;
        }
        current = next;
    }
    return current == base ? ::fcntl(base, F_DUPFD_CLOEXEC, 0) : current;
}

int openBeneath(int base, const QString &relative, const QString &path)
{
    return openBeneathBytes(base, encoded(relative), path);
}

// The folder reached from the open folder base through the components, beneath it
// and without following a link, in as few resolutions as the length of a path
// allows. -1 with errno on failure.
int openComponentsBeneath(int base, const QList<QByteArray> &components, const QString &path)
{
    constexpr qsizetype longest = PATH_MAX - 1;
    int current = base;
    qsizetype next = 0;
    while (next < components.size()) {
        QByteArray stretch = components.at(next++);
        while (next < components.size() && stretch.size() + 1 + components.at(next).size() <= longest)
            stretch += '/' + components.at(next++);
        const int opened = openBeneathBytes(current, stretch, path);
        const int code = errno;
        if (current != base)
            ::close(current);
        if (opened < 0) {
            errno = code;
            return -1;
        }
        current = opened;
    }
    return current == base ? ::fcntl(base, F_DUPFD_CLOEXEC, 0) : current;
}

// Where one path is reached: the folder holding its last component (dirfd) and that
// component (name). Below a held folder, dirfd is opened from the held descriptor
// without following links, and name "." stands for the held folder itself; elsewhere
// dirfd is AT_FDCWD and name the whole path. error: the errno of an unreachable
// parent (the call then fails with it, or answers "nothing there" as it would have).
struct Location
{
    std::shared_ptr<const HeldEntry> held;
    Descriptor parent;
    int dirfd = AT_FDCWD;
    QByteArray name;
    int error = 0;

    bool isHeldRoot() const { return held && name == "."; }
};

Location locate(const QString &path)
{
    Location location;
    QString clean = path;
    if (clean.contains(QLatin1String("//")) || clean.contains(QLatin1String("/."))
        || (clean.size() > 1 && clean.endsWith(QLatin1Char('/'))))
        clean = standardize(clean);
    location.held = heldEntryFor(clean);
    if (!location.held) {
        location.name = encoded(path);
        return location;
    }
    const QString &root = location.held->path;
    if (clean.size() == root.size()) {
        location.dirfd = location.held->fd;
        location.name = ".";
        return location;
    }
    const QString relative = clean.mid(root.size() + 1);
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    location.name = encoded(slash < 0 ? relative : relative.mid(slash + 1));
    if (location.name == "..") {
        location.error = EXDEV;
        return location;
    }
    if (slash < 0) {
        location.dirfd = location.held->fd;
        return location;
    }
    location.parent = Descriptor(openBeneath(location.held->fd, relative.left(slash), path));
    if (location.parent.get() < 0)
        location.error = errno;
    location.dirfd = location.parent.get();
    return location;
}

// Names and link targets are kept exactly as the file system gives them: an initial
// U+FEFF is part of the name, and "\uFEFFSKILL.md" does not name SKILL.md.
bool isValidUtf8(const QByteArray &bytes, QString *decoded)
{
    DecodedUtf8 name = decodeUtf8(bytes, LeadingByteOrderMark::keep);
    *decoded = std::move(name.text);
    return name.valid;
}

QString decodedName(const QByteArray &bytes)
{
    QString name;
    isValidUtf8(bytes, &name);
    return name;
}

// Plain text order: Unicode scalar values of the NFC forms, which is the byte order
// of their UTF-8 encodings.
QByteArray plainOrderKey(const DirectoryEntry &entry)
{
    if (!entry.validName)
        return entry.rawName;
    bool ascii = true;
    for (const char c : entry.rawName)
        if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
    if (ascii)
        return entry.rawName;
    return entry.name.normalized(QString::NormalizationForm_C).toUtf8();
}

void writeAll(int fd, const QByteArray &data, const QString &path)
{
    const char *cursor = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, cursor, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(Operation::write, path);
        }
        cursor += written;
        left -= written;
    }
}

void fsyncPath(const QString &path, bool directory)
{
    checkFault(Operation::sync, path);
    const Location at = locate(path);
    if (at.error)
        fail(Operation::sync, path, at.error);
    Descriptor fd(::openat(at.dirfd, at.name.constData(),
                           O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (directory ? O_DIRECTORY : 0)));
    if (fd.get() < 0)
        fail(Operation::sync, path);
    if (::fsync(fd.get()) != 0)
        fail(Operation::sync, path);
}

QString temporarySibling(const QString &path, const char *tag)
{
    const QString name = QStringLiteral(".%1.%2-%3")
                             .arg(fileName(path), QLatin1String(tag),
                                  QUuid::createUuid().toString(QUuid::Id128).left(12));
    return join(parentPath(path), name);
}

// renameat2 of two paths, each reached as locate() finds it; -1 with errno on failure.
int renameLocated(const QString &from, const QString &to, unsigned flags)
{
    const Location source = locate(from);
    const Location target = locate(to);
    if (source.error || target.error || source.isHeldRoot() || target.isHeldRoot()) {
        errno = source.error ? source.error : target.error ? target.error : EBUSY;
        return -1;
    }
    return ::renameat2(source.dirfd, source.name.constData(), target.dirfd, target.name.constData(), flags);
}

int renameNoReplace(const QString &from, const QString &to)
{
    return renameLocated(from, to, RENAME_NOREPLACE);
}

// Everything inside the current folder of `folders`, depth first, each entry looked
// at itself: a link is removed as a link, never followed. Open descriptors stay
// bounded whatever the depth.
void removeContents(FolderPath &folders, const QString &path)
{
    const QList<DirectoryEntry> listed = folders.current().list(false);
    for (const DirectoryEntry &entry : listed) {
        const QString child = path + QLatin1Char('/') + entry.name;
        checkFault(Operation::remove, child);
        struct stat info;
        if (::fstatat(folders.current().descriptor(), entry.rawName.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;
            fail(Operation::remove, child);
        }
        if (S_ISDIR(info.st_mode)) {
            folders.enter(entry, false);
            removeContents(folders, child);
            folders.leave();
        }
        if (::unlinkat(folders.current().descriptor(), entry.rawName.constData(), S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0)
                != 0
            && errno != ENOENT)
            fail(Operation::remove, child);
    }
}

// Removes the entry `name` of the open folder `dirfd`, never following links.
void removeAt(int dirfd, const QByteArray &name, const QString &path)
{
    checkFault(Operation::remove, path);
    struct stat info;
    if (::fstatat(dirfd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return;
        fail(Operation::remove, path);
    }
    if (!S_ISDIR(info.st_mode)) {
        if (::unlinkat(dirfd, name.constData(), 0) != 0 && errno != ENOENT)
            fail(Operation::remove, path);
        return;
    }
    const int child = ::openat(dirfd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child < 0)
        fail(Operation::remove, path);
    {
        FolderPath folders(path, child);
        removeContents(folders, path);
    }
    if (::unlinkat(dirfd, name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
        fail(Operation::remove, path);
}

// Copies a tree without following links, for moves across file systems: links are
// recreated as links, files and folders keep their permission bits.
void copyRaw(const QString &from, const QString &to)
{
    const Status item = linkStatus(from);
    switch (item.kind) {
    case Kind::none:
        fail(Operation::rename, from, ENOENT);
    case Kind::symlink: {
        QByteArray target(PATH_MAX + 1, '\0');
        const Location source = locate(from);
        const ssize_t length = source.error ? -1
                                            : ::readlinkat(source.dirfd, source.name.constData(), target.data(),
                                                           size_t(target.size()));
        if (length < 0)
            fail(Operation::read, from, source.error ? source.error : errno);
        target.truncate(length);
        checkFault(Operation::write, to);
        const Location copy = locate(to);
        if (copy.error)
            fail(Operation::write, to, copy.error);
        if (::symlinkat(target.constData(), copy.dirfd, copy.name.constData()) != 0)
            fail(Operation::write, to);
        return;
    }
    case Kind::directory:
        makeDirectory(to, item.mode & 0777);
        for (const DirectoryEntry &entry : listDirectory(from))
            copyRaw(from + QLatin1Char('/') + entry.name, to + QLatin1Char('/') + entry.name);
        return;
    case Kind::regular: {
        const ReadResult read = readFile(from, LLONG_MAX / 2, true, false);
        if (read.outcome != ReadOutcome::ok)
            fail(Operation::read, from, read.outcome == ReadOutcome::symlink ? ELOOP : EINVAL);
        writeNewFile(to, read.data, item.mode & 0777);
        return;
    }
    case Kind::other:
        fail(Operation::rename, from, EOPNOTSUPP);
    }
}

// One listed item of the folder open as dirfd appended to entries, "." and ".." left
// out. sizes false: the kind the listing gives (d_type), an lstat only where it gives
// none.
void appendEntry(QList<DirectoryEntry> &entries, int dirfd, const char *name, unsigned char type,
                 const QString &path, bool sizes)
{
    const QByteArray raw(name);
    if (raw == "." || raw == "..")
        return;
    DirectoryEntry entry;
    if (!sizes && type != DT_UNKNOWN) {
        switch (type) {
        case DT_DIR: entry.status.kind = Kind::directory; break;
        case DT_REG: entry.status.kind = Kind::regular; break;
        case DT_LNK: entry.status.kind = Kind::symlink; break;
        default: entry.status.kind = Kind::other; break;
        }
    } else {
        struct stat info;
        if (::fstatat(dirfd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                return;   // gone since it was listed
            fail(Operation::status, path + QLatin1Char('/') + decodedName(raw));
        }
        entry.status = statusOf(info);
        if (!sizes) {
            entry.status.size = 0;
            entry.status.mode = 0;
        }
    }
    entry.rawName = raw;
    entry.validName = isValidUtf8(raw, &entry.name);
    entries.append(std::move(entry));
}

// The entries of an open listing (see appendEntry).
QList<DirectoryEntry> entriesOf(DIR *dir, const QString &path, bool sizes)
{
    QList<DirectoryEntry> entries;
    while (true) {
        errno = 0;
        const dirent *item = ::readdir(dir);
        if (!item) {
            if (errno != 0)
                fail(Operation::list, path);
            break;
        }
        appendEntry(entries, ::dirfd(dir), item->d_name, item->d_type, path, sizes);
    }
    return entries;
}

// The entries of the folder open as fd, read with getdents64 into a buffer of our
// own: no second descriptor and no directory stream per listing. rewind: the
// descriptor has been listed before (a fresh one stands at the start).
QList<DirectoryEntry> entriesOfDescriptor(int fd, const QString &path, bool sizes, bool rewind)
{
    if (rewind && ::lseek(fd, 0, SEEK_SET) < 0)
        fail(Operation::list, path);
    QList<DirectoryEntry> entries;
    alignas(struct dirent64) char buffer[16 * 1024];
    while (true) {
        const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(Operation::list, path);
        }
        if (got == 0)
            break;
        for (ssize_t offset = 0; offset < got;) {
            const auto *item = reinterpret_cast<const struct dirent64 *>(buffer + offset);
            appendEntry(entries, fd, item->d_name, item->d_type, path, sizes);
            offset += item->d_reclen;
        }
    }
    return entries;
}

} // namespace

QString operationName(Operation operation)
{
    switch (operation) {
    case Operation::status: return QStringLiteral("status");
    case Operation::list: return QStringLiteral("list");
    case Operation::read: return QStringLiteral("read");
    case Operation::write: return QStringLiteral("write");
    case Operation::makeDirectory: return QStringLiteral("mkdir");
    case Operation::setPermissions: return QStringLiteral("chmod");
    case Operation::rename: return QStringLiteral("rename");
    case Operation::exchange: return QStringLiteral("exchange");
    case Operation::remove: return QStringLiteral("remove");
    case Operation::sync: return QStringLiteral("sync");
    case Operation::lock: return QStringLiteral("lock");
    case Operation::resolve: return QStringLiteral("resolve");
    }
    return QString();
}

void setFaultHook(FaultHook hook)
{
    QMutexLocker locker(&hookMutex);
    installedHook = std::move(hook);
    hookInstalled.store(bool(installedHook), std::memory_order_release);
}

Status linkStatus(const QString &path)
{
    checkFault(Operation::status, path);
    const Location at = locate(path);
    struct stat info;
    int code = at.error;
    if (!code && ::fstatat(at.dirfd, at.name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        code = errno;
    if (code) {
        if (code == ENOENT || code == ENOTDIR)
            return Status{};
        fail(Operation::status, path, code);
    }
    return statusOf(info);
}

Status status(const QString &path)
{
    checkFault(Operation::status, path);
    const Location at = locate(path);
    struct stat info;
    int code = at.error;
    if (!code && ::fstatat(at.dirfd, at.name.constData(), &info, 0) != 0)
        code = errno;
    if (code) {
        if (code == ENOENT || code == ENOTDIR || code == ELOOP)
            return Status{};
        fail(Operation::status, path, code);
    }
    return statusOf(info);
}

bool exists(const QString &path)
{
    return status(path).kind != Kind::none;
}

QList<DirectoryEntry> listDirectory(const QString &path, bool sizes)
{
    checkFault(Operation::list, path);
    const Location at = locate(path);
    if (at.error)
        fail(Operation::list, path, at.error);
    const int fd = ::openat(at.dirfd, at.name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        fail(Operation::list, path);
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        const int code = errno;
        ::close(fd);
        fail(Operation::list, path, code);
    }
    std::unique_ptr<DIR, int (*)(DIR *)> guard(dir, ::closedir);
    QList<DirectoryEntry> entries = entriesOf(dir, path, sizes);
    QList<std::pair<QByteArray, qsizetype>> keys;
    keys.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        keys.append({plainOrderKey(entries[i]), i});
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<DirectoryEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto &key : keys)
        sorted.append(std::move(entries[key.second]));
    return sorted;
}

ReadResult readFile(const QString &path, qint64 limit, bool keepData, bool digest)
{
    checkFault(Operation::read, path);
    const Location at = locate(path);
    if (at.error)
        fail(Operation::read, path, at.error);
    Descriptor fd(::openat(at.dirfd, at.name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return readOpened(fd, path, limit, keepData, digest);
}

namespace {

ReadResult readOpened(Descriptor &fd, const QString &path, qint64 limit, bool keepData, bool digest)
{
    ReadResult result;
    if (fd.get() < 0) {
        if (errno == ELOOP) {
            result.outcome = ReadOutcome::symlink;
            return result;
        }
        fail(Operation::read, path);
    }
    struct stat info;
    if (::fstat(fd.get(), &info) != 0)
        fail(Operation::read, path);
    if (!S_ISREG(info.st_mode)) {
        result.outcome = ReadOutcome::notRegular;
        return result;
    }
    if (qint64(info.st_size) > limit) {
        result.outcome = ReadOutcome::tooLarge;
        return result;
    }
    std::optional<Sha256> hash;
    if (digest)
        hash.emplace();
    constexpr qint64 chunk = 256 * 1024;
    QByteArray scratch;
    if (keepData)
        result.data.reserve(qsizetype(std::min<qint64>(qint64(info.st_size) + 1, limit + 1)));
    else
        scratch.resize(qsizetype(std::min<qint64>(chunk, std::max<qint64>(qint64(info.st_size) + 1, 4096))));
    qint64 total = 0;
    while (true) {
        // Never read more than the limit plus one byte.
        const qint64 room = limit + 1 - total;
        if (room <= 0)
            break;
        char *target;
        qint64 want;
        if (keepData) {
            want = std::min<qint64>(room, std::max<qint64>(chunk, qint64(info.st_size) - total + 1));
            result.data.resize(qsizetype(total + want));
            target = result.data.data() + total;
        } else {
            want = std::min<qint64>(room, qint64(scratch.size()));
            target = scratch.data();
        }
        const ssize_t got = ::read(fd.get(), target, size_t(want));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(Operation::read, path);
        }
        if (got == 0)
            break;
        if (hash && total + got <= limit)
            hash->add(target, size_t(got));
        total += got;
    }
    if (keepData)
        result.data.resize(qsizetype(std::min(total, limit + 1)));
    if (total > limit) {
        result.outcome = ReadOutcome::tooLarge;
        result.data.clear();
        return result;
    }
    result.size = total;
    if (hash)
        result.sha256 = hash->finishHex();
    return result;
}

} // namespace

QByteArray readWholeFile(const QString &path, qint64 limit)
{
    ReadResult result = readFile(path, limit, true, false);
    switch (result.outcome) {
    case ReadOutcome::ok: return std::move(result.data);
    case ReadOutcome::symlink: fail(Operation::read, path, ELOOP);
    case ReadOutcome::notRegular: fail(Operation::read, path, EINVAL);
    case ReadOutcome::tooLarge: fail(Operation::read, path, EFBIG);
    }
    return {};
}

namespace {

struct WrittenTemporary
{
    QString path;        // beside the target
    QByteArray name;     // as the located folder's calls take it
};

// The data written into a new temporary file beside the target at `at` (fsynced when
// durable); the temporary is removed again when any step fails.
WrittenTemporary writeTemporarySibling(const Location &at, const QString &path, const QByteArray &data,
                                       std::optional<unsigned> mode, bool durable)
{
    if (at.error || at.isHeldRoot())
        fail(Operation::write, path, at.error ? at.error : EISDIR);
    WrittenTemporary temporary;
    temporary.path = temporarySibling(path, "tmp");
    temporary.name = at.dirfd == AT_FDCWD ? encoded(temporary.path) : encoded(fileName(temporary.path));
    Descriptor fd(::openat(at.dirfd, temporary.name.constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           mode ? mode_t(*mode) : mode_t(0666)));
    if (fd.get() < 0)
        fail(Operation::write, path);
    try {
        if (mode && ::fchmod(fd.get(), mode_t(*mode)) != 0)
            fail(Operation::setPermissions, path);
        writeAll(fd.get(), data, path);
        if (durable) {
            checkFault(Operation::sync, path);
            if (::fsync(fd.get()) != 0)
                fail(Operation::sync, path);
        }
    } catch (...) {
        fd.reset();
        ::unlinkat(at.dirfd, temporary.name.constData(), 0);
        throw;
    }
    return temporary;
}

} // namespace

void writeFileAtomically(const QString &path, const QByteArray &data, std::optional<unsigned> mode)
{
    checkFault(Operation::write, path);
    // The temporary file and the rename both go through the one folder found for path.
    const Location at = locate(path);
    const WrittenTemporary temporary = writeTemporarySibling(at, path, data, mode, true);
    try {
        checkFault(Operation::rename, path);
        // rename replaces a final link at the target; it never writes through it.
        if (::renameat(at.dirfd, temporary.name.constData(), at.dirfd, at.name.constData()) != 0)
            fail(Operation::rename, path);
    } catch (...) {
        ::unlinkat(at.dirfd, temporary.name.constData(), 0);
        throw;
    }
    fsyncPath(parentPath(path), true);
}

QString writeTemporaryFile(const QString &path, const QByteArray &data, std::optional<unsigned> mode)
{
    checkFault(Operation::write, path);
    return writeTemporarySibling(locate(path), path, data, mode, false).path;
}

void publishTemporaryFile(const QString &temporary, const QString &path)
{
    try {
        if (parentPath(temporary) != parentPath(path))
            fail(Operation::rename, path, EXDEV);
        checkFault(Operation::rename, path);
        // rename replaces a final link at the target; it never writes through it.
        if (renameLocated(temporary, path, 0) != 0)
            fail(Operation::rename, path);
    } catch (...) {
        removeTreeQuietly(temporary);
        throw;
    }
}

namespace {

// The new file `name` of the open folder dirfd (O_CREAT|O_EXCL|O_NOFOLLOW), its mode
// set explicitly. path names it in errors.
void writeNewAt(int dirfd, const char *name, const QByteArray &data, unsigned mode, const QString &path)
{
    Descriptor fd(::openat(dirfd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode)));
    if (fd.get() < 0)
        fail(Operation::write, path);
    if (::fchmod(fd.get(), mode_t(mode)) != 0)
        fail(Operation::setPermissions, path);
    writeAll(fd.get(), data, path);
}

// The new folder `name` of the open folder dirfd.
void makeDirectoryAt(int dirfd, const char *name, unsigned mode, const QString &path)
{
    if (::mkdirat(dirfd, name, mode_t(mode)) != 0)
        fail(Operation::makeDirectory, path);
    // The umask may have taken bits away: set them explicitly, on the folder just
    // made (opened without following a link put in its place).
    checkFault(Operation::setPermissions, path);
    Descriptor made(::openat(dirfd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (made.get() < 0 || ::fchmod(made.get(), mode_t(mode)) != 0)
        fail(Operation::setPermissions, path);
}

} // namespace

void writeNewFile(const QString &path, const QByteArray &data, unsigned mode)
{
    checkFault(Operation::write, path);
    const Location at = locate(path);
    if (at.error)
        fail(Operation::write, path, at.error);
    writeNewAt(at.dirfd, at.name.constData(), data, mode, path);
}

void makeDirectory(const QString &path, unsigned mode)
{
    checkFault(Operation::makeDirectory, path);
    const Location at = locate(path);
    if (at.error)
        fail(Operation::makeDirectory, path, at.error);
    if (at.isHeldRoot())
        fail(Operation::makeDirectory, path, EEXIST);
    makeDirectoryAt(at.dirfd, at.name.constData(), mode, path);
}

void makeDirectories(const QString &path, unsigned mode)
{
    const QString clean = standardize(path);
    const Status here = status(clean);
    if (here.kind == Kind::directory)
        return;
    if (here.kind != Kind::none)
        fail(Operation::makeDirectory, clean, EEXIST);
    // Nothing followed there: a dangling link, or a folder another thread of the
    // same operation has just made (the assistants' copies are staged in parallel).
    const Kind entry = linkStatus(clean).kind;
    if (entry == Kind::directory)
        return;
    if (entry != Kind::none)
        fail(Operation::makeDirectory, clean, ENOENT);
    const QString parent = parentPath(clean);
    if (parent != clean)
        makeDirectories(parent, mode);
    try {
        makeDirectory(clean, mode);
    } catch (const PlatformError &error) {
        // Created meanwhile by someone else: accepted when it is a folder.
        if (error.code() != EEXIST || status(clean).kind != Kind::directory)
            throw;
    }
}

void setPermissions(const QString &path, unsigned mode)
{
    checkFault(Operation::setPermissions, path);
    const Status item = linkStatus(path);
    if (item.kind == Kind::symlink)
        fail(Operation::setPermissions, path, ELOOP);
    const Location at = locate(path);
    if (at.error)
        fail(Operation::setPermissions, path, at.error);
    if (::fchmodat(at.dirfd, at.name.constData(), mode_t(mode), 0) != 0)
        fail(Operation::setPermissions, path);
}

void move(const QString &from, const QString &to, bool syncFolders)
{
    checkFault(Operation::rename, to);
    if (renameNoReplace(from, to) == 0) {
        if (!syncFolders)
            return;
        fsyncPath(parentPath(to), true);
        if (parentPath(from) != parentPath(to))
            fsyncPath(parentPath(from), true);
        return;
    }
    if (errno != EXDEV)
        fail(Operation::rename, to);
    if (linkStatus(to).kind != Kind::none)
        fail(Operation::rename, to, EEXIST);
    const QString sibling = temporarySibling(to, "move");
    try {
        copyRaw(from, sibling);
        syncFileSystem(sibling);
        if (renameNoReplace(sibling, to) != 0)
            fail(Operation::rename, to);
    } catch (...) {
        removeTreeQuietly(sibling);
        throw;
    }
    fsyncPath(parentPath(to), true);
    removeTree(from);
}

namespace {

// The item at path itself (a final link not followed): 0, or the errno.
int identityAt(const QString &path, struct stat &info)
{
    const Location at = locate(path);
    if (at.error)
        return at.error;
    return ::fstatat(at.dirfd, at.name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

// The folder at path opened without following a link: 0 when it is the folder of
// that device and inode, else the errno that names what is there instead.
int arrivedFolderMismatch(const QString &path, const struct stat &expected, bool sameInode)
{
    const Location at = locate(path);
    if (at.error)
        return at.error;
    Descriptor fd(::openat(at.dirfd, at.name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        const int code = errno;
        struct stat info;
        if (::fstatat(at.dirfd, at.name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
            return ELOOP;
        return code == ELOOP ? ELOOP : ENOTDIR;
    }
    struct stat info;
    if (::fstat(fd.get(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    if (sameInode && (info.st_dev != expected.st_dev || info.st_ino != expected.st_ino))
        return ESTALE;
    return 0;
}

} // namespace

void moveFolder(const QString &from, const QString &to, const QString &refuge, bool syncFolders)
{
    struct stat before;
    if (const int code = identityAt(from, before))
        fail(Operation::rename, from, code == ENOTDIR ? ENOENT : code);
    if (S_ISLNK(before.st_mode))
        fail(Operation::rename, from, ELOOP);
    if (!S_ISDIR(before.st_mode))
        fail(Operation::rename, from, ENOTDIR);
    move(from, to, syncFolders);
    // A move on one file system keeps the inode; a copy across file systems makes a
    // new folder, of which only the kind can be checked.
    struct stat after;
    const bool sameFileSystem = identityAt(parentPath(to), after) == 0 && after.st_dev == before.st_dev;
    const int mismatch = arrivedFolderMismatch(to, before, sameFileSystem);
    if (!mismatch)
        return;
    // Something else was put in the folder's place just before the move: it goes
    // back where it came from, or aside when that place is taken again meanwhile.
    if (renameNoReplace(to, from) != 0)
        (void)renameNoReplace(to, refuge);
    fail(Operation::rename, from, mismatch);
}

bool exchange(const QString &first, const QString &second, bool syncFolders)
{
    // An injected fault behaves as the system's answer would.
    if (const int code = injectedFault(Operation::exchange, second)) {
        if (exchangeUnsupported(code))
            return false;
        fail(Operation::exchange, second, code);
    }
    if (renameLocated(first, second, RENAME_EXCHANGE) == 0) {
        if (!syncFolders)
            return true;
        fsyncPath(parentPath(second), true);
        if (parentPath(first) != parentPath(second))
            fsyncPath(parentPath(first), true);
        return true;
    }
    if (exchangeUnsupported(errno))
        return false;
    fail(Operation::exchange, second);
}

void removeTree(const QString &path)
{
    // An empty or relative path names a place in the process's current folder (the
    // whole folder, for an empty one), never one a caller meant: refused.
    if (!path.startsWith(QLatin1Char('/')))
        fail(Operation::remove, path, EINVAL);
    const QString clean = standardize(path);
    const QString parent = parentPath(clean);
    if (parent == clean)
        fail(Operation::remove, clean, EPERM);   // never the root folder
    const Location at = locate(clean);
    if (at.isHeldRoot())
        fail(Operation::remove, clean, EBUSY);   // nor a folder held by an operation
    if (at.held) {
        if (at.error) {
            if (at.error == ENOENT || at.error == ENOTDIR)
                return;
            fail(Operation::remove, clean, at.error);
        }
        removeAt(at.dirfd, at.name, clean);
        return;
    }
    Descriptor dirfd(::open(encoded(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirfd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return;
        fail(Operation::remove, clean);
    }
    removeAt(dirfd.get(), encoded(fileName(clean)), clean);
}

void removeTreeQuietly(const QString &path) noexcept
{
    try {
        removeTree(path);
    } catch (...) {
    }
}

void syncDirectory(const QString &path)
{
    fsyncPath(path, true);
}

void syncFileSystem(const QString &path)
{
    checkFault(Operation::sync, path);
    const Location at = locate(path);
    if (at.error)
        fail(Operation::sync, path, at.error);
    Descriptor fd(::openat(at.dirfd, at.name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0)
        fail(Operation::sync, path);
    if (::syncfs(fd.get()) != 0)
        fail(Operation::sync, path);
}

void syncFileSystems(const QStringList &paths)
{
    std::vector<dev_t> synced;
    for (const QString &path : paths) {
        const Location at = locate(path);
        if (at.error)
            fail(Operation::sync, path, at.error);
        Descriptor fd(::openat(at.dirfd, at.name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        struct stat info;
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0)
            fail(Operation::sync, path);
        if (std::find(synced.cbegin(), synced.cend(), info.st_dev) != synced.cend())
            continue;
        checkFault(Operation::sync, path);
        if (::syncfs(fd.get()) != 0)
            fail(Operation::sync, path);
        synced.push_back(info.st_dev);
    }
}

int openLockFile(const QString &path)
{
    checkFault(Operation::lock, path);
    const Location at = locate(path);
    if (at.error)
        fail(Operation::lock, path, at.error);
    if (at.isHeldRoot())
        fail(Operation::lock, path, EISDIR);
    Descriptor fd(::openat(at.dirfd, at.name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        fail(Operation::lock, path);
    return fd.release();
}

bool tryLock(int fd, const QString &path)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno == EWOULDBLOCK)
        return false;
    fail(Operation::lock, path);
}

int tryLockFile(const QString &path)
{
    Descriptor fd(openLockFile(path));
    if (!tryLock(fd.get(), path))
        return -1;
    return fd.release();
}

HeldFolder::HeldFolder(const QString &path)
{
    auto entry = std::make_shared<HeldEntry>();
    entry->path = standardize(path);
    // Reached like any other path: from a folder already held, when there is one.
    const Location at = locate(entry->path);
    if (at.error)
        fail(Operation::status, entry->path, at.error);
    entry->fd = at.isHeldRoot() ? ::fcntl(at.dirfd, F_DUPFD_CLOEXEC, 0)
                                : ::openat(at.dirfd, at.name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (entry->fd < 0) {
        const int code = errno;
        fail(Operation::status, entry->path,
             code == ENOTDIR && linkStatus(entry->path).kind == Kind::symlink ? ELOOP : code);
    }
    path_ = entry->path;
    struct stat info;
    if (::fstat(entry->fd, &info) != 0)
        fail(Operation::status, entry->path);
    entry->device = info.st_dev;
    entry->inode = info.st_ino;
    QMutexLocker locker(&heldMutex);
    for (const std::shared_ptr<HeldEntry> &held : heldEntries) {
        if (held->path == entry->path && held->device == entry->device && held->inode == entry->inode) {
            ++held->holders;
            entry_ = held;
            return;
        }
    }
    heldEntries.append(entry);
    heldCount.fetch_add(1, std::memory_order_release);
    entry_ = std::move(entry);
}

HeldFolder::~HeldFolder()
{
    QMutexLocker locker(&heldMutex);
    for (qsizetype i = heldEntries.size() - 1; i >= 0; --i) {
        if (heldEntries.at(i) == entry_) {
            if (--heldEntries[i]->holders == 0) {
                heldEntries.removeAt(i);
                heldCount.fetch_sub(1, std::memory_order_release);
            }
            break;
        }
    }
}

Folder::Folder(const QString &path) : path_(path)
{
    checkFault(Operation::list, path);
    const Location at = locate(path);
    if (at.error)
        fail(Operation::list, path, at.error);
    fd_ = ::openat(at.dirfd, at.name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0)
        fail(Operation::list, path);
}

Folder::Folder(const Folder &parent, const DirectoryEntry &entry) : path_(parent.path_ + QLatin1Char('/') + entry.name)
{
    checkFault(Operation::list, path_);
    fd_ = ::openat(parent.fd_, entry.rawName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0)
        fail(Operation::list, path_);
}

Folder::~Folder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QList<DirectoryEntry> Folder::list(bool sizes) const
{
    const bool rewind = listed_;
    listed_ = true;
    return entriesOfDescriptor(fd_, path_, sizes, rewind);
}

ReadResult Folder::readFile(const DirectoryEntry &entry, qint64 limit, bool keepData, bool digest) const
{
    const QString path = path_ + QLatin1Char('/') + entry.name;
    checkFault(Operation::read, path);
    Descriptor fd(::openat(fd_, entry.rawName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return readOpened(fd, path, limit, keepData, digest);
}

Pin::Pin(const QString &path)
{
    const Location at = locate(path);
    if (!at.error)
        fd_ = ::openat(at.dirfd, at.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

Pin &Pin::operator=(Pin &&other) noexcept
{
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void Pin::release() noexcept
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

namespace {

// A name that reaches exactly one entry of a folder: one component, no "/".
bool isSingleComponent(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0'));
}

} // namespace

void Folder::makeFolder(const QString &name, unsigned mode) const
{
    const QString path = path_ + QLatin1Char('/') + name;
    checkFault(Operation::makeDirectory, path);
    if (!isSingleComponent(name))
        fail(Operation::makeDirectory, path, EINVAL);
    makeDirectoryAt(fd_, encoded(name).constData(), mode, path);
}

void Folder::writeNewFile(const QString &name, const QByteArray &data, unsigned mode) const
{
    const QString path = path_ + QLatin1Char('/') + name;
    checkFault(Operation::write, path);
    if (!isSingleComponent(name))
        fail(Operation::write, path, EINVAL);
    writeNewAt(fd_, encoded(name).constData(), data, mode, path);
}

struct FolderPath::Level
{
    QByteArray rawName;   // empty for the root
    QString name;
    dev_t device = 0;
    ino_t inode = 0;
    std::unique_ptr<Folder> folder;   // null while closed
};

namespace {

// The identity of the folder open as fd, or the errno.
int folderIdentity(int fd, dev_t &device, ino_t &inode)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return errno;
    device = info.st_dev;
    inode = info.st_ino;
    return 0;
}

} // namespace

FolderPath::FolderPath(const QString &root)
{
    auto level = std::make_unique<Level>();
    level->folder = std::make_unique<Folder>(root);
    levels_.push_back(std::move(level));
}

FolderPath::FolderPath(const QString &path, int fd)
{
    auto level = std::make_unique<Level>();
    level->folder.reset(new Folder(path, fd));
    levels_.push_back(std::move(level));
}

FolderPath::~FolderPath() = default;

void FolderPath::enter(const DirectoryEntry &entry, bool consultHook)
{
    const Folder &parent = current();
    const QString path = parent.path() + QLatin1Char('/') + entry.name;
    const Operation operation = consultHook ? Operation::list : Operation::remove;
    if (consultHook)
        checkFault(Operation::list, path);
    Descriptor fd(::openat(parent.descriptor(), entry.rawName.constData(),
                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0)
        fail(operation, path);
    auto level = std::make_unique<Level>();
    level->rawName = entry.rawName;
    level->name = entry.name;
    // Its identity is read only when the window closes it (a shallow tree never
    // pays for it).
    level->folder.reset(new Folder(path, fd.release()));
    levels_.push_back(std::move(level));
    keepWindow();
}

void FolderPath::leave()
{
    if (levels_.size() > 1)
        levels_.pop_back();
}

const Folder &FolderPath::current()
{
    if (levels_.back()->folder)
        return *levels_.back()->folder;
    // Opened again from the deepest open folder above, together with the folders
    // between them that the window holds.
    const qsizetype target = qsizetype(levels_.size()) - 1;
    qsizetype above = target - 1;
    while (!levels_[size_t(above)]->folder)
        --above;   // the root is never closed
    const qsizetype first = std::max(above + 1, target - window + 1);
    QString path = levels_[size_t(above)]->folder->path();
    QList<QByteArray> components;
    for (qsizetype i = above + 1; i <= first; ++i) {
        components.append(levels_[size_t(i)]->rawName);
        path += QLatin1Char('/') + levels_[size_t(i)]->name;
    }
    const auto adopt = [&](qsizetype index, int opened) {
        Descriptor fd(opened);
        if (fd.get() < 0)
            fail(Operation::list, path);
        Level &level = *levels_[size_t(index)];
        dev_t device = 0;
        ino_t inode = 0;
        if (const int code = folderIdentity(fd.get(), device, inode))
            fail(Operation::list, path, code);
        // Moved or replaced meanwhile: not the folder the walk was in.
        if (device != level.device || inode != level.inode)
            fail(Operation::list, path, ESTALE);
        level.folder.reset(new Folder(path, fd.release()));
    };
    adopt(first, openComponentsBeneath(levels_[size_t(above)]->folder->descriptor(), components, path));
    for (qsizetype i = first + 1; i <= target; ++i) {
        path += QLatin1Char('/') + levels_[size_t(i)]->name;
        adopt(i, ::openat(levels_[size_t(i - 1)]->folder->descriptor(), levels_[size_t(i)]->rawName.constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    keepWindow();
    return *levels_.back()->folder;
}

void FolderPath::keepWindow()
{
    // The open folders are the deepest ones of the path: counted from the bottom up
    // to the first closed one.
    qsizetype open = 0;
    size_t i = levels_.size();
    while (i > 1 && levels_[i - 1]->folder) {
        --i;
        ++open;
    }
    for (size_t j = i; j < levels_.size() && open > window; ++j) {
        Level &level = *levels_[j];
        // Known by its identity while closed, to be sure to find the same folder
        // again; one whose identity cannot be read stays open.
        if (folderIdentity(level.folder->descriptor(), level.device, level.inode) != 0)
            continue;
        level.folder.reset();
        --open;
    }
}

qint64 raiseOpenFileLimit()
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return -1;
    if (limit.rlim_cur < limit.rlim_max) {
        struct rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? std::numeric_limits<qint64>::max() : qint64(limit.rlim_cur);
}

QString standardize(const QString &path)
{
    QString absolute = path;
    if (!absolute.startsWith(QLatin1Char('/')))
        absolute = QDir::currentPath() + QLatin1Char('/') + absolute;
    QStringList parts;
    for (const QString &part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

QString resolveExisting(const QString &path)
{
    QString head = standardize(path);
    QStringList tail;   // components below head, innermost last
    for (int hops = 0; hops < 64;) {
        char buffer[PATH_MAX];
        if (::realpath(encoded(head).constData(), buffer)) {
            QString resolved = QString::fromUtf8(buffer);
            for (auto it = tail.crbegin(); it != tail.crend(); ++it)
                resolved = join(resolved, *it);
            return standardize(resolved);
        }
        // A dangling link still names where it points: follow it by hand.
        QByteArray target(PATH_MAX + 1, '\0');
        const ssize_t length = ::readlink(encoded(head).constData(), target.data(), size_t(target.size()));
        if (length > 0) {
            ++hops;
            target.truncate(length);
            const QString next = decodedName(target);
            head = standardize(next.startsWith(QLatin1Char('/')) ? next : join(parentPath(head), next));
            continue;
        }
        if (head == QLatin1String("/"))
            break;
        tail.append(fileName(head));
        head = parentPath(head);
    }
    return standardize(path);
}

QString join(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString fileName(const QString &path)
{
    QString clean = path;
    while (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? clean : clean.mid(slash + 1);
}

QString parentPath(const QString &path)
{
    QString clean = path;
    while (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return QStringLiteral("/");
    return clean.left(slash);
}

} // namespace oruven::fs
