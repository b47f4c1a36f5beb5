// The tutorials inside the started root context: made when the game services are ready, and the
// shell's hook for a tutorial's end heard before the screens are told of that end.
#include "ShellFixture.h"
#include "shared/event/TutorialEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shell/ITutorialCommunicator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialModel.h"
#include "shell/model/Tutorial/TutorialParameters.h"
#include "shell/service/DerarServiceEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string>* journal = nullptr;

// A screen's communicator that always listens and writes down what it is told.
class RecordingTutorialCommunicator : public ICommunicator, public ITutorialCommunicator
{
public:
    explicit RecordingTutorialCommunicator(Robotlegs::ServiceLocator&) {}
    bool WantsToListenTo(const SP<Communication>&) const override { return false; }
    void ListenTo(const SP<Communication>&) override {}
    bool IsListening() override { return true; }
    void StopListening() override {}
    void TutorialDeactivated() override { journal->push_back("screens told of an end"); }
};

class ShellTutorials : public ShellFixture
{
protected:
    ShellTutorials() { journal = &heard; }
    ~ShellTutorials() override { journal = nullptr; }
};
} // namespace

TEST_F(ShellTutorials, TutorialsAreMadeOnceTheGameServicesAreReady)
{
    Start();
    EXPECT_EQ(Get<TutorialModel>().GetTutorials().GetSize(), 0);
    rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::INITIALISATION_COMPLETE));
    EXPECT_EQ(Get<TutorialModel>().GetTutorials().GetSize(), 40);
}

// A chained step starts inside its predecessor's end; the screens hear of the end after that.
TEST_F(ShellTutorials, TheEndsHookComesBeforeTheScreensAreTold)
{
    Start();
    rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::INITIALISATION_COMPLETE));
    Get<CommunicatorsModel>().EnsureCommunicator<RecordingTutorialCommunicator>();
    rootDispatcher.AddEventListener(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                                    [this](const Flash::Event& event)
                                    {
                                        if (static_cast<const TutorialHookEvent&>(event).hook ==
                                            TutorialHooks::TUTORIAL_DEACTIVATED)
                                            heard.push_back("hook of the end");
                                    });
    const SP<ITutorial> first = Get<TutorialModel>().GetTutorial(100);
    rootDispatcher.DispatchEvent(TutorialEvent(TutorialEvent::TUTORIAL_DEACTIVATED, nullptr, first.Get()));
    const std::vector<std::string> expected = {"hook of the end", "screens told of an end"};
    EXPECT_EQ(heard, expected);
}

// Lessons overlap: one ending while another still runs leaves the screens holding their input
// (their menu button, the board's hint) until the last one ends.
TEST_F(ShellTutorials, TheScreensHearOfAnEndOnlyWhenNoLessonRunsOn)
{
    Start();
    rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::INITIALISATION_COMPLETE));
    Get<CommunicatorsModel>().EnsureCommunicator<RecordingTutorialCommunicator>();
    // As the level sends them: the dialog's button is the player's.
    const auto hook = [this](const CStringId& name)
    {
        TutorialParameters parameters;
        parameters.SetParameter("player", 1);
        rootDispatcher.DispatchEvent(TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, name, parameters));
    };
    hook(TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN);
    ASSERT_TRUE(Get<TutorialModel>().IsLessonRunning());
    const SP<ITutorial> other = Get<TutorialModel>().GetTutorial(100);
    rootDispatcher.DispatchEvent(TutorialEvent(TutorialEvent::TUTORIAL_DEACTIVATED, nullptr, other.Get()));
    EXPECT_TRUE(heard.empty()) << "told while a lesson stands";
    hook(TutorialHooks::GAME_OVER_DIALOG_CLOSED);
    EXPECT_EQ(heard, std::vector<std::string>({"screens told of an end"}));
}
