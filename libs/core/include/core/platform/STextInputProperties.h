#pragma once
// How a text field takes typing: its length limit in characters and its capitalisation.

struct STextInputProperties
{
    enum ECapitalisation
    {
        CAPITALISATION_NONE = 0,
        // The first letter of every word.
        CAPITALISATION_WORDS = 1,
    };

    int maxLength = 0;
    int capitalisation = CAPITALISATION_NONE;
};
