/*
 * Moves the progress noted in RecentProgressionModel into a new RecentProgression, and resets each
 * note as it is taken so that it is handed over once. Every kind of note is handled on its own, so
 * one call may carry several of them or none. Calling it therefore changes the model: a caller
 * that drops the result loses the notes taken.
 */
#include "shell/model/RecentProgressionHelper.h"

#include "core/strings/CString.h"
#include "core/strings/qvString.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/model/RecentProgression.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/RecentProgressionModel.h"

namespace
{
// A null pointer and an empty text both count as no id, which also keeps null away from qvAtoi.
bool HasText(const CString& text) { return text.Get() != nullptr && text.Get()[0] != '\0'; }
} // namespace

RecentProgressionHelper::RecentProgressionHelper(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , levels(locator.Resolve<ILevelsModel>())
    , model(locator.Resolve<RecentProgressionModel>())
{
}

unsigned int RecentProgressionHelper::GetLevelIdBeforeId(unsigned int id) const
{
    return levels != nullptr ? levels->GetLevelIdBeforeId(id) : 0;
}

SP<RecentProgression> RecentProgressionHelper::CreateRecentProgressionAndResetProgressionModel()
{
    // Made before the model is checked, so the caller gets an object even without a model; it is
    // then just as constructed.
    SP<RecentProgression> progression(new RecentProgression());
    if (model == nullptr)
        return progression;

    // A first level has nothing to move from: it stays noted until a level before it exists.
    if (const unsigned int unlocked = model->GetRecentlyUnlockedLevelId())
    {
        // The 0 also comes back when there is no levels model; then too the unlocked level keeps
        // its note for a later call.
        if (const unsigned int before = GetLevelIdBeforeId(unlocked))
        {
            progression->SetFromLevelId(before);
            progression->SetToLevelId(unlocked);
            model->ResetRecentlyUnlockedLevelId();
        }
    }
    if (HasText(model->GetRecentlyUnlockedEpisodeId()))
    {
        // The id is text in the model and a number in the result, so "12" is handed over as 12.
        progression->SetRecentlyUnlockedEpisodeId(
            static_cast<unsigned int>(qvAtoi(model->GetRecentlyUnlockedEpisodeId().Get())));
        model->ResetRecentlyUnlockedEpisodeId();
    }
    if (HasText(model->GetRecentlyCompletedAllLevelsInEpisodeId()))
    {
        progression->SetRecentlyCompletedAllLevelsInEpisodeId(
            static_cast<unsigned int>(qvAtoi(model->GetRecentlyCompletedAllLevelsInEpisodeId().Get())));
        model->ResetRecentlyCompletedAllLevelsInEpisodeId();
    }
    // Nothing gathers who was beaten or passed: the playback gets no info, only the reset.
    if (model->GetFriendsBeatenLevelId() != 0)
        model->ResetFriendsBeaten();
    if (model->GetFriendsPassedLevelId() != 0)
        model->ResetFriendsPassed();
    // Despite the variable's name this is the id of a level, not a count of stars; 0 means no
    // level is noted.
    if (const unsigned int stars = model->GetIncreasedNumberOfStarsOnLevelId())
    {
        progression->SetIncreasedNumberOfStarsOnLevelId(stars);
        model->ResetIncreasedNumberOfStarsOnLevelId();
    }
    if (model->GetRecentlyUnlockedBoosterIds().GetSize() > 0)
    {
        // The list is handed over before the reset; in the other order there would be nothing left
        // to hand over.
        progression->SetUnlockedBoosterTypeIds(model->GetRecentlyUnlockedBoosterIds());
        model->ResetRecentlyUnlockedBoosterIds();
    }
    if (model->GetCompletedCollaborationIds().GetSize() > 0)
    {
        progression->SetCompletedCollaborationIds(model->GetCompletedCollaborationIds());
        model->ResetCompletedCollaborationIds();
    }
    if (model->GetHasRecentlyAddedCollectibles())
    {
        progression->SetHasRecentlyAddedCollectibles(true);
        model->ResetRecentlyAddedCollectibles();
    }
    if (model->GetRecentlyCompletedCollections().GetSize() > 0)
    {
        progression->SetRecentlyCompletedCollections(model->GetRecentlyCompletedCollections());
        model->ResetRecentlyCompletedCollections();
    }
    return progression;
}
