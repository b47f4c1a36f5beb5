#pragma once
// Which tutorial groups the player has finished, in "TutorialProgression.dat" (one file for every
// user of the device): {"completeTutorialIds":[1,3]}, in the order they were finished.

#include "core/containers/CVector.h"
#include "derar/core/IDerar.h"

namespace Vedozorari
{
class ICoreUserIdProvider;
class IPersistenceManager;
} // namespace Vedozorari

class TutorialProgressionManager : public Derar::IBaseManager
{
public:
    static const char* const mTutorialProgresionFilename;

    TutorialProgressionManager(const Vedozorari::IPersistenceManager& persistence,
                               const Vedozorari::ICoreUserIdProvider& users);

    // A missing or malformed file leaves every group unfinished.
    void Initialize() override;
    bool IsTutorialCompleted(int id) const;
    bool IsTutorialGroupCompleted(int group) const;
    // Records and saves a group the first time only.
    void TutorialGroupCompleted(int group);

    const CVector<int>& GetCompleteTutorialIds() const { return completed; }

private:
    const Vedozorari::IPersistenceManager& persistence;
    CVector<int> completed;
};
