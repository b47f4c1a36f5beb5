#pragma once
// Whether the social network's publish permission has been asked for already: it is asked once.

#include "localstorage/LocalStorageManager.h"
#include "robotlegs/Actor.h"

class FacebookSettings : public IJsonSerialisable, public Robotlegs::Actor
{
public:
    static const char* const mIdentifier;

    explicit FacebookSettings(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator) {}

    void FromJsonObject(const Json::CJsonNode* node) override;
    void AddToJsonNode(Json::CJsonNode& node) const override;
    CString GetIdentifier() const override { return CString(mIdentifier); }

    bool HasRequestedPublishPermissions() const { return requested; }
    // Sets the flag and asks for a save.
    void SetHasRequestedPublishPermissions();

private:
    bool requested = false;
};
