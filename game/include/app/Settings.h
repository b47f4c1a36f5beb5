#pragma once
// A fixed block of four values read at start-up from "settings.dat" in the home folder, or
// from its backup "settings.bak" when the file is short. Nothing in the game writes it; the
// block keeps its defaults when neither file can be read.

#include <cstdint>

class CFile;
class IFileSystem;

class Settings
{
public:
    static const char* const mFilename;
    static const char* const mBackupFilename;
    // The file's size and layout: two little-endian 32-bit values, each followed by a flag byte
    // and three bytes of padding.
    static constexpr int BLOCK_SIZE = 16;

    struct SBlock
    {
        int32_t first = 2;
        bool firstFlag = true;
        int32_t second = 0;
        bool secondFlag = true;
    };

    // The file system is borrowed. The block holds the defaults.
    explicit Settings(IFileSystem* fileSystem);

    // True when "settings.dat", or after it the backup, gave a whole block. A short
    // "settings.dat" is deleted; a missing one leaves the defaults and the backup unread.
    bool Load();
    // The defaults, then the first 16 bytes of the file; false (defaults again) when fewer.
    bool Load(CFile& file);

    const SBlock& GetBlock() const { return block; }

private:
    IFileSystem* fileSystem;
    SBlock block;
};
