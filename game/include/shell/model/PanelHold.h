#pragma once
// A panel or dialog standing on screen: taking the hold puts its kind on the owner of what stands
// on screen, and the hold going (released, moved over or destroyed, whatever closed the panel)
// takes it off once. A screen's panel holds by its screen's number, and the owner refuses it once
// that screen has been left. Without an owner (a level played on its own) it holds nothing.

#include "shell/model/Tutorial/LessonPanel.h"

#include <memory>

class OnScreen;

class PanelHold
{
public:
    PanelHold() = default;
    // The screen's number, or OnScreen::SHELL for a dialog of the shell's over any screen.
    PanelHold(OnScreen* owner, ELessonPanel kind, unsigned long screen);
    ~PanelHold();
    PanelHold(const PanelHold&) = delete;
    PanelHold& operator=(const PanelHold&) = delete;
    PanelHold(PanelHold&& other) noexcept;
    PanelHold& operator=(PanelHold&& other) noexcept;

    // Takes the kind, letting go of what it held before.
    void Take(OnScreen* owner, ELessonPanel kind, unsigned long screen);
    void Release();
    // The panel opened again before it had gone (its slide out undone): its place stays, and the
    // owner tells of the opening anew, so that a lesson set aside on it comes back.
    void Renew();
    // The panel starts to leave the window: what stands on it goes now, and it stands until
    // released, whatever taps it gets on its way out.
    void Leave();
    // Held and on its way out, as the owner has it.
    bool IsLeaving() const;
    bool IsHeld() const { return id != 0; }
    ELessonPanel Kind() const { return kind; }

private:
    std::weak_ptr<OnScreen*> owner;
    unsigned long id = 0;
    ELessonPanel kind = ELessonPanel::NONE;
};
