#pragma once
// One booster button of the boosters panel: the booster's picture, how many the player owns
// (three digits at most, on a green circle, or red at none) and, for a booster at none that
// refills, how far the refill has come. A touch going down is the click. The button's object
// carries its booster's class, so that what points at a booster finds its button wherever the
// panel puts it.

#include "core/base/SP.h"
#include "core/strings/CStringId.h"
#include "genericswitcher/view/ButtonViewController.h"

class CFonts;
class CSceneResources;
class GrellSwitcherBooster;
class ICoreSystems;

namespace GenericSwitcher
{
class SwitcherBooster;
}

class BoosterViewController : public GenericSwitcher::ButtonViewController
{
public:
    // picture: the booster's name in "tex/booster_<name>.png".
    BoosterViewController(CSceneObject& button, unsigned int boosterId, const char* picture,
                          const SP<GenericSwitcher::SwitcherBooster>& booster, ICoreSystems* coreSystems,
                          CSceneResources& resources);
    ~BoosterViewController() override;

    // The class of the button of a booster: "BoosterButtonOf" and the booster's id.
    static CStringId ButtonClass(unsigned int boosterId);
    // The first shown object under the root (the root too) that is the booster's button; null
    // when no panel shows it.
    static CSceneObject* FindButton(CSceneObject* root, unsigned int boosterId);

    // Redraws the button for the booster as the model holds it now (null: none in the level).
    void Update(const SP<GenericSwitcher::SwitcherBooster>& booster);

    unsigned int GetBoosterId() const { return boosterId; }
    const SP<GenericSwitcher::SwitcherBooster>& GetBooster() const { return booster; }
    const char* GetPicture() const { return picture; }
    bool IsPictureSet() const { return !pictureNotSet; }
    const char* GetQuantityText() const { return quantityText; }
    // "green_circle" or "red_circle".
    const char* GetQuantityBackground() const { return quantityBackground; }
    // The refill clock's progress; -1 while the clock is hidden.
    float GetTimerProgress() const { return timerProgress; }

private:
    void HideQuantity();
    void SetQuantityText(unsigned long long amount);
    void SetBoosterSprite();

    unsigned int boosterId;
    SP<GenericSwitcher::SwitcherBooster> booster;
    char picture[32];
    CSceneObject* quantity;
    CSceneObject* quantityBackgroundObject;
    CSceneObject* timerMask;
    ICoreSystems* coreSystems;
    CSceneResources& resources;
    bool pictureNotSet;
    char quantityText[4];
    const char* quantityBackground;
    float timerProgress;
    unsigned long touchListener;
};
