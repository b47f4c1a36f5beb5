/*
 * Runs the booster commands one at a time against a real boosters model, service locator and event
 * dispatcher, without a game around them. A test adds boosters built from named test effects, then
 * selects and taps through the fixture, which executes the matching command directly. Results are
 * read from two records: the events heard on the dispatcher and the journal the effects write. The
 * fixture's listeners only record, so a "use" entry means that the use was asked for, not that an
 * effect was applied.
 */
#include "coretest/LogCapture.h"
#include "genericswitcher/controller/command/SelectBoosterCommand.h"
#include "genericswitcher/controller/command/SelectBoosterEffectTileCommand.h"
#include "genericswitcher/controller/command/UnselectBoosterCommand.h"
#include "genericswitcher/controller/command/UseBoostersThatShouldBeUsedInstantlyCommand.h"
#include "genericswitcher/effect/IInstantBoosterEffect.h"
#include "genericswitcher/effect/ISelectableBoosterEffect.h"
#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/model/SwitcherStartupParameters.h"
#include "robotlegs/AsyncCommandManager.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// What the test effects did, in order, as text.
std::vector<std::string> journal;

// Takes cells in the left half of the board until it has as many as it needs.
class CellsEffect : public ISelectableBoosterEffect
{
public:
    explicit CellsEffect(int needed) : needed(needed) {}

    bool IsInstantEffect() const override { return false; }
    void Apply(unsigned int boosterId) override
    {
        journal.push_back("apply " + std::to_string(boosterId) + " cells " + cells);
    }
    // The cells are written to the journal before they are emptied, so the entry shows what the
    // effect had held. Cells and count are reset together, which leaves the effect as it was when
    // new.
    void Cancel() override
    {
        journal.push_back("cancel " + cells);
        cells.clear();
        taken = 0;
    }
    // Columns 0 to 3 are accepted in any row, so a tap at 7,0 is refused and one at 2,1 is taken.
    bool IsSelectedTileCoordinatesValid(const TileCoordinates& tile, unsigned int) const override
    {
        return tile.GetColumn() < 4;
    }
    // Takes whatever it is given. Whether the cell is valid and still needed has to be asked first
    // through the two methods around this one. Each cell is followed by a space, so 2,1 is kept as
    // "2,1 ".
    void AddSelectedTileCoordinates(const TileCoordinates& tile) override
    {
        cells += std::to_string(tile.GetColumn()) + "," + std::to_string(tile.GetRow()) + " ";
        ++taken;
    }
    bool NeedsMoreTileCoordinates() const override { return taken < needed; }
    void UpdateView(Robotlegs::View&) override {}

    int needed;
    int taken = 0;
    std::string cells;
};

// Has no part in choosing cells, so a booster made of this effect alone is not selectable.
class InstantEffect : public IInstantBoosterEffect
{
public:
    void Apply(unsigned int boosterId) override { journal.push_back("instant " + std::to_string(boosterId)); }
};

class BoosterTest : public ::testing::Test
{
protected:
    // Wires the locator and the effect names, then listens for the three events the commands can
    // send, so that each arrives in the events list as a word and a booster id, such as "selected
    // 3".
    void SetUp() override
    {
        // The journal is shared by the whole file and would otherwise carry entries over from the
        // test before.
        journal.clear();
        // The locator hands out the fixture's own dispatcher, so the commands send their events to
        // the object that the listeners below are added to.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterSingleton<SwitcherBoostersModel, SwitcherBoostersModel>();
        // Each call of a factory makes a new effect, so two boosters of the same class do not
        // share their chosen cells.
        effects.AddTypeMapping(SwitcherBooster::KeyOf("OneCell"),
                               []() { return SP<IBoosterEffect>(new CellsEffect(1)); });
        effects.AddTypeMapping(SwitcherBooster::KeyOf("TwoCells"),
                               []() { return SP<IBoosterEffect>(new CellsEffect(2)); });
        effects.AddTypeMapping(SwitcherBooster::KeyOf("Instant"),
                               []() { return SP<IBoosterEffect>(new InstantEffect()); });
        for (const CStringId* type : {&BoosterSelectEvent::SELECTED_IN_MODEL, &BoosterSelectEvent::UNSELECTED_IN_MODEL,
                                      &UseBoosterEvent::USE_BOOSTER})
        {
            // Refers to the static id itself and not to the loop's pointer, so the listener can
            // still use it after the loop has ended.
            const CStringId& eventType = *type;
            dispatcher.AddEventListener(eventType,
                                        [this, &eventType](const Flash::Event& event)
                                        {
                                            // The ids are told apart by address, which works
                                            // because the loop took the addresses of these same
                                            // static objects.
                                            const char* name = &eventType == &UseBoosterEvent::USE_BOOSTER ? "use"
                                                               : &eventType == &BoosterSelectEvent::SELECTED_IN_MODEL
                                                                   ? "selected"
                                                                   : "unselected";
                                            // The two event classes are unrelated here and the
                                            // cast is unchecked, so the id of the event decides
                                            // which one to read. An event type added to the loop
                                            // needs its class handled here.
                                            const unsigned int id =
                                                &eventType == &UseBoosterEvent::USE_BOOSTER
                                                    ? static_cast<const UseBoosterEvent&>(event).boosterId
                                                    : static_cast<const BoosterSelectEvent&>(event).boosterId;
                                            events.push_back(std::string(name) + " " + std::to_string(id));
                                        });
        }
    }

    SwitcherBoostersModel& Boosters() { return *locator.Resolve<SwitcherBoostersModel>(); }

    // Builds a booster from class names looked up in the mapping and puts it into the model. An
    // amount of 0 is allowed and still adds the booster.
    SP<SwitcherBooster> Add(unsigned int id, unsigned long long amount, const std::vector<const char*>& classes,
                            bool blocked = false)
    {
        CVector<CString> names;
        for (const char* name : classes)
            names.PushBack(CString(name));
        const SP<SwitcherBooster> booster(
            new SwitcherBooster(SwitcherBoosterDTO(id, amount, true, names, blocked, CString("")), effects));
        Boosters().AddBooster(booster);
        return booster;
    }

    // Does what a selection in the view would lead to, without the event passing through the
    // dispatcher. Only what the command itself sends is therefore recorded.
    void Select(unsigned int id)
    {
        SelectBoosterCommand(locator, BoosterSelectEvent(BoosterSelectEvent::SELECTED_IN_VIEW, id)).Execute();
    }
    void Tap(unsigned int column, unsigned int row)
    {
        SelectBoosterEffectTileCommand(
            locator,
            BoosterEffectTileClickedEvent(BoosterEffectTileClickedEvent::TILE_CLICKED, TileCoordinates(column, row)))
            .Execute();
    }

    // Declared before the locator, which is given its address, so it is destroyed after it.
    Flash::EventDispatcher dispatcher;
    SwitcherBooster::EffectMapping effects;
    Robotlegs::ServiceLocator locator;
    std::vector<std::string> events;
};
} // namespace

TEST_F(BoosterTest, CountsTellOwnedFromMerelyOffered)
{
    Add(3, 2, {"OneCell"});
    Add(4, 0, {"Instant"});
    const struct
    {
        // Booster 3 is owned twice. Booster 4 is in the model with none owned, so it is available
        // but not had. Id 9 was never added and gives null.
        unsigned int id;
        bool has;
        bool available;
    } cases[] = {{3, true, true}, {4, false, true}, {9, false, false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Boosters().HasBooster(c.id), c.has) << c.id;
        EXPECT_EQ(Boosters().IsBoosterAvailable(c.id), c.available) << c.id;
        EXPECT_EQ(Boosters().GetBoosterById(c.id).IsNull(), !c.available) << c.id;
    }
    Boosters().ClearBoosters();
    EXPECT_FALSE(Boosters().IsBoosterAvailable(3));
}

TEST_F(BoosterTest, ABoosterIsSelectableWhenAnyOfItsEffectsIs)
{
    const struct
    {
        std::vector<const char*> classes;
        bool selectable;
        bool logged;
    } cases[] = {
        {{"OneCell"}, true, false},  {{"Instant", "TwoCells"}, true, false},
        {{"Instant"}, false, false}, {{}, false, false},
        {{"Unknown"}, false, true},  {{"Unknown", "OneCell"}, true, true},
    };
    unsigned int id = 1;
    for (const auto& c : cases)
    {
        // Opened before the booster is built, and anew for each case, so a message counts only for
        // the case that caused it.
        LogCapture log;
        const SP<SwitcherBooster> booster = Add(id++, 1, c.classes);
        EXPECT_EQ(booster->IsSelectable(), c.selectable) << id;
        EXPECT_EQ(log.Contains("Unknown"), c.logged) << id;
        // An unknown class gives null even to the boosters that name it, and it does not keep
        // their other effects from working.
        EXPECT_TRUE(booster->GetClass(CString("Unknown")).IsNull());
    }
}

TEST_F(BoosterTest, SelectingAnInstantBoosterUsesItAtOnce)
{
    Add(5, 1, {"Instant"});
    Select(5);
    // No "selected" comes before it: with no effect that needs a cell, the selection step is left
    // out.
    EXPECT_EQ(events, std::vector<std::string>{"use 5"});
    EXPECT_TRUE(Boosters().GetSelectedBooster().IsNull());
}

TEST_F(BoosterTest, ASelectedBoosterWaitsForAValidCellThenIsUsed)
{
    Add(3, 1, {"Instant", "OneCell"});
    Select(3);
    EXPECT_EQ(events, std::vector<std::string>{"selected 3"});
    // Only the effect that takes cells is waiting. The instant one in the same booster is not in
    // this list.
    ASSERT_EQ(Boosters().selectableEffects.GetSize(), 1);
    Tap(6, 1);
    // Column 6 is refused, so the booster stays selected and nothing is sent.
    EXPECT_EQ(events.size(), 1u);
    Tap(2, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"selected 3", "use 3"}));
    // The effect is still in the model after the use was asked for, and holds the accepted cell
    // alone.
    EXPECT_EQ(static_cast<CellsEffect&>(*Boosters().selectableEffects[0]).cells, "2,1 ");
}

TEST_F(BoosterTest, EveryEffectMustHaveItsCellsBeforeTheBoosterIsUsed)
{
    Add(4, 1, {"OneCell", "TwoCells"});
    Select(4);
    // One tap goes to both effects: the first now has its single cell, the second has one of two.
    Tap(1, 0);
    Tap(7, 0);
    EXPECT_EQ(events, std::vector<std::string>{"selected 4"});
    Tap(2, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"selected 4", "use 4"}));
    // The tap at 2,0 went only to the effect that still needed a cell, so the full one keeps 1,0
    // and does not grow.
    EXPECT_EQ(static_cast<CellsEffect&>(*Boosters().selectableEffects[0]).cells, "1,0 ");
    EXPECT_EQ(static_cast<CellsEffect&>(*Boosters().selectableEffects[1]).cells, "1,0 2,0 ");
}

TEST_F(BoosterTest, UnselectingCancelsEveryWaitingEffect)
{
    Add(4, 1, {"OneCell", "TwoCells"});
    Select(4);
    Tap(7, 0);
    // Unselecting empties the model's list, so a handle is kept to look at the effect afterwards.
    const SP<ISelectableBoosterEffect> second = Boosters().selectableEffects[1];
    Tap(1, 0);
    UnselectBoosterCommand(locator, BoosterSelectEvent(BoosterSelectEvent::UNSELECTED_IN_VIEW, 4)).Execute();
    // Both effects are cancelled, the one that already had all its cells as well as the one still
    // waiting. The refused tap at 7,0 has left no trace in either.
    EXPECT_EQ(journal, (std::vector<std::string>{"cancel 1,0 ", "cancel 1,0 "}));
    EXPECT_EQ(static_cast<CellsEffect&>(*second).taken, 0);
    EXPECT_TRUE(Boosters().GetSelectedBooster().IsNull());
    EXPECT_EQ(Boosters().selectableEffects.GetSize(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"selected 4", "unselected 4"}));
    // A tap after the booster was let go uses nothing.
    Tap(1, 1);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(BoosterTest, SelectingAnotherBoosterReplacesTheSelection)
{
    Add(3, 1, {"OneCell"});
    Add(4, 1, {"TwoCells"});
    Select(3);
    Select(4);
    // Booster 3 is replaced without an "unselected 3" in between.
    EXPECT_EQ(events, (std::vector<std::string>{"selected 3", "selected 4"}));
    EXPECT_EQ(Boosters().GetSelectedBooster()->GetTypeId(), 4u);
    ASSERT_EQ(Boosters().selectableEffects.GetSize(), 1);
    // Two needed cells mark this as the effect of booster 4, and the size of 1 above shows that
    // the effect of booster 3 was not kept beside it.
    EXPECT_EQ(static_cast<CellsEffect&>(*Boosters().selectableEffects[0]).needed, 2);
}

TEST_F(BoosterTest, BlockedAndUnknownBoostersAreNotSelected)
{
    Add(3, 1, {"OneCell"}, true);
    LogCapture log;
    Select(3);
    // A blocked booster is refused silently, while an id the model does not know is logged.
    EXPECT_TRUE(log.Messages().empty());
    Select(77);
    EXPECT_TRUE(log.Contains("77"));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Boosters().GetSelectedBooster().IsNull());
}

TEST_F(BoosterTest, BoostersChosenBeforeTheLevelAreUsedInTheirOrder)
{
    // The extra parentheses are needed: without them the line would declare a function instead of
    // an object.
    SwitcherStartupParameters parameters((SP<SwitcherLevelDTO>()));
    parameters.GetBoostersToUseInstantly().PushBack(6);
    parameters.GetBoostersToUseInstantly().PushBack(2);
    Robotlegs::AsyncCommandManager commands;
    const GameEvent started(GameEvent::GAME_STARTED);
    // With no startup parameters registered the command finds nothing to use and sends nothing.
    commands.CreateCommand<UseBoostersThatShouldBeUsedInstantlyCommand>(locator, started)->Execute();
    EXPECT_TRUE(events.empty());
    locator.RegisterUnmanagedSingleton<SwitcherStartupParameters, SwitcherStartupParameters>(&parameters);
    // Neither use starts a move here, so nothing holds the next one back.
    commands.CreateCommand<UseBoostersThatShouldBeUsedInstantlyCommand>(locator, started)->Execute();
    // The ids come out as they were pushed, 6 before 2, and not sorted.
    EXPECT_EQ(events, (std::vector<std::string>{"use 6", "use 2"}));
}
