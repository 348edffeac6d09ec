#pragma once

// Compares two drawings of the same picture made on different machines. Qt's
// rasteriser rounds antialiased edges and gradients differently by CPU (AVX2
// against AVX-512 gives one level here and there), so those pixels may differ by
// a few levels. A pixel whose whole 3 x 3 neighbourhood in the reference is one
// colour lies in a flat area that no antialiasing touches: it must match exactly,
// as must the size and the format.

#include <QImage>
#include <QString>

namespace rasterdiff {

struct Result {
    bool SameSize = false;
    int FlatMismatches = 0;  // flat pixels that differ at all
    int OverTolerance = 0;   // other pixels that differ by more than the tolerance
    int MaxLevels = 0;       // the largest difference of one channel anywhere
    QString FirstProblem;    // where and how, for the failure message

    bool Matches() const { return SameSize && FlatMismatches == 0 && OverTolerance == 0; }
};

// The levels per channel (alpha included) that an antialiased pixel may differ by.
inline constexpr int DefaultTolerance = 4;

Result Compare(const QImage& Reference, const QImage& Candidate, int Tolerance = DefaultTolerance);

}  // namespace rasterdiff
