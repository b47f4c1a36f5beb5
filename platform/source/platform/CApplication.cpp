#include "platform/CApplication.h"

#include "core/base/CLog.h"
#include "core/platform/CTime.h"
#include "core/platform/CTouch.h"
#include "core/platform/IApp.h"
#include "platform/AppDelegate.h"
#include "platform/CDocumentsWriteNotice.h"
#include "platform/CFramePacer.h"
#include "platform/CGameInputKeyboard.h"
#include "platform/CIosApp.h"
#include "platform/CIosAppContainer.h"
#include "platform/CMessageBoxAlerts.h"
#include "platform/EAGLView.h"
#include "platform/GameViewController.h"
#include "platform/IQGLContextIOS.h"
#include "platform/PopUpWrapper.h"
#include "platform/TextFieldDelegate.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace
{
volatile std::sig_atomic_t quitSignalled = 0;

double EventSeconds(Uint32 timestamp) { return timestamp / 1000.0; }

void ShowSdlMessage(const char* title, const char* message)
{
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, CMessageBoxAlerts::WrapText(message).c_str(), nullptr) !=
        0)
        CLog::Warning("host: no message box: %s", SDL_GetError());
}
} // namespace

CApplication::CApplication(AppDelegate& delegate, bool headless)
    : delegate(delegate)
    , headless(headless)
    , active(false)
    , background(false)
    , quit(false)
    , mouseDown(false)
    , showMessage(&ShowSdlMessage)
{
}

CApplication::~CApplication()
{
    // Its pop-up goes before the message boxes' output does.
    documentsNotice.reset();
    PopUpWrapper::sharedSingleton().setAlertOutput(PopUpWrapper::ALERT_OUTPUT_LOG);
}

void CApplication::RequestQuit() { quitSignalled = 1; }

bool CApplication::IsQuitSignalled() { return quitSignalled != 0; }

bool CApplication::PollQuit()
{
    if (IsQuitSignalled())
        return true;
    // Headless runs have no window to close.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    // The display is read at most every 10 ms, however often the work asks.
    static Uint64 lastPumped = 0;
    const Uint64 now = SDL_GetTicks64();
    if (lastPumped != 0 && now - lastPumped < 10)
        return false;
    lastPumped = now;
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT))
        return true;
    SDL_Event events[32];
    const int count = SDL_PeepEvents(events, 32, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i)
    {
        if (events[i].window.event == SDL_WINDOWEVENT_CLOSE)
            return true;
    }
    return false;
}

bool CApplication::IsQuitRequested() const { return quit || quitSignalled != 0; }

EAGLView* CApplication::GetView() const
{
    GameViewController* controller = delegate.GetViewController();
    return controller != nullptr ? controller->GetView() : nullptr;
}

bool CApplication::Launch()
{
    PopUpWrapper::sharedSingleton().setAlertOutput(headless ? PopUpWrapper::ALERT_OUTPUT_LOG
                                                            : PopUpWrapper::ALERT_OUTPUT_MESSAGE_BOX);
    // Before the game starts: what it writes while starting is heard too.
    documentsNotice = std::make_unique<CDocumentsWriteNotice>(headless);
    documentsNotice->CheckFolder();
    if (!delegate.DidFinishLaunching())
        return false;
    // The game has not started yet and does not hear this; it sets the clock going.
    BecomeActive();
    return true;
}

int CApplication::Run()
{
    if (!headless)
    {
        // One pointer, one touch: neither is to be reported as the other as well.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    }
    if (!Launch())
    {
        delegate.OnShutDown();
        if (!headless)
            SDL_Quit();
        // A start cut short by a quit is no failure.
        return IsQuitRequested() ? 0 : 1;
    }
    // The first layout sizes the render buffer and draws the first frame.
    GetView()->LayoutSubviews();
    if (headless)
        RunHeadlessFrames();
    else
        RunWindowFrames();

    const bool finished = GetView()->Finish();
    const bool failed = ReportFailure();
    delegate.ApplicationWillTerminate();
    // A headless run says it even when its last saves were the first to fail; a window is
    // closing, and a box opened now would only hold the exit up.
    if (headless)
        DeliverNotices();
    // Subsystems SDL starts on its own (the session bus among them) end only here.
    if (!headless)
        SDL_Quit();
    return finished && !failed ? 0 : 1;
}

bool CApplication::ReportFailure()
{
    CIosApp* app = CIosAppContainer::GetInstance();
    const char* failure = app != nullptr && app->GetApp() != nullptr ? app->GetApp()->GetFailure() : nullptr;
    if (failure == nullptr)
        return false;
    std::fprintf(stderr, "grell: %s\n", failure);
    // A window's player may have no terminal to read it in.
    if (!headless && showMessage != nullptr)
        showMessage("Grell cannot start", failure);
    return true;
}

void CApplication::RunHeadlessFrames()
{
    EAGLView* view = GetView();
    while (!IsQuitRequested() && !view->IsFinished())
    {
        view->DrawView();
        DeliverNotices();
    }
}

void CApplication::DeliverNotices()
{
    if (documentsNotice)
        documentsNotice->Deliver();
}

void CApplication::RunWindowFrames()
{
    EAGLView* view = GetView();
    CIosApp* app = CIosAppContainer::GetInstance();
    IQGLContextIOS* context = app->GetContext();
    const int interval = view->GetAnimationFrameInterval();
    CFramePacer pacer(context->GetRefreshRate(), interval, context->SetSwapInterval(interval));

    SDL_Event event;
    while (!IsQuitRequested() && !view->IsFinished())
    {
        if (!view->IsAnimating())
        {
            // A signal does not end SDL's wait: the quit it asks is looked at ten times a second.
            if (SDL_WaitEventTimeout(&event, 100) != 0)
                DispatchEvent(event);
            continue;
        }
        while (SDL_PollEvent(&event) != 0)
            DispatchEvent(event);
        if (IsQuitRequested() || !view->IsAnimating())
            continue;
        const double delay = pacer.GetDelay(CTime::GetSecs());
        if (delay > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        pacer.FrameStarted(CTime::GetSecs());
        view->DrawView();
        pacer.FramePresented(app->WasLastFrameDrawn());
        DeliverNotices();
    }
}

void CApplication::ResignActive()
{
    if (!active)
        return;
    active = false;
    delegate.ApplicationWillResignActive();
}

void CApplication::EnterBackground()
{
    if (background)
        return;
    ResignActive();
    background = true;
    delegate.ApplicationDidEnterBackground();
}

void CApplication::LeaveBackground()
{
    if (!background)
        return;
    background = false;
    delegate.ApplicationWillEnterForeground();
}

void CApplication::BecomeActive()
{
    LeaveBackground();
    if (active)
        return;
    active = true;
    delegate.ApplicationDidBecomeActive();
}

void CApplication::DispatchEvent(const SDL_Event& event)
{
    EAGLView* view = GetView();
    switch (event.type)
    {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_USEREVENT:
        // A message box was answered.
        PopUpWrapper::sharedSingleton().deliverPressedButtons();
        break;
    case SDL_APP_LOWMEMORY:
        if (delegate.GetViewController() != nullptr)
            delegate.GetViewController()->DidReceiveMemoryWarning();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ResignActive();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            EnterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            LeaveBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            BecomeActive();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // What was on screen may be gone; an unchanged picture is drawn again.
            if (CIosApp* app = CIosAppContainer::GetInstance())
                app->RequestRedraw();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (view != nullptr)
                view->LayoutSubviews();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit = true;
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (view == nullptr || event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
            break;
        if (event.type == SDL_MOUSEBUTTONDOWN)
        {
            mouseDown = true;
            view->ReportTouch(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                              MOUSE_TOUCH_IDENTITY, EventSeconds(event.button.timestamp), CTouch::PHASE_BEGAN);
        }
        else if (mouseDown)
        {
            mouseDown = false;
            view->ReportTouch(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                              MOUSE_TOUCH_IDENTITY, EventSeconds(event.button.timestamp), CTouch::PHASE_ENDED);
        }
        break;
    case SDL_MOUSEMOTION:
        if (view != nullptr && mouseDown && event.motion.which != SDL_TOUCH_MOUSEID)
            view->ReportTouch(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                              MOUSE_TOUCH_IDENTITY, EventSeconds(event.motion.timestamp), CTouch::PHASE_MOVED);
        break;
    case SDL_TEXTINPUT:
        if (TextFieldDelegate* field = TextInputTarget())
            field->InsertText(event.text.text);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        // While a text field is open the keys are typing: no press reaches the game (the
        // development keys least of all); releases still do, so that no key stays held.
        if (event.type == SDL_KEYDOWN && TextInputTarget() != nullptr)
        {
            TypeKey(event.key.keysym.sym, event.key.keysym.mod);
            break;
        }
        // Held keys repeat; the game hears each press once.
        if (view == nullptr || event.key.repeat != 0)
            break;
        const int key = CGameInputKeyboard::KeyCodeForSdlKey(event.key.keysym.sym);
        if (key >= 0)
            view->ReportKey(key, event.type == SDL_KEYDOWN);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        CIosApp* app = CIosAppContainer::GetInstance();
        if (view == nullptr || app == nullptr)
            break;
        // Finger positions come as fractions of the window.
        const Math::CVector2i& size = app->GetRenderBufferSize();
        const int phase = event.type == SDL_FINGERDOWN     ? CTouch::PHASE_BEGAN
                          : event.type == SDL_FINGERMOTION ? CTouch::PHASE_MOVED
                                                           : CTouch::PHASE_ENDED;
        view->ReportPixelTouch(event.tfinger.x * size.x, event.tfinger.y * size.y,
                               static_cast<intptr_t>(event.tfinger.fingerId), EventSeconds(event.tfinger.timestamp),
                               phase);
        break;
    }
    default:
        break;
    }
}

TextFieldDelegate* CApplication::TextInputTarget()
{
    CIosApp* app = CIosAppContainer::GetInstance();
    return app != nullptr ? app->GetTextInputTarget() : nullptr;
}

void CApplication::TypeKey(int sdlKey, int modifiers)
{
    TextFieldDelegate* field = TextInputTarget();
    if (sdlKey == SDLK_BACKSPACE)
    {
        field->DeleteBackward();
    }
    else if (sdlKey == SDLK_RETURN || sdlKey == SDLK_KP_ENTER)
    {
        field->Return();
    }
    else if (sdlKey == SDLK_ESCAPE)
    {
        // The back button hides the keyboard and goes no further: the field closes, the text stays.
        field->Disable();
    }
    else if (sdlKey == SDLK_v && (modifiers & KMOD_CTRL) != 0 && SDL_HasClipboardText())
    {
        char* pasted = SDL_GetClipboardText();
        field->Paste(pasted);
        SDL_free(pasted);
    }
}
