/*
 * Tracks the current screen and the panels standing over it, and tells listeners and the tutorial
 * about changes. An open panel is one entry spread over kinds and ids at the same index, so both
 * must be changed together; leavingIds names those on their way out. SwitchTo numbers each screen,
 * and Open uses that number to refuse panels of a screen already left. The id from Open is what
 * Close, Reopen and Leave take. Once ended is set, the lists are still kept but nobody is told.
 */
#include "shell/model/OnScreen.h"

#include "core/base/CLog.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TutorialHookEvent.h"
#include "shell/model/Tutorial/Tutorial.h"
#include "shell/model/Tutorial/TutorialModel.h"
#include "shell/model/Tutorial/TutorialParameters.h"

#include <algorithm>

namespace
{
void Forget(std::vector<unsigned long>& ids, unsigned long id)
{
    const std::vector<unsigned long>::iterator found = std::find(ids.begin(), ids.end(), id);
    if (found != ids.end())
        ids.erase(found);
}
} // namespace

OnScreen::OnScreen(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , locator(locator)
    , screen(EScreen::NONE)
    , stage(0)
    , switches(0)
    , shown(SHELL)
    , lastId(0)
    , lastListener(0)
    , ended(false)
    , token(std::make_shared<OnScreen*>(this))
{
}

// Drops this object's share of the token before any other member is destroyed.
OnScreen::~OnScreen() { token.reset(); }

// Takes off the panels that do not outlive their screen, without telling anyone. With shown back
// at SHELL, Open refuses every screen number until SwitchTo sets a new one.
void OnScreen::Leave()
{
    shown = SHELL;
    // Runs backwards, so erasing an entry does not shift those still to be looked at.
    for (size_t i = kinds.size(); i-- > 0;)
    {
        if (!LessonPanel::OutlivesScreen(kinds[i]))
        {
            kinds.erase(kinds.begin() + static_cast<long>(i));
            ids.erase(ids.begin() + static_cast<long>(i));
        }
    }
    // Marks of panels just taken off would otherwise linger until their Close.
    std::erase_if(leavingIds, [this](unsigned long id) { return std::find(ids.begin(), ids.end(), id) == ids.end(); });
}

unsigned long OnScreen::SwitchTo(EScreen next)
{
    Leave();
    screen = next;
    ++stage;
    // The counter only grows, so coming back to the same screen gives a new number and panels of
    // the earlier visit stay refused.
    shown = ++switches;
    CLog::Debug("On screen: %s", Name(next));
    if (!ended)
        Tell(SChange{EChange::SCREEN, ELessonPanel::NONE});
    return shown;
}

int OnScreen::Count(ELessonPanel kind) const
{
    int count = 0;
    for (const ELessonPanel open : kinds)
        count += open == kind ? 1 : 0;
    return count;
}

// True only if a panel of the kind stands and all of that kind are leaving: with two open and one
// leaving it is false, as it is with none open.
bool OnScreen::IsLeaving(ELessonPanel kind) const
{
    bool stands = false;
    for (size_t i = 0; i < kinds.size(); ++i)
    {
        if (kinds[i] != kind)
            continue;
        if (!IsLeavingEntry(ids[i]))
            return false;
        stands = true;
    }
    return stands;
}

bool OnScreen::IsLeavingEntry(unsigned long id) const
{
    return std::find(leavingIds.begin(), leavingIds.end(), id) != leavingIds.end();
}

// Panels of the asker's own kind do not count as cover, however many stand.
bool OnScreen::IsCoveredFor(ELessonPanel own) const
{
    for (const ELessonPanel open : kinds)
    {
        if (open != own)
            return true;
    }
    return false;
}

bool OnScreen::IsLessonRunning() const
{
    const TutorialModel* model = locator.Resolve<TutorialModel>();
    if (model == nullptr)
        return false;
    const CVector<SP<ITutorial>>& all = model->GetTutorials();
    for (int i = 0; i < all.GetSize(); ++i)
    {
        // Entries that are not of the Tutorial class give null and are passed over.
        const Tutorial* tutorial = dynamic_cast<const Tutorial*>(all[i].Get());
        if (tutorial != nullptr && tutorial->IsActive())
            return true;
    }
    return false;
}

int OnScreen::AddListener(const Listener& listener)
{
    // Raised before use, so the first id is 1 and 0 belongs to no listener.
    listeners.emplace_back(++lastListener, listener);
    return lastListener;
}

void OnScreen::RemoveListener(int id)
{
    for (size_t i = 0; i < listeners.size(); ++i)
    {
        if (listeners[i].first == id)
        {
            listeners.erase(listeners.begin() + static_cast<long>(i));
            return;
        }
    }
}

const char* OnScreen::Name(EScreen screen)
{
    switch (screen)
    {
    case EScreen::MAIN_MENU:
        return "the main menu";
    case EScreen::MAP:
        return "the map";
    case EScreen::LEVEL:
        return "a level";
    case EScreen::BOSS:
        return "the boss level's screen";
    default:
        return "no screen";
    }
}

unsigned long OnScreen::Open(ELessonPanel kind, unsigned long screenNumber)
{
    // SHELL may open over any screen; another number must be that of the screen now shown. After
    // screen 3 has given way to 4, a panel asking with 3 gets 0, which is no panel's id since
    // lastId is raised before use.
    if (screenNumber != SHELL && screenNumber != shown)
    {
        CLog::Error("screen gone: %s asked to stand over a screen that has been left", LessonPanel::Name(kind));
        return 0;
    }
    // The play ends once, however many of its end's panels stand.
    bool playOver = false;
    for (const ELessonPanel open : kinds)
        playOver = playOver || LessonPanel::EndsPlay(open);
    // A second such panel over the first leaves the stage alone, but one opened after the first
    // has closed raises it again.
    if (LessonPanel::EndsPlay(kind) && !playOver)
        ++stage;
    CLog::Debug("On screen: %s opens", LessonPanel::Name(kind));
    kinds.push_back(kind);
    ids.push_back(++lastId);
    // A listener told below may open another panel and raise lastId, so this panel's id is kept
    // apart.
    const unsigned long id = lastId;
    if (ended)
        return id;
    // Listeners hear of the panel before the tutorial hook goes out, and Close keeps the same
    // order.
    Tell(SChange{EChange::OPENED, kind});
    TutorialParameters parameters;
    const CStringId& hook = LessonPanel::Announce(kind, true, parameters);
    Dispatch(TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, hook, parameters));
    return id;
}

void OnScreen::Close(unsigned long id)
{
    // Comes before the search, so the mark goes even if the entry is no longer there.
    Forget(leavingIds, id);
    for (size_t i = 0; i < ids.size(); ++i)
    {
        if (ids[i] != id)
            continue;
        // Read before the entry is erased, as the listeners and the hook still need it.
        const ELessonPanel kind = kinds[i];
        kinds.erase(kinds.begin() + static_cast<long>(i));
        ids.erase(ids.begin() + static_cast<long>(i));
        if (ended)
            return;
        Tell(SChange{EChange::CLOSED, kind});
        TutorialParameters parameters;
        const CStringId& hook = LessonPanel::Announce(kind, false, parameters);
        Dispatch(TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, hook, parameters));
        return;
    }
    // A screen's panel closing after its screen went was taken off with it.
}

// Takes back a Leave for a panel that stays after all. Listeners hear OPENED again, even if the
// panel was not leaving, but unlike in Open no tutorial hook goes out.
void OnScreen::Reopen(unsigned long id)
{
    for (size_t i = 0; i < ids.size(); ++i)
    {
        if (ids[i] != id)
            continue;
        Forget(leavingIds, id);
        if (!ended)
            Tell(SChange{EChange::OPENED, kinds[i]});
        return;
    }
}

// Marks a panel as going while it still stands, so Count and IsCoveredFor include it until Close.
// The overload without an argument removes panels instead.
void OnScreen::Leave(unsigned long id)
{
    for (size_t i = 0; i < ids.size(); ++i)
    {
        if (ids[i] != id)
            continue;
        // A repeated call is ignored, so listeners hear LEAVING once per departure.
        if (IsLeavingEntry(id))
            return;
        leavingIds.push_back(id);
        CLog::Debug("On screen: %s leaves", LessonPanel::Name(kinds[i]));
        if (!ended)
            Tell(SChange{EChange::LEAVING, kinds[i]});
        return;
    }
}

void OnScreen::Tell(const SChange& change)
{
    // A copy: a listener may add or remove listeners.
    const std::vector<std::pair<int, Listener>> told = listeners;
    // A listener removed during the round is still called in it, and one added is first called at
    // the next change.
    for (const auto& listener : told)
        listener.second(change);
}
