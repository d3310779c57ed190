#pragma once

// Sequential text files: comma-separated fields, numbers bare, texts in double quotes, CR LF line
// ends. The reader takes what older writers and text editors leave (a byte order mark, names in
// Windows-1252, UTF-16, unescaped quotes where the line leaves no doubt), is strict where a
// damaged file could mislead it, and never reads without bound. The writer writes UTF-8 through
// QSaveFile, so that a failed write leaves the former file whole.

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>
#include <variant>

namespace seqfile {

// How much of a file the readers take; no file of ours comes near it.
constexpr qint64 DefaultMaxBytes = 1 << 20;

// Whether the name of `info` stands in its folder: a dangling link does, though it leads nowhere.
bool nameTaken(const QFileInfo &info);

// A plain file under its own name, not through a link.
bool isPlainFile(const QFileInfo &info);

// What a file held when it was read.
struct Contents
{
    enum class State { Missing, Unreadable, Read };
    State state = State::Missing;
    // Its first bytes, up to the reading limit and one byte more, so that a reader can tell that
    // the file goes on.
    QByteArray bytes;

    // Whether a file read as this one still holds what `before` was read as. A file that could
    // not be read may have changed, so it never is the same.
    bool sameAs(const Contents &before) const;
};

// Reads the file at `path` as the readers take it: a plain file only (a pipe or a device could
// make the game wait for ever), at most `maxBytes` and one byte more.
Contents readContents(const QString &path, qint64 maxBytes = DefaultMaxBytes);

// What ended a field.
enum class End { Comma, LineEnd, EndOfFile };

struct Field
{
    QString text;
    bool quoted = false;
    End end = End::EndOfFile;
};

// What the reader accepts:
// - Text in UTF-8, with or without a byte order mark in front. A field whose bytes are not UTF-8
//   is read as Windows-1252.
// - Text in UTF-16 of either byte order when the file starts with its byte order mark. A field
//   that holds a lone surrogate or the odd last byte of a file fails; nothing falls back to
//   Windows-1252 then.
// - Fields separated by commas and ended by CR LF, CR or LF. Blanks (spaces and tabs) around an
//   unquoted field and around a quoted text are dropped; blanks inside quotes are kept.
// - A quoted text that holds quotes of its own, when the last quote of the line closes it and
//   only blanks follow that quote: the text then runs to that last quote, with each quote inside
//   read as an apostrophe, as the writer stores it.
class Reader
{
public:
    // Reads at most `maxBytes` of the file at `path`. Returns false when it cannot be opened.
    bool open(const QString &path, qint64 maxBytes = DefaultMaxBytes);
    // Reads from bytes already in memory, as open() reads the first `maxBytes` of a file. The
    // limit counts the bytes as given, before any conversion from UTF-16.
    void load(const QByteArray &bytes, qint64 maxBytes = DefaultMaxBytes);
    // Takes the next field, across line ends. Empty on a failure: past the end of the file, an
    // unterminated quote, characters after a quoted text other than a comma or the line end (but
    // for the quotes read as above), control characters but the tab (the undefined bytes of
    // Windows-1252 included), UTF-16 that is not whole, a field beyond the size limit, a field
    // that would need bytes beyond `maxBytes`. After one failure every later call fails too.
    std::optional<Field> next();
    // The next field as a 16-bit signed number: decimal digits with an optional leading minus,
    // unquoted, in -32768 to 32767. Anything else is a failure.
    std::optional<int16_t> nextInt16();
    // What ended the last field read (LineEnd before the first), so that a caller can require
    // the fields of one record to stand on one line.
    End lastEnd() const { return ended; }

private:
    QByteArray data;
    qsizetype pos = 0;
    bool truncated = false;
    bool utf16 = false;
    bool failed = true;
    End ended = End::LineEnd;

    std::optional<Field> take();
};

// One field of a record to write: a number is written bare, a text between double quotes.
using Value = std::variant<qint64, QString>;

struct WriteError
{
    int number = 0;
    QString description;
};

// A File error (QFileDevice::OpenError, with a description naming the file) when `path` names
// something that a write must not replace: anything but a missing name, a regular file or a
// symbolic link to a regular file (a folder, a pipe, a device, a socket, a dangling link, a link
// to any of these). Nothing otherwise.
std::optional<WriteError> checkTarget(const QString &path);

// Writes `records` to `path` atomically, each a line of comma-separated fields ending in CR LF.
// A double quote inside a text becomes an apostrophe, and a line break or any other control
// character but the tab a blank, so that every file written reads back. Texts are stored as
// UTF-8. A link to a regular file stays a link and its target gets the new content. Where
// checkTarget() objects nothing is created or replaced; on any failure the former file stays as
// it was and the error is returned.
std::optional<WriteError> writeRecords(const QString &path, const QVector<QVector<Value>> &records);
// The bytes writeRecords() writes.
QByteArray formatRecords(const QVector<QVector<Value>> &records);

} // namespace seqfile
