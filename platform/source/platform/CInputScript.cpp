/*
 * Reads a script of timed actions and hands them out frame by frame. Load fetches the file and
 * gives its text to Parse, which cuts it into lines, has ParseLine turn each into an entry and
 * sorts the entries by frame; Next then gives out those that are due, one per call. nextEntry
 * divides the entries already given out from those still waiting. A line that does not read is
 * logged and counted, and the rest of the script is still used.
 */
#include "platform/CInputScript.h"

#include "core/base/CLog.h"
#include "core/io/CAppFileUtil.h"
#include "core/platform/CKeyCodes.h"
#include "core/platform/ESystemEvent.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace
{
// Larger than any display: no framebuffer of more would be made.
const int MAX_SIZE = 16384;

// Both bounds are inclusive, and value is untouched on failure. The whole text has to be a number:
// "12a" is refused because end stops at the a.
bool ReadInt(const std::string& text, int low, int high, int& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// Positions far outside any render buffer are refused rather than passed on.
bool ReadCoordinate(const std::string& text, float& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // strtof reads "nan" and "inf" without reporting an error, so isfinite has to refuse them.
    if (errno != 0 || *end != '\0' || !std::isfinite(parsed) || std::fabs(parsed) > 1.0e6f)
        return false;
    value = parsed;
    return true;
}

// The quoted text that follows the action word: one pair of quotes closing the line, with \"
// and \\ inside; anything after the closing quote but blanks is refused.
bool ReadQuotedText(const std::string& line, size_t start, std::string& text)
{
    // Works on the raw line and not on the split words, so that runs of blanks inside the quotes
    // survive.
    size_t at = line.find_first_not_of(" \t", start);
    if (at == std::string::npos || line[at] != '"')
        return false;
    text.clear();
    for (++at; at < line.size(); ++at)
    {
        const char c = line[at];
        if (c == '\\')
        {
            // A backslash before any other character, or as the last one of the line, refuses the
            // whole line. The length is tested first so that the look ahead stays inside the
            // string.
            if (at + 1 >= line.size() || (line[at + 1] != '"' && line[at + 1] != '\\'))
                return false;
            text += line[++at];
        }
        else if (c == '"')
        {
            return line.find_first_not_of(" \t\r", at + 1) == std::string::npos;
        }
        else
        {
            text += c;
        }
    }
    // The line ended with the quote still open.
    return false;
}
} // namespace

bool CInputScript::Load(const char* path)
{
    // A folder opens as a file and reads as nothing: it would pass for an empty script.
    std::error_code error;
    if (path == nullptr || !std::filesystem::is_regular_file(path, error))
    {
        CLog::Error("input script: %s is not a readable file", path != nullptr ? path : "(null)");
        return false;
    }
    unsigned int size = 0;
    unsigned char* data = CAppFileUtil::LoadFileData(path, size);
    if (data == nullptr)
    {
        // An empty file is a script without entries.
        FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
        if (file == nullptr)
        {
            CLog::Error("input script: cannot read %s", path != nullptr ? path : "(null)");
            return false;
        }
        std::fclose(file);
        return true;
    }
    Parse(path, reinterpret_cast<const char*>(data), size);
    // Parse builds its own strings from the text, so the buffer is no longer needed.
    delete[] data;
    return true;
}

// May be called more than once: new entries join those still waiting, while skippedLines keeps
// counting. The text needs no terminator, since length alone bounds the reading.
void CInputScript::Parse(const char* name, const char* text, size_t length)
{
    if (text == nullptr)
        return;
    const char* label = name != nullptr ? name : "input";
    int lineNumber = 0;
    size_t start = 0;
    while (start < length)
    {
        // Stops at a newline or at length, so a last line without a newline is read like the
        // others.
        size_t end = start;
        while (end < length && text[end] != '\n')
            ++end;
        std::string line(text + start, end - start);
        start = end + 1;
        ++lineNumber;

        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;

        SEntry entry;
        entry.line = lineNumber;
        if (!ParseLine(line, entry))
        {
            ++skippedLines;
            CLog::Error("input script %s: line %d does not read and is skipped", label, lineNumber);
            continue;
        }
        entries.push_back(entry);
    }
    // The sort is stable so that entries of one frame keep their script order: a down and an up
    // both at frame 5 stay down, then up. It begins at nextEntry because moving entries already
    // given out could repeat one or lose one.
    std::stable_sort(entries.begin() + static_cast<long>(nextEntry), entries.end(),
                     [](const SEntry& a, const SEntry& b) { return a.frame < b.frame; });
}

// Expects a frame number from 1 up, an action word and its arguments. The entry may be half filled
// when this returns false; Parse then throws it away.
bool CInputScript::ParseLine(const std::string& line, SEntry& entry) const
{
    // A NUL inside a line would cut the words short without being seen.
    if (line.find('\0') != std::string::npos)
        return false;
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word)
        words.push_back(word);
    if (words.size() < 2 || !ReadInt(words[0], 1, INT_MAX, entry.frame))
        return false;

    const std::string& action = words[1];
    if (action == "text")
    {
        entry.kind = KIND_TEXT;
        // The frame word has read as a number and holds no letters, so the first match is the
        // action itself; adding its length, 4, starts the search for the quote right behind it.
        // The other quoted actions work the same way.
        return ReadQuotedText(line, line.find("text") + 4, entry.text);
    }
    if (action == "down" || action == "move" || action == "up")
    {
        entry.kind = KIND_TOUCH;
        entry.phase = action == "down"   ? CTouch::PHASE_BEGAN
                      : action == "move" ? CTouch::PHASE_MOVED
                                         : CTouch::PHASE_ENDED;
        // The word count is tested first and keeps words[2] and words[3] inside the vector.
        return words.size() == 4 && ReadCoordinate(words[2], entry.x) && ReadCoordinate(words[3], entry.y);
    }
    if (action == "key")
    {
        entry.kind = KIND_KEY;
        if (words.size() != 3)
            return false;
        entry.key = words[2];
        // Looking the name up while loading gets an unknown key reported with its line number
        // before the script runs.
        entry.keyCode = CKeyCodes::FindCode(entry.key.c_str());
        return entry.keyCode >= 0;
    }
    if (action == "size")
    {
        entry.kind = KIND_SIZE;
        return words.size() == 4 && ReadInt(words[2], 1, MAX_SIZE, entry.width) &&
               ReadInt(words[3], 1, MAX_SIZE, entry.height);
    }
    if (action == "tap" || action == "box" || action == "watch" || action == "watch-tap")
    {
        entry.kind = action == "tap"     ? KIND_TAP
                     : action == "box"   ? KIND_BOX
                     : action == "watch" ? KIND_WATCH
                                         : KIND_WATCH_TAP;
        if (words.size() != 3)
            return false;
        entry.key = words[2];
        return true;
    }
    if (action == "texts")
    {
        // With a name, only the texts under that object: one screen apart from those beneath it.
        entry.kind = KIND_TEXTS;
        if (words.size() == 3)
            entry.key = words[2];
        return words.size() == 2 || words.size() == 3;
    }
    if (action == "kill" || action == "trace-steps" || action == "trace-delays")
    {
        entry.kind = action == "kill" ? KIND_KILL : action == "trace-steps" ? KIND_TRACE_STEPS : KIND_TRACE_DELAYS;
        return words.size() == 2;
    }
    if (action == "autoplay")
    {
        // The ways a player may play beside the swaps, each once: "boosters [X Y]", "give-up".
        entry.kind = KIND_AUTOPLAY;
        // Here entry.count holds flag bits, not a number. Each flag is tested before it is set, so
        // a repeated word falls through to the last branch and refuses the line.
        for (size_t i = 2; i < words.size(); ++i)
        {
            if (words[i] == "give-up" && (entry.count & AUTOPLAY_GIVE_UP) == 0)
                entry.count |= AUTOPLAY_GIVE_UP;
            else if (words[i] == "boosters" && (entry.count & AUTOPLAY_BOOSTERS) == 0)
            {
                entry.count |= AUTOPLAY_BOOSTERS;
                // The aim is optional. In "boosters 100 200 give-up" both numbers are read and i
                // moves past them, so give-up comes next; a lone "boosters 100" leaves the 100 to
                // be refused on the next turn.
                if (i + 2 < words.size() && ReadCoordinate(words[i + 1], entry.x) &&
                    ReadCoordinate(words[i + 2], entry.y))
                {
                    entry.count |= AUTOPLAY_AIMED;
                    i += 2;
                }
            }
            else
                return false;
        }
        return true;
    }
    if (action == "screenshot")
    {
        entry.kind = KIND_SCREENSHOT;
        if (words.size() != 3)
            return false;
        entry.text = words[2];
        return true;
    }
    if (action == "term")
    {
        entry.kind = KIND_TERM;
        return words.size() == 2;
    }
    if (action == "kill-after-save")
    {
        entry.kind = KIND_KILL_AFTER_SAVE;
        return words.size() == 3 && ReadInt(words[2], 1, 100000, entry.count);
    }
    if (action == "term-after")
    {
        entry.kind = KIND_TERM_AFTER;
        // Empty quotes are refused here, as for kill-after and log, whereas the text action
        // accepts them.
        return ReadQuotedText(line, line.find("term-after") + 10, entry.text) && !entry.text.empty();
    }
    if (action == "kill-after")
    {
        entry.kind = KIND_KILL_AFTER;
        return ReadQuotedText(line, line.find("kill-after") + 10, entry.text) && !entry.text.empty();
    }
    if (action == "log")
    {
        entry.kind = KIND_LOG;
        return ReadQuotedText(line, line.find("log") + 3, entry.text) && !entry.text.empty();
    }
    if (action == "event")
    {
        entry.kind = KIND_EVENT;
        return words.size() == 3 &&
               ReadInt(words[2], SYSTEM_EVENT_LOST_FOCUS, SYSTEM_EVENT_MEMORY_WARNING, entry.event);
    }
    return false;
}

// Call it with the same frame until it returns null. Entries of frames that were passed over still
// come out: with entries at 3 and 5, a first call for frame 5 returns the one at 3. The pointer
// leads into the entries vector, so a later Parse may invalidate it.
const CInputScript::SEntry* CInputScript::Next(int frame)
{
    if (nextEntry >= entries.size() || entries[nextEntry].frame > frame)
        return nullptr;
    return &entries[nextEntry++];
}
