#include "wexmoorcommon/utils/WexmoorTweenFunctions.h"

#include "core/math/MathFunctions.h"

namespace WexmoorTweenFunctions
{
float Sine(float t)
{
    // Pi / 2 in single precision, as the curves were tuned with it.
    const float halfPi = 1.5707964f;
    return Math::Sin(t * halfPi);
}
} // namespace WexmoorTweenFunctions
