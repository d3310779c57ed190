/*
 * Calls the game's rule functions with tabled inputs and compares what they return with expected
 * values worked out by hand. A slot ending in _data fills a table, and the slot of the same name
 * without that ending runs once for each row and fetches the columns by name, so column names and
 * types must agree in both. Two small converters turn the lists that are easy to write in a table
 * into the fixed arrays the rules take. The tests share no changing state and can run in any
 * order.
 */
#include "game/rules.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace rules;

namespace {

// The list must hold at least DiceCount faces, since the loop reads that many; further ones are
// ignored. Values that are no face pass through unchanged, which the tests with 0, 7 and -1 rely
// on.
Dice toDice(const QList<int> &faces)
{
    Dice dice {};
    for (int i = 0; i < DiceCount; ++i)
        dice[i] = int16_t(faces.at(i));
    return dice;
}

// N cannot be deduced from the argument, so the caller names it: CategoryCount for a whole score
// column, 6 for the upper rows. The list must hold at least N texts.
template<std::size_t N> std::array<QString, N> toCaptions(const QStringList &list)
{
    std::array<QString, N> captions;
    for (std::size_t i = 0; i < N; ++i)
        captions[i] = list.at(qsizetype(i));
    return captions;
}

// One empty caption for each category; a table row copies it and fills in the single cell it is
// about.
const QStringList NoScores(CategoryCount, QString());

// The upper rows without a name of their own in the header.
constexpr int Twos = 1, Threes = 2, Fours = 3, Fives = 4;

} // namespace

class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void faceFromRandom_data();
    void faceFromRandom();
    void countFacesSkipsNonFaces();
    void qualifyingCategories_data();
    void qualifyingCategories();
    void categoryScore_data();
    void categoryScore();
    void leadingNumber_data();
    void leadingNumber();
    void colorFromText_data();
    void colorFromText();
    void computeTotals_data();
    void computeTotals();
    void gauge_data();
    void gauge();
    void topTenPlace_data();
    void topTenPlace();
    void helpLines_data();
    void helpLines();
    void helpShape();
};

// A face is the whole part of six times r, plus one: 0.5 gives 3 + 1 = 4. The rows sit on both
// sides of the borders between faces, where rounding could shift the result by one.
void TestRules::faceFromRandom_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("face");

    QTest::newRow("zero") << 0.0f << 1;
    QTest::newRow("just below 1/6") << std::nextafter(1.0f / 6.0f, 0.0f) << 1;
    // The float nearest 1/6 lies just above it.
    QTest::newRow("float 1/6") << 1.0f / 6.0f << 2;
    QTest::newRow("half") << 0.5f << 4;
    // The float nearest 5/6 lies just below it, so the face is still 5. Its product with 6 is
    // about 4.99999988, which rounds to 5.0 in float and would then give 6, so this row fails if
    // the product loses its extra precision.
    QTest::newRow("float 5/6") << 5.0f / 6.0f << 5;
    QTest::newRow("largest below 1") << std::nextafter(1.0f, 0.0f) << 6;
    // Outside the range a generator must keep to: still one of the six faces.
    QTest::newRow("one") << 1.0f << 6;
    QTest::newRow("negative") << -0.5f << 1;
}

void TestRules::faceFromRandom()
{
    QFETCH(float, r);
    QFETCH(int, face);
    // The rules:: prefix is needed here and in the tests below: inside the class the plain name
    // finds the test slot itself, despite the using directive.
    QCOMPARE(rules::faceFromRandom(r), face);
}

void TestRules::countFacesSkipsNonFaces()
{
    // The counts are indexed by face, so the two threes appear as a 2 at index 3. The 0 must not
    // show up at index 0, and 7 and -1 lie outside the seven entries, so counting them unchecked
    // would write beyond the array.
    const FaceCounts counts = countFaces(toDice({0, 7, 3, -1, 3}));
    const FaceCounts expected {0, 0, 0, 2, 0, 0, 0};
    QCOMPARE(counts, expected);
}

// The marked rows must be listed in ascending order, because the test gathers them from row 0
// upwards and compares the lists as they stand. The dice may come in any order, as the unsorted
// straight shows.
void TestRules::qualifyingCategories_data()
{
    using namespace row;
    QTest::addColumn<QList<int>>("dice");
    QTest::addColumn<QList<int>>("marked");

    // Five alike also mark Full House, although one value shows and not two.
    const QList<int> fiveOnesMarks {Ones, ThreeOfAKind, FourOfAKind, FullHouse, Quintaro, Chance};
    QTest::newRow("five ones") << QList<int> {1, 1, 1, 1, 1} << fiveOnesMarks;
    QTest::newRow("large straight 2-6")
        << QList<int> {2, 3, 4, 5, 6}
        << QList<int> {Twos, Threes, Fours, Fives, Sixes, SmallStraight, LargeStraight, Chance};
    QTest::newRow("large straight 1-5 unsorted")
        << QList<int> {5, 4, 3, 2, 1}
        << QList<int> {Ones, Twos, Threes, Fours, Fives, SmallStraight, LargeStraight, Chance};
    QTest::newRow("small straight 1-4")
        << QList<int> {1, 2, 3, 4, 6}
        << QList<int> {Ones, Twos, Threes, Fours, Sixes, SmallStraight, Chance};
    // The second five must not break the run 2-3-4-5: a straight asks which faces are present, not
    // how often.
    QTest::newRow("small straight 2-5 with a pair")
        << QList<int> {2, 3, 4, 5, 5}
        << QList<int> {Twos, Threes, Fours, Fives, SmallStraight, Chance};
    QTest::newRow("small straight 3-6")
        << QList<int> {1, 3, 4, 5, 6}
        << QList<int> {Ones, Threes, Fours, Fives, Sixes, SmallStraight, Chance};
    QTest::newRow("full house") << QList<int> {3, 3, 3, 5, 5}
                                << QList<int> {Threes, Fives, ThreeOfAKind, FullHouse, Chance};
    // The counts are 4 and 1, while a full house of two values needs 3 and 2, so "at least three"
    // is not enough as a test for it.
    QTest::newRow("four alike is no full house")
        << QList<int> {2, 2, 2, 2, 5}
        << QList<int> {Twos, Fives, ThreeOfAKind, FourOfAKind, Chance};
    QTest::newRow("two pairs") << QList<int> {6, 6, 5, 5, 4}
                               << QList<int> {Fours, Fives, Sixes, Chance};
    // Five alike is told from the faces, so dice not yet rolled count as five alike.
    QTest::newRow("dice not yet rolled")
        << QList<int> {0, 0, 0, 0, 0} << QList<int> {FullHouse, Quintaro, Chance};
}

void TestRules::qualifyingCategories()
{
    QFETCH(QList<int>, dice);
    QFETCH(QList<int>, marked);

    const auto result = rules::qualifyingCategories(toDice(dice));
    QList<int> actual;
    // A row number is the index into the result, so the list collected here can be compared
    // directly with the named rows of the table.
    for (int r = 0; r < CategoryCount; ++r) {
        if (result[r])
            actual << r;
    }
    QCOMPARE(actual, marked);
}

// Upper rows and Chance score from the dice whatever the label's color, so those cases pass false.
// The other lower rows score nothing unless the label is red.
void TestRules::categoryScore_data()
{
    using namespace row;
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("dice");
    QTest::addColumn<bool>("labelRed");
    QTest::addColumn<int>("score");

    // The sum is 1 + 1 + 1 + 2 + 3 = 8; the Ones count three times 1, and the single three also
    // gives 3.
    const QList<int> low {1, 1, 1, 2, 3};
    QTest::newRow("Ones, label not red") << int(Ones) << low << false << 3;
    QTest::newRow("Threes") << Threes << low << true << 3;
    QTest::newRow("Sixes without a six") << int(Sixes) << low << false << 0;
    QTest::newRow("3 of a kind red: sum of the dice") << int(ThreeOfAKind) << low << true << 8;
    QTest::newRow("Chance, label not red") << int(Chance) << low << false << 8;

    QTest::newRow("4 of a kind black")
        << int(FourOfAKind) << QList<int> {2, 2, 2, 5, 6} << false << 0;

    // The same dice go through six rows to set fixed points against sums: Quintaro gives 50 and
    // Full House 25, while the other four give 5 * 4 = 20.
    const QList<int> fours {4, 4, 4, 4, 4};
    QTest::newRow("five fours: Quintaro") << int(Quintaro) << fours << true << 50;
    QTest::newRow("five fours: Full House") << int(FullHouse) << fours << true << 25;
    QTest::newRow("five fours: 4 of a kind") << int(FourOfAKind) << fours << true << 20;
    QTest::newRow("five fours: 3 of a kind") << int(ThreeOfAKind) << fours << true << 20;
    QTest::newRow("five fours: Fours") << Fours << fours << true << 20;
    QTest::newRow("five fours: Chance") << int(Chance) << fours << true << 20;

    const QList<int> small {1, 2, 3, 4, 6};
    QTest::newRow("Sm. Straight red") << int(SmallStraight) << small << true << 30;
    QTest::newRow("Lg. Straight black") << int(LargeStraight) << small << false << 0;
    QTest::newRow("Lg. Straight red")
        << int(LargeStraight) << QList<int> {6, 5, 4, 3, 2} << true << 40;
    // These dice are no five alike, yet a red label brings the full 50. The color must therefore
    // match the dice before a score is asked for.
    QTest::newRow("the label decides, not the dice") << int(Quintaro) << small << true << 50;

    // A row that is no category scores 0 even with a red label, and a negative row must not be
    // used as an index.
    QTest::newRow("total row") << int(Subtotal) << small << true << 0;
    QTest::newRow("negative row") << -1 << small << true << 0;
}

void TestRules::categoryScore()
{
    QFETCH(int, row);
    QFETCH(QList<int>, dice);
    QFETCH(bool, labelRed);
    QFETCH(int, score);

    const Dice d = toDice(dice);
    // The counts are taken from the same dice that are passed beside them; the function receives
    // both, and they have to agree.
    QCOMPARE(rules::categoryScore(int16_t(row), d, countFaces(d), labelRed), score);
}

// Reading starts after leading blanks and stops at the first character that is no digit. Text
// without a number gives 0, so the result does not tell an empty text from a real zero.
void TestRules::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");

    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("plain") << "17" << 17;
    QTest::newRow("negative") << "-12" << -12;
    QTest::newRow("leading blanks") << "  5" << 5;
    QTest::newRow("trailing text") << "12abc" << 12;
    QTest::newRow("text first") << "  Subtotal (Over 63)" << 0;
    QTest::newRow("sign alone") << "-" << 0;
    // Numbers beyond the 16-bit range stop at its ends. Cut to 16 bits instead, 40000 would turn
    // into -25536.
    QTest::newRow("above the range") << "40000" << 32767;
    QTest::newRow("below the range") << "-40000" << -32768;
    // Thirty digits do not fit in 64 bits either, so the limit has to be applied while the digits
    // are read, or the value would overflow before it.
    QTest::newRow("very long") << "123456789012345678901234567890" << 32767;
}

void TestRules::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(rules::leadingNumber(text), number);
}

// This reader is strict where leadingNumber is lenient: one character out of place refuses the
// whole text. A minus sign is accepted as far as the value stays in range, which leaves just the
// zero.
void TestRules::colorFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("color"); // -1: refused

    QTest::newRow("black") << "0" << 0;
    QTest::newRow("white") << "16777215" << 0xFFFFFF;
    QTest::newRow("above white") << "16777216" << -1;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("sign alone") << "-" << -1;
    QTest::newRow("plus sign") << "+5" << -1;
    QTest::newRow("trailing letter") << "12a" << -1;
    QTest::newRow("inner blank") << "1 2" << -1;
    QTest::newRow("trailing line feed") << "5\n" << -1;
    // The length limit counts digits and not size: ten digits with leading zeros give 255, and one
    // more zero refuses the same value.
    QTest::newRow("ten digits") << "0000000255" << 255;
    QTest::newRow("eleven digits") << "00000000255" << -1;
    QTest::newRow("other script's digits") << QString::fromUtf8("\u0663") << -1;
}

void TestRules::colorFromText()
{
    QFETCH(QString, text);
    QFETCH(int, color);
    const std::optional<Color> read = rules::colorFromText(text);
    // -1 can stand for a refusal because an accepted color lies between 0 and 0xFFFFFF.
    QCOMPARE(read ? int(*read) : -1, color);
}

// Captions follow the row order: six upper cells, then seven lower ones. The pair of 62 and 63
// fixes the bonus border, with 63 itself already earning it.
void TestRules::computeTotals_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("totals"); // subtotal, bonus, upper, lower, grand

    QTest::newRow("subtotal 62: no bonus")
        << QStringList {"3", "6", "9", "12", "15", "17", "", "", "", "", "", "", ""}
        << QList<int> {62, 0, 62, 0, 62};
    // The upper cells add up to 63, so 35 is added and the upper total is 98; with the Full
    // House's 25 the grand total is 123.
    QTest::newRow("subtotal 63: bonus")
        << QStringList {"3", "6", "9", "12", "15", "18", "", "", "25", "", "", "", ""}
        << QList<int> {63, 35, 98, 25, 123};
    QStringList chanceOnly = NoScores;
    chanceOnly[row::Chance] = "17";
    QTest::newRow("first score Chance 17") << chanceOnly << QList<int> {0, 0, 0, 17, 17};
    // Five alike in each upper row give 5 * 21 = 105, plus 35 is 140. The lower cells give 30 + 30
    // + 25 + 30 + 40 + 50 + 30 = 235, together 375.
    QTest::newRow("best possible game")
        << QStringList {"5", "10", "15", "20", "25", "30", "30", "30", "25", "30", "40", "50", "30"}
        << QList<int> {105, 35, 140, 235, 375};
    // A cell showing "0" and an empty one add the same to the totals, namely nothing.
    QTest::newRow("zeros and an undone cell")
        << QStringList {"0", "", "0", "0", "0", "0", "0", "0", "", "0", "0", "0", "5"}
        << QList<int> {0, 0, 0, 5, 5};
}

void TestRules::computeTotals()
{
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, totals);

    const Totals t = rules::computeTotals(toCaptions<CategoryCount>(captions));
    const QList<int> actual {t.upperSubtotal, t.upperBonus, t.upperTotal, t.lowerTotal,
                             t.grandTotal};
    QCOMPARE(actual, totals);
}

// The gauge compares the used upper rows with a pace of three dice each, so a row's share is its
// score minus three times its face. Threes 9 and Fours 16 give (9 - 9) + (16 - 12) = 4.
void TestRules::gauge_data()
{
    QTest::addColumn<QList<int>>("usedRows");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("value");

    const QList<int> all {0, 1, 2, 3, 4, 5};
    QTest::newRow("nothing used") << QList<int> {} << QStringList(6, QString()) << 0;
    QTest::newRow("Ones 2") << QList<int> {0} << QStringList {"2", "", "", "", "", ""} << -1;
    QTest::newRow("Ones 3") << QList<int> {0} << QStringList {"3", "", "", "", "", ""} << 0;
    QTest::newRow("Sixes 24") << QList<int> {5} << QStringList {"", "", "", "", "", "24"} << 6;
    QTest::newRow("Fives 0") << QList<int> {4} << QStringList {"", "", "", "", "0", ""} << -15;
    QTest::newRow("Threes 9, Fours 16")
        << QList<int> {2, 3} << QStringList {"", "", "9", "16", "", ""} << 4;
    QTest::newRow("all at pace") << all << QStringList {"3", "6", "9", "12", "15", "18"} << 0;
    QTest::newRow("all zero") << all << QStringList {"0", "0", "0", "0", "0", "0"} << -63;
    // 105 points against a pace of 63 give 42, the upper end; six zeros give -63, the lower one.
    QTest::newRow("all five alike") << all << QStringList {"5", "10", "15", "20", "25", "30"} << 42;
    // Only used rows count, whatever an open row's cell happens to show.
    QTest::newRow("open rows ignored")
        << QList<int> {0} << QStringList {"3", "12", "30", "40", "50", "60"} << 0;
}

void TestRules::gauge()
{
    QFETCH(QList<int>, usedRows);
    QFETCH(QStringList, captions);
    QFETCH(int, value);

    // Rows start out unused, and the listed ones are switched on. The numbers must lie between 0
    // and 5, as the array does not check its index.
    std::array<bool, 6> used {};
    for (int r : usedRows)
        used[r] = true;
    QCOMPARE(rules::gauge(used, toCaptions<6>(captions)), value);
}

// The places hold falling scores, and the result is the first one whose score the total reaches; 0
// means that it reaches none.
void TestRules::topTenPlace_data()
{
    QTest::addColumn<QList<int>>("places"); // places 1 to 10
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("place");

    const QList<int> table {300, 250, 200, 200, 150, 120, 100, 90, 80, 70};
    QTest::newRow("above all") << table << 301 << 1;
    QTest::newRow("equal to place 1 goes above") << table << 300 << 1;
    // 200 stands at places 3 and 4, and a new 200 takes place 3, so the newcomer goes ahead of
    // equal scores.
    QTest::newRow("equal goes above both equals") << table << 200 << 3;
    QTest::newRow("between") << table << 199 << 5;
    QTest::newRow("place 10") << table << 75 << 10;
    QTest::newRow("equal to place 10") << table << 70 << 10;
    QTest::newRow("below all") << table << 69 << 0;
    // An empty place holds the score 0, so 5 passes 150 and 100 and takes the first of the zeros.
    QTest::newRow("first empty place") << QList<int> {150, 100, 0, 0, 0, 0, 0, 0, 0, 0} << 5 << 3;
    QTest::newRow("all zero table") << QList<int>(10, 0) << 0 << 1;
    // Read as unsigned 16-bit values, -10 would be 65526, and a total of 0 would find no place.
    QTest::newRow("compared as signed") << QList<int>(10, -10) << 0 << 1;
}

void TestRules::topTenPlace()
{
    QFETCH(QList<int>, places);
    QFETCH(int, total);
    QFETCH(int, place);

    // Index 0 and place 11 lie outside the ten places; fill them so a wrong bound would rank.
    std::array<int16_t, 12> scores {};
    // With the lowest possible score here, a scan that began at index 0 would stop there at once;
    // one that ran on to index 11 would rank 69 at 11 where 0 is expected.
    scores[0] = std::numeric_limits<int16_t>::min();
    scores[11] = std::numeric_limits<int16_t>::min();
    for (int p = 1; p <= 10; ++p)
        scores[p] = int16_t(places.at(p - 1));
    QCOMPARE(rules::topTenPlace(scores, int16_t(total)), place);
}

// The prompt is one string whose lines are separated by CR; the table lists the pieces, and an
// empty piece is a blank line.
void TestRules::helpLines_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");

    const QString allDice = "(POINTS = Value of ALL dice.)";
    QTest::newRow("Ones") << int(row::Ones) << "Ones Help"
                          << QStringList {"The 'Ones' score is a total of all dice",
                                          "that display a one."};
    QTest::newRow("Sixes") << int(row::Sixes) << "Sixes Help"
                           << QStringList {"The 'Sixes' score is a total of all dice",
                                           "that display a six."};
    QTest::newRow("3 of a kind") << int(row::ThreeOfAKind) << "Three of a Kind Help"
                                 << QStringList {"For THREE OF A KIND, you must have at least",
                                                 "three of the same die faces.", "", allDice};
    QTest::newRow("4 of a kind") << int(row::FourOfAKind) << "Four of a Kind Help"
                                 << QStringList {"For FOUR OF A KIND, you must have at least",
                                                 "four of the same die faces.", "", allDice};
    QTest::newRow("Full House") << int(row::FullHouse) << "Full House Help"
                                << QStringList {"For a FULL HOUSE, three dice must show",
                                                "one value, while the other two dice show",
                                                "another value.", "", "(POINTS = 25)"};
    QTest::newRow("Sm. Straight") << int(row::SmallStraight) << "Small Straight Help"
                                  << QStringList {"A SMALL STRAIGHT is a sequence of 4",
                                                  "consecutive die faces.", "", "(POINTS = 30)"};
    QTest::newRow("Lg. Straight") << int(row::LargeStraight) << "Large Straight Help"
                                  << QStringList {"A LARGE STRAIGHT is a sequence of 5",
                                                  "consecutive die faces.", "", "(POINTS = 40)"};
    QTest::newRow("Quintaro") << int(row::Quintaro) << "Quintaro Help"
                              << QStringList {"A QUINTARO is when all 5 of the dice show",
                                              "the same value.", "", "(POINTS = 50)"};
    // The two blanks after the first sentence belong to the text and are compared like the rest.
    QTest::newRow("Chance") << int(row::Chance) << "Chance Help"
                            << QStringList {"CHANCE is the catch-all roll.  You can",
                                            "roll anything.", "", allDice};
}

void TestRules::helpLines()
{
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(QStringList, lines);

    const Help help = categoryHelp(int16_t(row));
    QCOMPARE(help.title, title);
    // Splitting at a lone CR also shows a stray CR at either end or a CR LF pair.
    QCOMPARE(help.prompt.split(u'\r'), lines);
}

// Checks the form of the help for the whole range of categories, including those from Twos to
// Fives that have no row in the table above.
void TestRules::helpShape()
{
    for (int16_t r = 0; r < CategoryCount; ++r) {
        const Help help = categoryHelp(r);
        // A title that had lost its category name would be " Help": it passes the first test, and
        // the leading blank gives it away.
        QVERIFY2(help.title.endsWith(" Help") && !help.title.startsWith(u' '),
                 qPrintable(help.title));
        QVERIFY2(!help.prompt.contains(u'\n'), qPrintable(help.title));
        QVERIFY2(!help.prompt.startsWith(u'\r') && !help.prompt.endsWith(u'\r'),
                 qPrintable(help.title));
    }
    // Rows that are no category must give empty texts, not the help of some neighboring row.
    for (int16_t r : {int16_t(-1), row::Subtotal, row::GrandTotal}) {
        const Help help = categoryHelp(r);
        QVERIFY(help.title.isEmpty() && help.prompt.isEmpty());
    }
}

// This main creates no application object, so nothing tested here may depend on one.
QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
