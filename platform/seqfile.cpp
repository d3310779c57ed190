#include "platform/seqfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstring>
#include <limits>

namespace seqfile {

namespace {

// No field of ours comes near this; a longer one means the file is not ours.
constexpr qsizetype MaxFieldBytes = 64 * 1024;
constexpr qint64 ReadChunk = 64 * 1024;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Stands for a UTF-16 unit that is not whole text: no UTF-8 text holds this byte, so the field
// that holds it fails.
constexpr char Unreadable = '\xFF';

// A limit that a byte array can hold and one byte more.
qint64 readingLimit(qint64 maxBytes)
{
    return qBound<qint64>(0, maxBytes, std::numeric_limits<qsizetype>::max() / 2);
}

bool endsField(char c)
{
    return c == ',' || c == '\r' || c == '\n';
}

// Windows-1252, the code page that Windows editors and older versions of the game wrote names
// in. Only 0x80 to 0x9F differ from Latin-1; the five bytes the code page leaves undefined stay
// the C1 control characters of the same value, which are refused like any control character.
QString fromWindows1252(QByteArrayView bytes)
{
    static constexpr char16_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const uchar b = uchar(c);
        *out++ = QChar(b >= 0x80 && b <= 0x9F ? High[b - 0x80] : char16_t(b));
    }
    return text;
}

void appendUtf8(QByteArray &out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// UTF-16 text (after its byte order mark) as UTF-8, which the fields are parsed in. A surrogate
// without its partner and an odd last byte become Unreadable rather than a replacement character,
// so that a damaged name is refused instead of changed, and a file cut inside a character never
// yields a different one.
QByteArray utf8FromUtf16(QByteArrayView bytes, bool bigEndian)
{
    const auto unit = [&](qsizetype i) {
        const char16_t first = uchar(bytes[i]);
        const char16_t second = uchar(bytes[i + 1]);
        return bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    };
    QByteArray out;
    out.reserve(bytes.size() / 2 * 3 + 1);
    qsizetype i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (QChar::isHighSurrogate(u) && i + 3 < bytes.size()
            && QChar::isLowSurrogate(unit(i + 2))) {
            appendUtf8(out, QChar::surrogateToUcs4(u, unit(i + 2)));
            i += 2;
        } else if (QChar::isSurrogate(u)) {
            out += Unreadable;
        } else {
            appendUtf8(out, u);
        }
    }
    if (i < bytes.size())
        out += Unreadable;
    return out;
}

// The field's bytes as text, or nothing when they hold a control character. Bytes that are not
// UTF-8 are read as Windows-1252 where `windows1252` allows it, and refused otherwise.
std::optional<QString> decodeField(QByteArrayView bytes, bool windows1252)
{
    // Stateless, so that a sequence cut off at the field's end is an error rather than held back;
    // a byte order mark inside a field stays a character rather than vanishing unseen.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless
                               | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        if (!windows1252)
            return std::nullopt;
        text = fromWindows1252(bytes);
        // Written back in UTF-8 it takes up to three bytes a character, and must still be read.
        qsizetype utf8 = 0;
        for (const QChar ch : std::as_const(text))
            utf8 += ch.unicode() < 0x80 ? 1 : ch.unicode() < 0x800 ? 2 : 3;
        if (utf8 > MaxFieldBytes)
            return std::nullopt;
    }
    for (const QChar ch : std::as_const(text)) {
        if (ch != u'\t' && ch.category() == QChar::Other_Control)
            return std::nullopt;
    }
    return text;
}

// A text between quotes. The format has no escape, so a quote would end the text early and a line
// break would split the record: both are replaced, and so is any other control character, which
// the reader refuses.
QByteArray quotedText(const QString &text)
{
    QString clean = text;
    for (QChar &ch : clean) {
        if (ch == u'"')
            ch = u'\'';
        else if (ch != u'\t' && ch.category() == QChar::Other_Control)
            ch = u' ';
    }
    return '"' + clean.toUtf8() + '"';
}

QByteArray recordLine(const QVector<Value> &record)
{
    QByteArray line;
    for (qsizetype i = 0; i < record.size(); ++i) {
        if (i > 0)
            line += ',';
        if (const auto *number = std::get_if<qint64>(&record[i]))
            line += QByteArray::number(*number);
        else
            line += quotedText(std::get<QString>(record[i]));
    }
    line += "\r\n";
    return line;
}

WriteError errorOf(const QSaveFile &file)
{
    return {int(file.error()), file.errorString()};
}

// Writes all of `bytes`. A short count is no failure by itself (the platform may take a write in
// pieces), so the rest is offered again; a full disk then answers with its own error.
bool writeAll(QSaveFile &file, const QByteArray &bytes, WriteError &error)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            if (file.error() != QFileDevice::NoError)
                error = errorOf(file);
            else
                error = {int(QFileDevice::WriteError),
                         QStringLiteral("The file could not be written in full")};
            return false;
        }
        done += qsizetype(written);
    }
    return true;
}

} // namespace

bool nameTaken(const QFileInfo &info)
{
    return info.exists() || info.isSymLink();
}

bool isPlainFile(const QFileInfo &info)
{
    return info.isFile() && !info.isSymLink();
}

bool Contents::sameAs(const Contents &before) const
{
    if (state != before.state)
        return false;
    return state == State::Missing || (state == State::Read && bytes == before.bytes);
}

Contents readContents(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!nameTaken(info))
        return {};
    Contents contents {Contents::State::Unreadable, {}};
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return contents;
    const qint64 limit = readingLimit(maxBytes);
    // In chunks, so that nothing is allocated for a size that the file does not have.
    QByteArray &data = contents.bytes;
    while (data.size() <= limit) {
        const qint64 chunk = qMin(limit + 1 - data.size(), ReadChunk);
        const qsizetype before = data.size();
        data.resize(before + qsizetype(chunk));
        const qint64 got = file.read(data.data() + before, chunk);
        if (got < 0)
            return {Contents::State::Unreadable, {}};
        data.resize(before + qsizetype(got));
        if (got == 0)
            break;
    }
    contents.state = Contents::State::Read;
    return contents;
}

bool Reader::open(const QString &path, qint64 maxBytes)
{
    const Contents file = readContents(path, maxBytes);
    if (file.state != Contents::State::Read) {
        data.clear();
        failed = true;
        return false;
    }
    load(file.bytes, maxBytes);
    return true;
}

void Reader::load(const QByteArray &bytes, qint64 maxBytes)
{
    data = bytes;
    pos = 0;
    ended = End::LineEnd;
    const qint64 limit = readingLimit(maxBytes);
    truncated = data.size() > limit;
    if (truncated)
        data.truncate(qsizetype(limit));
    // A text editor may have put a byte order mark in front. The limit counts the file's own
    // bytes, so a UTF-16 file is converted only after it has been cut.
    utf16 = data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF");
    if (utf16)
        data = utf8FromUtf16(QByteArrayView(data).sliced(2), data.at(0) == '\xFE');
    else if (data.startsWith("\xEF\xBB\xBF"))
        pos = 3;
    failed = false;
}

std::optional<Field> Reader::next()
{
    if (failed)
        return std::nullopt;
    std::optional<Field> field = take();
    if (!field) {
        failed = true;
        return std::nullopt;
    }
    ended = field->end;
    return field;
}

std::optional<Field> Reader::take()
{
    const char *const d = data.constData();
    const qsizetype size = data.size();
    qsizetype p = pos;
    while (p < size && isBlank(d[p]))
        ++p;
    if (p == size) {
        // Only a comma promises one more (empty) field; otherwise this is reading past the end.
        if (truncated || ended != End::Comma)
            return std::nullopt;
        pos = p;
        return Field {QString(), false, End::EndOfFile};
    }

    bool quoted = false;
    bool strayQuotes = false;
    qsizetype textBegin = p;
    qsizetype textEnd = p;
    if (d[p] == '"') {
        quoted = true;
        textBegin = p + 1;
        const qsizetype window = qMin(size - textBegin, MaxFieldBytes + 1);
        const void *close = std::memchr(d + textBegin, '"', size_t(window));
        if (!close)
            return std::nullopt; // unterminated, cut off at the limit, or too long
        textEnd = static_cast<const char *>(close) - d;
        p = textEnd + 1;
        while (p < size && isBlank(d[p]))
            ++p;
        if (p < size && !endsField(d[p])) {
            // A quote inside the text, as older writers left it unescaped. Read only where the
            // line leaves no doubt: its last quote closes the text and only blanks follow it.
            bool afterLastQuote = false;
            for (; p < size && d[p] != '\r' && d[p] != '\n'; ++p) {
                if (isBlank(d[p]))
                    continue;
                // Beyond the size limit nothing can be part of the text any more.
                if (p - textBegin > MaxFieldBytes)
                    return std::nullopt;
                afterLastQuote = d[p] != '"';
                if (!afterLastQuote)
                    textEnd = p;
            }
            if (afterLastQuote)
                return std::nullopt; // something after the closing quote
            strayQuotes = true;
        }
    } else {
        const qsizetype stop = qMin(size, textBegin + MaxFieldBytes + 1);
        while (p < stop && d[p] != ',' && d[p] != '\r' && d[p] != '\n')
            ++p;
        if (p == stop && stop < size)
            return std::nullopt; // too long
        textEnd = p;
        while (textEnd > textBegin && isBlank(d[textEnd - 1]))
            --textEnd;
    }
    if (textEnd - textBegin > MaxFieldBytes)
        return std::nullopt;

    End end = End::EndOfFile;
    if (p == size) {
        // The field might go on in the part of the file that was not read.
        if (truncated)
            return std::nullopt;
    } else if (d[p] == ',') {
        end = End::Comma;
        ++p;
    } else if (d[p] == '\r') {
        end = End::LineEnd;
        ++p;
        if (p < size && d[p] == '\n')
            ++p;
    } else if (d[p] == '\n') {
        end = End::LineEnd;
        ++p;
    } else {
        return std::nullopt; // something after the closing quote
    }

    QByteArrayView bytes(d + textBegin, textEnd - textBegin);
    QByteArray replaced;
    if (strayQuotes) {
        // As the writer stores a quote.
        replaced = bytes.toByteArray().replace('"', '\'');
        bytes = replaced;
    }
    // A UTF-16 file says what it is; only bytes of unknown origin may be Windows-1252.
    std::optional<QString> text = decodeField(bytes, !utf16);
    if (!text)
        return std::nullopt;
    pos = p;
    return Field {std::move(*text), quoted, end};
}

std::optional<int16_t> Reader::nextInt16()
{
    const std::optional<Field> field = next();
    if (!field)
        return std::nullopt;
    // A score is written bare; a quoted one means the fields have slipped.
    const QString &text = field->text;
    const bool negative = text.startsWith(u'-');
    qsizetype i = negative ? 1 : 0;
    bool valid = !field->quoted && i < text.size();
    int value = 0;
    for (; valid && i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9' || value > 3276)
            valid = false;
        else
            value = value * 10 + (c - u'0');
    }
    if (negative)
        value = -value;
    if (!valid || value < std::numeric_limits<int16_t>::min()
        || value > std::numeric_limits<int16_t>::max()) {
        failed = true;
        return std::nullopt;
    }
    return int16_t(value);
}

std::optional<WriteError> checkTarget(const QString &path)
{
    const QFileInfo info(path);
    // isFile() follows links: a link to a regular file is written through (QSaveFile replaces
    // the target and keeps the link).
    if (info.isFile() || !nameTaken(info))
        return std::nullopt;
    // Otherwise the atomic replace would put a regular file in place of a pipe, a device or a
    // folder, or create whatever a dangling link names.
    const QString name = info.fileName();
    if (!info.exists())
        return WriteError {int(QFileDevice::OpenError),
                           QStringLiteral("%1 is a link to a file that is not there").arg(name)};
    return WriteError {int(QFileDevice::OpenError),
                       QStringLiteral("%1 is not a regular file").arg(name)};
}

QByteArray formatRecords(const QVector<QVector<Value>> &records)
{
    QByteArray bytes;
    for (const QVector<Value> &record : records)
        bytes += recordLine(record);
    return bytes;
}

std::optional<WriteError> writeRecords(const QString &path, const QVector<QVector<Value>> &records)
{
    if (std::optional<WriteError> error = checkTarget(path))
        return error;
    QSaveFile file(path);
    // Writing in place would destroy the former file before the new one is whole.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that each write reaches the file at once and its count is the true one: a
    // buffered write only fills memory, and a disk that fills up during the final flush went
    // unreported with a short file committed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return errorOf(file);
    WriteError error;
    if (!writeAll(file, formatRecords(records), error)) {
        file.cancelWriting();
        file.commit(); // discards the temporary file
        return error;
    }
    if (!file.commit())
        return errorOf(file);
    return std::nullopt;
}

} // namespace seqfile
