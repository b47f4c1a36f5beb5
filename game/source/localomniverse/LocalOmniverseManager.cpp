#include "localomniverse/LocalOmniverseManager.h"

#include "core/base/CLog.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"

const char* const LocalOmniverseManager::mDefaultPath = "derar_init_data/omniverse.json";

LocalOmniverseManager::LocalOmniverseManager(const Vedozorari::IPersistenceManager& persistence, const char* path)
{
    if (path == nullptr)
        return;
    std::string read;
    if (!persistence.LoadText(path, read, 0) || read.empty())
    {
        CLog::Error("Omniverse: nothing read from %s; no levels, locks, boosters or episodes", path);
        return;
    }
    text = CString(read.c_str());
}
