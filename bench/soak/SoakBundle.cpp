/*
 * Builds a variant of the game's resource folder out of symbolic links and a few rewritten files.
 * Make links what stays the same, and passes the level files and the configuration through
 * ShortLevel and SoakConfig, which edit the JSON as text instead of parsing it. The level data it
 * writes is also handed back to the caller.
 */
#include "SoakBundle.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace SoakBundle
{
namespace
{
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Replaces the string value of a member of a flat JSON object.
std::string WithMember(std::string text, const std::string& member, const std::string& value)
{
    // If the member is absent, or no quoted string follows it, npos is carried through each step
    // and the text comes back unchanged. With member port and value 81, "port": "80" becomes
    // "port": "81"; the quotes stay.
    const size_t key = text.find("\"" + member + "\"");
    const size_t open = key == std::string::npos ? key : text.find('"', text.find(':', key));
    const size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    return close == std::string::npos ? text : text.replace(open + 1, close - open - 1, value);
}
} // namespace

std::string ShortLevel(const std::string& level)
{
    static const std::regex turns("\"numberOfTurns\"\\s*:\\s*[0-9]+");
    static const std::regex targets("\"itemTargets\"\\s*:\\s*\\[\\s*(\\{[^}]*\\})[^\\]]*\\]");
    static const std::regex amount("(\"itemTargets\":\\[\\{[^}]*\"amount\"\\s*:\\s*)[0-9]+");
    // The group as "$01": "$1" and the digit after it would read as group 13.
    std::string text = std::regex_replace(level, turns, "\"numberOfTurns\":" + std::to_string(MOVES));
    // This has to come before the amount step, because it also removes the spaces that the amount
    // pattern does not allow for. A list of {"type":3,"amount":20} and {"type":1,"amount":5} first
    // loses its second entry, then the 20 becomes 3. An empty list matches neither pattern and
    // stays as it is.
    text = std::regex_replace(text, targets, "\"itemTargets\":[$1]");
    return std::regex_replace(text, amount, "$013");
}

std::string SoakConfig(const std::string& config, int port)
{
    return WithMember(WithMember(config, "port", std::to_string(port)), "regenerationInterval", "1");
}

std::string Make(const std::string& bundle, const std::string& folder, int port, std::string& levelData)
{
    namespace fs = std::filesystem;
    const fs::path copy = fs::path(folder) / "res";
    std::error_code error;
    fs::create_directories(copy / "levels", error);
    fs::create_directories(copy / "derar_init_data", error);
    if (error)
        return std::string();
    for (const fs::directory_entry& entry : fs::directory_iterator(bundle, error))
    {
        // These three are rewritten further down and so are not linked: writing through a link
        // would change the shipped bundle itself.
        const std::string name = entry.path().filename().string();
        if (name != "levels" && name != "derar_init_data" && name != "derar_config.json")
            fs::create_symlink(entry.path(), copy / name, error);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(bundle) / "levels", error))
        WriteFile(copy / "levels" / entry.path().filename(), ShortLevel(ReadFile(entry.path())));
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(bundle) / "derar_init_data", error))
    {
        if (entry.path().filename() != "levels.json")
            fs::create_symlink(entry.path(), copy / "derar_init_data" / entry.path().filename(), error);
    }
    levelData = ShortLevel(ReadFile(fs::path(bundle) / "derar_init_data" / "levels.json"));
    const std::string config = SoakConfig(ReadFile(fs::path(bundle) / "derar_config.json"), port);
    // ReadFile gives an empty string for a file it cannot open, so the empty check also catches a
    // missing levels.json.
    if (error || levelData.empty() || !WriteFile(copy / "derar_init_data" / "levels.json", levelData) ||
        !WriteFile(copy / "derar_config.json", config))
        return std::string();
    return copy.string() + "/";
}
} // namespace SoakBundle
