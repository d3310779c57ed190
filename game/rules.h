#pragma once

// The game's arithmetic, free of widgets: the windows read their controls, call these and write
// the results back. Category rows follow the score sheet: 0-5 Ones to Sixes, 6 3 of a kind,
// 7 4 of a kind, 8 Full House, 9 Sm. Straight, 10 Lg. Straight, 11 Quintaro, 12 Chance,
// 13-18 the totals.

#include "platform/color.h"
#include "platform/seqfile.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace rules {

constexpr int16_t DiceCount = 5;
constexpr int16_t CategoryCount = 13;
constexpr int16_t RowCount = 19;
constexpr int16_t NoUndoMarker = 99;

namespace row {
constexpr int16_t Ones = 0, Sixes = 5, ThreeOfAKind = 6, FourOfAKind = 7, FullHouse = 8,
                  SmallStraight = 9, LargeStraight = 10, Quintaro = 11, Chance = 12,
                  Subtotal = 13, Bonus = 14, TotalTop = 15, TotalBottom = 16, TotalTopAgain = 17,
                  GrandTotal = 18;
}

using Dice = std::array<int16_t, DiceCount>;
// Index 1 to 6 is the count of that face; index 0 is unused.
using FaceCounts = std::array<int16_t, 7>;

// A die's face from a random value r in [0, 1): 1 plus the whole part of 6 * r, in double.
int16_t faceFromRandom(float r);

// How many dice show each face; faces outside 1 to 6 are not counted.
FaceCounts countFaces(const Dice &dice);

// Which of the thirteen categories the dice qualify for (Chance always does).
std::array<bool, CategoryCount> qualifyingCategories(const Dice &dice);

// The score entered for category `row` (0 to 12). `labelRed` says whether the category's label
// is marked as qualifying; rows 6 to 11 score only when it is.
int16_t categoryScore(int16_t row, const Dice &dice, const FaceCounts &counts, bool labelRed);

// A caption read as a number: its leading decimal number, an empty or non-numeric text being 0.
int16_t leadingNumber(const QString &text);

struct Totals
{
    int16_t upperSubtotal = 0;
    int16_t upperBonus = 0;
    int16_t upperTotal = 0;
    int16_t lowerTotal = 0;
    int16_t grandTotal = 0;
};

// The totals from the captions of the thirteen category cells.
Totals computeTotals(const std::array<QString, CategoryCount> &captions);

// The upper-section gauge: for each used upper row, its score less three dice of its face.
int16_t gauge(const std::array<bool, 6> &used, const std::array<QString, 6> &captions);

// The top-ten place (1 to 10) a total enters: the first place whose score it reaches or passes;
// 0 when it ranks nowhere. `scores` is indexed by place, index 0 unused.
int16_t topTenPlace(const std::array<int16_t, 12> &scores, int16_t total);

// One place of the top-ten file: a score and a name on one line. Empty at a damaged or missing
// record, where reading the file stops.
struct TopTenPlace
{
    int16_t score = 0;
    QString name;
};
std::optional<TopTenPlace> readTopTenPlace(seqfile::Reader &in);

// A field of the colors file as a color the board can show: a decimal number from 0 to 0xFFFFFF.
std::optional<Color> colorFromText(const QString &text);

struct Help
{
    QString title;
    QString prompt; // lines joined by a lone carriage return
};

// The help box of category `row` (0 to 12).
Help categoryHelp(int16_t row);

} // namespace rules
