#include "localomniverse/LocalOmniverseManager.h"

#include "core/base/CLog.h"
#include "core/io/CAppFileUtil.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"

#include <cstring>
#include <string>

const char* const LocalOmniverseManager::mDefaultPath = "res/derar_init_data/omniverse.json";

LocalOmniverseManager::LocalOmniverseManager(const Vedozorari::IPersistenceManager& persistence, const char* path)
{
    if (path == nullptr)
        return;
    // A stored copy for user 0 goes by the file's own name (stored names have no folders);
    // without one the resource file is read as it stands.
    const char* slash = std::strrchr(path, '/');
    std::string read;
    if (!persistence.LoadText(slash != nullptr ? slash + 1 : path, read, 0) || read.empty())
    {
        unsigned int size = 0;
        unsigned char* data = CAppFileUtil::LoadFileData(path, size);
        if (data != nullptr)
            read.assign(reinterpret_cast<const char*>(data), size);
        delete[] data;
    }
    if (read.empty())
    {
        CLog::Error("Omniverse: nothing read from %s; no levels, locks, boosters or episodes", path);
        return;
    }
    text = CString(read.c_str());
}
