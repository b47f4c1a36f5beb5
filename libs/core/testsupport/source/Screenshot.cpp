#include "coretest/Screenshot.h"

#include "coretest/GLTestContext.h"
#include "coretest/PngWriter.h"

#include <filesystem>

#ifndef GRELL_SCREENSHOT_DIR
#define GRELL_SCREENSHOT_DIR "screenshots"
#endif

std::string Screenshot::Path(const std::string& name)
{
    return std::string(GRELL_SCREENSHOT_DIR) + "/" + name + ".png";
}

std::string Screenshot::Save(const std::string& name, GLTestContext& gl)
{
    std::error_code error;
    std::filesystem::create_directories(GRELL_SCREENSHOT_DIR, error);
    const std::string path = Path(name);
    const std::vector<uint8_t> pixels = gl.ReadPixels();
    if (pixels.empty() || !PngWriter::Write(path, pixels.data(), gl.Width(), gl.Height()))
        return std::string();
    return path;
}
