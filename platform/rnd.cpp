#include "platform/rnd.h"

#include <chrono>
#include <random>

ClockRnd::ClockRnd()
    : generator(QRandomGenerator::securelySeeded())
{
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
