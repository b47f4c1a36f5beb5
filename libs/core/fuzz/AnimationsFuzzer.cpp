// Any bytes given as an animation file load what they can; every animation is then sampled
// across and beyond its length at several weights, and played on a scene object for a few
// frames. Every placement must stay finite.
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CTransformationAnimationProxy.h"
#include "core/animation/CTransformationAnimations.h"
#include "core/animation/CTransformationAnimationsLoader.h"
#include "core/animation/ITransformationAnimation.h"
#include "core/base/CLog.h"
#include "core/math/CTransformation.h"
#include "core/scene/CSceneObject.h"
#include "xml/CXml.h"
#include "xml/CXmlDocument.h"
#include "xml/CXmlNode.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace
{
// Plays an animation of the registry on a track without taking it from the registry.
class CBorrowedAnimation : public ITransformationAnimation
{
public:
    explicit CBorrowedAnimation(ITransformationAnimation* animation) : animation(animation) {}
    void ApplyTransformation(CTransformation& transformation, float weight, float time) override
    {
        animation->ApplyTransformation(transformation, weight, time);
    }
    float GetLength() const override { return animation->GetLength(); }

private:
    ITransformationAnimation* animation;
};

void Check(const CTransformation& t)
{
    const float values[] = {t.translation.x, t.translation.y, t.translation.z, t.scale.x,    t.scale.y,
                            t.scale.z,       t.rotation.w,    t.rotation.x,    t.rotation.y, t.rotation.z};
    for (float value : values)
    {
        if (!std::isfinite(value))
            abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    Xml::CXmlDocument document("fuzz_animations.xml");
    Xml::CXml::Parse(document, reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
    CTransformationAnimations animations;
    CTransformationAnimationsLoader::Parse(animations, Xml::CXmlNode(document));

    CSceneObject object(nullptr, -1, 0);
    const int count = animations.GetSize();
    for (int i = 0; i < count; ++i)
    {
        ITransformationAnimation* animation = animations.GetAnimation(i);
        if (animation == nullptr)
            continue;
        const float length = animation->GetLength();
        if (!std::isfinite(length))
            abort();
        const float times[] = {-1.0f, 0.0f, length * 0.25f, length * 0.5f, length, length + 1.0f};
        for (float time : times)
        {
            for (float weight : {0.5f, 1.0f})
            {
                CTransformation transformation;
                animation->ApplyTransformation(transformation, weight, time);
                Check(transformation);
            }
        }
        CSceneObjectAnimations::AddAnimation(&object, CStringId::FromValue(static_cast<unsigned int>(i)),
                                             new CBorrowedAnimation(animation));
    }
    // Unnamed animations share the name 0; scene tracks reach the registry through proxies.
    CSceneObjectAnimations::AddAnimation(&object, CStringId("proxy"),
                                         new CTransformationAnimationProxy(CStringId(), &animations));
    CSceneObjectAnimations* component = object.GetComponent<CSceneObjectAnimations>();
    for (int i = 0; component != nullptr && i < component->GetAnimations().GetSize(); ++i)
    {
        CSceneObjectAnimation* track = component->GetAnimations()[i];
        track->clock.loopCount = i % 2 == 0 ? -1 : 0;
        track->Start();
        for (const float dt : {0.016f, 0.25f, 1.0f})
        {
            CSceneObjectAnimations::Update(&object, dt);
            CSceneObjectAnimations::UpdateTransformation(&object);
            // One track at a time, so that only sums of a single animation's values are checked.
            Check(object.GetTransformation());
        }
        track->Stop();
    }
    return 0;
}
