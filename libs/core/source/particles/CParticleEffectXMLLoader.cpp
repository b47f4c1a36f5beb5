/*
 * Fills an SParticleEffectData from a "ParticleEffect" XML element. The file overload opens the
 * document, checks its root and passes it to the node overload, which writes into the caller's
 * structure and ends with Mend to repair unusable numbers. A missing child element mostly leaves
 * its fields as they were, while a present element with a missing attribute gets that attribute's
 * default. The result therefore depends on what the structure held before the call.
 */
#include "core/particles/CParticleEffectXMLLoader.h"

#include "core/base/CLog.h"
#include "core/particles/SParticleEffectData.h"
#include "core/sceneloading/CXmlObjectsParser.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

namespace
{
float Radians(float degrees) { return degrees * 3.1415927f / 180.0f; }

// A missing element leaves both bounds alone; a present one overwrites both. The default is
// converted along with the rest: min="90" without a max, default 0 and degrees set gives about
// 1.571 and 0. The bounds are not put in order here.
void ReadRange(const Xml::CXmlNode& node, float& min, float& max, float defaultValue, bool degrees)
{
    if (node.IsNull())
        return;
    min = node.GetAttributeFloat("min", defaultValue);
    max = node.GetAttributeFloat("max", defaultValue);
    if (degrees)
    {
        min = Radians(min);
        max = Radians(max);
    }
}
} // namespace

// False is returned before data is touched. True means only that the root was accepted; Mend may
// still have replaced values.
bool CParticleEffectXMLLoader::Load(const char* fileName, SParticleEffectData& data)
{
    Xml::CXmlFile file(fileName, true);
    Xml::CXmlNode root(file);
    if (root.IsNull())
    {
        CLog::Error("Particles: cannot read the description \"%s\"", fileName != nullptr ? fileName : "");
        return false;
    }
    if (!root.CompareName("ParticleEffect"))
    {
        CLog::Error("Particles: the description \"%s\" has no \"ParticleEffect\" root",
                    fileName != nullptr ? fileName : "");
        return false;
    }
    Load(root, data, fileName);
    return true;
}

// The name is checked again because this overload can be called directly with any node. On a
// mismatch data stays untouched and Mend does not run.
void CParticleEffectXMLLoader::Load(const Xml::CXmlNode& node, SParticleEffectData& data, const char* source)
{
    if (!node.CompareName("ParticleEffect"))
        return;
    SParticleEmitterData& emitter = data.emitter;

    // Unlike the child elements, these two are written on every load, so a reload without the
    // attributes goes back to 10.
    data.particleCount = node.GetAttributeInt("maxParticles", 10);
    data.timeToEmit = node.GetAttributeFloat("timeToEmit", 10.0f);
    Xml::CXmlAttribute space = node.FindAttribute("space");
    if (space.CompareValue("Local"))
        data.worldSpace = false;
    else if (space.CompareValue("World"))
        data.worldSpace = true;

    Xml::CXmlNode texture = node.Find("Texture");
    if (!texture.IsNull())
    {
        texture.GetAttribute("filename", data.texture, "");
        emitter.textureFramesX = texture.GetAttributeInt("numFramesX", 1);
        emitter.textureFramesY = texture.GetAttributeInt("numFramesY", 1);
        Xml::CXmlAttribute blend = texture.FindAttribute("blend");
        if (blend.CompareValue("Add"))
            data.blendMode = SParticleEffectData::BLEND_MODE_ADD;
        else if (blend.CompareValue("Multiply"))
            data.blendMode = SParticleEffectData::BLEND_MODE_MULTIPLY;
    }

    CXmlObjectsParser::ParseVector2f(node.Find("DirectionalForce"), data.directionalForce);

    Xml::CXmlNode emitterNode = node.Find("Emitter");
    if (!emitterNode.IsNull())
    {
        // Despite the attribute's name this is the time between two particles, not a count per
        // time: 0.5 releases about two per unit of time, and larger values release fewer.
        emitter.emissionInterval = emitterNode.GetAttributeFloat("emissionRate", 1.0f);
        emitter.angle = Radians(emitterNode.GetAttributeFloat("angle", 0.0f));
        // The full width of the cone, which the emitter centres on angle: angle 90 with spread 20
        // gives directions from 80 to 100 degrees.
        emitter.spread = Radians(emitterNode.GetAttributeFloat("spread", 0.0f));
        // Written even without the element: a missing one reads as an empty area.
        Xml::CXmlNode area = emitterNode.Find("SpawnArea");
        emitter.spawnArea =
            Math::CVector2f(area.GetAttributeFloat("width", 0.0f), area.GetAttributeFloat("height", 0.0f));
    }

    ReadRange(node.Find("Velocity"), emitter.velocityMin, emitter.velocityMax, 0.0f, false);
    Xml::CXmlNode size = node.Find("Size");
    CXmlObjectsParser::ParseVector2f(size.Find("Min"), emitter.sizeMin);
    CXmlObjectsParser::ParseVector2f(size.Find("Max"), emitter.sizeMax);
    ReadRange(node.Find("TimeToLive"), emitter.timeToLiveMin, emitter.timeToLiveMax, 1.0f, false);
    Xml::CXmlNode sizeChange = node.Find("SizeChange");
    CXmlObjectsParser::ParseVector2f(sizeChange.Find("Min"), emitter.sizeChangeMin);
    CXmlObjectsParser::ParseVector2f(sizeChange.Find("Max"), emitter.sizeChangeMax);
    CXmlObjectsParser::ParseColor255(node.Find("StartColor"), emitter.startColor);
    CXmlObjectsParser::ParseColor255(node.Find("EndColor"), emitter.endColor);
    ReadRange(node.Find("Dampening"), emitter.dampeningMin, emitter.dampeningMax, 1.0f, false);
    ReadRange(node.Find("Rotation"), emitter.rotationMin, emitter.rotationMax, 0.0f, true);
    ReadRange(node.Find("RotationSpeed"), emitter.rotationSpeedMin, emitter.rotationSpeedMax, 0.0f, true);

    Xml::CXmlNode frame = node.Find("TextureFrame");
    if (!frame.IsNull())
    {
        emitter.textureFrame = frame.GetAttributeInt("startFrame", 0);
        emitter.textureAnimationFrameCount = frame.GetAttributeInt("numTextureAnimationFrames", 0);
        emitter.textureAnimationSpeed = frame.GetAttributeInt("textureAnimationSpeed", 0);
    }
    // Runs last so that it sees every value read above: a numFramesX of 0 becomes 1, and a
    // maxParticles of -5 becomes 0.
    data.Mend(source);
}
