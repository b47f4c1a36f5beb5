/*
 * Drives the message list model through a real event dispatcher, storage and timer manager,
 * without a shell context. The root fixture counts the change and recheck announcements and notes
 * the identifier of whatever asks to be saved, so a test can compare the model's state with what
 * it told the outside. The derived fixture adds the storage and the model, which find the
 * dispatcher through the locator. Time passes when a test calls Advance, which runs timer frames
 * for that many seconds.
 */
#include "shell/model/MessagesModel.h"

#include "gametest/TimerFrames.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/event/MessagesModelEvent.h"
#include "shell/event/SerialisableEvent.h"
#include "shell/model/MessagesStorage.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
SP<Message> MakeMessage(long long id, const char* type) { return SP<Message>(new Message(id, type, "", "", "", 12)); }

// The root dispatcher is registered before any model is made, as the context does.
class MessagesModelRoot : public ::testing::Test
{
protected:
    MessagesModelRoot()
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        dispatcher.AddEventListener(MessagesModelEvent::MODEL_CHANGED, [this](const Flash::Event&) { ++changes; });
        dispatcher.AddEventListener(MessagesModelEvent::RECHECK_REQUIRED, [this](const Flash::Event&) { ++rechecks; });
        dispatcher.AddEventListener(
            SerialisableEvent::SAVE, [this](const Flash::Event& event)
            { saved.push_back(static_cast<const SerialisableEvent&>(event).serialisable.GetIdentifier().Get()); });
    }

    void Advance(double seconds) { RunTimerFrames(timers, seconds); }

    Flash::EventDispatcher dispatcher;
    Flash::TimerManager timers;
    Robotlegs::ServiceLocator locator;
    int changes = 0;
    int rechecks = 0;
    std::vector<std::string> saved;
};

class MessagesModelTest : public MessagesModelRoot
{
protected:
    // The base constructor has run by now, so the locator already knows the dispatcher. The
    // storage must stay above the model, which is given its address and is destroyed first.
    MessagesStorage storage{locator};
    MessagesModel model{locator, &storage};
};

TEST_F(MessagesModelTest, LookupTakesTheFirstOfTwoEqualIdsAndRemovalTheLast)
{
    // Both messages carry id 7, so the checks compare pointers to tell which of the two was found
    // or removed.
    const SP<Message> first = MakeMessage(7, "requestLife");
    const SP<Message> second = MakeMessage(7, "giveLife");
    model.AddMessage(first);
    model.AddMessage(MakeMessage(8, "help"));
    model.AddMessage(second);
    EXPECT_EQ(model.GetMessage(7).Get(), first.Get());

    model.RemoveMessageById(7);
    ASSERT_EQ(model.GetMessages().GetSize(), 2);
    EXPECT_EQ(model.GetMessages()[0].Get(), first.Get());
    EXPECT_EQ(model.GetMessages()[1]->GetId(), 8);
    // Three additions and one removal make four announcements.
    EXPECT_EQ(changes, 4);
    // Every change reaches the storage and asks for a save, so the file always holds the list.
    EXPECT_EQ(saved, std::vector<std::string>(4, "MessagesStorage"));
    EXPECT_EQ(storage.GetMessages().GetSize(), 2);
}

TEST_F(MessagesModelTest, RemovingAnUnknownIdAnnouncesAndSavesNothing)
{
    model.AddMessage(MakeMessage(1, "requestLife"));
    changes = 0;
    saved.clear();
    model.RemoveMessageById(2);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(model.GetMessages().GetSize(), 1);
    EXPECT_FALSE(model.GetMessage(2));
}

TEST_F(MessagesModelTest, AnUnmarkedMessageGivesNoSoftCurrencyAndIsMarkedAfterwards)
{
    EXPECT_FALSE(model.IsMessageIdMarkedToGiveSoftCurrencyOrNot(9));
    EXPECT_FALSE(model.ShouldGiveLifeMessageGiveSoftCurrency(9));
    // Nothing but the question above touched id 9: asking about an unmarked message answers false
    // and records that answer as its mark.
    EXPECT_TRUE(model.IsMessageIdMarkedToGiveSoftCurrencyOrNot(9));

    model.MarkIfGiveLifeMessageShouldGiveSoftCurrency(10, true);
    EXPECT_TRUE(model.ShouldGiveLifeMessageGiveSoftCurrency(10));
    model.MarkIfGiveLifeMessageShouldGiveSoftCurrency(10, false);
    EXPECT_FALSE(model.ShouldGiveLifeMessageGiveSoftCurrency(10));
}

TEST_F(MessagesModelTest, MessageIdsContinueFromTheRestoredIdAndWrapInsteadOfOverflowing)
{
    model.SetNextMessageId(41);
    EXPECT_EQ(model.CreateNextMessageId(), 41);
    EXPECT_EQ(model.CreateNextMessageId(), 42);
    EXPECT_EQ(model.GetNextMessageId(), 43);

    // The largest id is not handed out, as counting on from it would overflow; the ids restart at
    // 0.
    model.SetNextMessageId(std::numeric_limits<long long>::max());
    EXPECT_EQ(model.CreateNextMessageId(), 0);
    EXPECT_EQ(model.CreateNextMessageId(), 1);
}

TEST_F(MessagesModelTest, OneTimerAsksForARecheckEvery300Seconds)
{
    model.ResetOrStartMessageCheckTimer(timers);
    Advance(100);
    // The second call neither adds a timer nor restarts the count. The recheck is due 300 seconds
    // after the first call: 100 + 199 = 299 is too early, 301 is past it.
    model.ResetOrStartMessageCheckTimer(timers);
    EXPECT_EQ(timers.GetTimerCount(), 1);
    Advance(199);
    EXPECT_EQ(rechecks, 0);
    Advance(2);
    EXPECT_EQ(rechecks, 1);
    Advance(300);
    EXPECT_EQ(rechecks, 2);
}

TEST_F(MessagesModelTest, TheTimerGoesWithTheModel)
{
    {
        // A model without storage can still run its timer.
        MessagesModel shortLived(locator, nullptr);
        shortLived.ResetOrStartMessageCheckTimer(timers);
        EXPECT_EQ(timers.GetTimerCount(), 1);
    }
    EXPECT_EQ(timers.GetTimerCount(), 0);
    Advance(301);
    EXPECT_EQ(rechecks, 0);
}
} // namespace
