/*
 * Handles the player's choice of a booster. A selectable booster is marked as selected in the
 * boosters model, and its effects that take cells are stored there for later tile clicks to fill.
 * A booster that is not selectable is used at once through an event. Unknown and blocked boosters
 * change nothing.
 */
#include "genericswitcher/controller/command/SelectBoosterCommand.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
SelectBoosterCommand::SelectBoosterCommand(Robotlegs::ServiceLocator& locator, const BoosterSelectEvent& event)
    : Robotlegs::Command(locator), boosterId(event.boosterId), boostersModel(locator.Resolve<SwitcherBoostersModel>())
{
}

void SelectBoosterCommand::Execute()
{
    const SP<SwitcherBooster> booster =
        boostersModel != nullptr ? boostersModel->GetBoosterById(boosterId) : SP<SwitcherBooster>();
    // Also reached when no boosters model is registered, so the model can be used without a test
    // further down.
    if (booster.IsNull())
    {
        CLog::Warning("SelectBoosterCommand: booster %u is not offered in this level; ignored", boosterId);
        return;
    }
    if (booster->IsSelectionBlocked())
        return;
    if (booster->IsSelectable())
    {
        boostersModel->SelectBooster(booster);
        CreateSelectableBoosterEffects(booster);
        return;
    }
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(UseBoosterEvent(UseBoosterEvent::USE_BOOSTER, boosterId, true));
}

void SelectBoosterCommand::CreateSelectableBoosterEffects(const SP<SwitcherBooster>& booster)
{
    CVector<SP<ISelectableBoosterEffect>> effects;
    for (const CString& className : booster->GetEffectClassNames())
    {
        const SP<IBoosterEffect> effect = booster->GetClass(className);
        // Effects that need no cells are passed over without a message, since tile clicks have
        // nothing to give them.
        if (effect.IsNull() || !effect->IsSelectable())
            continue;
        // The checked cast protects the static one below, which would hand out a wrong pointer for
        // an effect that calls itself selectable but is of another type.
        ISelectableBoosterEffect* selectable = dynamic_cast<ISelectableBoosterEffect*>(effect.Get());
        if (selectable == nullptr)
        {
            CLog::Error("Booster %u: effect \"%s\" says it is selectable but cannot take cells; left out",
                        booster->GetTypeId(), className.Get());
            continue;
        }
        effects.PushBack(SP<ISelectableBoosterEffect>::StaticCast(effect));
    }
    // Replaces the whole list, even with an empty one, so that effects of an earlier booster do
    // not receive this one's cells.
    boostersModel->selectableEffects = effects;
}
} // namespace GenericSwitcher
