#pragma once
// The small banner of the level screen that names a collectible won during the level, with its
// picture. It starts hidden; a playback step slides it in and out. Touches on it do nothing.

#include "core/base/SP.h"
#include "core/math/CVector3f.h"
#include "core/strings/CString.h"

#include <memory>

class CSceneObject;
class CSceneResources;
class IAssetManager;
class ICoreSystems;
class ManagedSceneObject;

namespace GenericSwitcher
{
class ButtonViewController;
}

namespace Robotlegs
{
class ServiceLocator;
}

class CollectibleAchievedView
{
public:
    static const char* const SCENE_NAME;
    // The text "<name> <collected>" is cut to 127 bytes, a picture's file name to 63.
    static const int TEXT_BUFFER_SIZE = 128;
    static const int PICTURE_BUFFER_SIZE = 64;

    explicit CollectibleAchievedView(Robotlegs::ServiceLocator& locator);
    ~CollectibleAchievedView();
    CollectibleAchievedView(const CollectibleAchievedView&) = delete;
    CollectibleAchievedView& operator=(const CollectibleAchievedView&) = delete;

    // The collectible's localized name and picture.
    void SetCollectible(const CString& name);
    void AnimateText() {}

    CSceneObject* GetSceneObject() const;
    const SP<ManagedSceneObject>& GetManagedSceneObject() const { return scene; }
    // Where the banner rests once shown, as its layout placed it.
    const Math::CVector3f& GetRestingPosition() const { return restingPosition; }
    const char* GetText() const { return text; }
    const char* GetPictureName() const { return picture; }

private:
    IAssetManager* assets;
    ICoreSystems* coreSystems;
    SP<ManagedSceneObject> scene;
    CSceneObject* collectibles;
    CSceneObject* animalTextField;
    std::unique_ptr<GenericSwitcher::ButtonViewController> hudBase;
    std::unique_ptr<CSceneResources> resources;
    Math::CVector3f restingPosition;
    char text[TEXT_BUFFER_SIZE];
    char picture[PICTURE_BUFFER_SIZE];
};
