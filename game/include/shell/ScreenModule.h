#pragma once
// What the level map and the level screen share as screen modules: a name, the asset urls to
// load first (none: every scene is pre-parsed), and the lending of shell objects to the
// module's locator.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/IModule.h"
#include "shell/model/ScreenLife.h"

class ScreenModule : public IModule
{
public:
    const CVector<CString>& GetRequiredAssetUrls() const override { return requiredAssetUrls; }
    const CStringId& GetModuleName() const override { return name; }
    ScreenLife* GetScreenLife() override { return &life; }

protected:
    // The life is a member of the base, so that it outlives the derived module's locator.
    ScreenModule(const CStringId& name, EScreen screen) : name(name), life(screen) {}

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

protected:
    ScreenLife life;
};
