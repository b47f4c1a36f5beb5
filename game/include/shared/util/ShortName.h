#pragma once
// Friends' names as the social dialogs print them: a long name is cut and marked with "...".
// The cut ends on a whole UTF-8 character, so a name never ends in half a letter.

#include <string>

class ShortName
{
public:
    // Longer names are cut.
    static const int MAX_BYTES = 17;
    // What is kept of a longer name, at most, before the "...".
    static const int KEPT_BYTES = 14;

    // A null name prints as nothing.
    static std::string Shorten(const char* name);
};
