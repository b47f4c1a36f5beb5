/*
 * Saves and loads objects as JSON, one file per object and core user. Load and Save derive the
 * same file name from the object's identifier, so two objects with equal identifiers would share a
 * file.
 */
#include "localstorage/LocalStorageManager.h"

#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"

#include <cstdio>
#include <string>

void LocalStorageManager::GetFileNameForSerialisable(IJsonSerialisable& object, CString& out)
{
    const CString identifier = object.GetIdentifier();
    char name[FILE_NAME_LIMIT + 1];
    // A longer name is cut to FILE_NAME_LIMIT characters, which can cost part of ".dat"; Load and
    // Save cut it alike.
    std::snprintf(name, sizeof(name), "%s.dat", identifier.Get() != nullptr ? identifier.Get() : "");
    out = CString(name);
}

void LocalStorageManager::Load(IJsonSerialisable& object)
{
    CString name;
    GetFileNameForSerialisable(object, name);
    std::string text;
    // With nothing stored for this user the object is left untouched.
    if (!persistence.LoadText(name.Get(), text, users.GetCoreUserId()) || text.empty())
        return;
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size())) ||
        !parser.IsValid() || parser.GetRoot() == nullptr)
    {
        CLog::Error("LocalStorageManager: %s is not valid JSON; its settings keep their defaults", name.Get());
        return;
    }
    // Reached only with a parsed root, so a broken file cannot half fill the object.
    object.FromJsonObject(parser.GetRoot());
}

void LocalStorageManager::Save(IJsonSerialisable& object)
{
    CString name;
    GetFileNameForSerialisable(object, name);
    Json::CJsonNode node(Json::CJsonNode::JSON_OBJECT);
    object.AddToJsonNode(node);
    const std::string text = Json::CJsonEncoder::Encode(node);
    persistence.SaveText(name.Get(), text.c_str(), static_cast<unsigned int>(text.size()), users.GetCoreUserId());
}
