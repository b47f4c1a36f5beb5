/*
 * Drives the pauser with purchase and flow events through a shared dispatcher and reads what it
 * sends back: the fixture writes S for a START_WAIT and R for a RESUME, so one short string shows
 * a whole run in order. Time passes through Advance, which runs the timers' frames. One pauser
 * goes through all the cases of a test, so it has to be idle again after each of them.
 */
#include "shell/service/WaitForServerResponsePauser.h"

#include "coretest/LogCapture.h"
#include "gametest/TimerFrames.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/event/WaitForServerResponseEvent.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class Pauser : public ::testing::Test
{
protected:
    Pauser()
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&timers);
        dispatcher.AddEventListener(WaitForServerResponseEvent::START_WAIT,
                                    [this](const Flash::Event&) { heard += "S"; });
        dispatcher.AddEventListener(WaitForServerResponseEvent::RESUME, [this](const Flash::Event&) { heard += "R"; });
        // Built last, when the locator already knows the dispatcher and the timers and the
        // listeners are in place to hear its first event.
        pauserObject = std::make_unique<WaitForServerResponsePauser>(locator);
        pauserObject->Initialize();
    }

    void Package(const CStringId& type, int package, bool delivered = true)
    {
        dispatcher.DispatchEvent(DerarServiceProductPackageEvent(type, package, delivered));
    }
    void Service(const CStringId& type) { dispatcher.DispatchEvent(DerarServiceEvent(type)); }

    void Advance(double seconds) { RunTimerFrames(timers, seconds); }

    Flash::EventDispatcher dispatcher;
    Flash::TimerManager timers;
    Robotlegs::ServiceLocator locator;
    std::unique_ptr<WaitForServerResponsePauser> pauserObject;
    std::string heard;
};

// References, not copies: they bind to ids defined elsewhere without reading them, so the order of
// static initialisation does not matter. &STARTED is then the address of the id itself, which is
// what the steps are told apart by.
const CStringId& STARTED = DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_STARTED;
const CStringId& COMPLETE = DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE;
const CStringId& FAILED = DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED;
} // namespace

TEST_F(Pauser, PurchasesAndFlowsStartAndEndTheWait)
{
    struct SStep
    {
        const CStringId* type;
        // 0 for the services' events without a package.
        int package;
        bool delivered = true;
    };
    struct SCase
    {
        const char* name;
        std::vector<SStep> steps;
        const char* heard;
    };
    // Completion ends the wait for 5124 at once, but for the delivered booster 5021 the booster
    // update has to come as well. A failed or undelivered booster resumes straight away, and the
    // update that follows adds no second R. Waits are not counted: two starts write S twice, and
    // the first event that ends a wait writes the one R.
    const SCase cases[] = {
        {"a booster waits for the booster update",
         {{&STARTED, 5021}, {&COMPLETE, 5021}, {&DerarServiceEvent::BOOSTERS_UPDATED, 0}},
         "SR"},
        {"hard currency resumes on completion", {{&STARTED, 5124}, {&COMPLETE, 5124}}, "SR"},
        {"a booster that did not arrive resumes on completion and forgets the booster",
         {{&STARTED, 5023}, {&COMPLETE, 5023, false}, {&DerarServiceEvent::BOOSTERS_UPDATED, 0}},
         "SR"},
        {"a booster update without a booster purchase", {{&DerarServiceEvent::BOOSTERS_UPDATED, 0}}, ""},
        {"a failed booster purchase resumes and forgets the booster",
         {{&STARTED, 5021}, {&FAILED, 5021}, {&DerarServiceEvent::BOOSTERS_UPDATED, 0}},
         "SR"},
        {"sending a life", {{&DerarServiceEvent::LIFE_FLOW_STARTED, 0}, {&DerarServiceEvent::LIFE_SENT, 0}}, "SR"},
        {"a collaboration",
         {{&DerarServiceEvent::COLLABORATION_FLOW_STARTED, 0}, {&DerarServiceEvent::COLLABORATION_FLOW_FINISHED, 0}},
         "SR"},
        {"two starts, one resume",
         {{&STARTED, 5124}, {&DerarServiceEvent::LIFE_FLOW_STARTED, 0}, {&FAILED, 5124}},
         "SSR"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        heard.clear();
        for (const SStep& step : test.steps)
        {
            if (step.type == &STARTED || step.type == &COMPLETE || step.type == &FAILED)
                Package(*step.type, step.package, step.delivered);
            else
                Service(*step.type);
        }
        EXPECT_EQ(heard, test.heard);
        EXPECT_FALSE(pauserObject->IsWaiting());
        EXPECT_FALSE(pauserObject->IsBoosterPurchasePending());
    }
}

TEST_F(Pauser, AWaitNoAnswerEndsResumesByItselfAfterAMinuteWithALog)
{
    const LogCapture log(CLog::LEVEL_ERROR);
    Package(STARTED, 5022);
    Package(COMPLETE, 5022);
    Advance(59.0);
    EXPECT_EQ(heard, "S");
    // 59 + 1.5 = 60.5 seconds, just past the minute. The completed purchase did not end the wait,
    // since its booster update is still missing.
    Advance(1.5);
    EXPECT_EQ(heard, "SR");
    EXPECT_FALSE(pauserObject->IsBoosterPurchasePending());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("5022"));
    // A late booster update no longer resumes.
    Service(DerarServiceEvent::BOOSTERS_UPDATED);
    EXPECT_EQ(heard, "SR");
}

TEST_F(Pauser, AnAnsweredWaitLeavesNoTimerBehind)
{
    const LogCapture log(CLog::LEVEL_ERROR);
    Service(DerarServiceEvent::LIFE_FLOW_STARTED);
    Advance(30.0);
    Service(DerarServiceEvent::LIFE_SENT);
    // A second wait counts its minute from its own start.
    Service(DerarServiceEvent::COLLABORATION_FLOW_STARTED);
    // This is 30 + 45 = 75 seconds after the first start, so a timer left over from that wait
    // would have fired and written an R by now. The second wait runs out within the next 20
    // seconds, at 60 of its own.
    Advance(45.0);
    EXPECT_EQ(heard, "SRS");
    Advance(20.0);
    EXPECT_EQ(heard, "SRSR");
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(timers.GetTimerCount(), 0);
}
