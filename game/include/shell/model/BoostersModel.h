#pragma once
// The player's boosters as the last synchronisation found them, and the booster the player
// wants to use as soon as one is owned.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Actor.h"
#include "shell/model/Booster.h"
#include "vedozorari-common/items/ProductPackageType.h"

class BoostersModel : public Robotlegs::Actor
{
public:
    explicit BoostersModel(Robotlegs::ServiceLocator& locator)
        : Robotlegs::Actor(locator), boosterIdToUseAsSoonAsAvailable(0)
    {
    }

    CVector<SP<Booster>>& GetBoosters() { return boosters; }
    const CVector<SP<Booster>>& GetBoosters() const { return boosters; }

    // The first booster whose description has the id; empty when none.
    SP<Booster> GetBooster(unsigned int id) const;
    // The first booster sold by the package for either currency; empty when none.
    SP<Booster> GetBoosterWithPackageId(Vedozorari::ProductPackageType productPackageType) const;
    bool HasAtLeastOneBoosterWithId(unsigned int id) const;

    unsigned int GetBoosterIdToUseAsSoonAsAvailable() const { return boosterIdToUseAsSoonAsAvailable; }
    void SetBoosterIdToUseAsSoonAsAvailable(unsigned int id) { boosterIdToUseAsSoonAsAvailable = id; }

private:
    CVector<SP<Booster>> boosters;
    unsigned int boosterIdToUseAsSoonAsAvailable;
};
