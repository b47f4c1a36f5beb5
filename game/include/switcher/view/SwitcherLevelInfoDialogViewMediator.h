#pragma once
// The level-information dialog inside a level, before a retry: its slots show the level's own
// boosters and offer to buy one the player lacks, its toplist follows the level's, and closing it
// ends the level for the shell.

#include "core/base/SP.h"
#include "shared/view/LevelInfoDialogViewMediator.h"

#include <vector>

class LevelInfoBoosterViewController;
class ToplistModel;

namespace GenericSwitcher
{
class SwitcherBoostersModel;
}

class SwitcherLevelInfoDialogViewMediator : public LevelInfoDialogViewMediator
{
public:
    explicit SwitcherLevelInfoDialogViewMediator(Robotlegs::ServiceLocator& locator);
    ~SwitcherLevelInfoDialogViewMediator() override;

    void OnRegister() override;
    void OnRemove() override;
    void OnBackButtonPressed(const Flash::Event& event) override;
    void DialogSpecificCloseButtonClicked() override;
    void OnToplistConnectClicked(const Flash::Event& event) override;
    void CreateBoosterView(const CStringId& slotName, unsigned int boosterTypeId) override;
    void OnBoosterPanelClicked(const Flash::Event& event) override;

private:
    void OnBoostersChanged();
    void OnToplistUpdated();
    void OnCoreUserIdRefreshed();

    GenericSwitcher::SwitcherBoostersModel* boosters;
    ToplistModel* toplistModel;
    struct SSlotListener
    {
        SP<LevelInfoBoosterViewController> slot;
        unsigned long id;
    };
    std::vector<SSlotListener> slotListeners;
};
