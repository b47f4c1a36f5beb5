// Every booster the game sells, from the bundle's booster file and the places that sell it: the
// level dialog's three slots, the level's boosters panel (four fixed slots and the level's own),
// the booster a level suggests on a retry and the out-of-moves offer. A booster bought is used
// where it was sold: from the level's panel, or at the level's start when no panel holds it; and
// its effect changes a small board as its text says.
#include "core/platform/CFileFolders.h"
#include "gametest/GameBoard.h"
#include "genericswitcher/effect/ISelectableBoosterEffect.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/LevelInfoDialogViewMediator.h"
#include "shell/controller/ChangeToSwitcherCommand.h"
#include "shell/controller/LoadBoosterDescriptionsCommand.h"
#include "shell/event/StartLevelEvent.h"
#include "shell/model/Booster.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/level/LevelDTO.h"
#include "switcher/controller/PopulateSwitcherBoostersModelCommand.h"
#include "switcher/util/GrellBoosterFile.h"
#include "switcher/view/BoostersPanelView.h"
#include "switcher/view/EndGameSwipeViewMediator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Parse(Json::CJsonParser& parser, const std::string& text)
{
    return Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                   static_cast<int>(text.size())) &&
           parser.GetRoot() != nullptr;
}

struct SLevel
{
    unsigned int suggested = 0;
    unsigned int contextual = 0;
};

// The shipped levels, 1 to the last file there is.
std::vector<SLevel> ShippedLevels()
{
    std::vector<SLevel> levels;
    for (int id = 1;; ++id)
    {
        const std::string text =
            ReadFile((std::string(GRELL_RES_DIR) + "/levels/level") + std::to_string(id) + ".json");
        if (text.empty())
            break;
        Json::CJsonParser parser;
        EXPECT_TRUE(Parse(parser, text)) << id;
        LevelDTO dto;
        EXPECT_TRUE(dto.FromJsonObject(*parser.GetRoot())) << id;
        levels.push_back(SLevel{dto.GetSuggestedBoosterId(), dto.GetContextualBoosterId()});
    }
    return levels;
}

// The level whose first star unlocks each booster item type, from the shipped world.
std::map<unsigned int, int> UnlockingLevels()
{
    std::map<unsigned int, int> unlocking;
    Json::CJsonParser parser;
    EXPECT_TRUE(Parse(parser, ReadFile((std::string(GRELL_RES_DIR) + "/derar_init_data/omniverse.json"))));
    const Json::CJsonNode* locks = parser.GetRoot() ? parser.GetRoot()->GetObjectValue("lock") : nullptr;
    if (locks == nullptr || locks->GetType() != Json::CJsonNode::JSON_OBJECT)
        return unlocking;
    for (const Json::CJsonNamedNode* lock : *locks->GetObject())
    {
        const CVector<Json::CJsonNode*>& entry = *lock->GetValue()->GetArray();
        if (entry.GetSize() < 4 || std::string(entry[0]->GetString()) != "starlock")
            continue;
        for (const Json::CJsonNode* target : *entry[3]->GetArray())
        {
            const Json::CJsonNode* booster = target->GetObjectValue("booster");
            if (booster != nullptr)
                unlocking[static_cast<unsigned int>(booster->GetInteger())] = std::atoi(lock->GetName());
        }
    }
    return unlocking;
}

class BoostersSoldTest : public ::testing::Test
{
protected:
    BoostersSoldTest()
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterSingleton<BoosterDescriptionsModel, BoosterDescriptionsModel>();
        locator.RegisterSingleton<BoostersModel, BoostersModel>();
    }
    void SetUp() override
    {
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        Json::CJsonParser parser;
        const Json::CJsonNode* root = LoadBoosterDescriptionsCommand::LoadJson(parser);
        ASSERT_NE(root, nullptr);
        LoadBoosterDescriptionsCommand(locator, *root).Execute();
        // The player owns one of every booster, as after buying each.
        const BoosterDescriptionsModel& descriptions = *locator.Resolve<BoosterDescriptionsModel>();
        for (unsigned int id = 1; id <= 9; ++id)
        {
            const SP<BoosterDescription> description = descriptions.GetDescription(id);
            ASSERT_TRUE(description) << id;
            locator.Resolve<BoostersModel>()->GetBoosters().PushBack(SP<Booster>(new Booster(description, 1, false)));
        }
    }
    void TearDown() override { CFileFolders::SetBundleDirectory(nullptr); }

    // The boosters a level starts by using, of those the player owns.
    std::set<unsigned int> UsedAtTheStart()
    {
        const ChangeToSwitcherCommand command(locator, StartLevelEvent(StartLevelEvent::START_LEVEL, 1));
        const CVector<unsigned int> ids = command.GetBoostersToBeUsedInstantly();
        return std::set<unsigned int>(ids.begin(), ids.end());
    }

    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
};

// A line per place a booster is sold, for one booster across the shipped levels.
std::string Places(const std::set<std::string>& places)
{
    std::string text;
    for (const std::string& place : places)
        text += (text.empty() ? "" : ", ") + place;
    return text;
}
} // namespace

TEST_F(BoostersSoldTest, EveryBoosterSoldIsUsedWhereItIsSoldAndActsOnTheBoard)
{
    const std::vector<SLevel> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 30u);
    const std::set<unsigned int> atTheStart = UsedAtTheStart();
    const std::map<unsigned int, int> unlocking = UnlockingLevels();

    // Where each booster is sold and where the level uses it, over all shipped levels.
    std::map<unsigned int, std::set<std::string>> sold;
    std::map<unsigned int, std::set<std::string>> used;
    std::set<unsigned int> neverSuggested;
    for (size_t index = 0; index < levels.size(); ++index)
    {
        const int level = static_cast<int>(index) + 1;
        const SLevel& shipped = levels[index];
        std::set<unsigned int> panel(std::begin(BoostersPanelView::SLOT_BOOSTER_IDS),
                                     std::end(BoostersPanelView::SLOT_BOOSTER_IDS));
        if (shipped.contextual != 0)
            panel.insert(shipped.contextual);
        const auto sell = [&](unsigned int id, const char* place)
        {
            sold[id].insert(place);
            const bool inPanel = panel.count(id) > 0;
            const bool instant = atTheStart.count(id) > 0;
            EXPECT_TRUE(inPanel || instant) << "level " << level << " sells booster " << id << " at the " << place
                                            << " and nothing in the level uses it";
            used[id].insert(inPanel ? "panel" : "level start");
        };
        for (unsigned int id : LevelInfoDialogViewMediator::OFFERED_BOOSTERS)
            sell(id, "level dialog");
        for (unsigned int id : panel)
            sell(id, "boosters panel");
        // A booster is suggested only once a star before the level has unlocked it.
        if (shipped.suggested != 0)
        {
            const SP<BoosterDescription> description =
                locator.Resolve<BoosterDescriptionsModel>()->GetDescription(shipped.suggested);
            ASSERT_TRUE(description) << shipped.suggested;
            const auto unlock = unlocking.find(description->GetItemTypeId());
            if (unlock != unlocking.end() && unlock->second < level)
                sell(shipped.suggested, "suggestion");
            else
                neverSuggested.insert(shipped.suggested);
        }
    }
    const unsigned int extraMoves = EndGameSwipeViewMediator::EXTRA_MOVES_BOOSTER_ID;
    sold[extraMoves].insert("out of moves");
    used[extraMoves].insert("out of moves");

    CVector<SP<GenericSwitcher::SwitcherBoosterDTO>> shipped;
    ASSERT_TRUE(GrellBoosterFile::Read((std::string(GRELL_RES_DIR) + "/boosters.json").c_str(), 1, shipped));
    const struct
    {
        unsigned int id;
        const char* name;
        const char* soldAt;
        const char* usedAt;
        const char* board;
        // The tapped cell of a booster that waits for one.
        int column;
        int row;
        // The draws the chameleon makes.
        std::deque<unsigned int> draws;
        const char* after;
        // Apples are the target; the bonus of each crop left, or nothing to check.
        const char* bonuses;
        int moreMoves;
    } cases[] = {
        {1, "extramoves", "out of moves", "out of moves", "ab\n", -1, -1, {}, "1 2\n", "00\n", 5},
        {2, "plusone", "boosters panel", "panel", "ab\n", -1, -1, {}, "1 2\n", "10\n", 0},
        {3, "hunter", "boosters panel, suggestion", "panel", "aab\nbac\n", 0, 0, {}, ". . 2\n2 . 3\n", nullptr, 0},
        {4, "tractor", "boosters panel, suggestion", "panel", "ab\nca\n", 1, 1, {}, "1 2\n. .\n", nullptr, 0},
        {5, "shovel", "boosters panel, level dialog, suggestion", "panel", "ab\n", 1, 0, {}, "1 .\n", nullptr, 0},
        // Sold before the level, used as it starts: the kind the board holds most of goes.
        {6, "whirlwind", "level dialog", "level start", "abb\ncbB\n", -1, -1, {}, "1 . .\n3 . .\n", nullptr, 0},
        {7, "cleangrumpy", "boosters panel, suggestion", "panel", "gab\n", -1, -1, {}, "1 1 2\n", nullptr, 0},
        {8, "chameleon", "level dialog", "level start", "ab\n", -1, -1, {0, 0}, "718 718\n", nullptr, 0},
    };
    std::set<unsigned int> tabled;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        tabled.insert(c.id);
        EXPECT_EQ(Places(sold[c.id]), c.soldAt);
        EXPECT_EQ(Places(used[c.id]), c.usedAt);
        SP<GenericSwitcher::SwitcherBoosterDTO> dto;
        for (const SP<GenericSwitcher::SwitcherBoosterDTO>& candidate : shipped)
            dto = candidate->GetTypeId() == c.id ? candidate : dto;
        ASSERT_TRUE(dto);
        EXPECT_STREQ(dto->GetName().Get(), c.name);

        GameBoard board(c.board);
        board.level.AddItemTarget(GameBoard::APPLE, 20);
        board.random.script = c.draws;
        GenericSwitcher::SwitcherBooster::EffectMapping mapping;
        PopulateSwitcherBoostersModelCommand::RegisterBoosterEffects(mapping, board.locator);
        const GenericSwitcher::SwitcherBooster booster(*dto, mapping);
        ASSERT_EQ(booster.GetEffectClassNames().GetSize(), 1);
        const SP<GenericSwitcher::IBoosterEffect> effect = booster.GetClass(booster.GetEffectClassNames()[0]);
        ASSERT_FALSE(effect.IsNull());
        // Nothing is tapped at the level's start: a booster used there acts by itself.
        EXPECT_EQ(effect->IsSelectable(), c.column >= 0);
        if (std::string(c.usedAt) == "level start")
        {
            EXPECT_TRUE(effect->IsInstantEffect());
        }
        const int moves = board.Moves().GetNumberOfMovesLeft();
        if (effect->IsSelectable())
        {
            auto* selectable = dynamic_cast<GenericSwitcher::ISelectableBoosterEffect*>(effect.Get());
            ASSERT_NE(selectable, nullptr);
            const GenericSwitcher::TileCoordinates tile(static_cast<unsigned int>(c.column),
                                                        static_cast<unsigned int>(c.row));
            ASSERT_TRUE(selectable->IsSelectedTileCoordinatesValid(tile, c.id));
            selectable->AddSelectedTileCoordinates(tile);
        }
        effect->Apply(c.id);
        EXPECT_EQ(board.Kinds(), c.after);
        if (c.bonuses != nullptr)
        {
            EXPECT_EQ(board.Bonuses(), c.bonuses);
        }
        EXPECT_EQ(board.Moves().GetNumberOfMovesLeft() - moves, c.moreMoves);
    }
    // Every booster a level suggests is suggested on some level, unlocked by then.
    for (unsigned int id : neverSuggested)
        EXPECT_EQ(sold[id].count("suggestion"), 1u) << "booster " << id << " is suggested but never unlocked";
    // Every booster sold is in the table.
    for (const auto& [id, places] : sold)
        EXPECT_EQ(tabled.count(id), 1u) << "booster " << id << " is sold at " << Places(places);
}
