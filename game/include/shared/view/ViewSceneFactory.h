#pragma once
// Builds a view's scene from the asset manager's pre-parsed scenes. With no asset manager (a
// level built in a test) or no such scene the view gets an empty object: it still works and
// shows nothing.

#include "core/base/SP.h"

class CSceneObjectLayouts;
class CStringId;
class ManagedSceneObject;

namespace Robotlegs
{
class ServiceLocator;
}

class ViewSceneFactory
{
public:
    static SP<ManagedSceneObject> CreateOrEmpty(Robotlegs::ServiceLocator& locator, const CStringId& sceneId);
    // The scene's layouts; null without an asset manager.
    static CSceneObjectLayouts* FindLayouts(Robotlegs::ServiceLocator& locator, const CStringId& sceneId);
};
