/*
 * Shows the panel that confirms a selected booster, sliding it in and out and folding its
 * description open or shut. SetBooster fills in the texts and picture, and SlideIn then brings the
 * panel into view. SlideOut hangs a listener on the clock of the slide-out track, and the listener
 * reports to the owner when the track has run its length. Two flags, slidIn and descriptionShown,
 * hold the state and make repeated calls harmless.
 */
#include "switcher/view/BoosterSelectConfirmView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/ManagedSceneObject.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "shared/view/ViewSceneFactory.h"
#include "switcher/view/AnimationCompleteListener.h"

#include <cstdio>

namespace
{
const CStringId SLIDE_IN("SlideIn");
const CStringId SLIDE_OUT("SlideOut");

// Parts looked up by name can be missing from the scene, so a null object is passed over.
void Play(CSceneObject* object, const CStringId& track)
{
    if (object != nullptr)
        CSceneObjectAnimations::Play(object, track, 0.0f);
}
} // namespace

const CStringId BoosterSelectConfirmView::SCENE("BoosterSelectConfirmView");

SP<ManagedSceneObject> BoosterSelectConfirmView::CreateScene(Robotlegs::ServiceLocator& locator)
{
    return ViewSceneFactory::CreateOrEmpty(locator, SCENE);
}

BoosterSelectConfirmView::BoosterSelectConfirmView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap&)
    : Robotlegs::View(CreateScene(locator), nullptr, Math::CVector2i(0, 0))
    , coreSystems(locator.Resolve<ICoreSystems>())
    , resources(new CSceneResources())
    , slideTarget(GetSceneObject()->Find(CStringId("BoosterSelectConfirmViewTransformed")))
    , descriptionPanel(GetSceneObject()->Find(CStringId("BoosterDescriptionPanel")))
    , nameText(GetSceneObject()->Find(CStringId("BoosterName")))
    , descriptionText(GetSceneObject()->Find(CStringId("BoosterDescription")))
    , descriptionShown(false)
    , slidIn(false)
    , picture{}
    , slideOutTrack(nullptr)
{
    CSceneObject* scene = GetSceneObject();
    if (scene->Find(CStringId("AcceptButton")) != nullptr)
    {
        acceptButton = DialogButtonFactory::Create(scene, "AcceptButton");
        cancelButton = DialogButtonFactory::Create(scene, "CancelButton");
        showButton = DialogButtonFactory::Create(scene, "BoosterShowButton");
        // It takes the touches under the panel and has no action of its own.
        bottomLayer = DialogButtonFactory::Create(scene, "BottomLayer", CStringId("NOSOUND"));
    }
    if (IAssetManager* assets = locator.Resolve<IAssetManager>())
        layouts = assets->GetSceneObjectLayouts(SCENE);
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
    // Out of sight, the description folded; not drawn until a booster is selected.
    scene->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    Play(scene, SLIDE_OUT);
    Play(slideTarget, SLIDE_OUT);
    Play(descriptionPanel, SLIDE_OUT);
}

BoosterSelectConfirmView::~BoosterSelectConfirmView()
{
    // The clock holds a bare pointer to the listener, so it has to be unhooked before the listener
    // is destroyed with this view.
    DetachSlideOut();
    acceptButton.reset();
    cancelButton.reset();
    showButton.reset();
    bottomLayer.reset();
}

void BoosterSelectConfirmView::SetBooster(unsigned int boosterId, const char* boosterName)
{
    char key[256];
    if (coreSystems != nullptr)
    {
        // Booster 7 reads its texts from booster.7.name and booster.7.description; the buffer is
        // reused for both keys.
        std::snprintf(key, sizeof(key), "booster.%u.name", boosterId);
        if (nameText != nullptr)
            SceneObjectUtil::LocalizeFromKey(*nameText, key, *coreSystems);
        std::snprintf(key, sizeof(key), "booster.%u.description", boosterId);
        if (descriptionText != nullptr)
            SceneObjectUtil::LocalizeFromKey(*descriptionText, key, *coreSystems);
    }
    // A null name selects the picture booster_locked.
    std::snprintf(picture, sizeof(picture), "booster_%s", boosterName != nullptr ? boosterName : "locked");
    CSceneObject* show = GetSceneObject()->Find(CStringId("BoosterShowButton"));
    if (show != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetIcon(*show, picture, *coreSystems, *resources);
}

void BoosterSelectConfirmView::SlideIn()
{
    if (slidIn)
        return;
    // Lifts the hiding set in the constructor.
    GetSceneObject()->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
    // Reopening during a slide-out cancels the pending report, so the owner is not told that a
    // panel now on its way in has left.
    DetachSlideOut();
    Play(slideTarget, SLIDE_IN);
    slidIn = true;
}

void BoosterSelectConfirmView::SlideOut()
{
    if (!slidIn)
        return;
    // Hooked up before the track is played, so its end cannot be missed. Calling this on a panel
    // already out returns above and leaves a running slide-out undisturbed.
    ListenForSlideOut();
    Play(slideTarget, SLIDE_OUT);
    slidIn = false;
    if (descriptionShown)
        ToggleDescriptionPanel();
}

void BoosterSelectConfirmView::ListenForSlideOut()
{
    DetachSlideOut();
    CSceneObjectAnimations* animations =
        slideTarget != nullptr ? slideTarget->GetComponent<CSceneObjectAnimations>() : nullptr;
    CSceneObjectAnimation* track = animations != nullptr ? animations->GetAnimation(SLIDE_OUT) : nullptr;
    // Without a slide-out track there is no end to wait for, and the owner's listener is not
    // called.
    if (track == nullptr)
        return;
    // Assigning here destroys the previous listener, which is why the detach at the top has to
    // come first.
    slideOutDone = std::make_unique<AnimationCompleteListener>(
        [this](const CSceneObject*, const CStringId&)
        {
            // Not released here: the track is still calling it.
            DetachSlideOut();
            if (slidOutListener)
                slidOutListener();
        },
        SLIDE_OUT, slideTarget);
    slideOutDone->SetTriggerTime(track->GetLength());
    track->clock.AddListener(slideOutDone.get());
    slideOutTrack = track;
}

void BoosterSelectConfirmView::DetachSlideOut()
{
    if (slideOutTrack != nullptr && slideOutDone)
        slideOutTrack->clock.RemoveListener(slideOutDone.get());
    // Only the track pointer is cleared. The listener object stays until the next slide-out
    // replaces it, and a second detach does nothing.
    slideOutTrack = nullptr;
}

void BoosterSelectConfirmView::ToggleDescriptionPanel()
{
    // The track is chosen from the state before the flip: a shown description slides out, a folded
    // one slides in.
    Play(descriptionPanel, descriptionShown ? SLIDE_OUT : SLIDE_IN);
    descriptionShown = !descriptionShown;
}
