#pragma once
// The omniverse text, read once: a stored copy for user 0 when there is one, else the resource.

#include "core/strings/CString.h"
#include "derar/core/IOmniverseManager.h"

namespace Vedozorari
{
class IPersistenceManager;
}

class LocalOmniverseManager : public Derar::IOmniverseManager
{
public:
    static const char* const mDefaultPath;

    // A null path, or nothing read, leaves the text empty.
    LocalOmniverseManager(const Vedozorari::IPersistenceManager& persistence, const char* path);

    void Initialize() override {}
    const char* GetOmniverse() const override { return text.Get() != nullptr ? text.Get() : ""; }

private:
    CString text;
};
