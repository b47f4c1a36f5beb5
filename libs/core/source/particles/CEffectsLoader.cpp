/*
 * Reads effect definitions from XML into the table that CEffects looks up when it starts an
 * effect. Each Effect element is gathered into a local definition first and then stored under its
 * name, so the table holds the lists of the last element with that name.
 */
#include "core/particles/CEffectsLoader.h"

#include "core/base/CLog.h"
#include "core/particles/CEffects.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

bool CEffectsLoader::Load(CEffects& effects, const char* fileName)
{
    Xml::CXmlFile file(fileName, true);
    return Load(effects, Xml::CXmlNode(file), fileName);
}

bool CEffectsLoader::Load(CEffects& effects, const Xml::CXmlNode& root, const char* source)
{
    CStringIdHashMap<CEffects::CEffectDefinition>& definitions = effects.GetDefinitions();
    // The old definitions go before the root is checked, so a failed load leaves the table empty
    // rather than with its former contents.
    definitions.Clear();
    if (!root.CompareName("Effects"))
    {
        // A null source is replaced because passing null for a %s argument is undefined.
        CLog::Error("Effects: \"%s\" has no \"Effects\" root", source != nullptr ? source : "");
        return false;
    }
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode effect = root[static_cast<unsigned int>(i)];
        if (!effect.CompareName("Effect"))
            continue;
        CEffects::CEffectDefinition definition;
        const Xml::CXmlNode particles = effect.Find("ParticleEffects");
        for (int p = 0; p < particles.GetNumChildren(); ++p)
        {
            const Xml::CXmlNode entry = particles[static_cast<unsigned int>(p)];
            if (!entry.CompareName("ParticleEffect"))
                continue;
            CEffects::CEffectDefinition::SParticleEffectDefinition particle;
            // Missing attributes fall back to a default id and to not following. CreateEffect
            // skips an entry only if its quality is set and differs from the current one, so
            // quality can be left out.
            particle.name = entry.GetAttributeStringId("name", CStringId());
            particle.quality = entry.GetAttributeStringId("quality", CStringId());
            particle.follow = entry.GetAttributeBool("follow", false);
            definition.particleEffects.PushBack(particle);
        }
        // Every child is a sound, whatever its element name.
        const Xml::CXmlNode soundList = effect.Find("SoundEffects");
        for (int s = 0; s < soundList.GetNumChildren(); ++s)
        {
            const Xml::CXmlNode entry = soundList[static_cast<unsigned int>(s)];
            CEffects::CEffectDefinition::SSoundEffectDefinition sound;
            sound.name = entry.GetAttributeStringId("name", CStringId());
            sound.loop = entry.GetAttributeBool("loop", false);
            definition.soundEffects.PushBack(sound);
        }
        // A later effect of the same name replaces the earlier one's lists.
        CEffects::CEffectDefinition& stored = definitions[effect.GetAttributeStringId("name", CStringId())];
        stored.particleEffects = definition.particleEffects;
        stored.soundEffects = definition.soundEffects;
    }
    return true;
}
