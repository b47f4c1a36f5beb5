/*
 * Checks pop-ups both as log lines and as message boxes, the wrapping of message text, and the
 * text message composer. A pop-up registers its alert with the PopUpWrapper singleton under its
 * impl pointer, and a pressed button finds its callback through that pointer for as long as the
 * pop-up lives. In message box mode the box waits on another thread, and its answer reaches the
 * callback only when deliverPressedButtons is called. The singleton outlives each test, so changed
 * settings have to be put back.
 */
#include "coretest/LogCapture.h"
#include "platform/CMessageBoxAlerts.h"
#include "platform/PopUpWrapper.h"
#include "platform/SmsViewController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
class RecordingButtons : public CPopUpPlatform::ICallback
{
public:
    void OnButtonClicked(int index) override { clicked.push_back(index); }
    std::vector<int> clicked;
};

class RecordingSms : public SmsViewController::IListener
{
public:
    void OnSmsResult(int result) override { results.push_back(result); }
    std::vector<int> results;
};
} // namespace

TEST(PopUp, IsLoggedKeptByItsObjectAndHearsTheButtonUntilItGoes)
{
    RecordingButtons buttons;
    LogCapture log(CLog::LEVEL_INFO);
    // Outlives the pop-up on purpose: after the scope it serves only as a key to look up, never to
    // reach the object.
    CPopUpPlatform::CPopUpPlatformImpl* impl = nullptr;
    {
        CPopUpPlatform popUp("No network", "Try again later.", "OK", &buttons);
        impl = &popUp.GetImpl();
        EXPECT_TRUE(log.Contains("No network: Try again later. [OK]"));
        const SAlertView* alert = PopUpWrapper::sharedSingleton().getAlertViewForPopUpImpl(impl);
        ASSERT_NE(nullptr, alert);
        EXPECT_EQ("OK", alert->cancelButtonText);
        PopUpWrapper::sharedSingleton().alertViewClickedButtonAtIndex(impl, 0);
    }
    EXPECT_EQ(nullptr, PopUpWrapper::sharedSingleton().getAlertViewForPopUpImpl(impl));
    // This press comes after the pop-up has gone, so the recorder must still hold just the first
    // 0.
    PopUpWrapper::sharedSingleton().alertViewClickedButtonAtIndex(impl, 0);
    EXPECT_EQ(std::vector<int>{0}, buttons.clicked);
}

namespace
{
// Message boxes the test answers: each waits, as SDL's does, until the test presses its button.
class ScriptedBoxes
{
public:
    // Shared by the test and the thread that shows the box. The mutex guards both vectors, and the
    // one condition variable signals a new box as well as a new press.
    struct SState
    {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::string> shown;
        std::vector<int> presses;
    };

    ScriptedBoxes() : state(std::make_shared<SState>())
    {
        // The lambda holds its own reference, so the state lives on if a box is still finishing
        // after this object has gone.
        std::shared_ptr<SState> shared = state;
        PopUpWrapper::sharedSingleton().setMessageBoxFunction(
            [shared](const SAlertView& alert)
            {
                std::unique_lock<std::mutex> lock(shared->mutex);
                shared->shown.push_back(alert.title + ": " + alert.message + " [" + alert.cancelButtonText + "]");
                shared->changed.notify_all();
                // Waiting releases the mutex, which lets Press take it. A press queued before the
                // box appeared counts at once.
                shared->changed.wait(lock, [&] { return !shared->presses.empty(); });
                const int button = shared->presses.front();
                // Each press answers one box, oldest press first.
                shared->presses.erase(shared->presses.begin());
                return button;
            });
        // Switched on only after the function is in place, so no alert can reach a real message
        // box.
        PopUpWrapper::sharedSingleton().setAlertOutput(PopUpWrapper::ALERT_OUTPUT_MESSAGE_BOX);
    }
    ~ScriptedBoxes()
    {
        // Frees a box that is still waiting, for instance after a failed check; otherwise its
        // thread would wait forever.
        Press(0);
        PopUpWrapper::sharedSingleton().setAlertOutput(PopUpWrapper::ALERT_OUTPUT_LOG);
        PopUpWrapper::sharedSingleton().setMessageBoxFunction(nullptr);
    }

    // The boxes shown so far, once count have been; bounded, so a box never shown fails.
    std::vector<std::string> WaitForShown(size_t count)
    {
        std::unique_lock<std::mutex> lock(state->mutex);
        // On a timeout the shorter list is returned, so the caller's comparison fails instead of
        // the test hanging.
        state->changed.wait_for(lock, std::chrono::seconds(30), [&] { return state->shown.size() >= count; });
        return state->shown;
    }

    void Press(int button)
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->presses.push_back(button);
        // Wakes all waiters, since a single wake-up could go to WaitForShown and leave the box
        // asleep.
        state->changed.notify_all();
    }

    // Delivers on this (the main) thread until count answers came; bounded.
    static int DeliverUntil(int count)
    {
        int delivered = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (delivered < count && std::chrono::steady_clock::now() < end)
        {
            // Polls, because the answer arrives from the box's thread some time after Press. A
            // timeout returns the smaller count.
            delivered += PopUpWrapper::sharedSingleton().deliverPressedButtons();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return delivered;
    }

    std::shared_ptr<SState> state;
};
} // namespace

TEST(PopUp, InAWindowRunIsAMessageBoxWhoseButtonReachesItOnTheMainThreadWithoutWaiting)
{
    // Declared first and so destroyed last: the scripted function stays in place until both
    // pop-ups have gone.
    ScriptedBoxes boxes;
    RecordingButtons first;
    RecordingButtons second;
    {
        // Made while the box waits for its answer: showing never waits for the player.
        CPopUpPlatform popUp("No network", "Try again later.", "OK", &first);
        EXPECT_EQ(std::vector<std::string>{"No network: Try again later. [OK]"}, boxes.WaitForShown(1));
        // Nothing has been pressed, so there is nothing to deliver, and the call must not block.
        EXPECT_EQ(0, PopUpWrapper::sharedSingleton().deliverPressedButtons());
        {
            CPopUpPlatform gone("Gone", "Before its answer.", "Close", &second);
            boxes.Press(0);
            EXPECT_EQ(1, ScriptedBoxes::DeliverUntil(1));
            EXPECT_EQ(std::vector<int>{0}, first.clicked);
            // The second box must be on screen before its pop-up ends, so that the next answer
            // belongs to an object already gone.
            EXPECT_EQ(2u, boxes.WaitForShown(2).size());
        }
        boxes.Press(0);
        // The late answer is still counted as delivered, but it must not reach the second
        // recorder.
        EXPECT_EQ(1, ScriptedBoxes::DeliverUntil(1));
    }
    EXPECT_EQ(std::vector<int>{0}, first.clicked);
    EXPECT_TRUE(second.clicked.empty());
}

// A box as wide as its longest line was wider than a 1280-pixel screen for a bundle's failure.
TEST(PopUp, MessageBoxTextsBreakAtSpacesIntoShortLines)
{
    struct SCase
    {
        const char* text;
        const char* wrapped;
    };
    // Wrapped at 10 columns: "one two" is 7 wide and "three" would make it 13, so the line breaks;
    // "three four" is exactly 10 and fits. A word longer than the limit gets a line to itself,
    // uncut.
    const SCase cases[] = {
        {"short text", "short text"},
        {"one two three four", "one two\nthree four"},
        {"kept\nbreaks stay", "kept\nbreaks\nstay"},
        {"a /very/long/path/that/cannot/break here", "a\n/very/long/path/that/cannot/break\nhere"},
        {"", ""},
    };
    for (const SCase& test : cases)
        EXPECT_EQ(CMessageBoxAlerts::WrapText(test.text, 10), test.wrapped) << test.text;
    const std::string failure = "the game cannot start: the bundle /home/player/games/grell/res/ cannot show its "
                                "first screens (res/scenes/menu_main.xml missing or unreadable); --res names the "
                                "game's resource folder";
    const std::string wrapped = CMessageBoxAlerts::WrapText(failure);
    size_t start = 0;
    // Measures each line. The last one has no newline and ends at the text's size, which moves
    // start past the size and stops the loop.
    for (size_t end = wrapped.find('\n'); start <= wrapped.size(); end = wrapped.find('\n', start))
    {
        const size_t stop = end == std::string::npos ? wrapped.size() : end;
        EXPECT_LE(stop - start, CMessageBoxAlerts::MESSAGE_COLUMNS) << wrapped;
        start = stop + 1;
    }
    // At least one break must exist, so the loop has measured more than one line.
    EXPECT_NE(wrapped.find('\n'), std::string::npos);
}

TEST(TextMessages, AreUnavailableAndReportNothing)
{
    EXPECT_FALSE(SmsViewController::canSend());
    RecordingSms listener;
    SmsViewController composer;
    // Captures from info level up, so the check below also covers plain information lines: the
    // player's text must not show up in them.
    LogCapture log(CLog::LEVEL_INFO);
    composer.showFormWithText("private words", &listener);
    // The listener is not called at all, not even with a failure result.
    EXPECT_TRUE(listener.results.empty());
    EXPECT_FALSE(log.Contains("private words"));
}
