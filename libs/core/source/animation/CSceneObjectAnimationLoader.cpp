#include "core/animation/CSceneObjectAnimationLoader.h"

#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CTransformationAnimationProxy.h"
#include "core/base/CLog.h"
#include "xml/CXmlNode.h"

#include <cmath>

bool CSceneObjectAnimationLoader::Load(CSceneResources&, const Xml::CXmlNode& element, CSceneObject* object)
{
    for (int i = 0; i < element.GetNumChildren(); ++i)
        LoadAnimation(element[static_cast<unsigned int>(i)], object);
    return true;
}

bool CSceneObjectAnimationLoader::LoadAnimation(const Xml::CXmlNode& element, CSceneObject* object)
{
    if (object == nullptr)
    {
        CLog::Error("Scene %s: an animation track without its object is not loaded", element.GetDocumentName());
        return false;
    }
    const CStringId animationName = element.GetAttributeStringId("animationData", CStringId());
    const CStringId trackName = element.GetAttributeStringId("name", animationName);
    CSceneObjectAnimation* track = CSceneObjectAnimations::AddAnimation(
        object, trackName, new CTransformationAnimationProxy(animationName, animations));

    if (element.FindAttribute("direction").CompareValue("backwards"))
        track->clock.direction = CAnimation::DIRECTION_BACKWARDS;
    track->clock.loopCount = element.GetAttributeInt("loopCount", CAnimation::LOOP_ENDLESS);
    track->clock.remainingLoops = track->clock.loopCount;

    float weight = element.GetAttributeFloat("weight", 1.0f);
    float speed = element.GetAttributeFloat("speed", 1.0f);
    float startTime = element.GetAttributeFloat("startTime", 0.0f);
    // Numbers too long for a float would make the pose or the clock infinite.
    if (!std::isfinite(weight) || !std::isfinite(speed) || !std::isfinite(startTime))
    {
        CLog::Warning("Scene %s: track %08x has a weight, speed or start time out of range; such a value is replaced "
                      "by 1, 0 or 0",
                      element.GetDocumentName(), trackName.GetId());
        weight = std::isfinite(weight) ? weight : 1.0f;
        speed = std::isfinite(speed) ? speed : 0.0f;
        startTime = std::isfinite(startTime) ? startTime : 0.0f;
    }
    track->weight = weight;
    // A track that should not run backwards in time stands still instead.
    track->clock.speed = speed > 0.0f ? speed : 0.0f;
    track->layer = element.GetAttributeInt("layer", 0);
    track->startTime = startTime;
    if (element.GetAttributeBool("play", false))
        track->Start();
    return true;
}
