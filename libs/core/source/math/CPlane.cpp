#include "core/math/CPlane.h"

#include "core/math/MathFunctions.h"

namespace Math
{
void CPlane::Normalize()
{
    const float n = Sqrt(a * a + b * b + c * c);
    // A degenerate plane (from a degenerate matrix) stays zero, which every point passes,
    // rather than turning into NaNs that no point passes.
    if (n == 0.0f)
        return;
    a /= n;
    b /= n;
    c /= n;
    d /= n;
}
} // namespace Math
