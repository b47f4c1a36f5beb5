#pragma once
// When the player last sent each friend a life (by the friend's social-network id), so that a
// friend is not sent lives too often. Saved per user as "LifeStorage.dat".

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "localstorage/LocalStorageManager.h"
#include "robotlegs/Actor.h"

struct UserIdLastSendGiveLifeTimeStampMapping
{
    CString userId;
    // Seconds since 1970.
    long long timeStamp = 0;
};

class LifeStorage : public IJsonSerialisable, public Robotlegs::Actor
{
public:
    static const char* const mIdentifier;

    explicit LifeStorage(Robotlegs::ServiceLocator& locator);

    // Appends the stored entries; a missing or mistyped "localState" adds none.
    void FromJsonObject(const Json::CJsonNode* node) override;
    void AddToJsonNode(Json::CJsonNode& node) const override;
    CString GetIdentifier() const override { return CString(mIdentifier); }

    // -1 when none is stored.
    long long GetLastSendGiveLifeTimeStampForUserId(const char* userId) const;
    // Records the stamp and asks for a save.
    void SetLastSendGiveLifeTimeStampForUserId(const char* userId, long long timeStamp);

private:
    CVector<UserIdLastSendGiveLifeTimeStampMapping> entries;
};
