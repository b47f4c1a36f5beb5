#pragma once
// The level-information dialog on the map: its slots show the map's boosters and send the player
// to buy one he lacks, and its toplist follows the level's on the map.

#include "core/base/SP.h"
#include "shared/view/LevelInfoDialogViewMediator.h"

#include <vector>

class LevelInfoBoosterViewController;
class MapBoostersModel;
class MapLevelsModel;

class MapLevelInfoDialogViewMediator : public LevelInfoDialogViewMediator
{
public:
    explicit MapLevelInfoDialogViewMediator(Robotlegs::ServiceLocator& locator);
    ~MapLevelInfoDialogViewMediator() override;

    void OnRegister() override;
    void OnRemove() override;
    void CreateBoosterView(const CStringId& slotName, unsigned int boosterTypeId) override;
    void OnBoosterPanelClicked(const Flash::Event& event) override;

private:
    void OnBoostersChanged();
    void OnUpdateToplist();

    MapBoostersModel* boosters;
    MapLevelsModel* levels;
    unsigned long toplistListener;
    struct SSlotListener
    {
        SP<LevelInfoBoosterViewController> slot;
        unsigned long id;
    };
    std::vector<SSlotListener> slotListeners;
};
