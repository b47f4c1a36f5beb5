#pragma once
// Edits of a level file's text for the tests of hostile and careless level files: one level a
// line, {"id":N,"level":{...}}, as the shipped file and the tests' own files are written.

#include <cstddef>
#include <string>

// Where the level's line starts and ends, as LevelDataWithLevels writes it: {"id":N,"level":{...}},
inline void FindLevel(const std::string& data, int id, size_t& start, size_t& end)
{
    start = data.find("{\"id\":" + std::to_string(id) + ",");
    end = start != std::string::npos ? data.find('\n', start) : std::string::npos;
}

// Replaces the first "key": VALUE of the level's line (VALUE a number or a bracketed list).
inline std::string WithMember(std::string data, int id, const std::string& key, const std::string& value)
{
    size_t start = 0;
    size_t end = 0;
    FindLevel(data, id, start, end);
    if (start == std::string::npos || end == std::string::npos)
        return std::string();
    const size_t member = data.find("\"" + key + "\":", start);
    if (member == std::string::npos || member > end)
        return std::string();
    size_t from = data.find(':', member) + 1;
    while (data[from] == ' ')
        ++from;
    size_t to = from;
    if (data[from] == '[')
    {
        for (int depth = 0; to < end; ++to)
        {
            depth += data[to] == '[' ? 1 : data[to] == ']' ? -1 : 0;
            if (depth == 0)
                break;
        }
        ++to;
    }
    else
    {
        to = data.find_first_of(",}", from);
    }
    return data.replace(from, to - from, value);
}

// count copies of the element, comma-separated.
inline std::string Repeated(int count, const std::string& element)
{
    std::string text;
    text.reserve(static_cast<size_t>(count) * (element.size() + 1));
    for (int i = 0; i < count; ++i)
        text += (i == 0 ? "" : ",") + element;
    return text;
}
