/*
 * Defines the shared 2D vector with both components at zero.
 */
#include "core/math/CVector2f.h"

namespace Math
{
const CVector2f CVector2f::Zero(0.0f, 0.0f);
}
