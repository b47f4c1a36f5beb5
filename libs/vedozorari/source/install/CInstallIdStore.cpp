/*
 * Keeps the installation ids in a small JSON file and in memory. The constructor loads what an
 * earlier run stored, and UpdateAndSave merges new values and writes the file again. The current
 * id is held only in memory, so GetInstallId gives an empty string until UpdateAndSave has
 * supplied one.
 */
#include "vedozorari/install/CInstallIdStore.h"

#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"

#include <string>

namespace Vedozorari
{
const char* const CInstallIdStore::mFileName = "vornapp_startup.dat";

namespace
{
// Leaves out untouched when the member is missing or not a string, so an id that was never stored
// stays null.
void CopyText(const Json::CJsonNode& root, const char* name, CString& out)
{
    const Json::CJsonNode* node = root.GetObjectValue(name);
    if (node != nullptr && node->GetType() == Json::CJsonNode::JSON_STRING)
    {
        out.Set(node->GetString());
    }
}
} // namespace

CInstallIdStore::CInstallIdStore(const IPersistenceManager* persistence) : persistence(persistence) { Load(); }

bool CInstallIdStore::Load()
{
    // A missing file is the normal first start and is not logged, unlike an unreadable one below.
    if (persistence == nullptr || !persistence->Exists(mFileName, 0))
    {
        return false;
    }
    std::string text;
    if (!persistence->LoadText(mFileName, text, 0))
    {
        return false;
    }
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (!parser.IsValid() || parser.GetRoot() == nullptr)
    {
        CLog::Warning("Install-id file \"%s\" is unreadable; treating this as a first start", mFileName);
        return false;
    }
    CopyText(*parser.GetRoot(), "installId", storedPrimaryId);
    CopyText(*parser.GetRoot(), "installId3", storedVendorId);
    CopyText(*parser.GetRoot(), "previousInstallId", previousInstallId);
    return true;
}

// A null argument keeps the existing value, while an empty string replaces it. Memory is updated
// even when there is no persistence to write to.
void CInstallIdStore::UpdateAndSave(const char* primary, const char* vendor, const char* current, const char* previous)
{
    if (primary != nullptr)
        storedPrimaryId.Set(primary);
    if (vendor != nullptr)
        storedVendorId.Set(vendor);
    if (current != nullptr)
        currentInstallId.Set(current);
    if (previous != nullptr)
        previousInstallId.Set(previous);
    if (persistence == nullptr)
    {
        return;
    }
    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    // Null ids are left out of the file, so that after the next load they are null again and
    // remain distinct from stored empty ones.
    if (!storedPrimaryId.IsNull())
        root.AddObjectValue("installId", storedPrimaryId.Get());
    if (!storedVendorId.IsNull())
        root.AddObjectValue("installId3", storedVendorId.Get());
    if (!previousInstallId.IsNull())
        root.AddObjectValue("previousInstallId", previousInstallId.Get());
    const std::string text = Json::CJsonEncoder::Encode(root);
    if (!persistence->SaveText(mFileName, text.c_str(), static_cast<unsigned int>(text.size()), 0))
    {
        CLog::Warning("Could not write the install-id file \"%s\"", mFileName);
    }
}

const char* CInstallIdStore::GetInstallId() { return currentInstallId.IsNull() ? "" : currentInstallId.Get(); }
} // namespace Vedozorari
