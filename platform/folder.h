#pragma once

// The folder the game keeps its files in: finding a file there by names that differ only in case,
// what a file holds as read, keeping a file aside before it is replaced, and the lock under which
// one copy of the game at a time writes a file.

#include "platform/seqfile.h"

#include <QByteArray>
#include <QDir>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace seqfile {

// The two names of one file, the same but for case: the one it is read under and the one it is
// written under.
struct Names
{
    QString reading;
    QString writing;
};

struct Found
{
    // Where the file is read and written: the first entry (file or folder, in name order) whose
    // name matches the names without regard to case; with no match, the writing name.
    QString path;
    // The player's regular files named like a match followed by a dot and six letters of both
    // cases, as Qt names a temporary file: what a write of the file that was killed before its
    // rename left behind.
    QStringList leftovers;
};

// Reads the folder's names once. Where the folder cannot be listed, the writing name and then the
// reading name are tried as they stand, so that reading and writing still take one and the same
// file; leftovers are then not found.
Found find(const QDir &dir, const Names &names);

// The path alone.
QString resolve(const QDir &dir, const Names &names);

// Keeps the file at `path` under `keptName` in its folder, before it is replaced: a hard link
// where the file system allows it (it needs no read permission), else a copy of its bytes. A
// kept copy is never overwritten: the next takes a number ("HiScores.unread.2.txt"), and a copy
// of the same bytes is not kept twice. An error when the file could not be kept.
std::optional<WriteError> keepAside(const QString &path, const QString &keptName);

// Held while one copy of the game writes a file: a lock file beside it, "<writing name>.lock".
// A lock left by a copy that died is taken over; one held by a running copy is waited for a
// little, then given up.
class WriteLock
{
public:
    WriteLock(const QDir &dir, const Names &names);
    // Empty when the lock is held; else the error a write reports.
    const std::optional<WriteError> &error() const { return failure; }
    // Lets the other copies in before the lock goes out of scope.
    void release() { lock.reset(); }

private:
    std::unique_ptr<QLockFile> lock;
    std::optional<WriteError> failure;
};

} // namespace seqfile
