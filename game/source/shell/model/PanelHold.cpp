/*
 * Keeps one panel entry open in an OnScreen for as long as it holds the entry's id, and closes it
 * on release, destruction or replacement by another panel. An id of 0 means nothing is held. The
 * owner is reached through a weak token, so a hold that outlives its OnScreen does nothing.
 */
#include "shell/model/PanelHold.h"

#include "shell/model/OnScreen.h"

PanelHold::PanelHold(OnScreen* owner, ELessonPanel kind, unsigned long screen) { Take(owner, kind, screen); }

PanelHold::~PanelHold() { Release(); }

PanelHold::PanelHold(PanelHold&& other) noexcept : owner(std::move(other.owner)), id(other.id), kind(other.kind)
{
    // The moved-from hold must give up the id, or its destructor would close the entry that now
    // belongs to this one.
    other.id = 0;
}

PanelHold& PanelHold::operator=(PanelHold&& other) noexcept
{
    if (this != &other)
    {
        Release();
        owner = std::move(other.owner);
        id = other.id;
        kind = other.kind;
        other.id = 0;
    }
    return *this;
}

void PanelHold::Take(OnScreen* newOwner, ELessonPanel newKind, unsigned long screen)
{
    Release();
    kind = newKind;
    if (newOwner == nullptr || newKind == ELessonPanel::NONE)
        return;
    id = newOwner->Open(newKind, screen);
    if (id != 0)
        owner = newOwner->Token();
}

void PanelHold::Renew()
{
    if (id == 0)
        return;
    if (const std::shared_ptr<OnScreen*> alive = owner.lock())
        (*alive)->Reopen(id);
}

void PanelHold::Leave()
{
    if (id == 0)
        return;
    if (const std::shared_ptr<OnScreen*> alive = owner.lock())
        (*alive)->Leave(id);
}

bool PanelHold::IsLeaving() const
{
    if (id == 0)
        return false;
    const std::shared_ptr<OnScreen*> alive = owner.lock();
    return alive && (*alive)->IsLeavingEntry(id);
}

void PanelHold::Release()
{
    const unsigned long held = id;
    // Cleared before Close is called, so a Release reached again from within that call finds 0 and
    // does not close the entry twice.
    id = 0;
    if (held == 0)
        return;
    if (const std::shared_ptr<OnScreen*> alive = owner.lock())
        (*alive)->Close(held);
}
