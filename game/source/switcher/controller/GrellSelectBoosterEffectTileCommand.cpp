/*
 * Handles the choice of a tile for the selected booster, either tapped by the player or proposed
 * at the start. A tap goes to IsTileValidForBooster and, if no effect takes it, to RefuseTile; a
 * proposal goes to SetBoosterInitialSelection, which may try further cells. The effects in
 * boostersModel judge and keep the tile, and TileCoordinatesSelectEvent reports the outcome.
 */
#include "switcher/controller/GrellSelectBoosterEffectTileCommand.h"

#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/TileCoordinatesSelectEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace
{
// The middle of the board, where the first proposal is made, and the rings tried around it.
const unsigned int MIDDLE = 4;
// Each pair holds the lowest and highest coordinate of a square around the middle: {2, 6} lies two
// cells away from 4 on either side.
const unsigned int RINGS[][2] = {{3, 5}, {2, 6}, {1, 7}};
} // namespace

GrellSelectBoosterEffectTileCommand::GrellSelectBoosterEffectTileCommand(
    Robotlegs::ServiceLocator& locator, const GenericSwitcher::BoosterEffectTileClickedEvent& event,
    bool initialSelection)
    : Robotlegs::Command(locator)
    , tile(event.tile)
    , boostersModel(locator.Resolve<GenericSwitcher::SwitcherBoostersModel>())
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , initialSelection(initialSelection)
{
}

void GrellSelectBoosterEffectTileCommand::Execute()
{
    if (!initialSelection)
    {
        if (!IsTileValidForBooster(tile))
            RefuseTile(tile);
        return;
    }
    SetBoosterInitialSelection();
    // Cleared only after the proposal, because IsTileValidForBooster reads the flag while it
    // builds the event.
    initialSelection = false;
}

// More than a question: a true answer means that an effect has already stored the tile and that
// the selection was announced. Call it only for a tile that is meant to be taken.
bool GrellSelectBoosterEffectTileCommand::IsTileValidForBooster(const GenericSwitcher::TileCoordinates& candidate)
{
    if (boostersModel == nullptr || !boostersModel->GetSelectedBooster())
        return false;
    const unsigned int boosterId = boostersModel->GetSelectedBooster()->GetTypeId();
    // A copy: accepting a tile may reach code that replaces the model's list.
    const CVector<SP<GenericSwitcher::ISelectableBoosterEffect>> effects = boostersModel->selectableEffects;
    for (int i = 0; i < effects.GetSize(); ++i)
    {
        // The first effect that accepts the tile gets it; the effects after it are not asked.
        if (!effects[i] || !effects[i]->IsSelectedTileCoordinatesValid(candidate, boosterId))
            continue;
        effects[i]->AddSelectedTileCoordinates(candidate);
        // The event's last argument is true for a player's tap and false for a proposal.
        if (dispatcher != nullptr)
            dispatcher->DispatchEvent(TileCoordinatesSelectEvent(TileCoordinatesSelectEvent::TILE_SELECTED,
                                                                 MakeSP<GenericSwitcher::TileCoordinates>(candidate),
                                                                 !initialSelection));
        return true;
    }
    return false;
}

void GrellSelectBoosterEffectTileCommand::RefuseTile(const GenericSwitcher::TileCoordinates& candidate)
{
    // A tap off the board names no tile; it is not an answer to the booster.
    if (boostersModel == nullptr || !boostersModel->GetSelectedBooster() || board == nullptr ||
        candidate.GetColumn() >= board->GetNumberOfColumns() || candidate.GetRow() >= board->GetNumberOfRows())
        return;
    // The player aimed elsewhere: the tile proposed or tapped before is no longer theirs to confirm.
    const CVector<SP<GenericSwitcher::ISelectableBoosterEffect>> effects = boostersModel->selectableEffects;
    // All effects are cancelled, not just one, since any of them may hold the earlier tile.
    for (int i = 0; i < effects.GetSize(); ++i)
    {
        if (effects[i])
            effects[i]->Cancel();
    }
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(TileCoordinatesSelectEvent(TileCoordinatesSelectEvent::TILE_REFUSED,
                                                             MakeSP<GenericSwitcher::TileCoordinates>(candidate)));
}

bool GrellSelectBoosterEffectTileCommand::IsSwappableOnTile(const GenericSwitcher::TileCoordinates& candidate)
{
    if (board == nullptr)
        return false;
    const CVector<SP<GenericSwitcher::SwappableFacet>>& swappables = board->GetSwappables();
    for (int i = 0; i < swappables.GetSize(); ++i)
    {
        if (swappables[i]->HasTileCoordinatesColumnAndRow(candidate.GetColumn(), candidate.GetRow()))
            return true;
    }
    return false;
}

void GrellSelectBoosterEffectTileCommand::SetBoosterInitialSelection()
{
    // The order matters: the look for a swappable changes nothing, while the second call selects
    // the tile. Swapped round, a tile without a swappable could be selected.
    if (IsSwappableOnTile(tile) && IsTileValidForBooster(tile))
        return;
    // The rings lie around the middle, so they are tried only if the proposal was the middle
    // itself. Any other tile that fails is dropped without a replacement or a refusal.
    if (tile != GenericSwitcher::TileCoordinates(MIDDLE, MIDDLE))
        return;
    for (const unsigned int(&ring)[2] : RINGS)
    {
        const unsigned int lo = ring[0];
        const unsigned int hi = ring[1];
        // Only the corners and the middles of the sides are tried. For {3, 5} these are (3,4),
        // (3,3), (4,3), (5,3), (5,4), (5,5), (4,5) and (3,5); in the wider rings cells such as
        // (2,3) are left out.
        const GenericSwitcher::TileCoordinates cells[] = {{lo, MIDDLE}, {lo, lo}, {MIDDLE, lo}, {hi, lo},
                                                          {hi, MIDDLE}, {hi, hi}, {MIDDLE, hi}, {lo, hi}};
        for (const GenericSwitcher::TileCoordinates& cell : cells)
        {
            // The first cell accepted ends the search, so a nearer ring wins over a wider one.
            if (IsSwappableOnTile(cell) && IsTileValidForBooster(cell))
                return;
        }
    }
}
