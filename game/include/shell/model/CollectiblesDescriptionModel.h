#pragma once
// The collectibles the game knows, in their order, filled once at start-up.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "shell/model/CollectibleDescription.h"

class CollectiblesDescriptionModel
{
public:
    CVector<SP<CollectibleDescription>>& GetDescriptions() { return descriptions; }
    const CVector<SP<CollectibleDescription>>& GetDescriptions() const { return descriptions; }

    // The first with the id; empty when none.
    SP<CollectibleDescription> GetDescription(unsigned int id) const
    {
        for (int i = 0; i < descriptions.GetSize(); ++i)
        {
            if (descriptions[i]->GetId() == id)
                return descriptions[i];
        }
        return SP<CollectibleDescription>();
    }

private:
    CVector<SP<CollectibleDescription>> descriptions;
};
