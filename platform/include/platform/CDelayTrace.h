#pragma once
// The trace a script's "trace-delays" asks for, on the standard output: "screen FRAME NAME" as the
// screen shown changes, "delay FRAME start SCREEN WHAT" as a timer starts and "delay FRAME end
// SCREEN WHAT" as it first fires or goes, and "delay FRAME late SCREEN WHAT" before that when it
// fires while another screen is shown (a process timer: another than the one it was started on,
// "... started on SCREEN" after WHAT); the same for a dialog that a timer's firing opened, from
// its opening to its close; "screens FRAME left N" as the number of screens left and not yet freed
// changes. SCREEN is the screen shown as the timer started ("loading" before the
// first; "process" for the process's own timers, which belong to no screen), WHAT "timer SITE (SECONDS s)" (",
// repeating" after the seconds) or "dialog KIND", SITE telling where the timer was started from: offsets into the
// executable of the caller of the timer code and its caller, the same in every run of one build. Runs whose screens a
// check switches away from mid-delay are planned from it.

#include "wexmoorcommon/flash/TimerManager.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class IApp;

class CDelayTrace
{
public:
    // One trace at a time: the timer managers' observer is process-wide. The app is borrowed.
    explicit CDelayTrace(IApp& app);
    ~CDelayTrace();
    CDelayTrace(const CDelayTrace&) = delete;
    CDelayTrace& operator=(const CDelayTrace&) = delete;

    // A frame starts: a switch or a close since the last line is printed with it.
    void OnFrameStart(int frame);
    // Something else traced is about to be printed (a playback step): a switch or a close since
    // the last line is printed first, so that it is seen on the screen it belongs to.
    static void Notice();

private:
    struct SDelay
    {
        std::string screen;
        std::string what;
        // The screen shown as it started, for the process's own timers.
        std::string startedOn;
        bool ended = false;
        bool late = false;
    };

    static void Observe(const Flash::TimerManager& manager, const Flash::Timer& timer,
                        Flash::TimerManager::ETrace trace);
    void OnTimer(const Flash::TimerManager& manager, const Flash::Timer& timer, Flash::TimerManager::ETrace trace);
    // Prints a change of screen and the delayed dialogs that closed; returns how many panels of each
    // kind stand now.
    std::map<std::string, int> Look();
    void Print(const char* moment, const SDelay& delay) const;
    void Calibrate();
    // Where the timer being added was started from: offsets of the first two frames past the timer
    // code, the same in every run of the build; empty while calibrating.
    std::string CallSite();

    IApp& app;
    int frame = 0;
    std::string screen;
    int leftScreens = 0;
    std::map<std::string, int> panels;
    std::map<const Flash::Timer*, SDelay> timers;
    // Dialogs a timer's firing opened, by kind, with their screen.
    std::map<std::string, SDelay> dialogs;
    // Return addresses inside the timer code and this trace, as calibration found them.
    std::set<void*> timerCode;
    // The stack of Calibrate while it runs.
    std::vector<void*> calibration;
};
