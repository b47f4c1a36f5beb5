#pragma once
// One collectible: its item type id and the platform's name for it.

#include "core/base/SP.h"
#include "core/strings/CString.h"
#include "vedozorari-common/items/ItemType.h"

class CollectibleDescription
{
public:
    explicit CollectibleDescription(unsigned int id)
        : id(id), name(new CString(Vedozorari::getNameFromItemType(static_cast<Vedozorari::ItemType>(id))))
    {
    }

    unsigned int GetId() const { return id; }
    const SP<CString>& GetName() const { return name; }

private:
    unsigned int id;
    SP<CString> name;
};
