/*
 * Fills a collection panel whose entries start as silhouettes and are revealed one after another.
 * The panel controller matches each description to a numbered place in the scene, works out
 * whether it was owned before or rewarded just now, and hands the entry a delay. The entry
 * schedules its own reveal, which shows the picture in full for a won item, or its stars for one
 * still missing. The delay grows with each new reward, so the entries must be made in order.
 */
#include "switcher/view/CollectionPanelViewController.h"

#include "app/ICoreSystems.h"
#include "app/SpriteTemplates.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/base/CLog.h"
#include "core/gl/CShaders.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/math/CVector2f.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/SceneObjectUtil.h"
#include "switcher/model/GrellSwitcherCollectibleDescriptionDTO.h"
#include "wexmoorcommon/utils/SpriteMeshUtil.h"

#include <cstdio>

namespace
{
const float WHITE[4] = {1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

CollectionPanelEntryViewController::CollectionPanelEntryViewController(ICoreSystems* coreSystems,
                                                                       const SP<ManagedSceneObject>& entry,
                                                                       const CString& name, bool owned, bool rewarded,
                                                                       unsigned int stars, float delay,
                                                                       const DelayedExecutionScheduler& scheduler)
    : GenericSwitcher::ViewController(*entry->Get())
    , coreSystems(coreSystems)
    , entry(entry)
    , name(name)
    , owned(owned)
    , rewarded(rewarded)
    , stars(stars)
    , delay(delay)
    , revealed(false)
    , animal(Child(entry->Get(), "animal"))
    , tick(Child(entry->Get(), "tick"))
    , animalText(Child(entry->Get(), "animalText"))
    , resources(new CSceneResources())
    , lifetime(std::make_shared<int>(0))
{
    // The picture needs both the scene node and the sprite templates; without either, the entry
    // still sets up its other nodes and its reveal.
    SpriteTemplates* templates = coreSystems != nullptr ? coreSystems->GetSpriteTemplates() : nullptr;
    if (animal != nullptr && templates != nullptr)
    {
        char picture[PICTURE_BUFFER_SIZE];
        std::snprintf(picture, sizeof(picture), "tex/%s.png", name.Get() != nullptr ? name.Get() : "");
        const CSpriteTemplate sprite = templates->Create(picture, nullptr, nullptr, TEXTURE_FLIP_NONE, false);
        const CAABB& box = sprite.GetData().box;
        const Math::CVector2f pivot((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f);
        // Without colours of its own the mesh is drawn in its material's colour: the silhouette's
        // tint, then white once revealed.
        SpriteMeshUtil::CreateAndSetSpriteMeshAndMaterialOnSceneObject(
            *animal, sprite, *resources, Math::CVector2f(1, 1), pivot, false, SpriteMeshUtil::BLEND_ON);
    }
    // Comes after the mesh is made, because the look is written into the materials that the animal
    // has at this moment.
    SetAnimalLook(SILHOUETTE, "AlphaTextureVertexColor");
    // Everything that would give away a win is hidden until the reveal. The stars keep the state
    // the scene gave them until then.
    SceneObjectUtil::SetShown(Child(entry->Get(), "light_ray"), false);
    SceneObjectUtil::SetShown(tick, false);
    SceneObjectUtil::SetShown(animalText, false);
    // The scheduler may call back after the entry is gone. The callback holds a weak reference to
    // lifetime, which expires with the entry, and checks it before touching this. With an empty
    // scheduler the entry stays a silhouette.
    const std::weak_ptr<int> alive = lifetime;
    if (scheduler)
        scheduler(delay,
                  [this, alive]()
                  {
                      if (!alive.expired())
                          DelayedExecution();
                  });
}

CollectionPanelEntryViewController::~CollectionPanelEntryViewController() {}

CSceneObject* CollectionPanelEntryViewController::Child(CSceneObject* parent, const char* childName) const
{
    // Accepts a null parent, so lookups can be chained: with no tick in the scene, asking for its
    // light_ray gives null again.
    return parent != nullptr ? parent->Find(CStringId(childName)) : nullptr;
}

// The colour must point to four floats, since an array parameter carries no size of its own.
// Materials are changed in place.
void CollectionPanelEntryViewController::SetAnimalLook(const float colour[4], const char* shader)
{
    if (animal == nullptr)
        return;
    CShaders* shaders = coreSystems != nullptr ? coreSystems->GetShaders() : nullptr;
    // If the shader cannot be found, the materials keep the program they have and just the colour
    // changes.
    CDefaultShaderProgram* program = shaders != nullptr ? shaders->GetShaderProgram(CStringId(shader)) : nullptr;
    for (CMaterial* material : animal->GetMaterials())
    {
        if (material == nullptr)
            continue;
        material->color = CColorf(colour[0], colour[1], colour[2], colour[3]);
        if (program != nullptr)
            material->program = program;
    }
}

void CollectionPanelEntryViewController::DelayedExecution()
{
    // Set for a missing item as well: it tells that the delay has passed, not that the item was
    // won.
    revealed = true;
    CSceneObject* object = entry->Get();
    // Owned before or won now, the item gets the same picture, tick and name; the light below is
    // what sets a new one apart. An item that is neither remains a silhouette.
    const bool won = owned || rewarded;
    if (won)
    {
        SceneObjectUtil::SetShown(tick, true);
        SceneObjectUtil::SetShown(animalText, true);
        if (CSceneObject* tickObject = Child(tick, "tickobject"))
            CSceneObjectAnimations::Play(tickObject, CStringId("SlideIn"), 0.0f);
        if (animalText != nullptr && coreSystems != nullptr)
            CSceneObjectTextUtil::Print(coreSystems->GetFonts(), coreSystems->GetLocalizationSystem(), animalText,
                                        CStringId(name.Get() != nullptr ? name.Get() : ""), CLocalizationParameters());
        SetAnimalLook(WHITE, "TextureColor");
        // A light for what was won just now.
        if (rewarded && !owned)
            SceneObjectUtil::SetShown(Child(tick, "light_ray"), true);
    }
    char starName[16];
    // Stars are numbered from 1: the third entry has stars set to 3 and switches star1 to star3,
    // on for a missing item and off for a won one. The longest possible name, star with ten
    // digits, fits the buffer with its ending zero.
    for (unsigned int k = 1; k <= stars; ++k)
    {
        std::snprintf(starName, sizeof(starName), "star%u", k);
        SceneObjectUtil::SetShown(Child(object, starName), !won);
    }
}

CollectionPanelViewController::CollectionPanelViewController(
    Robotlegs::ServiceLocator& locator, CSceneObject& panel,
    const CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>& descriptions, const CVector<unsigned int>& ownedIds,
    unsigned int rewardedCount, const DelayedExecutionScheduler& scheduler)
    : GenericSwitcher::ViewController(panel)
    , descriptions(descriptions)
    , ownedIds(ownedIds)
    , rewardedCount(rewardedCount)
{
    ICoreSystems* coreSystems = locator.Resolve<ICoreSystems>();
    // Grows just after an entry that is newly won, so owned and missing items take up no time.
    // With the first of four owned and the first three rewarded, the delays are 0, 0, 1 and 2
    // intervals.
    float runningDelay = 0.0f;
    char entryName[32];
    for (int i = 0; i < descriptions.GetSize(); ++i)
    {
        const SP<GrellSwitcherCollectibleDescriptionDTO>& description = descriptions[i];
        std::snprintf(entryName, sizeof(entryName), "CollectionEntry%d", i + 1);
        CSceneObject* object = panel.Find(CStringId(entryName));
        // A null description or a missing place skips this item alone; the next ones keep their
        // own numbers and are not moved up.
        if (description.IsNull() || object == nullptr)
        {
            CLog::Error("CollectionPanelViewController: no \"%s\" for collectible %d of the collection", entryName,
                        i + 1);
            continue;
        }
        const bool owned = IsOwned(description->GetId());
        const bool rewarded = WasRewardedCollectible(description->GetId());
        // The entry schedules its reveal while it is being built, so the delay passed here is
        // final. The addition below therefore affects the entries that follow and not this one.
        entries.PushBack(SP<CollectionPanelEntryViewController>(new CollectionPanelEntryViewController(
            coreSystems, SP<ManagedSceneObject>(new ManagedSceneObject(*object)), description->GetName(), owned,
            rewarded, static_cast<unsigned int>(i + 1), runningDelay, scheduler)));
        if (!owned && rewarded)
            runningDelay += REVEAL_INTERVAL_SECONDS;
    }
    // Places the scene has beyond the collection stay empty.
    for (int i = descriptions.GetSize() + 1;; ++i)
    {
        // The first number that the scene lacks ends the search, so the places must be numbered
        // without gaps for the spare ones to be hidden. With four descriptions it starts at
        // CollectionEntry5.
        std::snprintf(entryName, sizeof(entryName), "CollectionEntry%d", i);
        CSceneObject* unused = panel.Find(CStringId(entryName));
        if (unused == nullptr)
            break;
        SceneObjectUtil::SetShown(unused, false);
    }
}

CollectionPanelViewController::~CollectionPanelViewController() {}

bool CollectionPanelViewController::IsOwned(unsigned int id) const
{
    // Compares ids and not positions, so the owned list may be in any order and may hold repeats.
    for (unsigned int owned : ownedIds)
    {
        if (owned == id)
            return true;
    }
    return false;
}

bool CollectionPanelViewController::WasRewardedCollectible(unsigned int id) const
{
    // The rewards are the first rewardedCount descriptions in the collection's order: with 2, the
    // ids of the first two match. A count above the size of the list is limited by it, and a null
    // description still uses up one of the places.
    for (int i = 0; i < descriptions.GetSize() && static_cast<unsigned int>(i) < rewardedCount; ++i)
    {
        if (!descriptions[i].IsNull() && descriptions[i]->GetId() == id)
            return true;
    }
    return false;
}
