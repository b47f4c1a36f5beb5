#pragma once
// Keeps any serialisable object as one compact JSON file per object and user.

#include "core/strings/CString.h"
#include "derar/core/IDerar.h"

namespace Json
{
class CJsonNode;
}
namespace Vedozorari
{
class ICoreUserIdProvider;
class IPersistenceManager;
} // namespace Vedozorari

class IJsonSerialisable
{
public:
    virtual ~IJsonSerialisable() {}
    virtual void FromJsonObject(const Json::CJsonNode* node) = 0;
    virtual void AddToJsonNode(Json::CJsonNode& node) const = 0;
    virtual CString GetIdentifier() const = 0;
};

class LocalStorageManager : public Derar::IBaseManager
{
public:
    static const int FILE_NAME_LIMIT = 49;

    LocalStorageManager(Vedozorari::ICoreUserIdProvider& users, const Vedozorari::IPersistenceManager& persistence)
        : users(users), persistence(persistence)
    {
    }

    void Initialize() override {}
    // A missing, empty or unparsable file leaves the object as it was; an unparsable one is logged.
    void Load(IJsonSerialisable& object);
    void Save(IJsonSerialisable& object);
    // "<identifier>.dat", cut at 49 characters.
    static void GetFileNameForSerialisable(IJsonSerialisable& object, CString& out);

private:
    Vedozorari::ICoreUserIdProvider& users;
    const Vedozorari::IPersistenceManager& persistence;
};
