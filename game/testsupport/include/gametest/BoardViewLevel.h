#pragma once
// A level on the test host with its board view built as the level screen builds it: mediated,
// at the level's start-up before the level's own start-up commands run, with the systems and
// the asset manager it looks up in the level's locator.

#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "gametest/TestLevelHost.h"
#include "robotlegs/Context.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/MediatedView.h"
#include "switcher/GrellSwitcherModule.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/view/BoardView.h"
#include "wexmoorcommon/flash/Event.h"

#include <functional>
#include <memory>

class BoardViewLevel : public TestLevelHost
{
public:
    // Builds and starts the level; onBuilt runs as soon as the view is made. Whether the view
    // was made.
    template <typename TAssets>
    bool StartWithBoardView(const SP<GrellSwitcherLevelDTO>& level, CoreSystems& systems, TAssets& assets,
                            const std::function<void()>& onBuilt = {})
    {
        Build(level);
        LevelLocator().RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&systems);
        LevelLocator().RegisterUnmanagedSingleton<IAssetManager, TAssets>(&assets);
        Robotlegs::Context* context = Module().GetContext();
        LevelDispatcher().AddEventListener(Robotlegs::ContextEvent::STARTUP,
                                           [this, context, onBuilt](const Flash::Event&)
                                           {
                                               if (board)
                                                   return;
                                               board = std::make_unique<Robotlegs::MediatedView<BoardView>>(
                                                   context->GetLocator(), context->GetMediatorMap(), 1);
                                               if (onBuilt)
                                                   onBuilt();
                                           });
        Startup();
        return board != nullptr;
    }

    // The view goes before the level stops.
    void Stop()
    {
        board.reset();
        TestLevelHost::Stop();
    }

    BoardView& View() { return *board->GetView(); }
    Robotlegs::MediatedView<BoardView>& Board() { return *board; }

private:
    std::unique_ptr<Robotlegs::MediatedView<BoardView>> board;
};
