#pragma once

// The folder the game keeps its files in: finding a file there by names that differ only in case,
// and the temporary files that a write cut off between its steps left beside it.

#include <QDir>
#include <QString>
#include <QStringList>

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
    // Regular files named like a match followed by a dot and six letters or digits: what a write
    // of the file that was killed before its rename left behind.
    QStringList leftovers;
};

// Reads the folder's names once. Where the folder cannot be listed, the writing name and then the
// reading name are tried as they stand, so that reading and writing still take one and the same
// file; leftovers are then not found.
Found find(const QDir &dir, const Names &names);

// The path alone.
QString resolve(const QDir &dir, const Names &names);

} // namespace seqfile
