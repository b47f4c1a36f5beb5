#pragma once
// What a board step hands the level screen to send a collected piece flying to its item-target
// counter: the piece's look, where it starts on the screen, what it adds, and when. The level
// screen starts the flight (its counters are its own) and calls back once when it has landed.

#include "core/base/SP.h"
#include "core/math/CVector3f.h"
#include "core/strings/CStringId.h"

#include <functional>

namespace GenericSwitcher
{
class ViewFacet;
}

struct SItemTargetFlight
{
    SP<GenericSwitcher::ViewFacet> viewFacet;
    // The bone animation the flying copy plays.
    CStringId animationName;
    // In the level screen's coordinates.
    Math::CVector3f start;
    unsigned int typeId = 0;
    unsigned int itemValue = 0;
    // The level's growth rate (percent) once the piece has landed.
    unsigned int growthRate = 0;
    float delay = 0.0f;
    float duration = 0.0f;
};

// Starts one flight; arrived runs once, when it has landed. A step given no starter lets a
// collected piece land at once.
using ItemTargetFlightStarter = std::function<void(const SItemTargetFlight&, const std::function<void()>& arrived)>;
