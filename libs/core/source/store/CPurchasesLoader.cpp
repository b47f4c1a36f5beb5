/*
 * Reads and writes the purchases file: a version, a count, then a product id and a receipt for
 * each purchase, in the encoding of StoreFileFormat. Load and SavePurchases must keep the same
 * field order.
 */
#include "core/store/CPurchasesLoader.h"

#include "core/base/CLog.h"
#include "core/io/CAtomicFileWriter.h"
#include "core/io/CDataBuffer.h"
#include "core/io/CFileData.h"
#include "core/io/CFileUtil.h"
#include "core/store/CPurchases.h"
#include "core/store/StoreFileFormat.h"

#include <cstdint>
#include <string>

namespace
{
const int32_t VERSION = 1;
} // namespace

using namespace StoreFileFormat;

// False covers a missing, empty or malformed file, which lets the caller try another one. A valid
// file with a count of 0 returns true.
bool CPurchasesLoader::LoadPurchases(CPurchases& purchases, const char* path)
{
    if (!CFileUtil::FileExists(path))
        return false;
    CFileData file(path);
    if (file.GetSize() == 0)
        return false;
    if (Load(purchases, file.GetData(), file.GetSize()))
        return true;
    CLog::Error("Store: purchases file %s is malformed; deleted", path);
    // Load may have added some entries before it met the bad one, so they are dropped here.
    purchases.Clear();
    CFileUtil::RemoveFile(path);
    return false;
}

bool CPurchasesLoader::Load(CPurchases& purchases, const unsigned char* data, unsigned int size)
{
    purchases.Clear();
    // CDataBuffer takes its size as an int, so anything above the largest int is refused before
    // the cast.
    if (data == nullptr || size > 0x7fffffffu)
        return false;
    CDataBuffer buffer(data, static_cast<int>(size));
    int32_t version = 0;
    int32_t count = 0;
    if (!ReadInt(buffer, version) || version != VERSION || !ReadInt(buffer, count) || count < 0)
        return false;
    // The count is not used to reserve memory. If it is larger than the data, ReadText returns
    // null at the end and the load fails.
    for (int32_t i = 0; i < count; ++i)
    {
        const char* productId = ReadText(buffer, data);
        if (productId == nullptr)
            return false;
        const char* receipt = ReadText(buffer, data);
        if (receipt == nullptr)
            return false;
        purchases.AddPurchase(productId, receipt);
    }
    return true;
}

bool CPurchasesLoader::SavePurchases(const CPurchases& purchases, const char* path)
{
    std::string bytes;
    AppendInt(bytes, VERSION);
    AppendInt(bytes, purchases.GetCount());
    for (int i = 0; i < purchases.GetCount(); ++i)
    {
        AppendText(bytes, purchases.GetPurchase(i).GetProductId());
        AppendText(bytes, purchases.GetPurchase(i).GetReceipt());
    }
    return CAtomicFileWriter::Write(path, bytes.data(), static_cast<unsigned int>(bytes.size()),
                                    CAtomicFileWriter::ACCESS_PRIVATE);
}
