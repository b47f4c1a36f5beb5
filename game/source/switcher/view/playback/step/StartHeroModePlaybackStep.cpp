/*
 * Shows a banner with the number of moves left when hero mode begins, plays its sounds and ends
 * the step once the banner's slide is over. Start has to build the banner first, because the
 * dancing animals, the slide and the cleanup all reach it through the shared banner field. Start
 * then returns while the slide runs on timers, and the slide's callback leads to
 * OnAnimationComplete, which takes the banner away and reports the step as done.
 */
#include "switcher/view/playback/step/StartHeroModePlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/localization/CLocalizationParameter.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/animation/EffectsPlayer.h"
#include "robotlegs/ServiceLocator.h"
#include "robotlegs/View.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/SwitcherView.h"
#include "switcher/view/playback/SlideInScene.h"
#include "switcher/view/playback/SlideInSceneBuilder.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/sound/SoundService.h"
#include "wexmoorcommon/utils/SceneObjectUtils.h"

namespace
{
const CStringId MESSAGE_TEXT("messageText");
const CStringId ANIMALS("animals");
const CStringId DANCE("dance");

// Falls back to the global timer manager when the locator has none, so the constructor can bind
// its reference member either way.
Flash::TimerManager& TimersOf(Robotlegs::ServiceLocator& locator)
{
    Flash::TimerManager* timers = locator.Resolve<Flash::TimerManager>();
    return timers != nullptr ? *timers : Flash::TimerManager::Get();
}
} // namespace

StartHeroModePlaybackStep::StartHeroModePlaybackStep(Robotlegs::ServiceLocator& locator,
                                                     GenericSwitcher::TimelineManager& timelines, SwitcherView& view,
                                                     unsigned int movesLeft)
    : TimelineBasedPlaybackStep(timelines, true)
    , assets(locator.Resolve<IAssetManager>())
    , view(view)
    , coreSystems(locator.Resolve<ICoreSystems>())
    , timerManager(TimersOf(locator))
    , movesLeft(movesLeft)
{
}

// If the step is destroyed before its slide ends, the banner still hangs in the scene and has to
// be taken out here. The field is empty when Start never ran.
StartHeroModePlaybackStep::~StartHeroModePlaybackStep()
{
    if (banner && banner->Get() != nullptr)
        banner->Get()->RemoveFromParent();
}

// Both 0 and 1 give the singular text; from 2 on the text with a count is used.
const CStringId& StartHeroModePlaybackStep::GetMessageKey(unsigned int movesLeft)
{
    return movesLeft <= 1 ? MESSAGE_KEY_ONE_MOVE : MESSAGE_KEY;
}

// Fills the banner field as well as returning the view around it, so TriggerAnimations may run
// only after this.
SP<Robotlegs::View> StartHeroModePlaybackStep::CreateHeroModeStartSign()
{
    if (assets != nullptr)
        banner = assets->CreateSceneObject(SCENE);
    if (!banner || banner->Get() == nullptr)
    {
        // Hero mode still goes on, only unannounced.
        CLog::Error("StartHeroModePlaybackStep: no scene \"heroswipe\"; the banner is left out");
        banner = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    }
    CSceneObject* text = Wexmoor::SceneObjectUtils::MustFindChildSceneObject(*banner->Get(), MESSAGE_TEXT);
    if (text == nullptr)
        CLog::Error("StartHeroModePlaybackStep: the scene \"heroswipe\" has no \"messageText\"");
    else if (coreSystems != nullptr)
    {
        // The text's placeholder "0" is replaced by the count: with 5 moves left, "%d" prints 5.
        const CLocalizationParameter moves(CStringId("0"), static_cast<int>(movesLeft), "%d");
        CSceneObjectTextUtil::Print(coreSystems->GetFonts(), coreSystems->GetLocalizationSystem(), text,
                                    GetMessageKey(movesLeft), CLocalizationParameters(moves));
    }
    // Without core systems the view is laid out for a screen of 0 by 0.
    const Math::CVector2i screen = coreSystems != nullptr ? coreSystems->GetScreenSize() : Math::CVector2i(0, 0);
    return SP<Robotlegs::View>(
        new Robotlegs::View(banner, assets != nullptr ? assets->GetSceneObjectLayouts(SCENE) : nullptr, screen));
}

void StartHeroModePlaybackStep::Start()
{
    bannerView = CreateHeroModeStartSign();
    view.AddChild(*bannerView);
    TriggerAnimations();
    if (WexmoorCommon::SoundService* sounds = WexmoorCommon::SoundService::mInstance)
    {
        sounds->PlaySound(GorvaneSounds::HeroModeTitle);
        sounds->StartMusic(GorvaneSounds::HeroMode);
    }
}

// Starts the dance and the slide together. Only the slide decides when the step ends; nothing
// waits for the dances.
void StartHeroModePlaybackStep::TriggerAnimations()
{
    CSceneObject* animals = Wexmoor::SceneObjectUtils::MustFindChildSceneObject(*banner->Get(), ANIMALS);
    if (animals == nullptr)
        CLog::Error("StartHeroModePlaybackStep: the scene \"heroswipe\" has no \"animals\"");
    else
    {
        GenericSwitcher::IEffectPlayer* effects = view.GetBoardView().GetEffectsPlayer();
        // Each child gets a controller of its own, so the animals dance independently while
        // sharing the board's effects player.
        for (int i = 0; i < animals->GetChildren().GetSize(); ++i)
        {
            CSceneObject* animal = animals->GetChildren()[i];
            GenericSwitcher::AnimationController* controller =
                new GenericSwitcher::AnimationController(effects, animal);
            controller->PlayAnimationOnce(DANCE);
            animal->SetComponent(controller);
        }
    }
    SlideInSceneBuilder builder;
    builder.SetSceneObject(banner);
    builder.data.callback = [this]()
    {
        // An empty pointer takes the finished slide's place in the view before the step reports
        // its end.
        view.AddSlideInScene(std::shared_ptr<SlideInScene>());
        OnAnimationComplete();
    };
    view.AddSlideInScene(builder.Build(timerManager, *this));
}

// The event comes last because it asks for this step to be destroyed: the banner, the sparkles and
// the view must be dealt with while the members still exist.
void StartHeroModePlaybackStep::OnAnimationComplete()
{
    if (banner->Get() != nullptr)
        banner->Get()->RemoveFromParent();
    view.GetBoardView().AddSuperGrowthModeSparkles();
    bannerView = SP<Robotlegs::View>();
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
