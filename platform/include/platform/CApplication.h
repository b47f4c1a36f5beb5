#pragma once
// The run loop of the host: it launches the delegate, turns SDL's window, pointer and finger
// events into the delegate's life-cycle calls and the view's touches, and ticks the view once
// per display refresh while it animates. Inactive, it waits for events; headless, it draws
// frames back to back.
//
// Life cycle as the game hears it: focus lost 0; minimised 3 (after 0 if still active);
// restored 4, then focus 1; quit 2.

#include <cstdint>
#include <memory>

class AppDelegate;
class CDocumentsWriteNotice;
class EAGLView;
class TextFieldDelegate;
union SDL_Event;

class CApplication
{
public:
    // The identity of the finger the left mouse button stands for.
    static constexpr intptr_t MOUSE_TOUCH_IDENTITY = 1;

    CApplication(AppDelegate& delegate, bool headless);
    // Pop-ups go back to the log alone.
    ~CApplication();
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    // Shows a message in a box of its own, until the player closes it.
    typedef void (*FShowMessage)(const char* title, const char* message);

    // The whole run; the process's exit status: 0, or 1 when the game could not start, could
    // not be played (its reason goes to the standard error and, in a window, into a message
    // box) or its screenshot could not be written.
    int Run();
    // SDL's message box unless replaced; null shows none.
    void SetShowMessage(FShowMessage show) { showMessage = show; }

    // Launches and makes the game active, as the platform does before the first layout. From
    // here on a window run shows pop-ups as message boxes; a headless one logs them; and a
    // documents folder that cannot be written is told once (see CDocumentsWriteNotice).
    bool Launch();
    // One event from SDL.
    void DispatchEvent(const SDL_Event& event);
    // Ends the run at the next chance; safe from a signal handler.
    static void RequestQuit();
    // Whether RequestQuit was called; for waits that a quit should cut short.
    static bool IsQuitSignalled();
    // Whether a quit was asked: RequestQuit, or in a window its close waiting among the events,
    // which stay queued for the run loop. For work that holds a frame long; from the thread that
    // runs the frames.
    static bool PollQuit();
    bool IsQuitRequested() const;

    bool IsActive() const { return active; }
    bool IsInBackground() const { return background; }
    // Says what the documents notice has noted, once; every frame and at the end of the run.
    void DeliverNotices();

private:
    EAGLView* GetView() const;
    void ResignActive();
    void EnterBackground();
    void LeaveBackground();
    void BecomeActive();
    void RunWindowFrames();
    void RunHeadlessFrames();
    // Tells the player why the game ended the run, when it could not be played; true then.
    bool ReportFailure();
    static TextFieldDelegate* TextInputTarget();
    // A key pressed while a text field is open: backspace, return and paste edit it.
    static void TypeKey(int sdlKey, int modifiers);

    AppDelegate& delegate;
    bool headless;
    bool active;
    bool background;
    bool quit;
    bool mouseDown;
    FShowMessage showMessage;
    std::unique_ptr<CDocumentsWriteNotice> documentsNotice;
};
