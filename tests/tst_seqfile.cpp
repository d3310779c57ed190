/*
 * Checks how files of comma-separated records are written and read back: the exact bytes, the
 * fields a reader gives, and what stays on disk when a write fails. Most tests are driven by rows:
 * a function ending in _data fills a table, and its partner runs once per row. Each run gets a
 * temporary folder of its own, made before it and deleted after it, so files of one row can't
 * affect another. Several reading tables share a notation in which a field is its text plus a mark
 * for what ended it, and a list of fields closes with a failure. The write tests compare the
 * folder's listing and the former file's bytes with what a failed write must leave.
 */
#include "filetools.h"
#include "platform/seqfile.h"

#include "game/rules.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace seqfile;
using namespace Qt::Literals::StringLiterals;

using Records = QVector<QVector<Value>>;
// Needed for Records to serve as a column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(Records)

namespace {

// A field as a short mark: quotes when it was quoted, then what ended it.
QString describe(const Field &field)
{
    // The quotes tell an empty quoted field from an empty unquoted one, which have the same text.
    const QString text = field.quoted ? u'"' + field.text + u'"' : field.text;
    switch (field.end) {
    case End::Comma:
        return text + u',';
    case End::LineEnd:
        return text + u'|';
    case End::EndOfFile:
        return text + u'$';
    }
    return text + u'?';
}

// Can't be mistaken for a field, since describe() puts a punctuation mark after the text in all
// cases.
const QString Fail = QStringLiteral("FAIL");

// Gives eleven records, not ten: the given one for place 1, then ten with score 0 and an empty
// name.
Records topTen(qint64 firstScore, const QString &firstName)
{
    Records records {{firstScore, firstName}};
    for (int place = 2; place <= 11; ++place)
        records.append({qint64(0), QString()});
    return records;
}

// `text` as a file saved as UTF-16 with its byte order mark, unit for unit, so that a test can
// hold a surrogate without its partner.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar ch : text) {
        // Splitting by shifts gives the same bytes whatever the byte order of the machine: U+0041
        // becomes 41 00 in little-endian order and 00 41 in big-endian. A character beyond U+FFFF
        // is already two units in the QString, so it goes out as its surrogate pair.
        const char high = char(ch.unicode() >> 8);
        const char low = char(ch.unicode() & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

QByteArray utf16le(const QString &text)
{
    return utf16(text, false);
}

QString fromUtf16(std::initializer_list<char16_t> units)
{
    return QString(reinterpret_cast<const QChar *>(units.begin()), qsizetype(units.size()));
}

// Each entry of `dir` with its type and, for a link, where it points: what a write must keep.
QStringList kinds(const QString &dir)
{
    QStringList kinds;
    for (const QString &name : entries(dir)) {
        const QByteArray file = QFile::encodeName(QDir(dir).filePath(name));
        // The keyword struct is needed because stat is also the name of a function.
        struct stat status
        {
        };
        // lstat describes a link itself, where stat would follow it and hide that a link had been
        // replaced by a plain file.
        if (::lstat(file.constData(), &status) != 0)
            return {QStringLiteral("cannot stat ") + name};
        // Only the type bits are kept, in octal (100000 for a regular file and 120000 for a link
        // on Linux), so a change of size or permissions doesn't show here. Contents have to be
        // compared separately.
        QString kind = name + u' ' + QString::number(status.st_mode & S_IFMT, 8);
        if (S_ISLNK(status.st_mode))
            kind += QStringLiteral(" -> ") + QFileInfo(QString::fromUtf8(file)).symLinkTarget();
        kinds.append(kind);
    }
    return kinds;
}

// The count includes the descriptor that the listing itself uses, so it has meaning only when
// compared with another count taken the same way. QDir::System is needed to list descriptors of
// pipes and sockets, whose links lead to no ordinary path.
int openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
        .size();
}

} // namespace

// Qt Test finds the tests through the private slots, so a new test must be declared among them,
// and its table must bear the same name plus _data. init() and cleanup() run around each row, not
// once for the whole class.
class TstSeqFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writtenBytes_data();
    void writtenBytes();
    void roundTrip_data();
    void roundTrip();

    void readingRules_data();
    void readingRules();
    void readableTopTen_data();
    void readableTopTen();
    void readInt16_data();
    void readInt16();
    void hugeFileFailsFast_data();
    void hugeFileFailsFast();
    void openFailures();
    void fileNotHeldOpen();

    void failedOpenKeepsFormerFile_data();
    void failedOpenKeepsFormerFile();
    void fullDiskKeepsFormerFile_data();
    void fullDiskKeepsFormerFile();
    void writeOnlyToRegularFiles_data();
    void writeOnlyToRegularFiles();

private:
    // Valid only between init() and cleanup(), since it uses tmp. The _data functions run before
    // init(), so a table must hold bare names and leave the full path to the test.
    QString path(const QString &name) const { return QDir(tmp->path()).filePath(name); }

    std::unique_ptr<QTemporaryDir> tmp;
};

void TstSeqFile::init()
{
    // A fresh folder per row lets tests compare the whole listing with a fixed list of names.
    tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp->isValid());
}

void TstSeqFile::cleanup()
{
    // Destroying the object also deletes the folder with everything in it.
    tmp.reset();
}

// Each row pairs records with the exact bytes expected: numbers bare, text in quotes, CR LF after
// each record.
void TstSeqFile::writtenBytes_data()
{
    QTest::addColumn<Records>("records");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("top-ten after a first game")
        << topTen(287, QStringLiteral("Ann"))
        << "287,\"Ann\"\r\n" + QByteArray("0,\"\"\r\n").repeated(10);
    QTest::newRow("default colors")
        << Records {{qint64(8421376), qint64(8438015)}} << QByteArray("8421376,8438015\r\n");
    QTest::newRow("black board") << Records {{qint64(0), qint64(0)}} << QByteArray("0,0\r\n");
    // The writer takes the full 64-bit range, wider than the 16 bits that nextInt16() accepts on
    // reading.
    QTest::newRow("negative and wide numbers")
        << Records {{qint64(-32768), qint64(-1), std::numeric_limits<qint64>::min()}}
        << QByteArray("-32768,-1,-9223372036854775808\r\n");
    QTest::newRow("text as held, commas and blanks")
        << Records {{qint64(5), QStringLiteral("  Smith, John \t")}}
        << QByteArray("5,\"  Smith, John \t\"\r\n");
    // A quote within the text would look like the closing one to a reader, so it is replaced
    // rather than written.
    QTest::newRow("quote becomes apostrophe")
        << Records {{QStringLiteral("Say \"hi\"")}} << QByteArray("\"Say 'hi'\"\r\n");
    // One blank stands for one character, so the CR LF pair leaves two blanks between a and b.
    QTest::newRow("line breaks become blanks")
        << Records {{QStringLiteral("a\r\nb\nc\rd")}} << QByteArray("\"a  b c d\"\r\n");
    // U+007F and U+0085 stand side by side and give two blanks. U+0085 takes two bytes in UTF-8
    // but still gives one blank, as the replacement goes by character.
    QTest::newRow("other control characters become blanks")
        << Records {{QString::fromUtf8("x\x01y\x7f\xc2\x85z")}} << QByteArray("\"x y  z\"\r\n");
    QTest::newRow("non-ASCII as UTF-8")
        << Records {{QString::fromUtf8("Zo\xc3\xab \xe6\x97\xa5 \xf0\x9f\x98\x80")}}
        << QByteArray("\"Zo\xc3\xab \xe6\x97\xa5 \xf0\x9f\x98\x80\"\r\n");
    // A record without values still writes its line end, while no records at all give an empty
    // file, as the next row shows.
    QTest::newRow("empty record") << Records {{}} << QByteArray("\r\n");
    QTest::newRow("no records") << Records {} << QByteArray();
}

void TstSeqFile::writtenBytes()
{
    QFETCH(Records, records);
    QFETCH(QByteArray, bytes);

    const QString file = path(QStringLiteral("HiScores.txt"));
    // Starting from an existing file shows that it is replaced as a whole: for a short row such as
    // 0,0 a leftover tail of the old text would show up in the comparison.
    QVERIFY(writeBytes(file, "former content, longer than any row's\r\n"));
    const std::optional<WriteError> error = writeRecords(file, records);
    // The message may be built even when the check passes, so it must not look into an empty
    // optional.
    QVERIFY2(!error, qPrintable(error ? error->description : QString()));
    QCOMPARE(readBytes(file), bytes);
    // The listing must hold the target alone, so a helper file left by the write would fail here.
    QCOMPARE(entries(tmp->path()), QStringList {QStringLiteral("HiScores.txt")});
}

// `readBack` differs from `name` only where the writer replaces characters: quotes, line breaks
// and other control characters are lost for good, blanks and commas are not.
void TstSeqFile::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("readBack");

    const auto same = [](const char *name, const QString &text) {
        QTest::newRow(name) << text << text;
    };
    same("plain", QStringLiteral("Ann"));
    same("empty", QString());
    same("comma", QStringLiteral("Smith, John"));
    same("leading and trailing blanks", QStringLiteral("  Ann Lee  "));
    same("tabs", QStringLiteral("\tAnn\t"));
    same("only blanks", QStringLiteral("   "));
    same("apostrophe", QStringLiteral("O'Brien"));
    // The quotes keep this a text: it comes back as a quoted field, not as a number.
    same("looks like a number", QStringLiteral("-123"));
    same("non-ASCII",
         QString::fromUtf8("Zo\xc3\xab \xc3\x98rsted \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80"));
    QTest::newRow("quote") << QStringLiteral("Say \"hi\"") << QStringLiteral("Say 'hi'");
    QTest::newRow("line break") << QStringLiteral("Ann\r\nLee\n") << QStringLiteral("Ann  Lee ");
    // Without the replacements, this name would end its own record early and start another one.
    QTest::newRow("a record inside a name")
        << QStringLiteral("1,\"x\"\r\n2,") << QStringLiteral("1,'x'  2,");
}

void TstSeqFile::roundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, readBack);

    Records records;
    // Places 1 and 2 carry the largest and smallest 16-bit numbers, the others their own place, so
    // a record read out of order shows. All eleven share the name under test.
    for (int place = 1; place <= 11; ++place)
        records.append({qint64(place == 1 ? 32767 : place == 2 ? -32768 : place), name});
    const QString file = path(QStringLiteral("HiScores.txt"));
    QVERIFY(!writeRecords(file, records));

    Reader reader;
    QVERIFY(reader.open(file));
    // Score and name must be read in turn, because the reader only moves forward. The eleventh
    // record stays unread.
    for (int place = 1; place <= 10; ++place) {
        const std::optional<int16_t> score = reader.nextInt16();
        QVERIFY(score);
        QCOMPARE(qint64(*score), std::get<qint64>(records[place - 1][0]));
        QCOMPARE(reader.lastEnd(), End::Comma);
        const std::optional<Field> field = reader.next();
        QVERIFY(field);
        QCOMPARE(field->text, readBack);
        // Holds for the empty name too, which is stored as "" and not as nothing.
        QVERIFY(field->quoted);
        QCOMPARE(field->end, End::LineEnd);
    }
}

void TstSeqFile::readingRules_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("maxBytes");
    // One mark for each field read, as describe() gives it, or FAIL.
    QTest::addColumn<QStringList>("fields");

    // Puts the limit last, with 1 MiB as its default, so that only rows about cut-off files need
    // to give one.
    const auto row = [](const char *name, const QByteArray &bytes, const QStringList &fields,
                        qint64 maxBytes = 1 << 20) {
        QTest::newRow(name) << bytes << maxBytes << fields;
    };

    row("as written", "12,\"Ann\"\r\n", {"12,", "\"Ann\"|", Fail});
    row("blanks around an unquoted field", " \t 12 \t,  7  \r\n", {"12,", "7|", Fail});
    row("blanks inside quotes kept, outside dropped", "  \" a b \" \t,x\r\n",
        {"\" a b \",", "x|", Fail});
    row("blanks inside an unquoted field kept", "a  b,c\r\n", {"a  b,", "c|", Fail});
    row("comma inside quotes", "\"Smith, John\",3\r\n", {"\"Smith, John\",", "3|", Fail});
    row("fields across line ends", "1\r\n2\r\n\"x\"\r\n", {"1|", "2|", "\"x\"|", Fail});
    row("LF alone", "1,\"a\"\n2,\"b\"\n", {"1,", "\"a\"|", "2,", "\"b\"|", Fail});
    row("CR alone", "1,\"a\"\r2\r", {"1,", "\"a\"|", "2|", Fail});
    // CR LF counts as one line end, but in the reverse order LF ends the 1 and CR then ends an
    // empty field.
    row("LF CR is two line ends", "1\n\r2", {"1|", "|", "2$", Fail});
    row("no final line end", "1,\"a\"", {"1,", "\"a\"$", Fail});
    row("empty fields", ",\"\"\r\n", {",", "\"\"|", Fail});
    // Compare "no final line end": a comma at the end still owes a field, while a line end there
    // owes nothing.
    row("final comma promises an empty field", "1,", {"1,", "$", Fail});
    row("empty line is an empty field", "1\r\n\r\n2\r\n", {"1|", "|", "2|", Fail});
    row("empty file", "", {Fail});
    row("blanks after the last line are no field", "1\r\n \t ", {"1|", Fail});
    // A quote has a meaning only at the start of a field; later in an unquoted one it is plain
    // text.
    row("quote inside an unquoted field", "ab\"c,d", {"ab\"c,", "d$", Fail});
    // The literal is in two parts because \xbf followed directly by 1 would be taken as one longer
    // hexadecimal escape.
    row("byte order mark skipped", QByteArray("\xef\xbb\xbf") + "1,\"a\"\r\n",
        {"1,", "\"a\"|", Fail});
    row("tab inside quotes", "\"a\tb\"", {"\"a\tb\"$", Fail});
    row("UTF-8", "\"Zo\xc3\xab \xf0\x9f\x98\x80\"\r\n",
        {QString::fromUtf8("\"Zo\xc3\xab \xf0\x9f\x98\x80\"|"), Fail});

    // Bytes that are not UTF-8: the field is read as Windows-1252, field by field.
    row("Windows-1252 name", "320,\"Jos\xe9\"\r\n", {"320,", u"\"Jos\u00e9\"|"_s, Fail});
    row("Windows-1252 beyond Latin-1", "\"\x80 \x8a\x8c \x93x\x94 \x96 \x99 \x9f\"",
        {u"\"\u20ac \u0160\u0152 \u201cx\u201d \u2013 \u2122 \u0178\"$"_s, Fail});
    // The same name arrives once in each encoding and reads alike both times, so one odd field
    // doesn't change how its neighbours are decoded.
    row("each field decoded on its own", "\"Zo\xeb\",\"Zo\xc3\xab\"\r\n",
        {u"\"Zo\u00eb\","_s, u"\"Zo\u00eb\"|"_s, Fail});
    // The first two bytes alone would be a valid é in UTF-8, but the lone E9 after them makes the
    // entire field Windows-1252, so they come out as two characters.
    row("UTF-8 and Windows-1252 in one field", "\"\xc3\xa9\xe9\"",
        {u"\"\u00c3\u00a9\u00e9\"$"_s, Fail});
    row("lone continuation byte", "\x80tail", {u"\u20actail$"_s, Fail});
    row("overlong encoding", "\xc0\xaf", {u"\u00c0\u00af$"_s, Fail});
    // E2 82 is the start of a three-byte sequence. The quote must still close the field instead of
    // being swallowed as the third byte.
    row("UTF-8 sequence cut by the quote", "\"\xe2\x82\",1", {u"\"\u00e2\u201a\","_s, "1$", Fail});
    // These bytes follow the UTF-8 pattern but would give U+D800, a surrogate, which UTF-8 doesn't
    // allow; the field falls back to Windows-1252.
    row("encoded surrogate", "\xed\xa0\x80", {u"\u00ed\u00a0\u20ac$"_s, Fail});

    // UTF-16 after its byte order mark, in either order.
    const QString wide = u"1,\"Jos\u00e9 \U0001F600\"\r\n-2,  \"b, c\"\r\n"_s;
    const QStringList wideFields = {"1,", u"\"Jos\u00e9 \U0001F600\"|"_s, "-2,", "\"b, c\"|", Fail};
    row("UTF-16 little-endian", utf16(wide, false), wideFields);
    row("UTF-16 big-endian", utf16(wide, true), wideFields);
    row("UTF-16 with a stray quote", utf16le(u"\"A, \"B\"\"\r\n"_s), {"\"A, 'B'\"|", Fail});
    row("UTF-16 byte order mark alone", "\xff\xfe", {Fail});

    // A quote inside a quoted text, where the line's last quote closes it.
    row("stray quotes", "375,\"A, \"B\"\"\r\n2,\"c\"\r\n",
        {"375,", "\"A, 'B'\"|", "2,", "\"c\"|", Fail});
    // A doubled quote is no escape for a single one: both inner quotes become apostrophes.
    row("two quoted texts in one field", "\"a\"\"b\"\r\n", {"\"a''b\"|", Fail});
    row("stray quote, blanks after the last quote", "1,\"say \"hi\" \"  \t\r\n",
        {"1,", "\"say 'hi' \"|", Fail});
    row("stray quote, LF alone", "\"a\"b\"\n1", {"\"a'b\"|", "1$", Fail});
    row("stray quote, CR alone", "\"a\"b\"\r1", {"\"a'b\"|", "1$", Fail});
    row("stray quote at the end of the file", "1,\"a\"b\"", {"1,", "\"a'b\"$", Fail});
    row("stray quote, blanks before the text kept", "\" \"a\" \"\r\n", {"\" 'a' \"|", Fail});

    row("junk after the closing quote", "\"Ann\"x,1\r\n", {Fail});
    row("junk after blanks after the closing quote", "1,\"Ann\" x\r\n", {"1,", Fail});
    row("junk after the last quote", "1,\"a\"b\"c\r\n", {"1,", Fail});
    // Once a text holds a stray quote, only blanks may stand between the line's last quote and the
    // line end or end of file. Here ,5 follows, so the field fails, although a comma is fine after
    // a text without stray quotes.
    row("comma after the last quote", "1,\"A \"B\"\",5\r\n", {"1,", Fail});
    // The search for the last quote stops at the line end, so the quote of the next record can't
    // close this one.
    row("last quote on the next line", "1,\"a\"b\r\n\"c\"\r\n", {"1,", Fail});
    row("control character between the quotes", "\"a\"\x01\"\r\n", {Fail});
    // Seven bytes are 1,"a"b" and nothing more. Whether that quote is the line's last can't be
    // known, so the field fails, unlike the same bytes at the true end of a file.
    row("stray quote, the line end cut off", "1,\"a\"b\"\r\n", {"1,", Fail}, 7);
    row("unterminated quote", "1,\"Ann\r\n2,\"Bo\r\n", {"1,", Fail});
    row("unterminated quote at the end", "1,\"Ann", {"1,", Fail});
    row("quoted text across a line end", "\"a\r\nb\",1\r\n", {Fail});
    // The explicit length is needed, as QByteArray would otherwise stop at the NUL.
    row("NUL byte", QByteArray("12\0,3", 5), {Fail});
    row("escape byte", "1,\"a\x1b[0m\"\r\n", {"1,", Fail});
    row("DEL", "\x7f", {Fail});
    row("C1 control in UTF-8", "\"a\xc2\x85\"", {Fail});
    // Windows-1252 assigns no character to these five bytes, so the fallback fails as well.
    for (const char undefined : {'\x81', '\x8d', '\x8f', '\x90', '\x9d'}) {
        const QByteArray name = "undefined in Windows-1252: " + QByteArray(1, undefined).toHex();
        row(name.constData(), "1,\"Jos" + QByteArray(1, undefined) + "\"\r\n", {"1,", Fail});
    }
    row("control character in Windows-1252", "1,\"Jos\xe9\x01\"\r\n", {"1,", Fail});

    row("UTF-16 without a byte order mark", QByteArray("1\0,\0", 4), {Fail});
    // The odd byte stands where the end of the quoted field should show, so that field fails; in
    // the next row the line end comes first and the field is still delivered.
    row("UTF-16 odd last byte", utf16le(u"1,\"ab\""_s) + 'x', {"1,", Fail});
    row("UTF-16 odd last byte after the line end", utf16le(u"1,\"ab\"\r\n"_s) + 'x',
        {"1,", "\"ab\"|", Fail});
    row("UTF-16 lone high surrogate",
        utf16le(u"1,\"a"_s + fromUtf16({0xD800}) + u"b\"\r\n2,\"c\""_s), {"1,", Fail});
    row("UTF-16 lone low surrogate", utf16(u"1,\"a"_s + fromUtf16({0xDC00}) + u"b\"\r\n"_s, true),
        {"1,", Fail});
    row("UTF-16 surrogates in reverse order",
        utf16le(u"1,\"a"_s + fromUtf16({0xDE00, 0xD83D}) + u"\"\r\n"_s), {"1,", Fail});
    row("UTF-16 high surrogate at the end", utf16le(u"1,\""_s + fromUtf16({0xD83D})), {"1,", Fail});

    // Each record is 9 bytes, 18 in all; the limits below are positions in these bytes.
    const QByteArray twoRecords = "1,\"abc\"\r\n2,\"def\"\r\n";
    row("limit at the file's size", twoRecords, {"1,", "\"abc\"|", "2,", "\"def\"|", Fail},
        twoRecords.size());
    // At 17 bytes the CR is there without its LF. A CR alone ends a line, so the last field is
    // complete.
    row("cut between CR and LF", twoRecords, {"1,", "\"abc\"|", "2,", "\"def\"|", Fail},
        twoRecords.size() - 1);
    // At 16 bytes the text ends in its closing quote, but what follows is unknown, so it isn't
    // given out as if the file ended there.
    row("cut after a closing quote", twoRecords, {"1,", "\"abc\"|", "2,", Fail},
        twoRecords.size() - 2);
    row("cut inside quotes", twoRecords, {"1,", "\"abc\"|", "2,", Fail}, 14);
    // At 10 bytes only the 2 of the second record is seen. It might be the first digit of a longer
    // number, so a cut-off field fails instead of giving a wrong value.
    row("cut inside an unquoted field", twoRecords, {"1,", "\"abc\"|", Fail}, 10);
    row("cut after a comma", twoRecords, {"1,", "\"abc\"|", "2,", Fail}, 11);
    row("limit zero", twoRecords, {Fail}, 0);
    // The limit counts the file's own bytes: a UTF-16 file cut inside a character fails there.
    const QByteArray wideRecords = utf16le(u"1,\"abc\"\r\n2,\"d\U0001F600\"\r\n"_s);
    row("UTF-16 at the file's size", wideRecords,
        {"1,", "\"abc\"|", "2,", u"\"d\U0001F600\"|"_s, Fail}, wideRecords.size());
    // The file has 38 bytes: the mark, then two records of 9 units. A limit of 35 leaves the
    // closing quote and half of the CR.
    row("UTF-16 cut inside a unit", wideRecords, {"1,", "\"abc\"|", "2,", Fail},
        wideRecords.size() - 3);
    // 19 bytes: the mark, eight units up to the CR, and half of the LF. The CR has already ended
    // the line, so "abc" is still read.
    row("UTF-16 cut inside a line end", wideRecords, {"1,", "\"abc\"|", Fail}, 2 + 2 * 8 + 1);
    // 30 bytes end just after the high surrogate, a whole unit but only half a character.
    row("UTF-16 cut inside a surrogate pair", wideRecords, {"1,", "\"abc\"|", "2,", Fail},
        wideRecords.size() - 8);
    row("UTF-16 cut in the byte order mark", wideRecords, {Fail}, 1);

    // 65536 characters is the longest text a field may have; the quotes around it don't count.
    const QString longest(64 * 1024, u'a');
    row("unquoted field of 64 KiB", longest.toLatin1() + "\r\n", {longest + u'|', Fail});
    row("quoted field of 64 KiB", '"' + longest.toLatin1() + "\"\r\n",
        {u'"' + longest + QStringLiteral("\"|"), Fail});
    row("unquoted field over 64 KiB", longest.toLatin1() + "a\r\n", {Fail});
    row("quoted field over 64 KiB", '"' + longest.toLatin1() + "a\"\r\n", {Fail});
    // 65534 letters, the stray quote as an apostrophe and the b make exactly 65536. The last row
    // has one letter more and fails.
    const QByteArray strayLongest = '"' + longest.toLatin1().sliced(2) + "\"b\"\r\n";
    row("stray quote, text of 64 KiB", strayLongest,
        {u'"' + longest.sliced(2) + QStringLiteral("'b\"|"), Fail});
    row("stray quote, text over 64 KiB", '"' + longest.toLatin1().sliced(1) + "\"b\"\r\n", {Fail});
}

void TstSeqFile::readingRules()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, maxBytes);
    QFETCH(QStringList, fields);

    const QString file = path(QStringLiteral("data.txt"));
    QVERIFY(writeBytes(file, bytes));
    // Makes sure that each row says where reading stops, so no row can leave a surplus field
    // unnoticed.
    QCOMPARE(fields.last(), Fail);
    // From the file and from the same bytes in memory alike.
    for (const bool fromFile : {true, false}) {
        Reader reader;
        if (fromFile)
            QVERIFY(reader.open(file, maxBytes));
        else
            reader.load(bytes, maxBytes);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const std::optional<Field> field = reader.next();
            // Text, quoting and ending are checked in one comparison, and a missing field has to
            // match the closing FAIL.
            QCOMPARE(field ? describe(*field) : Fail, fields.at(i));
            if (field)
                QCOMPARE(reader.lastEnd(), field->end);
        }
        // Reading past the failure must fail again, not pick up at some later field.
        QVERIFY(!reader.next());
    }
}

void TstSeqFile::readableTopTen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name"); // of every place; place p scores 330 - p

    // Builds all eleven lines with the name as it is stored, which may differ from the name
    // expected on reading. Scores fall from 329 to 319, so a skipped line shows as a wrong score.
    const auto table = [](const QString &stored) {
        QString text;
        for (int place = 1; place <= 11; ++place)
            text += QStringLiteral("%1,\"%2\"\r\n").arg(330 - place).arg(stored);
        return text;
    };
    const QString jose = u"Jos\u00e9"_s;
    // The é is the byte E9 in Latin-1 and Windows-1252 alike, so toLatin1() gives a fitting file.
    QTest::newRow("Windows-1252") << table(jose).toLatin1() << jose;
    const QString wide = u"Jos\u00e9 \u6f22 \U0001F600"_s;
    QTest::newRow("UTF-16 little-endian") << utf16(table(wide), false) << wide;
    QTest::newRow("UTF-16 big-endian") << utf16(table(wide), true) << wide;
    QTest::newRow("stray quotes") << table(u"A, \"B\""_s).toUtf8() << u"A, 'B'"_s;
}

void TstSeqFile::readableTopTen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);

    const QString file = path(QStringLiteral("hiscores.txt"));
    QVERIFY(writeBytes(file, bytes));
    Reader reader;
    QVERIFY(reader.open(file));
    for (int place = 1; place <= 10; ++place) {
        // The rules' own function reads one place per call from the shared reader, so the calls
        // continue where the last one stopped.
        const std::optional<rules::TopTenPlace> read = rules::readTopTenPlace(reader);
        QVERIFY2(read, qPrintable(QString::number(place)));
        QCOMPARE(int(read->score), 330 - place);
        QCOMPARE(read->name, name);
    }
}

void TstSeqFile::readInt16_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    // Counts only where `valid` is true; the other rows fill in 0.
    QTest::addColumn<int>("value");

    QTest::newRow("zero") << QByteArray("0,\"\"\r\n") << true << 0;
    QTest::newRow("largest") << QByteArray("32767,") << true << 32767;
    QTest::newRow("smallest") << QByteArray("-32768,") << true << -32768;
    QTest::newRow("blanks around") << QByteArray(" \t42 ,") << true << 42;
    QTest::newRow("leading zeros") << QByteArray("00000000000000000007,") << true << 7;
    QTest::newRow("minus zero") << QByteArray("-0,") << true << 0;
    QTest::newRow("at end of file") << QByteArray("-5") << true << -5;

    // The ,7 in most of the invalid rows is a good field after the bad one: the test then checks
    // that even this can't be read any more.
    QTest::newRow("one too large") << QByteArray("32768,7\r\n") << false << 0;
    QTest::newRow("one too small") << QByteArray("-32769,7\r\n") << false << 0;
    // This is 2 to the power of 32, which would come out as an acceptable 0 if it were cut to 32
    // bits.
    QTest::newRow("wraps in 32 bits") << QByteArray("4294967296,7\r\n") << false << 0;
    QTest::newRow("many digits") << QByteArray("99999999999999999999999,7\r\n") << false << 0;
    QTest::newRow("empty field") << QByteArray(",\"Ann\"") << false << 0;
    QTest::newRow("minus alone") << QByteArray("-,7\r\n") << false << 0;
    QTest::newRow("plus sign") << QByteArray("+5,7\r\n") << false << 0;
    QTest::newRow("blank inside") << QByteArray("4 2,7\r\n") << false << 0;
    QTest::newRow("letter after") << QByteArray("42a,7\r\n") << false << 0;
    QTest::newRow("hexadecimal") << QByteArray("0x10,7\r\n") << false << 0;
    QTest::newRow("exponent") << QByteArray("1e3,7\r\n") << false << 0;
    QTest::newRow("decimal point") << QByteArray("12.0,7\r\n") << false << 0;
    QTest::newRow("quoted number") << QByteArray("\"12\",7\r\n") << false << 0;
    // Valid UTF-8 for digits of another script; only 0 to 9 count in a number.
    QTest::newRow("other digits") << QByteArray("\xd9\xa1\xd9\xa2,7\r\n") << false << 0;
    QTest::newRow("name in place of score") << QByteArray("\"Ann\",12") << false << 0;
    QTest::newRow("past the end") << QByteArray("") << false << 0;
}

void TstSeqFile::readInt16()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(int, value);

    const QString file = path(QStringLiteral("data.txt"));
    QVERIFY(writeBytes(file, bytes));
    Reader reader;
    QVERIFY(reader.open(file));
    const std::optional<int16_t> number = reader.nextInt16();
    QCOMPARE(bool(number), valid);
    if (valid) {
        QCOMPARE(int(*number), value);
    } else {
        // A bad number stops the reading like any other damage.
        QVERIFY(!reader.next());
        QVERIFY(!reader.nextInt16());
    }
}

void TstSeqFile::hugeFileFailsFast_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("maxBytes");

    // 5 MiB without comma, line end or closing quote. A limit of 1 MiB cuts the run; a limit of 8
    // MiB lets the reader see the whole of it.
    const QByteArray run(5 << 20, 'a');
    QTest::newRow("unquoted, default limit") << run << qint64(1 << 20);
    QTest::newRow("unquoted, whole file read") << run << qint64(8 << 20);
    QTest::newRow("quoted, default limit") << '"' + run << qint64(1 << 20);
    QTest::newRow("quoted, whole file read") << '"' + run << qint64(8 << 20);
    QTest::newRow("blanks, default limit") << QByteArray(5 << 20, ' ') + "1\r\n" << qint64(1 << 20);
}

void TstSeqFile::hugeFileFailsFast()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, maxBytes);

    const QString file = path(QStringLiteral("hiscores.txt"));
    QVERIFY(writeBytes(file, bytes));
    QElapsedTimer timer;
    // Started after the file is written, so the time covers just opening and reading.
    timer.start();
    Reader reader;
    // A file larger than the limit still opens; the failure comes with the first field.
    QVERIFY(reader.open(file, maxBytes));
    // Twenty calls make it costly to scan the long run anew at each failure, which the time limit
    // is meant to show.
    for (int i = 0; i < 20; ++i)
        QVERIFY(!reader.next());
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

void TstSeqFile::openFailures()
{
    Reader reader;
    QVERIFY(!reader.next()); // never opened

    QVERIFY(!reader.open(path(QStringLiteral("missing.txt"))));
    QVERIFY(!reader.next());

    // A folder exists under the name but has no content to read, so opening it must fail like a
    // missing file.
    QVERIFY(QDir(tmp->path()).mkdir(QStringLiteral("folder.txt")));
    QVERIFY(!reader.open(path(QStringLiteral("folder.txt"))));
    QVERIFY(!reader.next());

    // A pipe in the file's place would block the opening for ever.
    QCOMPARE(mkfifo(QFile::encodeName(path(QStringLiteral("pipe.txt"))).constData(), 0600), 0);
    QVERIFY(!reader.open(path(QStringLiteral("pipe.txt"))));

    // A new open starts afresh after a damaged file.
    QVERIFY(writeBytes(path(QStringLiteral("bad.txt")), "\"x\"y\r\n"));
    QVERIFY(writeBytes(path(QStringLiteral("good.txt")), "\"x\"\r\n"));
    QVERIFY(reader.open(path(QStringLiteral("bad.txt"))));
    // This leaves the reader in its failed state, which the next open must clear.
    QVERIFY(!reader.next());
    QVERIFY(reader.open(path(QStringLiteral("good.txt"))));
    const std::optional<Field> field = reader.next();
    QVERIFY(field);
    QCOMPARE(field->text, QStringLiteral("x"));
}

void TstSeqFile::fileNotHeldOpen()
{
    if (!QFileInfo::exists(QStringLiteral("/proc/self/fd")))
        QSKIP("needs /proc/self/fd");
    const QString file = path(QStringLiteral("hiscores.txt"));
    QVERIFY(writeBytes(file, "1,\"a\"\r\n"));
    // Counted after writeBytes(), so the difference can come from the reader alone.
    const int before = openDescriptors();
    Reader reader;
    QVERIFY(reader.open(file));
    QCOMPARE(openDescriptors(), before);
    // The field must come without the file being opened again.
    QVERIFY(reader.next());
    QCOMPARE(openDescriptors(), before);
}

void TstSeqFile::failedOpenKeepsFormerFile_data()
{
    // The obstacle holds data of its own, which must survive the failed write.
    QTest::addColumn<bool>("folderInPlace");

    QTest::newRow("folder in the file's place") << true;
    QTest::newRow("file in the folder's place") << false;
}

// Covers two obstacles. Either HiScores.txt is a folder holding inside.txt and the write aims at
// that folder, or it is a file and the write aims at HiScores.txt/HiScores.txt beneath it.
// `keeper` is the file whose bytes must survive.
void TstSeqFile::failedOpenKeepsFormerFile()
{
    QFETCH(bool, folderInPlace);

    const QString obstacle = QStringLiteral("HiScores.txt");
    const QString target = folderInPlace ? obstacle : obstacle + QStringLiteral("/HiScores.txt");
    const QString keeper = folderInPlace ? obstacle + QStringLiteral("/inside.txt") : obstacle;
    const QByteArray kept = "1,\"kept\"\r\n";
    if (folderInPlace)
        QVERIFY(QDir(tmp->path()).mkdir(obstacle));
    QVERIFY(writeBytes(path(keeper), kept));

    const Records records = topTen(100, QStringLiteral("Ann"));
    const std::optional<WriteError> error = writeRecords(path(target), records);
    QVERIFY(error);
    QVERIFY(error->number != 0);
    QVERIFY(!error->description.isEmpty());
    // Neither the target nor a helper file may have been added beside the obstacle.
    QCOMPARE(entries(tmp->path()), QStringList {obstacle});
    QCOMPARE(readBytes(path(keeper)), kept);
    if (folderInPlace)
        QCOMPARE(entries(path(obstacle)), QStringList {QStringLiteral("inside.txt")});

    // Nothing is left open or locked: once the cause is gone the same write succeeds.
    if (folderInPlace) {
        QVERIFY(QDir(path(obstacle)).removeRecursively());
    } else {
        // The file has to go before a folder of the same name can take its place.
        QVERIFY(QFile::remove(path(obstacle)));
        QVERIFY(QDir(tmp->path()).mkdir(obstacle));
    }
    QVERIFY(!writeRecords(path(target), records));
    QVERIFY(readBytes(path(target)).startsWith("100,\"Ann\"\r\n0,\"\"\r\n"));
}

// A limit is reached at different points of the output, since a write may fail at the start, in
// the middle or at its very last byte.
void TstSeqFile::fullDiskKeepsFormerFile_data()
{
    QTest::addColumn<int>("limit"); // the largest file allowed, in bytes
    QTest::addColumn<Records>("records");
    QTest::addColumn<bool>("fits");

    // Lines of 30 bytes: 7,"<24 letters>"CR LF.
    const Records eleven(11, {qint64(7), QString(24, u'x')});
    QTest::newRow("nothing fits") << 0 << eleven << false;
    // One line of 1006 bytes, cut in the middle of its text.
    QTest::newRow("cut in the first line")
        << 16 << Records {{qint64(7), QString(1000, u'x')}} << false;
    // 90 bytes are three whole lines. What got written would look like a sound but shorter file,
    // so the failure must be reported and not just be visible in the content.
    QTest::newRow("cut at a line end") << 90 << eleven << false;
    QTest::newRow("cut inside a later line") << 100 << eleven << false;
    QTest::newRow("one byte short") << 329 << eleven << false;
    // 11 lines of 30 bytes make 330, so a limit equal to the size is no error.
    QTest::newRow("fits exactly") << 330 << eleven << true;
}

void TstSeqFile::fullDiskKeepsFormerFile()
{
    QFETCH(int, limit);
    QFETCH(Records, records);
    QFETCH(bool, fits);

    const QString file = path(QStringLiteral("HiScores.txt"));
    const QByteArray former = "1,\"old\"\r\n";
    QVERIFY(writeBytes(file, former));

    // The file-size limit stands in for a full disk; it lives and dies with a child process.
    int channel[2];
    QCOMPARE(::pipe(channel), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    // The child must leave through _exit. Returning, as a failed QVERIFY does, would bring it back
    // into its copy of the test runner, whose cleanup() would delete the folder the parent still
    // needs.
    if (child == 0) {
        ::close(channel[0]);
        // By default this signal ends the process. Ignored, it lets the write that passes the
        // limit return an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit size {};
        ::getrlimit(RLIMIT_FSIZE, &size);
        // Only the soft limit is lowered; the hard one keeps the value just read.
        size.rlim_cur = rlim_t(limit);
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0)
            ::_exit(3);
        const std::optional<WriteError> error = writeRecords(file, records);
        // The result crosses to the parent as text: "written", or the error's number, a blank and
        // the description. The size limit applies to files and not to the pipe, so the report gets
        // through even with a limit of 0.
        const QByteArray report = error
            ? QByteArray::number(error->number) + ' ' + error->description.toUtf8()
            : QByteArray("written");
        const bool sent
            = ::write(channel[1], report.constData(), size_t(report.size())) == report.size();
        ::_exit(sent ? 0 : 4);
    }
    ::close(channel[1]);
    QByteArray report;
    char buffer[256];
    // read() gives 0 only when no writing end is open, which is why the parent closed its own
    // first; otherwise this loop would wait for ever.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // Exit status 3 means that the limit couldn't be set and 4 that the report wasn't sent in
    // full; both are trouble with the test's setup, not results of the write.
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, report.constData());

    QCOMPARE(entries(tmp->path()), QStringList {QStringLiteral("HiScores.txt")});
    if (fits) {
        QCOMPARE(report, QByteArray("written"));
        QCOMPARE(readBytes(file).size(), qsizetype(limit));
        return;
    }
    // A report of "written" has no blank, so an unexpected success fails here and shows as the
    // message.
    const qsizetype blank = report.indexOf(' ');
    QVERIFY2(blank > 0, report.constData());
    QVERIFY2(report.left(blank).toInt() != 0, report.constData());
    QVERIFY2(report.size() > blank + 1, report.constData());
    QCOMPARE(readBytes(file), former);
}

void TstSeqFile::writeOnlyToRegularFiles_data()
{
    // What stands in the file's place: a chain of links, each "link:<target>", ending in what
    // the last one points to (or nothing, for a dangling link).
    QTest::addColumn<QStringList>("chain");
    QTest::addColumn<QString>("end"); // "file", "pipe", "folder", "socket" or empty
    QTest::addColumn<QString>("refusal"); // the error's description, empty when written

    // The messages name the path that was asked for, even when the pipe or folder stands at the
    // far end of a link.
    const QString notRegular = QStringLiteral("HiScores.txt is not a regular file");
    const QString dangling = QStringLiteral("HiScores.txt is a link to a file that is not there");
    QTest::newRow("pipe") << QStringList {} << "pipe" << notRegular;
    QTest::newRow("socket") << QStringList {} << "socket" << notRegular;
    QTest::newRow("link to a regular file") << QStringList {"end.txt"} << "file" << QString();
    QTest::newRow("link to a link to a regular file")
        << QStringList {"middle.txt", "end.txt"} << "file" << QString();
    QTest::newRow("dangling link") << QStringList {"end.txt"} << QString() << dangling;
    // The chain never reaches a file, so a loop is refused with the same words as a missing
    // target.
    QTest::newRow("link to itself") << QStringList {"HiScores.txt"} << QString() << dangling;
    QTest::newRow("link to a pipe") << QStringList {"end.txt"} << "pipe" << notRegular;
    QTest::newRow("link to a folder") << QStringList {"end.txt"} << "folder" << notRegular;
}

void TstSeqFile::writeOnlyToRegularFiles()
{
    QFETCH(QStringList, chain);
    QFETCH(QString, end);
    QFETCH(QString, refusal);

    // Relative links, so that they are resolved from the folder and not from the test's own.
    QString name = QStringLiteral("HiScores.txt");
    // Each turn makes a link at `name` and moves on to its target: middle.txt and end.txt give
    // HiScores.txt to middle.txt to end.txt. Afterwards `name` is the last one, still to be
    // created.
    for (const QString &target : std::as_const(chain)) {
        QCOMPARE(::symlink(QFile::encodeName(target).constData(),
                           QFile::encodeName(path(name)).constData()),
                 0);
        name = target;
    }
    const QByteArray last = QFile::encodeName(path(name));
    const QByteArray former = "1,\"old\"\r\n";
    if (end == u"file") {
        QVERIFY(writeBytes(path(name), former));
    } else if (end == u"pipe") {
        QCOMPARE(::mkfifo(last.constData(), 0600), 0);
    } else if (end == u"folder") {
        QVERIFY(QDir(tmp->path()).mkdir(name));
    } else if (end == u"socket") {
        // Zero-filled, so that the path copied below stays terminated; the size check leaves room
        // for at least one zero.
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        QVERIFY(size_t(last.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, last.constData(), size_t(last.size()));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(socket >= 0);
        // Binding creates the entry in the folder, and the entry stays when the descriptor is
        // closed.
        const int bound = ::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::close(socket);
        // Checked after the close, as a failed comparison returns at once and would leave the
        // socket open.
        QCOMPARE(bound, 0);
    }
    // Taken once the whole chain stands, so that any difference later comes from the write.
    const QStringList before = kinds(tmp->path());

    const std::optional<WriteError> error
        = writeRecords(path(QStringLiteral("HiScores.txt")), topTen(100, QStringLiteral("Ann")));
    // Nothing replaced, created or left behind; a link stays a link.
    QCOMPARE(kinds(tmp->path()), before);
    if (refusal.isEmpty()) {
        QVERIFY2(!error, qPrintable(error ? error->description : QString()));
        // Read under the last name of the chain: the new content must have reached the file behind
        // the links.
        QVERIFY(readBytes(path(name)).startsWith("100,\"Ann\"\r\n0,\"\"\r\n"));
    } else {
        QVERIFY(error);
        QCOMPARE(error->number, int(QFileDevice::OpenError));
        QCOMPARE(error->description, refusal);
        // The check on its own must give the same reason as the refused write.
        QCOMPARE(checkTarget(path(QStringLiteral("HiScores.txt")))->description, refusal);
    }
}

// Runs without a display. The include after it is needed because a Q_OBJECT class defined in a
// source file must have its moc output compiled along with it.
QTEST_GUILESS_MAIN(TstSeqFile)
#include "tst_seqfile.moc"
