/*
 * Holds what the info sub panels share: up to MAX_TARGETS item targets with picture, count and
 * tick, the growth rate, and the moves left with a particle hint when they run low. SetItemTargets
 * binds each target to the numbered objects of the panel's scene, and IncreaseProgress then raises
 * the counts by item type. Drawing the growth is left to OnGrowthRateSet, which is called whenever
 * a rate is handed in. Objects missing from the scene are skipped, while the counts and printed
 * strings are still kept.
 */
#include "switcher/view/InfoSubPanelViewBase.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/math/CTransformation.h"
#include "core/particles/CEffects.h"
#include "core/particles/CParticleEffect.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/EntityIdToNameMapping.h"

#include <cstdio>
#include <cstring>

namespace
{
const CStringId TICK_ANIMATION("HaskTickRequirement");
const CStringId MOVES_HINT_EFFECT("moves_left_hint_effect");
const Math::CVector2f MOVES_HINT_POSITION(0.0f, -50.0f);
// The hint is the shared sparkle at half its size.
const float MOVES_HINT_SCALE = 0.5f;

// Shrinks a started particle effect about the point it is emitted from, whether its particles are
// born in the object's space (the object stays at the origin) or the object stands at the point.
void ScaleAbout(CEffectHandle& handle, float scale, const Math::CVector2f& at)
{
    for (CParticleEffectHandle& particles : handle.GetFollowParticleEffects())
    {
        CParticleEffect* effect = particles.GetEffect();
        CSceneObject* object = effect != nullptr ? effect->GetSceneObject() : nullptr;
        if (object == nullptr)
            continue;
        CTransformation& transformation = object->GetTransformation();
        transformation.scale = Math::CVector3f(scale, scale, 1.0f);
        // Keeps the point "at" fixed while everything shrinks towards it. With scale 0.5 and at.y
        // -50, an object at 0 moves to -25, and a particle born at -50 inside it lands at -25 +
        // 0.5 * -50 = -50. An object already standing at -50 gets -25 - 25 = -50 and stays put.
        transformation.translation.x = scale * transformation.translation.x + (1.0f - scale) * at.x;
        transformation.translation.y = scale * transformation.translation.y + (1.0f - scale) * at.y;
        transformation.changed = true;
    }
}
const CStringId STATIC_FRAME("static");
} // namespace

const float InfoSubPanelViewBase::REACHED_TEXT_COLOUR[4] = {0.39f, 0.64f, 0.04f, 1.0f};

InfoSubPanelViewBase::InfoSubPanelViewBase(Robotlegs::ServiceLocator& locator, CSceneObject* panel)
    : assetManager(locator.Resolve<IAssetManager>())
    , growthRate(0)
    , growthFill(panel != nullptr ? panel->Find(CStringId("GrowthFill")) : nullptr)
    , coreSystems(locator.Resolve<ICoreSystems>())
    , entityNames(locator.Resolve<EntityIdToNameMapping>())
    , panel(panel)
    , movesLeft(0)
    , turns(panel != nullptr ? panel->Find(CStringId("Turns")) : nullptr)
    , effects(coreSystems != nullptr ? coreSystems->GetEffects() : nullptr)
    , movesHintShown(false)
    , movesHintStarts(0)
{
    // Zeroed so that the printed strings read as empty until something is printed.
    std::memset(printedTexts, 0, sizeof(printedTexts));
    std::memset(printedMoves, 0, sizeof(printedMoves));
}

InfoSubPanelViewBase::~InfoSubPanelViewBase()
{
    if (movesHintShown)
        movesHint.Kill();
    // The pictures hang in the panel's scene but are held by the targets, so they are unhooked
    // before the targets let go of them.
    for (ItemTargetView& target : targets)
    {
        if (target.picture && target.picture->Get() != nullptr)
            target.picture->Get()->RemoveFromParent();
    }
}

CSceneObject* InfoSubPanelViewBase::Find(const char* format, int index) const
{
    if (panel == nullptr)
        return nullptr;
    // The number is put into the name, so "ItemTarget%i" with 2 looks for "ItemTarget2". A name
    // longer than 31 characters would be cut and not match.
    char name[32];
    std::snprintf(name, sizeof(name), format, index);
    return panel->Find(CStringId(name));
}

void InfoSubPanelViewBase::Print(CSceneObject* object, const char* text)
{
    if (object != nullptr)
        CSceneObjectTextUtil::Print(coreSystems != nullptr ? coreSystems->GetFonts() : nullptr, object, CStringId(),
                                    text, text);
}

const char* InfoSubPanelViewBase::GetPrintedText(int slot) const
{
    // A slot out of range gives an empty string rather than reading past the array.
    return slot >= 0 && slot < MAX_TARGETS ? printedTexts[slot] : "";
}

void InfoSubPanelViewBase::SetItemTargets(const CVector<SP<GenericSwitcher::ItemTarget>>& itemTargets)
{
    // A new set replaces the old one completely: the old pictures leave the scene first, then all
    // slots and ticks are hidden, and only the slots filled below are shown again.
    for (ItemTargetView& target : targets)
    {
        if (target.picture && target.picture->Get() != nullptr)
            target.picture->Get()->RemoveFromParent();
    }
    targets = CVector<ItemTargetView>();
    for (int i = 1; i <= MAX_TARGETS; ++i)
    {
        if (CSceneObject* slot = Find("ItemTarget%i", i))
            slot->SetVisibility(CSceneObject::VISIBILITY_NEVER);
        if (CSceneObject* tick = Find("ItemTargetTick%i", i))
            tick->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    }
    for (const SP<GenericSwitcher::ItemTarget>& itemTarget : itemTargets)
    {
        // Targets of no amount take no slot; the panel has four.
        if (itemTarget.IsNull() || itemTarget->GetAmount() == 0 || targets.GetSize() >= MAX_TARGETS)
            continue;
        // Scene objects are numbered from 1 and targets from 0. Skipped entries leave no gap:
        // amounts 5, 0 and 3 fill slots 1 and 2 with the first and third target.
        const int n = targets.GetSize() + 1;
        ItemTargetView view;
        view.text = Find("ItemTargetText%i", n);
        view.tick = Find("ItemTargetTick%i", n);
        view.itemTypeId = static_cast<unsigned int>(itemTarget->GetTypeId());
        view.required = itemTarget->GetAmount();
        if (assetManager != nullptr && entityNames != nullptr)
            view.picture = assetManager->CreateSceneObject(entityNames->GetName(view.itemTypeId));
        // A picture that can't be made leaves the slot in use, with its text and tick but nothing
        // on its base.
        if (view.picture && view.picture->Get() != nullptr)
        {
            CSceneObject* picture = view.picture->Get();
            GenericSwitcher::AnimationController::ShowSpriteInSpriteModelCombinedObjectOrPlayBoneAnim(*picture,
                                                                                                      STATIC_FRAME);
            picture->GetTransformation().translation.z = 0.6f;
            picture->GetTransformation().changed = true;
            if (CSceneObject* base = Find("ItemTargetBase%i", n))
                base->AddSceneObject(picture, -1);
        }
        if (CSceneObject* slot = Find("ItemTarget%i", n))
            slot->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
        // Must come before PrintTarget, which reads the target back from the vector by its index.
        targets.PushBack(view);
        PrintTarget(n - 1);
    }
}

void InfoSubPanelViewBase::PrintTarget(int slot)
{
    // The slot must be a valid index into targets. The entry in printedTexts must hold at least 16
    // bytes, as the whole buffer is copied. A target of 20 with 3 collected prints "3 / 20";
    // longer text is cut to 15 characters.
    ItemTargetView& target = targets[slot];
    char text[16];
    std::snprintf(text, sizeof(text), "%d / %d", static_cast<int>(target.count), static_cast<int>(target.required));
    std::memcpy(printedTexts[slot], text, sizeof(text));
    Print(target.text, text);
}

void InfoSubPanelViewBase::IncreaseProgress(unsigned int itemTypeId, unsigned int amount, unsigned int newGrowthRate)
{
    for (int i = 0; i < targets.GetSize(); ++i)
    {
        ItemTargetView& target = targets[i];
        if (target.itemTypeId != itemTypeId)
            continue;
        // The count isn't capped at the requirement, so 22 collected of 20 prints "22 / 20".
        target.count += amount;
        // The reached flag lets the colour change and the tick animation happen once, on the step
        // that meets the requirement; later items only raise the count.
        if (!target.reached && target.count >= target.required)
        {
            target.reached = true;
            if (target.text != nullptr)
            {
                for (CMaterial* material : target.text->GetMaterials())
                {
                    if (material != nullptr)
                        material->color = CColorf(REACHED_TEXT_COLOUR[0], REACHED_TEXT_COLOUR[1],
                                                  REACHED_TEXT_COLOUR[2], REACHED_TEXT_COLOUR[3]);
                }
            }
            if (target.tick != nullptr)
            {
                target.tick->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
                CSceneObjectAnimations::Play(target.tick, TICK_ANIMATION, 0.0f);
            }
        }
        PrintTarget(i);
        // Only the first target of a type is advanced; a second one of the same type would stay as
        // it is.
        break;
    }
    // Runs even when no target matched, since any item may still bring growth.
    SetGrowthRate(newGrowthRate);
}

void InfoSubPanelViewBase::SetProgress(unsigned int itemTypeId, unsigned int)
{
    for (int i = 0; i < targets.GetSize(); ++i)
    {
        if (targets[i].itemTypeId == itemTypeId)
        {
            PrintTarget(i);
            return;
        }
    }
}

Math::CVector3f InfoSubPanelViewBase::GetPositionForItemTargetViewWithItemTypeId(unsigned int itemTypeId) const
{
    // Gives the zero vector when the type has no target or its target has no picture, so a caller
    // can't tell that from a picture standing at the origin.
    for (const ItemTargetView& target : targets)
    {
        if (target.itemTypeId == itemTypeId && target.picture && target.picture->Get() != nullptr)
            return target.picture->Get()->GetWorldPosition(-1, Math::CVector3f(0.0f, 0.0f, 0.0f));
    }
    return Math::CVector3f(0.0f, 0.0f, 0.0f);
}

void InfoSubPanelViewBase::SetGrowthRate(unsigned int newGrowthRate)
{
    // The rate never falls: 3 handed in after 5 leaves it at 5. OnGrowthRateSet is called in
    // either case.
    if (newGrowthRate > growthRate)
        growthRate = newGrowthRate;
    OnGrowthRateSet();
}

void InfoSubPanelViewBase::SetNumberOfMovesLeft(unsigned int newMovesLeft)
{
    movesLeft = newMovesLeft;
    // Three digits at most.
    std::snprintf(printedMoves, sizeof(printedMoves), "%d", static_cast<int>(movesLeft));
    Print(turns, printedMoves);
    // A shown hint without particle effects counts as alive, so it isn't started again on each
    // move. One that has them counts only while they still run, and is started anew once they have
    // ended.
    const bool alive = movesHintShown && (movesHint.GetFollowParticleEffects().GetSize() == 0 || movesHint.IsAlive());
    if (movesLeft <= MOVES_HINT_THRESHOLD)
    {
        if (alive)
            return;
        if (effects != nullptr && turns != nullptr)
        {
            movesHint = effects->CreateEffect(MOVES_HINT_EFFECT, MOVES_HINT_POSITION, -1, turns, 0.0f, false);
            ScaleAbout(movesHint, MOVES_HINT_SCALE, MOVES_HINT_POSITION);
        }
        // Set even when no effect could be created, so the start is still counted and the hint
        // counts as shown.
        movesHintShown = true;
        ++movesHintStarts;
    }
    else if (movesHintShown)
    {
        // More moves than the threshold end the hint. Dropping the handle and the flag lets the
        // next drop to the threshold start a new one.
        movesHint.Kill();
        movesHint = CEffectHandle();
        movesHintShown = false;
    }
}
