#include "platform/CDelayTrace.h"

#include "core/platform/IApp.h"
#include "wexmoorcommon/flash/Timer.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
CDelayTrace* current = nullptr;
// Enough for the whole stack of the trace's start.
const int CALIBRATION_FRAMES = 256;

// The address as an offset into its module, the same in every run of the build.
unsigned long Offset(void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) != 0 && info.dli_fbase != nullptr)
        return static_cast<unsigned long>(reinterpret_cast<char*>(address) - static_cast<char*>(info.dli_fbase));
    return reinterpret_cast<unsigned long>(address);
}
} // namespace

CDelayTrace::CDelayTrace(IApp& app) : app(app)
{
    current = this;
    Flash::TimerManager::SetObserver(&CDelayTrace::Observe);
    Calibrate();
}

// Starts timers every way the timer code offers, so that the frames of the timer code (and of this
// trace) on the way to the observer are known, and a start's call site is the first frame past them.
__attribute__((noinline)) void CDelayTrace::Calibrate()
{
    calibration.assign(CALIBRATION_FRAMES, nullptr);
    calibration.resize(static_cast<size_t>(backtrace(calibration.data(), CALIBRATION_FRAMES)));
    if (calibration.empty() || calibration.size() == CALIBRATION_FRAMES)
    {
        calibration.clear();
        return;
    }
    {
        Flash::TimerManager manager;
        manager.CreateDelayedExecution(
            1.0f, []() {}, Flash::Timer::REPEAT_NONE);
        Flash::Timer::Create(manager, 1.0f, Flash::Timer::REPEAT_NONE);
    }
    Flash::TimerManager::Get().RemoveTimer(Flash::Timer::Create(1.0f, Flash::Timer::REPEAT_NONE));
    calibration.clear();
}

CDelayTrace::~CDelayTrace()
{
    Flash::TimerManager::SetObserver(nullptr);
    current = nullptr;
}

void CDelayTrace::OnFrameStart(int startingFrame)
{
    frame = startingFrame;
    panels = Look();
}

void CDelayTrace::Notice()
{
    if (current != nullptr)
        current->panels = current->Look();
}

void CDelayTrace::Observe(const Flash::TimerManager& manager, const Flash::Timer& timer,
                          Flash::TimerManager::ETrace trace)
{
    if (current != nullptr)
        current->OnTimer(manager, timer, trace);
}

void CDelayTrace::OnTimer(const Flash::TimerManager& manager, const Flash::Timer& timer,
                          Flash::TimerManager::ETrace trace)
{
    const std::string site = trace == Flash::TimerManager::ETrace::ADDED ? CallSite() : std::string();
    if (!calibration.empty())
        return;
    const std::map<std::string, int> now = Look();
    if (trace == Flash::TimerManager::ETrace::ADDED)
    {
        char what[128];
        std::snprintf(what, sizeof(what), "timer %s (%.3f s%s)", site.c_str(), static_cast<double>(timer.GetInterval()),
                      timer.IsRepeating() ? ", repeating" : "");
        // The process's own timers belong to no screen; a screen's own timers start only while it
        // is shown.
        SDelay& delay = timers[&timer] =
            SDelay{&manager == &Flash::TimerManager::Get() ? std::string("process") : screen, what, screen};
        Print("start", delay);
    }
    else
    {
        const auto found = timers.find(&timer);
        if (found == timers.end())
        {
            panels = now;
            return;
        }
        SDelay& delay = found->second;
        const bool fired = trace == Flash::TimerManager::ETrace::FIRED;
        // A screen's timer firing over another screen: what it started acts after it was left.
        if (fired && !delay.late && delay.screen != screen && delay.screen != "loading" && delay.screen != "process")
        {
            delay.late = true;
            Print("late", delay);
        }
        // A process timer a screen started firing over the next one: the screen's code kept it
        // on the process's manager, where it outlives its screen.
        if (fired && !delay.late && delay.screen == "process" && delay.startedOn != screen &&
            delay.startedOn != "loading")
        {
            delay.late = true;
            Print("late", SDelay{delay.screen, delay.what + " started on " + delay.startedOn, delay.startedOn});
        }
        if (!delay.ended)
        {
            delay.ended = true;
            Print("end", delay);
            // A dialog the firing opened: a kind more of which stands than before it.
            for (const std::pair<const std::string, int>& kind : now)
            {
                const auto before = panels.find(kind.first);
                if (fired && kind.second > (before != panels.end() ? before->second : 0) &&
                    dialogs.count(kind.first) == 0)
                {
                    const SDelay& dialog = dialogs[kind.first] =
                        SDelay{delay.screen, "dialog " + kind.first, delay.screen};
                    Print("start", dialog);
                }
            }
        }
        // A repeating timer is followed until it goes, for its later firings.
        if (!fired)
            timers.erase(found);
    }
    panels = now;
}

std::string CDelayTrace::CallSite()
{
    // One call for calibration and trace alike, so that both see the same frame of this function.
    std::vector<void*> frames(CALIBRATION_FRAMES);
    const size_t count = static_cast<size_t>(backtrace(frames.data(), CALIBRATION_FRAMES));
    if (!calibration.empty())
    {
        // The stacks share what lies past Calibrate; the frame before that is Calibrate's own, and
        // those before it the timer code's and this trace's.
        size_t shared = 0;
        while (shared < count && shared < calibration.size() &&
               frames[count - 1 - shared] == calibration[calibration.size() - 1 - shared])
            ++shared;
        if (shared > 0 && shared + 1 < count)
            timerCode.insert(frames.begin(), frames.begin() + static_cast<long>(count - shared - 1));
        return std::string();
    }
    size_t at = 0;
    while (at < count && timerCode.count(frames[at]) != 0)
        ++at;
    // The caller and its caller: a start through a helper of many (a screen's delayed calls, a
    // step's delayed execution) is told by who asked the helper.
    char site[64] = "?";
    if (at + 1 < count)
        std::snprintf(site, sizeof(site), "%lx<%lx", Offset(frames[at]), Offset(frames[at + 1]));
    else if (at < count)
        std::snprintf(site, sizeof(site), "%lx", Offset(frames[at]));
    return site;
}

std::map<std::string, int> CDelayTrace::Look()
{
    const char* name = app.GetScreenName();
    const std::string shown = name != nullptr ? name : "loading";
    if (shown != screen)
    {
        screen = shown;
        std::printf("screen %d %s\n", frame, screen.c_str());
    }
    const int left = app.CountLeftScreens();
    if (left != leftScreens)
    {
        leftScreens = left;
        std::printf("screens %d left %d\n", frame, left);
    }
    std::map<std::string, int> standing;
    const std::string described = app.DescribePanels();
    for (size_t start = 0; start < described.size();)
    {
        const size_t end = std::min(described.find(';', start), described.size());
        ++standing[described.substr(start, end - start)];
        start = end + 1;
    }
    std::vector<std::string> closed;
    for (const std::pair<const std::string, SDelay>& dialog : dialogs)
    {
        if (standing.count(dialog.first) == 0)
            closed.push_back(dialog.first);
    }
    for (const std::string& kind : closed)
    {
        Print("end", dialogs[kind]);
        dialogs.erase(kind);
    }
    return standing;
}

void CDelayTrace::Print(const char* moment, const SDelay& delay) const
{
    std::printf("delay %d %s %s %s\n", frame, moment, delay.screen.c_str(), delay.what.c_str());
    std::fflush(stdout);
}
