#include "platform/folder.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#else
#include <QDirIterator>
#endif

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

// Calls `offer` with each entry's name and a test of whether it is a regular file; false when the
// folder cannot be listed. Only names, no file information: a home folder may hold many entries.
using Offer = std::function<void(const QString &name, const std::function<bool()> &isRegular)>;

bool listNames(const QString &dir, qsizetype shortest, qsizetype longest, const Offer &offer)
{
#ifdef Q_OS_UNIX
    const QByteArray encoded = QFile::encodeName(dir);
    DIR *stream = ::opendir(encoded.constData());
    if (!stream)
        return false;
    while (const dirent *entry = ::readdir(stream)) {
        // A name that cannot match is passed over without decoding it.
        const size_t length = std::strlen(entry->d_name);
        if (length < size_t(shortest) || length > size_t(longest))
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
        if (name.size() < shortest || name.size() > longest)
            continue;
        offer(name, [&] { return it.fileInfo().isFile() && !it.fileInfo().isSymLink(); });
    }
    return true;
#endif
}

} // namespace

Found find(const QDir &dir, const Names &names)
{
    const QString &name = names.writing;
    // A match has as many UTF-16 units as the name, and each takes one to three bytes of UTF-8;
    // a leftover seven more.
    const qsizetype shortest = name.size();
    const qsizetype longest = 3 * (name.size() + 7);

    QString match;
    QStringList leftovers;
    const bool listed = listNames(
        dir.path(), shortest, longest,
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

} // namespace seqfile
