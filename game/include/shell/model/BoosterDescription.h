#pragma once
// One booster type as the bundle's booster list describes it: its id, name, item type, the two
// product packages that sell it and the effects it has in a level.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"

class BoosterDescription
{
public:
    BoosterDescription(unsigned int id, const char* name, unsigned int itemTypeId,
                       unsigned int hardCurrencyProductPackageId, unsigned int softCurrencyProductPackageId)
        : id(id)
        , name(name)
        , itemTypeId(itemTypeId)
        , hardCurrencyProductPackageId(hardCurrencyProductPackageId)
        , softCurrencyProductPackageId(softCurrencyProductPackageId)
        , flag(false)
    {
    }

    unsigned int GetId() const { return id; }
    const CString& GetName() const { return name; }
    unsigned int GetItemTypeId() const { return itemTypeId; }
    unsigned int GetHardCurrencyProductPackageId() const { return hardCurrencyProductPackageId; }
    unsigned int GetSoftCurrencyProductPackageId() const { return softCurrencyProductPackageId; }
    const CVector<CString>& GetEffectClassNames() const { return effectClassNames; }
    void AddEffectClassName(const char* effectClassName) { effectClassNames.PushBack(CString(effectClassName)); }

private:
    unsigned int id;
    CString name;
    unsigned int itemTypeId;
    unsigned int hardCurrencyProductPackageId;
    unsigned int softCurrencyProductPackageId;
    // Never set; kept for the description's layout.
    bool flag;
    CVector<CString> effectClassNames;
};
