#pragma once
// A lone portrait, as the level map shows friends: the cached picture or the placeholder at
// once, the downloaded one when it arrives, scaled to the size its owner wants.

#include "core/base/SP.h"
#include "core/math/CVector2f.h"
#include "robotlegs/View.h"

#include <memory>

class CSceneResources;
class CSpriteTemplate;
class IAssetManager;
class ICoreSystems;
class PortraitManager;

namespace Http
{
class IHttpAsyncSender;
}

class ProfilePictureView : public Robotlegs::View
{
public:
    // The sprites go into resources, which must outlive the view.
    ProfilePictureView(IAssetManager& assets, ICoreSystems& coreSystems, Http::IHttpAsyncSender& sender,
                       CSceneResources& resources, long long userId, const char* name, const char* pictureUrl,
                       const Math::CVector2f& size);
    ~ProfilePictureView() override;

    static SP<ProfilePictureView> CreateWithUser(IAssetManager& assets, ICoreSystems& coreSystems,
                                                 Http::IHttpAsyncSender& sender, CSceneResources& resources,
                                                 long long userId, const char* name, const char* pictureUrl,
                                                 const Math::CVector2f& size);

    // Every template adds a sprite of the wanted size on top of the ones before.
    void SetProfilePictureImage(const CSpriteTemplate& sprite);

private:
    SP<PortraitManager> portraits;
    CSceneResources& resources;
    Math::CVector2f size;
    // A download may answer after the view is gone.
    std::shared_ptr<int> lifetime;
};
