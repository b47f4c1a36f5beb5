/*
 * Fills the effect mapping with a factory for each booster effect class, then turns the booster
 * descriptions of the startup parameters into GrellSwitcherBooster objects and adds them to the
 * boosters model. The mapping is filled first because each booster is constructed with it. The
 * mapping, the parameters and the model all come from the service locator, and a null one ends the
 * work early.
 */
#include "switcher/controller/PopulateSwitcherBoostersModelCommand.h"

#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/model/SwitcherStartupParameters.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/GrellSwitcherBooster.h"
#include "switcher/model/effect/AddBonusQuantityToAllItemTargetsBoosterEffect.h"
#include "switcher/model/effect/AddChameleonBoosterEffect.h"
#include "switcher/model/effect/AddMovesBoosterEffect.h"
#include "switcher/model/effect/HorizontalRemoveItemBoosterEffect.h"
#include "switcher/model/effect/RemoveAllItemsWithSameIdBoosterEffect.h"
#include "switcher/model/effect/ShovelBoosterEffect.h"
#include "switcher/model/effect/TransformGrumpyTuberkinsBoosterEffect.h"
#include "switcher/model/effect/WhirlwindBoosterEffect.h"

namespace
{
// Maps the key made from className to a factory that builds a new T on each call. The factory
// holds the locator by reference, so the locator must live as long as the mapping can be asked for
// effects. The name is plain text, so it has to be kept in step with T by hand.
template <typename T>
void Register(GenericSwitcher::SwitcherBooster::EffectMapping& mapping, Robotlegs::ServiceLocator& locator,
              const char* className)
{
    mapping.AddTypeMapping(GenericSwitcher::SwitcherBooster::KeyOf(className),
                           [&locator]() { return SP<GenericSwitcher::IBoosterEffect>(MakeSP<T>(locator)); });
}
} // namespace

void PopulateSwitcherBoostersModelCommand::RegisterBoosterEffects(
    GenericSwitcher::SwitcherBooster::EffectMapping& mapping, Robotlegs::ServiceLocator& locator)
{
    Register<HorizontalRemoveItemBoosterEffect>(mapping, locator, "HorizontalRemoveItemBoosterEffect");
    Register<ShovelBoosterEffect>(mapping, locator, "ShovelBoosterEffect");
    Register<AddBonusQuantityToAllItemTargetsBoosterEffect>(mapping, locator,
                                                            "AddBonusQuantityToAllItemTargetsBoosterEffect");
    Register<RemoveAllItemsWithSameIdBoosterEffect>(mapping, locator, "RemoveAllItemsWithSameIdBoosterEffect");
    Register<AddMovesBoosterEffect>(mapping, locator, "AddMovesBoosterEffect");
    Register<AddChameleonBoosterEffect>(mapping, locator, "AddChameleonBoosterEffect");
    Register<TransformGrumpyTuberkinsBoosterEffect>(mapping, locator, "TransformGrumpyTuberkinsBoosterEffect");
    Register<WhirlwindBoosterEffect>(mapping, locator, "WhirlwindBoosterEffect");
}

PopulateSwitcherBoostersModelCommand::PopulateSwitcherBoostersModelCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , startupParameters(locator.Resolve<GenericSwitcher::SwitcherStartupParameters>())
    , boostersModel(locator.Resolve<GenericSwitcher::SwitcherBoostersModel>())
{
}

void PopulateSwitcherBoostersModelCommand::Execute()
{
    GenericSwitcher::SwitcherBooster::EffectMapping* effects =
        locator.Resolve<GenericSwitcher::SwitcherBooster::EffectMapping>();
    if (effects == nullptr)
        return;
    // Registration comes before the check of the other two objects, so the effects are mapped even
    // when there are no boosters to add.
    RegisterBoosterEffects(*effects, locator);
    if (startupParameters == nullptr || boostersModel == nullptr)
        return;
    const CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>& boosters = startupParameters->GetBoosters();
    for (int i = 0; i < boosters.GetSize(); ++i)
    {
        // Null entries are skipped and the order is kept: a list of A, null, B adds A and then B.
        if (boosters[i])
            boostersModel->AddBooster(
                SP<GenericSwitcher::SwitcherBooster>(new GrellSwitcherBooster(*boosters[i], *effects)));
    }
}
