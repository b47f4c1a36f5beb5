#pragma once
// Prints the result of each level the shell hears of, once, as one line on the standard
// output: "level 1 completed, 2 stars" or "level 1 failed". Scripts and end-to-end runs read it.

#include "robotlegs/Actor.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"

#include <functional>
#include <string>

class LevelResultReporter : public Robotlegs::Actor
{
public:
    explicit LevelResultReporter(Robotlegs::ServiceLocator& locator);
    ~LevelResultReporter() override;

    // A new level: its result is printed again.
    void Reset() { reported = false; }
    // Standard output by default; tests collect the lines.
    void SetOutput(const std::function<void(const std::string&)>& output) { this->output = output; }

private:
    void Report(const std::string& line);

    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
    std::function<void(const std::string&)> output;
    bool reported;
};
