/*
 * Plays the end of a won level: a pause, the level complete sign, a cart that crosses the board
 * while the pieces fly into it, and then the dialog. Each stage starts the next through a delayed
 * call or an animation callback, so Start returns long before the step is over. The cart and the
 * pieces move at the same time; cartArrived and boardObjectsStillFlying record their progress, and
 * OnEndLevelSequenceCartAnimationCompleted lets the dialog through when both are finished. Missing
 * scenes shorten the sequence but still lead to the dialog, whose display completes the step.
 */
#include "switcher/view/playback/step/StartSuccessEndGameSequencePlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/animation/CTweenFunctions.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "robotlegs/View.h"
#include "shared/event/TopBarEvent.h"
#include "shell/model/OnScreen.h"
#include "shell/model/ScreenLife.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/model/GrellCollectionSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/SuccessGameOverDialogViews.h"
#include "switcher/view/SwitcherView.h"
#include "switcher/view/playback/SlideInScene.h"
#include "switcher/view/playback/SlideInSceneBuilder.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/sound/SoundService.h"

#include <algorithm>
#include <cmath>

namespace
{
const CStringId BANNER("level_complete_banner");
const CStringId CART("level_end_cart");

// The global timer manager stands in when the locator has none, so callers get a usable reference
// in both cases.
Flash::TimerManager& TimersOf(Robotlegs::ServiceLocator& locator)
{
    Flash::TimerManager* timers = locator.Resolve<Flash::TimerManager>();
    return timers != nullptr ? *timers : Flash::TimerManager::Get();
}

// Does nothing without a sound service, so callers need no check of their own.
void PlaySound(const CStringId& id)
{
    if (WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->PlaySound(id);
}

// The column of a piece at x in the board's layer, 0 to 7. The board's own tile lookup takes
// screen positions, and the pieces stand in the layer's.
float ColumnOf(const BoardView& board, float x)
{
    const float tileWidth = board.GetTileSize().x;
    if (tileWidth <= 0.0f)
        return 0.0f;
    const float first = board.GetPositionFromTile(GenericSwitcher::TileCoordinates(0, 0)).x;
    return std::min(7.0f, std::max(0.0f, std::round((x - first) / tileWidth)));
}

// The result is never a null pointer, so the dialogs can be built without checking it.
SP<ManagedSceneObject> CreateScene(IAssetManager* assets, const char* name)
{
    SP<ManagedSceneObject> scene =
        assets != nullptr ? assets->CreateSceneObject(CStringId(name)) : SP<ManagedSceneObject>();
    // Without its scene the dialog is an empty object: the level still reaches its end.
    if (scene.IsNull() || scene->Get() == nullptr)
    {
        CLog::Error("StartSuccessEndGameSequencePlaybackStep: no scene \"%s\"; the dialog is empty", name);
        scene = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    }
    return scene;
}
} // namespace

StartSuccessEndGameSequencePlaybackStep::StartSuccessEndGameSequencePlaybackStep(
    Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap, SwitcherView& view,
    GenericSwitcher::TimelineManager& timelines, IAssetManager* assets, unsigned int growth, unsigned int movesLeft,
    unsigned int reward, unsigned int levelId, const CVector<unsigned int>& scoreTargets,
    const GenericSwitcher::GameModeEnum* gameMode, unsigned int stars, GrellSwitcherCommunication* communication)
    : TimelineBasedPlaybackStep(timelines, true)
    , locator(locator)
    , mediatorMap(mediatorMap)
    , view(view)
    , timelines(timelines)
    , assets(assets)
    , growth(growth)
    , movesLeft(movesLeft)
    , reward(reward)
    , levelId(levelId)
    , scoreTargets(scoreTargets)
    , gameMode(gameMode)
    , stars(stars)
    , communication(communication)
    , coreSystems(locator.Resolve<ICoreSystems>())
    , timerManager(TimersOf(locator))
    , cartArrived(false)
    , boardObjectsStillFlying(0)
    , dialogScheduled(false)
{
}

// The cart field is already empty after a normal run, so it matters here only when the step is cut
// short. The banner stays in the field until now.
StartSuccessEndGameSequencePlaybackStep::~StartSuccessEndGameSequencePlaybackStep()
{
    // The list holds pointers to the two fields, which avoids copying the shared pointers into it.
    for (const SP<ManagedSceneObject>* scene : {&banner, &cart})
    {
        if (*scene && (*scene)->Get() != nullptr)
            (*scene)->Get()->RemoveFromParent();
    }
}

// The farther a piece is from the cart's height, the longer it flies. A piece at y 0 takes
// MAX_FLIGHT_SECONDS, one halfway to cartY takes half of that, and one at cartY would take 0,
// which is raised to MIN_FLIGHT_SECONDS. The minimum also covers a cartY of 0, which cannot be
// divided by.
float StartSuccessEndGameSequencePlaybackStep::GetFlightSeconds(float y, float cartY)
{
    if (cartY == 0.0f)
        return MIN_FLIGHT_SECONDS;
    return std::max(MIN_FLIGHT_SECONDS, MAX_FLIGHT_SECONDS * (cartY - y) / cartY);
}

// The short pause needs both a reward and a mode other than the boss mode. A boss level with a
// reward of 50 still gets the long one. Modes are compared by address, so gameMode must point to
// the shared enum object and not to a copy.
float StartSuccessEndGameSequencePlaybackStep::GetPauseSeconds() const
{
    return gameMode != &GrellGameModeEnum::GRELL_BOSS && reward != 0 ? SHORT_PAUSE_SECONDS : LONG_PAUSE_SECONDS;
}

void StartSuccessEndGameSequencePlaybackStep::Start()
{
    playOver.Take(locator.Resolve<OnScreen>(), ELessonPanel::LEVEL_WON, ScreenLife::NumberIn(locator));
    // GetPauseSeconds returns one of two constants unchanged, so the exact comparison of floats
    // holds. The event thus goes out for boss levels and for levels without a reward.
    if (GetPauseSeconds() == LONG_PAUSE_SECONDS && communication != nullptr)
        communication->DispatchEvent(TopBarEvent(TopBarEvent::UNFREEZE_SOFT_CURRENCY_VIEW));
    CreateDelayedExecution(GetPauseSeconds(), [this]() { StartLevelCompletedSignAnimation(); });
    // The music may start after the step has ended: its timer is the level's, not the step's.
    TimersOf(locator).CreateDelayedExecution(
        MUSIC_SECONDS,
        []()
        {
            // The callback captures nothing of the step and looks the sound service up when it
            // fires, since either may be gone by then.
            if (WexmoorCommon::SoundService::mInstance != nullptr)
                WexmoorCommon::SoundService::mInstance->StartMusic(GorvaneSounds::LevelWon);
        },
        Flash::Timer::REPEAT_NONE);
}

// Shows the sign and leaves the rest to the callback of its slide. The sign must be in the banner
// field and its view attached before the slide is built around it.
void StartSuccessEndGameSequencePlaybackStep::StartLevelCompletedSignAnimation()
{
    if (assets != nullptr)
        banner = assets->CreateSceneObject(BANNER);
    if (!banner || banner->Get() == nullptr)
    {
        // The sign's slide then ends at once and the cart comes.
        CLog::Error("StartSuccessEndGameSequencePlaybackStep: no scene \"level_complete_banner\"; no sign");
        banner = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    }
    const Math::CVector2i screen = coreSystems != nullptr ? coreSystems->GetScreenSize() : Math::CVector2i(0, 0);
    bannerView = SP<Robotlegs::View>(
        new Robotlegs::View(banner, assets != nullptr ? assets->GetSceneObjectLayouts(BANNER) : nullptr, screen));
    view.AddChild(*bannerView);
    SlideInSceneBuilder builder;
    builder.SetSceneObject(banner);
    builder.data.holdTime = SIGN_HOLD_SECONDS;
    builder.data.callback = [this]()
    {
        view.AddSlideInScene(std::shared_ptr<SlideInScene>());
        // The cart has to come first: the pieces read its height and fly towards its object, and
        // an empty cart field tells them to stay where they are.
        StartCartAnimation();
        StartBoardObjectTweens();
    };
    view.AddSlideInScene(builder.Build(timerManager, *this));
    // A boss level plays both sounds, its own and the common one.
    if (gameMode == &GrellGameModeEnum::GRELL_BOSS)
        PlaySound(GorvaneSounds::Skulver_Racoon_Defeated);
    PlaySound(GorvaneSounds::Level_Complete);
}

// Sends the cart across the board from left to right at a constant speed. Its scene object joins
// the layer that holds the pieces, so the positions of both are in the same coordinates.
void StartSuccessEndGameSequencePlaybackStep::StartCartAnimation()
{
    if (assets != nullptr)
        cart = assets->CreateSceneObject(CART);
    BoardView& board = view.GetBoardView();
    CSceneObject* layer = board.GetBoardObjectsLayer();
    if (!cart || cart->Get() == nullptr || layer == nullptr)
    {
        CLog::Error("StartSuccessEndGameSequencePlaybackStep: no scene \"level_end_cart\"; the pieces stay");
        // The field is cleared even if a cart was made and only the layer is missing, because
        // StartBoardObjectTweens takes an empty field as the sign to skip the flights. With
        // cartArrived set, that skip goes straight on to the dialog.
        cart = SP<ManagedSceneObject>();
        cartArrived = true;
        return;
    }
    CSceneObject& object = *cart->Get();
    board.ApplyBoardObjectScaleFactorToSceneObject(object);
    layer->AddSceneObject(&object, -1);
    // The scale is read as the width, so the board's scale factor must have been applied before
    // this.
    const float width = object.GetTransformation().scale.x;
    const float screenWidth = coreSystems != nullptr ? static_cast<float>(coreSystems->GetScreenSize().x) : 0.0f;
    // Half a tile beyond the position of tile (0, 7). If that tile is at y 600 and tiles are 80
    // high, the cart runs at y 640.
    const float y = board.GetPositionFromTile(GenericSwitcher::TileCoordinates(0, 7)).y + 0.5f * board.GetTileSize().y;
    // A whole screen width plus half the cart on either side of x 0. A cart 200 wide on a screen
    // 1000 wide runs from -1100 to 1100, so it starts and ends out of sight even if the layer is
    // shifted somewhat.
    const Math::CVector3f from(-0.5f * width - screenWidth, y, CART_Z);
    // The cart stands at its start at once: the pieces' flights are timed from its height.
    object.GetTransformation().translation = from;
    object.GetTransformation().changed = true;
    GenericSwitcher::TweenTransformationAnimationBuilder builder;
    builder.SetTranslation(from, Math::CVector3f(0.5f * width + screenWidth, y, CART_Z))
        .SetDuration(CART_SECONDS)
        .SetEase(&CTweenFunctions::Linear, CTween::EASE_MODE_IN)
        .SetOnComplete(
            [this]()
            {
                // Set before the call below, which would otherwise still see the cart as under
                // way.
                cartArrived = true;
                OnEndLevelSequenceCartAnimationCompleted();
            });
    // The cart is no board object with a view id, so its tween is filed under the id of a fresh
    // InstanceIdComponent.
    AddTween(GenericSwitcher::InstanceIdComponent().GetInstanceId(), cart, builder.Build());
    PlaySound(GorvaneSounds::Heroes_Cart_Sequence);
}

// Gives every piece that has a scene object two tweens, a short hop and then a flight into the
// cart, and counts the flights that are still to land. StartCartAnimation must have run before, as
// the cart's height sets the flight times.
void StartSuccessEndGameSequencePlaybackStep::StartBoardObjectTweens()
{
    if (!cart)
    {
        OnEndLevelSequenceCartAnimationCompleted();
        return;
    }
    CSceneObject* cartObject = cart->Get();
    cartObject->GetTransformation().changed = true;
    const float cartY = cartObject->GetTransformation().translation.y;
    BoardView& board = view.GetBoardView();
    // A copy: arrivals take pieces off the board while the list is walked.
    const CVector<SP<BoardObjectView>> pieces = board.GetBoardObjectViews();
    // Counts all pieces up front; those without a scene object are taken off again in the loop,
    // since no flight will ever report them.
    boardObjectsStillFlying = pieces.GetSize();
    for (const SP<BoardObjectView>& piece : pieces)
    {
        CSceneObject* object = piece.IsNull() ? nullptr : piece->GetSceneObject();
        if (object == nullptr)
        {
            --boardObjectsStillFlying;
            continue;
        }
        object->GetTransformation().changed = true;
        const Math::CVector3f at = object->GetTransformation().translation;
        // The column staggers the hops into a wave from left to right: column 0 starts at once,
        // column 3 after three times HOP_DELAY_PER_COLUMN_SECONDS.
        const float column = ColumnOf(board, at.x);
        const Math::CVector3f top(at.x, at.y - HOP_HEIGHT, at.z);
        GenericSwitcher::TweenTransformationAnimationBuilder hop;
        hop.SetTranslation(at, top)
            .SetDuration(HOP_SECONDS)
            .SetDelay(HOP_DELAY_PER_COLUMN_SECONDS * column)
            .SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_OUT);
        AddTween(piece->GetId(), *piece, hop.Build());
        GenericSwitcher::TweenTransformationAnimationBuilder flight;
        // The flight starts at the point where the hop ends. The second point is only a
        // placeholder, as the destination is replaced below. The duration goes by the height
        // before the hop.
        flight.SetTranslation(top, top)
            .SetDuration(GetFlightSeconds(at.y, cartY))
            .SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_IN_OUT)
            .SetOnComplete(
                [this, object]()
                {
                    // Counted down before the check, so that the last piece to land is the one
                    // that finds zero.
                    --boardObjectsStillFlying;
                    object->RemoveFromParent();
                    OnEndLevelSequenceCartAnimationCompleted();
                });
        // Into the moving cart: its place is read afresh every frame.
        GenericSwitcher::TweenPoint::Element& into = flight.GetData().destination.translation;
        into.kind = GenericSwitcher::TweenPoint::Element::KIND_OFFSET;
        into.sceneObject = cartObject;
        // With KIND_OFFSET these values are distances from the cart object and no longer positions
        // in the layer.
        into.x = 0.0f;
        into.y = IN_CART_Y;
        into.z = IN_CART_Z;
        AddTween(piece->GetId(), *piece, flight.Build());
    }
    // On a board without pieces no landing would ever make this check, so it is made once here.
    // While the cart is still moving it has no effect, and the cart's own arrival repeats it.
    OnEndLevelSequenceCartAnimationCompleted();
}

// Called by each landing piece, by the arriving cart and at the end of the tween setup; whichever
// call finds both parts finished goes on. If the cart arrives with 2 pieces in the air, its call
// returns and the second landing schedules the dialog. The dialogScheduled flag keeps further
// calls from scheduling another.
void StartSuccessEndGameSequencePlaybackStep::OnEndLevelSequenceCartAnimationCompleted()
{
    if (boardObjectsStillFlying > 0 || !cartArrived || dialogScheduled)
        return;
    dialogScheduled = true;
    // The cart may be let go only at this point: until the last piece has landed, the flights take
    // their destination from its scene object.
    if (cart && cart->Get() != nullptr)
        cart->Get()->RemoveFromParent();
    cart = SP<ManagedSceneObject>();
    CreateDelayedExecution(DIALOG_DELAY_SECONDS, [this]() { ShowLevelCompleteDialog(); });
}

// Picks the dialog by game mode: boss, collection, or the ordinary one for everything else, a null
// mode included. All three are held as ModalView, so the view takes them over in the same way. The
// completion event stays last, since it asks for this step to be destroyed.
void StartSuccessEndGameSequencePlaybackStep::ShowLevelCompleteDialog()
{
    CSceneObject* parent = view.GetSceneObject();
    SP<Robotlegs::MediatedView<ModalView>> dialog;
    if (gameMode == &GrellGameModeEnum::GRELL_BOSS)
        dialog = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, SuccessBossGameOverDialogView>(
            locator, mediatorMap,
            new SuccessBossGameOverDialogView(locator, CreateScene(assets, "SuccessBossDialogView"), parent, timelines,
                                              growth, reward, levelId, scoreTargets));
    else if (gameMode == &GrellGameModeEnum::GRELL_COLLECTION)
    {
        // The stars reached are the collectibles won, in the collection's order.
        const GenericSwitcher::ISwitcherLevel* level = locator.Resolve<GenericSwitcher::ISwitcherLevel>();
        // The cast gives null when the level's configuration is of another type. The collection
        // dialog is then still shown, with empty lists of collectibles and owned ids.
        const GrellCollectionSwitcherGameModeConfigurationDTO* collection =
            level != nullptr ? dynamic_cast<const GrellCollectionSwitcherGameModeConfigurationDTO*>(
                                   level->GetGameModeConfiguration().Get())
                             : nullptr;
        dialog =
            Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, SuccessCollectionGameOverDialogView>(
                locator, mediatorMap,
                new SuccessCollectionGameOverDialogView(
                    locator, CreateScene(assets, "SuccessCollectionDialogView"), parent, growth, levelId, stars,
                    collection != nullptr ? collection->GetCollectibleDescriptions()
                                          : CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>(),
                    collection != nullptr ? collection->GetOwnedCollectibleIds() : CVector<unsigned int>()));
    }
    else
        dialog = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, SuccessGameOverDialogView>(
            locator, mediatorMap,
            new SuccessGameOverDialogView(locator, CreateScene(assets, "SuccessDialogView"), parent, timelines, growth,
                                          reward, levelId, scoreTargets));
    view.AddModalView(dialog);
    view.SetPanelsVisible(false);
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
