/*
 * Finds boosters by walking the model's list, by description id or by product package, and gives
 * an empty pointer when there is none. Each listed booster must exist and have a description, as
 * both are dereferenced.
 */
#include "shell/model/BoostersModel.h"

#include "shell/model/BoosterDescription.h"

SP<Booster> BoostersModel::GetBooster(unsigned int id) const
{
    for (int i = 0; i < boosters.GetSize(); ++i)
    {
        if (boosters[i]->GetDescription()->GetId() == id)
            return boosters[i];
    }
    return SP<Booster>();
}

SP<Booster> BoostersModel::GetBoosterWithPackageId(Vedozorari::ProductPackageType productPackageType) const
{
    const unsigned int package = static_cast<unsigned int>(productPackageType);
    for (int i = 0; i < boosters.GetSize(); ++i)
    {
        const BoosterDescription& description = *boosters[i]->GetDescription();
        // The hard or the soft currency package will do, and the first booster in the list wins.
        if (description.GetHardCurrencyProductPackageId() == package ||
            description.GetSoftCurrencyProductPackageId() == package)
            return boosters[i];
    }
    return SP<Booster>();
}

bool BoostersModel::HasAtLeastOneBoosterWithId(unsigned int id) const
{
    const SP<Booster> booster = GetBooster(id);
    // Being listed is not enough: a booster with an amount of 0 does not count.
    return booster && booster->GetAmount() > 0;
}
