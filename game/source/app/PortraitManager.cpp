#include "app/PortraitManager.h"

#include "app/DynamicAtlas.h"
#include "app/ICoreSystems.h"
#include "app/SpriteTemplates.h"
#include "core/base/CLog.h"
#include "core/io/CAtomicFileWriter.h"
#include "core/platform/IFileSystem.h"
#include "core/strings/CStringId.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace
{
// The source-address file is read this far.
const size_t URL_FILE_READ_BYTES = 512;
const size_t MAX_PATH_LENGTH = 511;

CSpriteTemplate MakePlaceholder(ICoreSystems& systems, const char* name)
{
    SpriteTemplates* templates = systems.GetSpriteTemplates();
    if (templates == nullptr || name == nullptr)
        return CSpriteTemplate();
    return templates->Create(name, nullptr, nullptr, TEXTURE_FLIP_NONE, false);
}

bool CanRead(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}
} // namespace

PortraitManager::PortraitManager(ICoreSystems& systems, Http::IHttpAsyncSender& sender, const char* placeholderSprite,
                                 int timeoutSeconds)
    : HttpFileDownloader(sender, timeoutSeconds)
    , fileSystem(systems.GetFileSystem())
    , atlas(systems.GetPortraitAtlas())
    , placeholder(MakePlaceholder(systems, placeholderSprite))
{
}

std::string PortraitManager::CacheFolder() const
{
    const char* folder = fileSystem != nullptr ? fileSystem->GetCacheDirectory() : nullptr;
    return folder != nullptr ? folder : "";
}

std::string PortraitManager::GetImageFilename(long long userId) const
{
    char name[64];
    std::snprintf(name, sizeof(name), "portraits_user_%lld.jpg", userId);
    std::string path = CacheFolder() + name;
    if (path.size() > MAX_PATH_LENGTH)
        path.resize(MAX_PATH_LENGTH);
    return path;
}

std::string PortraitManager::GetUrlFilename(long long userId) const
{
    char name[64];
    std::snprintf(name, sizeof(name), "portraits_user_%lld_url.txt", userId);
    return CacheFolder() + name;
}

bool PortraitManager::IsPortraitInDisk(long long userId) const { return CanRead(GetUrlFilename(userId)); }

bool PortraitManager::IsPortraitUpToDate(long long userId, const std::string& url) const
{
    FILE* file = std::fopen(GetUrlFilename(userId).c_str(), "rb");
    if (file == nullptr)
        return false;
    char stored[URL_FILE_READ_BYTES + 1] = {};
    const size_t read = std::fread(stored, 1, URL_FILE_READ_BYTES, file);
    std::fclose(file);
    stored[read] = '\0';
    return url == stored;
}

CSpriteTemplate PortraitManager::GetPortraitTemplate(long long userId, const char*, const char* url, FUpdated onUpdated)
{
    if (userId <= 0)
        return placeholder;
    const std::string address = url != nullptr ? url : "";
    // A player without a picture (no social network) has no address: nothing to fetch.
    if (address.empty())
        return placeholder;
    const std::string imagePath = GetImageFilename(userId);
    if (!IsPortraitUpToDate(userId, address))
    {
        const std::string urlPath = GetUrlFilename(userId);
        // The picture is written before its address, so a picture whose address file is older
        // is fetched again next time.
        auto success = [this, address, urlPath, imagePath, onUpdated]()
        {
            if (!CAtomicFileWriter::Write(urlPath.c_str(), address.c_str(),
                                          static_cast<unsigned int>(address.size() + 1)))
                return;
            if (onUpdated)
                onUpdated(GetTemplateFromFilename(imagePath));
        };
        (*this)(address, imagePath, success, FAction());
    }
    return GetTemplateFromFilename(imagePath);
}

CSpriteTemplate PortraitManager::GetTemplateFromFilename(const std::string& path)
{
    if (atlas == nullptr)
        return placeholder;
    const CStringId key(path.c_str());
    if (const CSpriteTemplate* existing = atlas->GetSpriteTemplate(key))
        return *existing;
    if (!CanRead(path))
        return placeholder;
    const CSpriteTemplate* added = atlas->AddImage(key, path.c_str());
    return added != nullptr ? *added : placeholder;
}
