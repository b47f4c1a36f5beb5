/*
 * Describes a downloadable resource by its URL, its local file name and two checksums, local and
 * remote. Comparing the checksums tells whether the local copy is current, and the remote one also
 * goes into the download URL. The four strings can be written to a JSON object and read back.
 */
#include "vedozorari/staticresource/CStaticResource.h"

#include "core/strings/CStringId.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace Vedozorari
{
namespace
{
const char* Text(const CString& text) { return text.Get() != nullptr ? text.Get() : ""; }

// A null node, a missing member or one that is not a string gives "", so callers need no checks.
CString Member(const Json::CJsonNode* node, const char* name)
{
    const Json::CJsonNode* value = node != nullptr ? node->GetObjectValue(name) : nullptr;
    if (value == nullptr || value->GetType() != Json::CJsonNode::JSON_STRING || value->GetString() == nullptr)
        return CString("");
    return CString(value->GetString());
}
} // namespace

CStaticResource::CStaticResource(const char* path)
    : url(path != nullptr ? path : ""), localChecksum(""), remoteChecksum("")
{
    char name[64];
    // The name depends on the URL alone, so the same URL leads to the same file. A 32-bit hash has
    // at most 10 digits, which makes 30 characters and fits the buffer.
    std::snprintf(name, sizeof(name), "static_resource_%u.dat", CStringId::CalculateFNV(Text(this->url)));
    localFilename = CString(name);
}

bool CStaticResource::IsUpToDate() const
{
    const char* local = Text(localChecksum);
    const char* remote = Text(remoteChecksum);
    // Two empty checksums are equal but mean nothing is known yet, so both must be filled.
    return local[0] != '\0' && remote[0] != '\0' && std::strcmp(local, remote) == 0;
}

bool CStaticResource::GetCDNUrl(CString* out) const
{
    if (out == nullptr)
        return false;
    // The checksum as query changes the URL with the content: "a.png" and "7f" give "a.png?7f".
    const std::string path = std::string(Text(url)) + "?" + Text(remoteChecksum);
    if (path.size() > static_cast<size_t>(MAX_CDN_URL_LENGTH))
    {
        *out = CString("");
        return false;
    }
    *out = CString(path.c_str());
    return true;
}

void CStaticResource::FromJsonNode(const Json::CJsonNode* node)
{
    // Replaces all four strings, including the file name derived in the constructor; absent
    // members become empty.
    url = Member(node, "url");
    localFilename = Member(node, "localFilename");
    localChecksum = Member(node, "localChecksum");
    remoteChecksum = Member(node, "remoteChecksum");
}

void CStaticResource::AddToJsonNode(Json::CJsonNode& node) const
{
    node.AddObjectValue("url", Text(url));
    node.AddObjectValue("localFilename", Text(localFilename));
    node.AddObjectValue("localChecksum", Text(localChecksum));
    node.AddObjectValue("remoteChecksum", Text(remoteChecksum));
}

void CStaticResource::ToJson(CString& out) const
{
    Json::CJsonNode node(Json::CJsonNode::JSON_OBJECT);
    AddToJsonNode(node);
    out = CString(Json::CJsonEncoder::Encode(node).c_str());
}
} // namespace Vedozorari
