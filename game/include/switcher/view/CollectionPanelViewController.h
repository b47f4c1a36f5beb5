#pragma once
// The collection on a collection level's end dialog: one entry per collectible, a tinted
// silhouette until it is owned, and the collectibles won just now revealed one after another,
// a second apart. The reveals are scheduled through the dialog, which cancels them when it
// closes or goes.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/view/ViewController.h"

#include <functional>
#include <memory>

class CSceneObject;
class CSceneResources;
class GrellSwitcherCollectibleDescriptionDTO;
class ICoreSystems;
class ManagedSceneObject;

namespace Robotlegs
{
class ServiceLocator;
}

// Runs the action once after the given seconds unless the owner has gone by then.
typedef std::function<void(float seconds, std::function<void()> action)> DelayedExecutionScheduler;

class CollectionPanelEntryViewController : public GenericSwitcher::ViewController
{
public:
    static const int PICTURE_BUFFER_SIZE = 64;
    static constexpr float SILHOUETTE[4] = {0.70f, 0.44f, 0.08f, 1.0f};

    CollectionPanelEntryViewController(ICoreSystems* coreSystems, const SP<ManagedSceneObject>& entry,
                                       const CString& name, bool owned, bool rewarded, unsigned int stars, float delay,
                                       const DelayedExecutionScheduler& scheduler);
    ~CollectionPanelEntryViewController() override;

    // The entry as it ends: ticked and named when owned or won, its stars shown otherwise.
    void DelayedExecution();

    bool IsOwned() const { return owned; }
    bool IsRewarded() const { return rewarded; }
    float GetDelay() const { return delay; }
    bool IsRevealed() const { return revealed; }

private:
    CSceneObject* Child(CSceneObject* parent, const char* name) const;
    void SetAnimalLook(const float colour[4], const char* shader);

    ICoreSystems* coreSystems;
    SP<ManagedSceneObject> entry;
    CString name;
    bool owned;
    bool rewarded;
    unsigned int stars;
    float delay;
    bool revealed;
    CSceneObject* animal;
    CSceneObject* tick;
    CSceneObject* animalText;
    std::unique_ptr<CSceneResources> resources;
    std::shared_ptr<int> lifetime;
};

class CollectionPanelViewController : public GenericSwitcher::ViewController
{
public:
    static constexpr float REVEAL_INTERVAL_SECONDS = 1.0f;

    // panel: the dialog's "CollectionPanel" (the entries are its "CollectionEntry1", ...).
    CollectionPanelViewController(Robotlegs::ServiceLocator& locator, CSceneObject& panel,
                                  const CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>& descriptions,
                                  const CVector<unsigned int>& ownedIds, unsigned int rewardedCount,
                                  const DelayedExecutionScheduler& scheduler);
    ~CollectionPanelViewController() override;

    // The first rewarded-count collectibles of the collection are the ones won.
    bool WasRewardedCollectible(unsigned int id) const;
    const CVector<SP<CollectionPanelEntryViewController>>& GetEntries() const { return entries; }

private:
    bool IsOwned(unsigned int id) const;

    CVector<SP<GrellSwitcherCollectibleDescriptionDTO>> descriptions;
    CVector<unsigned int> ownedIds;
    unsigned int rewardedCount;
    CVector<SP<CollectionPanelEntryViewController>> entries;
};
