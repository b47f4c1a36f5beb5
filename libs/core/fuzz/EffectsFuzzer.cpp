// Bytes as an effects file over the shipped particle descriptions: every effect it defines is
// started and run for a few frames, then killed; nothing faults and no handle overflows.
#include "core/base/CLog.h"
#include "core/particles/CEffects.h"
#include "core/particles/CEffectsLoader.h"
#include "core/particles/CParticleEffects.h"
#include "core/particles/CParticleEffectsLoader.h"
#include "core/particles/CParticleSystem.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/sound/CSilentSoundManager.h"
#include "core/sound/CSounds.h"
#include "xml/CXml.h"
#include "xml/CXmlDocument.h"
#include "xml/CXmlNode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
// Built once: the registry keeps its effect objects for reuse between inputs, as it does
// between screens. No texture manager: the materials go without textures and no GL is needed.
struct SWorld
{
    SWorld()
        : root(nullptr, -1, 0)
        , system(256)
        , particles(nullptr, &system, nullptr)
        , sounds(&manager, 100)
        , effects(CStringId("High"), &root, &particles, &sounds)
    {
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        CParticleEffectsLoader::Load(particles, "res/particles/particles.xml");
        sounds.AddSound(CStringId("Chime"), "res/sound/chime.wav");
        sounds.AddSound(CStringId("Hum"), "res/sound/hum.wav");
        sounds.LoadSounds();
    }

    CSceneObject root;
    CParticleSystem system;
    CParticleEffects particles;
    CSilentSoundManager manager;
    CSounds sounds;
    CEffects effects;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    static SWorld world;
    std::srand(1);
    Xml::CXmlDocument document;
    Xml::CXml::Parse(document, reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
    CEffectsLoader::Load(world.effects, Xml::CXmlNode(document));

    CStringIdHashMap<CEffects::CEffectDefinition>& definitions = world.effects.GetDefinitions();
    for (int quality = 0; quality < 2; ++quality)
    {
        world.effects.SetQuality(CStringId(quality == 0 ? "High" : "Low"));
        for (int i = 0; i < definitions.GetSize(); ++i)
        {
            CEffectHandle handle = world.effects.CreateEffect(definitions.GetEntry(i).key,
                                                              Math::CVector2f(10.0f, 20.0f), -1, nullptr, 0.0f, true);
            if (handle.GetFollowParticleEffects().GetSize() > CEffectHandle::MAX_ENTRIES ||
                handle.GetLoopingSounds().GetSize() > CEffectHandle::MAX_ENTRIES)
                std::abort();
            CTimer timer;
            for (int frame = 0; frame < 5; ++frame)
            {
                timer.Advance(1.0f / 60.0f);
                world.system.Update(timer, nullptr);
            }
            handle.IsAlive();
            handle.SetPaused(true);
            handle.SetPaused(false);
            handle.Kill();
        }
    }
    world.system.ClearEffects();
    return 0;
}
