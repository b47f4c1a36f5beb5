#pragma once
// The bundle's collections, in their order, filled once at start-up.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "shell/model/CollectionDescription.h"

class CollectionDescriptionsModel
{
public:
    CVector<SP<CollectionDescription>>& GetDescriptions() { return descriptions; }
    const CVector<SP<CollectionDescription>>& GetDescriptions() const { return descriptions; }

    // The first with the id; empty when none.
    SP<CollectionDescription> GetCollectionDescriptionById(unsigned int id) const
    {
        for (int i = 0; i < descriptions.GetSize(); ++i)
        {
            if (descriptions[i]->GetId() == id)
                return descriptions[i];
        }
        return SP<CollectionDescription>();
    }

private:
    CVector<SP<CollectionDescription>> descriptions;
};
