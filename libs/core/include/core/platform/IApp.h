#pragma once
// The game as the host drives it: made with Create, set up, started once the render buffer's
// size and rotation are known, then updated and rendered every frame and told of life-cycle,
// size and rotation changes.

#include "core/math/CVector2i.h"
#include "core/platform/EScreenRotation.h"
#include "core/platform/ESystemEvent.h"

class CAppInitData;
class CPlatformData;
class CTimer;
class ISystem;

class IApp
{
public:
    // Hears of each shown text for scripted runs: its box as FindScreenBox gives it and its
    // localization key, or its literal text when it has no key.
    class ITextVisitor
    {
    public:
        virtual ~ITextVisitor() {}
        virtual void VisitText(const float (&box)[4], const char* source) = 0;
    };

    // Defined by the game. The system is borrowed and outlives the game.
    static IApp* Create(ISystem* system);
    // Deletes the game; null does nothing. Call Release() on it first.
    static void Release(IApp* app);

    virtual ~IApp() {}

    virtual void SetupPlatform(CPlatformData& data) = 0;
    virtual void Init(const CAppInitData& data) = 0;
    virtual void Release() = 0;
    // False once the game wants the run to end.
    virtual bool Update(const CTimer& timer) = 0;
    virtual void Render() = 0;
    // Asked after Update: false when Render would draw the picture drawn last, so the host may
    // skip drawing and presenting this frame.
    virtual bool NeedsRender() { return true; }
    // After Init: the host's surface keeps the last picture between frames, so Render may draw
    // only what changed.
    virtual void SetPictureKept(bool kept) { (void)kept; }
    // Before Render: whether anyone will see the frame's picture. An unseen frame runs all of its
    // drawing with nothing to fill; the first frame seen again is drawn whole.
    virtual void SetFrameUnseen(bool unseen) { (void)unseen; }
    virtual void OnSystemEvent(ESystemEvent event) = 0;
    virtual void UpdateScreenSize(const Math::CVector2i& size) = 0;
    virtual void UpdateOrientation(EScreenRotation rotation) = 0;
    // Where a player's tap on the first visible object of that name lands, in render-buffer
    // pixels, for scripted runs; false, with the reason, when no player could tap it there (no
    // such object, none of it inside the window, or under a modal layer).
    virtual bool FindTapPoint(const char* name, float& x, float& y, const char*& refusal)
    {
        (void)name;
        x = y = 0.0f;
        refusal = "nothing is shown";
        return false;
    }
    // The box in render-buffer pixels (left, top, right, bottom) the first visible object of that
    // name and its children are drawn in, for scripted runs; false when there is no such object.
    virtual bool FindScreenBox(const char* name, float (&box)[4])
    {
        (void)name;
        box[0] = box[1] = box[2] = box[3] = 0.0f;
        return false;
    }
    // The size (em height) in render-buffer pixels of the text the first visible object of that
    // name prints, for scripted runs; false when there is no such object or it holds no text.
    virtual bool FindTextHeight(const char* name, float& pixels)
    {
        (void)name;
        pixels = 0.0f;
        return false;
    }
    // Hands the visitor every text object shown under the application's root (under the first
    // visible object of that name or path when under is not null), in scene order; false when
    // there is no such object.
    virtual bool VisitShownTexts(ITextVisitor& visitor, const char* under)
    {
        (void)visitor;
        (void)under;
        return false;
    }
    // Where a player would swipe now to make a move, for runs that play by themselves: from the
    // piece that moves to the one it swaps with, in render-buffer pixels; false while the game
    // waits for no move (no level shown, its board busy, or a dialog holding the input).
    virtual bool FindPlayerSwap(float (&from)[2], float (&to)[2])
    {
        from[0] = from[1] = to[0] = to[1] = 0.0f;
        return false;
    }
    // For traces of scripted runs: the screen shown, in one word ("main-menu", "map", "level",
    // "boss"), null before the first; and the panels and dialogs standing over it, each kind's name
    // once per panel standing, joined by ';' (empty when none). The text lasts until the next call.
    virtual const char* GetScreenName() const { return nullptr; }
    virtual const char* DescribePanels() { return ""; }
    // The screens left and not yet freed (a screen left is freed at the end of its frame).
    virtual int CountLeftScreens() const { return 0; }
    // Why the game ended the run because it cannot be played, in words for the player; null
    // while it can.
    virtual const char* GetFailure() const { return nullptr; }
};
