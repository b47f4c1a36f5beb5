#pragma once
// The level's head-up display of goals: the item targets with their counts, the moves left and
// the growth bar (stars in classic levels, the boss's health in boss levels).

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"
#include "robotlegs/Mediator.h"
#include "robotlegs/View.h"
#include "switcher/view/IInfoSubPanelView.h"

class IAssetManager;

namespace GenericSwitcher
{
class GameModeEnum;
}

namespace Robotlegs
{
class Mediator;
class MediatorMap;
class ServiceLocator;
} // namespace Robotlegs

class InfoPanelView : public Robotlegs::View
{
public:
    static const CStringId SCENE;
    static const CStringId BOSS_SCENE;

    InfoPanelView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                  unsigned int numberOfItemTargets, const CVector<unsigned int>& scoreTargets,
                  const GenericSwitcher::GameModeEnum* gameMode);
    ~InfoPanelView() override;

    // Counts a flown item in and tells the level that the panel's progress rose.
    void IncreaseProgress(unsigned int itemTypeId, unsigned int amount, unsigned int growthRate);
    IInfoSubPanelView& GetSubPanel() const { return *subPanel; }

private:
    static SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator, bool boss);

    SP<IInfoSubPanelView> subPanel;
    CAutoPointer<Robotlegs::Mediator> ownMediator;
};
