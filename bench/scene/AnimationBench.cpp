// A screen of 500 animated objects, each playing one looping animation of the registry with
// translation, scale and rotation tracks of 10 keys (eased, through a proxy, as scene files
// attach them). Measures both animation calls of a frame: the clocks of the whole tree, then
// the poses blended on the base poses.
#include "core/animation/CKeyFrameTransformationAnimation.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CTransformationAnimationProxy.h"
#include "core/animation/CTransformationAnimations.h"
#include "core/animation/CTweenFunctions.h"
#include "core/math/CQuaternion.h"
#include "core/scene/CSceneObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const int OBJECTS = 500;
const int KEYS = 10;
const int ANIMATIONS = 8;

CKeyFrameTransformationAnimation* MakeAnimation(int variant)
{
    const CTween::FEase tweens[] = {CTweenFunctions::Linear, CTweenFunctions::Quad, CTweenFunctions::Back,
                                    CTweenFunctions::Elastic};
    CKeyFrameTransformationAnimation* animation = new CKeyFrameTransformationAnimation();
    for (int k = 0; k < KEYS; ++k)
    {
        const float time = 0.1f * static_cast<float>(k);
        const float f = static_cast<float>(k + variant);
        const CTween::FEase tween = tweens[(k + variant) % 4];
        const CTween::EEaseMode ease = static_cast<CTween::EEaseMode>(k % 3);
        animation->GetTranslationKeys().AddKeyFrame(time, Math::CVector3f(f * 3.0f, f * -2.0f, 0.0f), tween, ease);
        animation->GetScaleKeys().AddKeyFrame(time, Math::CVector3f(1.0f + 0.05f * f, 1.0f, 1.0f), tween, ease);
        animation->GetRotationKeys().AddKeyFrame(time, Math::CQuaternion::FromEulerAnglesXYZ(0.0f, 0.0f, 0.3f * f),
                                                 tween, ease);
    }
    return animation;
}

class CAnimatedScreen
{
public:
    CAnimatedScreen() : root(nullptr, -1, 0)
    {
        for (int a = 0; a < ANIMATIONS; ++a)
            animations.SetAnimation(CStringId(("anim" + std::to_string(a)).c_str()), MakeAnimation(a));
        // Groups of ten under plain parents, as screens nest their parts.
        CSceneObject* group = nullptr;
        for (int i = 0; i < OBJECTS; ++i)
        {
            if (i % 10 == 0)
                nodes.emplace_back(group = new CSceneObject(&root, -1, 0));
            CSceneObject* object = new CSceneObject(group, -1, 0);
            nodes.emplace_back(object);
            object->GetTransformation().translation = Math::CVector3f(static_cast<float>(i), 0.0f, 0.0f);
            const CStringId name(("anim" + std::to_string(i % ANIMATIONS)).c_str());
            CSceneObjectAnimation* track = CSceneObjectAnimations::AddAnimation(
                object, name, new CTransformationAnimationProxy(name, &animations));
            track->startTime = 0.01f * static_cast<float>(i % 90);
            track->Start();
        }
    }

    ~CAnimatedScreen()
    {
        // Children first: a node's destructor hands its children to its parent.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            it->reset();
    }

    CTransformationAnimations animations;
    CSceneObject root;
    std::vector<std::unique_ptr<CSceneObject>> nodes;
};

void AnimationFrame(benchmark::State& state)
{
    CAnimatedScreen screen;
    for (auto _ : state)
    {
        CSceneObjectAnimations::Update(&screen.root, 1.0f / 60.0f);
        CSceneObjectAnimations::UpdateTransformation(&screen.root);
    }
    benchmark::DoNotOptimize(screen.nodes.back()->GetTransformation().translation.x);
    state.counters["objects"] = OBJECTS;
}

BENCHMARK(AnimationFrame)->Unit(benchmark::kMicrosecond);
} // namespace
