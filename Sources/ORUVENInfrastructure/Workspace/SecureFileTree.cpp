#include "SecureFileTree.h"

#include "FileSystem.h"
#include "PlatformError.h"
#include "Sha256.h"

#include "ORUVENCore/Domain/TextRules.h"
#include "ORUVENCore/Domain/WorkspaceError.h"
#include "ORUVENCore/Domain/WorkspaceValidation.h"

#include <QCollatorSortKey>
#include <QStringTokenizer>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <exception>
#include <memory>
#include <vector>

namespace oruven {

namespace {

const QString manifestName = QStringLiteral("oruven.json");

// The UTF-8 of the NFC form; ASCII needs no composition.
QByteArray plainKey(const QString &path)
{
    for (const QChar c : path)
        if (c.unicode() >= 0x80)
            return TextRules::canonical(path).toUtf8();
    return path.toLatin1();
}

QString joinRelative(const QString &parent, const QString &name)
{
    return parent.isEmpty() ? name : parent + QLatin1Char('/') + name;
}

} // namespace

bool TreeFilter::includes(const QString &relativePath) const
{
    if (kind == Kind::everyEntry)
        return true;
    QStringView last;   // the last non-empty piece
    for (const QStringView piece : qTokenize(relativePath, u'/', Qt::SkipEmptyParts)) {
        if (piece.startsWith(u'.'))
            return false;
        last = piece;
    }
    if (kind == Kind::allVisible)
        return true;
    return last.isEmpty() || last != manifestName;
}

QString FileTreeSnapshot::Entry::rawValue(Kind kind)
{
    return kind == Kind::directory ? QStringLiteral("D") : QStringLiteral("F");
}

std::optional<FileTreeSnapshot::Entry::Kind> FileTreeSnapshot::Entry::kindFromRawValue(const QString &raw)
{
    if (raw == QLatin1String("D"))
        return Kind::directory;
    if (raw == QLatin1String("F"))
        return Kind::file;
    return std::nullopt;
}

QStringList FileTreeSnapshot::relativeFiles() const
{
    QStringList files;
    for (const Entry &entry : entries)
        if (entry.kind == Entry::Kind::file)
            files.append(entry.relativePath);
    return files;
}

QString SecureFileTree::normalizedPath(const QString &path)
{
    return fs::standardize(path);
}

bool SecureFileTree::isInside(const QString &path, const QString &root)
{
    const QString location = normalizedPath(path);
    const QString base = normalizedPath(root);
    if (location == base)
        return true;
    if (base == QLatin1String("/"))
        return location.startsWith(QLatin1Char('/'));
    return location.startsWith(base + QLatin1Char('/'));
}

void SecureFileTree::walk(fs::FolderPath &folders, const QString &currentRelative, TreeFilter filter,
                          bool digestFiles, bool standardOrder, QList<FileTreeSnapshot::Entry> &entries)
{
    // Each file is checked when it is read (a digesting walk reads every file), so
    // the listing's own types do; a walk that does not read takes the sizes too.
    QList<fs::DirectoryEntry> listed = folders.current().list(!digestFiles);
    // The folder's path, kept: its open folder may be closed while a deeper one is
    // walked, and opened again for the entries after it.
    const QString currentPath = folders.current().path();
    if (standardOrder) {
        // Siblings in the standard order, stable over the listing. Each name is
        // collated once into a key: a folder of many thousand entries would otherwise
        // be collated again at every comparison.
        const QCollator &collator = TextRules::standardCollator();
        QList<std::pair<QCollatorSortKey, qsizetype>> keys;
        keys.reserve(listed.size());
        for (qsizetype i = 0; i < listed.size(); ++i)
            keys.append({collator.sortKey(listed[i].name), i});
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
        QList<fs::DirectoryEntry> sorted;
        sorted.reserve(listed.size());
        for (const auto &key : keys)
            sorted.append(std::move(listed[key.second]));
        listed = std::move(sorted);
    }
    // currentRelative has passed the path rule and the filter (the walk enters no
    // folder either refuses), and a listed name holds no "/": each entry's relative
    // path passes both exactly when its own name does.
    for (const fs::DirectoryEntry &item : listed) {
        const QString relative = joinRelative(currentRelative, item.name);
        if (!item.validName)
            throw ORUVENWorkspaceError::unsafeImport(relative);
        WorkspaceValidation::validateRelativePath(item.name);
        if (item.status.kind == fs::Kind::symlink)
            throw ORUVENWorkspaceError::symlinkUnsupported(relative);
        if (!filter.includes(item.name))
            continue;
        const QString location = currentPath + QLatin1Char('/') + item.name;
        if (item.status.kind == fs::Kind::directory) {
            entries.append({relative, location, FileTreeSnapshot::Entry::Kind::directory, 0, std::nullopt});
            folders.enter(item);
            walk(folders, relative, filter, digestFiles, standardOrder, entries);
            folders.leave();
            continue;
        }
        if (item.status.kind != fs::Kind::regular || item.status.size > maximumFileSize)
            throw ORUVENWorkspaceError::unsafeImport(relative);
        if (!digestFiles) {
            entries.append({relative, location, FileTreeSnapshot::Entry::Kind::file, item.status.size, std::nullopt});
            continue;
        }
        const fs::ReadResult read = folders.current().readFile(item, maximumFileSize, false, true);
        switch (read.outcome) {
        case fs::ReadOutcome::ok:
            break;
        case fs::ReadOutcome::symlink:
            throw ORUVENWorkspaceError::symlinkUnsupported(relative);
        case fs::ReadOutcome::notRegular:
        case fs::ReadOutcome::tooLarge:
            throw ORUVENWorkspaceError::unsafeImport(relative);
        }
        entries.append({relative, location, FileTreeSnapshot::Entry::Kind::file, read.size, read.sha256});
    }
}

QList<FileTreeSnapshot::Entry> SecureFileTree::entries(const QString &root, TreeFilter filter, bool digestFiles,
                                                       bool *missing)
{
    const QString base = normalizedPath(root);
    // The root opened as a folder (never through a link) is a folder; only a root that
    // does not open is looked at, to tell which of its faults it has.
    std::optional<fs::FolderPath> opened;
    try {
        opened.emplace(base);
    } catch (const PlatformError &error) {
        if (missing && (error.code() == ENOENT || !fs::exists(base))) {
            *missing = true;
            return {};
        }
        const fs::Status top = fs::linkStatus(base);
        if (top.kind == fs::Kind::none)
            throw PlatformError::fromErrno(ENOENT, QStringLiteral("snapshot"), base);
        if (top.kind == fs::Kind::symlink)
            throw ORUVENWorkspaceError::symlinkUnsupported(base);
        if (top.kind != fs::Kind::directory)
            throw ORUVENWorkspaceError::integrityFailure(
                QStringLiteral("La racine n’est pas un dossier : ") + fs::fileName(base));
        throw;
    }
    fs::FolderPath &folder = *opened;

    // The walk's order of siblings decides two things only: which fault is met first
    // when a tree holds several, and the order of two paths with the same NFC form
    // (the entry order cannot tell them apart, so the stable sort keeps the walk's).
    // Both are decided by the standard order of each folder's names. A tree without
    // either (nearly every tree) comes out of the entry-order sort the same whatever
    // order it was walked in, so it is walked in the order the file system lists it
    // and sorted once; only a tree with a fault or such a pair is walked again with
    // its siblings in the standard order, which then reports the fault.
    QList<FileTreeSnapshot::Entry> walked;
    bool clean = true;
    try {
        walk(folder, QString(), filter, digestFiles, false, walked);
    } catch (...) {
        clean = false;
    }
    if (clean) {
        bool sameForms = false;
        QList<FileTreeSnapshot::Entry> sorted = inEntryOrder(std::move(walked), &sameForms);
        if (!sameForms)
            return sorted;
    }
    walked.clear();
    while (folder.depth() > 0)
        folder.leave();   // where the first walk stopped
    walk(folder, QString(), filter, digestFiles, true, walked);
    return inEntryOrder(std::move(walked), nullptr);
}

QList<FileTreeSnapshot::Entry> SecureFileTree::inEntryOrder(QList<FileTreeSnapshot::Entry> walked, bool *sameForms)
{
    // Entry order: plain text order (code points of the NFC forms, UTF-8 byte order).
    QList<std::pair<QByteArray, qsizetype>> keys;
    keys.reserve(walked.size());
    for (qsizetype i = 0; i < walked.size(); ++i)
        keys.append({plainKey(walked[i].relativePath), i});
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    if (sameForms)
        *sameForms = std::adjacent_find(keys.cbegin(), keys.cend(), [](const auto &a, const auto &b) {
                         return a.first == b.first;
                     }) != keys.cend();
    QList<FileTreeSnapshot::Entry> sorted;
    sorted.reserve(walked.size());
    for (const auto &key : keys)
        sorted.append(std::move(walked[key.second]));
    return sorted;
}

FileTreeSnapshot SecureFileTree::snapshot(const QString &root, TreeFilter filter)
{
    FileTreeSnapshot snapshot;
    snapshot.entries = entries(root, filter, true);
    snapshot.digest = digestOf(snapshot.entries);
    return snapshot;
}

std::optional<FileTreeSnapshot> SecureFileTree::snapshotIfPresent(const QString &root, TreeFilter filter)
{
    bool missing = false;
    FileTreeSnapshot snapshot;
    snapshot.entries = entries(root, filter, true, &missing);
    if (missing)
        return std::nullopt;
    snapshot.digest = digestOf(snapshot.entries);
    return snapshot;
}

FileTreeSnapshot SecureFileTree::narrowed(const FileTreeSnapshot &snapshot, TreeFilter filter)
{
    FileTreeSnapshot result;
    for (const FileTreeSnapshot::Entry &entry : snapshot.entries) {
        // The walk never enters a folder the filter leaves out: an entry is kept when
        // the filter includes it and each folder above it, that is when no piece of
        // its path is hidden nor, leaving the manifest out, a manifest. One pass over
        // the path, however deep.
        bool kept = true;
        for (const QStringView piece : qTokenize(entry.relativePath, u'/', Qt::SkipEmptyParts)) {
            if (piece.startsWith(u'.') || (filter.kind == TreeFilter::Kind::excludingManifest && piece == manifestName)) {
                kept = false;
                break;
            }
        }
        if (kept)
            result.entries.append(entry);
    }
    result.digest = digestOf(result.entries);
    return result;
}

bool SecureFileTree::holdsEntriesLeftOut(const QString &root, TreeFilter filter)
{
    // Every entry of the tree is listed: the first one the filter leaves out is the top
    // of what it leaves out there (a hidden folder is listed before its contents).
    const QList<FileTreeSnapshot::Entry> all = entries(root, TreeFilter{TreeFilter::Kind::everyEntry}, false);
    return std::any_of(all.cbegin(), all.cend(), [filter](const FileTreeSnapshot::Entry &entry) {
        return !filter.includes(entry.relativePath);
    });
}

QString SecureFileTree::digestOf(const QList<FileTreeSnapshot::Entry> &entries)
{
    // The lines are gathered into one buffer, digested whenever it fills: a few calls
    // into the digest per tree instead of one per entry, and no conversion of a text
    // into bytes that are known already (ASCII paths, hexadecimal digests).
    constexpr qsizetype flushAt = 64 * 1024;
    Sha256 hash;
    QByteArray listing;
    listing.reserve(std::min<qsizetype>(flushAt, entries.size() * 100) + 512);
    const auto appendAscii = [&listing](const QString &text) {
        const qsizetype at = listing.size();
        listing.resize(at + text.size());
        char *out = listing.data() + at;
        for (const QChar c : text) {
            if (c.unicode() >= 0x80) {
                listing.resize(at);
                return false;
            }
            *out++ = char(c.unicode());
        }
        return true;
    };
    for (const FileTreeSnapshot::Entry &entry : entries) {
        listing.append(entry.kind == FileTreeSnapshot::Entry::Kind::directory ? 'D' : 'F');
        listing.append('\0');
        if (!appendAscii(entry.relativePath))
            listing.append(entry.relativePath.toUtf8());
        listing.append('\0');
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, entry.size);
        listing.append(digits, qsizetype(written.ptr - digits));
        listing.append('\0');
        if (entry.fileDigest && !appendAscii(*entry.fileDigest))
            listing.append(entry.fileDigest->toLatin1());
        listing.append('\n');
        if (listing.size() >= flushAt) {
            hash.add(listing);
            listing.resize(0);
        }
    }
    hash.add(listing);
    return hash.finishHex();
}

namespace {

// The folders on the way to the entry being copied, in both trees: the source's
// opened without following a link, the destination's as this copy made them, each
// a bounded number of descriptors whatever the depth. Entries come in snapshot
// order, which puts a folder before everything below it, so each folder is entered
// once per stretch of entries below it, and no path is resolved again from a root
// for every entry.
class FolderChain
{
public:
    struct Level
    {
        const fs::Folder &source;
        const fs::Folder &target;
    };

    FolderChain(const QString &source, const QString &target) : source_(source), target_(target) {}

    // The open folders at relative (a folder of the tree, "" for its root), valid
    // until the next call.
    Level reach(const QString &relative)
    {
        while (!relatives_.empty() && !isAtOrBelow(relative, relatives_.back())) {
            relatives_.pop_back();
            source_.leave();
            target_.leave();
        }
        while (true) {
            const QString parent = relatives_.empty() ? QString() : relatives_.back();
            if (parent.size() == relative.size())
                break;
            const qsizetype start = parent.isEmpty() ? 0 : parent.size() + 1;
            qsizetype end = relative.indexOf(QLatin1Char('/'), start);
            if (end < 0)
                end = relative.size();
            fs::DirectoryEntry entry;
            entry.name = relative.mid(start, end - start);
            entry.rawName = entry.name.toUtf8();
            source_.enter(entry);
            target_.enter(entry);
            relatives_.push_back(relative.left(end));
        }
        return Level{source_.current(), target_.current()};
    }

private:
    static bool isAtOrBelow(const QString &path, const QString &folder)
    {
        return folder.isEmpty()
               || (path.startsWith(folder)
                   && (path.size() == folder.size() || path.at(folder.size()) == QLatin1Char('/')));
    }

    fs::FolderPath source_;
    fs::FolderPath target_;
    std::vector<QString> relatives_;   // the tree folder of each level below the roots
};

// Reads one listed file through its open source folder and writes it into the
// destination's; digest: the entry takes the size and digest of the bytes copied.
void copyFile(FolderChain &chain, FileTreeSnapshot::Entry &entry, bool digest)
{
    const qsizetype slash = entry.relativePath.lastIndexOf(QLatin1Char('/'));
    const FolderChain::Level parent = chain.reach(slash < 0 ? QString() : entry.relativePath.left(slash));
    fs::DirectoryEntry item;
    item.name = entry.relativePath.mid(slash + 1);
    item.rawName = item.name.toUtf8();
    // The file may have changed since the listing: it is tested again as it is opened
    // (no link followed, a regular file within the limit).
    fs::ReadResult read;
    try {
        read = parent.source.readFile(item, SecureFileTree::maximumFileSize, true, digest);
    } catch (const PlatformError &error) {
        if (error.code() == ENOENT)
            throw ORUVENWorkspaceError::unsafeImport(entry.relativePath);
        throw;
    }
    switch (read.outcome) {
    case fs::ReadOutcome::ok:
        break;
    case fs::ReadOutcome::symlink:
        throw ORUVENWorkspaceError::symlinkUnsupported(entry.relativePath);
    case fs::ReadOutcome::notRegular:
    case fs::ReadOutcome::tooLarge:
        throw ORUVENWorkspaceError::unsafeImport(entry.relativePath);
    }
    // The destination is new and private until its owner moves it into place, so each
    // file is written once, exclusively; the whole tree is made durable by copyTree
    // (or by its caller) before anyone publishes it.
    parent.target.writeNewFile(item.name, read.data, 0600);
    if (digest) {
        entry.size = read.size;
        entry.fileDigest = read.sha256;
    }
}

} // namespace

void SecureFileTree::copyTree(const QString &from, const QString &to, TreeFilter filter, bool durable,
                              QString *digest, const QByteArray *manifest, FileTreeSnapshot *tree)
{
    // Checked again and read once, file by file, while copying.
    QList<FileTreeSnapshot::Entry> source = entries(from, filter, false);
    // The replaced manifest is written from its bytes, never read from the source.
    qsizetype manifestAt = -1;
    if (manifest) {
        for (qsizetype i = 0; i < source.size() && manifestAt < 0; ++i)
            if (source[i].relativePath == manifestName && source[i].kind == FileTreeSnapshot::Entry::Kind::file)
                manifestAt = i;
        if (manifestAt < 0) {
            source.append({manifestName, fs::join(from, manifestName), FileTreeSnapshot::Entry::Kind::file, 0,
                           std::nullopt});
            source = inEntryOrder(std::move(source), nullptr);
            for (qsizetype i = 0; i < source.size() && manifestAt < 0; ++i)
                if (source[i].relativePath == manifestName)
                    manifestAt = i;
        }
    }
    const bool described = digest != nullptr || tree != nullptr;
    const QString base = normalizedPath(from);
    const QString destination = normalizedPath(to);
    if (fs::linkStatus(destination).kind != fs::Kind::none)
        throw ORUVENWorkspaceError::integrityFailure(
            QStringLiteral("La destination existe déjà : ") + fs::fileName(destination));
    fs::makeDirectories(destination, 0700);
    try {
        // Each entry is made by name in its open parent: a name is one component of a
        // path that passed the relative-path rule, so nothing lands outside the
        // destination. The folders first, in entry order (a folder comes before
        // everything below it), then the files.
        FileTreeSnapshot::Entry *const items = source.data();
        QList<qsizetype> files;
        {
            FolderChain chain(base, destination);
            for (qsizetype i = 0; i < source.size(); ++i) {
                const QString &relative = items[i].relativePath;
                WorkspaceValidation::validateRelativePath(relative);
                if (i == manifestAt)
                    continue;
                if (items[i].kind != FileTreeSnapshot::Entry::Kind::directory) {
                    files.append(i);
                    continue;
                }
                const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
                chain.reach(slash < 0 ? QString() : relative.left(slash)).target.makeFolder(relative.mid(slash + 1),
                                                                                           0700);
            }
        }
        // A big tree's files are copied by several threads, each a stretch of files in
        // entry order with folders of its own; the failure reported is the first one
        // in entry order, as a single pass would meet it.
        constexpr qsizetype stretchSize = 512;
        struct Stretch
        {
            qsizetype begin = 0;
            qsizetype end = 0;
            std::exception_ptr error;
        };
        QList<Stretch> stretches;
        for (qsizetype begin = 0; begin < files.size(); begin += stretchSize)
            stretches.append({begin, std::min(files.size(), begin + stretchSize), nullptr});
        const auto copyStretch = [&](Stretch &stretch) {
            try {
                FolderChain chain(base, destination);
                for (qsizetype i = stretch.begin; i < stretch.end; ++i)
                    copyFile(chain, items[files[i]], described);
            } catch (...) {
                stretch.error = std::current_exception();
            }
        };
        if (stretches.size() > 1)
            QtConcurrent::blockingMap(stretches, copyStretch);
        else
            std::for_each(stretches.begin(), stretches.end(), copyStretch);
        for (const Stretch &stretch : stretches)
            if (stretch.error)
                std::rethrow_exception(stretch.error);
        if (manifestAt >= 0) {
            FileTreeSnapshot::Entry &entry = items[manifestAt];
            fs::writeNewFile(fs::join(destination, manifestName), *manifest, 0600);
            entry.size = manifest->size();
            entry.fileDigest = Sha256::hexDigest(*manifest);
        }
        if (digest || tree) {
            const QString copiedDigest = digestOf(source);
            if (digest)
                *digest = copiedDigest;
            if (tree) {
                tree->entries = source;
                tree->digest = copiedDigest;
            }
        }
        if (durable)
            fs::syncFileSystem(destination);
    } catch (...) {
        fs::removeTreeQuietly(destination);
        throw;
    }
}

} // namespace oruven
