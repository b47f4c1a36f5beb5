/*
 * Turns the program's arguments into a CHostOptions and supplies the usage text. Parse walks the
 * arguments once, looking one ahead for a value and stepping over it once it is used. Numbers go
 * through two strict helpers, the single-dash switches are collected into one string for the game,
 * and the rest land in fields of their own. The first argument that does not fit ends the walk
 * with a message in error.
 */
#include "platform/CHostOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{
// Parse also asks this about the word after such a switch, so that "-w -h 960" does not take -h as
// the value of -w.
bool IsDevelopmentToken(const char* arg)
{
    return std::strcmp(arg, "-w") == 0 || std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "-r") == 0 ||
           std::strcmp(arg, "-f") == 0;
}

// Leaves value alone on failure. strtol skips leading blanks and takes a plus sign, so "+5" reads
// as 5, while "5x" fails because end stops at the x.
bool ParsePositive(const char* text, int& value)
{
    if (text == nullptr || text[0] == '\0')
        return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // errno catches numbers too large for a long; the comparison with INT_MAX catches those that
    // fit a wider long but not an int.
    if (errno != 0 || *end != '\0' || parsed < 1 || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ParseUnsigned(const char* text, unsigned int& value)
{
    // strtoull would accept "-1" and wrap it to a huge number, so the text has to begin with a
    // digit.
    if (text == nullptr || text[0] < '0' || text[0] > '9')
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || parsed > UINT_MAX)
        return false;
    value = static_cast<unsigned int>(parsed);
    return true;
}
} // namespace

// The text holds a literal %u, so it must be printed as data and never passed as a format string.
const char* CHostOptions::GetUsage()
{
    return "usage: grell [options]\n"
           "  --headless          no window: draw into an offscreen framebuffer with fixed time steps\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write the last frame as PNG\n"
           "  --input FILE        scripted input, one per line: FRAME down|move|up X Y, FRAME key NAME,\n"
           "                      FRAME text \"...\", FRAME event N, FRAME tap NAME, FRAME size W H,\n"
           "                      FRAME box NAME, FRAME texts [NAME] (X, Y in render-buffer pixels; a\n"
           "                      tap touches the centre of the first visible object of that name; box\n"
           "                      and texts print where that object or every shown text (under it) is\n"
           "                      drawn; the first frame is 1)\n"
           "  --debug-keys        let the development keys through (see README.md)\n"
           "  --res DIR           the resource bundle (default: res/ in the working folder)\n"
           "  --data DIR          keep documents in DIR and caches in DIR/cache\n"
           "                      (default: $XDG_DATA_HOME/grell and $XDG_CACHE_HOME/grell)\n"
           "  --level FILE        play this level file after loading (default: res/levels/level1.json)\n"
           "  --seed N            fixed first random seed of the level (0 to 4294967295)\n"
           "  --offline           the network counts as unreachable\n"
           "  --open-url URL      open URL in the game as the system would (a desktop entry's %u)\n"
           "  -w N, -h N          window size in pixels (default 540 x 960)\n"
           "  -r DEGREES          start rotation (0, 90, 180, 270)\n"
           "  -f N                target frames per second (default 60)\n"
           "  --help              this text\n";
}

bool CHostOptions::Parse(int argc, const char* const* argv, CHostOptions& options, std::string& error)
{
    // Nothing of an earlier parse survives. After a failure the options read up to that point stay
    // set.
    options = CHostOptions();
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i];
        // Null behind the last argument; the branches below that need a value refuse it.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(arg, "--help") == 0)
            options.help = true;
        else if (std::strcmp(arg, "--headless") == 0)
            options.headless = true;
        else if (std::strcmp(arg, "--debug-keys") == 0)
            options.debugKeys = true;
        else if (std::strcmp(arg, "--offline") == 0)
            options.offline = true;
        else if (std::strcmp(arg, "--open-url") == 0)
        {
            if (value == nullptr || value[0] == '\0')
            {
                error = "--open-url needs a URL";
                return false;
            }
            options.openUrl = value;
            ++i;
        }
        else if (IsDevelopmentToken(arg))
        {
            // The game reads these tokens itself and passes over a switch without a number.
            if (!options.commandLine.empty())
                options.commandLine += ' ';
            options.commandLine += arg;
            // The value is forwarded unchecked unless it looks like an option itself: "-w 540"
            // goes over as a pair, but in "-w --offline" the -w goes alone and --offline is read
            // on the next turn.
            if (value != nullptr && std::strncmp(value, "--", 2) != 0 && !IsDevelopmentToken(value))
            {
                options.commandLine += ' ';
                options.commandLine += value;
                ++i;
            }
        }
        else if (std::strcmp(arg, "--frames") == 0)
        {
            if (!ParsePositive(value, options.frames))
            {
                error = "--frames needs a whole number of at least 1";
                return false;
            }
            ++i;
        }
        else if (std::strcmp(arg, "--seed") == 0)
        {
            if (!ParseUnsigned(value, options.seed))
            {
                error = "--seed needs a whole number from 0 to 4294967295";
                return false;
            }
            // Every unsigned value is a valid seed, 0 included, so a separate flag has to tell a
            // given seed from none.
            options.hasSeed = true;
            ++i;
        }
        else if (std::strcmp(arg, "--level") == 0)
        {
            if (value == nullptr || value[0] == '\0')
            {
                error = "--level needs a path";
                return false;
            }
            options.level = value;
            ++i;
        }
        else if (std::strcmp(arg, "--screenshot") == 0 || std::strcmp(arg, "--input") == 0 ||
                 std::strcmp(arg, "--res") == 0 || std::strcmp(arg, "--data") == 0)
        {
            if (value == nullptr || value[0] == '\0')
            {
                error = std::string(arg) + " needs a path";
                return false;
            }
            // The letter after the dashes tells the four options apart: s, i and r pick their
            // fields and whatever is left goes to data. Another option in this branch needs its
            // own letter and its own case, or its path would land in data.
            std::string& target = arg[2] == 's'   ? options.screenshot
                                  : arg[2] == 'i' ? options.input
                                  : arg[2] == 'r' ? options.res
                                                  : options.data;
            target = value;
            ++i;
        }
        else
        {
            // Values are stepped over together with their option, so a stray word, such as the 960
            // in "-w 540 960", ends up here.
            error = std::string("unknown option ") + arg;
            return false;
        }
    }
    return true;
}
