#pragma once
// The install ids kept in "vornapp_startup.dat" (user 0 of the persistence manager it is given,
// which should be a folder excluded from backups so that a copied backup never carries an
// install id to another device). The current id is recomputed at every start.

#include "core/strings/CString.h"
#include "vedozorari/connection/SignIn.h"

namespace Vedozorari
{
class IPersistenceManager;

class CInstallIdStore : public IInstallIdProvider
{
public:
    static const char* const mFileName;

    // Loads the file once.
    explicit CInstallIdStore(const IPersistenceManager* persistence);

    // False without a readable file.
    bool Load();
    // Each non-null text replaces its field; then the file is written.
    void UpdateAndSave(const char* primary, const char* vendor, const char* current, const char* previous);
    const char* GetInstallId() override;

    const char* GetStoredPrimaryId() const { return storedPrimaryId.Get(); }
    const char* GetStoredVendorId() const { return storedVendorId.Get(); }
    const char* GetPreviousInstallId() const { return previousInstallId.Get(); }

private:
    const IPersistenceManager* persistence;
    CString storedPrimaryId;
    CString storedVendorId;
    CString currentInstallId;
    CString previousInstallId;
};
} // namespace Vedozorari
