#pragma once
// The core of the host, one per process: it owns the game, the system services object and the
// GL surface, starts the game on the first tick that knows both the render buffer's size and
// the rotation, runs one frame per tick and queues touches for the game's touch device.

#include "core/math/CVector2i.h"
#include "core/platform/CPlatformData.h"
#include "core/platform/CTimer.h"
#include "core/platform/CTouch.h"
#include "core/platform/ESystemEvent.h"

#include <string>

class CIosSystem;
class IApp;
class IQGLContextIOS;
class TextFieldDelegate;
class ISystem;

class CIosApp
{
public:
    // The queue holds the touches of one frame; more are dropped.
    static constexpr int MAX_TOUCH_EVENTS = 128;
    // The same for keys.
    static constexpr int MAX_KEY_EVENTS = 32;

    // A key going down or up, as an engine key code.
    struct SKeyEvent
    {
        int key = 0;
        bool down = false;
    };

    typedef IApp* (*FCreateApp)(ISystem* system);

    // Told of each frame after the game has started and before it is updated, so that what
    // arrives then (scripted input) belongs to that frame.
    class IFrameListener
    {
    public:
        virtual ~IFrameListener() {}
        // frame counts from 1.
        virtual void OnFrameStart(int frame) = 0;
    };

    // Starts the engine clock and fills the host's default platform data.
    CIosApp();
    // Releases the game, the system and the surface.
    ~CIosApp();
    CIosApp(const CIosApp&) = delete;
    CIosApp& operator=(const CIosApp&) = delete;

    // Makes the system and the game, lets the game fill in the platform data and opens the
    // surface (owned from here on) at the size the game asks for. False (logged) when the
    // surface cannot be opened; the game is not started then.
    bool CreateGame(IQGLContextIOS* context, const char* commandLine, FCreateApp createApp);

    // Reads the render buffer's size after a layout; a started game hears of a change.
    void ResizeFromLayer();
    // Ignored unless every bit is a supported rotation.
    void SetOrientation(int rotation);
    bool IsOrientationSupported(int rotation) const;

    // One frame: starts the game when it can, then updates, renders and presents. False once
    // the game has asked to end the run, and always when the surface could not be opened.
    bool GameLoop();

    void OnTouch(const CTouch& touch);
    // The next queued touch, oldest first, or null; the null answer empties the queue, and a
    // returned record stays valid until then.
    const CTouch* PollEvents();
    void OnKey(int key, bool down);
    // The next queued key, as PollEvents does for touches.
    const SKeyEvent* PollKeyEvents();
    // Development keys reach the game only when enabled (before the game is made).
    void SetDebugKeysEnabled(bool enabled) { debugKeysEnabled = enabled; }
    bool AreDebugKeysEnabled() const { return debugKeysEnabled; }
    // Dropped until the game has started.
    void OnSystemEvent(ESystemEvent event);
    // The text field the keyboard types into while one is enabled (borrowed), else null; while
    // one is set key presses go to it and not to the game.
    void SetTextInputTarget(TextFieldDelegate* field) { textInputTarget = field; }
    TextFieldDelegate* GetTextInputTarget() const { return textInputTarget; }

    // Asks the surface for another size and reports what it got.
    void RequestLayerSize(const Math::CVector2i& size);

    void SetFrameListener(IFrameListener* listener) { frameListener = listener; }

    // Every frame advances the clock by this many seconds instead of the time measured; 0
    // measures. With a step, each frame first waits for the network transfers in flight:
    // unattended runs then play out the same on any machine, however loaded it or the peer is.
    void SetFixedStep(float seconds) { fixedStep = seconds; }
    // No frame's picture is read but a screenshot's (a headless run): the others are drawn with
    // nothing to fill, which spares the software rasteriser nearly all of its work.
    void SetFramesUnseen(bool unseen) { framesUnseen = unseen; }
    // The next frame that renders is written to path as PNG before it is presented.
    void RequestScreenshot(const char* path);
    // Renders the game's current state once more and writes it to path as PNG, without
    // presenting. False (logged) when nothing can be drawn or written.
    bool CaptureFrame(const char* path);
    // False when a requested screenshot could not be written.
    bool HasScreenshotFailed() const { return screenshotFailed; }

    int GetTargetFPS() const { return platformData.targetFps; }
    const CPlatformData& GetPlatformData() const { return platformData; }
    const Math::CVector2i& GetRenderBufferSize() const { return renderBufferSize; }
    int GetRotation() const { return rotation; }
    bool IsGameInitialized() const { return gameInitialized; }
    // Frames run, drawn or not; --frames counts these.
    int GetFramesRendered() const { return framesRendered; }
    // Frames drawn and presented; a frame whose picture would not change is neither.
    int GetFramesDrawn() const { return framesDrawn; }
    bool WasLastFrameDrawn() const { return lastFrameDrawn; }
    // The next frame is drawn whatever the game says (the window was uncovered, say).
    void RequestRedraw() { redrawRequested = true; }
    const CTimer& GetTimer() const { return timer; }
    IQGLContextIOS* GetContext() const { return glContext; }
    CIosSystem* GetSystem() const { return system; }
    // Null before the game is made.
    IApp* GetApp() const { return game; }

private:
    bool WriteScreenshot(const char* path);
    void CheckFrameAgainstWhole();

    Math::CVector2i renderBufferSize;
    bool layerSizeKnown;
    bool rotationKnown;
    int rotation;
    IQGLContextIOS* glContext;
    CTimer timer;
    float fixedStep;
    // Cleared when a transfer never ended: frames stop waiting rather than hang.
    bool awaitTransfers;
    IApp* game;
    CIosSystem* system;
    CTouch* touchQueue;
    int touchWriteCount;
    int touchReadIndex;
    SKeyEvent keyQueue[MAX_KEY_EVENTS];
    int keyWriteCount;
    int keyReadIndex;
    bool debugKeysEnabled;
    bool gameInitialized;
    double lastTickSecs;
    CPlatformData platformData;
    int framesRendered;
    int framesDrawn = 0;
    bool lastFrameDrawn = false;
    // Each frame drawn is drawn again whole and the two compared (GRELL_CHECK_PARTIAL).
    bool checkPartialFrames = false;
    bool framesUnseen = false;
    bool redrawRequested = true;
    std::string screenshotPath;
    bool screenshotFailed;
    IFrameListener* frameListener;
    bool surfaceFailed;
    TextFieldDelegate* textInputTarget = nullptr;
};
