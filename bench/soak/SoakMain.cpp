// The soak: N levels played in one run of the game, headless in this process, through the real
// screens (map, level dialog, level, end dialogs, back to the map), every swap tapped where its
// pieces are drawn. The driver plays the whole map, every episode and lock (odd locks bought
// with gold bars, the shop selling them first; even locks opened by three friends' help, which
// the soak sends as the friends would), buys a booster once a round and accepts the messages
// friends send, then goes round the map again. The levels are short and lives come back after a
// second; the loopback backend answers past the client's timeout and with faults on a schedule,
// and the first lock's purchase loses its answer. At the end, with the faults off, the game
// synchronises as at its next start (what a fault left for it goes out again), and once it is
// idle the rounds, the level progress, the balances, every purchase and the collectibles are
// compared with what the backend recorded.
//
//   bench_soak [LEVELS] [--keep] [--trace] [--results FOLDER]
//
// A stall or a failed check prints the driver's last steps and what the screen shows (its
// dialogs and their texts, the buttons the driver knows); a stall also keeps the frame on screen
// as soak-stall.png in the results folder, or in the run's folder, which a failed run then keeps.
// Prints the resident size after the first level, the tenth won, every 100 levels and the last, its
// growth from the tenth won to the last, a summary of what the run did, and how many animations or effects
// the board played were missing (each ends at once) and how many playback steps were cut short;
// the exit status is 1 when an animation or effect was missing, a check fails, a stall stops the
// run, the run never reached the last level, opened no lock by gold or by help, bought no gold
// pack or booster, used no booster, won no collectible or accepted no message, or (without
// sanitizers, whose bookkeeping grows by itself) the growth passes 10 MB or a reported size
// passes 300 MB.
#include "SoakBundle.h"
#include "SoakDriver.h"
#include "core/base/CLog.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CHeap.h"
#include "core/platform/CReachability.h"
#include "json/CJsonEncoder.h"
#include "jsonrpctest/TestBackend.h"
#include "platform/BrixelAppDelegate.h"
#include "platform/CApplication.h"
#include "platform/CHostOptions.h"
#include "platform/CIosApp.h"
#include "platform/CIosAppContainer.h"
#include "platform/EAGLView.h"
#include "platform/GameViewController.h"
#include "shell/FirstLevelSettings.h"
#include "store/GrellProductPackageCategories.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/web/CPageOpener.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
// A small phone's window, smaller than the screens are drawn for; the game's logical size is twice it.
const char* const COMMAND_LINE = "-w 360 -h 640 -f 10";
const int REPORT_EVERY = 100;
// Growth is measured from the end of this many levels won, once loading and the screens of the
// map's first levels are done: rounds lost on the way replay screens already loaded.
const int GROWTH_FROM = 10;
const double MAX_GROWTH_MB = 10.0;
const double MAX_RESIDENT_MB = 300.0;
#if defined(__SANITIZE_ADDRESS__)
const bool MEMORY_CHECKED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
const bool MEMORY_CHECKED = false;
#else
const bool MEMORY_CHECKED = true;
#endif
#else
const bool MEMORY_CHECKED = true;
#endif
// A fault every this many levels, in turn from the list below.
const int FAULT_EVERY = 3;
// Past the client's 20 s timeout.
const char* const FAULTS[] = {
    "{\"fault\":\"delay\",\"seconds\":21}",
    "{\"fault\":\"close\"}",
    "{\"fault\":\"html500\"}",
    "{\"fault\":\"short\"}",
    "{\"fault\":\"error\"}",
    "{\"fault\":\"object\"}",
    "{\"fault\":\"content_type\"}",
};
// Nothing done for this long while the game runs is a stall: longer than the driver waits at a
// lock. It must pass on the game's clock as well as on the wall clock: a loaded machine draws
// the same frames slower.
const double STALL_SECONDS = 120.0;
// The player's friends, accounts the backend knows only as friends: one sends a life at the
// start, all three help at the even locks.
const long long FRIENDS[] = {9001, 9002, 9003};
// The first lock's purchase loses its answer: the backend books and charges it, the game hears
// nothing.
const char* const LOCK_FAULT = "{\"fault\":\"close\"}";
// The end: the backend has heard nothing new for this long (on both clocks) while the map stands
// quiet; longer than the game waits before it sends a failed upload again.
const double QUIET_SECONDS = 15.0;
const double IDLE_LIMIT_SECONDS = 120.0;
// Synchronisations asked for again while level changes wait to be sent at rest.
const int MAX_RESYNCHRONISATIONS = 3;
const char* const KEEPING_METHODS[] = {"AppStarLevelApi.synchronizeLevels",
                                       "AppStarLevelGameRoundApi.startGame",
                                       "AppStarLevelGameRoundApi.endGame",
                                       "AppVirtualCurrencyApi.payoutSoftCurrency",
                                       "AppVirtualCurrencyApi.applySoftCurrencyOfflineDelta",
                                       "AppCollectionFeatureApi.addToCollection"};

// Animations and effects the board asked for and did not get (each ends at once), and playback
// steps cut short after waiting too long: counted from the log, which is still written as usual.
std::atomic<int> missingAnimations(0);
std::atomic<int> stalledSteps(0);

void CountingSink(void*, CLog::ELevel level, const char* message)
{
    if (level == CLog::LEVEL_ERROR && std::strstr(message, "AnimationController:") != nullptr &&
        std::strstr(message, "ends at once") != nullptr)
        ++missingAnimations;
    if (level == CLog::LEVEL_ERROR && std::strstr(message, "has not completed after") != nullptr)
        ++stalledSteps;
    const char* prefix = level == CLog::LEVEL_ERROR ? "error" : level == CLog::LEVEL_WARNING ? "warning" : "info";
    std::fprintf(stderr, "[%s] %s\n", prefix, message);
}

double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double ResidentMb()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string Control(TestBackend& backend, const char* method, const std::string& target,
                    const std::string& body = std::string())
{
    bool ok = false;
    const std::string answer = TestBackend::Exchange(backend.Port(), method, target, body, ok);
    return ok ? answer : std::string();
}

// The rounds in the backend's calls of the game-round API: "level@start" each.
std::set<std::string> Rounds(const std::string& calls)
{
    static const std::regex round("\"params\":\\[-?[0-9]+,-?[0-9]+,-?[0-9]+,\"[^\"]*\",[0-9]+,([0-9]+),([0-9]+)");
    std::set<std::string> rounds;
    for (std::sregex_iterator it(calls.begin(), calls.end(), round), end; it != end; ++it)
        rounds.insert((*it)[1].str() + "@" + (*it)[2].str());
    return rounds;
}

// Calls in the list, a batch sent again counted again.
int Calls(const std::string& calls)
{
    int count = 0;
    for (size_t at = calls.find("\"params\":["); at != std::string::npos; at = calls.find("\"params\":[", at + 1))
        ++count;
    return count;
}

std::string Quoted(const std::string& text) { return "\"" + Json::CJsonEncoder::Escape(text) + "\""; }

// The calls' parameters, each once: a batch sent again repeats them all, two rounds of a level
// started in the same second differ in their end.
std::set<std::string> Parameters(const std::string& calls)
{
    static const std::regex parameters("\"params\":\\[[^\\]]*\\]");
    std::set<std::string> found;
    for (std::sregex_iterator it(calls.begin(), calls.end(), parameters), end; it != end; ++it)
        found.insert(it->str());
    return found;
}

struct SLevel
{
    long long score = 0;
    long long stars = 0;
};

// Levels with a score or stars, from any JSON text listing level objects as
// {"id": n, "score": n, "stars": n, ...}.
std::map<long long, SLevel> PlayedLevels(const std::string& text)
{
    static const std::regex level("\"id\":\\s*([0-9]+),\\s*\"score\":\\s*([0-9]+),\\s*\"stars\":\\s*([0-9]+)");
    std::map<long long, SLevel> levels;
    for (std::sregex_iterator it(text.begin(), text.end(), level), end; it != end; ++it)
    {
        SLevel played;
        played.score = std::atoll((*it)[2].str().c_str());
        played.stars = std::atoll((*it)[3].str().c_str());
        if (played.score != 0 || played.stars != 0)
            levels[std::atoll((*it)[1].str().c_str())] = played;
    }
    return levels;
}

// The whole numbers in the array after the key, "key": [1, 2], or none.
std::vector<long long> Numbers(const std::string& text, const std::string& key)
{
    std::vector<long long> numbers;
    const size_t at = text.find(key);
    const size_t open = at == std::string::npos ? at : text.find('[', at + key.size());
    const size_t close = open == std::string::npos ? open : text.find(']', open);
    if (close == std::string::npos)
        return numbers;
    static const std::regex number("-?[0-9]+");
    const std::string list = text.substr(open + 1, close - open - 1);
    for (std::sregex_iterator it(list.begin(), list.end(), number), end; it != end; ++it)
        numbers.push_back(std::atoll(it->str().c_str()));
    return numbers;
}

// The texts in the array after the key, "key": ["a", "b"].
std::vector<std::string> Texts(const std::string& text, const std::string& key)
{
    std::vector<std::string> texts;
    const size_t at = text.find(key);
    const size_t open = at == std::string::npos ? at : text.find('[', at + key.size());
    const size_t close = open == std::string::npos ? open : text.find(']', open);
    if (close == std::string::npos)
        return texts;
    static const std::regex quoted("\"([^\"]*)\"");
    const std::string list = text.substr(open + 1, close - open - 1);
    for (std::sregex_iterator it(list.begin(), list.end(), quoted), end; it != end; ++it)
        texts.push_back((*it)[1].str());
    return texts;
}

// The member's whole-number value after the key, or -1.
long long Number(const std::string& text, const std::string& key)
{
    const size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::atoll(text.c_str() + at + key.size());
}

class CSoak
{
public:
    CSoak(int levels, TestBackend& backend, bool trace, const std::string& shots)
        : levels(levels), backend(backend), trace(trace), shots(shots)
    {
    }

    // The whole run; false when a check fails.
    bool Run(const std::string& bundle, const std::string& data);

private:
    bool Play(EAGLView& view, SoakDriver& driver);
    // The friends and their messages: made once the player has an account, help sent when the
    // driver waits at a lock for it.
    void Befriend(SoakDriver& driver);
    void SendHelp(SoakDriver& driver);
    bool Settle(EAGLView& view, SoakDriver& driver, const std::string& data);
    // What the backend has heard of the player's progress and purses.
    std::string Kept();
    // The player's id on the backend, -1 before it has one.
    long long Player();
    // Whether the game keeps level changes it has not sent yet.
    bool HasUnsentLevels(const std::string& data);
    bool Check(const std::string& data, const SoakDriver& driver);
    // The driver's last steps and the screen as last described, for whoever reads a failure.
    void Report(const SoakDriver& driver) const;
    void Fail(const std::string& what)
    {
        std::printf("FAIL %s\n", what.c_str());
        failed = true;
    }

    int levels;
    TestBackend& backend;
    bool trace;
    // The folder the stall's frame goes to.
    std::string shots;
    // What the screen showed when the run stopped or came to rest.
    std::string screen;
    int faultsQueued = 0;
    double residentAtStart = -1.0;
    // The levels played when the growth's start was measured.
    int growthFromPlayed = 0;
    double residentAtEnd = -1.0;
    double residentMost = 0.0;
    const double started = Seconds();
    bool failed = false;
    // The collectibles the game held when it came to rest.
    std::vector<long long> held;
    bool befriended = false;
    unsigned int helpSent = 0;
    bool lockFaultQueued = false;
};

bool CSoak::Run(const std::string& bundle, const std::string& data)
{
    CHostOptions options;
    options.headless = true;
    options.res = bundle;
    options.data = data;
    options.commandLine = COMMAND_LINE;
    CFileFolders::SetBundleDirectory(bundle.c_str());
    CFileFolders::SetDocumentsDirectory(data.c_str());
    CFileFolders::SetCacheDirectory((data + "/cache").c_str());
    Network::SetReachabilitySetting(true);
    CPageOpener::SSettings pages;
    pages.bundleDirectory = CFileFolders::GetBundleDirectory();
    pages.headless = true;
    CPageOpener::Configure(pages);
    FirstLevelSettings::Enable(std::string(), false, 0);

    {
        BrixelAppDelegate delegate(options);
        CApplication application(delegate, true);
        if (!application.Launch())
        {
            Fail("the game did not start");
            delegate.OnShutDown();
            return false;
        }
        EAGLView& view = *delegate.GetViewController()->GetView();
        view.LayoutSubviews();
        SoakDriver driver(view, trace);
        driver.SetOnLevelEnd(
            [&](unsigned int, bool won)
            {
                const int played = driver.GetLevelsPlayed();
                const bool growthFrom = won && driver.GetLevelsWon() == GROWTH_FROM;
                if (played == 1 || growthFrom || played % REPORT_EVERY == 0 || played == levels)
                {
                    const double resident = ResidentMb();
                    std::printf("level %d: resident %.1f MB, %d won, %d swaps, %d faults, %.0f s\n", played, resident,
                                driver.GetLevelsWon(), driver.GetSwaps(), faultsQueued, Seconds() - started);
                    std::fflush(stdout);
                    residentMost = std::max(residentMost, resident);
                    if (growthFrom)
                    {
                        residentAtStart = resident;
                        growthFromPlayed = played;
                    }
                    if (played == levels)
                        residentAtEnd = resident;
                }
                if (played % FAULT_EVERY == 0 && played < levels)
                {
                    backend.QueueFault(FAULTS[faultsQueued % (sizeof(FAULTS) / sizeof(FAULTS[0]))]);
                    ++faultsQueued;
                }
            });
        driver.SetOnPurchaseStarted(
            [&](int package)
            {
                if (lockFaultQueued ||
                    !GrellProductPackageCategories::ArrayContainsItem(
                        GrellProductPackageCategories::mCollaborationProductTypes,
                        static_cast<int>(sizeof(GrellProductPackageCategories::mCollaborationProductTypes) /
                                         sizeof(GrellProductPackageCategories::mCollaborationProductTypes[0])),
                        package))
                    return;
                lockFaultQueued = backend.QueueFault(LOCK_FAULT);
                driver.Note("the purchase of package " + std::to_string(package) + " loses its answer");
            });
        if (Play(view, driver) && Settle(view, driver, data))
        {
            screen = driver.DescribeScreen();
            view.Finish();
            delegate.ApplicationWillTerminate();
            Check(data, driver);
        }
        else
        {
            if (screen.empty())
                screen = driver.DescribeScreen();
            delegate.ApplicationWillTerminate();
        }
        if (failed)
            Report(driver);
    }
    FirstLevelSettings::Disable();
    if (residentAtStart >= 0.0 && residentAtEnd >= 0.0 && growthFromPlayed < levels)
    {
        const double growth = residentAtEnd - residentAtStart;
        std::printf("resident growth from level %d (%d won) to level %d: %.1f MB\n", growthFromPlayed, GROWTH_FROM,
                    levels, growth);
        if (MEMORY_CHECKED && growth > MAX_GROWTH_MB)
            Fail("the resident size grew by more than 10 MB");
    }
    if (MEMORY_CHECKED && residentMost > MAX_RESIDENT_MB)
        Fail("the resident size passed 300 MB");
    return !failed;
}

void CSoak::Befriend(SoakDriver& driver)
{
    if (befriended)
        return;
    const long long user = Player();
    if (user < 0)
        return;
    const std::string id = std::to_string(user);
    for (long long friendId : FRIENDS)
        Control(backend, "POST", "/_control/friends",
                "{\"user\":" + id + ",\"friend\":" + std::to_string(friendId) + "}");
    Control(backend, "POST", "/_control/message",
            "{\"to\":" + id + ",\"from\":" + std::to_string(FRIENDS[0]) + ",\"type\":\"giveLife\",\"data\":\"\"}");
    // As the spinner's tap does: the friends and the message come with the next synchronisation.
    driver.Synchronise();
    befriended = true;
}

void CSoak::SendHelp(SoakDriver& driver)
{
    const unsigned int lock = driver.GetHelpWanted();
    if (lock == 0 || lock == helpSent)
        return;
    const long long user = Player();
    if (user < 0)
        return;
    // Each friend answers the player's request with the lock's id.
    for (long long friendId : FRIENDS)
        Control(backend, "POST", "/_control/message",
                "{\"to\":" + std::to_string(user) + ",\"from\":" + std::to_string(friendId) +
                    ",\"type\":\"sendCollaboration\",\"data\":\"" + std::to_string(lock) + "\"}");
    driver.Note("friends help at lock " + std::to_string(lock));
    driver.Synchronise();
    helpSent = lock;
}

bool CSoak::Play(EAGLView& view, SoakDriver& driver)
{
    SoakDriver::SMoment lastProgress = SoakDriver::Moment();
    int lastPlayed = -1;
    int lastSwaps = -1;
    std::string lastCounts;
    while (driver.GetLevelsPlayed() < levels && !view.IsFinished())
    {
        driver.Step();
        view.DrawView();
        if (driver.GetLevelsPlayed() > 0)
            Befriend(driver);
        SendHelp(driver);
        const SoakDriver::SCounts& counts = driver.GetCounts();
        const std::string now = std::to_string(counts.locksByGold) + "/" + std::to_string(counts.locksByHelp) + "/" +
                                std::to_string(counts.goldPacks) + "/" + std::to_string(counts.boostersBought) + "/" +
                                std::to_string(counts.messagesAccepted);
        if (driver.GetLevelsPlayed() != lastPlayed || driver.GetSwaps() != lastSwaps || now != lastCounts)
        {
            lastPlayed = driver.GetLevelsPlayed();
            lastSwaps = driver.GetSwaps();
            lastCounts = now;
            lastProgress = SoakDriver::Moment();
        }
        else if (SoakDriver::Lasted(lastProgress, STALL_SECONDS))
        {
            // What the screen showed, kept beyond the run.
            std::error_code error;
            std::filesystem::create_directories(shots, error);
            const std::string shot = (std::filesystem::path(shots) / "soak-stall.png").string();
            CIosApp* app = CIosAppContainer::GetInstance();
            const bool captured = app != nullptr && app->CaptureFrame(shot.c_str());
            screen = driver.DescribeScreen();
            Fail("stalled after " + std::to_string(lastPlayed) + " levels and " + std::to_string(lastSwaps) +
                 " swaps; " + (captured ? "the screen is in " + shot : std::string("no frame could be kept")));
            return false;
        }
    }
    if (view.IsFinished())
        Fail("the game ended the run");
    return !view.IsFinished();
}

bool CSoak::Settle(EAGLView& view, SoakDriver& driver, const std::string& data)
{
    driver.SetStopped(true);
    driver.Synchronise();
    const SoakDriver::SMoment start = SoakDriver::Moment();
    SoakDriver::SMoment quietSince = start;
    SoakDriver::SMoment lastAsked = start;
    std::string heard = Kept();
    int resynchronised = 0;
    while (!SoakDriver::Lasted(start, IDLE_LIMIT_SECONDS) && !view.IsFinished())
    {
        driver.Step();
        view.DrawView();
        if (!driver.IsOnQuietMap())
        {
            quietSince = SoakDriver::Moment();
            continue;
        }
        if (!SoakDriver::Lasted(lastAsked, 0.5))
            continue;
        lastAsked = SoakDriver::Moment();
        const std::string now = Kept();
        if (now != heard)
        {
            heard = now;
            quietSince = SoakDriver::Moment();
        }
        else if (SoakDriver::Lasted(quietSince, QUIET_SECONDS))
        {
            // A synchronisation asked for while a faulted one still ran is not started, so what
            // that one failed to send waits; the next start would send it, and so does this.
            if (resynchronised < MAX_RESYNCHRONISATIONS && HasUnsentLevels(data))
            {
                std::printf("soak: level changes still to send at rest; synchronising again\n");
                ++resynchronised;
                driver.Synchronise();
                quietSince = SoakDriver::Moment();
                continue;
            }
            held = driver.GetCollectibles();
            return true;
        }
    }
    Fail("the game did not come to rest");
    return false;
}

void CSoak::Report(const SoakDriver& driver) const
{
    std::printf("the driver's last %zu steps:\n", driver.GetRecentSteps().size());
    for (const std::string& step : driver.GetRecentSteps())
        std::printf("  %s\n", step.c_str());
    std::printf("what the screen showed:\n");
    for (size_t at = 0; at < screen.size();)
    {
        const size_t end = std::min(screen.find('\n', at), screen.size());
        std::printf("  %s\n", screen.substr(at, end - at).c_str());
        at = end + 1;
    }
    std::fflush(stdout);
}

long long CSoak::Player()
{
    // The player is the one account with balances.
    const std::string store = Control(backend, "GET", "/_control/store");
    const size_t balances = store.find("\"balances\": {\"");
    return balances == std::string::npos ? -1 : std::atoll(store.c_str() + balances + 14);
}

bool CSoak::HasUnsentLevels(const std::string& data)
{
    const long long user = Player();
    if (user < 0)
        return false;
    const Vedozorari::CSDPersistenceManager persistence((data + "/").c_str(), false);
    std::string text;
    return persistence.LoadText("pending-syncronizations.dat", text, user) && !PlayedLevels(text).empty();
}

std::string CSoak::Kept()
{
    // The calls that keep something of the player's; the polls for messages go on for ever.
    std::string calls;
    for (const char* method : KEEPING_METHODS)
        calls += Control(backend, "GET", std::string("/_control/calls?method=") + method);
    return calls;
}

bool CSoak::Check(const std::string& data, const SoakDriver& driver)
{
    const int played = driver.GetLevelsPlayed();
    std::printf("%d levels played, %d won, %d swaps, %d faults queued\n", played, driver.GetLevelsWon(),
                driver.GetSwaps(), faultsQueued);
    // Every level's round started and ended: rounds by level and start time, ends by all their
    // parameters (a batch whose answer was lost is sent again, and the backend hears its calls
    // twice).
    const std::string startCalls = Control(backend, "GET", "/_control/calls?method=AppStarLevelGameRoundApi.startGame");
    const std::string endCalls = Control(backend, "GET", "/_control/calls?method=AppStarLevelGameRoundApi.endGame");
    // Rounds are told apart by whole seconds, so two quick rounds of one level can look alike:
    // every call counts, and a round is lost when fewer calls than levels arrived.
    const std::set<std::string> started = Rounds(startCalls);
    const std::set<std::string> ended = Rounds(endCalls);
    const int starts = Calls(startCalls);
    const int ends = Calls(endCalls);
    std::printf("rounds reported: %d starts (%zu apart), %d ends (%zu apart)\n", starts, started.size(), ends,
                Parameters(endCalls).size());
    bool unpaired = false;
    for (const std::string& round : ended)
        unpaired = unpaired || started.count(round) == 0;
    if (starts < played || ends < played || unpaired)
    {
        std::string perLevel;
        for (const auto& [level, count] : driver.GetPlayedPerLevel())
            perLevel += " " + std::to_string(level) + "x" + std::to_string(count);
        std::string rounds;
        for (const std::string& round : ended)
            rounds += " " + round + (started.count(round) != 0 ? "" : "(never started)");
        std::printf("levels played:%s\nrounds ended:%s\n", perLevel.c_str(), rounds.c_str());
        Fail("rounds reported: " + std::to_string(starts) + " started and " + std::to_string(ends) + " ended for " +
             std::to_string(played) + " levels" + (unpaired ? ", some never started" : ""));
    }

    const long long user = Player();
    if (user < 0)
    {
        Fail("the backend has no account: " + Control(backend, "GET", "/_control/store"));
        return false;
    }
    const std::string store = Control(backend, "GET", "/_control/store");
    const std::string id = std::to_string(user);
    const Vedozorari::CSDPersistenceManager persistence((data + "/").c_str(), false);
    const auto kept = [&](const char* name, long long owner)
    {
        std::string text;
        return persistence.LoadText(name, text, owner) ? text : std::string();
    };

    // Best scores and stars: the kept progression, the backend's record and the results the
    // game announced agree.
    // As the game reads them at its next start: the levels and the changes still to be sent.
    std::map<long long, SLevel> local = PlayedLevels(kept("level-progression.dat", user));
    for (const auto& [level, result] : PlayedLevels(kept("pending-syncronizations.dat", user)))
    {
        SLevel& merged = local[level];
        merged.score = std::max(merged.score, result.score);
        merged.stars = std::max(merged.stars, result.stars);
    }
    const std::string progress = Control(backend, "GET", "/_control/progress");
    const size_t own = progress.find("\"" + id + "\": [");
    const std::map<long long, SLevel> remote =
        PlayedLevels(own == std::string::npos ? std::string() : progress.substr(own, progress.find(']', own) - own));
    std::printf("levels with progress: %zu kept, %zu on the backend\n", local.size(), remote.size());
    if (local.empty())
        Fail("no level progress kept");
    for (const auto& [level, result] : local)
    {
        const auto other = remote.find(level);
        if (other == remote.end() || other->second.score != result.score || other->second.stars != result.stars)
            Fail("level " + std::to_string(level) + ": kept " + std::to_string(result.score) + "/" +
                 std::to_string(result.stars) + ", backend " +
                 (other == remote.end()
                      ? std::string("nothing")
                      : std::to_string(other->second.score) + "/" + std::to_string(other->second.stars)));
    }
    for (const auto& [level, result] : remote)
    {
        if (local.find(level) == local.end())
            Fail("level " + std::to_string(level) + " recorded by the backend, not kept");
    }
    if (failed)
        std::printf("kept levels: %s\nstill to send: %s\n", kept("level-progression.dat", user).c_str(),
                    kept("pending-syncronizations.dat", user).c_str());
    for (const auto& [level, result] : driver.GetBest())
    {
        const auto mine = local.find(level);
        if (mine == local.end() || mine->second.score != result.score || mine->second.stars != result.stars)
            Fail("level " + std::to_string(level) + " won with " + std::to_string(result.score) + "/" +
                 std::to_string(result.stars) + ", kept otherwise");
    }

    // Balances equal on both sides; no purchase waiting for validation, no collectible waiting to
    // be sent.
    const std::string currency = kept("virtual-currency.dat", 0);
    const long long soft = Number(currency, "\"softCurrencyAmount\":");
    const long long hard = Number(currency, "\"hardCurrencyAmount\":");
    const std::string backendPurse = "\"" + id + "\": {\"soft\": ";
    const long long backendSoft = Number(store, backendPurse);
    const long long backendHard = Number(store, backendPurse + std::to_string(backendSoft) + ", \"hard\": ");
    std::printf("balances: kept %lld soft, %lld hard; backend %lld soft, %lld hard\n", soft, hard, backendSoft,
                backendHard);
    if (soft < 0 || soft != backendSoft || hard != backendHard)
        Fail("the kept balances differ from the backend's");
    for (const char* pending : {"pendingReceipts.dat", "PendingCollectibles.dat"})
    {
        const std::string text = kept(pending, user);
        if (!text.empty() && text.find_first_of("0123456789") != std::string::npos)
            Fail(std::string(pending) + " still holds " + text);
    }

    // Every purchase was paid once: each store receipt validated once by the backend (a receipt
    // sent again is refused as already validated, never credited twice); each purchase for gold
    // bars charged once for what it delivered, and each lock opened with gold charged once,
    // also when the game never heard the answer and the lock came back from the backend.
    int fromStore = 0;
    for (const auto& [package, count] : driver.GetStorePurchases())
        fromStore += count;
    const std::vector<std::string> validated = Texts(store, "\"validated\":");
    const std::vector<std::string> refused = Texts(store, "\"refused\":");
    const std::set<std::string> transactions(validated.begin(), validated.end());
    const std::string vornCalls = Control(backend, "GET", "/_control/calls?method=AppProductApi.purchaseFromVorn");
    std::map<int, int> charged;
    static const std::regex charge("\"params\":\\[([0-9]+),\"V[HS]C\"");
    for (std::sregex_iterator it(vornCalls.begin(), vornCalls.end(), charge), end; it != end; ++it)
        ++charged[std::atoi((*it)[1].str().c_str())];
    const auto isLock = [](int package)
    {
        return GrellProductPackageCategories::ArrayContainsItem(
            GrellProductPackageCategories::mCollaborationProductTypes,
            static_cast<int>(sizeof(GrellProductPackageCategories::mCollaborationProductTypes) /
                             sizeof(GrellProductPackageCategories::mCollaborationProductTypes[0])),
            package);
    };
    std::string bought;
    int lockCharges = 0;
    for (const auto& [package, count] : charged)
    {
        const auto delivered = driver.GetGoldPurchases().find(package);
        const int deliveredCount = delivered == driver.GetGoldPurchases().end() ? 0 : delivered->second;
        bought += " " + std::to_string(package) + "x" + std::to_string(count);
        if (isLock(package))
            lockCharges += count;
        else if (count != deliveredCount)
            Fail("package " + std::to_string(package) + " charged " + std::to_string(count) + " times, delivered " +
                 std::to_string(deliveredCount) + " times");
    }
    if (lockCharges != driver.GetCounts().locksByGold)
        Fail(std::to_string(lockCharges) + " lock purchases charged for " +
             std::to_string(driver.GetCounts().locksByGold) + " locks opened with gold bars");
    std::printf("purchases: %d from the store (%zu validated, %zu refused), for gold bars:%s\n", fromStore,
                validated.size(), refused.size(), bought.empty() ? " none" : bought.c_str());
    if (static_cast<int>(validated.size()) != fromStore || transactions.size() != validated.size())
        Fail(std::to_string(fromStore) + " store purchases delivered, " + std::to_string(validated.size()) +
             " validated by the backend");
    for (const std::string& answer : refused)
    {
        if (answer != "already_validated")
            Fail("a store receipt refused: " + answer);
    }

    // The collectibles the game holds are the backend's.
    const std::vector<long long> remoteCollectibles =
        Numbers(progress.substr(std::min(progress.size(), progress.find("\"collectibles\":"))), "\"" + id + "\":");
    const std::set<long long> mine(held.begin(), held.end());
    const std::set<long long> theirs(remoteCollectibles.begin(), remoteCollectibles.end());
    std::printf("collectibles: %zu held, %zu on the backend\n", mine.size(), theirs.size());
    if (mine != theirs)
        Fail("the collectibles held differ from the backend's");

    // What the run did: every part of the game it is meant to reach, reached.
    const SoakDriver::SCounts& counts = driver.GetCounts();
    const bool lastReached = driver.GetPlayedPerLevel().count(SoakDriver::LAST_LEVEL) != 0;
    std::printf("summary: %d rounds of the map, last level %s; locks opened: %d by gold, %d by help; "
                "%d gold packs bought; boosters: %d bought, %d used; %zu collectibles won; %d messages accepted\n",
                counts.rounds, lastReached ? "reached" : "never reached", counts.locksByGold, counts.locksByHelp,
                counts.goldPacks, counts.boostersBought, counts.boostersUsed, mine.size(), counts.messagesAccepted);
    const struct
    {
        int count;
        const char* what;
    } parts[] = {{lastReached ? 1 : 0, "the last level was never reached"},
                 {counts.locksByGold, "no lock was opened with gold bars"},
                 {counts.locksByHelp, "no lock was opened by friends' help"},
                 {counts.goldPacks, "no gold pack was bought"},
                 {counts.boostersBought, "no booster was bought"},
                 {counts.boostersUsed, "no booster was used"},
                 {static_cast<int>(mine.size()), "no collectible was won"},
                 {counts.messagesAccepted, "no message was accepted"}};
    for (const auto& part : parts)
    {
        if (part.count == 0)
            Fail(part.what);
    }
    for (const std::string& problem : driver.GetProblems())
        Fail(problem);
    return !failed;
}
} // namespace

int main(int argc, char** argv)
{
    CHeap::KeepFreedMemory();
    int levels = 50;
    bool keep = false;
    bool trace = false;
    std::string results;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--keep") == 0)
            keep = true;
        else if (std::strcmp(argv[i], "--trace") == 0)
            trace = true;
        else if (std::strcmp(argv[i], "--results") == 0 && i + 1 < argc)
            results = argv[++i];
        else if (std::atoi(argv[i]) > 0)
            levels = std::atoi(argv[i]);
        else
        {
            std::fprintf(stderr, "usage: bench_soak [LEVELS] [--keep] [--trace] [--results FOLDER]\n");
            return 2;
        }
    }
    if (std::getenv("GRELL_LOG") == nullptr)
        CLog::SetLevel(CLog::LEVEL_WARNING);
    CLog::SetSink(&CountingSink, nullptr);

    // A backend for the whole run, however long.
    TestBackend backend(24 * 3600);
    if (backend.Port() == 0)
    {
        std::printf("FAIL the loopback backend did not start\n");
        return 1;
    }
    std::string folder = (std::filesystem::temp_directory_path() / "grell_soak_XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
        return 1;
    folder += "/";
    std::string levelData;
    const std::string bundle = SoakBundle::Make(GRELL_RES_DIR, folder, backend.Port(), levelData);
    bool served = false;
    TestBackend::Exchange(backend.Port(), "POST", "/_control/static",
                          "{\"path\":\"/game/mobile/levels.json\",\"content\":" + Quoted(levelData) + "}", served);
    if (bundle.empty() || !served)
    {
        std::printf("FAIL no bundle copy in %s\n", folder.c_str());
        return 1;
    }
    std::printf("soak: %d levels, bundle copy and documents in %s\n", levels, folder.c_str());
    std::fflush(stdout);
    const double start = Seconds();
    CSoak soak(levels, backend, trace, results.empty() ? folder : results);
    bool passed = soak.Run(bundle, folder + "data");
    std::printf("animations: %d missing or ended at once; %d playback steps cut short\n", missingAnimations.load(),
                stalledSteps.load());
    if (missingAnimations.load() > 0)
    {
        std::printf("FAIL an animation or effect the board played was missing\n");
        passed = false;
    }
    std::printf("%s in %.0f s\n", passed ? "PASS" : "FAIL", Seconds() - start);
    // A failure's frame is in the run's folder when no results folder was named.
    if (keep || (!passed && results.empty()))
    {
        // The backend ends with the run: its log stays beside the documents.
        std::ofstream(folder + "backend-log.json") << Control(backend, "GET", "/_control/log");
    }
    else
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    return passed ? 0 : 1;
}
