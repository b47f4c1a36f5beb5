/*
 * Feeds small scripts to CInputScript and checks the entries that come out. Parse takes a name for
 * log messages, a buffer and its length, and leaves entries ordered by frame; Load does the same
 * from a file. GetEntries shows the whole list, while Next hands entries out as their frames
 * arrive. A line that can't be read is logged, counted and skipped, and its neighbours survive.
 */
#include "core/platform/CKeyCodes.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "platform/CInputScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(InputScript, ReadsTouchesKeysAndEventsInFrameOrder)
{
    const char* text = "# a comment\n"
                       "\n"
                       "3 up 1.5 -2\r\n"
                       "1 down 10 20\n"
                       "  2   move 11 21  \n"
                       "1 key back\n"
                       "2 event 7\n";
    CInputScript script;
    script.Parse("t", text, std::strlen(text));
    const std::vector<CInputScript::SEntry>& entries = script.GetEntries();
    ASSERT_EQ(entries.size(), 5u);
    // Frame order; within a frame, file order.
    const int lines[] = {4, 6, 5, 7, 3};
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].line, lines[i]);
    EXPECT_EQ(entries[0].kind, CInputScript::KIND_TOUCH);
    EXPECT_EQ(entries[0].phase, CTouch::PHASE_BEGAN);
    EXPECT_EQ(entries[0].x, 10.0f);
    EXPECT_EQ(entries[1].kind, CInputScript::KIND_KEY);
    EXPECT_EQ(entries[1].key, "back");
    EXPECT_EQ(entries[1].keyCode, CKeyCodes::KEY_BACK);
    EXPECT_EQ(entries[2].phase, CTouch::PHASE_MOVED);
    EXPECT_EQ(entries[3].kind, CInputScript::KIND_EVENT);
    EXPECT_EQ(entries[3].event, 7);
    EXPECT_EQ(entries[4].phase, CTouch::PHASE_ENDED);
    EXPECT_EQ(entries[4].x, 1.5f);
    EXPECT_EQ(entries[4].y, -2.0f);
}

TEST(InputScript, ATapNamesTheObjectToTouch)
{
    const char* text = "4 tap quit_button\n";
    CInputScript script;
    script.Parse("t", text, std::strlen(text));
    ASSERT_EQ(script.GetEntries().size(), 1u);
    EXPECT_EQ(script.GetEntries()[0].kind, CInputScript::KIND_TAP);
    EXPECT_EQ(script.GetEntries()[0].frame, 4);
    EXPECT_EQ(script.GetEntries()[0].key, "quit_button");
}

TEST(InputScript, ASizeChangeCarriesTheSizeAndABoxTheObjectsName)
{
    const char* text = "7 size 360 640\n7 box PlayButton\n7   texts \n7 texts dialog/plate\n";
    CInputScript script;
    script.Parse("t", text, std::strlen(text));
    ASSERT_EQ(script.GetEntries().size(), 4u);
    EXPECT_EQ(script.GetEntries()[0].kind, CInputScript::KIND_SIZE);
    EXPECT_EQ(script.GetEntries()[0].width, 360);
    EXPECT_EQ(script.GetEntries()[0].height, 640);
    EXPECT_EQ(script.GetEntries()[1].kind, CInputScript::KIND_BOX);
    EXPECT_EQ(script.GetEntries()[1].key, "PlayButton");
    EXPECT_EQ(script.GetEntries()[2].kind, CInputScript::KIND_TEXTS);
    EXPECT_EQ(script.GetEntries()[2].line, 3);
    EXPECT_EQ(script.GetEntries()[2].key, "");
    EXPECT_EQ(script.GetEntries()[3].kind, CInputScript::KIND_TEXTS);
    EXPECT_EQ(script.GetEntries()[3].key, "dialog/plate");
}

TEST(InputScript, AKillComesAtItsFrameOrAfterTheQuotedLine)
{
    const char* text =
        "9 kill\n1 kill-after \"Game rounds: level 1 \\\"ended\\\"\"\n12 kill-after-save 3\n14 term\n14 term now\n"
        "20 term-after \"Loading: step\"\n";
    CInputScript script;
    script.Parse("t", text, std::strlen(text));
    // Six lines give five entries because "14 term now" is refused: term takes no argument. By
    // frame the order is 1, 9, 12, 14, 20, so the kill-after of the second line becomes entry 0
    // and the kill of the first line entry 1.
    ASSERT_EQ(script.GetEntries().size(), 5u);
    EXPECT_EQ(script.GetEntries()[4].kind, CInputScript::KIND_TERM_AFTER);
    EXPECT_EQ(script.GetEntries()[4].frame, 20);
    EXPECT_EQ(script.GetEntries()[4].text, "Loading: step");
    EXPECT_EQ(script.GetEntries()[3].kind, CInputScript::KIND_TERM);
    EXPECT_EQ(script.GetEntries()[3].frame, 14);
    EXPECT_EQ(script.GetEntries()[2].kind, CInputScript::KIND_KILL_AFTER_SAVE);
    EXPECT_EQ(script.GetEntries()[2].frame, 12);
    // For kill-after-save the number behind the command lands in count; frame still holds the
    // leading 12.
    EXPECT_EQ(script.GetEntries()[2].count, 3);
    EXPECT_EQ(script.GetEntries()[0].kind, CInputScript::KIND_KILL_AFTER);
    EXPECT_EQ(script.GetEntries()[0].frame, 1);
    // The script itself contains backslash-quote pairs, which the parser turns into plain quotes.
    EXPECT_EQ(script.GetEntries()[0].text, "Game rounds: level 1 \"ended\"");
    EXPECT_EQ(script.GetEntries()[1].kind, CInputScript::KIND_KILL);
    EXPECT_EQ(script.GetEntries()[1].frame, 9);
}

TEST(InputScript, AWatchNamesTheObjectAndALogLineItsQuotedText)
{
    const char* text = "5 watch lesson_plate\n2 log \"Tutorial \\\"1\\\"\"\n7 watch-tap PlayButton\n";
    CInputScript script;
    script.Parse("t", text, std::strlen(text));
    // Sorted by frame, the log line at 2 moves ahead of the watch at 5 and the watch-tap at 7.
    // Object names go into key, quoted text into text.
    ASSERT_EQ(script.GetEntries().size(), 3u);
    EXPECT_EQ(script.GetEntries()[0].kind, CInputScript::KIND_LOG);
    EXPECT_EQ(script.GetEntries()[0].text, "Tutorial \"1\"");
    EXPECT_EQ(script.GetEntries()[1].kind, CInputScript::KIND_WATCH);
    EXPECT_EQ(script.GetEntries()[1].frame, 5);
    EXPECT_EQ(script.GetEntries()[1].key, "lesson_plate");
    EXPECT_EQ(script.GetEntries()[2].kind, CInputScript::KIND_WATCH_TAP);
    EXPECT_EQ(script.GetEntries()[2].key, "PlayButton");
}

TEST(InputScript, AutoplayAndTheStepTraceStartAtTheirFrames)
{
    const char* text = "40 trace-steps\n3 autoplay\n50 trace-delays\n";
    CInputScript script;
    script.Parse("t", text, std::strlen(text));
    // The file order is 40, 3, 50; after sorting, autoplay at frame 3 comes first.
    ASSERT_EQ(script.GetEntries().size(), 3u);
    EXPECT_EQ(script.GetEntries()[0].kind, CInputScript::KIND_AUTOPLAY);
    EXPECT_EQ(script.GetEntries()[0].frame, 3);
    EXPECT_EQ(script.GetEntries()[1].kind, CInputScript::KIND_TRACE_STEPS);
    EXPECT_EQ(script.GetEntries()[1].frame, 40);
    EXPECT_EQ(script.GetEntries()[2].kind, CInputScript::KIND_TRACE_DELAYS);
    EXPECT_EQ(script.GetEntries()[2].frame, 50);
}

TEST(InputScript, AScreenshotNamesItsFile)
{
    const char* text = "12 screenshot /tmp/run/map.png\n";
    CInputScript script;
    script.Parse("t", text, std::strlen(text));
    ASSERT_EQ(script.GetEntries().size(), 1u);
    EXPECT_EQ(script.GetEntries()[0].kind, CInputScript::KIND_SCREENSHOT);
    EXPECT_EQ(script.GetEntries()[0].frame, 12);
    // The path is written without quotes and is stored in text, not in key as object names are.
    EXPECT_EQ(script.GetEntries()[0].text, "/tmp/run/map.png");
}

// The ways beside the swaps, each once and in any order; boosters aimed at a pixel or at the hint.
TEST(InputScript, AutoplayTakesItsWays)
{
    // The expected ways are a bit mask. "boosters 236 513 give-up" sets three bits: the two
    // numbers belong to boosters and add AUTOPLAY_AIMED, then give-up adds its own.
    const struct
    {
        const char* line;
        int ways;
        float x;
        float y;
    } cases[] = {
        {"1 autoplay", 0, 0.0f, 0.0f},
        {"1 autoplay boosters", CInputScript::AUTOPLAY_BOOSTERS, 0.0f, 0.0f},
        {"1 autoplay boosters 236 513 give-up",
         CInputScript::AUTOPLAY_BOOSTERS | CInputScript::AUTOPLAY_AIMED | CInputScript::AUTOPLAY_GIVE_UP, 236.0f,
         513.0f},
        {"1 autoplay give-up boosters", CInputScript::AUTOPLAY_BOOSTERS | CInputScript::AUTOPLAY_GIVE_UP, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        CInputScript script;
        script.Parse("t", c.line, std::strlen(c.line));
        ASSERT_EQ(script.GetEntries().size(), 1u);
        EXPECT_EQ(script.GetEntries()[0].kind, CInputScript::KIND_AUTOPLAY);
        // An autoplay entry keeps its mask in count, the field that holds a plain number for
        // kill-after-save.
        EXPECT_EQ(script.GetEntries()[0].count, c.ways);
        // Without AUTOPLAY_AIMED no position was given, so x and y are not compared.
        if ((c.ways & CInputScript::AUTOPLAY_AIMED) == 0)
            continue;
        EXPECT_EQ(script.GetEntries()[0].x, c.x);
        EXPECT_EQ(script.GetEntries()[0].y, c.y);
    }
}

TEST(InputScript, BadLinesAreLoggedWithTheirNumberAndSkipped)
{
    // Covers missing, surplus and malformed arguments for the commands. Matching is
    // case-sensitive: "key BACK" and "Texts" fail although "key back" and "texts" are accepted.
    // Event 8 and -1 are refused while 7 is accepted above. Coordinates must be plain finite
    // numbers, so nan, inf and 1e9 fail, and a frame must be a whole number of at least 1 that
    // does not overflow. Quoted text needs both quotes, nothing behind them and known escapes.
    const char* bad[] = {
        "0 down 1 2",
        "-1 down 1 2",
        "x down 1 2",
        "1 sideways 1 2",
        "1 down 1",
        "1 down 1 2 3",
        "1 down a 2",
        "1 down nan 2",
        "1 down inf 2",
        "1 down 1e9 2",
        "1 key",
        "1 key a b",
        "1 key Escape",
        "1 key BACK",
        "1 event 8",
        "1 event -1",
        "1 event x",
        "1",
        "99999999999 down 1 2",
        "1.5 down 1 2",
        "1 text",
        "1 text abc",
        "1 text \"abc",
        "1 text \"a\" b",
        "1 text \"a\\x\"",
        "1 tap",
        "1 tap a b",
        "1 size 360",
        "1 size 0 640",
        "1 size 360 -1",
        "1 size 360 99999",
        "1 size a 640",
        "1 size 1.5 2",
        "1 box",
        "1 box a b",
        "1 screenshot",
        "1 screenshot a b",
        "1 texts a b",
        "1 Texts",
        "1 kill now",
        "1 kill-after",
        "1 kill-after \"\"",
        "1 kill-after words",
        "1 term-after",
        "1 term-after \"\"",
        "1 term-after words",
        "1 kill-after-save",
        "1 kill-after-save 0",
        "1 kill-after-save two",
        "1 kill-after-save 2 3",
        "1 watch",
        "1 watch a b",
        "1 log",
        "1 log \"\"",
        "1 log words",
        "1 autoplay now",
        "1 autoplay boosters boosters",
        "1 autoplay give-up give-up",
        "1 autoplay boosters 1",
        "1 autoplay boosters 1 x",
        "1 trace-steps all",
        "1 trace-delays all",
        "1 watch-tap",
    };
    for (const char* line : bad)
    {
        SCOPED_TRACE(line);
        const std::string text = std::string("1 down 1 1\n") + line + "\n2 up 1 1\n";
        // The capture must exist before Parse runs, since the error is logged during parsing.
        LogCapture log(CLog::LEVEL_ERROR);
        CInputScript script;
        script.Parse("bad.txt", text.c_str(), text.size());
        EXPECT_EQ(script.GetEntries().size(), 2u);
        EXPECT_EQ(script.GetSkippedLines(), 1);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains("bad.txt")) << log.Messages()[0];
        EXPECT_TRUE(log.Contains("line 2")) << log.Messages()[0];
    }
}

TEST(InputScript, TextLinesCarryTheirQuotedTextAsItStands)
{
    // Inside the quotes, backslash-quote becomes a quote and a double backslash becomes one
    // backslash. Spaces before the closing quote stay part of the text, and those after it are
    // dropped. An empty text is allowed here, unlike for log or kill-after. The last line checks
    // that UTF-8 bytes pass through unchanged.
    const char* text = "1 text \"sam\"\n"
                       "2   text   \"a \\\"b\\\" \\\\ ; $(id)  \"  \n"
                       "3 text \"\"\n"
                       "4 text \"caf\xc3\xa9\"\n";
    CInputScript script;
    script.Parse("t", text, std::strlen(text));
    const std::vector<CInputScript::SEntry>& entries = script.GetEntries();
    // This also guards the loop below, which uses the entry index to read the expected array of
    // four.
    ASSERT_EQ(entries.size(), 4u);
    const char* expected[] = {"sam", "a \"b\" \\ ; $(id)  ", "", "caf\xc3\xa9"};
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ(entries[i].kind, CInputScript::KIND_TEXT);
        EXPECT_EQ(entries[i].text, expected[i]);
    }
}

TEST(InputScript, ANulInsideALineSpoilsOnlyThatLine)
{
    const char raw[] = "1 down 1 1\n1 do\0wn 1 1\n2 up 1 1";
    // The length comes from sizeof, less the closing NUL. Measured with strlen, the text would end
    // at "1 do" and the last line would never reach the parser.
    const std::string text(raw, sizeof(raw) - 1);
    LogCapture log(CLog::LEVEL_ERROR);
    CInputScript script;
    script.Parse("nul", text.data(), text.size());
    // The lines before and after the NUL are kept; the line holding it is the one skipped.
    EXPECT_EQ(script.GetEntries().size(), 2u);
    EXPECT_EQ(script.GetSkippedLines(), 1);
}

TEST(InputScript, EntriesAreHandedOutOnceWhenTheirFrameComes)
{
    const char* text = "1 down 1 1\n3 up 1 1\n3 event 1\n";
    CInputScript script;
    script.Parse("t", text, std::strlen(text));
    // Next returns one entry per call, so a caller repeats it for a frame until it gets null.
    // Frame 1 has one entry, and the second call finds nothing.
    EXPECT_NE(script.Next(1), nullptr);
    EXPECT_EQ(script.Next(1), nullptr);
    // The next entry waits for frame 3, so frame 2 gets null and the entry stays in line.
    EXPECT_EQ(script.Next(2), nullptr);
    const CInputScript::SEntry* up = script.Next(3);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->kind, CInputScript::KIND_TOUCH);
    // Frame 3 has two entries, the touch and then the event. With both taken, even frame 100 gets
    // nothing: a consumed entry doesn't come back.
    ASSERT_NE(script.Next(3), nullptr);
    EXPECT_EQ(script.Next(100), nullptr);
}

TEST(InputScript, LoadReadsFilesAndRefusesMissingOnes)
{
    TempFolder folder;
    CInputScript script;
    EXPECT_TRUE(script.Load(folder.Write("in.txt", "1 down 1 2\n").c_str()));
    EXPECT_EQ(script.GetEntries().size(), 1u);
    CInputScript empty;
    // An empty file is a valid script without entries, so Load succeeds. A false result is kept
    // for a file that can't be read, and the log then names its path.
    EXPECT_TRUE(empty.Load(folder.Write("empty.txt", "").c_str()));
    EXPECT_TRUE(empty.GetEntries().empty());
    LogCapture log(CLog::LEVEL_ERROR);
    CInputScript missing;
    EXPECT_FALSE(missing.Load((folder.Path() + "absent.txt").c_str()));
    EXPECT_TRUE(log.Contains("absent.txt"));
}
