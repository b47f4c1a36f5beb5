#pragma once
// One data file the server may replace without a new build: its path on the backend's host,
// the file its downloaded copy is cached in, and the checksums of that copy and of the
// server's current version.

#include "core/strings/CString.h"

namespace Json
{
class CJsonNode;
}

namespace Vedozorari
{
class CStaticResource
{
public:
    // The longest path a download may ask for; a longer one is never requested.
    static constexpr int MAX_CDN_URL_LENGTH = 255;

    CStaticResource() = default;
    // A resource not seen before: cached in "static_resource_<hash of the url>.dat", no checksums.
    explicit CStaticResource(const char* path);

    // Only a cached copy whose checksum equals the announced one, both known, is up to date.
    bool IsUpToDate() const;
    void SetUpToDate() { localChecksum = remoteChecksum; }
    // The path of the announced version: url, "?", remote checksum. False, out emptied, when
    // that would pass MAX_CDN_URL_LENGTH characters.
    bool GetCDNUrl(CString* out) const;

    // The four members as strings; a missing or mistyped one reads as empty.
    void FromJsonNode(const Json::CJsonNode* node);
    void AddToJsonNode(Json::CJsonNode& node) const;
    // The compact object {"url", "localFilename", "localChecksum", "remoteChecksum"}.
    void ToJson(CString& out) const;

    CString url;
    CString localFilename;
    CString localChecksum;
    CString remoteChecksum;
};
} // namespace Vedozorari
