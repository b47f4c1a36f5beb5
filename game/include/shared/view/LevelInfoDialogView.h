#pragma once
// The dialog shown before a level, on the map and again inside a level before a retry: the
// level's number, the stars earned, what the level asks for (its targets, or the boss panel),
// the friends' toplist, three booster slots, and Play.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "shared/view/DialogView.h"

#include <memory>

class BoosterIdToNameMapping;
class CSceneResources;
class EntityIdToNameMapping;
class GrellSharedToplistEntry;
class IAssetManager;
class ToplistViewController;

// One target of the level as the dialog shows it.
struct ViewItemTarget
{
    ViewItemTarget(unsigned int itemTypeId, unsigned int amount) : itemTypeId(itemTypeId), amount(amount) {}

    unsigned int itemTypeId;
    unsigned int amount;
};

// A booster slot: the slot object is the button and shows the booster's icon, its amount or a
// plus when none is left. A tap is told on the controller itself (LevelInfoBoosterViewEvent).
class LevelInfoBoosterViewController : public GenericSwitcher::ButtonViewController
{
public:
    // Icon names are cut to this many bytes, the terminator included.
    static const int ICON_BUFFER_SIZE = 64;
    // The amount is printed cut to 7 characters.
    static const int QUANTITY_BUFFER_SIZE = 8;

    // Type id 0: the slot offers no booster.
    LevelInfoBoosterViewController(ICoreSystems& coreSystems, CSceneObject& slot, unsigned int boosterTypeId,
                                   const CString& boosterName, unsigned long long amount);
    ~LevelInfoBoosterViewController() override;

    void Update(unsigned long long newAmount);
    void UpdateCount();

    unsigned int GetBoosterTypeId() const { return boosterTypeId; }
    unsigned long long GetAmount() const { return amount; }
    const char* GetIconName() const { return iconName; }
    // What "Quantity" shows; empty while no amount is shown.
    const char* GetQuantityText() const { return quantityText; }

private:
    void OnClicked();

    ICoreSystems* coreSystems;
    unsigned int boosterTypeId;
    unsigned long long amount;
    char iconName[ICON_BUFFER_SIZE];
    char quantityText[QUANTITY_BUFFER_SIZE];
    std::unique_ptr<CSceneResources> resources;
    unsigned long clickListener;
};

class LevelInfoDialogView : public DialogView
{
public:
    static const CStringId DIALOG_NAME;
    // The targets' row is centred on the group with this pitch.
    static constexpr float REQUIREMENT_PITCH = 100.0f;

    LevelInfoDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent, unsigned int levelId,
                        unsigned int stars, const CVector<SP<GrellSharedToplistEntry>>* toplist,
                        const CVector<SP<ViewItemTarget>>& targets, bool isBossLevel,
                        const CVector<unsigned int>& scoreTargets = CVector<unsigned int>(),
                        unsigned int numberOfMoves = 0);
    ~LevelInfoDialogView() override;

    // The back button is the mediator's: the layer leaves the dialog open.
    void BackButtonPressed(const Flash::Event&) override {}
    void BackButtonClose() override {}
    void Update(const CTimer& timer) override;

    // Empty when the scene has no booster group or no such slot.
    SP<LevelInfoBoosterViewController> CreateBoosterView(const CStringId& slotName, unsigned int boosterTypeId,
                                                         unsigned long long amount);
    // Null: no toplist to show, the connect button instead.
    void PopulateToplist(const CVector<SP<GrellSharedToplistEntry>>* entries);
    void ShowCorrectNumberOfStars(unsigned int stars);
    void InitBossViewComponents();
    void SetupCropRequirements(const CVector<SP<ViewItemTarget>>& targets);

    unsigned int GetLevelId() const { return levelId; }
    bool IsBossLevel() const { return isBossLevel; }
    // The growth each star asks for, shown under the stars; empty: no goals shown.
    const CVector<unsigned int>& GetScoreTargets() const { return scoreTargets; }
    // The level's moves, shown in the goals' line; 0: not known, the plain line.
    unsigned int GetNumberOfMoves() const { return numberOfMoves; }
    // What the dialog printed: a target's amount (by shown slot), a star's goal, the moves' line
    // parameter; empty when nothing is shown there.
    const char* GetAmountText(int slot) const;
    const char* GetStarGoalText(int star) const;
    GenericSwitcher::ButtonViewController* GetPlayButton() const { return playButton.get(); }
    GenericSwitcher::ButtonViewController* GetCloseButton() const { return closeButton.get(); }
    const CVector<SP<LevelInfoBoosterViewController>>& GetBoosterViews() const { return boosterViews; }
    const CVector<SP<ManagedSceneObject>>& GetRequirementItems() const { return requirementItems; }
    ToplistViewController& GetToplist() const { return *toplist; }

private:
    static SP<ManagedSceneObject> CreateDialogScene(Robotlegs::ServiceLocator& locator);
    CSceneObject* Find(const char* name) const;
    void Print(CSceneObject* object, const char* text);
    void ShowAmounts(const CVector<unsigned int>& amounts);
    void ShowStarGoals();
    void ShowMoves();

    BoosterIdToNameMapping* boosterNames;
    EntityIdToNameMapping* entityNames;
    IAssetManager* assets;
    unsigned int levelId;
    std::unique_ptr<GenericSwitcher::ButtonViewController> playButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> closeButton;
    CVector<SP<LevelInfoBoosterViewController>> boosterViews;
    CSceneObject* boostersGroup;
    CSceneObject* classicRequirementsGroup;
    CSceneObject* bossRequirementsGroup;
    CSceneObject* title;
    CVector<SP<ManagedSceneObject>> requirementItems;
    bool isBossLevel;
    CVector<unsigned int> scoreTargets;
    unsigned int numberOfMoves;
    static const int SHOWN_TARGETS = 4;
    static const int STARS = 3;
    char amountTexts[SHOWN_TARGETS][16] = {};
    char starGoalTexts[STARS][16] = {};
    std::unique_ptr<ToplistViewController> toplist;
};
