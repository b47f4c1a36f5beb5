// Without libFuzzer the fuzz targets are plain programs that feed every file of their seed
// corpus to the target once, so the targets keep building and the seeds stay regression tests.
// It takes files and folders only: a flag or a path it cannot read ends the run with status 1,
// so that a mistyped corpus path never passes as an empty replay.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
bool RunFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
    {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}

// Every regular file under a folder, or false when the folder cannot be walked.
bool RunFolder(const std::filesystem::path& path, int& count)
{
    std::error_code error;
    std::filesystem::recursive_directory_iterator entry(path, error);
    for (; !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
    {
        std::error_code typeError;
        if (!entry->is_regular_file(typeError))
            continue;
        if (!RunFile(entry->path()))
            return false;
        ++count;
    }
    if (error)
        std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), error.message().c_str());
    return !error;
}
} // namespace

int main(int argc, char** argv)
{
    int count = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path path(argv[i]);
        if (argv[i][0] == '-')
        {
            std::fprintf(stderr, "unknown flag %s (this replay takes files and folders only)\n", argv[i]);
            return 1;
        }
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        if (std::filesystem::is_directory(status))
        {
            if (!RunFolder(path, count))
                return 1;
            continue;
        }
        if (!std::filesystem::is_regular_file(status))
        {
            std::fprintf(stderr, "no file or folder at %s\n", argv[i]);
            return 1;
        }
        if (!RunFile(path))
            return 1;
        ++count;
    }
    // Empty input is a case of its own.
    LLVMFuzzerTestOneInput(nullptr, 0);
    std::printf("replayed %d inputs\n", count);
    return 0;
}
