/*
 * Drops the current booster choice. Each selectable effect held by the boosters model is
 * cancelled, the model's selection is cleared, and an UNSELECTED_IN_MODEL event goes out with the
 * id taken from the triggering event. Without a boosters model there is nothing to cancel, but the
 * event is still sent.
 */
#include "genericswitcher/controller/command/UnselectBoosterCommand.h"

#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
UnselectBoosterCommand::UnselectBoosterCommand(Robotlegs::ServiceLocator& locator, const BoosterSelectEvent& event)
    : Robotlegs::Command(locator), boosterId(event.boosterId), boostersModel(locator.Resolve<SwitcherBoostersModel>())
{
}

void UnselectBoosterCommand::Execute()
{
    if (boostersModel != nullptr)
    {
        // A copy: cancelling must not see the list change under it.
        const CVector<SP<ISelectableBoosterEffect>> effects = boostersModel->selectableEffects;
        for (const SP<ISelectableBoosterEffect>& effect : effects)
            effect->Cancel();
        // Cleared before the event below, so its listeners run after the model has let go of the
        // selection.
        boostersModel->ClearSelection();
    }
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(BoosterSelectEvent(BoosterSelectEvent::UNSELECTED_IN_MODEL, boosterId));
}
} // namespace GenericSwitcher
