#pragma once
// Frames that tests leave for a person to look at: PNG files in the build folder's
// screenshots/ directory.

#include <cstdint>
#include <string>
#include <vector>

class GLTestContext;

class Screenshot
{
public:
    // The path a screenshot of that name (".png" added) is written to.
    static std::string Path(const std::string& name);
    // Writes the context's framebuffer; the path, or empty when it could not be written.
    static std::string Save(const std::string& name, GLTestContext& gl);
    // Writes RGBA pixels already read back (top row first); the path, or empty on failure.
    static std::string Save(const std::string& name, const std::vector<uint8_t>& rgba, int width, int height);
};
