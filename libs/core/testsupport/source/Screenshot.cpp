/*
 * Saves a test's picture as a PNG in the screenshot folder and returns its path, or an empty
 * string if nothing could be saved.
 */
#include "coretest/Screenshot.h"

#include "core/image/CPngWriter.h"
#include "coretest/GLTestContext.h"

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
    return Save(name, gl.ReadPixels(), gl.Width(), gl.Height());
}

std::string Screenshot::Save(const std::string& name, const std::vector<uint8_t>& rgba, int width, int height)
{
    // A buffer larger than the picture needs is accepted; a shorter one would be read past its
    // end.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        return std::string();
    std::error_code error;
    // The error is not looked at: if the folder is missing, writing the file fails and gives the
    // empty string.
    std::filesystem::create_directories(GRELL_SCREENSHOT_DIR, error);
    const std::string path = Path(name);
    if (!CPngWriter::Write(path.c_str(), width, height, rgba.data()))
        return std::string();
    return path;
}
