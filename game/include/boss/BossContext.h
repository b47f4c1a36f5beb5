#pragma once
// The boss screen's context: it keeps the boss level and passes the difficulty choice and the
// screen's end on to the shell.

#include "core/base/SP.h"
#include "robotlegs/Context.h"
#include "robotlegs/MediatedView.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"

class BossLevel;
class BossStartupParameters;
class BossView;
class CSceneObject;

class BossContext : public Robotlegs::Context
{
public:
    BossContext(Robotlegs::ServiceLocator& locator, const BossStartupParameters& parameters);
    ~BossContext() override;

    void Startup() override;
    void Shutdown() override {}
    void Update(const CTimer&) override {}
    void AddRootSceneObject(CSceneObject* sceneObject) { rootSceneObject = sceneObject; }

    const SP<BossLevel>& GetBossLevel() const { return bossLevel; }
    BossView* GetBossView() const { return rootView ? rootView->GetView() : nullptr; }

private:
    void MapEvents();
    void MapValues();
    void AddRootView();

    const BossStartupParameters& parameters;
    SP<Robotlegs::MediatedView<BossView>> rootView;
    SP<BossLevel> bossLevel;
    CSceneObject* rootSceneObject;
    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
};
