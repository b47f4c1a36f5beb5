/*
 * Builds a goal banner over a small scene and checks the pictures and amount texts it makes for
 * its targets. The rig registers the core systems, assets and names the view is given through the
 * locator, and supplies the scene with its row. Each case gets a fresh rig, and the view is
 * declared after it, so the view is destroyed first.
 */
#include "switcher/view/GoalSwipeView.h"

#include "app/CoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/text/CFonts.h"
#include "core/text/CSceneObjectText.h"
#include "gametest/BoardEffectsRig.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/view/playback/PlaybackStep.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/EntityIdToNameMapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The banner's scene with its "Required" row, over core systems with a font registry.
struct SGoalSwipe
{
    // The address of fonts goes into the core systems, so fonts must stay declared before
    // coreSystems.
    SGoalSwipe() : fonts(nullptr, nullptr, nullptr), coreSystems(Systems(&fonts))
    {
        locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&coreSystems);
        locator.RegisterUnmanagedSingleton<IAssetManager, EffectSceneAssets>(&assets);
        locator.RegisterUnmanagedSingleton<EntityIdToNameMapping, EntityIdToNameMapping>(&names);
        // Hung under the scene's root and named, so that it can be found there before the view is
        // built.
        required = new CSceneObject(scene->Get(), -1, 0);
        required->SetName(CStringId("Required"));
    }
    // Detaches the row before deleting it. The scene is a member and is destroyed after this body,
    // so it must no longer list the row as a child.
    ~SGoalSwipe()
    {
        required->RemoveFromParent();
        delete required;
    }
    // Static because it runs in the initializer list, before the members after coreSystems exist.
    static CoreSystems::SSystems Systems(CFonts* fonts)
    {
        CoreSystems::SSystems systems;
        systems.screenSize = Math::CVector2i(640, 1136);
        systems.fonts = fonts;
        return systems;
    }

    CFonts fonts;
    CoreSystems coreSystems;
    EffectSceneAssets assets;
    EntityIdToNameMapping names;
    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediators;
    SP<ManagedSceneObject> scene{new EmptyManagedSceneObject()};
    CSceneObject* required = nullptr;
};
} // namespace

// Both banners make two pictures from three targets, but only the classic one adds texts.
TEST(GoalSwipeView, ClassicPicturesCarryTheirAmountsUnscaledAndABossBannerNone)
{
    struct SCase
    {
        bool boss;
        std::vector<std::string> texts;
    } const cases[] = {{false, {"10", "5"}}, {true, {}}};
    for (const SCase& c : cases)
    {
        SGoalSwipe swipe;
        CVector<SP<GenericSwitcher::ItemTarget>> targets;
        // The zero sits in the middle on purpose of the check: the texts must be 10 and 5, with no
        // gap left for the skipped target.
        for (unsigned int amount : {10u, 0u, 5u})
            targets.PushBack(SP<GenericSwitcher::ItemTarget>(new GenericSwitcher::ItemTarget(1, amount)));
        GoalSwipeView view(swipe.locator, swipe.scene, swipe.mediators, CVector<unsigned int>(), targets, c.boss);
        // A target without an amount gets no picture.
        ASSERT_EQ(2, view.GetPictures().GetSize()) << c.boss;
        std::vector<std::string> texts;
        for (CSceneObject* text : view.GetAmountTexts())
        {
            EXPECT_EQ(GoalSwipeView::AMOUNT_TEXT, text->GetName());
            const CSceneObjectText* component = text->GetComponent<CSceneObjectText>();
            ASSERT_NE(nullptr, component);
            texts.push_back(component->GetSourceText());
            EXPECT_FLOAT_EQ(GoalSwipeView::AMOUNT_Y, text->GetTransformation().translation.y);
            EXPECT_FLOAT_EQ(10.0f, text->GetTransformation().translation.z);
        }
        EXPECT_EQ(c.texts, texts) << c.boss;
        // Text i hangs under picture i, so the two lists run in step. For a boss the text list is
        // empty and the loop does nothing.
        for (int i = 0; i < view.GetAmountTexts().GetSize(); ++i)
            EXPECT_EQ(view.GetPictures()[i]->Get(), view.GetAmountTexts()[i]->GetParent());
    }
}
