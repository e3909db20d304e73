#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The workspace's one small layer over the POSIX file system. Every file access of
// the workspace service goes through these functions, so that tests can make any of
// them fail (setFaultHook). All paths are absolute texts; they are handed to the
// system as UTF-8.
namespace oruven::fs {

// Largest file the workspace reads or copies (25 MiB).
inline constexpr qint64 maximumFileSize = 26214400;

enum class Operation {
    status,          // lstat/stat of one path
    list,            // listing one folder
    read,            // reading one file
    write,           // writing one file (atomic or new)
    makeDirectory,   // creating one folder
    setPermissions,  // chmod
    rename,          // a move; the hook receives the destination path
    exchange,        // an atomic swap of two paths; the hook receives the second path
    remove,          // removing one item (called for every item of a removed tree)
    sync,            // fsync/syncfs
    lock,            // taking an advisory lock
    resolve,         // reaching a path below a held folder; ENOSYS from the hook makes
                     // the layer walk it component by component, as on a kernel
                     // without openat2
};
QString operationName(Operation operation);

// Fault injection. The hook is consulted before every call of the layer with the
// operation and its path; a non-zero answer is taken as the errno of a failed call.
// Thread-safe; an empty hook removes it.
using FaultHook = std::function<int(Operation operation, const QString &path)>;
void setFaultHook(FaultHook hook);

class ScopedFaultHook
{
public:
    explicit ScopedFaultHook(FaultHook hook) { setFaultHook(std::move(hook)); }
    ~ScopedFaultHook() { setFaultHook({}); }
    ScopedFaultHook(const ScopedFaultHook &) = delete;
    ScopedFaultHook &operator=(const ScopedFaultHook &) = delete;
};

// A folder held open for the length of an operation (a workspace or assistant root,
// once its checks are passed). Opened once with O_DIRECTORY|O_NOFOLLOW: a link at
// its path throws ELOOP. While it is held, every call of this layer on a path at or
// below it starts from that descriptor and reaches the rest of the path without
// following any link (openat2 with RESOLVE_BENEATH|RESOLVE_NO_SYMLINKS, or one
// O_NOFOLLOW openat per component where the kernel lacks it); a link on the way
// fails the call with ELOOP. So a held folder replaced by a link, or moved away,
// meanwhile is never followed: the calls go on in the folder that was checked.
// Paths are matched as texts against the held path (standardised); the innermost
// held folder wins. Holds may nest and overlap; any thread may use them.
class HeldFolder
{
public:
    explicit HeldFolder(const QString &path);
    ~HeldFolder();
    HeldFolder(const HeldFolder &) = delete;
    HeldFolder &operator=(const HeldFolder &) = delete;
    const QString &path() const { return path_; }

private:
    QString path_;
    std::shared_ptr<const void> entry_;
};

enum class Kind { none, directory, regular, symlink, other };

struct Status
{
    Kind kind = Kind::none;
    qint64 size = 0;
    unsigned mode = 0;   // permission bits (07777)
};

// lstat: the item itself; kind none when nothing is there. Other failures throw.
Status linkStatus(const QString &path);
// stat, following links: kind none when nothing is there or a link dangles.
Status status(const QString &path);
// Existence test following links (a dangling link counts as absent).
bool exists(const QString &path);

struct DirectoryEntry
{
    QString name;          // decoded name (lossy when validName is false)
    QByteArray rawName;    // the bytes the file system gave
    bool validName = true; // the name is valid UTF-8
    Status status;         // lstat of the entry
};
// Lists one folder (never through a final link), hidden and special entries
// included, sorted by plain text order of their names. sizes false: as
// Folder::list, the kinds the listing gives, sizes and modes 0.
QList<DirectoryEntry> listDirectory(const QString &path, bool sizes = true);

enum class ReadOutcome { ok, symlink, notRegular, tooLarge };
struct ReadResult
{
    ReadOutcome outcome = ReadOutcome::ok;
    qint64 size = 0;        // bytes read
    QByteArray data;        // when asked for
    QString sha256;         // 64 lower-case hex digits, when asked for
};
// Opens without following a final link and without blocking on special files;
// refuses what is not a regular file and anything over the limit, even a file that
// grows after it was measured. Never maps the file into memory.
ReadResult readFile(const QString &path, qint64 limit, bool keepData, bool digest);
// Whole file of at most the limit; a link, a special file or an oversized file throws.
QByteArray readWholeFile(const QString &path, qint64 limit = maximumFileSize);

// One folder opened once for a walk: listed through its descriptor, its files and
// sub-folders opened relative to it without following a link. Opening one passes
// the fault hook as a listing of its path.
class Folder
{
public:
    // Reached as every path of this layer is (from a held folder when there is one).
    explicit Folder(const QString &path);
    // A sub-folder listed in parent.
    Folder(const Folder &parent, const DirectoryEntry &entry);
    ~Folder();
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
    const QString &path() const { return path_; }

    // The entries as listDirectory gives them, but in the order the file system
    // lists them (one thread at a time: a listing reads the folder's own descriptor). sizes false: kinds come from the listing itself, an entry is
    // looked at only where the file system does not give its type, and sizes and
    // modes are 0 (a file's size is known once it is read).
    QList<DirectoryEntry> list(bool sizes) const;
    // readFile of one of its entries.
    ReadResult readFile(const DirectoryEntry &entry, qint64 limit, bool keepData, bool digest) const;
    // makeDirectory and writeNewFile of a new entry of this folder, made through its
    // descriptor. name is one component (no "/", not "." nor ".."); anything else
    // fails with EINVAL.
    void makeFolder(const QString &name, unsigned mode) const;
    void writeNewFile(const QString &name, const QByteArray &data, unsigned mode) const;

    // The open folder's descriptor, for this layer's own walks.
    int descriptor() const { return fd_; }

private:
    friend class FolderPath;
    Folder(QString path, int fd) : path_(std::move(path)), fd_(fd) {}
    QString path_;
    int fd_ = -1;
    mutable bool listed_ = false;   // a listing after the first starts from the top again
};

// The folders from a tree's root down to the one being worked in, for walks of any
// depth with a bounded number of open descriptors: the root and at most `window` of
// the deepest folders on the way stay open. A folder closed meanwhile is opened
// again from the deepest open folder above it, beneath that folder and without
// following a link, and must be the folder it was (same device and inode): anything
// else fails the call with ESTALE.
class FolderPath
{
public:
    static constexpr int window = 8;

    // The root opened as Folder(path) is.
    explicit FolderPath(const QString &root);
    // The root is the folder already open as fd (the path takes it over); path names it.
    FolderPath(const QString &path, int fd);
    ~FolderPath();
    FolderPath(const FolderPath &) = delete;
    FolderPath &operator=(const FolderPath &) = delete;

    // Down into a sub-folder listed in the current folder (opened as
    // Folder(parent, entry) is, the fault hook consulted as a listing of it unless
    // consultHook is false), and back up.
    void enter(const DirectoryEntry &entry, bool consultHook = true);
    void leave();
    // The folder worked in, opened again when it was closed.
    const Folder &current();
    qsizetype depth() const { return qsizetype(levels_.size()) - 1; }

private:
    struct Level;
    void keepWindow();
    std::vector<std::unique_ptr<Level>> levels_;
};

// Keeps one item's inode alive, with no access to its content (O_PATH, no final link
// followed), reached as every path of this layer is. While it is held, replacing or
// removing the item leaves the freeing of its blocks (and, on a disk that discards
// what is freed, the wait for the discard) to the thread that drops the last pin.
// A pin that cannot be taken holds nothing and changes nothing else.
class Pin
{
public:
    Pin() = default;
    explicit Pin(const QString &path);
    ~Pin() { release(); }
    Pin(Pin &&other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Pin &operator=(Pin &&other) noexcept;
    Pin(const Pin &) = delete;
    Pin &operator=(const Pin &) = delete;
    void release() noexcept;

private:
    int fd_ = -1;
};

// Atomic replacement: temporary file in the same folder (O_EXCL, O_NOFOLLOW),
// written, fsynced, renamed over the target (a final link is replaced, never written
// through), folder fsynced. mode: the file's permissions, or none to keep what the
// platform gives a new file.
void writeFileAtomically(const QString &path, const QByteArray &data,
                         std::optional<unsigned> mode = 0600u);
// writeFileAtomically in two halves, for a caller that replaces many files and makes
// them durable together. writeTemporaryFile writes the data into a new temporary file
// beside path (named as writeFileAtomically names its own, so it is hidden and
// passed over by every walk) without fsync, and answers its path. publishTemporaryFile
// renames it over path (a final link is replaced, never written through) without
// syncing the folder; when that fails the temporary is removed. Between the two the
// caller MUST make the temporary durable (syncFileSystem): a rename of data not yet
// on disk may leave path empty after a crash. A temporary that is not published is
// removed with removeTreeQuietly.
QString writeTemporaryFile(const QString &path, const QByteArray &data, std::optional<unsigned> mode = 0600u);
void publishTemporaryFile(const QString &temporary, const QString &path);
// A new file that must not exist yet (O_CREAT|O_EXCL|O_NOFOLLOW), not fsynced:
// for trees assembled in a fresh folder and published later by one move.
void writeNewFile(const QString &path, const QByteArray &data, unsigned mode = 0600u);

// One new folder with mkdir and an explicit chmod (the umask does not count).
void makeDirectory(const QString &path, unsigned mode = 0700u);
// The folder and any missing parents, each created one with the mode; an existing
// folder (also through a link) is accepted unchanged.
void makeDirectories(const QString &path, unsigned mode = 0700u);
// chmod of the item itself; a link throws ELOOP.
void setPermissions(const QString &path, unsigned mode);

// Move that never replaces an existing destination (renameat2 RENAME_NOREPLACE).
// Across file systems: copy without following links into a hidden sibling of the
// destination, rename that into place, then remove the source.
// syncFolders false: a rename on one file system leaves the fsync of the two folders
// to the caller (one syncFileSystem after several moves); a move across file systems
// is made durable all the same.
void move(const QString &from, const QString &to, bool syncFolders = true);
// move of a folder, checked on arrival: what arrived at `to` must be the folder that
// was at `from` when the call began (a folder, reached without following a link, of
// the same device and inode when the move stayed on one file system). Anything else,
// such as a link put in the folder's place just before the move, is moved back to
// `from` (or to `refuge` when `from` is taken again), and the call fails with ELOOP
// for a link, ENOTDIR for another kind, ESTALE for another folder. A link or another
// kind at `from` fails the same way before anything moves.
void moveFolder(const QString &from, const QString &to, const QString &refuge, bool syncFolders = true);
// Atomic swap of two existing paths (RENAME_EXCHANGE). False when the file system
// does not support it (or the two lie on different file systems). syncFolders false
// leaves the folders' syncs to the caller, as move does.
bool exchange(const QString &first, const QString &second, bool syncFolders = true);

// Removes an item and, for a folder, everything in it, never following a link at
// the top or inside. Nothing there is fine. A path that is not absolute is refused
// (EINVAL).
void removeTree(const QString &path);
// removeTree for a clean-up that must not hide the error being handled, or whose
// failure only leaves a leftover behind: a failure is passed over.
void removeTreeQuietly(const QString &path) noexcept;

void syncDirectory(const QString &path);
// syncfs on the file system holding the path.
void syncFileSystem(const QString &path);

// syncFileSystem of each file system holding one of the paths, once per file system,
// in the order of the paths (a path on a file system already synced costs no syncfs).
void syncFileSystems(const QStringList &paths);

// Raises the soft limit of open files to the hard limit (a deep or wide workspace
// then never meets the desktop's usual 1,024); answers the soft limit in force.
qint64 raiseOpenFileLimit();

// Advisory exclusive lock (flock) on a lock file, created 0600 when missing.
// Answers the open descriptor, or -1 when another open file holds the lock.
int tryLockFile(const QString &path);
// The two halves of tryLockFile: the lock file opened (created 0600 when missing,
// reached like every path of this layer, never through a link), then the lock taken
// on it without waiting (false when another open file holds it).
int openLockFile(const QString &path);
bool tryLock(int fd, const QString &path);

// Path texts.
QString standardize(const QString &path);       // "." dropped, ".." resolved, no doubled or trailing "/"
QString resolveExisting(const QString &path);   // links resolved as far as the path exists
QString join(const QString &folder, const QString &name);
QString fileName(const QString &path);
QString parentPath(const QString &path);

} // namespace oruven::fs
