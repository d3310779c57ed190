#pragma once

// The game's two files: the top-ten file and the colors file, their names and the sequences that
// read and write them. Qt Core only, so that the tests and the fuzzers run what the game runs.

#include "platform/folder.h"

namespace gamefiles {

inline const seqfile::Names TopTen {QStringLiteral("hiscores.txt"), QStringLiteral("HiScores.txt")};
inline const seqfile::Names Colors {QStringLiteral("colors.txt"), QStringLiteral("Colors.txt")};

} // namespace gamefiles
