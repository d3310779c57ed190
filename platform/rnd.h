#pragma once

#include <QRandomGenerator>

// The dice's random numbers, behind an interface so that tests can fix the faces.
class Rnd
{
public:
    virtual ~Rnd() = default;
    // Reseed from the clock.
    virtual void randomize() = 0;
    // The next value r, 0 <= r < 1.
    virtual float next() = 0;
};

// The game's generator. A reseed mixes a high-resolution clock with the generator's own state,
// so reseeding many times within one click never repeats the same sequence.
class ClockRnd : public Rnd
{
public:
    ClockRnd();
    void randomize() override;
    float next() override;

private:
    QRandomGenerator generator;
};
