/*
 * Keeps the boosters and the selected one, finds boosters by type id with a linear search and
 * announces a selection as an event.
 */
#include "genericswitcher/model/SwitcherBoostersModel.h"

#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/model/SwitcherBooster.h"

namespace GenericSwitcher
{
SwitcherBoostersModel::SwitcherBoostersModel(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator) {}

SwitcherBoostersModel::~SwitcherBoostersModel()
{
    ClearSelection();
    ClearBoosters();
}

void SwitcherBoostersModel::AddBooster(const SP<SwitcherBooster>& booster)
{
    // Nulls are kept out here, which lets GetBoosterById use the entries without a check.
    if (!booster.IsNull())
        boosters.PushBack(booster);
}

void SwitcherBoostersModel::ClearBoosters()
{
    // Clear keeps the elements in storage; a fresh vector lets them go.
    boosters = CVector<SP<SwitcherBooster>>();
}

SP<SwitcherBooster> SwitcherBoostersModel::GetBoosterById(unsigned int typeId) const
{
    for (const SP<SwitcherBooster>& booster : boosters)
    {
        // When two boosters share a type id, the one added first is found.
        if (booster->GetTypeId() == typeId)
            return booster;
    }
    return SP<SwitcherBooster>();
}

bool SwitcherBoostersModel::HasBooster(unsigned int typeId) const
{
    const SP<SwitcherBooster> booster = GetBoosterById(typeId);
    // A listed booster with amount 0 does not count here, though IsBoosterAvailable returns true
    // for it.
    return !booster.IsNull() && booster->GetAmount() != 0;
}

bool SwitcherBoostersModel::IsBoosterAvailable(unsigned int typeId) const { return !GetBoosterById(typeId).IsNull(); }

void SwitcherBoostersModel::SelectBooster(const SP<SwitcherBooster>& booster)
{
    if (booster.IsNull())
        return;
    // Stored before the event goes out, so the model already holds the new selection when
    // listeners run.
    selectedBooster = booster;
    Dispatch(BoosterSelectEvent(BoosterSelectEvent::SELECTED_IN_MODEL, booster->GetTypeId()));
}

void SwitcherBoostersModel::ClearSelection()
{
    // Fresh values let go of the effects and the booster, as in ClearBoosters; no event tells of
    // the cleared selection.
    selectableEffects = CVector<SP<ISelectableBoosterEffect>>();
    selectedBooster = SP<SwitcherBooster>();
}
} // namespace GenericSwitcher
