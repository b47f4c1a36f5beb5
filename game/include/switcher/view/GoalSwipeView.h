#pragma once
// The banner that shows the level's goals when the level starts: a picture of each item
// target with an amount, side by side; in a boss level the boss's banner without amounts.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"
#include "shared/view/ModalView.h"

namespace GenericSwitcher
{
class ItemTarget;
}

class CSceneObject;
class CSceneResources;

namespace Robotlegs
{
class MediatorMap;
}

class GoalSwipeView : public ModalView
{
public:
    static const CStringId SCENE;
    // Between the centres of two pictures.
    static constexpr float PICTURE_SPACING = 150.0f;
    static const CStringId AMOUNT_FONT;
    static const CStringId AMOUNT_TEXT;
    // Below a picture's centre, in the banner's units whatever the picture's scale.
    static constexpr float AMOUNT_Y = 75.0f;
    // In the banner's units: legible (7 pixels tall) on a 320 x 480 window.
    static constexpr float AMOUNT_SIZE = 40.0f;

    GoalSwipeView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                  Robotlegs::MediatorMap& mediatorMap, const CVector<unsigned int>& unused,
                  const CVector<SP<GenericSwitcher::ItemTarget>>& itemTargets, bool boss);
    ~GoalSwipeView() override;

    // The x position of picture i of n, left to right.
    static float PicturePosition(int i, int n);
    const CVector<SP<ManagedSceneObject>>& GetPictures() const { return pictures; }
    const CVector<CSceneObject*>& GetAmountTexts() const { return amountTexts; }

private:
    // The amount under a picture, "CropText"; nothing without fonts.
    void AddAmountText(CSceneObject& picture, unsigned int amount);

    // Owns the amount texts' materials and meshes.
    CAutoPointer<CSceneResources> resources;
    CVector<SP<ManagedSceneObject>> pictures;
    CVector<CSceneObject*> amountTexts;
};
