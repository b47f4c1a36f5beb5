// The shell and the level map: the map's requests as the shell hears them, the shell's levels as
// the map gets them, and where a new map starts.
#include "ShellFixture.h"
#include "map/MapCommunication.h"
#include "map/MapStartupParameters.h"
#include "map/event/MapEvent.h"
#include "map/model/MapLevel.h"
#include "map/model/MapLevelsModel.h"
#include "shared/event/CollaborationEvent.h"
#include "shared/event/LevelSelectedEvent.h"
#include "shared/event/QuitModuleEvent.h"
#include "shared/event/ShowSettingsViewEvent.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shell/ILevelCommunicator.h"
#include "shell/MapCommunicator.h"
#include "shell/controller/ChangeToMapCommand.h"
#include "shell/event/StartMainMenuEvent.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
typedef FakeModule<MapCommunication> MapScreen;

// Runs the shell with a fake map module switched in and records what arrives at the root
// dispatcher. Requests go from the map's communication to the shell, levels go from the shell's
// model through the communicator to the map's own model, and the tests look at the receiving end
// of each path.
class MapSwitchTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        Start();
        Get<CommunicatorsModel>().EnsureCommunicator<MapCommunicator>();
        map = SP<MapScreen>(new MapScreen());
        // Registered in the module's locator rather than the shell's, so MapStars sees only what
        // has crossed over to the map.
        map->GetLocator().RegisterSingleton<MapLevelsModel, MapLevelsModel>();
        Switch(map);
        // The quit event is listened for as well, although the shell should hear a main menu
        // request in its place. If it came through unchanged, the recorded types would show it.
        for (const CStringId* type : {&LevelSelectedEvent::LEVEL_SELECTED, &StartMainMenuEvent::START_MAINMENU,
                                      &QuitModuleEvent::QUIT, &ShowSettingsViewEvent::SHOW_SETTINGS_VIEW,
                                      &ToggleMutedEvent::TOGGLE_SOUND_MUTED, &CollaborationEvent::ASK})
            rootDispatcher.AddEventListener(*type,
                                            [this](const Flash::Event& event)
                                            {
                                                // Rebuilt events live only while they are dispatched.
                                                heardTypes.push_back(event.GetType());
                                                // Kept only to compare addresses later. It must not
                                                // be dereferenced after the dispatch, which is why
                                                // the level id is copied out right here.
                                                heardObjects.push_back(&event);
                                                if (event.GetType() == LevelSelectedEvent::LEVEL_SELECTED)
                                                    chosen = static_cast<const LevelSelectedEvent&>(event).levelId;
                                            });
    }

    // Fills the shell's model only. A test hands the level on to the map itself, through Levels().
    SP<Level> AddLevel(unsigned int id, bool locked, unsigned int stars)
    {
        SP<Level> level(
            new Level(id, CString("1"), locked, CVector<unsigned int>(), 0, stars, SP<Derar::AppToplistDto>(), 0));
        Get<ILevelsModel>().AddLevel(level);
        return level;
    }

    // Finds the communicator by interface among those listening. There must be exactly one, or an
    // update could go to another receiver than the map.
    ILevelCommunicator& Levels()
    {
        CVector<ILevelCommunicator*> listening =
            Get<CommunicatorsModel>().GetListeningCommunicatorsImplementingInterface<ILevelCommunicator>();
        EXPECT_EQ(listening.GetSize(), 1);
        return *listening[0];
    }

    // Lists the stars in the map's own level order, so one comparison checks both the values and
    // the places.
    std::vector<unsigned int> MapStars()
    {
        std::vector<unsigned int> stars;
        for (const SP<MapLevel>& level : map->GetLocator().Resolve<MapLevelsModel>()->GetLevels())
            stars.push_back(level->GetNumberOfStars());
        return stars;
    }

    SP<MapScreen> map;
    std::vector<CStringId> heardTypes;
    std::vector<const Flash::Event*> heardObjects;
    unsigned int chosen = 0;
};
} // namespace

TEST_F(MapSwitchTest, TheMapsRequestsReachTheShellAsTheShellsOwnEvents)
{
    const MapEvent selected(MapEvent::LEVEL_SELECTED, 5);
    const QuitModuleEvent quit(QuitModuleEvent::QUIT);
    const ShowSettingsViewEvent settings(ShowSettingsViewEvent::SHOW_SETTINGS_VIEW);
    const ToggleMutedEvent mute(ToggleMutedEvent::TOGGLE_SOUND_MUTED);
    const CollaborationEvent ask(CollaborationEvent::ASK, 2);
    // The last field tells whether the shell hears the very object that was sent or a new event
    // built from it.
    const struct
    {
        const Flash::Event* sent;
        CStringId heard;
        bool sameObject;
    } cases[] = {
        {&selected, LevelSelectedEvent::LEVEL_SELECTED, false},
        {&settings, ShowSettingsViewEvent::SHOW_SETTINGS_VIEW, true},
        {&mute, ToggleMutedEvent::TOGGLE_SOUND_MUTED, false},
        {&ask, CollaborationEvent::ASK, false},
        // Last: the shell leaves the map for the main menu.
        {&quit, StartMainMenuEvent::START_MAINMENU, false},
    };
    for (int i = 0; i < static_cast<int>(sizeof(cases) / sizeof(cases[0])); ++i)
    {
        SCOPED_TRACE(i);
        heardTypes.clear();
        heardObjects.clear();
        map->GetTypedCommunication().DispatchEvent(*cases[i].sent);
        // Exactly one event may arrive for each request. The check is fatal because the next lines
        // read the first entry.
        ASSERT_EQ(heardTypes.size(), 1u);
        EXPECT_EQ(heardTypes[0], cases[i].heard);
        // The sent events stay alive through the whole loop, so a rebuilt one cannot share an
        // address with them and the comparison is reliable.
        EXPECT_EQ(heardObjects[0] == cases[i].sent, cases[i].sameObject);
    }
    // Only a level selection writes this, so the id from the first case is still here after the
    // others.
    EXPECT_EQ(chosen, 5u);
}

TEST_F(MapSwitchTest, AnUpdatedLevelTakesItsOwnPlaceOnTheMap)
{
    AddLevel(1, false, 3);
    const SP<Level> second = AddLevel(2, false, 0);
    Levels().UpdateLevels(Get<ILevelsModel>().GetLevels());
    EXPECT_EQ(MapStars(), (std::vector<unsigned int>{3, 0}));

    second->SetNumberOfStars(2);
    // The level is matched to the entry the map already has: {3, 0} must become {3, 2}, not grow
    // to three entries.
    Levels().UpdateLevel(*second);
    EXPECT_EQ(MapStars(), (std::vector<unsigned int>{3, 2}));
    // A level the map did not have yet goes last.
    Levels().UpdateLevel(*AddLevel(3, false, 1));
    EXPECT_EQ(MapStars(), (std::vector<unsigned int>{3, 2, 1}));
}

TEST_F(MapSwitchTest, ANewMapStartsInTheEpisodeOfTheLastUnlockedLevelOrInEpisodeZero)
{
    const struct
    {
        bool firstLocked;
        const char* episode;
        unsigned int lastUnlocked;
        unsigned int lastEpisode;
    } cases[] = {{true, "", 0, 0}, {false, "2", 1, 2}, {false, "", 1, 0}};
    // Only this level is ever unlocked by the cases. The second stays locked, so the last unlocked
    // id is either 0 or 1.
    const SP<Level> first = AddLevel(1, true, 0);
    AddLevel(2, true, 0);
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.lastUnlocked);
        first->SetIsLocked(test.firstLocked);
        derar.episodeIdForLevels = CString(test.episode);
        // Built anew in each round, after the lock and the episode id have been set, so nothing
        // carries over from the case before. With level 1 open and episode "2", the map starts
        // with level 1 and episode 2.
        ChangeToMapCommand command(locator);
        const SP<MapStartupParameters> parameters = command.CreateStartupParameters();
        EXPECT_EQ(parameters->GetLastUnlockedLevelId(), test.lastUnlocked);
        EXPECT_EQ(parameters->GetLastEpisodeId(), test.lastEpisode);
        // Locked levels are passed to the map too, so the number stays at 2 in every case.
        EXPECT_EQ(parameters->GetMapLevelDTOs().GetSize(), 2);
    }
    // An id that no level has falls back to episode 0.
    EXPECT_EQ(ChangeToMapCommand::GetEpisodeIdWithLevelId(Get<ILevelsModel>().GetLevels(), 9), 0u);
}
