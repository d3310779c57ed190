/*
 * Turns five dice values into a score sheet: faces are counted first, the counts and raw dice
 * decide which categories qualify, and the score of a row follows from that marking. The sheet's
 * totals and the upper-section gauge are worked out from caption texts, which all pass through one
 * tolerant number parser. The remaining functions rank a total among the top ten, look up help
 * texts, and check records and colors read from files. No state is kept between calls, so whatever
 * a function needs must be passed in.
 */
#include "game/rules.h"

#include <algorithm>
#include <limits>

namespace rules {

namespace {

bool isFace(int16_t v)
{
    return v >= 1 && v <= 6;
}

// Every face of the window first..last is shown by at least one die.
bool showsRun(const FaceCounts &counts, int first, int last)
{
    // Both ends are included, and first..last must stay within 0 to 6, the indexes of the counts.
    // Repeated faces do no harm: 2 3 4 5 5 still shows the run 2..5.
    for (int f = first; f <= last; ++f) {
        if (counts[f] <= 0)
            return false;
    }
    return true;
}

int16_t diceSum(const Dice &dice)
{
    int sum = 0;
    for (int16_t v : dice)
        sum += v;
    return int16_t(sum);
}

// Out-of-range values stop at the nearest bound instead of wrapping, so 40000 becomes 32767.
int16_t clampToInt16(long long v)
{
    if (v > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (v < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return int16_t(v);
}

} // namespace

int16_t faceFromRandom(float r)
{
    // Widening to double before the product keeps the largest float below 1 under 6; the bound
    // keeps a generator that broke its range from indexing past the six faces.
    return int16_t(qBound(1, 1 + int(6.0 * double(r)), 6));
}

FaceCounts countFaces(const Dice &dice)
{
    FaceCounts counts {};
    for (int16_t v : dice) {
        // The test also guards the index: a value such as 9 would write past the seven counts.
        if (isFace(v))
            ++counts[v];
    }
    return counts;
}

std::array<bool, CategoryCount> qualifyingCategories(const Dice &dice)
{
    std::array<bool, CategoryCount> marked {};
    const FaceCounts counts = countFaces(dice);

    for (int16_t v : dice) {
        // Face v belongs to row v - 1, so a single die showing 4 marks row 3.
        if (isFace(v))
            marked[v - 1] = true;
    }

    // Each test stands by itself; a later one never clears what an earlier one marked.
    for (int f = 1; f <= 6; ++f) {
        // Four alike pass both tests, so they mark three of a kind as well.
        if (counts[f] > 2)
            marked[row::ThreeOfAKind] = true;
        if (counts[f] > 3)
            marked[row::FourOfAKind] = true;
    }
    for (int f = 1; f <= 6; ++f) {
        if (counts[f] <= 2)
            continue;
        // The pair must be of another face than the triple: 2 2 2 5 5 matches with f = 2 and g =
        // 5. Five alike never match here, which is why they are marked separately below.
        for (int g = 1; g <= 6; ++g) {
            if (g != f && counts[g] > 1)
                marked[row::FullHouse] = true;
        }
    }
    if (showsRun(counts, 1, 4) || showsRun(counts, 2, 5) || showsRun(counts, 3, 6))
        marked[row::SmallStraight] = true;
    if (showsRun(counts, 1, 5) || showsRun(counts, 2, 6))
        marked[row::LargeStraight] = true;
    // Five alike is tested on the faces themselves, and it counts as a full house too.
    if (dice[1] == dice[2] && dice[0] == dice[1] && dice[2] == dice[3] && dice[3] == dice[4]) {
        marked[row::Quintaro] = true;
        marked[row::FullHouse] = true;
    }
    marked[row::Chance] = true;
    return marked;
}

int16_t categoryScore(int16_t row, const Dice &dice, const FaceCounts &counts, bool labelRed)
{
    // The upper rows ignore labelRed and score from the counts alone. Two fours in row 3 give
    // counts[4] * 4 = 8, and no fours give 0.
    if (row >= row::Ones && row <= row::Sixes)
        return int16_t(counts[row + 1] * (row + 1));

    switch (row) {
    case row::ThreeOfAKind:
    case row::FourOfAKind:
        // All five dice are added, not just the matching ones: 3 3 3 5 6 scores 20.
        return labelRed ? diceSum(dice) : int16_t(0);
    case row::FullHouse:
        return labelRed ? int16_t(25) : int16_t(0);
    case row::SmallStraight:
        return labelRed ? int16_t(30) : int16_t(0);
    case row::LargeStraight:
        return labelRed ? int16_t(40) : int16_t(0);
    case row::Quintaro:
        return labelRed ? int16_t(50) : int16_t(0);
    case row::Chance:
        return diceSum(dice);
    default:
        return 0;
    }
}

int16_t leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    // Only a minus is taken as a sign; a leading plus ends the number before it starts and gives
    // 0, as does a minus with no digit after it.
    if (i < n && text[i] == u'-') {
        negative = true;
        ++i;
    }
    // Reading ends at the first non-digit, so "12 pts" gives 12. For "99999999" the value stops
    // growing at 9999999, the last digit is passed over, and the result is 32767.
    long long value = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Stop growing once far out of range; the clamp below gives the bound.
        if (value <= 1000000)
            value = value * 10 + (text[i].unicode() - u'0');
    }
    return clampToInt16(negative ? -value : value);
}

Totals computeTotals(const std::array<QString, CategoryCount> &captions)
{
    int upper = 0;
    for (int r = row::Ones; r <= row::Sixes; ++r)
        upper += leadingNumber(captions[r]);
    int lower = 0;
    for (int r = row::ThreeOfAKind; r <= row::Chance; ++r)
        lower += leadingNumber(captions[r]);

    Totals t;
    t.upperSubtotal = int16_t(upper);
    // The bonus starts at 63, which is three dice of every face: 3 * (1 + 2 + 3 + 4 + 5 + 6). A
    // subtotal of 63 thus becomes 98, while 62 stays 62.
    t.upperBonus = t.upperSubtotal > 62 ? int16_t(35) : int16_t(0);
    t.upperTotal = int16_t(t.upperSubtotal + t.upperBonus);
    t.lowerTotal = int16_t(lower);
    t.grandTotal = int16_t(t.upperTotal + t.lowerTotal);
    return t;
}

int16_t gauge(const std::array<bool, 6> &used, const std::array<QString, 6> &captions)
{
    int g = 0;
    for (int i = 0; i < 6; ++i) {
        // An open row counts nothing, whatever its cell shows.
        if (used[i])
            g += leadingNumber(captions[i]) - 3 * (i + 1);
    }
    return int16_t(g);
}

int16_t topTenPlace(const std::array<int16_t, 12> &scores, int16_t total)
{
    // An equal score is not passed over: the newer entry goes above it.
    for (int16_t p = 1; p <= 10; ++p) {
        // The scan from the top relies on scores running from highest to lowest. With 200, 150,
        // 100 in the first places, a total of 150 takes place 2.
        if (total >= scores[p])
            return p;
    }
    return 0;
}

Help categoryHelp(int16_t row)
{
    struct Entry
    {
        const char *title;
        const char *lines;
        const char *points; // nullptr for the upper rows
    };
    static constexpr const char *AllDice = "(POINTS = Value of ALL dice.)";
    // Entries are picked by row number, so their order must match the row constants.
    static constexpr Entry table[CategoryCount] = {
        {"Ones Help", "The 'Ones' score is a total of all dice\rthat display a one.", nullptr},
        {"Twos Help", "The 'Twos' score is a total of all dice\rthat display a two.", nullptr},
        {"Threes Help", "The 'Threes' score is a total of all dice\rthat display a three.",
         nullptr},
        {"Fours Help", "The 'Fours' score is a total of all dice\rthat display a four.", nullptr},
        {"Fives Help", "The 'Fives' score is a total of all dice\rthat display a five.", nullptr},
        {"Sixes Help", "The 'Sixes' score is a total of all dice\rthat display a six.", nullptr},
        {"Three of a Kind Help",
         "For THREE OF A KIND, you must have at least\rthree of the same die faces.", AllDice},
        {"Four of a Kind Help",
         "For FOUR OF A KIND, you must have at least\rfour of the same die faces.", AllDice},
        {"Full House Help",
         "For a FULL HOUSE, three dice must show\rone value, while the other two dice "
         "show\ranother value.",
         "(POINTS = 25)"},
        {"Small Straight Help", "A SMALL STRAIGHT is a sequence of 4\rconsecutive die faces.",
         "(POINTS = 30)"},
        {"Large Straight Help", "A LARGE STRAIGHT is a sequence of 5\rconsecutive die faces.",
         "(POINTS = 40)"},
        {"Quintaro Help", "A QUINTARO is when all 5 of the dice show\rthe same value.",
         "(POINTS = 50)"},
        {"Chance Help", "CHANCE is the catch-all roll.  You can\rroll anything.", AllDice},
    };

    // A row without a category gets an empty title and prompt, and the table is never indexed out
    // of bounds.
    if (row < 0 || row >= CategoryCount)
        return {};
    const Entry &e = table[row];
    Help help;
    help.title = QString::fromLatin1(e.title);
    help.prompt = QString::fromLatin1(e.lines);
    if (e.points)
        help.prompt += QLatin1String("\r\r") + QLatin1String(e.points);
    return help;
}

std::optional<TopTenPlace> readTopTenPlace(seqfile::Reader &in)
{
    // A record's two fields stand on one line; a score alone on its line is damage.
    const std::optional<int16_t> score = in.nextInt16();
    // The separator is checked before the name is read, so a score with no comma after it does not
    // take the following field as its name.
    if (!score || in.lastEnd() != seqfile::End::Comma)
        return std::nullopt;
    const std::optional<seqfile::Field> name = in.next();
    if (!name)
        return std::nullopt;
    return TopTenPlace {*score, name->text};
}

std::optional<Color> colorFromText(const QString &text)
{
    // An optional minus sign and one to ten decimal digits, nothing else.
    const QStringView digits = QStringView(text).mid(text.startsWith(QLatin1Char('-')) ? 1 : 0);
    // all_of is true for an empty range, so the separate emptiness test is what turns away "" and
    // a lone "-".
    if (digits.isEmpty() || digits.size() > 10
        || !std::all_of(digits.begin(), digits.end(),
                        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return std::nullopt;
    bool ok = false;
    // Ten digits always fit in a qlonglong, so the range test sees the true value. "-0" passes as
    // 0, while "-1" and "16777216" are refused.
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < 0 || value > 0xFFFFFF)
        return std::nullopt;
    return Color(value);
}

} // namespace rules
