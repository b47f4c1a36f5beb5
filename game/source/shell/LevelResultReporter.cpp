/*
 * Reports how a level ended as one line of text. The constructor registers for completed and
 * failed levels, each callback builds its sentence, and Report passes it to an output function
 * that writes to standard output by default. A flag lets the first result through and drops those
 * that follow.
 */
#include "shell/LevelResultReporter.h"

#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/model/GameResultEnum.h"

#include <cstdio>

LevelResultReporter::LevelResultReporter(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , listeners(dispatcher, 4)
    , output(
          [](const std::string& line)
          {
              std::fputs((line + "\n").c_str(), stdout);
              // Standard output is usually buffered in full when it goes to a pipe or file;
              // flushing makes the line visible to a reader at once.
              std::fflush(stdout);
          })
    , reported(false)
{
    listeners.AddEventListener(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED,
                               [this](const Flash::Event& event)
                               {
                                   const GenericSwitcher::SwitcherEvent& result =
                                       static_cast<const GenericSwitcher::SwitcherEvent&>(event);
                                   const unsigned int stars = result.numberOfStars;
                                   // Level 12 with one star gives "level 12 completed, 1 star";
                                   // zero or three stars take the plural.
                                   Report("level " + std::to_string(result.levelId) + " completed, " +
                                          std::to_string(stars) + (stars == 1 ? " star" : " stars"));
                               });
    listeners.AddEventListener(
        GenericSwitcher::SwitcherEvent::LEVEL_FAILED,
        [this](const Flash::Event& event)
        {
            const GenericSwitcher::SwitcherEvent& result = static_cast<const GenericSwitcher::SwitcherEvent&>(event);
            // A board that could not be made is not the player's failure.
            const bool unplayable =
                result.result == GenericSwitcher::GameResultEnum::FINISHED_FAILURE_REASON_BOARD_CREATION_FAILED;
            Report("level " + std::to_string(result.levelId) + (unplayable ? " cannot be played now" : " failed"));
        });
}

LevelResultReporter::~LevelResultReporter() { listeners.RemoveAllListeners(); }

void LevelResultReporter::Report(const std::string& line)
{
    if (reported)
        return;
    // Set before the output runs, so a report made from within the output function is already
    // turned away. An empty output still uses up the one report.
    reported = true;
    if (output)
        output(line);
}
