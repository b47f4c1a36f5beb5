#include "platform/CLoadedLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

std::vector<std::string> CLoadedLibraries::Names()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data)
        {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

int CLoadedLibraries::KeepLoaded()
{
    // dlopen must not run inside dl_iterate_phdr, which holds the loader's lock: names first.
    int kept = 0;
    for (const std::string& name : Names())
    {
        // RTLD_NOLOAD loads nothing new; the handle is never closed, and RTLD_NODELETE keeps the
        // object mapped even past a later dlclose by its own loader.
        if (dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr)
            ++kept;
    }
    return kept;
}
