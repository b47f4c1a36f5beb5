#pragma once
// A folder for the files a fuzz target hands to readers that only take a path: in memory
// (/dev/shm) where the system has it, so that an input costs no disk write; removed at exit.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace FuzzFolder
{
// The folder, ending in "/"; made on the first call.
inline const std::string& Path()
{
    // Plain characters: the removal at exit runs after the destructors of statics made later.
    static char folder[64];
    static const std::string path = []
    {
        for (const char* base : {"/dev/shm", "/tmp"})
        {
            std::snprintf(folder, sizeof(folder), "%s/grell_fuzz_XXXXXX", base);
            if (mkdtemp(folder) != nullptr)
            {
                std::atexit(
                    []
                    {
                        std::error_code error;
                        std::filesystem::remove_all(folder, error);
                    });
                return std::string(folder) + "/";
            }
        }
        std::abort();
    }();
    return path;
}

// Writes the bytes to name inside the folder and returns the file's path.
inline std::string Write(const char* name, const unsigned char* data, size_t size)
{
    const std::string file = Path() + name;
    FILE* stream = std::fopen(file.c_str(), "wb");
    if (stream == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, stream) != size)
        std::abort();
    std::fclose(stream);
    return file;
}
} // namespace FuzzFolder
