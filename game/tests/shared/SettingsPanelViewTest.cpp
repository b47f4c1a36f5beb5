#include "core/scene/CSceneObject.h"
#include "coretest/LogCapture.h"
#include "mainmenu/view/MainMenuSettingsView.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/LevelSettingsView.h"
#include "shared/view/MapSettingsView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using LeaveAction = std::function<void()>;
using MakePanel =
    std::function<std::unique_ptr<SettingsPanelView>(Robotlegs::ServiceLocator&, CSceneObject*, const LeaveAction&)>;

template <typename T>
MakePanel Maker()
{
    return [](Robotlegs::ServiceLocator& locator, CSceneObject* parent, const LeaveAction& leave)
    { return std::make_unique<T>(locator, parent, leave); };
}
} // namespace

// Every screen's panel leaves only after a leave was asked for, and then once, however often
// it is removed (a second slide-out, a removal racing the cameras); a panel without its scene is
// empty and says so.
TEST(SettingsPanels, LeaveRunsOnceAndOnlyWhenAskedForAndAMissingSceneIsLogged)
{
    const std::pair<const char*, MakePanel> panels[] = {
        {"map", Maker<MapSettingsView>()},
        {"main menu", Maker<MainMenuSettingsView>()},
        {"level", Maker<LevelSettingsView>()},
    };
    for (const auto& panel : panels)
    {
        for (bool quit : {false, true})
        {
            SCOPED_TRACE(std::string(panel.first) + (quit ? " leaving" : " staying"));
            Robotlegs::ServiceLocator locator;
            CSceneObject parent(nullptr, -1, 0);
            int left = 0;
            const LogCapture log(CLog::LEVEL_ERROR);
            std::unique_ptr<SettingsPanelView> view = panel.second(locator, &parent, [&left]() { ++left; });
            EXPECT_TRUE(log.Contains("no scene"));
            ASSERT_NE(nullptr, view->GetSceneObject());
            view->SetQuit(quit);
            view->Remove();
            view->Remove();
            EXPECT_EQ(quit ? 1 : 0, left);
            EXPECT_FALSE(view->IsQuitRequested());
        }
    }
}
