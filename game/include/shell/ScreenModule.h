#pragma once
// What the level map and the level screen share as screen modules: a name, the asset urls to
// load first (none: every scene is pre-parsed), and the lending of shell objects to the
// module's locator.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/IModule.h"

class ScreenModule : public IModule
{
public:
    const CVector<CString>& GetRequiredAssetUrls() const override { return requiredAssetUrls; }
    const CStringId& GetModuleName() const override { return name; }

protected:
    explicit ScreenModule(const CStringId& name) : name(name) {}

    // Shell objects are lent to the module only when the shell has them.
    template <typename T>
    static void RegisterLent(Robotlegs::ServiceLocator& locator, T* object)
    {
        if (object != nullptr)
            locator.RegisterUnmanagedSingleton<T, T>(object);
    }

private:
    CStringId name;
    CVector<CString> requiredAssetUrls;
};
