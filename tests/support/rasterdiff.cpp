/*
 * Compares two images pixel by pixel and sorts each difference by where it lies in the reference.
 * Sizes are checked first, then both images are brought to one format. A flat pixel may not differ
 * at all, any other may differ up to the tolerance. The result holds counts, the largest
 * difference and the first problem found.
 */
#include "tests/support/rasterdiff.h"

#include <algorithm>
#include <cstdlib>

namespace rasterdiff {

namespace {

// The largest single channel decides, not the sum: differences of 2, 3, 0 and 1 give 3.
int ChannelDistance(QRgb A, QRgb B)
{
    return std::max({std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)),
                     std::abs(qBlue(A) - qBlue(B)), std::abs(qAlpha(A) - qAlpha(B))});
}

bool IsFlat(const QImage& Image, int X, int Y)
{
    const QRgb Centre = Image.pixel(X, Y);
    for (int Dy = -1; Dy <= 1; ++Dy)
        for (int Dx = -1; Dx <= 1; ++Dx) {
            const int Nx = X + Dx;
            const int Ny = Y + Dy;
            // Neighbours outside the image are left out, so a corner pixel is judged by the four
            // pixels that exist.
            if (Nx < 0 || Ny < 0 || Nx >= Image.width() || Ny >= Image.height())
                continue;
            if (Image.pixel(Nx, Ny) != Centre)
                return false;
        }
    return true;
}

}  // namespace

Result Compare(const QImage& Reference, const QImage& Candidate, int Tolerance)
{
    Result R;
    // Two null images have equal sizes but still don't match.
    R.SameSize = Reference.size() == Candidate.size() && !Reference.isNull();
    if (!R.SameSize) {
        R.FirstProblem = QStringLiteral("size %1x%2 against %3x%4")
                             .arg(Reference.width())
                             .arg(Reference.height())
                             .arg(Candidate.width())
                             .arg(Candidate.height());
        return R;
    }
    // Compared as straight ARGB: both formats of one picture give the same values.
    const QImage Ref = Reference.convertToFormat(QImage::Format_ARGB32);
    const QImage Cand = Candidate.convertToFormat(QImage::Format_ARGB32);
    for (int Y = 0; Y < Ref.height(); ++Y)
        for (int X = 0; X < Ref.width(); ++X) {
            const int Levels = ChannelDistance(Ref.pixel(X, Y), Cand.pixel(X, Y));
            // Taken before the tolerance is applied, so it includes differences that are let
            // through.
            R.MaxLevels = std::max(R.MaxLevels, Levels);
            if (Levels == 0)
                continue;
            // Flatness is read from the reference alone. With a tolerance of 4, a difference of 3
            // passes at an edge and counts as a mismatch in a flat area.
            const bool Flat = IsFlat(Ref, X, Y);
            if (!Flat && Levels <= Tolerance)
                continue;
            ++(Flat ? R.FlatMismatches : R.OverTolerance);
            if (R.FirstProblem.isEmpty())
                R.FirstProblem = QStringLiteral("%1 pixel at %2,%3 differs by %4 levels")
                                     .arg(Flat ? QStringLiteral("flat") : QStringLiteral("edge"))
                                     .arg(X)
                                     .arg(Y)
                                     .arg(Levels);
        }
    return R;
}

}  // namespace rasterdiff
