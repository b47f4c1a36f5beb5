/*
 * Drives one booster button: its picture, the amount badge and the mask that shows a refill in
 * progress. The constructor hides badge and mask, and Update then sets them from the booster it is
 * given, so it must be called again whenever the booster's state changes. A touch is sent on
 * through the button's own input as a panel event carrying this controller. Buttons are tagged
 * with a class made from the booster id, by which FindButton locates them in a scene.
 */
#include "switcher/view/BoosterViewController.h"

#include "app/ICoreSystems.h"
#include "app/assetkit/CSceneObjectProgressClock.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "switcher/event/BoosterPanelViewEvent.h"
#include "switcher/model/GrellSwitcherBooster.h"
#include "wexmoorcommon/flash/TouchEvent.h"

#include <cstdio>
#include <cstring>

namespace
{
void Show(CSceneObject* object, bool shown)
{
    if (object != nullptr)
        object->SetVisibility(shown ? CSceneObject::VISIBILITY_ALWAYS : CSceneObject::VISIBILITY_NEVER);
}

// Boosters that are not a GrellSwitcherBooster have no lock and count as unlocked.
bool IsLocked(const GenericSwitcher::SwitcherBooster& booster)
{
    const GrellSwitcherBooster* grell = dynamic_cast<const GrellSwitcherBooster*>(&booster);
    return grell != nullptr && grell->IsLocked();
}

// Other booster types count as fully refilled, which gives a timer progress of 0 in Update.
unsigned int RefillPercentage(const GenericSwitcher::SwitcherBooster& booster)
{
    const GrellSwitcherBooster* grell = dynamic_cast<const GrellSwitcherBooster*>(&booster);
    return grell != nullptr ? grell->GetPercentageComplete() : 100u;
}
} // namespace

BoosterViewController::BoosterViewController(CSceneObject& button, unsigned int boosterId, const char* pictureName,
                                             const SP<GenericSwitcher::SwitcherBooster>& booster,
                                             ICoreSystems* coreSystems, CSceneResources& resources)
    : GenericSwitcher::ButtonViewController(button, false, DialogButtonFactory::APPEAR_TRACK,
                                            DialogButtonFactory::IDLE_TRACK, DialogButtonFactory::PRESS_TRACK,
                                            DialogButtonFactory::RELEASE_TRACK, DialogButtonFactory::DISABLE_TRACK,
                                            DEFAULT_BUTTON_CLICK_SOUND)
    , boosterId(boosterId)
    , booster(booster)
    , quantity(button.Find(CStringId("Quantity")))
    , quantityBackgroundObject(button.Find(CStringId("QuantityBackground")))
    , timerMask(button.Find(CStringId("TimerMask")))
    , coreSystems(coreSystems)
    , resources(resources)
    , pictureNotSet(true)
    , quantityText{}
    , quantityBackground("")
    , timerProgress(-1.0f)
    , touchListener(0)
{
    std::snprintf(picture, sizeof(picture), "booster_%s", pictureName != nullptr ? pictureName : "locked");
    // FindButton searches for this tag, so both have to build it through ButtonClass.
    button.GetClasses().Insert(ButtonClass(boosterId));
    Show(timerMask, false);
    HideQuantity();
    // A booster button answers the touch going down, not the release.
    if (input != nullptr)
        touchListener = input->AddEventListener(
            Flash::TouchEvent::DOWN, [this](const Flash::Event&)
            { input->DispatchEvent(BoosterPanelViewEvent(BoosterPanelViewEvent::BOOSTER_PANEL_CLICKED, this)); });
}

BoosterViewController::~BoosterViewController()
{
    // An id of 0 means that no listener was added.
    if (input != nullptr && touchListener != 0)
        input->RemoveEventListener(Flash::TouchEvent::DOWN, touchListener);
}

// Id 7 gives BoosterButtonOf7. The longest 32-bit id makes 25 characters, which fits the buffer.
CStringId BoosterViewController::ButtonClass(unsigned int boosterId)
{
    char name[32];
    std::snprintf(name, sizeof(name), "BoosterButtonOf%u", boosterId);
    return CStringId(name);
}

namespace
{
// Searches depth first and returns the first match. A hidden object ends the search of its whole
// branch, so a button under a hidden parent is not found even if it is visible itself.
CSceneObject* FindShownOfClass(CSceneObject* object, const CStringId& wanted)
{
    if (object == nullptr || object->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
        return nullptr;
    if (object->GetClasses().Contains(wanted))
        return object;
    for (CSceneObject* child : object->GetChildren())
    {
        if (CSceneObject* found = FindShownOfClass(child, wanted))
            return found;
    }
    return nullptr;
}
} // namespace

CSceneObject* BoosterViewController::FindButton(CSceneObject* root, unsigned int boosterId)
{
    return FindShownOfClass(root, ButtonClass(boosterId));
}

void BoosterViewController::HideQuantity()
{
    Show(quantity, false);
    Show(quantityBackgroundObject, false);
}

void BoosterViewController::SetBoosterSprite()
{
    CSceneObject* mesh = sceneObject->Find(CStringId("BoosterButtonMesh"));
    if (mesh != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetIcon(*mesh, picture, *coreSystems, resources);
}

void BoosterViewController::SetQuantityText(unsigned long long amount)
{
    // Three digits at most: 1234 shows as 123.
    std::snprintf(quantityText, sizeof(quantityText), "%llu", amount);
    if (quantity != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetText(*quantity, "%s", static_cast<const char*>(quantityText), *coreSystems);
}

// Brings the button in line with the booster. Locked shows neither badge nor mask, an amount above
// 0 shows the badge alone, and an unlocked booster with 0 left shows both. A null booster hides
// everything but leaves the picture as it is.
void BoosterViewController::Update(const SP<GenericSwitcher::SwitcherBooster>& newBooster)
{
    booster = newBooster;
    if (booster.IsNull())
    {
        HideQuantity();
        Show(timerMask, false);
        timerProgress = -1.0f;
        return;
    }
    // The picture's name is fixed at construction, so setting it once, on the first update with a
    // booster, is enough.
    if (pictureNotSet)
    {
        SetBoosterSprite();
        pictureNotSet = false;
    }
    const bool locked = IsLocked(*booster);
    const unsigned long long amount = booster->GetAmount();
    if (locked)
        HideQuantity();
    else
    {
        Show(quantityBackgroundObject, true);
        Show(quantity, true);
        SetQuantityText(amount);
        quantityBackground = amount != 0 ? "green_circle" : "red_circle";
        if (quantityBackgroundObject != nullptr && coreSystems != nullptr)
            SceneObjectUtil::SetIcon(*quantityBackgroundObject, quantityBackground, *coreSystems, resources);
    }
    if (amount == 0 && !locked)
    {
        Show(timerMask, true);
        // The mask shows what is still missing: 30 percent refilled gives 1 - 0.3 = 0.7, and a
        // full refill gives 0. The value is kept even when there is no mask or clock to show it.
        timerProgress = 1.0f - static_cast<float>(RefillPercentage(*booster)) / 100.0f;
        if (timerMask != nullptr)
        {
            if (CSceneObjectProgressClock* clock = timerMask->GetComponent<CSceneObjectProgressClock>())
                clock->SetProgress(timerProgress);
        }
    }
    else
    {
        Show(timerMask, false);
        // Real progress runs from 0 to 1 for percentages up to 100, so -1 marks that no refill is
        // being shown.
        timerProgress = -1.0f;
    }
}
