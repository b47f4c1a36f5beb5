#include "app/Settings.h"

#include "core/base/CLog.h"
#include "core/io/CFile.h"
#include "core/io/CFileUtil.h"
#include "core/platform/IFileSystem.h"
#include "core/strings/CString.h"

#include <string>

const char* const Settings::mFilename = "settings.dat";
const char* const Settings::mBackupFilename = "settings.bak";

namespace
{
int32_t ReadInt32(const unsigned char* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
} // namespace

Settings::Settings(IFileSystem* fileSystem) : fileSystem(fileSystem) {}

bool Settings::Load(CFile& file)
{
    block = SBlock();
    unsigned char bytes[BLOCK_SIZE];
    if (!file.IsOpen() || file.Read(bytes, BLOCK_SIZE) != BLOCK_SIZE)
    {
        block = SBlock();
        return false;
    }
    block.first = ReadInt32(bytes);
    block.firstFlag = bytes[4] != 0;
    block.second = ReadInt32(bytes + 8);
    block.secondFlag = bytes[12] != 0;
    return true;
}

bool Settings::Load()
{
    block = SBlock();
    const char* home = fileSystem != nullptr ? fileSystem->GetHomeDirectory() : nullptr;
    const std::string folder = home != nullptr ? home : "";
    const std::string path = folder + mFilename;
    const std::string backupPath = folder + mBackupFilename;

    CFile file(path.c_str(), CFile::FILE_MODE_READ);
    // The first start has no file: the defaults hold and the backup is not looked at.
    if (!file.IsOpen())
        return false;
    if (Load(file))
        return true;
    file.Close();
    CFileUtil::RemoveFile(path.c_str());
    CFile backup(backupPath.c_str(), CFile::FILE_MODE_READ);
    if (!backup.IsOpen())
    {
        CLog::Error("Settings: %s is shorter than %d bytes and was deleted; no backup, defaults used", path.c_str(),
                    BLOCK_SIZE);
        return false;
    }
    if (Load(backup))
    {
        CLog::Warning("Settings: %s is shorter than %d bytes and was deleted; its backup is used", path.c_str(),
                      BLOCK_SIZE);
        return true;
    }
    CLog::Error("Settings: %s and its backup are shorter than %d bytes; defaults used", path.c_str(), BLOCK_SIZE);
    return false;
}
