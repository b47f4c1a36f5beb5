#pragma once
// A collaboration gate's slots as the client keeps them, and the gate's definition from the
// game data.

#include "core/containers/CVector.h"

namespace Derar
{
// Empty: friend id -1, not filled. Filled by a friend: the friend's core user id; by a
// purchase: -(its index + 1).
class CCollaborationSlot
{
public:
    CCollaborationSlot() = default;
    CCollaborationSlot(long long friendId, bool filled) : friendId(friendId), filled(filled) {}

    long long friendId = -1;
    bool filled = false;
};

class CCollaborationContainer
{
public:
    CCollaborationContainer() = default;
    CCollaborationContainer(int id, int slotCount) : id(id) { slots.Resize(slotCount > 0 ? slotCount : 0); }

    bool IsComplete() const
    {
        for (const CCollaborationSlot& slot : slots)
        {
            if (!slot.filled)
                return false;
        }
        return true;
    }

    int id = 0;
    CVector<CCollaborationSlot> slots;
};

class CCollaborationContainerDefinition
{
public:
    int id = 0;
    int slotCount = 0;
};
} // namespace Derar
