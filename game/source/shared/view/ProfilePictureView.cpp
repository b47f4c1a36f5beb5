/*
 * Shows a user's portrait as a sprite under the view's own scene object. The constructor asks
 * PortraitManager for a template, draws the one returned at once, and passes a callback that adds
 * another when it is called. A weak reference to lifetime tells that callback whether the view
 * still exists.
 */
#include "shared/view/ProfilePictureView.h"

#include "app/IAssetManager.h"
#include "app/PortraitManager.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "shared/util/PortraitSprite.h"

namespace
{
const CStringId SCENE("ProfilePictureTemp");
const char* const PLACEHOLDER = "tex/hsl_profile_base.png";
} // namespace

ProfilePictureView::ProfilePictureView(IAssetManager& assets, ICoreSystems& coreSystems, Http::IHttpAsyncSender& sender,
                                       CSceneResources& resources, long long userId, const char* name,
                                       const char* pictureUrl, const Math::CVector2f& size)
    : Robotlegs::View(assets.CreateSceneObject(SCENE), nullptr, Math::CVector2i(100, 100))
    , portraits(new PortraitManager(coreSystems, sender, PLACEHOLDER))
    , resources(resources)
    , size(size)
    , lifetime(std::make_shared<int>(0))
{
    // Captured weakly on purpose: a shared copy inside the callback would keep the count above
    // zero, and the check would pass even after the view had gone.
    std::weak_ptr<int> alive = lifetime;
    const CSpriteTemplate now =
        portraits->GetPortraitTemplate(userId, name != nullptr ? name : "", pictureUrl != nullptr ? pictureUrl : "",
                                       [this, alive](const CSpriteTemplate& sprite)
                                       {
                                           if (!alive.expired())
                                               SetProfilePictureImage(sprite);
                                       });
    SetProfilePictureImage(now);
}

ProfilePictureView::~ProfilePictureView()
{
    // Expires the weak reference first, so a callback that runs from here on leaves the view
    // alone.
    lifetime.reset();
    // The sprites belong to the owner's resources, not to this view's scene.
    if (CSceneObject* holder = GetSceneObject())
    {
        // Takes the last child each time: with 2 children, index 1 and then 0. The loop ends only
        // because RemoveFromParent lowers the count.
        while (holder->GetNumChildren() > 0)
            holder->GetChild(holder->GetNumChildren() - 1)->RemoveFromParent();
    }
}

SP<ProfilePictureView> ProfilePictureView::CreateWithUser(IAssetManager& assets, ICoreSystems& coreSystems,
                                                          Http::IHttpAsyncSender& sender, CSceneResources& resources,
                                                          long long userId, const char* name, const char* pictureUrl,
                                                          const Math::CVector2f& size)
{
    return SP<ProfilePictureView>(
        new ProfilePictureView(assets, coreSystems, sender, resources, userId, name, pictureUrl, size));
}

// Adds a child and keeps the earlier ones, so after one callback the holder has two sprites. The
// destructor therefore detaches in a loop.
void ProfilePictureView::SetProfilePictureImage(const CSpriteTemplate& sprite)
{
    if (CSceneObject* holder = GetSceneObject())
        holder->AddSceneObject(PortraitSprite::Create(sprite, resources, size.x, size.y), -1);
}
