#include "core/animation/CSceneObjectAnimations.h"

#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/ITransformationAnimation.h"
#include "core/scene/CSceneObject.h"

namespace
{
bool SamePose(const CTransformation& a, const CTransformation& b)
{
    return a.translation.x == b.translation.x && a.translation.y == b.translation.y &&
           a.translation.z == b.translation.z && a.scale.x == b.scale.x && a.scale.y == b.scale.y &&
           a.scale.z == b.scale.z && a.rotation.w == b.rotation.w && a.rotation.x == b.rotation.x &&
           a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z;
}
} // namespace

CSceneObjectAnimations::CSceneObjectAnimations() {}

CSceneObjectAnimations::~CSceneObjectAnimations()
{
    for (CSceneObjectAnimation* track : tracks)
        delete track;
}

CSceneObjectAnimation* CSceneObjectAnimations::AddAnimation(const CStringId& name, ITransformationAnimation* animation)
{
    CSceneObjectAnimation* track = new CSceneObjectAnimation(name, animation);
    tracks.PushBack(track);
    return track;
}

CSceneObjectAnimation* CSceneObjectAnimations::GetAnimation(const CStringId& name) const
{
    for (CSceneObjectAnimation* track : tracks)
    {
        if (track->name == name)
            return track;
    }
    return nullptr;
}

void CSceneObjectAnimations::Play(const CStringId& name, float fadeTime)
{
    CSceneObjectAnimation* track = GetAnimation(name);
    if (track == nullptr)
        return;
    if (fadeTime <= 0.0f)
        Play(track);
    else
        CrossFade(track, fadeTime);
}

void CSceneObjectAnimations::Play(CSceneObjectAnimation* track)
{
    if (track == nullptr)
        return;
    for (CSceneObjectAnimation* other : tracks)
    {
        if (other != track && other->layer == track->layer)
            other->Stop();
    }
    track->Start();
}

void CSceneObjectAnimations::CrossFade(CSceneObjectAnimation* track, float fadeTime)
{
    if (track == nullptr)
        return;
    // A fade over no time would give infinite speeds, and a frame of 0 s then a fade of NaN.
    if (!(fadeTime > 0.0f))
    {
        Play(track);
        return;
    }
    for (CSceneObjectAnimation* other : tracks)
    {
        if (other != track && other->layer == track->layer)
            other->fadeSpeed = -1.0f / fadeTime;
    }
    track->StartFade(1.0f / fadeTime);
}

void CSceneObjectAnimations::Update(float dt)
{
    // By index, the count read each time: a clock's listener may add a track.
    for (int i = 0; i < tracks.GetSize(); ++i)
    {
        CSceneObjectAnimation* track = tracks[i];
        track->clock.Update(dt, track->GetLength());
        track->UpdateFade(dt);
    }
}

void CSceneObjectAnimations::UpdateTransformation(CTransformation& transformation) const
{
    if (!SamePose(transformation, baseTransformation))
    {
        transformation.translation = baseTransformation.translation;
        transformation.scale = baseTransformation.scale;
        transformation.rotation = baseTransformation.rotation;
        transformation.changed = true;
    }
    for (CSceneObjectAnimation* track : tracks)
    {
        const float strength = track->GetStrength();
        if (strength > 0.0f && track->animation != nullptr)
            track->animation->ApplyTransformation(transformation, strength, track->clock.time);
    }
}

void CSceneObjectAnimations::GetRestTransformation(CTransformation& transformation) const
{
    transformation.translation = baseTransformation.translation;
    transformation.scale = baseTransformation.scale;
    transformation.rotation = baseTransformation.rotation;
    transformation.changed = true;
    for (const CSceneObjectAnimation* track : tracks)
    {
        // A fade in ends at full strength, a fade out stops the track.
        const float fade = track->fadeSpeed > 0.0f ? 1.0f : track->fadeSpeed < 0.0f ? 0.0f : track->fade;
        const float strength = track->weight * fade;
        if (!(strength > 0.0f) || track->animation == nullptr)
            continue;
        float time = track->clock.time;
        if (track->clock.state == CAnimation::STATE_PLAYING && !track->clock.IsLooping())
            time = track->clock.direction == CAnimation::DIRECTION_BACKWARDS ? 0.0f : track->GetLength();
        track->animation->ApplyTransformation(transformation, strength, time);
    }
}

CSceneObjectAnimation* CSceneObjectAnimations::AddAnimation(CSceneObject* object, const CStringId& name,
                                                            ITransformationAnimation* animation)
{
    if (object == nullptr)
    {
        delete animation;
        return nullptr;
    }
    CSceneObjectAnimations* component = object->GetComponent<CSceneObjectAnimations>();
    if (component == nullptr)
    {
        component = new CSceneObjectAnimations();
        component->baseTransformation = object->GetTransformation();
        object->SetComponent(component);
    }
    return component->AddAnimation(name, animation);
}

void CSceneObjectAnimations::Play(CSceneObject* object, const CStringId& name, float fadeTime)
{
    if (object == nullptr)
        return;
    if (CSceneObjectAnimations* component = object->GetComponent<CSceneObjectAnimations>())
        component->Play(name, fadeTime);
}

void CSceneObjectAnimations::PlayForChildren(CSceneObject* object, const CStringId& name, float fadeTime)
{
    if (object == nullptr)
        return;
    Play(object, name, fadeTime);
    for (CSceneObject* child : object->GetChildren())
        PlayForChildren(child, name, fadeTime);
}

bool CSceneObjectAnimations::IsPlaying(CSceneObject* object, const CStringId& name)
{
    if (object == nullptr)
        return false;
    const CSceneObjectAnimations* component = object->GetComponent<CSceneObjectAnimations>();
    const CSceneObjectAnimation* track = component != nullptr ? component->GetAnimation(name) : nullptr;
    return track != nullptr && track->clock.state == CAnimation::STATE_PLAYING;
}

bool CSceneObjectAnimations::IsPlayingForChildren(CSceneObject* object, const CStringId& name)
{
    if (object == nullptr)
        return false;
    if (IsPlaying(object, name))
        return true;
    for (CSceneObject* child : object->GetChildren())
    {
        if (IsPlayingForChildren(child, name))
            return true;
    }
    return false;
}

void CSceneObjectAnimations::Update(CSceneObject* object, float dt)
{
    if (object == nullptr)
        return;
    if (CSceneObjectAnimations* component = object->GetComponent<CSceneObjectAnimations>())
        component->Update(dt);
    // By index: the listeners of a clock may move objects of the tree.
    for (int i = 0; i < object->GetNumChildren(); ++i)
        Update(object->GetChild(i), dt);
}

void CSceneObjectAnimations::UpdateTransformation(CSceneObject* object)
{
    if (object == nullptr || object->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
        return;
    if (const CSceneObjectAnimations* component = object->GetComponent<CSceneObjectAnimations>())
        component->UpdateTransformation(object->GetTransformation());
    for (CSceneObject* child : object->GetChildren())
        UpdateTransformation(child);
}
