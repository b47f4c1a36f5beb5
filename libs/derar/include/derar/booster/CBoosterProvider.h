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
};

class CBoosterProvider : public IBoosterProvider
{
public:
    // Reads the root's "boosterIds" array (an element that is not an integer gives 0).
    void InitFromJson(const char* text);
    bool IsInitialized() const { return initialized; }
    const CVector<long long>& GetBoosterIds() const override { return ids; }

private:
    CVector<long long> ids;
    bool initialized = false;
};
} // namespace Derar
