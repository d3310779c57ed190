#include "platform/folder.h"

#include <QFile>
#include <QFileInfo>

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

bool exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// ".XXXXXX" as a temporary file's name ends: six letters or digits.
bool isTemporaryTail(QStringView tail)
{
    if (tail.size() != 7 || tail.front() != u'.')
        return false;
    for (const QChar ch : tail.mid(1)) {
        const char16_t c = ch.unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// The names that could match `name` without regard to case, told from their bytes without
// decoding them: between `name`'s length and three bytes of UTF-8 for each of its UTF-16 units
// and seven more, and beginning with the same letter where both begin in ASCII (no other
// character folds to an ASCII one's case).
struct Prefilter
{
    explicit Prefilter(const QString &name)
        : shortest(size_t(name.size()))
        , longest(3 * size_t(name.size() + 7))
        , first(name.isEmpty() || name.front().unicode() >= 0x80 ? 0
                                                                 : name.front().toLower().unicode())
    {
    }
    bool mayMatch(const char *bytes) const
    {
        const unsigned char lead = static_cast<unsigned char>(bytes[0]);
        if (first && lead < 0x80
            && char16_t(lead | (lead >= 'A' && lead <= 'Z' ? 0x20 : 0)) != first)
            return false;
        const size_t length = std::strlen(bytes);
        return length >= shortest && length <= longest;
    }
    size_t shortest;
    size_t longest;
    char16_t first;
};

// Calls `offer` with the name of each entry that may match and a test of whether it is a regular
// file; false when the folder cannot be listed. Only names, no file information: a home folder
// may hold many entries.
using Offer = std::function<void(const QString &name, const std::function<bool()> &isRegular)>;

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
        const unsigned char type = entry->d_type;
        offer(name, [&] {
            if (type != DT_UNKNOWN)
                return type == DT_REG;
            struct stat info
            {
            };
            const QByteArray path = encoded + '/' + QByteArray(entry->d_name);
            return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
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
        offer(name, [&] { return it.fileInfo().isFile() && !it.fileInfo().isSymLink(); });
    }
    return true;
#endif
}

constexpr qint64 ReadChunk = 64 * 1024;
// Kept copies beyond this many mean something keeps damaging the file; better to stop writing.
constexpr int MaxKeptCopies = 100;
// A write takes milliseconds; a copy that holds the lock longer has hung or is very slow.
constexpr int LockWaitMs = 1000;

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
        [&](const QString &entry, const std::function<bool()> &regular) {
            if (entry.size() == name.size()) {
                // Of several spellings the first in name order, so that the reading and the writing
                // name always take the same one, even where one of them matches another exactly.
                if (entry.compare(name, Qt::CaseInsensitive) == 0
                    && (match.isNull() || entry.compare(match) < 0))
                    match = entry;
            } else if (entry.size() == name.size() + 7
                       && QStringView(entry).left(name.size()).compare(name, Qt::CaseInsensitive)
                           == 0
                       && isTemporaryTail(QStringView(entry).mid(name.size())) && regular()) {
                leftovers.append(dir.filePath(entry));
            }
        });
    if (!listed) {
        // Without a listing, probe both names in a fixed order, so that both find the same.
        for (const QString &probe : {names.writing, names.reading}) {
            if (exists(dir.filePath(probe)))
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
    for (int number = 1; number <= MaxKeptCopies; ++number) {
        const QString kept = dir.filePath(numbered(keptName, number));
        const QFileInfo info(kept);
        if (info.exists() || info.isSymLink()) {
            if (sameFile(path, kept) || sameBytes(path, kept))
                return std::nullopt;
            continue;
        }
        if (hardLink(path, kept))
            return std::nullopt;
        QFile file(path);
        if (file.copy(kept))
            return std::nullopt;
        // Another copy of the game may have kept it under this name just now.
        if (QFileInfo::exists(kept) && sameBytes(path, kept))
            return std::nullopt;
        return WriteError {
            int(file.error()),
            QStringLiteral("%1 could not be kept as %2: %3")
                .arg(QFileInfo(path).fileName(), info.fileName(), file.errorString())};
    }
    return WriteError {int(QFileDevice::CopyError),
                       QStringLiteral("%1 could not be kept: there are %2 kept copies already")
                           .arg(QFileInfo(path).fileName())
                           .arg(MaxKeptCopies)};
}

WriteLock::WriteLock(const QDir &dir, const Names &names)
    : lock(std::make_unique<QLockFile>(dir.filePath(names.writing + QStringLiteral(".lock"))))
{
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
