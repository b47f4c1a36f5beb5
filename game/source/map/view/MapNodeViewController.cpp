/*
 * Drives one level station on the map: its plate, number, stars, touch input and effects. A level,
 * given at construction or through Update, decides whether the station is unlocked;
 * UpdateAnimationState then goes through Enable or Disable, which set the plate first and then the
 * stars together with the touch button. Effects hang on an anchor of their own under the station,
 * whose scale undoes that of the station's parent.
 */
#include "map/view/MapNodeViewController.h"

#include "app/ICoreSystems.h"
#include "app/SpriteTemplates.h"
#include "core/particles/CEffects.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "map/model/MapLevel.h"
#include "wexmoorcommon/utils/SpriteMeshUtil.h"

namespace
{
const CStringId NUMBER_TEXT("NumberText");
const CStringId STARS("Stars");
const CStringId IDLE_EFFECT("level_station_idle");
const CStringId UNLOCK_EFFECT("level_station_unlock");
} // namespace

// The number text is looked up only here and the first state is applied at the end, so the number
// and the stars must already hang under the station when the controller is made.
MapNodeViewController::MapNodeViewController(CSceneObject& station, ICoreSystems* coreSystems,
                                             CSceneResources* resources, const SP<MapLevel>& level, bool isCurrentLevel)
    : GenericSwitcher::ViewController(station)
    , input(nullptr)
    , level(level)
    , unlocked(false)
    , isCurrentLevel(isCurrentLevel)
    , pressed(false)
    , coreSystems(coreSystems)
    , resources(resources)
    , numberText(station.Find(NUMBER_TEXT))
    , effectAnchor(new CSceneObject(&station, -1, 0))
    , effects(coreSystems != nullptr ? coreSystems->GetEffects() : nullptr)
{
    input = new GenericSwitcher::SceneObjectInput(&station, false);
    station.SetComponent(input);
    // The input component serves as this controller's dispatcher, so listeners added to the
    // controller hear the station's touches.
    eventDispatcher = input;
    // Effects keep one size whatever the scale of the stations' parent.
    const CSceneObject* parent = station.GetParent();
    // A parent scale of 0 is passed over and the factor stays 1, which keeps the division below
    // defined.
    float sx = 1.0f;
    float sy = 1.0f;
    if (parent != nullptr)
    {
        if (parent->GetTransformation().scale.x != 0.0f)
            sx = parent->GetTransformation().scale.x;
        if (parent->GetTransformation().scale.y != 0.0f)
            sy = parent->GetTransformation().scale.y;
    }
    // With a parent scale of 0.5 the anchor gets twice EFFECT_SCALE, and the two multiply back to
    // EFFECT_SCALE. Scales further up the tree are not undone.
    effectAnchor->GetTransformation().scale = Math::CVector3f(EFFECT_SCALE / sx, EFFECT_SCALE / sy, 1.0f);
    effectAnchor->GetTransformation().changed = true;
    // A station without a level counts as locked.
    unlocked = level && !level->IsLocked();
    UpdateAnimationState();
}

MapNodeViewController::~MapNodeViewController()
{
    idleEffect.Kill();
    // The anchor hangs under a station that this controller does not own, so it is detached or it
    // would stay in the scene.
    if (!effectAnchor.IsNull())
        effectAnchor->RemoveFromParent();
}

unsigned int MapNodeViewController::GetLevelId() const { return level ? level->GetId() : 0u; }

void MapNodeViewController::Update(const SP<MapLevel>& newLevel, bool current)
{
    level = newLevel;
    isCurrentLevel = current;
    unlocked = level && !level->IsLocked();
    UpdateAnimationState();
}

void MapNodeViewController::UpdateAnimationState()
{
    if (unlocked)
        Enable();
    else
        Disable();
}

// A collection level is decided first, even if it is a boss level too, and has no completed
// picture. Among the others, an open boss level shows the active plate while it is the current one
// and the completed plate otherwise.
const char* MapNodeViewController::GetSkinTexture(STATE state, const MapLevel& level, bool current)
{
    if (level.GetIsCollectionLevel())
        return state == STATE_LOCKED ? "tex/level_collection_locked.png" : "tex/level_collection_active.png";
    const bool boss = level.GetIsBossLevel();
    if (state == STATE_LOCKED)
        return boss ? "tex/level_boss_locked.png" : "tex/level_normal_locked.png";
    if (state == STATE_ENABLED && current)
        return boss ? "tex/level_boss_active.png" : "tex/level_normal_active.png";
    return boss ? "tex/level_boss_completed.png" : "tex/level_normal_completed.png";
}

void MapNodeViewController::SetLevelButtonSpriteTemplate(STATE state) const
{
    // Set before the checks below, so the number is hidden on a locked station even when no plate
    // can be made.
    if (numberText != nullptr)
        numberText->SetVisibility(state == STATE_LOCKED ? CSceneObject::VISIBILITY_NEVER
                                                        : CSceneObject::VISIBILITY_INHERIT);
    if (!level || coreSystems == nullptr || resources == nullptr)
        return;
    SpriteTemplates* templates = coreSystems->GetSpriteTemplates();
    if (templates == nullptr)
        return;
    const CSpriteTemplate sprite =
        templates->Create(GetSkinTexture(state, *level, isCurrentLevel), nullptr, nullptr, TEXTURE_FLIP_NONE, false);
    const CAABB& box = sprite.GetData().box;
    const Math::CVector2f pivot((box.maxX - box.minX) * 0.5f, (box.maxY - box.minY) * 0.5f);
    SpriteMeshUtil::CreateAndSetSpriteMeshAndMaterialOnSceneObject(
        *sceneObject, sprite, *resources, Math::CVector2f(1, 1), pivot, true, SpriteMeshUtil::BLEND_ON);
}

void MapNodeViewController::ShowStars(bool shown)
{
    CSceneObject* stars = sceneObject->Find(STARS);
    if (stars == nullptr)
        return;
    // Each child is a whole picture for one count, not a single star: a count of 2 shows child 1
    // alone, and a count of 0 shows none.
    const unsigned int count = level ? level->GetNumberOfStars() : 0u;
    for (int i = 0; i < stars->GetNumChildren(); ++i)
        stars->GetChild(i)->SetVisibility(shown && count == static_cast<unsigned int>(i + 1)
                                              ? CSceneObject::VISIBILITY_INHERIT
                                              : CSceneObject::VISIBILITY_NEVER);
    // Locked stations arrive here with shown false, which is what stops them from being pressed.
    input->GetTouchButton().SetEnabled(shown);
}

void MapNodeViewController::Enable()
{
    SetLevelButtonSpriteTemplate(STATE_ENABLED);
    ShowStars(true);
}

void MapNodeViewController::Disable()
{
    SetLevelButtonSpriteTemplate(STATE_LOCKED);
    ShowStars(false);
}

void MapNodeViewController::StartIdleEffect()
{
    if (effects == nullptr)
        return;
    // The running effect is ended first, since its handle is overwritten by the next line and it
    // could then no longer be killed.
    idleEffect.Kill();
    idleEffect = effects->CreateEffect(IDLE_EFFECT, Math::CVector2f(0, 0), -1, effectAnchor.Get(), 0.0f, false);
}

void MapNodeViewController::StopIdleEffect() { idleEffect.Kill(); }

// Unlike the idle effect, this one leaves no handle behind, so StopIdleEffect and the destructor
// do not kill it.
void MapNodeViewController::ExplosionEffect()
{
    if (effects != nullptr)
        effects->CreateEffect(UNLOCK_EFFECT, Math::CVector2f(0, 0), -1, effectAnchor.Get(), 0.0f, false);
}

void MapNodeViewController::PressButton()
{
    // The depth is added to the current position, so a second press without a release would sink
    // the station further.
    if (pressed)
        return;
    sceneObject->GetTransformation().translation.y += PRESS_DEPTH;
    sceneObject->GetTransformation().changed = true;
    pressed = true;
}

// Takes off exactly what PressButton added, and only after a press, so the station returns to
// where it stood.
void MapNodeViewController::ReleaseButton()
{
    if (!pressed)
        return;
    sceneObject->GetTransformation().translation.y -= PRESS_DEPTH;
    sceneObject->GetTransformation().changed = true;
    pressed = false;
}
