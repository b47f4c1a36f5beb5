/*
 * Loads Effect tags onto scene objects and follows what happens to the particle effects they
 * start. Each tag adds a handle to the object's one effect component; the utility functions pause
 * or resume the effects of a whole subtree, and destroying an object kills its effects. The
 * particle descriptions are the shipped ones, while the "Glow" effect is put together in SetUp.
 * Objects have to be gone before the particle system is deleted, because their components still
 * reach into it.
 */
#include "app/CoreSystems.h"
#include "app/assetkit/EffectSceneObjectComponent.h"
#include "app/assetkit/EffectSceneObjectLoader.h"
#include "app/assetkit/EffectSceneObjectUtil.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/particles/CEffects.h"
#include "core/particles/CParticleEffect.h"
#include "core/particles/CParticleEffects.h"
#include "core/particles/CParticleEffectsLoader.h"
#include "core/particles/CParticleSystem.h"
#include "core/platform/CFileFolders.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "coretest/XmlText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The shipped particles without GL; "Glow" follows one particle effect and has no sounds.
class EffectObjects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        locator.AddPath((std::string(GRELL_RES_DIR) + "/").c_str());
        // The path is relative and found through the folders set just above, so those two lines
        // have to come first.
        ASSERT_TRUE(CParticleEffectsLoader::Load(particles, "res/particles/particles.xml"));
        CEffects::CEffectDefinition glow;
        CEffects::CEffectDefinition::SParticleEffectDefinition sparkle;
        sparkle.name = CStringId("Sparkle");
        // Marks the particle effect as following its object, so it turns up in
        // GetFollowParticleEffects, the list that Paused and the last test read.
        sparkle.follow = true;
        glow.particleEffects.PushBack(sparkle);
        // The definition has to be registered before a tag asks for "Glow"; an unknown name would
        // only leave an empty handle.
        effects.GetDefinitions().Set(CStringId("Glow"), glow);
        CoreSystems::SSystems given;
        given.effects = &effects;
        systems = new CoreSystems(given);
    }

    void TearDown() override
    {
        // By now the test body has returned and its objects have already killed their effects. The
        // particle system is deleted here, before the members that hold the descriptions are
        // destroyed.
        delete systems;
        delete system;
        CFileFolders::SetBundleDirectory(nullptr);
    }

    // Handles one tag per call, so calling it twice on the same object is like writing two tags
    // inside it. It also expects success for an effect name that is not known.
    void Load(const std::string& xml, CSceneObject& object)
    {
        XmlText text(xml);
        EffectSceneObjectLoader loader(systems);
        EXPECT_TRUE(loader.Load(resources, text.Root(), &object));
    }

    // Paused state of every running effect of the object, in order.
    static std::string Paused(const CSceneObject& object)
    {
        std::string states;
        // The object must already carry an effect component, since the pointer is used unchecked.
        const EffectSceneObjectComponent* component = object.GetComponent<EffectSceneObjectComponent>();
        for (CEffectHandle handle : component->GetEffects())
        {
            // Adds one letter per following particle effect: "r" for running, "p" for paused, "-"
            // for a handle whose effect is gone. Two running "Glow" effects give "rr", and an
            // unknown effect adds nothing because its list is empty.
            for (CParticleEffectHandle& particle : handle.GetFollowParticleEffects())
                states += particle.GetEffect() == nullptr ? "-" : (particle.GetEffect()->IsPaused() ? "p" : "r");
        }
        return states;
    }

    CMultiPathFileLocator locator;
    // The system goes before the descriptions its effects point into.
    CParticleSystem* system = new CParticleSystem(64);
    // Takes the addresses of the system and the locator, so both are declared above it.
    CParticleEffects particles{nullptr, system, &locator};
    CEffects effects{CStringId("High"), nullptr, &particles, nullptr};
    CoreSystems* systems = nullptr;
    CSceneResources resources;
};
} // namespace

TEST_F(EffectObjects, TwoTagsShareOneComponentAndPauseTogether)
{
    CSceneObject object(nullptr, -1, 0);
    Load("<Effect name=\"Glow\"><Position x=\"3\" y=\"4\"/></Effect>", object);
    Load("<Effect name=\"Glow\"/>", object);
    ASSERT_NE(object.GetComponent<EffectSceneObjectComponent>(), nullptr);
    EXPECT_EQ(object.GetComponent<EffectSceneObjectComponent>()->GetEffects().GetSize(), 2);
    EXPECT_EQ(Paused(object), "rr");
    EffectSceneObjectUtil::PauseAllEffectSceneObjectRecursive(&object);
    EXPECT_EQ(Paused(object), "pp");
    EffectSceneObjectUtil::UnPauseAllEffectSceneObjectRecursive(&object);
    EXPECT_EQ(Paused(object), "rr");
}

TEST_F(EffectObjects, PausingASubtreeLeavesItsSiblingsRunning)
{
    // The tree is root, paused, middle, deep in one line, with running as a second child of root.
    // Each owner is declared after its parent, so children are destroyed before the objects they
    // hang from.
    CSceneObject root(nullptr, -1, 0);
    // Objects do not own their children.
    std::unique_ptr<CSceneObject> pausedOwner(new CSceneObject(&root, -1, 0));
    CSceneObject* paused = pausedOwner.get();
    std::unique_ptr<CSceneObject> middleOwner(new CSceneObject(paused, -1, 0));
    CSceneObject* middle = middleOwner.get();
    std::unique_ptr<CSceneObject> deepOwner(new CSceneObject(middle, -1, 0));
    CSceneObject* deep = deepOwner.get();
    std::unique_ptr<CSceneObject> runningOwner(new CSceneObject(&root, -1, 0));
    CSceneObject* running = runningOwner.get();
    Load("<Effect name=\"Glow\"/>", *paused);
    // middle gets no effect on purpose: the pause has to pass through an object without a
    // component to reach deep.
    Load("<Effect name=\"Glow\"/>", *deep);
    Load("<Effect name=\"Glow\"/>", *running);
    // An unknown effect keeps an empty handle; pausing it changes nothing.
    Load("<Effect name=\"Nowhere\"/>", *running);
    EffectSceneObjectUtil::PauseAllEffectSceneObjectRecursive(paused);
    // Only running lies outside the paused subtree, so it alone stays at "r".
    EXPECT_EQ(Paused(*paused), "p");
    EXPECT_EQ(Paused(*deep), "p");
    EXPECT_EQ(Paused(*running), "r");
    EXPECT_EQ(running->GetComponent<EffectSceneObjectComponent>()->GetEffects().GetSize(), 2);
    // An object without effects is passed over.
    EffectSceneObjectUtil::PauseAllEffectSceneObjectRecursive(middle);
    EXPECT_EQ(Paused(*running), "r");
}

TEST_F(EffectObjects, DestroyingTheObjectKillsItsEffects)
{
    // Made on the heap so that the test can destroy it while the particle system is still alive.
    CSceneObject* object = new CSceneObject(nullptr, -1, 0);
    Load("<Effect name=\"Glow\"/>", *object);
    // The handle is copied and the effect's address taken before the delete, because the component
    // goes with the object. The effect itself lives in the particle system.
    CEffectHandle handle = object->GetComponent<EffectSceneObjectComponent>()->GetEffects()[0];
    CParticleEffect* effect = handle.GetFollowParticleEffects()[0].GetEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->IsFree());
    delete object;
    // Killed: free, its scene object detached; the slot is reclaimed at the next update.
    EXPECT_TRUE(effect->IsFree());
    // No update runs between the delete and this line, so the effect's slot still holds what the
    // kill left in it.
    EXPECT_EQ(effect->GetSceneObject()->GetParent(), nullptr);
}
