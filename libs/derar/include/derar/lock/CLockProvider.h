#pragma once
// Reads the locks of the omniverse and owns them with their items.

#include "derar/lock/ILock.h"

namespace Derar
{
class ICollaborationManager;
class IStarLevelSource;

class CLockProvider : public ILockProvider
{
public:
    CLockProvider(const IStarLevelSource& levels, const ICollaborationManager& collaborations);
    ~CLockProvider() override;
    CLockProvider(const CLockProvider&) = delete;
    CLockProvider& operator=(const CLockProvider&) = delete;

    // The root object's "lock" object: one member per lock, named by its id, whose value is
    // [kind, parameters, inputs, targets]. Malformed entries are skipped; a repeated id
    // replaces the lock before it.
    void InitFromJson(const char* text);
    bool IsInitialized() const { return initialized; }
    const CLockMap& GetLocks() const override { return locks; }

private:
    ILockItem* MakeItem(int type, int id);
    void Clear();

    bool initialized = false;
    CLockMap locks;
    const IStarLevelSource& levels;
    const ICollaborationManager& collaborations;
    CVector<ILockItem*> items;
};
} // namespace Derar
