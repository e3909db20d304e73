#pragma once

#include "FileSystem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace oruven {

// Which entries of a tree belong to it. Hidden entries (a path component beginning
// with ".") never do; excludingManifest also leaves out every "oruven.json".
// everyEntry is the walk's own: it takes everything, for holdsEntriesLeftOut only
// (no snapshot, copy or digest uses it).
struct TreeFilter
{
    enum class Kind { allVisible, excludingManifest, everyEntry };
    Kind kind = Kind::allVisible;

    static const TreeFilter allVisible;
    static const TreeFilter excludingManifest;

    bool includes(const QString &relativePath) const;
    bool operator==(const TreeFilter &other) const = default;
};

inline constexpr TreeFilter TreeFilter::allVisible{TreeFilter::Kind::allVisible};
inline constexpr TreeFilter TreeFilter::excludingManifest{TreeFilter::Kind::excludingManifest};

struct FileTreeSnapshot
{
    struct Entry
    {
        enum class Kind { directory, file };

        QString relativePath;   // below the tree's root, components joined by "/"
        QString url;            // absolute path
        Kind kind = Kind::file;
        qint64 size = 0;        // bytes read for a file, 0 for a folder
        std::optional<QString> fileDigest;  // SHA-256, 64 lower-case hex digits (files)

        static QString rawValue(Kind kind);                          // "D", "F"
        static std::optional<Kind> kindFromRawValue(const QString &raw);
        bool operator==(const Entry &other) const = default;
    };

    QList<Entry> entries;   // ascending by relativePath in plain text order
    QString digest;         // SHA-256 of the canonical listing

    QStringList relativeFiles() const;
    bool operator==(const FileTreeSnapshot &other) const = default;
};

// Guarded walks, digests and copies of folder trees.
class SecureFileTree
{
public:
    static constexpr qint64 maximumFileSize = fs::maximumFileSize;

    // Lists the tree under filter and computes its digest. Refuses a symbolic link
    // anywhere (hidden ones too), anything neither folder nor regular file, files
    // over the limit, names that are not UTF-8 and paths breaking the relative-path
    // rule.
    static FileTreeSnapshot snapshot(const QString &root, TreeFilter filter);
    // The snapshot of root, or nothing when nothing is there (as fs::exists tells,
    // following a final link: a link to a folder fails as snapshot does).
    static std::optional<FileTreeSnapshot> snapshotIfPresent(const QString &root, TreeFilter filter);
    // The snapshot the same tree gives under a narrower filter (excludingManifest from
    // an allVisible snapshot), without reading the tree again.
    static FileTreeSnapshot narrowed(const FileTreeSnapshot &snapshot, TreeFilter filter);
    // Whether the tree holds anything that filter leaves out (hidden entries at any
    // depth, and under excludingManifest every "oruven.json"): content that no digest
    // under filter sees. Only the listings are read. Throws what a walk meets (a link,
    // a special file or a file over the limit, hidden ones included): a caller asking
    // whether a tree may go takes a failure as a yes, it holds more.
    static bool holdsEntriesLeftOut(const QString &root, TreeFilter filter);

    // Copies the tree into destination, which must not exist. Folders get 0700,
    // files 0600. A failure while copying removes the destination again. durable:
    // one syncfs at the end; without it the caller makes the copy durable (with the
    // rest of its stage) before publishing it.
    // digest: when given, receives the digest of the copy as written (the snapshot
    // digest of the destination under filter), computed from the bytes copied.
    // A tree of many files is copied by several threads of the global pool.
    // manifest: when given, the copy's top-level "oruven.json" holds these bytes
    // instead of the source's (written even when the source has none), and the digest
    // and tree describe it so. tree: when given, receives what was copied under
    // filter: the source's entries with the sizes and digests of the bytes written
    // (their urls the source's), and the digest.
    static void copyTree(const QString &from, const QString &to, TreeFilter filter, bool durable = true,
                         QString *digest = nullptr, const QByteArray *manifest = nullptr,
                         FileTreeSnapshot *tree = nullptr);

    // Standardised path without a trailing "/" (but "/" stays "/").
    static QString normalizedPath(const QString &path);
    // path equals root or lies below it. Every absolute path lies inside "/".
    static bool isInside(const QString &path, const QString &root);

private:
    // The checked entries of the tree in snapshot order; digestFiles false leaves
    // the files unread (size from the listing, no digest).
    // missing: when given, a root that fs::exists would not find gives no entries and
    // sets it, instead of failing.
    static QList<FileTreeSnapshot::Entry> entries(const QString &root, TreeFilter filter, bool digestFiles,
                                                  bool *missing = nullptr);
    // walked sorted into entry order (stable); sameForms, when given, tells whether two
    // paths have the same NFC form.
    static QList<FileTreeSnapshot::Entry> inEntryOrder(QList<FileTreeSnapshot::Entry> walked, bool *sameForms);
    static QString digestOf(const QList<FileTreeSnapshot::Entry> &entries);
    // Appends the entries below current in pre-order, throwing at the first fault met.
    // standardOrder: each folder's entries in the standard order of their names (which
    // decides the fault met first), else in the order the file system lists them.
    // folders: the open folders down to the one being listed (a bounded number of
    // descriptors whatever the depth).
    static void walk(fs::FolderPath &folders, const QString &currentRelative, TreeFilter filter,
                     bool digestFiles, bool standardOrder, QList<FileTreeSnapshot::Entry> &entries);
};

} // namespace oruven
