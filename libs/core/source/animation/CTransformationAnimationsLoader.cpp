#include "core/animation/CTransformationAnimationsLoader.h"

#include "core/animation/CKeyFrameTransformationAnimation.h"
#include "core/animation/CTransformationAnimations.h"
#include "core/animation/CTweenFunctions.h"
#include "core/base/CLog.h"
#include "core/math/CQuaternion.h"
#include "core/math/CVector3f.h"
#include "core/sceneloading/CXmlObjectsParser.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

#include <cmath>

namespace
{
const float DEGREES_TO_RADIANS = 3.1415927f / 180.0f;

bool IsSane(float value)
{
    return std::isfinite(value) && std::fabs(value) <= CTransformationAnimationsLoader::MAX_KEY_MAGNITUDE;
}

bool IsSane(const Math::CVector3f& v) { return IsSane(v.x) && IsSane(v.y) && IsSane(v.z); }

// What one file got wrong, reported once per file rather than once per key.
struct SFileProblems
{
    int badSpeeds = 0;
    int badKeys = 0;
};

void LoadAnimation(CTransformationAnimations& animations, const Xml::CXmlNode& element, SFileProblems& problems)
{
    CKeyFrameTransformationAnimation* animation = new CKeyFrameTransformationAnimation();
    float speed = element.GetAttributeFloat("speed", 1.0f);
    // Key times are divided by the speed: 0 or less would make them infinite or reversed.
    if (!(speed > 0.0f) || !std::isfinite(speed))
    {
        ++problems.badSpeeds;
        speed = 1.0f;
    }

    for (int i = 0; i < element.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode key = element[static_cast<unsigned int>(i)];
        const bool translation = key.CompareName("Translation");
        const bool scale = key.CompareName("Scale");
        const bool rotation = key.CompareName("Rotation");
        if (!translation && !scale && !rotation)
            continue;
        Math::CVector3f value = scale ? Math::CVector3f(1.0f, 1.0f, 1.0f) : Math::CVector3f(0.0f, 0.0f, 0.0f);
        CXmlObjectsParser::ParseVector3f(key, value);
        const float time = key.GetAttributeFloat("time", 0.0f) / speed;
        if (!IsSane(value) || !IsSane(time))
        {
            ++problems.badKeys;
            continue;
        }
        const CTween::FEase tween = CTransformationAnimationsLoader::GetTweenFunction(key);
        const CTween::EEaseMode ease = CTransformationAnimationsLoader::GetEaseMode(key);
        if (translation)
        {
            animation->GetTranslationKeys().AddKeyFrame(time, value, tween, ease);
        }
        else if (scale)
        {
            animation->GetScaleKeys().AddKeyFrame(time, value, tween, ease);
        }
        else
        {
            const Math::CQuaternion q = Math::CQuaternion::FromEulerAnglesXYZ(
                value.x * DEGREES_TO_RADIANS, value.y * DEGREES_TO_RADIANS, value.z * DEGREES_TO_RADIANS);
            animation->GetRotationKeys().AddKeyFrame(time, q, tween, ease);
        }
    }
    animations.SetAnimation(element.GetAttributeStringId("name", CStringId()), animation);
}
} // namespace

bool CTransformationAnimationsLoader::Load(CTransformationAnimations& animations, const char* path)
{
    const char* name = path != nullptr ? path : "";
    const Xml::CXmlFile file(name);
    const Xml::CXmlNode root(file);
    if (root.IsNull())
    {
        CLog::Error("Animation file %s is missing or empty", name);
        return false;
    }
    return Parse(animations, root);
}

bool CTransformationAnimationsLoader::Parse(CTransformationAnimations& animations, const Xml::CXmlNode& root)
{
    if (!root.CompareName("Animations"))
    {
        CLog::Error("Animation file %s: the root element is not \"Animations\"; nothing loaded",
                    root.GetDocumentName());
        return false;
    }
    SFileProblems problems;
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = root[static_cast<unsigned int>(i)];
        if (child.CompareName("Animation"))
            LoadAnimation(animations, child, problems);
    }
    if (problems.badSpeeds > 0)
        CLog::Warning("Animation file %s: %d animations with a speed of 0 or less, or no number, play at speed 1",
                      root.GetDocumentName(), problems.badSpeeds);
    if (problems.badKeys > 0)
        CLog::Warning("Animation file %s: %d keys with values or times beyond %g skipped", root.GetDocumentName(),
                      problems.badKeys, static_cast<double>(MAX_KEY_MAGNITUDE));
    return true;
}

CTween::FEase CTransformationAnimationsLoader::GetTweenFunction(const Xml::CXmlNode& node)
{
    struct STween
    {
        const char* word;
        CTween::FEase function;
    };
    static const STween tweens[] = {
        {"linear", CTweenFunctions::Linear},   {"quad", CTweenFunctions::Quad},   {"cubic", CTweenFunctions::Cubic},
        {"quart", CTweenFunctions::Quart},     {"quint", CTweenFunctions::Quint}, {"back", CTweenFunctions::Back},
        {"elastic", CTweenFunctions::Elastic}, {"zero", CTweenFunctions::Zero},   {"one", CTweenFunctions::One},
    };
    const Xml::CXmlAttribute attribute = node.FindAttribute("tween");
    for (const STween& tween : tweens)
    {
        if (attribute.CompareValue(tween.word))
            return tween.function;
    }
    return CTweenFunctions::Linear;
}

CTween::EEaseMode CTransformationAnimationsLoader::GetEaseMode(const Xml::CXmlNode& node)
{
    const Xml::CXmlAttribute attribute = node.FindAttribute("easeMode");
    if (attribute.CompareValue("easeOut"))
        return CTween::EASE_MODE_OUT;
    if (attribute.CompareValue("easeInOut"))
        return CTween::EASE_MODE_IN_OUT;
    return CTween::EASE_MODE_IN;
}
