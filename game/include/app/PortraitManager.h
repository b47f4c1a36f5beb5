#pragma once
// Friends' profile pictures for the toplists and the friend selector: a sprite for a user at
// once (the cached picture, or a placeholder), and, when the cached picture is missing or came
// from another address, a download into the cache folder that calls the view back with the
// new sprite on the main thread. Pictures are packed into the portrait atlas.

#include "app/HttpFileDownloader.h"
#include "core/sceneloading/CSpriteTemplate.h"

#include <functional>
#include <string>

class DynamicAtlas;
class ICoreSystems;
class IFileSystem;

class PortraitManager : public HttpFileDownloader
{
public:
    typedef std::function<void(const CSpriteTemplate&)> FUpdated;

    // The systems and the sender are borrowed; the placeholder is made from the named sprite.
    PortraitManager(ICoreSystems& systems, Http::IHttpAsyncSender& sender, const char* placeholderSprite,
                    int timeoutSeconds = DEFAULT_TIMEOUT_SECONDS);

    // The sprite to show now; starts a download when the cached picture is not from url, whose
    // end calls onUpdated (if set) with the new sprite. Ids of 0 and below are nobody: the
    // placeholder, and nothing touched. text is not used.
    CSpriteTemplate GetPortraitTemplate(long long userId, const char* text, const char* url, FUpdated onUpdated);

    bool IsPortraitInDisk(long long userId) const;
    bool IsPortraitUpToDate(long long userId, const std::string& url) const;
    // The cache files are named by the whole user id, so no two users share one.
    std::string GetImageFilename(long long userId) const;
    std::string GetUrlFilename(long long userId) const;
    // The atlas sprite of a picture file, added on first use; the placeholder when there is no
    // file, it does not decode or the atlas is full.
    CSpriteTemplate GetTemplateFromFilename(const std::string& path);

    const CSpriteTemplate& GetPlaceholder() const { return placeholder; }

private:
    std::string CacheFolder() const;

    IFileSystem* fileSystem;
    DynamicAtlas* atlas;
    CSpriteTemplate placeholder;
};
