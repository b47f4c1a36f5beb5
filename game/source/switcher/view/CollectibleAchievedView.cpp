/*
 * Builds the banner that announces a collected item, with its name in words and its picture. The
 * constructor loads and lays out the scene, or falls back to an empty one, and SetCollectible then
 * fills it in. A missing service or node leaves out the part that needs it, while the rest goes
 * on.
 */
#include "switcher/view/CollectibleAchievedView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "app/SpriteTemplates.h"
#include "core/base/CLog.h"
#include "core/containers/CStaticArray.h"
#include "core/layout/CLayoutsUtil.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/math/CVector2f.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/utils/SpriteMeshUtil.h"

#include <cstdio>

const char* const CollectibleAchievedView::SCENE_NAME = "collectable_achieved_view";

namespace
{
// The key's text, or the key's own name when the table has none.
void Localized(const CLocalizationSystem* localization, const char* key, CStaticArray<char, 128>& out)
{
    // Ends the text before the lookup, so the buffer is a valid string from the start. The
    // fallback passes the key as an argument and not as the format, so a percent sign in it is
    // copied as it is, and a key over 127 characters is cut.
    out[0] = '\0';
    const CVector<const CLocalizationParameter*> none;
    if (localization == nullptr || !localization->GetString(out, CStringId(key), none))
        std::snprintf(out.GetData(), 128, "%s", key);
}
} // namespace

CollectibleAchievedView::CollectibleAchievedView(Robotlegs::ServiceLocator& locator)
    : assets(locator.Resolve<IAssetManager>())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , collectibles(nullptr)
    , animalTextField(nullptr)
    , resources(new CSceneResources())
    , text()
    , picture()
{
    const CStringId id(SCENE_NAME);
    if (assets != nullptr)
        scene = assets->CreateSceneObject(id);
    if (scene.IsNull() || scene->Get() == nullptr)
    {
        CLog::Error("CollectibleAchievedView: no scene \"%s\"; the banner stays empty", SCENE_NAME);
        // An empty scene takes the place of a missing one, so the code below has a root to work
        // on. Nodes looked up later may be null and are checked before use.
        scene = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    }
    CSceneObject* root = scene->Get();
    if (assets != nullptr && coreSystems != nullptr)
    {
        const Math::CVector2i size = coreSystems->GetScreenSize();
        CLayoutsUtil::ApplyDefaultLayouts(assets->GetSceneObjectLayouts(id), root,
                                          Math::CVector2f(static_cast<float>(size.x), static_cast<float>(size.y)));
    }
    collectibles = root->Find(CStringId("collectibles"));
    animalTextField = root->Find(CStringId("animalTextField"));
    if (CSceneObject* base = root->Find(CStringId("HudBase")))
        hudBase = std::make_unique<GenericSwitcher::ButtonViewController>(
            *base, false, CStringId("OnAppear"), CStringId("Idle"), CStringId("OnPress"), CStringId("OnRelease"),
            CStringId("Disable"), CStringId("NOSOUND"));
    // Read after the layouts have been applied, so that a layout which moves the root is included
    // in the resting position.
    restingPosition = root->GetTransformation().translation;
}

CollectibleAchievedView::~CollectibleAchievedView()
{
    // The button controller refers to a node of this scene, so it goes before the root is detached
    // and the scene released.
    hudBase.reset();
    if (CSceneObject* root = GetSceneObject())
        root->RemoveFromParent();
}

CSceneObject* CollectibleAchievedView::GetSceneObject() const { return scene.IsNull() ? nullptr : scene->Get(); }

// One name serves as both text key and picture name: "fox" looks up the words under fox and draws
// tex/fox.png. A later call writes over the stored text and picture name.
void CollectibleAchievedView::SetCollectible(const CString& name)
{
    // A null name becomes an empty key, as the formatting below needs a real string.
    const char* key = name.Get() != nullptr ? name.Get() : "";
    const CLocalizationSystem* localization = coreSystems != nullptr ? coreSystems->GetLocalizationSystem() : nullptr;
    CStaticArray<char, 128> animal;
    CStaticArray<char, 128> collected;
    Localized(localization, key, animal);
    Localized(localization, "collection.collectible.collected", collected);
    std::snprintf(text, sizeof(text), "%s %s", animal.GetData(), collected.GetData());
    if (animalTextField != nullptr && coreSystems != nullptr)
        CSceneObjectTextUtil::Print(coreSystems->GetFonts(), animalTextField, CStringId(), nullptr, text);

    // Written before the check for a place to draw, so the picture name is up to date even when
    // nothing can be shown.
    std::snprintf(picture, sizeof(picture), "tex/%s.png", key);
    SpriteTemplates* templates = coreSystems != nullptr ? coreSystems->GetSpriteTemplates() : nullptr;
    if (collectibles == nullptr || templates == nullptr)
        return;
    const CSpriteTemplate sprite = templates->Create(picture, nullptr, nullptr, TEXTURE_FLIP_NONE, false);
    const CAABB& box = sprite.GetData().box;
    // The pivot is the middle of the sprite's box, whatever its origin: a box from 0 to 80 across
    // and 0 to 40 down gives (40, 20).
    const Math::CVector2f pivot((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f);
    SpriteMeshUtil::CreateAndSetSpriteMeshAndMaterialOnSceneObject(
        *collectibles, sprite, *resources, Math::CVector2f(1, 1), pivot, true, SpriteMeshUtil::BLEND_ON);
}
