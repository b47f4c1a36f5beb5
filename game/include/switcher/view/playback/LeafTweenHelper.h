#pragma once
// Builds the flight of a leaf, a small clip that flies in a straight line between two board
// positions turned to face its way (mirrored when it flies towards smaller x).

#include "core/base/SP.h"
#include "core/math/CVector3f.h"

#include <functional>

class ManagedSceneObject;

namespace GenericSwitcher
{
class ITweenTransformationAnimation;
}

class LeafTweenHelper
{
public:
    static constexpr float FLIGHT_SECONDS = 0.6f;

    // Turns the leaf at once and returns its 0.6 s flight; arrived is its completion. Both ends
    // are expected at the same depth.
    static SP<GenericSwitcher::ITweenTransformationAnimation> CreateLeafTween(const SP<ManagedSceneObject>& leaf,
                                                                              const Math::CVector3f& start,
                                                                              const Math::CVector3f& end,
                                                                              const std::function<void()>& arrived);
};
