// Helpers for the tests that run the grell executable as a player would.
#pragma once

#include "core/image/CPngDecoder.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "json/CJsonParser.h"
#include "jsonrpctest/TestBackend.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GrellSessionSupport
{
// The test data's level folder, ending in a slash.
extern const std::string LEVELS;

// A script from the menu: Play, station 1 (its centre on a 540 x 960 screen), its dialog's Play,
// the goals banner cut short, the swaps that win level 1 (seed 1), and its success dialog closed
// at frame 1250; back on the map the portrait then flies from station 1 to 2.
extern const char WIN_LEVEL_ONE[];

struct SRun
{
    int status = -1;
    std::string output;
    std::string errors;
};

// The decoded screenshot, or an image without pixels.
struct SShot
{
    explicit SShot(const std::string& path) : bytes(ReadAll(path)), decoder(Data(), Size()) {}
    unsigned char* Data() { return reinterpret_cast<unsigned char*>(bytes.data()); }
    unsigned int Size() const { return static_cast<unsigned int>(bytes.size()); }
    const CImage& Image() { return *decoder.GetImage(); }

    std::string bytes;
    CPngDecoder decoder;
};

// A loopback port nobody listens on, the same one for the whole process; 0 when none could be had.
int ClosedPort();
// The shipped backend configuration with its port replaced.
std::string ConfigNamingPort(int port);
// A bundle copy in the folder: links to the shipped bundle's entries, and a backend
// configuration of its own naming the port.
std::string MakeBundle(const TempFolder& folder, int port);
// The levels a bundle copy replaces: (id, level file).
using LevelFiles = std::vector<std::pair<int, std::string>>;
// The bundle's level data (the game services' file) with each of the given levels replaced.
std::string LevelDataWithLevels(const LevelFiles& levels);
// A full copy of the bundle with each of the given levels replaced, in the level files and in
// the game services' level data, and whose backend configuration names the port: for runs
// without a backend, or with one that serves the bundle's level data as it stands.
std::string MakeBundleWithLevels(const TempFolder& folder, int port, const LevelFiles& levels);
// The same copy naming the backend's port; the backend then serves the copy's level data as its
// static level file. Empty when the backend does not take it.
std::string MakeBundleWithLevels(const TempFolder& folder, TestBackend& backend, const LevelFiles& levels);
// Runs grell on the bundle with the folder's "data" as documents folder; the environment is
// put before the command ("env -u DISPLAY"). Arguments are not quoted, so tests keep to plain
// paths. A window that opened at another size than it asked fails the test, naming both.
SRun RunGrell(const TempFolder& folder, const std::string& bundle, const std::string& arguments,
              const std::string& environment = std::string());
// The same on the shipped bundle.
SRun RunShippedGrell(const TempFolder& folder, const std::string& arguments,
                     const std::string& environment = std::string());
// The same, killed (SIGKILL) when it has not ended within the seconds given: a run that hangs fails
// with status HUNG instead of holding the test until ctest's own limit.
constexpr int HUNG = 137;
SRun RunShippedGrellWithin(const TempFolder& folder, const std::string& arguments, int seconds,
                           const std::string& environment = std::string());
// Runs grell on the shipped bundle as RunShippedGrellWithin does, but started with SIGTERM blocked,
// as a launcher may hand it over, and with the environment's entries ("NAME=VALUE") added, the log
// level among them. With termAtOnce, SIGTERM is sent right after the start: it reaches the game as
// soon as the game can take it, however early. A signal's death is 128 + its number.
SRun RunShippedGrellTermed(const TempFolder& folder, const std::string& arguments, bool termAtOnce, int seconds,
                           const std::vector<std::string>& environment = {});
// Starts grell as RunGrell does and kills it with SIGKILL the given time after its start or,
// when a file is named, after the run has written that file.
void RunGrellKilledAfter(const TempFolder& folder, const std::string& bundle, const std::string& arguments,
                         int milliseconds, const std::string& written = std::string());
bool Contains(const std::string& text, const std::string& part);
// Whether the standard error holds a report of AddressSanitizer, LeakSanitizer or
// UndefinedBehaviorSanitizer.
bool HasSanitizerReport(const std::string& errors);
int Occurrences(const std::string& text, const std::string& part);
// A kept file of the player (0: without an account), as the game reads it; empty when missing.
std::string KeptText(const TempFolder& folder, const char* name, long long userId = 0);
// Writes a kept file of the player as the game writes it; false when it could not.
bool Keep(const TempFolder& folder, const char* name, const std::string& text, long long userId = 0);
// A bundle level's file with its moves replaced, written into the folder as levelN.json; empty
// when the level's moves are not found.
std::string LevelWithMoves(const TempFolder& folder, int id, int moves);
// The moves the level screen shows, read from the "text" line that follows the last
// "box Turns" line a run printed ("N box Turns" then "N texts Turns"); -1 when there is none.
int MovesShown(const std::string& output);
// The accounts file of a device whose account (with this password) is the backend's user.
std::string AccountsFile(long long id, const std::string& password);
// A player the backend knows, with levels 1 to lastWon won and the gold bars given: a first run
// makes the account, the next one keeps the levels won. 0 when any step failed. With level 3 the
// last open, the gold-bars lesson that greeted it is kept as seen, as a player who won level 2
// in play has seen it; else it would stand at every start of the map.
long long PlayerWithLevelsWon(TestBackend& backend, const TempFolder& folder, const std::string& bundle, int goldBars,
                              int lastWon = 2);
// Levels 1 to last won with three stars, as the game keeps them (for the player, 0: without an
// account) before it has synchronised them: the map opens the level after them.
bool KeepLevelsWon(const TempFolder& folder, int last, long long userId = 0);
// The lessons of these groups ("7" or "7,10") kept as done.
bool KeepLessonsDone(const TempFolder& folder, const std::string& groups);
bool IsWholeJson(const std::string& text);
// The file's last change, or the epoch while it is missing.
std::filesystem::file_time_type LastChange(const std::string& path);
// The RGBA pixel; a pixel outside the screenshot (or of one without pixels) fails the test,
// naming the sizes, and reads as black and clear.
const unsigned char* PixelAt(SShot& shot, int x, int y);
bool Near(const unsigned char* pixel, int r, int g, int b);
// Pixels of the region that differ between two screenshots of the same size; a region outside
// either fails the test and counts -1.
int DifferingPixels(SShot& first, SShot& second, int left, int top, int right, int bottom);
// Starts grell as RunGrell does, sends it SIGTERM (the user quits) once ready() holds, and waits
// for it to end. A run that never gets ready or never ends is killed and fails the test.
SRun RunGrellQuitWhen(const TempFolder& folder, const std::string& bundle, const std::string& arguments,
                      const std::function<bool()>& ready, const std::string& environment = std::string());
// A profile of the stand-in social network, as its file and the backend's control path take it:
// the player of that id and name, with the friends of those ids, each a player of the game. The
// profile has a name and no first name: the player's shown name is the profile's name.
std::string FacebookProfile(const std::string& id, const std::string& name, const std::vector<std::string>& friends);
// Signs the player in as the network's sign-in would, so that the backend knows its account and
// its friends know it; the game's own sign-in later reaches the same account. The session key
// goes to key when one is given. The account, or 0 when the sign-in failed.
long long FacebookSignIn(TestBackend& backend, const std::string& id, std::string* key = nullptr);
// JSON text of the string, for the backend's control paths.
std::string Quoted(const std::string& text);
// The backend's answer on one of its control paths, empty when it does not answer.
std::string Control(TestBackend& backend, const std::string& method, const std::string& target,
                    const std::string& body = std::string());

// A window's size in pixels.
struct SSize
{
    int width;
    int height;
};

// "320x480".
std::string SizeName(const SSize& size);
// Pixels per unit of the portrait column the screens are authored in (1080 x 1920 units), which
// is fitted whole into the window: 0.25 at 320 x 480, 0.5 at 540 x 960.
float ColumnScale(const SSize& size);
// " -w WIDTH -h HEIGHT": grell's window at that size.
std::string WindowArguments(const SSize& size);
// A touch down and up at the centre of a board cell: the board stands at the window's centre,
// 135 units a cell.
std::string TapCell(int frame, const SSize& size, int column, int row);

// An object's box on screen in pixels, as a run's "box" script line prints it.
struct SBox
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    // For a text: the size it is drawn at, in pixels (0: not a text).
    float textSize = 0.0f;
    // False for "box NAME none" (the object was not shown) or a box never printed.
    bool found = false;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    float Area() const { return Width() * Height(); }
    float CentreX() const { return (left + right) * 0.5f; }
    float CentreY() const { return (top + bottom) * 0.5f; }
    bool HoldsPoint(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    // Half a pixel for the rounding of the shares.
    bool Holds(const SBox& inner) const
    {
        return inner.left >= left - 0.5f && inner.top >= top - 0.5f && inner.right <= right + 0.5f &&
               inner.bottom <= bottom + 0.5f;
    }
};

// A "box NAME LEFT TOP RIGHT BOTTOM [text SIZE]" or "box NAME none" line; false for any other.
bool ParseBoxLine(const std::string& line, std::string& name, SBox& box);
// The boxes found, by the order of their lines; objects not shown are left out.
std::vector<std::pair<std::string, SBox>> Boxes(const std::string& output);
// The last box found under each name.
std::map<std::string, SBox> BoxesByName(const std::string& output);
// The box of the nth "box NAME" line (they come in the order of their frames); not found when
// fewer were printed or that one was not shown.
SBox BoxOf(const std::string& output, const std::string& name, int nth = 1);
// The box of the last "box NAME" line; not found when none was printed or it was not shown.
SBox LastBoxOf(const std::string& output, const std::string& name);
std::string Describe(const SBox& box);
bool Overlap(const SBox& a, const SBox& b);
// Found and whole inside the window, half a pixel allowed for rounding.
bool Inside(const SBox& box, const SSize& size);
// What a "watch NAME" script line printed: the object's box as each frame that changed it started.
struct SWatched
{
    int frame = 0;
    SBox box;
};
// The "watch FRAME NAME ..." lines of that name, in frame order.
std::vector<SWatched> Watched(const std::string& output, const std::string& name);
// The box the object had as the frame started, by its watch lines; not found before its first.
SBox WatchedAt(const std::vector<SWatched>& watched, int frame);
// The first frame from which the object was whole inside the window; 0 when it never was.
int FirstFrameInside(const std::vector<SWatched>& watched, const SSize& size, int from = 0);
// The frame of the first "log FRAME LINE" line whose line holds the part; 0 when none does.
int LoggedAt(const std::string& output, const std::string& part);
// A parsed JSON text; Root is null when the text is no whole JSON.
struct SJson
{
    explicit SJson(const std::string& text);
    const Json::CJsonNode* Root() const { return valid ? parser->GetRoot() : nullptr; }

    std::unique_ptr<Json::CJsonParser> parser;
    bool valid = false;
};
// The object's member of that name; null when it is no object or has none.
const Json::CJsonNode* Member(const Json::CJsonNode* object, const char* name);
// The node's whole number, or otherwise when it holds none.
long long Integer(const Json::CJsonNode* node, long long otherwise = -1);
long long Integer(const Json::CJsonNode* object, const char* name, long long otherwise = -1);
// The array's elements; none when it is no array.
std::vector<const Json::CJsonNode*> Elements(const Json::CJsonNode* array);
} // namespace GrellSessionSupport
