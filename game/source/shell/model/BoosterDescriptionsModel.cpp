/*
 * Stores booster descriptions in a hash map under their ids. A lookup by id goes through the hash,
 * while those by product package and by item type walk the entries and return the first match.
 * Each lookup gives an empty pointer when nothing matches.
 */
#include "shell/model/BoosterDescriptionsModel.h"

namespace
{
unsigned long IdentityHash(unsigned int key) { return key; }
} // namespace

BoosterDescriptionsModel::BoosterDescriptionsModel(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator), descriptions(&IdentityHash, 20, true)
{
}

void BoosterDescriptionsModel::AddDescription(const SP<BoosterDescription>& description)
{
    // The description must not be null, as its id is read for the key. A second one with the same
    // id takes the place of the first.
    descriptions[description->GetId()] = description;
}

SP<BoosterDescription> BoosterDescriptionsModel::GetDescription(unsigned int boosterId) const
{
    const SP<BoosterDescription>* description = descriptions.Get(boosterId);
    return description != nullptr ? *description : SP<BoosterDescription>();
}

SP<BoosterDescription>
BoosterDescriptionsModel::GetDescriptionByProductPackageId(Vedozorari::ProductPackageType productPackageType) const
{
    const unsigned int package = static_cast<unsigned int>(productPackageType);
    const CVector<CHashMap<unsigned int, SP<BoosterDescription>>::SEntry>& entries = descriptions.GetEntries();
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        const SP<BoosterDescription>& description = entries[i].value;
        // Either currency's package identifies the booster, and entries without a description are
        // passed over.
        if (description && (description->GetHardCurrencyProductPackageId() == package ||
                            description->GetSoftCurrencyProductPackageId() == package))
            return description;
    }
    return SP<BoosterDescription>();
}

SP<BoosterDescription> BoosterDescriptionsModel::GetDescriptionByItemTypeId(long long itemTypeId) const
{
    for (const auto& entry : descriptions.GetEntries())
    {
        // Widening the stored id, rather than narrowing the argument, keeps a large itemTypeId
        // from matching by its low bits alone.
        if (entry.value && static_cast<long long>(entry.value->GetItemTypeId()) == itemTypeId)
            return entry.value;
    }
    return SP<BoosterDescription>();
}
