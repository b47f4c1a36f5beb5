#pragma once
// What starts each lesson of the catalogue, found from the lessons' own rules rather than listed
// by hand: a test over the whole catalogue follows it as it grows.

#include "gametest/TutorialTestRig.h"
#include "shell/model/AppointmentBooster.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/Clock.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace LessonStarts
{
typedef std::vector<std::pair<std::string, int>> Values;

// A hook that starts a tutorial by its own rules, with the levels open up to `open`.
struct SStart
{
    int open = 0;
    CStringId hook;
    Values values;
};

// What starts each tutorial of the catalogue, found from the tutorials' own rules: the first
// level (levels up to it open) and hook of the moments the game sends that one answers.
inline std::map<int, SStart> FindStarts(TutorialTestRig& rig)
{
    std::map<int, SStart> starts;
    const CVector<SP<ITutorial>>& all = rig.Model().GetTutorials();
    for (int open = 1; open <= 200 && static_cast<int>(starts.size()) < all.GetSize(); ++open)
    {
        rig.levels.Reset(200, open);
        std::vector<std::pair<CStringId, Values>> moments = {
            {TutorialHooks::SWITCHER_STARTED, {{"levelId", open}}},
            {TutorialHooks::NEW_TURN, {{"levelId", open}, {"turn", 2}}},
            {TutorialHooks::NEW_TURN, {{"levelId", open}, {"turn", 3}}},
            {TutorialHooks::STEAL_CREATED, {{"levelId", open}}},
            {TutorialHooks::HERO_MODE_STARTED, {{"levelId", open}}},
            {TutorialHooks::BOSS_INTRO_COMPLETE, {{"levelId", open}}},
            {TutorialHooks::MAP_LEVEL_PROGRESSION, {{"fromLevelId", open - 1}}},
            {TutorialHooks::BOOSTER_USED, {{"boosterId", 8}}},
            {TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN, {}},
            {TutorialHooks::MAP_STARTED, {}},
        };
        for (int i = 0; i < all.GetSize(); ++i)
            moments.push_back({TutorialHooks::TUTORIAL_DEACTIVATED, {{"tutorialClass", all[i]->GetTutorialId()}}});
        std::vector<TutorialParameters> parameters(moments.size());
        for (size_t m = 0; m < moments.size(); ++m)
        {
            for (const auto& value : moments[m].second)
                parameters[m].SetParameter(value.first, value.second);
        }
        for (int i = 0; i < all.GetSize(); ++i)
        {
            Tutorial& tutorial = static_cast<Tutorial&>(*all[i]);
            for (size_t m = 0; m < moments.size() && starts.count(tutorial.GetTutorialId()) == 0; ++m)
            {
                if (tutorial.TutorialApplies(parameters[m]) && tutorial.ShouldActivate(moments[m].first, parameters[m]))
                    starts[tutorial.GetTutorialId()] = SStart{open, moments[m].first, moments[m].second};
            }
        }
    }
    return starts;
}

// Every lesson of the catalogue in its order with what starts it, once the player holds what the
// lessons that wait for the purse and the boosters need (the clock runs the refilling booster).
// A lesson that nothing starts has a start on level 0.
inline std::vector<std::pair<int, SStart>> EveryLessonsStart(TutorialTestRig& rig, Clock& clock)
{
    rig.derar.lives = 0;
    rig.derar.hardCurrency = 12;
    CVector<SP<Booster>>& boosters = rig.locator.Resolve<BoostersModel>()->GetBoosters();
    for (unsigned int booster : {2u, 3u, 4u, 5u})
        boosters.PushBack(SP<Booster>(
            new Booster(SP<BoosterDescription>(new BoosterDescription(booster, "booster", booster, 0, 0)), 1, true)));
    SP<BoosterDescription> refilling(new BoosterDescription(6, "refilling", 6, 0, 0));
    boosters.PushBack(SP<Booster>(new AppointmentBooster(refilling, 0, clock, 0, 3600, 0, false)));

    const std::map<int, SStart> starts = FindStarts(rig);
    std::vector<std::pair<int, SStart>> every;
    const CVector<SP<ITutorial>>& all = rig.Model().GetTutorials();
    for (int i = 0; i < all.GetSize(); ++i)
    {
        const auto found = starts.find(all[i]->GetTutorialId());
        every.emplace_back(all[i]->GetTutorialId(), found != starts.end() ? found->second : SStart());
    }
    return every;
}
} // namespace LessonStarts
