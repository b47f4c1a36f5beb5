#pragma once
// The game's driver on the headless context (llvmpipe) as the frame benchmarks start it: the
// bundle's files, no sound, no backend, a touch router of the screen's size, loaded and past its
// loading screen. A benchmark drives the frames it measures.

#include "app/CAppInput.h"
#include "app/CAppUpdater.h"
#include "core/gl/COglContext.h"
#include "core/platform/CHeadlessGLContext.h"
#include "core/platform/CTimer.h"

class GrellContext;
class MapStartupParameters;
namespace Robotlegs
{
class Context;
}

class CHeadlessApp
{
public:
    // What a frame draws after its update.
    enum EDraw
    {
        // The whole picture, without asking whether it changed.
        DRAW_ALWAYS,
        // The whole picture, after asking whether it changed (which takes the frame's digest).
        DRAW_ALWAYS_ASKING,
        // Only a picture that changed.
        DRAW_ON_CHANGE,
        // Nothing: the update alone.
        DRAW_NONE,
    };

    struct SOptions
    {
        // The shell opens level 1 of the bundle with a fixed seed instead of the main menu.
        bool firstLevel = false;
        EDraw loading = DRAW_ALWAYS;
    };

    // A screen of screen pixels showing a game of game units.
    CHeadlessApp(const Math::CVector2i& screen, const Math::CVector2i& game);
    ~CHeadlessApp();
    CHeadlessApp(const CHeadlessApp&) = delete;
    CHeadlessApp& operator=(const CHeadlessApp&) = delete;

    // Makes the context and the driver and runs frames until loading is done and the loading
    // screen has gone (200 at the most). False without a context.
    bool Start(const SOptions& options);

    // Deletes the driver and the context (the destructor does it too); a benchmark whose own
    // members the driver's views use calls it first.
    void Stop();

    // One frame's update, then its passes finished on the GL as draw asks. True when the frame
    // was drawn.
    bool Frame(EDraw draw = DRAW_ALWAYS);

    // The shell's context; null before loading is done.
    GrellContext* Shell() const;
    // The context of the shell's current module (the menu, the map or a level), or null.
    Robotlegs::Context* CurrentModule() const;
    // The shell's switch to the map; addLevels gives the map levels when the shell has none
    // (there is no backend here). False without a shell.
    bool OpenMap(void (*addLevels)(MapStartupParameters& parameters));

    const Math::CVector2i screenSize;
    const Math::CVector2i gameSize;
    CHeadlessGLContext gl;
    CAppInput input;
    COglContext* context = nullptr;
    CAppUpdater* updater = nullptr;
    // Advanced once: every frame is 1/60 s.
    CTimer frame;

private:
    bool firstLevel = false;
};
