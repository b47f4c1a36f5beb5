/*
 * Passes a clicked cell to the effects of the selected booster and uses the booster once none of
 * them needs more cells. The effects are those stored in the boosters model when the booster was
 * selected, and they are filled in list order.
 */
#include "genericswitcher/controller/command/SelectBoosterEffectTileCommand.h"

#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
SelectBoosterEffectTileCommand::SelectBoosterEffectTileCommand(Robotlegs::ServiceLocator& locator,
                                                               const BoosterEffectTileClickedEvent& event)
    : Robotlegs::Command(locator), tile(event.tile), boostersModel(locator.Resolve<SwitcherBoostersModel>())
{
}

void SelectBoosterEffectTileCommand::Execute()
{
    if (boostersModel == nullptr)
        return;
    const SP<SwitcherBooster> selected = boostersModel->GetSelectedBooster();
    const unsigned int boosterId = selected.IsNull() ? 0 : selected->GetTypeId();
    const CVector<SP<ISelectableBoosterEffect>> effects = boostersModel->selectableEffects;
    for (const SP<ISelectableBoosterEffect>& effect : effects)
    {
        // A cell the effect refuses is not added; the effect then still needs one, and the command
        // returns to wait for another click.
        if (effect->NeedsMoreTileCoordinates() && effect->IsSelectedTileCoordinatesValid(tile, boosterId))
            effect->AddSelectedTileCoordinates(tile);
        // A click that completes one effect goes on to the next, so two effects needing one cell
        // each can both be filled by one click.
        if (effect->NeedsMoreTileCoordinates())
            return;
    }
    if (!selected.IsNull() && dispatcher != nullptr)
        dispatcher->DispatchEvent(UseBoosterEvent(UseBoosterEvent::USE_BOOSTER, boosterId, true));
}
} // namespace GenericSwitcher
