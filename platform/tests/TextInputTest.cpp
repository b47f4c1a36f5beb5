/*
 * Drives the text input as a host would: a test enables it with a starting text, edits the field
 * it exposes and calls ProcessInput to see what the callback is told. Edits change the field's
 * text at once, but the callback hears of them only in ProcessInput, one report with the latest
 * text. Frame clears the recorder first, so it returns the reports of that one call. The rules for
 * length, capitals and the keyboard are checked on these reports or on the field's own text.
 */
#include "core/platform/ITextInputCallback.h"
#include "platform/CTextInputIos.h"
#include "platform/TextFieldDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RecordingText : public ITextInputCallback
{
public:
    void OnTextInput(const char* text) override { reports.push_back(text); }
    std::vector<std::string> reports;
};

// Without a mode no capitals are applied, so tests of other rules get back the text as typed.
STextInputProperties Properties(int maxLength, int capitalisation = STextInputProperties::CAPITALISATION_NONE)
{
    STextInputProperties properties;
    properties.maxLength = maxLength;
    properties.capitalisation = capitalisation;
    return properties;
}

// Reports of one ProcessInput.
std::vector<std::string> Frame(CTextInputIos& input, RecordingText& recorder)
{
    recorder.reports.clear();
    input.ProcessInput();
    return recorder.reports;
}

// Reports{""} is one report of an empty text, while Reports{} is no report at all.
typedef std::vector<std::string> Reports;
} // namespace

TEST(TextInput, TheStartingTextIsReportedAtTheNextFrameAndNullStartsEmpty)
{
    RecordingText recorder;
    CTextInputIos input(&recorder);
    EXPECT_TRUE(input.Enable(nullptr, Properties(10)));
    EXPECT_TRUE(input.IsKeyboardVisible());
    EXPECT_EQ(Reports{""}, Frame(input, recorder));
    // Nothing changed since the last frame, so nothing is reported.
    EXPECT_EQ(Reports{}, Frame(input, recorder));
    input.Enable("abc", Properties(10));
    EXPECT_EQ(Reports{"abc"}, Frame(input, recorder));
}

TEST(TextInput, SeveralEditsInOneFrameAreReportedOnceWithTheLatestText)
{
    RecordingText recorder;
    CTextInputIos input(&recorder);
    input.Enable("", Properties(10));
    // Uses up the report of the starting text, so the next frame can only report the edits.
    input.ProcessInput();
    TextFieldDelegate& field = *input.GetTextField();
    field.InsertText("a");
    field.InsertText("b");
    field.InsertText("c");
    field.DeleteBackward();
    EXPECT_EQ(Reports{"ab"}, Frame(input, recorder));
}

TEST(TextInput, TheLengthLimitCountsUtf8Characters)
{
    struct SCase
    {
        const char* what;
        int maxLength;
        const char* start;
        // Each entry is one InsertText call, accepted or refused as a whole.
        std::vector<const char*> typed;
        const char* result;
    };
    // "abc" and "def" make 6 letters against a limit of 5, and the text stays "abc" instead of
    // being cut to "abcde". In the last case the first three entries have 3, 2 and 4 bytes but are
    // one character each, so they fill the limit of 3 and "x" is refused.
    const SCase cases[] = {
        {"one more letter fits, a second is refused", 5, "abcd", {"e", "f"}, "abcde"},
        {"a multi-letter insertion over the limit is refused whole", 5, "abc", {"def"}, "abc"},
        {"characters, not bytes",
         3,
         "",
         {"\xe2\x82\xac", "\xc3\xa9", "\xf0\x9f\x98\x80", "x"},
         "\xe2\x82\xac\xc3\xa9\xf0\x9f\x98\x80"},
    };
    for (const SCase& limit : cases)
    {
        SCOPED_TRACE(limit.what);
        RecordingText recorder;
        CTextInputIos input(&recorder);
        input.Enable(limit.start, Properties(limit.maxLength));
        for (const char* typed : limit.typed)
            input.GetTextField()->InsertText(typed);
        EXPECT_EQ(Reports{limit.result}, Frame(input, recorder));
    }
}

TEST(TextInput, AnOverLongPasteEmptiesTheText)
{
    RecordingText recorder;
    CTextInputIos input(&recorder);
    input.Enable("abc", Properties(5));
    input.ProcessInput();
    // Five letters just reach the limit and are kept. The next paste goes over it and clears
    // everything, unlike InsertText, which leaves the old text in place.
    input.GetTextField()->Paste("de");
    EXPECT_EQ(Reports{"abcde"}, Frame(input, recorder));
    input.GetTextField()->Paste("f");
    EXPECT_EQ(Reports{""}, Frame(input, recorder));
    EXPECT_EQ("", input.GetTextField()->GetText());
}

TEST(TextInput, BackspaceRemovesOneWholeCharacter)
{
    RecordingText recorder;
    CTextInputIos input(&recorder);
    // The characters take 1, 2, 3 and 4 bytes, so each step below must remove a different number
    // of bytes; removing a single byte would leave broken UTF-8.
    input.Enable("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", Properties(10));
    TextFieldDelegate& field = *input.GetTextField();
    const char* expected[] = {"a\xc3\xa9\xe2\x82\xac", "a\xc3\xa9", "a", ""};
    for (const char* text : expected)
    {
        field.DeleteBackward();
        EXPECT_EQ(text, field.GetText());
    }
    // Backspace on an empty text changes nothing.
    field.DeleteBackward();
    EXPECT_EQ("", field.GetText());
}

TEST(TextInput, WordCapitalsUpperTheFirstAsciiLetterOfEveryWord)
{
    struct SCase
    {
        int mode;
        const char* start;
        std::vector<const char*> typed;
        const char* result;
    };
    // A word may span several calls: after "h" the letters "ello" stay small, and "a" typed after
    // "Ann" continues that word. When a word starts with a digit or a letter outside ASCII, no
    // later letter is raised in its place. The unknown mode 7 acts like no capitals.
    const SCase cases[] = {
        {STextInputProperties::CAPITALISATION_WORDS, "", {"h", "ello", " ", "world"}, "Hello World"},
        {STextInputProperties::CAPITALISATION_WORDS, "", {"two words"}, "Two Words"},
        {STextInputProperties::CAPITALISATION_WORDS, "Ann", {"a", " b"}, "Anna B"},
        {STextInputProperties::CAPITALISATION_WORDS, "", {"\xc3\xa9lan 9lives"}, "\xc3\xa9lan 9lives"},
        {STextInputProperties::CAPITALISATION_NONE, "", {"hello world"}, "hello world"},
        {7, "", {"hello"}, "hello"},
    };
    for (const SCase& words : cases)
    {
        SCOPED_TRACE(words.result);
        RecordingText recorder;
        CTextInputIos input(&recorder);
        input.Enable(words.start, Properties(40, words.mode));
        for (const char* typed : words.typed)
            input.GetTextField()->InsertText(typed);
        EXPECT_EQ(words.result, input.GetTextField()->GetText());
    }
}

TEST(TextInput, ReturnPutsTheKeyboardAwayAndTypingStops)
{
    RecordingText recorder;
    CTextInputIos input(&recorder);
    input.Enable("ab", Properties(10));
    input.ProcessInput();
    input.GetTextField()->Return();
    EXPECT_FALSE(input.IsKeyboardVisible());
    // Refused after Return: the text stays "ab" and no report follows.
    input.GetTextField()->InsertText("c");
    EXPECT_EQ(Reports{}, Frame(input, recorder));
    EXPECT_EQ("ab", input.GetTextField()->GetText());
}
