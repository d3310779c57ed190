#include "platform/folder.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDirIterator>
#endif

#include <cerrno>
#include <cstring>
#include <functional>

namespace seqfile {

namespace {

// What QSaveFile adds to the name of its temporary file: a dot and six letters, which Qt draws
// from both cases. A tail of one case alone or with digits is more likely a name of the player's
// own ("backup", "BEFORE", "saved2") and is left alone; so are the few leftovers that have one.
bool isTemporaryTail(QStringView tail)
{
    if (tail.size() != 7 || tail.front() != u'.')
        return false;
    bool lower = false;
    bool upper = false;
    for (const QChar ch : tail.mid(1)) {
        const char16_t c = ch.unicode();
        if (c >= u'a' && c <= u'z')
            lower = true;
        else if (c >= u'A' && c <= u'Z')
            upper = true;
        else
            return false;
    }
    return lower && upper;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// The names that could match `name` without regard to case, or be a leftover of it, told from
// their bytes without decoding them. A name in ASCII matches only its own letters in either case
// (no other ASCII character folds to them), so it is compared byte by byte; any other name is
// decoded, since characters beyond ASCII may fold to ASCII ones.
class Prefilter
{
public:
    explicit Prefilter(const QString &name)
        : length(size_t(name.size()))
        , latin1(name.toLatin1())
        , ascii(std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; }))
    {
        for (char &c : latin1)
            c = asciiLower(c);
    }

    bool mayMatch(const char *bytes) const
    {
        const size_t size = std::strlen(bytes);
        // A match has as many UTF-16 units as the name, each one to three bytes of UTF-8; a
        // leftover seven more.
        if (size < length || size > 3 * (length + 7))
            return false;
        if (!ascii || !std::all_of(bytes, bytes + size, [](char c) { return c >= 0; }))
            return true;
        if (size != length && size != length + 7)
            return false;
        for (size_t i = 0; i < length; ++i) {
            if (asciiLower(bytes[i]) != latin1[qsizetype(i)])
                return false;
        }
        return true;
    }

private:
    size_t length;
    QByteArray latin1;
    bool ascii;
};

// Calls `offer` with the name of each entry that may match and a test of whether it is a regular
// file of this user's; false when the folder cannot be listed. Only names, no file information:
// a home folder may hold many entries.
using Offer = std::function<void(const QString &name, const std::function<bool()> &isOwnFile)>;

bool listNames(const QString &dir, const Prefilter &filter, const Offer &offer)
{
#ifdef Q_OS_UNIX
    const QByteArray encoded = QFile::encodeName(dir);
    DIR *stream = ::opendir(encoded.constData());
    if (!stream)
        return false;
    while (const dirent *entry = ::readdir(stream)) {
        if (!filter.mayMatch(entry->d_name))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (name == u"." || name == u"..")
            continue;
        offer(name, [&] {
            struct stat info
            {
            };
            const QByteArray path = encoded + '/' + QByteArray(entry->d_name);
            return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode)
                && info.st_uid == ::geteuid();
        });
    }
    ::closedir(stream);
    return true;
#else
    if (!QFileInfo(dir).isReadable())
        return false;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (!filter.mayMatch(QFile::encodeName(name).constData()))
            continue;
        offer(name, [&] { return isPlainFile(it.fileInfo()); });
    }
    return true;
#endif
}

constexpr qint64 ReadChunk = 64 * 1024;
// Kept copies beyond this many mean something keeps damaging the file; better to stop writing.
constexpr int MaxKeptCopies = 100;
// A write takes milliseconds; a copy that holds the lock longer has hung or is very slow.
constexpr int LockWaitMs = 1000;
constexpr int LockStaleMs = 2000;

QString numbered(const QString &name, int number)
{
    if (number == 1)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString tag = u'.' + QString::number(number);
    return dot <= 0 ? name + tag : name.left(dot) + tag + name.mid(dot);
}

// Whether the two names are one file, as a hard link makes them.
bool sameFile(const QString &a, const QString &b)
{
#ifdef Q_OS_UNIX
    struct stat first
    {
    }, second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
#else
    Q_UNUSED(a);
    Q_UNUSED(b);
    return false;
#endif
}

bool sameBytes(const QString &a, const QString &b)
{
    QFile first(a), second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly)
        || first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        const QByteArray chunk = first.read(ReadChunk);
        if (chunk.isEmpty() || second.read(ReadChunk) != chunk)
            return false;
    }
    return second.atEnd();
}

bool hardLink(const QString &path, const QString &link)
{
#ifdef Q_OS_UNIX
    // Through a symbolic link to the file itself, which the atomic replace leaves alone.
    return ::linkat(AT_FDCWD, QFile::encodeName(path).constData(), AT_FDCWD,
                    QFile::encodeName(link).constData(), AT_SYMLINK_FOLLOW)
        == 0;
#else
    Q_UNUSED(path);
    Q_UNUSED(link);
    return false;
#endif
}

} // namespace

Found find(const QDir &dir, const Names &names)
{
    const QString &name = names.writing;
    QString match;
    QStringList leftovers;
    const bool listed = listNames(
        dir.path(), Prefilter(name),
        [&](const QString &entry, const std::function<bool()> &ownFile) {
            if (entry.size() == name.size()) {
                // Of several spellings the first in name order, so that the reading and the writing
                // name always take the same one, even where one of them matches another exactly.
                if (entry.compare(name, Qt::CaseInsensitive) == 0
                    && (match.isNull() || entry.compare(match) < 0))
                    match = entry;
            } else if (entry.size() == name.size() + 7
                       && QStringView(entry).left(name.size()).compare(name, Qt::CaseInsensitive)
                           == 0
                       && isTemporaryTail(QStringView(entry).mid(name.size())) && ownFile()) {
                leftovers.append(dir.filePath(entry));
            }
        });
    if (!listed) {
        // Without a listing, probe both names in a fixed order, so that both find the same.
        for (const QString &probe : {names.writing, names.reading}) {
            if (nameTaken(QFileInfo(dir.filePath(probe))))
                return {dir.filePath(probe), {}};
        }
        return {dir.filePath(names.writing), {}};
    }
    leftovers.sort();
    return {dir.filePath(match.isNull() ? name : match), leftovers};
}

QString resolve(const QDir &dir, const Names &names)
{
    return find(dir, names).path;
}

std::optional<WriteError> keepAside(const QString &path, const QString &keptName)
{
    const QDir dir = QFileInfo(path).dir();
    QString free;
    for (int number = 1; number <= MaxKeptCopies; ++number) {
        const QString kept = dir.filePath(numbered(keptName, number));
        const QFileInfo info(kept);
        if (!nameTaken(info)) {
            if (free.isNull())
                free = kept;
            continue;
        }
        // Only a plain file counts as a copy kept before: a link might lead to the file itself,
        // and a pipe would never answer.
        if (isPlainFile(info) && (sameFile(path, kept) || sameBytes(path, kept)))
            return std::nullopt;
    }
    if (free.isNull()) {
        return WriteError {int(QFileDevice::CopyError),
                           QStringLiteral("%1 could not be kept: there are %2 kept copies already")
                               .arg(QFileInfo(path).fileName())
                               .arg(MaxKeptCopies)};
    }
    if (hardLink(path, free))
        return std::nullopt;
    QFile file(path);
    if (file.copy(free))
        return std::nullopt;
    return WriteError {
        int(file.error()),
        QStringLiteral("%1 could not be kept as %2: %3")
            .arg(QFileInfo(path).fileName(), QFileInfo(free).fileName(), file.errorString())};
}

WriteLock::WriteLock(const QDir &dir, const Names &names)
{
    // Reading the owner of a pipe in the lock's place would wait for ever.
    const QString path = dir.filePath(names.writing + QStringLiteral(".lock"));
    const QFileInfo info(path);
    if (nameTaken(info) && !isPlainFile(info)) {
        failure = WriteError {int(QFileDevice::OpenError),
                              QStringLiteral("%1 is not a regular file").arg(info.fileName())};
        return;
    }
    lock = std::make_unique<QLockFile>(path);
    // A lock whose owner cannot be told (a process killed before it wrote its number in) is
    // taken over once it is older than any write of ours takes.
    lock->setStaleLockTime(LockStaleMs);
    if (lock->tryLock(LockWaitMs))
        return;
    switch (lock->error()) {
    case QLockFile::LockFailedError:
        failure = WriteError {
            int(QFileDevice::OpenError),
            QStringLiteral("%1 is being written by another program").arg(names.writing)};
        break;
    case QLockFile::PermissionError:
        failure
            = WriteError {int(QFileDevice::PermissionsError), QStringLiteral("Permission denied")};
        break;
    default:
        failure = WriteError {int(QFileDevice::UnspecifiedError),
                              QStringLiteral("%1 could not be locked").arg(names.writing)};
        break;
    }
}

} // namespace seqfile
