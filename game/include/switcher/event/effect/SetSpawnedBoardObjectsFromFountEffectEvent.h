#pragma once
// A removed fount sprayed water crops over pieces of the board and left a spent fount.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
class RemovableFacet;
} // namespace GenericSwitcher

class SetSpawnedBoardObjectsFromFountEffectEvent : public Flash::Event
{
public:
    static constexpr CStringId SET_SPAWNED_BOARD_OBJECTS_FROM_FOUNT_EFFECT{
        "SetSpawnedBoardObjectsFromFountEffectEvent::SET_SPAWNED_BOARD_OBJECTS_FROM_FOUNT_EFFECT"};

    SetSpawnedBoardObjectsFromFountEffectEvent(const CStringId& type,
                                               const CVector<SP<GenericSwitcher::BoardObjectFacet>>& replaced,
                                               const CVector<SP<GenericSwitcher::BoardObjectFacet>>& created,
                                               const SP<GenericSwitcher::RemovableFacet>& fount,
                                               const SP<GenericSwitcher::BoardObjectFacet>& spentFount)
        : Flash::Event(type), replaced(replaced), created(created), fount(fount), spentFount(spentFount)
    {
    }

    // The replaced pieces and their replacements, in the same order.
    CVector<SP<GenericSwitcher::BoardObjectFacet>> replaced;
    CVector<SP<GenericSwitcher::BoardObjectFacet>> created;
    SP<GenericSwitcher::RemovableFacet> fount;
    // Empty when it could not be made.
    SP<GenericSwitcher::BoardObjectFacet> spentFount;
};
