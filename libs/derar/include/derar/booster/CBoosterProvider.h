#pragma once
// The booster types of the game data, in data order.

#include "core/containers/CVector.h"

namespace Derar
{
class IBoosterProvider
{
public:
    virtual ~IBoosterProvider() {}
    virtual const CVector<long long>& GetBoosterIds() const = 0;
    // The listed types that need no lock opened: usable as soon as they are held.
    virtual const CVector<long long>& GetUnlockedBoosterIds() const = 0;
};

class CBoosterProvider : public IBoosterProvider
{
public:
    // Reads the root's "boosterIds" array (an element that is not an integer gives 0) and the
    // optional "unlockedBoosterIds" array (an element that is not an integer is skipped).
    void InitFromJson(const char* text);
    bool IsInitialized() const { return initialized; }
    const CVector<long long>& GetBoosterIds() const override { return ids; }
    const CVector<long long>& GetUnlockedBoosterIds() const override { return unlockedIds; }

private:
    CVector<long long> ids;
    CVector<long long> unlockedIds;
    bool initialized = false;
};
} // namespace Derar
