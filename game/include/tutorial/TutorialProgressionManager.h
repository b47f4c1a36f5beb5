#pragma once
// The record of finished tutorial groups: read once when the game services start, rewritten
// whole each time a group finishes for the first time. One file for every user of the device.

#include "derar/core/IDerar.h"
#include "tutorial/AppUserCompletedTutorialsDto.h"
#include "tutorial/ITutorialProgressionManager.h"

namespace Vedozorari
{
class ICoreUserIdProvider;
class IPersistenceManager;
} // namespace Vedozorari

class TutorialProgressionManager : public Derar::IBaseManager, public ITutorialProgressionManager
{
public:
    static const char* const mTutorialProgresionFilename;

    // The user-id provider is not kept: the record belongs to the device (user 0).
    TutorialProgressionManager(const Vedozorari::IPersistenceManager& persistence,
                               const Vedozorari::ICoreUserIdProvider& userIdProvider);
    ~TutorialProgressionManager() override;

    // A missing, unreadable or malformed file leaves the record empty.
    void Initialize() override;
    bool IsTutorialCompleted(int id) const override;
    bool IsTutorialGroupCompleted(int groupId) const override;
    // Nothing, not even a write, for a group already recorded. A failed save keeps the id in
    // memory; the next new group writes the whole record again.
    void TutorialGroupCompleted(int groupId) override;

    const AppUserCompletedTutorialsDto& GetRecord() const { return record; }

private:
    const Vedozorari::IPersistenceManager& persistence;
    AppUserCompletedTutorialsDto record;
};
