#pragma once
// The dialogs of a won level. The growth counts up from 0 to the final growth over 2.2 s,
// starting 0.75 s after the dialog is built, and each star fires as its threshold is reached.
// The count-up runs on the level's timeline manager, which outlives the step that opened the
// dialog; it stops touching the dialog once the dialog has closed or gone.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"
#include "shared/view/BaseGameOverDialogView.h"

#include <memory>

class CEffects;
class CollectionPanelViewController;
class CTimer;
class GrellSwitcherCollectibleDescriptionDTO;

namespace GenericSwitcher
{
class TimelineManager;
}

class SuccessGameOverDialogView : public BaseGameOverDialogView
{
public:
    static const CStringId DIALOG_NAME;
    static constexpr float GROWTH_DELAY_SECONDS = 0.75f;
    static constexpr float GROWTH_SECONDS = 2.2f;
    static const int TEXT_BUFFER_SIZE = 16;

    SuccessGameOverDialogView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                              CSceneObject* parent, GenericSwitcher::TimelineManager& timelines, unsigned int growth,
                              unsigned int reward, unsigned int levelId, const CVector<unsigned int>& scoreTargets);
    ~SuccessGameOverDialogView() override;

    // Prints "g%" and fires the first star whose threshold is above the growth of the last
    // fired star and reached by g; at most one star per call.
    void SetGrowthRate(unsigned int growth);
    void SetReward(CSceneObject* scene, unsigned int reward);
    void SetScore(CSceneObject* scene, unsigned int score);
    void StartGrowthTween();
    void FireStarEffect(unsigned int star);
    void OnDisplayGrowthRateUpdated(const CTimer& timer);

    GenericSwitcher::ButtonViewController* GetRetryButton() const { return retryButton.get(); }
    GenericSwitcher::ButtonViewController* GetShareButton() const { return shareButton.get(); }
    const char* GetGrowthText() const { return growthText; }
    const char* GetScoreText() const { return scoreText; }
    const char* GetRewardText() const { return rewardText; }
    // Bit n set: star n has fired.
    unsigned int GetFiredStars() const { return firedStars; }
    bool HasGrowthTweenStarted() const { return growthTweenStarted; }

protected:
    SuccessGameOverDialogView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                              CSceneObject* parent, GenericSwitcher::TimelineManager& timelines, unsigned int growth,
                              unsigned int reward, unsigned int levelId, const CVector<unsigned int>& scoreTargets,
                              const CStringId& dialogName);

private:
    CVector<unsigned int> thresholds;
    unsigned int finalGrowth;
    unsigned int lastStarGrowth;
    CSceneObject* growthRate;
    float elapsed;
    GenericSwitcher::TimelineManager& timelines;
    std::unique_ptr<GenericSwitcher::ButtonViewController> shareButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> retryButton;
    CEffects* effects;
    unsigned int firedStars;
    bool growthTweenStarted;
    // The tween's callbacks hold this weakly: a dialog gone leaves them nothing to call.
    std::shared_ptr<SuccessGameOverDialogView*> self;
    char growthText[TEXT_BUFFER_SIZE];
    char scoreText[TEXT_BUFFER_SIZE];
    char rewardText[TEXT_BUFFER_SIZE];
};

class SuccessBossGameOverDialogView : public SuccessGameOverDialogView
{
public:
    static const CStringId DIALOG_NAME;

    SuccessBossGameOverDialogView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                                  CSceneObject* parent, GenericSwitcher::TimelineManager& timelines,
                                  unsigned int growth, unsigned int reward, unsigned int levelId,
                                  const CVector<unsigned int>& scoreTargets);
};

class SuccessCollectionGameOverDialogView : public BaseGameOverDialogView
{
public:
    static const CStringId DIALOG_NAME;
    static const int SCORE_BUFFER_SIZE = 8;

    // The first rewarded-count collectibles of the collection are the ones won in this level.
    SuccessCollectionGameOverDialogView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                                        CSceneObject* parent, unsigned int growth, unsigned int levelId,
                                        unsigned int rewardedCount,
                                        const CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>& collectibles =
                                            CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>(),
                                        const CVector<unsigned int>& ownedCollectibleIds = CVector<unsigned int>());
    ~SuccessCollectionGameOverDialogView() override;

    // The growth times 1000, rounded, cut to the buffer.
    void SetScore(CSceneObject* scene, unsigned int growth);

    GenericSwitcher::ButtonViewController* GetRetryButton() const { return retryButton.get(); }
    GenericSwitcher::ButtonViewController* GetShareButton() const { return shareButton.get(); }
    const char* GetScoreText() const { return scoreText; }
    unsigned int GetRewardedCount() const { return rewardedCount; }
    // Null when the scene has no "CollectionPanel".
    CollectionPanelViewController* GetCollectionPanel() const { return collectionPanel.Get(); }

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> shareButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> retryButton;
    unsigned int rewardedCount;
    char scoreText[SCORE_BUFFER_SIZE];
    SP<CollectionPanelViewController> collectionPanel;
};
