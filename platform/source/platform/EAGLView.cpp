#include "platform/EAGLView.h"

#include "core/base/CLog.h"
#include "core/io/CAtomicFileWriter.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/ESystemEvent.h"
#include "core/platform/IApp.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/PlaybackStep.h"
#include "platform/CIosAppContainer.h"
#include "platform/IQGLContextIOS.h"
#include "platform/TextFieldDelegate.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// The lines a script's kill and term wait for, and the text of the log lines it prints; set while
// no sink reads them, as the log may be written from any thread.
std::string killAfterLine;
std::string termAfterLine;
std::atomic<bool> termSent{false};
std::string printedLogText;
// The frame that last started, for the lines that say the saves and the log lines printed.
std::atomic<int> currentFrame{0};

// Writes the line as the log does without a sink, prints it on the standard output when the
// script asks for it, then kills the run once it holds the awaited line, or asks it to end.
void ScriptLogSink(void*, CLog::ELevel level, const char* message)
{
    static const char* const prefixes[] = {"error", "warning", "info", "debug"};
    std::fprintf(stderr, "[%s] %s\n", level >= CLog::LEVEL_ERROR && level <= CLog::LEVEL_DEBUG ? prefixes[level] : "",
                 message);
    if (!printedLogText.empty() && std::strstr(message, printedLogText.c_str()) != nullptr)
    {
        std::printf("log %d %s\n", currentFrame.load(), message);
        std::fflush(stdout);
    }
    if (!killAfterLine.empty() && std::strstr(message, killAfterLine.c_str()) != nullptr)
        std::raise(SIGKILL);
    if (!termAfterLine.empty() && std::strstr(message, termAfterLine.c_str()) != nullptr && !termSent.exchange(true))
        std::raise(SIGTERM);
}

// The documents folder's writes a script's kill waits for, and those seen so far; set before the
// listener that reads them, which any writing thread may call.
std::string killAfterSaveFolder;
std::atomic<int> killAfterSaves{0};
std::atomic<int> savesSeen{0};

// Says each kept file written whole and kills the run right after the awaited one.
void KillAfterSave(const char* path)
{
    if (std::strncmp(path, killAfterSaveFolder.c_str(), killAfterSaveFolder.size()) != 0)
        return;
    const int seen = ++savesSeen;
    std::fprintf(stderr, "save %d (frame %d): %s\n", seen, currentFrame.load(), path);
    if (seen == killAfterSaves.load())
        std::raise(SIGKILL);
}

// "text LEFT TOP RIGHT BOTTOM SOURCE" on the standard output, beside the boxes; a line break in
// a literal text is printed as a blank so that each text keeps to its line.
struct SPrintedTexts : IApp::ITextVisitor
{
    void VisitText(const float (&box)[4], const char* source) override
    {
        std::printf("text %.1f %.1f %.1f %.1f ", box[0], box[1], box[2], box[3]);
        for (const char* c = source; *c != '\0'; ++c)
            std::putchar(*c == '\n' || *c == '\r' ? ' ' : *c);
        std::putchar('\n');
    }
};

// "step FRAME start|end NAME", beside the other lines a script prints.
void PrintStep(const GenericSwitcher::PlaybackStep& step, bool started)
{
    CDelayTrace::Notice();
    std::printf("step %d %s %s\n", currentFrame.load(), started ? "start" : "end", step.GetStepName());
    std::fflush(stdout);
}
} // namespace

EAGLView::EAGLView()
    : animating(false)
    , animationFrameInterval(1)
    , finished(false)
    , screenshotRequested(false)
    , autoplay(false)
    , autoplayWays(0)
    , boosterAim{0.0f, 0.0f}
    , boosterButton(0)
    , boosterStage(0)
    , boosterFrames(0)
    , confirmFrames(0)
    , giveUpFrames(0)
    , swipeStage(0)
    , swipe{0.0f, 0.0f, 0.0f, 0.0f}
{
}

EAGLView::~EAGLView()
{
    CAtomicFileWriter::SetWrittenListener(nullptr);
    GenericSwitcher::PlaybackQueue::SetStepObserver(nullptr);
    delayTrace.reset();
    if (!killAfterLine.empty() || !termAfterLine.empty() || !printedLogText.empty())
        CLog::SetSink(nullptr, nullptr);
    CIosAppContainer::ReleaseInstance();
}

bool EAGLView::Setup(IQGLContextIOS* context, const CHostOptions& hostOptions, CIosApp::FCreateApp createApp)
{
    options = hostOptions;
    if (!options.input.empty() && !script.Load(options.input.c_str()))
    {
        delete context;
        return false;
    }
    CIosAppContainer::CreateInstance();
    CIosApp* app = CIosAppContainer::GetInstance();
    app->SetDebugKeysEnabled(options.debugKeys);
    if (!app->CreateGame(context, options.commandLine.c_str(), createApp))
        return false;
    app->SetFrameListener(this);

    int fps = app->GetTargetFPS();
    if (fps < 1)
    {
        CLog::Warning("host: a frame rate of %d cannot be kept; running at 60", fps);
        fps = 60;
    }
    animating = false;
    animationFrameInterval = fps < 31 ? 2 : 1;
    // Unattended runs (headless, scripted or counted in frames) take the same step every frame,
    // so that they play out the same way however fast the machine draws.
    if (options.headless || options.frames > 0 || !options.input.empty())
        app->SetFixedStep(1.0f / static_cast<float>(fps));
    // Off screen only a screenshot shows a frame.
    app->SetFramesUnseen(options.headless);
    return true;
}

void EAGLView::SetAnimationFrameInterval(int interval)
{
    if (interval >= 1)
        animationFrameInterval = interval;
}

void EAGLView::DrawView()
{
    CIosApp* app = CIosAppContainer::GetInstance();
    if (app == nullptr || finished)
        return;
    if (!app->GameLoop())
    {
        CLog::Info("host: the game ended the run");
        finished = true;
    }
    if (options.frames > 0 && app->GetFramesRendered() >= options.frames)
        finished = true;
}

void EAGLView::LayoutSubviews()
{
    if (CIosApp* app = CIosAppContainer::GetInstance())
        app->ResizeFromLayer();
    DrawView();
}

void EAGLView::OnFrameStart(int frame)
{
    currentFrame = frame;
    CIosApp* app = CIosAppContainer::GetInstance();
    while (const CInputScript::SEntry* entry = script.Next(frame))
    {
        switch (entry->kind)
        {
        case CInputScript::KIND_TOUCH:
            ReportPixelTouch(entry->x, entry->y, 1, app->GetTimer().GetTime(), entry->phase);
            break;
        case CInputScript::KIND_KEY:
            // A press and its release, both heard in this frame.
            ReportKey(entry->keyCode, true);
            ReportKey(entry->keyCode, false);
            break;
        case CInputScript::KIND_EVENT:
            app->OnSystemEvent(static_cast<ESystemEvent>(entry->event));
            break;
        case CInputScript::KIND_TAP:
        {
            const char* refusal = nullptr;
            if (!TapShown(entry->key.c_str(), &refusal))
                CLog::Warning("input script: line %d taps \"%s\", but %s; nothing tapped", entry->line,
                              entry->key.c_str(), refusal != nullptr ? refusal : "no player could");
            break;
        }
        case CInputScript::KIND_SIZE:
            app->RequestLayerSize(Math::CVector2i(entry->width, entry->height));
            break;
        case CInputScript::KIND_BOX:
        {
            float box[4];
            // On the standard output, beside the level results, for whoever runs the script.
            float textHeight = 0.0f;
            if (app->GetApp() != nullptr && app->GetApp()->FindScreenBox(entry->key.c_str(), box))
            {
                std::printf("box %s %.1f %.1f %.1f %.1f", entry->key.c_str(), box[0], box[1], box[2], box[3]);
                // A text's size as drawn follows, so that a run can judge its lines' height.
                if (app->GetApp()->FindTextHeight(entry->key.c_str(), textHeight))
                    std::printf(" text %.1f", textHeight);
                std::printf("\n");
            }
            else
                std::printf("box %s none\n", entry->key.c_str());
            std::fflush(stdout);
            break;
        }
        case CInputScript::KIND_TEXTS:
            if (app->GetApp() != nullptr)
            {
                SPrintedTexts printer;
                const char* under = entry->key.empty() ? nullptr : entry->key.c_str();
                if (!app->GetApp()->VisitShownTexts(printer, under))
                    std::printf("texts %s none\n", entry->key.c_str());
            }
            std::fflush(stdout);
            break;
        case CInputScript::KIND_KILL:
            std::raise(SIGKILL);
            break;
        case CInputScript::KIND_TERM:
            std::raise(SIGTERM);
            break;
        case CInputScript::KIND_KILL_AFTER:
            CLog::SetSink(nullptr, nullptr);
            killAfterLine = entry->text;
            CLog::SetSink(&ScriptLogSink, nullptr);
            break;
        case CInputScript::KIND_TERM_AFTER:
            CLog::SetSink(nullptr, nullptr);
            termAfterLine = entry->text;
            termSent = false;
            CLog::SetSink(&ScriptLogSink, nullptr);
            break;
        case CInputScript::KIND_LOG:
            CLog::SetSink(nullptr, nullptr);
            printedLogText = entry->text;
            CLog::SetSink(&ScriptLogSink, nullptr);
            break;
        case CInputScript::KIND_WATCH:
        case CInputScript::KIND_WATCH_TAP:
            watches.push_back(SWatch{entry->key, std::string(), entry->kind == CInputScript::KIND_WATCH_TAP});
            break;
        case CInputScript::KIND_AUTOPLAY:
            autoplay = true;
            autoplayWays = entry->count;
            boosterAim[0] = entry->x;
            boosterAim[1] = entry->y;
            break;
        case CInputScript::KIND_TRACE_STEPS:
            GenericSwitcher::PlaybackQueue::SetStepObserver(&PrintStep);
            break;
        case CInputScript::KIND_TRACE_DELAYS:
            if (!delayTrace && app->GetApp() != nullptr)
                delayTrace = std::make_unique<CDelayTrace>(*app->GetApp());
            break;
        case CInputScript::KIND_KILL_AFTER_SAVE:
            CAtomicFileWriter::SetWrittenListener(nullptr);
            killAfterSaveFolder = CFileFolders::GetDocumentsDirectory();
            savesSeen = 0;
            killAfterSaves = entry->count;
            CAtomicFileWriter::SetWrittenListener(&KillAfterSave);
            break;
        case CInputScript::KIND_SCREENSHOT:
            app->RequestScreenshot(entry->text.c_str());
            break;
        case CInputScript::KIND_TEXT:
            if (TextFieldDelegate* field = app->GetTextInputTarget())
                field->InsertText(entry->text.c_str());
            else
                CLog::Warning("input script: line %d types text with no text field open; dropped", entry->line);
            break;
        }
    }
    if (delayTrace)
        delayTrace->OnFrameStart(frame);
    PrintWatches(frame);
    if (autoplay)
        Autoplay();
    if (!options.screenshot.empty() && options.frames > 0 && frame == options.frames)
    {
        app->RequestScreenshot(options.screenshot.c_str());
        screenshotRequested = true;
    }
}

// What the last frame drew, after this frame's script lines: a change between two frames is seen
// at the first frame it shows, however short.
void EAGLView::PrintWatches(int frame)
{
    CIosApp* app = CIosAppContainer::GetInstance();
    if (watches.empty() || app == nullptr || app->GetApp() == nullptr)
        return;
    for (SWatch& watch : watches)
    {
        char shown[128] = "none";
        if (watch.tap)
        {
            float x = 0.0f;
            float y = 0.0f;
            const char* refusal = nullptr;
            if (app->GetApp()->FindTapPoint(watch.name.c_str(), x, y, refusal))
                std::snprintf(shown, sizeof(shown), "yes");
            else
                std::snprintf(shown, sizeof(shown), "no, %s", refusal != nullptr ? refusal : "no player could");
        }
        else
        {
            float box[4];
            if (app->GetApp()->FindScreenBox(watch.name.c_str(), box))
                std::snprintf(shown, sizeof(shown), "%.1f %.1f %.1f %.1f", box[0], box[1], box[2], box[3]);
        }
        if (watch.last == shown)
            continue;
        watch.last = shown;
        std::printf("%s %d %s %s\n", watch.tap ? "tappable" : "watch", frame, watch.name.c_str(), shown);
    }
    std::fflush(stdout);
}

namespace
{
// Whether a booster button shows a count above 0: an empty one shows none, and tapping it
// would offer to buy one.
struct SHeldCount : IApp::ITextVisitor
{
    void VisitText(const float (&)[4], const char* source) override
    {
        char* end = nullptr;
        const long count = std::strtol(source, &end, 10);
        held = held || (end != source && *end == '\0' && count > 0);
    }
    bool held = false;
};
} // namespace

bool EAGLView::Shows(const char* name) const
{
    CIosApp* app = CIosAppContainer::GetInstance();
    float x = 0.0f;
    float y = 0.0f;
    const char* refusal = nullptr;
    return app != nullptr && app->GetApp() != nullptr && app->GetApp()->FindTapPoint(name, x, y, refusal);
}

bool EAGLView::TapShown(const char* name, const char** refusal)
{
    CIosApp* app = CIosAppContainer::GetInstance();
    float x = 0.0f;
    float y = 0.0f;
    const char* why = "nothing is shown";
    const bool found = app != nullptr && app->GetApp() != nullptr && app->GetApp()->FindTapPoint(name, x, y, why);
    if (refusal != nullptr)
        *refusal = why;
    if (!found)
        return false;
    ReportPixelTouch(x, y, 1, app->GetTimer().GetTime(), CTouch::PHASE_BEGAN);
    ReportPixelTouch(x, y, 1, app->GetTimer().GetTime(), CTouch::PHASE_ENDED);
    return true;
}

bool EAGLView::AutoplayBooster()
{
    // Frames a panel that slid in is given to stand before it is touched, and those a picked
    // booster's confirm panel is waited for (a booster without one acts or is refused at once).
    const int SETTLE = 20;
    const int CONFIRM_WAIT = 120;
    const int BUTTONS = 5;
    IApp* game = CIosAppContainer::GetInstance()->GetApp();
    const double now = CIosAppContainer::GetInstance()->GetTimer().GetTime();
    ++boosterFrames;
    switch (boosterStage)
    {
    case 0:
    {
        float from[2];
        float to[2];
        if (boosterButton >= BUTTONS || !game->FindPlayerSwap(from, to))
            return false;
        for (; boosterButton < BUTTONS; ++boosterButton)
        {
            const std::string name = "BoosterButton" + std::to_string(boosterButton);
            SHeldCount count;
            if (!game->VisitShownTexts(count, name.c_str()) || !count.held || !TapShown(name.c_str()))
                continue;
            ++boosterButton;
            if ((autoplayWays & CInputScript::AUTOPLAY_AIMED) == 0)
            {
                boosterAim[0] = from[0];
                boosterAim[1] = from[1];
            }
            boosterStage = 1;
            boosterFrames = 0;
            confirmFrames = 0;
            return true;
        }
        return false;
    }
    case 1:
    {
        if (!Shows("AcceptButton"))
        {
            confirmFrames = 0;
            if (boosterFrames > CONFIRM_WAIT)
                boosterStage = 0;
            return boosterStage != 0;
        }
        if (++confirmFrames < SETTLE)
            return true;
        ReportPixelTouch(boosterAim[0], boosterAim[1], 1, now, CTouch::PHASE_BEGAN);
        boosterStage = 2;
        return true;
    }
    case 2:
        ReportPixelTouch(boosterAim[0], boosterAim[1], 1, now, CTouch::PHASE_ENDED);
        boosterStage = 3;
        boosterFrames = 0;
        return true;
    case 3:
        if (boosterFrames < SETTLE)
            return true;
        TapShown("AcceptButton");
        boosterStage = 4;
        boosterFrames = 0;
        return true;
    default:
    {
        // A target the booster refuses keeps its confirm panel: cancelled, as a player would.
        if (!Shows("AcceptButton"))
            boosterStage = 0;
        else if (boosterFrames > CONFIRM_WAIT)
        {
            TapShown("CancelButton");
            boosterStage = 0;
        }
        return true;
    }
    }
}

void EAGLView::Autoplay()
{
    CIosApp* app = CIosAppContainer::GetInstance();
    if (app == nullptr || app->GetApp() == nullptr)
        return;
    if ((autoplayWays & CInputScript::AUTOPLAY_GIVE_UP) != 0)
    {
        giveUpFrames = Shows("give_up_button") ? giveUpFrames + 1 : 0;
        // Once it stands, and again while it stays (a tap while it still slides in is lost).
        if (giveUpFrames % 60 == 20)
            TapShown("give_up_button");
    }
    if (swipeStage == 0 && (autoplayWays & CInputScript::AUTOPLAY_BOOSTERS) != 0 && AutoplayBooster())
        return;
    const double now = app->GetTimer().GetTime();
    switch (swipeStage)
    {
    case 0:
    {
        float from[2];
        float to[2];
        if (!app->GetApp()->FindPlayerSwap(from, to))
            return;
        swipe[0] = from[0];
        swipe[1] = from[1];
        swipe[2] = to[0];
        swipe[3] = to[1];
        ReportPixelTouch(swipe[0], swipe[1], 1, now, CTouch::PHASE_BEGAN);
        swipeStage = 1;
        break;
    }
    case 1:
        ReportPixelTouch(swipe[2], swipe[3], 1, now, CTouch::PHASE_MOVED);
        swipeStage = 2;
        break;
    default:
        ReportPixelTouch(swipe[2], swipe[3], 1, now, CTouch::PHASE_ENDED);
        swipeStage = 0;
        break;
    }
}

void EAGLView::ReportTouch(float x, float y, intptr_t identity, double timestamp, int phase)
{
    CIosApp* app = CIosAppContainer::GetInstance();
    if (app == nullptr || app->GetContext() == nullptr)
        return;
    const float scale = app->GetContext()->GetScaleFactor();
    ReportPixelTouch(x * scale, y * scale, identity, timestamp, phase);
}

void EAGLView::ReportPixelTouch(float x, float y, intptr_t identity, double timestamp, int phase)
{
    CIosApp* app = CIosAppContainer::GetInstance();
    if (app == nullptr)
        return;
    CTouch touch;
    touch.x = x;
    touch.y = y;
    touch.identity = identity;
    touch.timestamp = timestamp;
    touch.phase = phase >= CTouch::PHASE_BEGAN && phase <= CTouch::PHASE_CANCELLED ? phase : CTouch::PHASE_STATIONARY;
    app->OnTouch(touch);
}

void EAGLView::ReportKey(int key, bool down)
{
    if (CIosApp* app = CIosAppContainer::GetInstance())
        app->OnKey(key, down);
}

void EAGLView::ApplicationWillResignActive()
{
    StopAnimation();
    if (CIosApp* app = CIosAppContainer::GetInstance())
        app->OnSystemEvent(SYSTEM_EVENT_LOST_FOCUS);
}

void EAGLView::ApplicationDidBecomeActive()
{
    StartAnimation();
    if (CIosApp* app = CIosAppContainer::GetInstance())
        app->OnSystemEvent(SYSTEM_EVENT_GOT_FOCUS);
}

void EAGLView::ApplicationWillTerminate()
{
    StopAnimation();
    if (CIosApp* app = CIosAppContainer::GetInstance())
        app->OnSystemEvent(SYSTEM_EVENT_WILL_TERMINATE);
}

void EAGLView::ApplicationDidEnterBackground()
{
    StopAnimation();
    if (CIosApp* app = CIosAppContainer::GetInstance())
        app->OnSystemEvent(SYSTEM_EVENT_ENTERED_BACKGROUND);
}

// The clock starts again with the become-active call that follows.
void EAGLView::ApplicationWillEnterForeground()
{
    if (CIosApp* app = CIosAppContainer::GetInstance())
        app->OnSystemEvent(SYSTEM_EVENT_WILL_ENTER_FOREGROUND);
}

bool EAGLView::Finish()
{
    CIosApp* app = CIosAppContainer::GetInstance();
    if (options.screenshot.empty() || app == nullptr)
        return true;
    if (screenshotRequested)
        return !app->HasScreenshotFailed();
    // The run ended before the frame limit (or had none): the state it ended in is drawn once
    // more.
    screenshotRequested = true;
    return app->CaptureFrame(options.screenshot.c_str());
}
