/*
 * Creates a new piece above its tile and lets it fall into place. Start() lifts the created view
 * by a number of tiles and adds a tween back down; the tween's start and end callbacks switch the
 * animations. The step lasts until the piece lands, and COMPLETE and DESTROY are dispatched
 * together then.
 */
#include "switcher/view/playback/step/CreateItemOutOfPositionPlaybackStep.h"

#include "app/IAssetManager.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"
#include "wexmoorcommon/utils/WexmoorTweenFunctions.h"

using GenericSwitcher::PlaybackStepEvent;

namespace
{
const CStringId FALLING("falling");
const CStringId LANDING("landing");
} // namespace

void CreateItemOutOfPositionPlaybackStep::Start()
{
    IAssetManager* assets = GetBoardView().GetAssetManager();
    if (assets != nullptr && !viewFacet.IsNull())
        view = GetBoardView().CreateBoardObjectView(id, viewFacet->CreateSceneObject(*assets), tile, 0);
    // No tween can run without a scene object, and the tween's end is what finishes the step, so
    // the step is ended here instead.
    if (view.IsNull() || view->GetSceneObject() == nullptr)
    {
        DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY);
        return;
    }
    CTransformation& transformation = view->GetSceneObject()->GetTransformation();
    // A copy, not a reference: the translation is overwritten below, and the tween still needs the
    // resting place as its target.
    const Math::CVector3f landing = transformation.translation;
    // y grows downwards on the board: the piece starts that many tiles above its tile.
    const Math::CVector3f start(landing.x, landing.y - static_cast<float>(height) * GetBoardView().GetTileSize().y,
                                landing.z);
    // The piece is moved up right away, so it cannot be seen on its tile before the tween's first
    // update. With landing y 300, height 2 and a tile height of 64, the start is 300 - 128 = 172.
    transformation.translation = start;
    transformation.changed = true;

    GenericSwitcher::TweenTransformationAnimationBuilder builder;
    // The callbacks hold a raw pointer, which is good for as long as the view member keeps the
    // object.
    BoardObjectView* target = view.Get();
    // The time grows with the height: a fall of 128 pixels takes twice as long as one of 64.
    builder.SetTranslation(start, landing)
        .SetDuration((landing.y - start.y) * BOARD_OBJECT_VIEW_FALLING_SECONDS_PER_PIXEL)
        .SetEase(&WexmoorTweenFunctions::Sine, CTween::EASE_MODE_IN)
        .SetOnStart([this, target]() { OnStartDropping(*target); })
        .SetOnComplete([this, target]() { OnStopDropping(*target); });
    AddTween(id, *view, builder.Build());
}

void CreateItemOutOfPositionPlaybackStep::OnStartDropping(BoardObjectView& objectView)
{
    GenericSwitcher::AnimationController* controller = objectView.GetAnimationController();
    if (controller != nullptr && controller->HasAnimation(FALLING))
        controller->PlayAnimationLoop(FALLING);
}

// "landing" is only started here. The step ends without waiting for it.
void CreateItemOutOfPositionPlaybackStep::OnStopDropping(BoardObjectView& objectView)
{
    GenericSwitcher::AnimationController* controller = objectView.GetAnimationController();
    if (controller != nullptr && controller->HasAnimation(LANDING))
        controller->PlayAnimationOnce(LANDING);
    DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
