/*
 * Remembers which tutorial groups are complete and keeps that record in a persisted text file.
 * Initialize loads the record and must run before the first completion is reported, since saving
 * writes the whole record and would replace ids not yet loaded. Queries search the list in memory;
 * TutorialGroupCompleted adds to it and saves.
 */
#include "tutorial/TutorialProgressionManager.h"

#include "core/strings/CString.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"

const char* const TutorialProgressionManager::mTutorialProgresionFilename = "TutorialProgression.dat";

namespace
{
// Shared by every user of the device.
const long long DEVICE_USER = 0;
} // namespace

TutorialProgressionManager::TutorialProgressionManager(const Vedozorari::IPersistenceManager& persistence,
                                                       const Vedozorari::ICoreUserIdProvider& /*userIdProvider*/)
    : persistence(persistence)
{
}

TutorialProgressionManager::~TutorialProgressionManager() {}

void TutorialProgressionManager::Initialize()
{
    CString text;
    persistence.LoadText(mTutorialProgresionFilename, text, DEVICE_USER);
    // No stored text leaves the record as it is, which on a first start means no completed
    // tutorials.
    if (!text.IsNull() && text.Get()[0] != '\0')
        record.FromJson(text.Get());
}

bool TutorialProgressionManager::IsTutorialCompleted(int id) const
{
    const CVector<int>& ids = record.GetCompleteTutorialIds();
    for (int i = 0; i < ids.GetSize(); ++i)
    {
        if (ids[i] == id)
            return true;
    }
    return false;
}

// Group ids and tutorial ids share one list, so both queries give the same answer for the same
// number.
bool TutorialProgressionManager::IsTutorialGroupCompleted(int groupId) const { return IsTutorialCompleted(groupId); }

void TutorialProgressionManager::TutorialGroupCompleted(int groupId)
{
    // A repeated completion neither adds a duplicate id nor writes the file again.
    if (IsTutorialCompleted(groupId))
        return;
    record.AddCompletedTutorialId(groupId);
    CString text;
    record.ToJson(text);
    // Length 0 stands for the whole text.
    persistence.SaveText(mTutorialProgresionFilename, text.Get(), 0, DEVICE_USER);
}
