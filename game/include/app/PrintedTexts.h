#pragma once
// The texts the screens print at run time over what their scenes load: each screen's object and
// every text it may show there, so that the label check prints each where the player sees it and
// a key of the language tables that no scene carries is printed somewhere or said not to be.

#include <vector>

class PrintedTexts
{
public:
    struct SPrinted
    {
        const char* scene;
        // A path of names from the screen's root, "/"-separated where a name is not unique; every
        // object the path reaches shows the texts.
        const char* object;
        // A key of the language tables (with one "*" standing for any run of characters: every
        // key it matches), or after "="
        // the longest literal the object shows (a count, a price, a name).
        std::vector<const char*> texts;
        // What a key's first parameter is filled with: a long name, else a number.
        const char* first = "Maximilian";
    };

    static const std::vector<SPrinted>& All();
    // Keys no laid-out screen prints: texts sent to the platform, and the screens printed
    // outside the dialogs' layouts (the board's passing messages, the demo scene).
    static const std::vector<const char*>& NotOnScreens();
    // Whether a key is one a text names.
    static bool Names(const char* text, const char* key);
};
