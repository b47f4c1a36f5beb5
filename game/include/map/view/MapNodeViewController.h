#pragma once
// One level station on the map: its skin for the level's state, its star sprite, its sinking
// while pressed, and its effects (the idle glow of the current level, the unlock burst).

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "core/particles/CEffectHandle.h"
#include "genericswitcher/view/ViewController.h"

class CEffects;
class CSceneResources;
class ICoreSystems;
class MapLevel;

namespace GenericSwitcher
{
class SceneObjectInput;
}

class MapNodeViewController : public GenericSwitcher::ViewController
{
public:
    enum STATE
    {
        STATE_ENABLED = 0,
        STATE_LOCKED = 1,
        STATE_COMPLETED = 2,
    };

    // How far a pressed station sinks, in map units.
    static constexpr float PRESS_DEPTH = 10.0f;
    static constexpr float EFFECT_SCALE = 1.3f;

    MapNodeViewController(CSceneObject& station, ICoreSystems* coreSystems, CSceneResources* resources,
                          const SP<MapLevel>& level, bool isCurrentLevel);
    ~MapNodeViewController() override;

    void Update(const SP<MapLevel>& level, bool isCurrentLevel);
    void UpdateAnimationState();
    void Enable();
    void Disable();
    // The texture of the skin for a state, the level's kind and whether it is the current one.
    static const char* GetSkinTexture(STATE state, const MapLevel& level, bool isCurrentLevel);

    void StartIdleEffect();
    void StopIdleEffect();
    void ExplosionEffect();
    void PressButton();
    void ReleaseButton();

    const SP<MapLevel>& GetLevel() const { return level; }
    unsigned int GetLevelId() const;
    bool IsUnlocked() const { return unlocked; }
    // The progression playback shows a newly reached level as locked until the portrait arrives.
    void SetUnlocked(bool value) { unlocked = value; }
    bool IsPressed() const { return pressed; }
    GenericSwitcher::SceneObjectInput* GetInput() const { return input; }

private:
    void SetLevelButtonSpriteTemplate(STATE state) const;
    void ShowStars(bool shown);

    GenericSwitcher::SceneObjectInput* input;
    SP<MapLevel> level;
    bool unlocked;
    bool isCurrentLevel;
    bool pressed;
    ICoreSystems* coreSystems;
    CSceneResources* resources;
    CSceneObject* numberText;
    CAutoPointer<CSceneObject> effectAnchor;
    CEffectHandle idleEffect;
    CEffects* effects;
};
