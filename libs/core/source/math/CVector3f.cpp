/*
 * Defines the shared 3D vector with all three components at zero.
 */
#include "core/math/CVector3f.h"

namespace Math
{
const CVector3f CVector3f::Zero(0.0f, 0.0f, 0.0f);
}
