/*
 * Shows a short message over the middle of the board, with the text chosen either by a total or by
 * a key the caller passes in. Start creates the scene, prints the text, puts it on the board
 * objects layer and gives it to a tween that shifts it along y while it fades out. The step
 * reports COMPLETE as soon as the tween is added and DESTROY only when the tween has ended. A
 * missing key, scene or layer ends the step at once with COMPLETE_AND_DESTROY.
 */
#include "switcher/view/playback/step/ShowCongratulatoryMessagePlaybackStep.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "shared/util/SceneObjectUtil.h"
#include "switcher/view/BackgroundView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/SwitcherView.h"

using GenericSwitcher::PlaybackStepEvent;

const CStringId ShowCongratulatoryMessagePlaybackStep::SCENE("InGameMessageSymbol");

// The key follows from the total and keyName stays unset, which is how Start knows to print by id.
// A total below 14 gives a null key, so such a step shows nothing.
ShowCongratulatoryMessagePlaybackStep::ShowCongratulatoryMessagePlaybackStep(
    SwitcherView& view, GenericSwitcher::TimelineManager& timelines, unsigned int total, IAssetManager& assets,
    ICoreSystems& coreSystems)
    : TimelineBasedPlaybackStep(timelines, true)
    , view(view)
    , assets(assets)
    , coreSystems(coreSystems)
    , total(total)
    , key(GetMessageKey(total))
    , seconds(SECONDS)
{
}

// The same text key is kept in two forms: as an id for the null check and the error log, and as
// keyName, whose presence makes Start localize by name. The total plays no part here and is set to
// 0.
ShowCongratulatoryMessagePlaybackStep::ShowCongratulatoryMessagePlaybackStep(
    SwitcherView& view, GenericSwitcher::TimelineManager& timelines, const char* key, float seconds,
    IAssetManager& assets, ICoreSystems& coreSystems)
    : TimelineBasedPlaybackStep(timelines, true)
    , view(view)
    , assets(assets)
    , coreSystems(coreSystems)
    , total(0)
    , key(key)
    , keyName(key)
    , seconds(seconds)
{
}

// If the step goes away before its tween has ended, the message is still on the layer and has to
// be taken off here.
ShowCongratulatoryMessagePlaybackStep::~ShowCongratulatoryMessagePlaybackStep()
{
    if (CSceneObject* object = GetMessage())
        object->RemoveFromParent();
}

CSceneObject* ShowCongratulatoryMessagePlaybackStep::GetMessage() const { return message ? message->Get() : nullptr; }

// The thresholds are tested from the highest down, so the first hit is the best tier reached: 30
// fails the test for 33, passes the one for 27 and gives message 3. Reversing the order would give
// every total from 14 up message 1. Below 14 the id is null.
CStringId ShowCongratulatoryMessagePlaybackStep::GetMessageKey(unsigned int total)
{
    if (total >= 33)
        return CStringId("switcher.chainRewardMessage4");
    if (total >= 27)
        return CStringId("switcher.chainRewardMessage3");
    if (total >= 20)
        return CStringId("switcher.chainRewardMessage2");
    if (total >= 14)
        return CStringId("switcher.chainRewardMessage1");
    return CStringId();
}

void ShowCongratulatoryMessagePlaybackStep::Start()
{
    if (key.IsNull())
    {
        DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY);
        return;
    }
    CSceneObject* layer = view.GetBoardView().GetBoardObjectsLayer();
    // The scene is asked for only if the assets have it; otherwise message stays empty and
    // GetMessage returns null, which the next check handles together with a missing layer.
    message = assets.HasSceneObject(SCENE) ? assets.CreateSceneObject(SCENE) : SP<ManagedSceneObject>();
    CSceneObject* object = GetMessage();
    if (object == nullptr || layer == nullptr)
    {
        CLog::Error("ShowCongratulatoryMessagePlaybackStep: no scene \"InGameMessageSymbol\" or board layer; the "
                    "message %u is not shown",
                    key.GetId());
        DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY);
        return;
    }
    if (!keyName.IsNull())
        SceneObjectUtil::LocalizeFromKey(*object, keyName.Get(), coreSystems);
    else
        CSceneObjectTextUtil::Print(coreSystems.GetFonts(), coreSystems.GetLocalizationSystem(), object, key,
                                    CLocalizationParameters());
    BoardView& board = view.GetBoardView();
    board.ApplyBoardObjectScaleFactorToSceneObject(*object);
    // Over the board's middle, between its four middle cells, at every size: the scene's width
    // limit keeps the text inside the board only there.
    const int middle = BackgroundView::BOARD_SIZE / 2;
    // The mean of two diagonal neighbours is the corner they share. With a board size of 8, middle
    // is 4, the cells are (3, 3) and (4, 4), and the message lands where the four central cells
    // meet.
    const Math::CVector2f low = board.GetPositionFromTile(
        GenericSwitcher::TileCoordinates(static_cast<unsigned int>(middle - 1), static_cast<unsigned int>(middle - 1)));
    const Math::CVector2f high = board.GetPositionFromTile(
        GenericSwitcher::TileCoordinates(static_cast<unsigned int>(middle), static_cast<unsigned int>(middle)));
    object->GetTransformation().translation.x = (low.x + high.x) * 0.5f;
    object->GetTransformation().translation.y = (low.y + high.y) * 0.5f;
    layer->AddSceneObject(object, -1);
    // The translation was written straight into the transformation's fields, so the changed flag
    // is set by hand.
    object->GetTransformation().changed = true;

    // Read after the placement above, so that the tween starts where the message stands. Only y
    // differs between its two ends; x and z are held.
    const Math::CVector3f at = object->GetTransformation().translation;
    GenericSwitcher::TweenTransformationAnimationBuilder tween;
    tween.SetTranslation(at, Math::CVector3f(at.x, at.y - RISE, at.z))
        .SetDuration(seconds)
        .SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_IN_OUT)
        .SetOnComplete(
            [this]()
            {
                // The message leaves the layer first and the event goes out last, because a
                // handler of DESTROY may delete the step that this lambda captures.
                if (CSceneObject* shown = GetMessage())
                    shown->RemoveFromParent();
                DispatchStepEvent(PlaybackStepEvent::DESTROY);
            });
    // Both ends are white and only the alpha differs, from 1 to 0, so the message is fully faded
    // when the tween removes it.
    tween.GetData().origin.materialColour = {1, object, CColorf(1.0f, 1.0f, 1.0f, 1.0f)};
    tween.GetData().destination.materialColour = {1, object, CColorf(1.0f, 1.0f, 1.0f, 0.0f)};
    // The message is no board piece with an id of its own, so a new component supplies the id
    // under which the tween is added.
    const GenericSwitcher::InstanceIdComponent fresh;
    AddTween(fresh.GetInstanceId(), message, tween.Build());
    // Only COMPLETE is sent here, not DESTROY: the tween's end still calls back into this step,
    // which has to live until then.
    DispatchStepEvent(PlaybackStepEvent::COMPLETE);
}
