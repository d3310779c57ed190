// Round trip of the top-ten file over many random tables: whatever the game writes, the next
// start reads back, place for place.

#include "filetools.h"
#include "game/gamefiles.h"
#include "game/rules.h"
#include "platform/seqfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <iterator>
#include <random>
#include <string_view>
#include <vector>

namespace {

// Characters that a name can hold unchanged: blanks and tabs (also at both ends), the comma
// and the apostrophe, digits and signs that make a name look like a score, and text beyond
// ASCII up to characters outside the Basic Multilingual Plane.
constexpr std::u32string_view KeptCharacters
    = U"aZ07-+. \t,'\\;\u00E9\u00DF\u00A0\u00FF\u0301\u6F22\u200B\u2028\uFEFF\uFFFD"
      U"\U0001F600\U0010FFFD";

// Characters that the format has no room for, and so are stored as something else: the double
// quote would end the text early, line breaks would split the record, and the reader refuses
// any other control character.
constexpr char32_t ReplacedCharacters[]
    = {U'"', U'\r', U'\n', 0x00, 0x01, 0x1B, 0x1F, 0x7F, 0x85, 0x9F};

// A name as the file keeps it: the quote an apostrophe, every control but the tab a blank.
QString asStored(const QString &name)
{
    QString stored = name;
    for (QChar &ch : stored) {
        if (ch == u'"')
            ch = u'\'';
        else if (ch != u'\t'
                 && (ch.unicode() < 0x20 || (ch.unicode() >= 0x7F && ch.unicode() <= 0x9F)))
            ch = u' ';
    }
    return stored;
}

struct Place
{
    int16_t score = 0;
    QString name;
};
using Table = std::array<Place, 12>; // index 0 unused, as in the game

class TableMaker
{
public:
    TableMaker(bool withReplaced, unsigned seed)
        : random(seed)
    {
        alphabet.assign(KeptCharacters.begin(), KeptCharacters.end());
        if (withReplaced)
            alphabet.insert(alphabet.end(), std::begin(ReplacedCharacters),
                            std::end(ReplacedCharacters));
    }

    Table next()
    {
        Table table;
        for (int place = 1; place <= 11; ++place)
            table[place] = {score(), name()};
        return table;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // Anywhere in the 16-bit range, the ends and the signs' edges often.
    int16_t score()
    {
        static constexpr int16_t edges[] = {-32768, -32767, -1, 0, 1, 32766, 32767};
        if (pick(0, 3) == 0)
            return edges[pick(0, int(std::size(edges)) - 1)];
        return int16_t(pick(-32768, 32767));
    }

    QString characters(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i) {
            const char32_t c = alphabet[size_t(pick(0, int(alphabet.size()) - 1))];
            text += QString::fromUcs4(&c, 1);
        }
        return text;
    }

    QString blanks()
    {
        QString text;
        for (int i = pick(1, 3); i > 0; --i)
            text += pick(0, 2) == 0 ? u'\t' : u' ';
        return text;
    }

    QString name()
    {
        switch (pick(0, 19)) {
        case 0:
        case 1:
            return QString(); // an empty place
        case 2:
            return blanks(); // nothing but blanks
        case 3:
            return characters(pick(200, 2000));
        case 4:
        case 5:
        case 6:
            return blanks() + characters(pick(1, 12)) + blanks();
        default:
            return characters(pick(1, 24));
        }
    }

    std::mt19937 random;
    std::vector<char32_t> alphabet;
};

// A name for a failure message: control and non-ASCII characters as escapes, a long one cut.
QString show(const QString &name)
{
    QString shown;
    for (const QChar ch : name.left(80)) {
        if (ch.unicode() < 0x20 || ch.unicode() >= 0x7F || ch == u'\\')
            shown += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += ch;
    }
    if (name.size() > 80)
        shown += QStringLiteral("... (%1 in all)").arg(name.size());
    return u'"' + shown + u'"';
}

// What is wrong with reading `table` back from the file at `path`; empty when nothing is.
QString mismatch(const Table &table, const QString &path, bool withReplaced)
{
    const auto expected = [&](int place) {
        return withReplaced ? asStored(table[place].name) : table[place].name;
    };

    const seqfile::Contents file = seqfile::readContents(path);
    if (file.state != seqfile::Contents::State::Read)
        return QStringLiteral("cannot read the file");
    const gamefiles::TopTenRead read = gamefiles::readTopTen(file.bytes);
    for (int place = 1; place <= 10; ++place) {
        if (place > read.places.size())
            return QStringLiteral("place %1 does not read back").arg(place);
        const rules::TopTenPlace &got = read.places[place - 1];
        if (got.score != table[place].score || got.name != expected(place)) {
            return QStringLiteral("place %1: wrote %2 %3, read %4 %5")
                .arg(place)
                .arg(table[place].score)
                .arg(show(table[place].name))
                .arg(got.score)
                .arg(show(got.name));
        }
    }

    // Place 11 is not read by the game, but it stands in the file as the last line, whole.
    const QByteArray bytes = readBytes(path);
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() != 12 || !lines.last().isEmpty())
        return QStringLiteral("the file has %1 line breaks, not 11").arg(lines.size() - 1);
    const QByteArray eleventh
        = QByteArray::number(table[11].score) + ",\"" + expected(11).toUtf8() + "\"\r";
    if (lines.at(10) != eleventh) {
        return QStringLiteral("line 11 is %1, not %2")
            .arg(QString::fromLatin1(lines.at(10).toPercentEncoding(" ,\"")),
                 QString::fromLatin1(eleventh.toPercentEncoding(" ,\"")));
    }
    // And it would read back like the others.
    const QVector<rules::TopTenPlace> last = gamefiles::readTopTen(lines.at(10) + '\n').places;
    if (last.size() != 1 || last[0].score != table[11].score || last[0].name != expected(11))
        return QStringLiteral("place 11 does not read back");
    return QString();
}

} // namespace

class TstRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void tablesReadBack_data();
    void tablesReadBack();
};

void TstRoundTrip::tablesReadBack_data()
{
    QTest::addColumn<bool>("withReplaced");
    QTest::addColumn<int>("tables");
    QTest::addColumn<unsigned>("seed");

    // Names the format holds come back exactly; names with a quote or control characters come
    // back with those replaced, and never damage their own or another place.
    QTest::newRow("names kept as they are") << false << 2000 << 20240611u;
    QTest::newRow("names with replaced characters") << true << 1000 << 19930402u;
}

void TstRoundTrip::tablesReadBack()
{
    QFETCH(bool, withReplaced);
    QFETCH(int, tables);
    QFETCH(unsigned, seed);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir workDir(dir.path());
    TableMaker maker(withReplaced, seed);
    for (int i = 0; i < tables; ++i) {
        const Table table = maker.next();
        if (!withReplaced) {
            for (int place = 1; place <= 11; ++place)
                QCOMPARE(asStored(table[place].name), table[place].name);
        }

        // Written and read under the game's two names, as a game end and the next start do.
        std::array<int16_t, gamefiles::Places + 1> scores {};
        std::array<QString, gamefiles::Places + 1> names;
        for (int place = 1; place <= gamefiles::Places; ++place) {
            scores[place] = table[place].score;
            names[place] = table[place].name;
        }
        const std::optional<seqfile::WriteError> error
            = gamefiles::Update(workDir, gamefiles::TopTen)
                  .writeTopTen(gamefiles::topTenRecords(scores, names));
        QVERIFY2(!error, qPrintable(error ? error->description : QString()));

        const QString problem = mismatch(
            table, seqfile::resolve(workDir, gamefiles::TopTen), withReplaced);
        QVERIFY2(
            problem.isEmpty(),
            qPrintable(QStringLiteral("table %1 of seed %2: %3").arg(i).arg(seed).arg(problem)));
    }
}

QTEST_GUILESS_MAIN(TstRoundTrip)
#include "tst_roundtrip.moc"
