#pragma once
// Scripted input for runs without a person: one entry per line, "FRAME down|move|up X Y"
// (one finger, render-buffer pixels), "FRAME key NAME" (a press and release of the key of
// that name: "back", "menu" or a development key), FRAME text "WORDS" (typed into the open
// text field; inside the quotes a backslash makes the next quote or backslash plain) or
// "FRAME event N" (a life-cycle event), "FRAME tap NAME" (down and up at the centre of the
// part inside the window of the first visible object of that name; nothing, with the reason
// logged, when none of it is inside or a modal dialog above it holds the input), "FRAME size W H" (the window resized
// to W x H render-buffer pixels, as a person resizing it would), "FRAME box NAME" (prints where the first visible
// object of that name is drawn: "box NAME LEFT TOP RIGHT BOTTOM" in render-buffer pixels, followed by "text SIZE", the
// size it prints at in those pixels, for an object that holds a text; or "box NAME none") or "FRAME texts" (prints
// every shown text the same way, one "text LEFT TOP RIGHT BOTTOM SOURCE" line each, SOURCE its localization key or
// literal text to the end of the line; "FRAME texts NAME" only those under the first visible object of that name, or
// "texts NAME none"), "FRAME kill" (the run is killed with SIGKILL as that frame starts, as a
// system that ends it would) or FRAME kill-after "TEXT" (from that frame on, the run is killed
// with SIGKILL right after it logs a line holding TEXT), FRAME term-after "TEXT" (likewise with SIGTERM, once) or
// "FRAME kill-after-save N" (the run is killed with SIGKILL right after the N-th kept file of the documents folder
// written whole from that frame on, each said on the standard error as "save N (frame F): PATH"), "FRAME watch NAME"
// (from that frame on, as each frame starts, prints "watch FRAME NAME LEFT TOP RIGHT BOTTOM" or "watch FRAME NAME none"
// for the first visible object of that name whenever that differs from its last such line: what showed at every frame,
// not only at one), "FRAME watch-tap NAME" (the same for whether a tap on it would reach it: "tappable FRAME NAME
// yes" or "tappable FRAME NAME no, REASON") or FRAME log "TEXT" (from that frame on, each log line holding TEXT is also
// printed on the standard output as "log FRAME LINE", in order with the other lines there), "FRAME autoplay" (from that
// frame on, whenever the level's board waits for the player's move and no dialog holds the input, the hinted swap is
// swiped: down on the piece that moves, a move onto its neighbour the next frame and up there the frame after; "FRAME
// autoplay boosters" first uses, once each, every booster on the level's panel that shows a count above 0: tapped,
// aimed at the hinted piece, or at pixel X Y with "boosters X Y", once its confirm panel stands, then accepted;
// "give-up" beside them also taps the offer's "Give up" whenever the level is out of moves) or "FRAME trace-steps"
// (from that frame on, prints "step FRAME start NAME" and "step FRAME end NAME" on the standard output as each playback
// step of the game starts and ends, NAME as the step names its class) or "FRAME trace-delays" (from that frame on,
// prints "screen FRAME NAME" as the screen shown changes and "delay FRAME start|end|late SCREEN WHAT" for the timers
// the screens start and the dialogs their firing opens: see CDelayTrace) or "FRAME screenshot FILE" (that frame is
// written to FILE as PNG, as --screenshot writes the last one). Frames count from 1, the first drawn frame; blank lines
// and lines starting with "#" are passed over. A line that does not read is logged with its number and skipped.

#include "core/platform/CTouch.h"

#include <string>
#include <vector>

class CInputScript
{
public:
    enum EKind
    {
        KIND_TOUCH = 0,
        KIND_KEY = 1,
        KIND_EVENT = 2,
        KIND_TEXT = 3,
        KIND_TAP = 4,
        KIND_SIZE = 5,
        KIND_BOX = 6,
        KIND_TEXTS = 7,
        KIND_KILL = 8,
        KIND_KILL_AFTER = 9,
        KIND_KILL_AFTER_SAVE = 10,
        KIND_WATCH = 11,
        KIND_LOG = 12,
        // SIGTERM at the frame's start, as the system's request to end sends it: the run ends
        // through the application's termination, as a closed window ends it.
        KIND_TERM = 13,
        KIND_AUTOPLAY = 14,
        KIND_TRACE_STEPS = 15,
        // SIGTERM right after a log line holding the text: a quit at a moment no frame marks.
        KIND_TERM_AFTER = 16,
        KIND_TRACE_DELAYS = 17,
        KIND_WATCH_TAP = 18,
        KIND_SCREENSHOT = 19,
    };

    // Autoplay's ways beside the swaps; aimed boosters take the entry's position.
    enum EAutoplayWay
    {
        AUTOPLAY_BOOSTERS = 1,
        AUTOPLAY_AIMED = 2,
        AUTOPLAY_GIVE_UP = 4,
    };

    struct SEntry
    {
        int frame = 0;
        EKind kind = KIND_TOUCH;
        int line = 0;
        // Touches: CTouch::PHASE_BEGAN, PHASE_MOVED or PHASE_ENDED, and the position.
        int phase = CTouch::PHASE_BEGAN;
        float x = 0.0f;
        float y = 0.0f;
        // Sizes: the width and height.
        int width = 0;
        int height = 0;
        // Keys: the name and its engine key code; taps, boxes, texts and watches: the object's name.
        std::string key;
        int keyCode = -1;
        // Events: an ESystemEvent value.
        int event = 0;
        // Text: what is typed, UTF-8; the line a kill or a term waits for, or that a log line holds to be
        // printed; the file a screenshot is written to.
        std::string text;
        // The kept file written whole a kill waits for, counted from its frame: 1 the first; for
        // autoplay, its AUTOPLAY_ ways.
        int count = 0;
    };

    // False (logged) when the file cannot be read; bad lines only skip themselves.
    bool Load(const char* path);
    // Reads the text; name appears in the messages. Entries are kept in frame order, lines of
    // one frame in file order.
    void Parse(const char* name, const char* text, size_t length);

    // The next entry due by the given frame, or null; each entry is handed out once.
    const SEntry* Next(int frame);

    const std::vector<SEntry>& GetEntries() const { return entries; }
    int GetSkippedLines() const { return skippedLines; }

private:
    bool ParseLine(const std::string& line, SEntry& entry) const;

    std::vector<SEntry> entries;
    size_t nextEntry = 0;
    int skippedLines = 0;
};
