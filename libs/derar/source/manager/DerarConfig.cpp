/*
 * Reads the client's configuration from a JSON file into a DerarConfig. Load fetches the bytes and
 * Parse checks them, reading each key through a small typed helper that logs what is wrong. The
 * result is all or nothing: a missing required key or a wrong type gives back a default
 * configuration, and valid is set just when the whole read succeeds.
 */
#include "derar/manager/DerarConfig.h"

#include "core/base/CLog.h"
#include "core/io/CAppFileUtil.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <cstdlib>
#include <cstring>
#include <string>

const char* const DerarConfig::mFileName = "res/derar_config.json";

namespace
{
// Logs the reason and returns null for a missing key or a wrong type, so the readers built on it
// just pass the failure on.
const Json::CJsonNode* Member(const Json::CJsonNode& root, const char* key, Json::CJsonNode::EType type,
                              const char* name)
{
    const Json::CJsonNode* node = root.GetObjectValue(key);
    if (node == nullptr)
    {
        CLog::Error("%s: key \"%s\" is missing; the backend stays offline", name, key);
        return nullptr;
    }
    if (node->GetType() != type)
    {
        CLog::Error("%s: key \"%s\" has the wrong type; the backend stays offline", name, key);
        return nullptr;
    }
    return node;
}

bool ReadText(const Json::CJsonNode& root, const char* key, int limit, const char* name, CString& out)
{
    const Json::CJsonNode* node = Member(root, key, Json::CJsonNode::JSON_STRING, name);
    if (node == nullptr)
        return false;
    const char* text = node->GetString() != nullptr ? node->GetString() : "";
    const size_t length = std::strlen(text);
    // Text that is too long is cut and still counts as read: with a limit of 5, "abcdefg" becomes
    // "abcde". The limit counts bytes, so a multi-byte character at the edge can be split.
    if (length > static_cast<size_t>(limit))
    {
        CLog::Error("%s: key \"%s\" is longer than %d characters; cut", name, key, limit);
        out = CString(std::string(text, static_cast<size_t>(limit)).c_str());
        return true;
    }
    out = CString(text);
    return true;
}

// Numbers are strings; text that does not start with a number gives 0.
bool ReadNumber(const Json::CJsonNode& root, const char* key, const char* name, int& out)
{
    // The value must be a JSON string: "443" in quotes is read as 443, while a bare 443 is refused
    // as the wrong type.
    const Json::CJsonNode* node = Member(root, key, Json::CJsonNode::JSON_STRING, name);
    if (node == nullptr)
        return false;
    out = node->GetString() != nullptr ? std::atoi(node->GetString()) : 0;
    return true;
}

bool ReadBool(const Json::CJsonNode& root, const char* key, const char* name, bool& out)
{
    const Json::CJsonNode* node = Member(root, key, Json::CJsonNode::JSON_BOOL, name);
    if (node == nullptr)
        return false;
    out = node->GetBool();
    return true;
}
} // namespace

DerarConfig DerarConfig::Load(const char* path)
{
    unsigned int size = 0;
    unsigned char* data = CAppFileUtil::LoadFileData(path, size);
    if (data == nullptr)
    {
        CLog::Error("%s: missing or empty; the backend stays offline", path != nullptr ? path : "(null)");
        return DerarConfig();
    }
    // The length goes along with the data, so the buffer does not need a terminator. It is freed
    // after parsing, since the caller of LoadFileData owns it.
    DerarConfig config = Parse(reinterpret_cast<const char*>(data), static_cast<int>(size), path);
    delete[] data;
    return config;
}

DerarConfig DerarConfig::Parse(const char* text, int length, const char* name)
{
    DerarConfig config;
    Json::CJsonParser parser;
    // The order matters: null or empty text is refused before the reader sees it, and the root is
    // tested for null before its type is asked for.
    if (text == nullptr || length <= 0 ||
        !Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), length) || !parser.IsValid() ||
        parser.GetRoot() == nullptr || parser.GetRoot()->GetType() != Json::CJsonNode::JSON_OBJECT)
    {
        CLog::Error("%s: not a JSON object; the backend stays offline", name);
        return config;
    }
    const Json::CJsonNode& root = *parser.GetRoot();
    // Values go into a second object, so a failure halfway returns the untouched defaults and not
    // a mix of read and default values.
    DerarConfig read;
    bool ok = ReadText(root, "host", HOST_LIMIT, name, read.host);
    // The read stands before "&& ok" on purpose. The other way round, the first failure would skip
    // the later reads, and their errors would not be logged in the same run.
    ok = ReadNumber(root, "port", name, read.port) && ok;
    ok = ReadText(root, "page", PAGE_LIMIT, name, read.page) && ok;
    ok = ReadNumber(root, "simultaneousRequests", name, read.simultaneousRequests) && ok;
    ok = ReadNumber(root, "maxLives", name, read.maxLives) && ok;
    ok = ReadNumber(root, "regenerationInterval", name, read.regenerationInterval) && ok;
    ok = ReadText(root, "version", TEXT_LIMIT, name, read.version) && ok;
    ok = ReadText(root, "buildString", TEXT_LIMIT, name, read.buildString) && ok;
    ok = ReadText(root, "appId", TEXT_LIMIT, name, read.appId) && ok;
    ok = ReadText(root, "appSecret", TEXT_LIMIT, name, read.appSecret) && ok;
    ok = ReadBool(root, "compressData", name, read.compressData) && ok;
    ok = ReadBool(root, "live", name, read.live) && ok;
    // The keys from here on are optional. Leaving one out keeps its default, but one that is
    // present with the wrong type still fails the whole configuration.
    if (root.GetObjectValue("https") != nullptr)
        ok = ReadBool(root, "https", name, read.https) && ok;
    if (root.GetObjectValue("caFile") != nullptr)
        ok = ReadText(root, "caFile", KEY_LIMIT, name, read.caFile) && ok;
    if (root.GetObjectValue("currencySecret") != nullptr)
        ok = ReadText(root, "currencySecret", KEY_LIMIT, name, read.currencySecret) && ok;
    if (root.GetObjectValue("storePublicKey") != nullptr)
        ok = ReadText(root, "storePublicKey", KEY_LIMIT, name, read.storePublicKey) && ok;
    if (!ok)
        return config;
    // Just a warning: the configuration is still accepted and used as written.
    if (read.live && !read.https)
        CLog::Warning("%s: \"live\" is true but \"https\" is not: the live backend is reached over plain HTTP", name);
    read.valid = true;
    return read;
}
