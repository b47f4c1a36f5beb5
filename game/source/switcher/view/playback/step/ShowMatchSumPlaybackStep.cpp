/*
 * Shows the sum of a match as a number that grows and fades over the matched tiles. Start creates
 * the scene, prints the sum, centres it on the box around the tiles and adds a tween for scale and
 * colour. COMPLETE is sent once the tween is added, and DESTROY follows when it ends. Without the
 * scene or the board layer, the step logs an error and ends at once.
 */
#include "switcher/view/playback/step/ShowMatchSumPlaybackStep.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/SwitcherView.h"

#include <climits>
#include <cstdio>

using GenericSwitcher::PlaybackStepEvent;

const CStringId ShowMatchSumPlaybackStep::SCENE("MatchSumDisplaySymbol");

ShowMatchSumPlaybackStep::ShowMatchSumPlaybackStep(SwitcherView& view, GenericSwitcher::TimelineManager& timelines,
                                                   const CVector<GenericSwitcher::TileCoordinates>& tiles,
                                                   unsigned int sum, IAssetManager& assets, ICoreSystems& coreSystems)
    : TimelineBasedPlaybackStep(timelines, true)
    , view(view)
    , assets(assets)
    , coreSystems(coreSystems)
    , tiles(tiles)
    , sum(sum)
{
}

// Takes the number off the layer if the step is destroyed while the tween is still running.
ShowMatchSumPlaybackStep::~ShowMatchSumPlaybackStep()
{
    if (CSceneObject* object = GetNumber())
        object->RemoveFromParent();
}

CSceneObject* ShowMatchSumPlaybackStep::GetNumber() const { return number ? number->Get() : nullptr; }

// Finds the centre of the smallest box around the tiles, not the average of their positions. For
// an L of (0, 0), (1, 0), (2, 0), (2, 1) and (2, 2), the corners are (0, 0) and (2, 2), so the
// number sits over (1, 1), which is not itself part of the match.
Math::CVector2f ShowMatchSumPlaybackStep::CalculateCenterPositionOfMatch() const
{
    // The minima start at the largest value and the maxima at 0, so the first tile replaces them
    // as needed. This needs at least one tile: with an empty list the starting values would go on
    // to GetPositionFromTile as coordinates.
    unsigned int minColumn = UINT_MAX;
    unsigned int minRow = UINT_MAX;
    unsigned int maxColumn = 0;
    unsigned int maxRow = 0;
    for (const GenericSwitcher::TileCoordinates& tile : tiles)
    {
        minColumn = tile.GetColumn() < minColumn ? tile.GetColumn() : minColumn;
        minRow = tile.GetRow() < minRow ? tile.GetRow() : minRow;
        maxColumn = tile.GetColumn() > maxColumn ? tile.GetColumn() : maxColumn;
        maxRow = tile.GetRow() > maxRow ? tile.GetRow() : maxRow;
    }
    const BoardView& board = view.GetBoardView();
    const Math::CVector2f first = board.GetPositionFromTile(GenericSwitcher::TileCoordinates(minColumn, minRow));
    const Math::CVector2f last = board.GetPositionFromTile(GenericSwitcher::TileCoordinates(maxColumn, maxRow));
    return Math::CVector2f(first.x + (last.x - first.x) / 2.0f, first.y + (last.y - first.y) / 2.0f);
}

void ShowMatchSumPlaybackStep::Start()
{
    CSceneObject* layer = view.GetBoardView().GetBoardObjectsLayer();
    number = assets.HasSceneObject(SCENE) ? assets.CreateSceneObject(SCENE) : SP<ManagedSceneObject>();
    CSceneObject* object = GetNumber();
    if (object == nullptr || layer == nullptr)
    {
        CLog::Error("ShowMatchSumPlaybackStep: no scene \"MatchSumDisplaySymbol\" or board layer; the sum %u is not "
                    "shown",
                    sum);
        DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY);
        return;
    }
    // A 32-bit unsigned value has at most ten digits, so 32 characters leave ample room for the
    // number and its terminator.
    char text[32];
    std::snprintf(text, sizeof(text), "%u", sum);
    CSceneObjectTextUtil::Print(coreSystems.GetFonts(), object, CStringId(), text, text);
    const Math::CVector2f centre = CalculateCenterPositionOfMatch();
    object->GetTransformation().translation.x = centre.x;
    object->GetTransformation().translation.y = centre.y;
    view.GetBoardView().ApplyBoardObjectScaleFactorToSceneObject(*object);
    layer->AddSceneObject(object, -1);
    object->GetTransformation().changed = true;

    // Read after the board's scale factor has been applied, so the growth is relative to the
    // fitted size. With a fitted scale of 0.5 and a GROWTH of 2, say, the tween would run from 0.5
    // to 1. The z scale is held.
    const Math::CVector3f scale = object->GetTransformation().scale;
    GenericSwitcher::TweenTransformationAnimationBuilder tween;
    tween.SetScale(scale, Math::CVector3f(GROWTH * scale.x, GROWTH * scale.y, scale.z))
        .SetDuration(SECONDS)
        .SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_IN_OUT)
        .SetOnComplete(
            [this]()
            {
                // The number is removed before the event is sent, since a handler of DESTROY may
                // delete the captured step.
                if (CSceneObject* shown = GetNumber())
                    shown->RemoveFromParent();
                DispatchStepEvent(PlaybackStepEvent::DESTROY);
            });
    // Alpha runs from 2 down to 0.25, not from 1 to 0. Blended evenly, it stays at 1 or more until
    // the eased progress reaches 1 / 1.75, about 0.57, so the number stays solid for the first
    // part and is still faintly visible when it is removed.
    tween.GetData().origin.materialColour = {1, object, CColorf(1.0f, 1.0f, 1.0f, 2.0f)};
    tween.GetData().destination.materialColour = {1, object, CColorf(1.0f, 1.0f, 1.0f, 0.25f)};
    const GenericSwitcher::InstanceIdComponent fresh;
    AddTween(fresh.GetInstanceId(), number, tween.Build());
    // Lets the playback go on while the number is still growing; the step itself has to stay alive
    // for the tween's callback.
    DispatchStepEvent(PlaybackStepEvent::COMPLETE);
}
