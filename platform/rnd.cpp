#include "platform/rnd.h"

#include <chrono>
#include <iterator>
#include <random>

ClockRnd::ClockRnd()
{
    // A few words from the system's source seed the dice well enough; filling the generator's
    // whole state from it takes a noticeable part of start-up on some machines.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    std::seed_seq seed(std::begin(words), std::end(words));
    generator.seed(seed);
}

void ClockRnd::randomize()
{
    const auto ticks = quint64(std::chrono::steady_clock::now().time_since_epoch().count());
    const quint64 own = generator.generate64();
    std::seed_seq seed {quint32(ticks), quint32(ticks >> 32), quint32(own), quint32(own >> 32)};
    generator.seed(seed);
}

float ClockRnd::next()
{
    // 24 random bits make every float in [0, 1) a multiple of 2^-24, never 1 itself.
    return float(generator.generate() >> 8) * (1.0f / 16777216.0f);
}
