#pragma once
// The dialogs of a level that ended without a win: the quit dialog (the player gave up from the
// quit swipe, or the level's board could not be made), the failed dialog (with what each target reached; the boss scene
// in boss levels) and the failed dialog of a collection level. Retry and close decide what comes next.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"
#include "shared/view/BaseGameOverDialogView.h"
#include "switcher/view/ItemRequirementsView.h"

#include <memory>

class CollectionPanelViewController;
class GrellSwitcherCollectibleDescriptionDTO;

namespace GenericSwitcher
{
class GameModeEnum;
class IGameRules;
class ItemTargetProgress;
} // namespace GenericSwitcher

class QuitGameOverDialogView : public BaseGameOverDialogView
{
public:
    static const CStringId DIALOG_NAME;

    // Unplayable: the level's board could not be made; the title says that the level cannot be
    // played now, and there is no retry, only the way back to the map.
    QuitGameOverDialogView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                           CSceneObject* parent, unsigned int levelId, bool unplayable = false);
    ~QuitGameOverDialogView() override;

    // Null when unplayable.
    GenericSwitcher::ButtonViewController* GetRetryButton() const { return retryButton.get(); }

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> retryButton;
};

class BaseFailGameOverDialogView : public BaseGameOverDialogView
{
public:
    BaseFailGameOverDialogView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                               CSceneObject* parent, unsigned int levelId, const GenericSwitcher::GameModeEnum* mode);
    // Null but for a failed collection level whose scene has a "CollectionPanel".
    CollectionPanelViewController* GetCollectionPanel() const { return collectionPanel.Get(); }

protected:
    // Nothing was won: the owned collectibles show at once, the others as silhouettes.
    void ShowCollection(Robotlegs::ServiceLocator& locator,
                        const CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>& collectibles,
                        const CVector<unsigned int>& ownedCollectibleIds);

public:
    ~BaseFailGameOverDialogView() override;

    // Outside boss levels the requirement panel shows how far each target came.
    void SetGrowthParameters(const GenericSwitcher::IGameRules* rules,
                             const CVector<SP<GenericSwitcher::ItemTargetProgress>>& progresses, unsigned int unused);

    GenericSwitcher::ButtonViewController* GetRetryButton() const { return retryButton.get(); }
    const ItemRequirementsView& GetRequirements() const { return *requirements; }
    bool IsBoss() const { return boss; }

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> retryButton;
    CAutoPointer<ItemRequirementsView> requirements;
    bool boss;
    SP<CollectionPanelViewController> collectionPanel;
};

class FailedGameOverDialogView : public BaseFailGameOverDialogView
{
public:
    static const CStringId DIALOG_NAME;
    static const CStringId BOSS_DIALOG_NAME;

    FailedGameOverDialogView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                             CSceneObject* parent, unsigned int levelId, bool boss,
                             const GenericSwitcher::GameModeEnum* mode);
};

class FailedCollectionGameOverDialogView : public BaseFailGameOverDialogView
{
public:
    static const CStringId DIALOG_NAME;

    FailedCollectionGameOverDialogView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                                       CSceneObject* parent, unsigned int levelId,
                                       const GenericSwitcher::GameModeEnum* mode,
                                       const CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>& collectibles =
                                           CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>(),
                                       const CVector<unsigned int>& ownedCollectibleIds = CVector<unsigned int>());
};
