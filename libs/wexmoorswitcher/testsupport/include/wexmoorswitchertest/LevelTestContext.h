#pragma once
// A level's service locator for model tests: the dispatcher, a level read from description
// text, a score balancing, and a record of the event types dispatched.

#include "core/base/CLog.h"
#include "genericswitcher/model/IScoreBalancing.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/SwitcherLevel.h"
#include "genericswitcher/model/SwitcherLevelDTO.h"
#include "genericswitcher/util/SwitcherLevelJson.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/Event.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

class TestScoreBalancing : public GenericSwitcher::IScoreBalancing
{
public:
    float GetInitialScoreMultiplierScoreMultiplier() const override { return 1.0f; }
    float GetScoreMultiplierIncreaseStep() const override { return 0.1f; }
    float GetScoreMultiplierMaximum() const override { return 10.0f; }
};

class LevelTestContext
{
public:
    // A level of the library's classic mode with these item targets and turns.
    explicit LevelTestContext(const char* description)
    {
        GenericSwitcher::SwitcherLevelJson().ReadText(description, static_cast<int>(std::strlen(description)), 7, 1,
                                                      CVector<unsigned int>(), "test", levelData);
        level.reset(new GenericSwitcher::SwitcherLevel(locator, *levelData));
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::ISwitcherLevel, GenericSwitcher::SwitcherLevel>(
            level.get());
        locator.RegisterUnmanagedSingleton<GenericSwitcher::IScoreBalancing, TestScoreBalancing>(&balancing);
    }

    // Keeps every event of the type, as a copy made by the given function, in order.
    template <typename TEvent, typename TRecord>
    void Record(const CStringId& type, std::vector<TRecord>& records, std::function<TRecord(const TEvent&)> copy)
    {
        dispatcher.AddEventListener(type, [&records, copy](const Flash::Event& event)
                                    { records.push_back(copy(static_cast<const TEvent&>(event))); });
    }

    // Counts the events of the type.
    void Count(const CStringId& type, int& count)
    {
        dispatcher.AddEventListener(type, [&count](const Flash::Event&) { ++count; });
    }

    // Declared first: the locator's models may still refer to it while they go.
    Flash::EventDispatcher dispatcher;
    TestScoreBalancing balancing;
    SP<GenericSwitcher::SwitcherLevelDTO> levelData;
    std::unique_ptr<GenericSwitcher::SwitcherLevel> level;
    Robotlegs::ServiceLocator locator;
};
