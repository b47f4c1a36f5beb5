#pragma once
// The boosters the player can use in the level, the one selected, and the selected booster's
// effects that still wait for cells on the board.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/effect/ISelectableBoosterEffect.h"
#include "genericswitcher/model/IModel.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
class SwitcherBooster;

class SwitcherBoostersModel : public Robotlegs::Actor, public IModel
{
public:
    explicit SwitcherBoostersModel(Robotlegs::ServiceLocator& locator);
    ~SwitcherBoostersModel() override;

    void AddBooster(const SP<SwitcherBooster>& booster);
    void ClearBoosters();
    const CVector<SP<SwitcherBooster>>& GetBoosters() const { return boosters; }
    // The first booster with the id, else empty.
    SP<SwitcherBooster> GetBoosterById(unsigned int typeId) const;
    // Known and owned at least once.
    bool HasBooster(unsigned int typeId) const;
    // Known, whatever the amount.
    bool IsBoosterAvailable(unsigned int typeId) const;

    // Announces SELECTED_IN_MODEL; the waiting effects are left as they are.
    void SelectBooster(const SP<SwitcherBooster>& booster);
    const SP<SwitcherBooster>& GetSelectedBooster() const { return selectedBooster; }
    // Drops the selection and its waiting effects; announces nothing.
    void ClearSelection();

    bool HasGameState() const override { return false; }
    void FromJsonObject(const Json::CJsonNode&) override {}
    void ToJsonObject(Json::CJsonNode&) const override {}
    const char* GetModelId() const override { return "SwitcherBoostersModel"; }

    // The selected booster's effects waiting for cells; the booster commands replace and read it.
    CVector<SP<ISelectableBoosterEffect>> selectableEffects;

private:
    CVector<SP<SwitcherBooster>> boosters;
    SP<SwitcherBooster> selectedBooster;
};
} // namespace GenericSwitcher
