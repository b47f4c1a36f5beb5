#pragma once
// The view the game draws in: it makes the process-wide app on its surface, runs the frame
// clock (started and stopped with the life cycle), turns pointer input into touches, and for
// unattended runs feeds scripted input, stops after a number of frames and keeps the last
// frame as a screenshot.

#include "core/platform/CTouch.h"
#include "platform/CDelayTrace.h"
#include "platform/CHostOptions.h"
#include "platform/CInputScript.h"
#include "platform/CIosApp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IQGLContextIOS;

class EAGLView : private CIosApp::IFrameListener
{
public:
    EAGLView();
    // Releases the process-wide app.
    ~EAGLView() override;
    EAGLView(const EAGLView&) = delete;
    EAGLView& operator=(const EAGLView&) = delete;

    // Makes the app and the game on the surface (owned from here on). False (logged) when the
    // surface cannot be opened or the input script cannot be read.
    bool Setup(IQGLContextIOS* context, const CHostOptions& options, CIosApp::FCreateApp createApp);

    // One tick of the frame clock.
    void DrawView();
    // The surface changed size: the app reads it, then a frame is drawn.
    void LayoutSubviews();

    void StartAnimation() { animating = true; }
    void StopAnimation() { animating = false; }
    bool IsAnimating() const { return animating; }
    // Display refreshes per frame: 2 below 31 frames per second, else 1.
    int GetAnimationFrameInterval() const { return animationFrameInterval; }
    // Values below 1 are ignored.
    void SetAnimationFrameInterval(int interval);

    // A pointer touch in pointer units; the surface's scale turns it into pixels.
    void ReportTouch(float x, float y, intptr_t identity, double timestamp, int phase);
    // A touch already in render-buffer pixels.
    void ReportPixelTouch(float x, float y, intptr_t identity, double timestamp, int phase);
    // An engine key code going down or up.
    void ReportKey(int key, bool down);

    void ApplicationWillResignActive();
    void ApplicationDidBecomeActive();
    void ApplicationWillTerminate();
    void ApplicationDidEnterBackground();
    void ApplicationWillEnterForeground();

    // The frame limit is reached or the game has ended the run.
    bool IsFinished() const { return finished; }
    // Writes the screenshot if one was asked for and not yet taken. False when it failed.
    bool Finish();

private:
    // An object a script watches, and what was last printed for it.
    struct SWatch
    {
        std::string name;
        std::string last;
        // Whether a tap would reach it, rather than its box.
        bool tap = false;
    };

    void OnFrameStart(int frame) override;
    // Prints each watched object whose box changed since it was last printed.
    void PrintWatches(int frame);
    // Goes on with the swipe under way, or starts the next one the game offers.
    void Autoplay();
    // Goes on with the booster use under way, or starts the next one while the board waits; false
    // when none is under way.
    bool AutoplayBooster();
    // Whether a player could tap what the game shows under the name now.
    bool Shows(const char* name) const;
    // Taps what the game shows under the name; false when no player could tap it, with the reason
    // in refusal when asked for (null for none given).
    bool TapShown(const char* name, const char** refusal = nullptr);

    CHostOptions options;
    CInputScript script;
    bool animating;
    int animationFrameInterval;
    bool finished;
    bool screenshotRequested;
    std::vector<SWatch> watches;
    std::unique_ptr<CDelayTrace> delayTrace;
    bool autoplay;
    // CInputScript::AUTOPLAY_ ways, and the pixel aimed boosters go to.
    int autoplayWays;
    float boosterAim[2];
    // The next booster button to try, the stage of the use under way (0: none, 1: picked, 2: aimed
    // down, 3: aimed up, 4: accepted), the frames it has been in that stage and the frames its confirm panel stood.
    int boosterButton;
    int boosterStage;
    int boosterFrames;
    int confirmFrames;
    // Frames the out-of-moves offer's Give up has stood, to be tapped once it is in place.
    int giveUpFrames;
    // The autoplayed swipe's stage (0: none, 1: down, 2: moved) and its two points.
    int swipeStage;
    float swipe[4];
};
