#pragma once
// The view of one drawn board object: its scene object in the board-objects layer, its
// animation controller (appear, idle and blink, hint, pulse) and its bonus badge.

#include "core/base/SP.h"
#include "robotlegs/View.h"

#include <functional>

class BonusAccumulatorSpriteFactory;
class CSceneObject;
class ICoreSystems;

namespace GenericSwitcher
{
class AnimationController;
class IEffectPlayer;
class TimelineManager;
} // namespace GenericSwitcher

class BoardObjectView : public Robotlegs::View
{
public:
    // The controller is made on the effect player (null: effects end at once) and set as a
    // component of the object's scene object, which owns it.
    BoardObjectView(unsigned int id, const SP<ManagedSceneObject>& sceneObject, int value,
                    BonusAccumulatorSpriteFactory& factory, GenericSwitcher::IEffectPlayer* effects);
    ~BoardObjectView() override;

    unsigned int GetId() const { return id; }
    int GetValue() const { return value; }
    GenericSwitcher::AnimationController* GetAnimationController() const { return controller; }

    // 0 hides the badge; quantities above 9 show the picture for 9.
    void UpdateBonusQuantity(unsigned int quantity, bool, bool);
    // One throb of the scale behind whatever the object's timeline holds; while one runs a
    // second calls its callback at once.
    void Pulsate(GenericSwitcher::TimelineManager& timelines, const std::function<void()>& callback, float factor,
                 float duration);
    bool IsPulsating() const { return pulsating; }
    // Plays "hint" once after the delay when the object has it.
    void ShowHint(float delay);

    CSceneObject* GetBadge() const { return badge.Get(); }

private:
    void InitializeBonusAsset();
    void CreateAnimationController();
    void InitialiseMultiSprite();

    unsigned int id;
    int value;
    GenericSwitcher::AnimationController* controller;
    BonusAccumulatorSpriteFactory& factory;
    SP<CSceneObject> badge;
    bool pulsating;
    // Expires with the view: a pulse's completion may come after it.
    SP<bool> alive;
};
