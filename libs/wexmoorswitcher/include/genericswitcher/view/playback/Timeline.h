#pragma once
// Plays the tweens of one scene object strictly one after another: each waits for the one
// before it to end, then for its own delay, then runs for its duration as the object's track
// of the timeline's name. An object taken out of the scene still completes its tweens, so the
// steps waiting on their callbacks still finish.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"

class CSceneObject;
class CSceneObjectAnimation;
class CTimer;
class ManagedSceneObject;

namespace GenericSwitcher
{
class ITweenTransformationAnimation;

class Timeline
{
public:
    // The caller keeps the object alive while the timeline exists.
    Timeline(CSceneObject& sceneObject, const CStringId& animationName);
    // Holds the managed object for the timeline's life.
    Timeline(const SP<ManagedSceneObject>& managedObject, const CStringId& animationName);
    // Leaves the track on the scene object, posing it without any of the tweens' callbacks.
    virtual ~Timeline();
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    // Queues the tween; an idle timeline (never played, or run empty) plays it at once.
    void Append(const SP<ITweenTransformationAnimation>& tween);
    void Play();
    // Ends every tween still queued, in order and at once: each not yet started starts, each
    // completion runs (and what the callbacks append ends too), and the object rests at the
    // end of the last. The timeline is finished afterwards.
    void CompleteAll();
    virtual bool IsFinished() const { return finished; }
    virtual void Update(const CTimer& timer);

    CSceneObject* GetSceneObject() const { return sceneObject; }
    int GetQueuedCount() const { return queue.GetSize(); }

private:
    void HandleStoppedAnimation();
    CSceneObjectAnimation* GetExistingAnimationObject();

    CVector<SP<ITweenTransformationAnimation>> queue;
    CSceneObject* sceneObject;
    SP<ManagedSceneObject> managedObject;
    CSceneObjectAnimation* track;
    SP<ITweenTransformationAnimation> current;
    bool finished;
    float delayLeft;
    CStringId animationName;
};
} // namespace GenericSwitcher
