/*
 * Plays the board shuffle: a banner slides in, then the pieces fly to their new tiles while two
 * clips play and the banner slides out. The step ends only when the pieces, the clips and the
 * banner are all done, in whatever order they finish. Each of them reports to
 * CheckForPlaybackStepCompletion, which compares the counters with the expected numbers. Anything
 * missing is counted as finished, so an absent scene or track cannot stall the playback.
 */
#include "switcher/view/playback/step/ShuffleItemsPlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/animation/EffectsPlayer.h"
#include "genericswitcher/view/animation/TransformAnimationController.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "robotlegs/View.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "wexmoorcommon/sound/SoundService.h"

#include <algorithm>

using GenericSwitcher::AnimationController;
using GenericSwitcher::AnimationControllerEvent;

const CStringId ShuffleItemsPlaybackStep::BANNER_SCENE("tootlet_shuffle_message");
const CStringId ShuffleItemsPlaybackStep::BIRD_SCENE("shuffle_tootlet");
const CStringId ShuffleItemsPlaybackStep::FEATHER_SCENE("shuffle_feather");
const CStringId ShuffleItemsPlaybackStep::SLIDE_IN("SlideIn");
const CStringId ShuffleItemsPlaybackStep::SLIDE_OUT("SlideOut");
const CStringId ShuffleItemsPlaybackStep::FLYING("flying");

ShuffleItemsPlaybackStep::ShuffleItemsPlaybackStep(GenericSwitcher::TimelineManager& timelines, BoardView& boardView,
                                                   IAssetManager& assets, ICoreSystems& coreSystems,
                                                   const CVector<unsigned int>& ids,
                                                   const CVector<GenericSwitcher::TileCoordinates>& tiles)
    : BoardPlaybackStep(timelines, boardView, true)
    , board(boardView)
    , assets(assets)
    , coreSystems(coreSystems)
    , ids(ids)
    , tiles(tiles)
    , pieceCount(0)
    , piecesArrived(0)
    , clipsFinished(0)
    , bannerOut(false)
    , completed(false)
    , bannerAnimations(nullptr)
    , inListener([this](const CSceneObject* object, const CStringId& name)
                 { OnShuffleTextAnimationInComplete(object, name); },
                 SLIDE_IN, nullptr)
    , outListener([this](const CSceneObject* object, const CStringId& name)
                  { OnShuffleTextAnimationOutComplete(object, name); },
                  SLIDE_OUT, nullptr)
    , listenedTrack(nullptr)
    , listened(nullptr)
{
    // ids and tiles are paired by index, so the shorter list sets the count: 40 ids with 38 tiles
    // move 38 pieces, and the last two ids are ignored.
    pieceCount = std::min(this->ids.GetSize(), this->tiles.GetSize());
}

ShuffleItemsPlaybackStep::~ShuffleItemsPlaybackStep()
{
    DetachListener();
    // The clip's scene object is given the controller as a component, so the raw pointer may be
    // dead by now. The lifetime token is checked before the pointer is used, and the listener has
    // to go because its lambda captures this step.
    for (const SClipListener& clip : clipListeners)
    {
        if (!clip.lifetime.expired())
            clip.controller->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE, clip.listenerId);
    }
    if (banner && banner->Get() != nullptr)
        banner->Get()->RemoveFromParent();
    for (const SP<ManagedSceneObject>& clip : clips)
    {
        if (clip && clip->Get() != nullptr)
            clip->Get()->RemoveFromParent();
    }
}

CSceneObject* ShuffleItemsPlaybackStep::GetBanner() const { return banner ? banner->Get() : nullptr; }

// At most one banner track is listened to at a time. Clearing both pointers makes a repeated call
// harmless, which matters because several paths end up here.
void ShuffleItemsPlaybackStep::DetachListener()
{
    if (listenedTrack != nullptr)
        listenedTrack->clock.RemoveListener(listened);
    listenedTrack = nullptr;
    listened = nullptr;
}

// Without a banner, bannerAnimations stays null and PlayBannerTrack treats both slides as played,
// so the pieces still move.
void ShuffleItemsPlaybackStep::Start()
{
    banner = assets.CreateSceneObject(BANNER_SCENE);
    CSceneObject* object = GetBanner();
    if (object != nullptr)
    {
        bannerView = SP<Robotlegs::View>(
            new Robotlegs::View(banner, assets.GetSceneObjectLayouts(BANNER_SCENE), coreSystems.GetScreenSize()));
        bannerAnimations = object->GetComponent<CSceneObjectAnimations>();
        if (CSceneObject* layer = board.GetBoardObjectsLayer())
            layer->AddSceneObject(object, -1);
    }
    PlayBannerTrack(SLIDE_IN);
}

// Plays one banner track and arranges for its end to be reported. If the track is missing, the
// matching handler is called directly. With no banner at all, Start leads to the slide-in handler,
// which moves the pieces and asks for SLIDE_OUT; that is missing too, so bannerOut is set within
// the same call.
void ShuffleItemsPlaybackStep::PlayBannerTrack(const CStringId& name)
{
    // The previous track has to lose its listener before listenedTrack and listened are
    // overwritten, or the destructor could no longer find it.
    DetachListener();
    CSceneObjectAnimation* track = bannerAnimations != nullptr ? bannerAnimations->GetAnimation(name) : nullptr;
    if (track == nullptr)
    {
        // Nothing would ever report its end: the banner counts as having played it.
        CLog::Error("ShuffleItemsPlaybackStep: banner \"tootlet_shuffle_message\" has no track 0x%08X", name.GetId());
        if (name == SLIDE_IN)
            OnShuffleTextAnimationInComplete(GetBanner(), name);
        else
            OnShuffleTextAnimationOutComplete(GetBanner(), name);
        return;
    }
    AnimationCompleteListener* listener = name == SLIDE_IN ? &inListener : &outListener;
    // The trigger time is the length of this track, so it is set before the listener joins the
    // clock and the track is played.
    listener->SetTriggerTime(track->GetLength());
    track->clock.AddListener(listener);
    listenedTrack = track;
    listened = listener;
    CSceneObjectAnimations::Play(GetBanner(), name, 0.0f);
}

void ShuffleItemsPlaybackStep::OnShuffleTextAnimationInComplete(const CSceneObject*, const CStringId& name)
{
    if (name != SLIDE_IN)
        return;
    // Pieces and clips are started before the banner's way out. If SLIDE_OUT is missing,
    // completion is checked at once, and with clips still empty its test would pass before any
    // clip had been launched.
    MovePieces();
    LaunchClips();
    if (WexmoorCommon::SoundService* sounds = WexmoorCommon::SoundService::mInstance)
    {
        // All three delays count from the same moment, the end of the slide-in, so the sounds
        // follow one another 0.5 apart.
        sounds->PlaySoundDelayed(GorvaneSounds::TootChick_Delight_01, 0.8f);
        sounds->PlaySoundDelayed(GorvaneSounds::Whirlwind, 1.3f);
        sounds->PlaySoundDelayed(GorvaneSounds::Whirlwind_Tuberkins, 1.8f);
    }
    // The banner slides out as soon as it is in.
    PlayBannerTrack(SLIDE_OUT);
}

void ShuffleItemsPlaybackStep::MovePieces()
{
    for (int i = 0; i < pieceCount; ++i)
    {
        const SP<BoardObjectView> view = board.GetBoardObjectViewById(ids[i]);
        if (view.IsNull() || view->GetSceneObject() == nullptr)
        {
            // A piece without a view gets no tween and is counted as arrived now. With 40 pieces
            // and 2 such gaps, the counter starts at 2 and the 38 tweens bring it to 40.
            ++piecesArrived;
            continue;
        }
        const Math::CVector3f from = view->GetSceneObject()->GetTransformation().translation;
        const Math::CVector2f to = board.GetPositionFromTile(tiles[i]);
        GenericSwitcher::TweenTransformationAnimationBuilder move;
        // Only x and y go to the new tile; z is kept, so the piece does not change its depth.
        move.SetTranslation(from, Math::CVector3f(to.x, to.y, from.z))
            .SetDuration(PIECE_MOVE_SECONDS)
            .SetDelay(PIECE_DELAY_SECONDS)
            .SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_IN)
            .SetOnComplete(
                [this]()
                {
                    ++piecesArrived;
                    CheckForPlaybackStepCompletion();
                });
        // The tween is added under the piece's own id, the same one its view was looked up by.
        AddTween(ids[i], *view, move.Build());
    }
}

// Starts the bird and the feather clip. Each controller gets its listener before its animation
// starts, so that the end is not missed.
void ShuffleItemsPlaybackStep::LaunchClips()
{
    const CStringId* scenes[2] = {&BIRD_SCENE, &FEATHER_SCENE};
    for (const CStringId* scene : scenes)
    {
        const SP<ManagedSceneObject> clip = assets.CreateSceneObject(*scene);
        // Stored even when the scene is missing, because the completion check compares
        // clipsFinished with the size of this list. A missing clip raises both numbers by one.
        clips.PushBack(clip);
        CSceneObject* object = clip ? clip->Get() : nullptr;
        if (object == nullptr)
        {
            ++clipsFinished;
            continue;
        }
        AnimationController* controller = new AnimationController(board.GetEffectsPlayer(), object);
        // Taken before the push below, so it is the position this entry will have. The lambda
        // keeps the index rather than a reference, since the list may move its entries as it
        // grows. It counts only clips that loaded: if the bird is missing, the feather has index 0
        // here but 1 in clips.
        const int index = clipListeners.GetSize();
        const unsigned long listenerId = controller->AddEventListener(
            AnimationControllerEvent::ANIMATION_COMPLETE,
            [this, index](const Flash::Event& event)
            {
                // A finished animation is reported on every update: each clip counts once.
                SClipListener& entry = clipListeners[index];
                if (entry.done)
                    return;
                entry.done = true;
                if (CSceneObject* ended = static_cast<const AnimationControllerEvent&>(event).sceneObject)
                    ended->RemoveFromParent();
                ++clipsFinished;
                CheckForPlaybackStepCompletion();
            });
        clipListeners.PushBack(SClipListener{controller, controller->GetLifetime(), listenerId, false});
        // A sprite clip flies on a transformation track of that name instead of its bones.
        if (!controller->HasAnimation(FLYING) &&
            GenericSwitcher::TransformAnimationController::HasAnimationForChildren(object, FLYING))
            controller->PlayTransformationAnimationOnce(FLYING);
        else
            controller->PlayAnimationOnce(FLYING);
        // The controller becomes a component of the clip it animates; later use of the raw pointer
        // goes through the lifetime check in the destructor.
        object->SetComponent(controller);
        board.ApplyBoardObjectScaleFactorToSceneObject(*object);
        if (CSceneObject* layer = board.GetBoardObjectsLayer())
            layer->AddSceneObject(object, -1);
    }
}

// Called by the listener at the end of the track, or directly when there is no such track. The
// listener is detached before the banner leaves its layer, and bannerOut is set before the check
// that reads it.
void ShuffleItemsPlaybackStep::OnShuffleTextAnimationOutComplete(const CSceneObject*, const CStringId& name)
{
    if (name == SLIDE_OUT)
    {
        DetachListener();
        if (CSceneObject* object = GetBanner())
            object->RemoveFromParent();
        bannerOut = true;
    }
    CheckForPlaybackStepCompletion();
}

// With 40 pieces and 2 clips, nothing happens until 40 arrivals, 2 finished clips and the banner's
// exit are all recorded; whichever comes last ends the step. The completed flag ensures the event
// is sent only once.
void ShuffleItemsPlaybackStep::CheckForPlaybackStepCompletion()
{
    if (completed || piecesArrived < pieceCount || clipsFinished < clips.GetSize() || !bannerOut)
        return;
    completed = true;
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
