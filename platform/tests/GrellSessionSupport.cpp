// Runs of the grell executable for the session tests: bundle copies, kept files, screenshots and
// the loopback backend's control paths.
#include "GrellSessionSupport.h"

#include "coretest/ReadAll.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace GrellSessionSupport
{
// The trailing slash lets a test append a bare file name. The string is built during static
// initialisation, so another source file's global initialiser must not rely on it.
const std::string LEVELS = std::string(GRELL_TEST_DATA_DIR) + "/levels/";

// Entries read as a frame, an action, then a button name or a position, the form TapCell also
// writes. The positions suit a 540 x 960 window: there TapCell's formula puts column 2, rows 6 and
// 7, at about (169, 649) and (169, 716), the two cells pressed last. Other sizes need other
// positions.
const char WIN_LEVEL_ONE[] = "80 tap PlayButton\n"
                             "150 down 270 843\n152 up 270 843\n"
                             "220 tap PlayButton\n"
                             "280 down 270 100\n281 up 270 100\n"
                             "370 down 169 649\n372 up 169 649\n"
                             "380 down 169 716\n382 up 169 716\n"
                             "1250 tap CloseButton\n";

// Bound, never listening, and kept for the process's life: a connection is refused, and no other
// process (test binaries run side by side) can be handed the port meanwhile, as it could once it
// was closed again. Not inherited by the runs of the game.
int ClosedPort()
{
    // The static runs the lambda once, so later calls answer the same port and the socket stays
    // open behind it. A failed first attempt is kept as well: the answer is then 0 for the rest of
    // the process.
    static const int port = []
    {
        const int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The port is still zero from the initialiser, which makes bind pick a free one;
        // getsockname then overwrites the address with the port actually chosen.
        if (holder < 0 || ::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        {
            if (holder >= 0)
                ::close(holder);
            return 0;
        }
        return static_cast<int>(ntohs(address.sin_port));
    }();
    return port;
}

// The shipped backend configuration with its port replaced.
std::string ConfigNamingPort(int port)
{
    std::string config = ReadAll(std::string(GRELL_RES_DIR) + "/derar_config.json");
    const size_t key = config.find("\"port\"");
    // The value has to be a quoted string: in "port": "8080" the two quotes found after the colon
    // enclose 8080, and what lies between them is replaced.
    const size_t open = config.find('"', config.find(':', key));
    const size_t close = config.find('"', open + 1);
    // A failed search hands npos on to the next, so one check after the three is enough. The
    // opening quote needs its own test because npos + 1 wraps to 0, and the closing search would
    // then find the first quote of the file.
    if (key == std::string::npos || open == std::string::npos || close == std::string::npos)
        return std::string();
    return config.replace(open + 1, close - open - 1, std::to_string(port));
}

// A bundle copy in the folder: links to the shipped bundle's entries, and a backend
// configuration of its own naming the port.
std::string MakeBundle(const TempFolder& folder, int port)
{
    const std::string bundle = folder.Path() + "res/";
    std::filesystem::create_directories(bundle);
    // Entries of the top level are linked, directories as a whole, so writing below one of them
    // would change the shipped bundle. The shipped path has to be absolute, as a relative link
    // target is resolved from the folder holding the link.
    for (const auto& entry : std::filesystem::directory_iterator(GRELL_RES_DIR))
    {
        // Left out here so that the write below creates a real file; through a link it would
        // overwrite the shipped configuration.
        if (entry.path().filename() != "derar_config.json")
            std::filesystem::create_symlink(entry.path(), bundle + entry.path().filename().string());
    }
    folder.Write("res/derar_config.json", ConfigNamingPort(port));
    return bundle;
}

namespace
{
// A window run's script and pixel checks are placed for the size it asks: a window opened at
// another size (a display too small, or one that answered wrong) fails the test, saying so.
void ExpectTheWindowAsked(const std::string& errors)
{
    // Runs that print no such line, as when no window opens, pass unchecked. Failures are added
    // without stopping, so the caller still gets its run back with status and output.
    std::istringstream lines(errors);
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t at = line.find("window: asked ");
        if (at == std::string::npos)
            continue;
        int asked[2] = {0, 0};
        int opened[2] = {0, 0};
        const size_t openedAt = line.find("opened at ", at);
        // The order matters: the position of the second half is tested for npos before it is used
        // as an offset into the line.
        if (std::sscanf(line.c_str() + at, "window: asked %d x %d", &asked[0], &asked[1]) != 2 ||
            openedAt == std::string::npos ||
            std::sscanf(line.c_str() + openedAt, "opened at %d x %d", &opened[0], &opened[1]) != 2)
        {
            ADD_FAILURE() << "unreadable window line: " << line;
            continue;
        }
        if (asked[0] != opened[0] || asked[1] != opened[1])
            ADD_FAILURE() << "the window opened at " << opened[0] << " x " << opened[1] << ", not at the " << asked[0]
                          << " x " << asked[1] << " asked: " << line;
    }
}
} // namespace

// Arguments are not quoted, so tests keep to plain paths.
namespace
{
// The shell joins everything into one command, so a wrapper must end in a space, and the output
// files of an earlier run in the same folder are overwritten. The log level stands after the
// test's variables and the last assignment of a name wins, so a test cannot change it here.
SRun RunGrellBehind(const std::string& wrapper, const TempFolder& folder, const std::string& bundle,
                    const std::string& arguments, const std::string& environment)
{
    const std::string out = folder.Path() + "stdout.txt";
    const std::string err = folder.Path() + "stderr.txt";
    const std::string command = environment + " GRELL_LOG=info " + wrapper + GRELL_EXECUTABLE + " --res " + bundle +
                                " --data " + folder.Path() + "data " + arguments + " > " + out + " 2> " + err;
    SRun run;
    const int result = std::system(command.c_str());
    // Anything but a normal exit of the shell becomes -1, including a failure of system itself, so
    // it can't be taken for a successful 0.
    run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    run.output = ReadAll(out);
    run.errors = ReadAll(err);
    ExpectTheWindowAsked(run.errors);
    return run;
}
} // namespace

SRun RunGrell(const TempFolder& folder, const std::string& bundle, const std::string& arguments,
              const std::string& environment)
{
    return RunGrellBehind(std::string(), folder, bundle, arguments, environment);
}

SRun RunShippedGrell(const TempFolder& folder, const std::string& arguments, const std::string& environment)
{
    return RunGrell(folder, GRELL_RES_DIR, arguments, environment);
}

SRun RunShippedGrellWithin(const TempFolder& folder, const std::string& arguments, int seconds,
                           const std::string& environment)
{
    // coreutils' timeout answers 128 + 9 for a run it had to kill.
    return RunGrellBehind("timeout --signal=KILL " + std::to_string(seconds) + " ", folder, GRELL_RES_DIR, arguments,
                          environment);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Address, leak and thread reports carry the word Sanitizer in their headings, while the undefined
// behaviour checks print lines with "runtime error:" and may not name a sanitizer at all.
bool HasSanitizerReport(const std::string& errors)
{
    return Contains(errors, "Sanitizer") || Contains(errors, "runtime error:");
}

// A kept file of the player without an account, as the game reads it; empty when missing.
std::string KeptText(const TempFolder& folder, const char* name, long long userId)
{
    // This has to be the folder the runs are given with --data, or the test would look at files
    // the game never touches.
    const Vedozorari::CSDPersistenceManager persistence((folder.Path() + "data/").c_str(), false);
    std::string text;
    return persistence.LoadText(name, text, userId) ? text : std::string();
}

// The folder is created first because a test may place files before the first run. Writing goes
// through the same persistence class KeptText reads with, so name and user id must match for the
// text to be found again.
bool Keep(const TempFolder& folder, const char* name, const std::string& text, long long userId)
{
    std::filesystem::create_directories(folder.Path() + "data");
    const Vedozorari::CSDPersistenceManager persistence((folder.Path() + "data/").c_str(), false);
    return persistence.SaveText(name, text.c_str(), static_cast<unsigned int>(text.size()), userId);
}

// Writes ids 1 to last without gaps, each with the same score and three stars. With last 2 the
// list holds ids 1 and 2 parted by a comma; with last 0 the loop is skipped and an empty list is
// kept.
bool KeepLevelsWon(const TempFolder& folder, int last, long long userId)
{
    std::string played = "[";
    for (int id = 1; id <= last; ++id)
        played += std::string(id > 1 ? "," : "") + "{\"id\":" + std::to_string(id) +
                  ",\"score\":1000,\"stars\":3,\"locked\":false,\"unlockTime\":0}";
    return Keep(folder, "pending-syncronizations.dat", played + "]", userId);
}

// The groups are pasted between the brackets unchanged, so several are given as comma-separated
// numbers, such as "4,5".
bool KeepLessonsDone(const TempFolder& folder, const std::string& groups)
{
    return Keep(folder, "TutorialProgression.dat", "{\"completeTutorialIds\":[" + groups + "]}");
}

// Replaces just the digits after the key: with moves 3, "numberOfTurns": 25 becomes
// "numberOfTurns": 3. The changed copy goes into the test's folder and the shipped level stays as
// it was. An empty string means that no number was found to replace.
std::string LevelWithMoves(const TempFolder& folder, int id, int moves)
{
    const std::string name = "level" + std::to_string(id) + ".json";
    std::string level = ReadAll(std::string(GRELL_RES_DIR) + "/levels/" + name);
    const std::string key = "\"numberOfTurns\": ";
    const size_t at = level.find(key);
    // A missing key is passed on as npos instead of being added to, which would wrap round to a
    // small, plausible offset.
    const size_t end = at == std::string::npos ? at : level.find_first_not_of("0123456789", at + key.size());
    if (end == std::string::npos || end == at + key.size())
        return std::string();
    return folder.Write(name, level.replace(at + key.size(), end - at - key.size(), std::to_string(moves)));
}

// Reads the last Turns box printed, since the output may hold several, and takes the first text
// line after it. For "text 500 40 560 90 25" the answer is 25. Any other shape gives -1, which no
// real count can be, as a minus sign is refused too.
int MovesShown(const std::string& output)
{
    const size_t box = output.rfind("box Turns ");
    if (box == std::string::npos)
        return -1;
    const size_t line = output.find("\ntext ", box);
    if (line == std::string::npos)
        return -1;
    // Starts past the newline that the search matched. When the text line is the last one and has
    // no newline, the length comes out huge and substr cuts it to what is left.
    std::istringstream words(output.substr(line + 1, output.find('\n', line + 1) - line - 1));
    std::string word;
    float edge = 0;
    std::string moves;
    // The four numbers before the count are read into one variable just to step over them. A
    // further word after the count fails the line, so a longer text that merely begins with a
    // number is not accepted.
    if (!(words >> word >> edge >> edge >> edge >> edge >> moves) || words >> word)
        return -1;
    for (char c : moves)
    {
        if (c < '0' || c > '9')
            return -1;
    }
    return moves.empty() ? -1 : std::atoi(moves.c_str());
}

// Two accounts: an empty one with user id 0, and the active one, named after its id, so id 7 gives
// Player7. The password is pasted in without escaping and must hold no quote or backslash.
std::string AccountsFile(long long id, const std::string& password)
{
    const std::string user = std::to_string(id);
    return "{\"fileVersion\":1,\"activeAccountUserId\":" + user +
           ",\"accounts\":[{\"userName\":\"EmptyAccount\",\"userEmail\":\"@GENERATE@\",\"userPassword\":"
           "\"Zq4Rt8Wm1N\",\"coreUserId\":0,\"selectableAvatarId\":0},{\"userName\":\"Player" +
           user + "\",\"userEmail\":\"@GENERATE@\",\"userPassword\":\"" + password + "\",\"coreUserId\":" + user +
           ",\"selectableAvatarId\":0}]}";
}

// The order carries the result: a first run makes the account, the backend's store tells its id,
// the progress and balance are set for that id, and a second run starts with them in place. A
// failure at any step answers 0, so a test has to check for it.
long long PlayerWithLevelsWon(TestBackend& backend, const TempFolder& folder, const std::string& bundle, int goldBars,
                              int lastWon)
{
    if (RunGrell(folder, bundle, "--headless --frames 240").status != 0)
        return 0;
    const std::string store = Control(backend, "GET", "/_control/store");
    const size_t accounts = store.find("\"accounts\": [");
    // 13 is the length of the key with its space and bracket, so the conversion starts at the
    // first list entry; an empty list converts to 0. The backend should be a fresh one, as the
    // first account listed is taken for this player.
    const long long player = accounts == std::string::npos ? 0 : std::atoll(store.c_str() + accounts + 13);
    // The conditions run left to right and stop at the first failure, so the second run comes
    // after everything is set. The lesson file is kept just when exactly two levels are won, and
    // under Keep's default user id, not the player's.
    if (player == 0 || !KeepLevelsWon(folder, lastWon, player) || (lastWon == 2 && !KeepLessonsDone(folder, "4")) ||
        Control(backend, "POST", "/_control/balance",
                "{\"user\":" + std::to_string(player) + ",\"soft\":1000,\"hard\":" + std::to_string(goldBars) + "}")
            .empty() ||
        RunGrell(folder, bundle, "--headless --frames 240").status != 0)
        return 0;
    return player;
}

// Empty text is refused before the parser sees it. After that the read must succeed, the parser
// must call its result valid and there must be a root node.
bool IsWholeJson(const std::string& text)
{
    Json::CJsonParser parser;
    return !text.empty() &&
           Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                   static_cast<int>(text.size())) &&
           parser.IsValid() && parser.GetRoot() != nullptr;
}

namespace
{
// The format test belongs here because PixelAt steps four bytes per pixel; another layout would
// give wrong colours or reach past the buffer.
bool HoldsPixel(const CImage& image, int x, int y)
{
    return image.pixels != nullptr && image.format == CImage::FORMAT_RGBA8888 && x >= 0 && y >= 0 && x < image.width &&
           y < image.height;
}
} // namespace

const unsigned char* PixelAt(SShot& shot, int x, int y)
{
    // Black and clear: the test has failed already, and the pixel matches no drawn colour.
    static const unsigned char outside[4] = {0, 0, 0, 0};
    const CImage& image = shot.Image();
    if (!HoldsPixel(image, x, y))
    {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the " << image.width << " x " << image.height
                      << " screenshot" << (image.pixels == nullptr ? " (no pixels)" : "");
        return outside;
    }
    // Rows follow one another without padding: pixel (2, 1) of an image 540 wide starts at byte
    // (540 + 2) * 4 = 2168. The cast makes the multiplication run in size_t instead of int.
    return image.pixels + (static_cast<size_t>(y) * image.width + x) * 4;
}

// Up to 8 off in each colour channel still counts as the same, so 200 accepts 192 to 208. The
// alpha byte is not compared.
bool Near(const unsigned char* pixel, int r, int g, int b)
{
    return std::abs(pixel[0] - r) <= 8 && std::abs(pixel[1] - g) <= 8 && std::abs(pixel[2] - b) <= 8;
}

// The file's last change, or the epoch while it is missing.
std::filesystem::file_time_type LastChange(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    return error ? std::filesystem::file_time_type() : time;
}

// Starts the game directly, with no shell between, so the process id is the game's own and signals
// reach it. Arguments are split at blanks, without any quoting. With termAtOnce false no SIGTERM
// is sent, and the run has the given seconds to end by itself.
SRun RunShippedGrellTermed(const TempFolder& folder, const std::string& arguments, bool termAtOnce, int seconds,
                           const std::vector<std::string>& environment)
{
    std::vector<std::string> words = {GRELL_EXECUTABLE, "--res", GRELL_RES_DIR, "--data", folder.Path() + "data"};
    std::istringstream split(arguments);
    for (std::string word; split >> word;)
        words.push_back(word);
    // The pointers lead into the strings of words, so that vector must not change between here and
    // the spawn; the same holds for variables and envp below.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // The first entry of a name is the one the game reads: the test's, then the log level as
    // RunGrell sets it, then the inherited ones.
    std::vector<std::string> variables = environment;
    variables.emplace_back("GRELL_LOG=info");
    for (char** variable = environ; *variable != nullptr; ++variable)
        variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    const std::string out = folder.Path() + "stdout.txt";
    const std::string err = folder.Path() + "stderr.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    // SIGTERM starts out blocked in the game, so one sent right after the spawn stays pending
    // until the game unblocks it. Unblocked, it could end the process before the game had set up
    // its own handling. The mask takes effect only with the flag set on the next line.
    posix_spawnattr_setsigmask(&attributes, &blocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t process = -1;
    SRun run;
    const int spawned = posix_spawn(&process, argv[0], &files, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
    {
        ADD_FAILURE() << "grell could not be started: " << std::strerror(spawned);
        return run;
    }
    if (termAtOnce)
        ::kill(process, SIGTERM);
    // A run that hangs is killed; the process is reaped here, so its id is still its own.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    pid_t reaped = 0;
    // waitpid answers 0 while the run goes on, so the loop ends on its exit or at the deadline,
    // and a 0 left over afterwards means it is still running.
    while ((reaped = ::waitpid(process, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (reaped == 0)
    {
        ::kill(process, SIGKILL);
        ::waitpid(process, &status, 0);
    }
    // Death by a signal is reported as a shell would: a run killed for hanging gives 128 + 9 =
    // 137, and one ended by an unhandled SIGTERM gives 128 + 15 = 143.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    run.output = ReadAll(out);
    run.errors = ReadAll(err);
    ExpectTheWindowAsked(run.errors);
    return run;
}

// Starts grell as RunGrell does and kills it with SIGKILL the given time after its start or,
// when a file is named, after the run has written that file.
void RunGrellKilledAfter(const TempFolder& folder, const std::string& bundle, const std::string& arguments,
                         int milliseconds, const std::string& written)
{
    const std::string watched = folder.Path() + "data/" + written;
    // Taken before the start, so that a write early in the run is not missed. A file that did not
    // exist has the epoch here, and its appearance counts as the change.
    const std::filesystem::file_time_type before = LastChange(watched);
    // exec: the signal reaches the game itself, not a shell around it.
    const std::string command = std::string("exec ") + GRELL_EXECUTABLE + " --res " + bundle + " --data " +
                                folder.Path() + "data " + arguments + " > " + folder.Path() + "stdout.txt 2> " +
                                folder.Path() + "stderr.txt";
    const char* const argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t process = -1;
    // The assertion returns from the function when it fails, which needs a void return type;
    // nothing below then signals an id that was never set.
    ASSERT_EQ(posix_spawn(&process, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
    // Polled until the run writes the file or ends on its own; a run reaped here is not signalled,
    // as its id may be another process's by then.
    pid_t reaped = 0;
    // The file is looked at before waitpid, so once it has been written the loop ends without
    // reaping. With no file named the loop is skipped, and the delay below counts from the start.
    while (!written.empty() && LastChange(watched) == before && (reaped = ::waitpid(process, nullptr, WNOHANG)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (reaped == process)
        return;
    // The run has not been reaped yet, so even if it ends during this wait its id cannot go to
    // another process before the waitpid below.
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    ::kill(process, SIGKILL);
    ::waitpid(process, nullptr, 0);
}

// Pixels of the region that differ between two screenshots of the same size.
int DifferingPixels(SShot& first, SShot& second, int left, int top, int right, int bottom)
{
    // One failure for the region, not one for each of its pixels.
    for (SShot* shot : {&first, &second})
    {
        // Right and bottom are exclusive, hence the minus one. Two opposite corners inside the
        // image put the whole rectangle inside. An empty region skips the check and counts 0,
        // while -1 marks a region that could not be compared.
        if (left < right && top < bottom &&
            !(HoldsPixel(shot->Image(), left, top) && HoldsPixel(shot->Image(), right - 1, bottom - 1)))
        {
            ADD_FAILURE() << "region (" << left << ", " << top << ") to (" << right << ", " << bottom
                          << ") is outside the " << shot->Image().width << " x " << shot->Image().height
                          << " screenshot";
            return -1;
        }
    }
    // Counts by Near's tolerance, so a change of 8 or less in every colour channel is no
    // difference. The region (0, 0) to (10, 5) can give at most 50.
    int count = 0;
    for (int y = top; y < bottom; ++y)
    {
        for (int x = left; x < right; ++x)
            count +=
                Near(PixelAt(first, x, y), PixelAt(second, x, y)[0], PixelAt(second, x, y)[1], PixelAt(second, x, y)[2])
                    ? 0
                    : 1;
    }
    return count;
}

namespace
{
// Only a run that hangs reaches these; a loaded machine may take long for everything else.
const auto READY_CAP = std::chrono::seconds(240);
// Counted from the SIGTERM, not from the start: a run that is never ready and never quits takes
// 240 + 240 = 480 seconds before it is killed.
const auto EXIT_CAP = std::chrono::seconds(240);
} // namespace

// Lets the game run until the test's condition holds, asks it to quit with SIGTERM and collects
// what it wrote. The variables are exported because the game starts after the semicolon, where
// plain assignments would stay in the shell. The test's come after the log level and so can
// replace it, unlike in RunGrell.
SRun RunGrellQuitWhen(const TempFolder& folder, const std::string& bundle, const std::string& arguments,
                      const std::function<bool()>& ready, const std::string& environment)
{
    // exec: the signal reaches the game itself, not a shell around it.
    const std::string command = "export GRELL_LOG=info " + environment + "; exec " + GRELL_EXECUTABLE + " --res " +
                                bundle + " --data " + folder.Path() + "data " + arguments + " > " + folder.Path() +
                                "stdout.txt 2> " + folder.Path() + "stderr.txt";
    const char* const argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    SRun run;
    pid_t process = -1;
    if (posix_spawn(&process, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
    {
        ADD_FAILURE() << "grell did not start";
        return run;
    }
    int status = 0;
    bool ended = false;
    const auto readyBy = std::chrono::steady_clock::now() + READY_CAP;
    // The condition is asked first, so a run that is ready is not reaped here and can still be
    // signalled. It is called about every 10 milliseconds and should be quick and repeatable. When
    // the cap passes, the loop ends and the run is asked to quit all the same.
    while (!ready() && !(ended = ::waitpid(process, &status, WNOHANG) == process))
    {
        if (std::chrono::steady_clock::now() > readyBy)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(ended) << "the run ended before it was ready to quit";
    // A run that has ended was already reaped by the loop, so its id must not be signalled any
    // more.
    if (!ended)
    {
        ::kill(process, SIGTERM);
        const auto endBy = std::chrono::steady_clock::now() + EXIT_CAP;
        while (!(ended = ::waitpid(process, &status, WNOHANG) == process) && std::chrono::steady_clock::now() < endBy)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!ended)
        {
            ADD_FAILURE() << "the run did not end after SIGTERM";
            ::kill(process, SIGKILL);
            ::waitpid(process, &status, 0);
        }
    }
    // A run ended by a signal gives -1 here, not 128 plus the signal as in RunShippedGrellTermed;
    // a clean quit is the game's own exit code.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadAll(folder.Path() + "stdout.txt");
    run.errors = ReadAll(folder.Path() + "stderr.txt");
    ExpectTheWindowAsked(run.errors);
    return run;
}

// The token is made from the id just as FacebookSignIn makes it, so a profile and a sign-in with
// the same id name the same token. Ids and names are pasted in unescaped and must hold no quotes
// or backslashes.
std::string FacebookProfile(const std::string& id, const std::string& name, const std::vector<std::string>& friends)
{
    std::string list;
    for (const std::string& other : friends)
        list += (list.empty() ? "" : ",") + std::string("{\"uid\":\"") + other + "\",\"name\":\"Friend " + other +
                "\",\"is_app_user\":true}";
    return "{\"token\":\"token-of-" + id + "\",\"permissions\":[\"email\",\"basic_info\"],\"cachedLogin\":true," +
           "\"user\":{\"id\":\"" + id + "\",\"name\":\"" + name + "\"},\"friends\":[" + list + "]}";
}

// Sends a batch of one call and picks the values out of the answer as text, so the search depends
// on the backend printing one space after the colon. Answers 0 when no user id came back. The key
// is left untouched when none was sent, so the caller should start it empty.
long long FacebookSignIn(TestBackend& backend, const std::string& id, std::string* key)
{
    const std::string answer =
        Control(backend, "POST", "/rpc",
                "[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"AppFacebookApi.connectUsingFacebook2\",\"params\":"
                "[\"" +
                    id + "@example.com\",\"pw\",\"token-of-" + id + "\"]}]");
    const size_t at = answer.find("\"coreUserId\": ");
    const size_t keyAt = answer.find("\"sessionKey\": \"");
    // 15 is the length of the searched text including the value's opening quote, so the copy runs
    // from the first character of the key up to its closing quote.
    if (key != nullptr && keyAt != std::string::npos)
        *key = answer.substr(keyAt + 15, answer.find('"', keyAt + 15) - keyAt - 15);
    return at == std::string::npos ? 0 : std::atoll(answer.c_str() + at + 14);
}

// JSON text of the string, for the backend's control paths.
std::string Quoted(const std::string& text) { return "\"" + Json::CJsonEncoder::Escape(text) + "\""; }

// A failed exchange and a successful one with an empty body look the same to the caller: both give
// an empty string.
std::string Control(TestBackend& backend, const std::string& method, const std::string& target, const std::string& body)
{
    bool ok = false;
    const std::string answer = TestBackend::Exchange(backend.Port(), method, target, body, ok);
    return ok ? answer : std::string();
}

// Matches do not overlap: "aa" is found once in "aaa", as the search goes on after the whole
// match. The part must not be empty, or the search would never advance.
int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::string LevelDataWithLevels(const LevelFiles& levels)
{
    // One level a line: {"id":1,"level":{...}},
    std::istringstream lines(ReadAll(std::string(GRELL_RES_DIR) + "/derar_init_data/levels.json"));
    std::string rewritten;
    for (std::string line; std::getline(lines, line);)
    {
        for (const auto& [id, file] : levels)
        {
            // The comma is part of the match, so id 1 does not also take the entry of id 10.
            if (line.rfind("{\"id\":" + std::to_string(id) + ",", 0) != 0)
                continue;
            std::string level = ReadAll(file);
            // The result must stay on one line, as the data is read line by line. In JSON a raw
            // newline can stand only between tokens, so a space in its place changes nothing.
            for (char& c : level)
                c = c == '\n' ? ' ' : c;
            // The comma is taken over from the replaced line, because the last entry of the list
            // has none and adding one would break the JSON.
            line = "{\"id\":" + std::to_string(id) + ",\"level\":" + level + "}" + (line.back() == ',' ? "," : "");
        }
        rewritten += line + "\n";
    }
    return rewritten;
}

// Copies the bundle instead of linking it as MakeBundle does, since files inside its folders are
// replaced and links would lead those writes into the shipped bundle. Both the joint level list
// and the single level files are changed, so they agree on the new levels.
std::string MakeBundleWithLevels(const TempFolder& folder, int port, const LevelFiles& levels)
{
    const std::string bundle = folder.Path() + "res";
    std::filesystem::copy(GRELL_RES_DIR, bundle, std::filesystem::copy_options::recursive);
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anyone reads it back, as the overload below does.
    std::ofstream(bundle + "/derar_init_data/levels.json", std::ios::binary) << LevelDataWithLevels(levels);
    for (const auto& [id, file] : levels)
        std::filesystem::copy_file(file, bundle + "/levels/level" + std::to_string(id) + ".json",
                                   std::filesystem::copy_options::overwrite_existing);
    folder.Write("res/derar_config.json", ConfigNamingPort(port));
    return bundle + "/";
}

// Also hands the rewritten list to the backend, so a game that fetches it from there gets the same
// levels as the bundle holds. An empty string means the backend did not take it.
std::string MakeBundleWithLevels(const TempFolder& folder, TestBackend& backend, const LevelFiles& levels)
{
    const std::string bundle = MakeBundleWithLevels(folder, backend.Port(), levels);
    bool ok = false;
    TestBackend::Exchange(backend.Port(), "POST", "/_control/static",
                          "{\"path\":\"/game/mobile/levels.json\",\"content\":" +
                              Quoted(ReadAll(bundle + "derar_init_data/levels.json")) + "}",
                          ok);
    return ok ? bundle : std::string();
}
std::string SizeName(const SSize& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

// The smaller ratio wins, so a 1080 x 1920 layout fits both ways: 540 x 960 gives 0.5, and 1080 x
// 1200 gives 0.625 from its height.
float ColumnScale(const SSize& size) { return std::min(size.width / 1080.0f, size.height / 1920.0f); }

std::string WindowArguments(const SSize& size)
{
    return " -w " + std::to_string(size.width) + " -h " + std::to_string(size.height);
}

// Columns and rows count from 0, and 3.5 puts 0 to 7 evenly about the window's centre. At 540 x
// 960 a cell is 67.5 wide, so column 0, row 0 lies at 270 - 236.25 and 480 - 236.25, cut to (33,
// 243). The release follows two frames after the press.
std::string TapCell(int frame, const SSize& size, int column, int row)
{
    const float cell = 135.0f * ColumnScale(size);
    const int x = static_cast<int>(size.width * 0.5f + (column - 3.5f) * cell);
    const int y = static_cast<int>(size.height * 0.5f + (row - 3.5f) * cell);
    const std::string at = std::to_string(x) + " " + std::to_string(y) + "\n";
    return std::to_string(frame) + " down " + at + std::to_string(frame + 2) + " up " + at;
}

// True means a box line with a name, not that it had a place: that is told by box.found, set when
// four edges could be read. "box Turns 10 20 110 60 text 32" gives both the edges and a text size
// of 32; the size is optional.
bool ParseBoxLine(const std::string& line, std::string& name, SBox& box)
{
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word != "box" || !(words >> name))
        return false;
    // Callers reuse one box for many lines, so it is cleared here, or a line without edges would
    // keep those of the line before.
    box = SBox();
    box.found = static_cast<bool>(words >> box.left >> box.top >> box.right >> box.bottom);
    if (box.found && words >> word && word == "text")
        words >> box.textSize;
    return true;
}

// Keeps the printed order and repeated names, and leaves out boxes without edges.
std::vector<std::pair<std::string, SBox>> Boxes(const std::string& output)
{
    std::vector<std::pair<std::string, SBox>> boxes;
    std::istringstream lines(output);
    std::string line;
    std::string name;
    SBox box;
    while (std::getline(lines, line))
    {
        if (ParseBoxLine(line, name, box) && box.found)
            boxes.emplace_back(name, box);
    }
    return boxes;
}

std::map<std::string, SBox> BoxesByName(const std::string& output)
{
    std::map<std::string, SBox> byName;
    // The last placed box of a name wins. A later line without edges does not replace it here,
    // whereas LastBoxOf would answer that line with found unset.
    for (const auto& entry : Boxes(output))
        byName[entry.first] = entry.second;
    return byName;
}

// nth counts from 1 and includes lines of that name without edges, so the box answered may have
// found unset. Too few lines give a default box.
SBox BoxOf(const std::string& output, const std::string& name, int nth)
{
    std::istringstream lines(output);
    std::string line;
    std::string printed;
    SBox box;
    int seen = 0;
    while (std::getline(lines, line))
    {
        if (ParseBoxLine(line, printed, box) && printed == name && ++seen == nth)
            return box;
    }
    return SBox();
}

SBox LastBoxOf(const std::string& output, const std::string& name)
{
    std::istringstream lines(output);
    std::string line;
    std::string printed;
    SBox box;
    SBox last;
    while (std::getline(lines, line))
    {
        if (ParseBoxLine(line, printed, box) && printed == name)
            last = box;
    }
    return last;
}

std::string Describe(const SBox& box)
{
    std::ostringstream text;
    text << box.left << "," << box.top << " .. " << box.right << "," << box.bottom;
    return text.str();
}

// The comparisons are strict, so boxes that merely touch do not overlap: one ending at 10 and one
// starting at 10 are apart. Whether the boxes were found is not looked at, so callers check that
// first.
bool Overlap(const SBox& a, const SBox& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Half a pixel of slack on every side allows for rounding: in a window 540 wide a right edge of
// 540.5 still passes and 541 does not. A box that was not found is never inside.
bool Inside(const SBox& box, const SSize& size)
{
    return box.found && box.left >= -0.5f && box.top >= -0.5f && box.right <= size.width + 0.5f &&
           box.bottom <= size.height + 0.5f;
}
// Here the frame stands before the name, as in "watch 120 Name" and then the edges. An entry
// without edges is kept with found unset, because it ends the time during which the earlier box
// held.
std::vector<SWatched> Watched(const std::string& output, const std::string& name)
{
    std::vector<SWatched> watched;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        std::string word;
        std::string printed;
        SWatched entry;
        if (!(words >> word) || word != "watch" || !(words >> entry.frame >> printed) || printed != name)
            continue;
        entry.box.found =
            static_cast<bool>(words >> entry.box.left >> entry.box.top >> entry.box.right >> entry.box.bottom);
        watched.push_back(entry);
    }
    return watched;
}

// Entries must be in rising frame order, as the loop stops at the first later one. With entries at
// 10 and 40, frame 39 gives the box from 10 and frame 40 the one from 40; a frame before 10 gives
// a default box.
SBox WatchedAt(const std::vector<SWatched>& watched, int frame)
{
    SBox box;
    for (const SWatched& entry : watched)
    {
        if (entry.frame > frame)
            break;
        box = entry.box;
    }
    return box;
}

int FirstFrameInside(const std::vector<SWatched>& watched, const SSize& size, int from)
{
    for (size_t i = 0; i < watched.size(); ++i)
    {
        // Each box holds until the next change.
        const bool heldAtFrom = i + 1 == watched.size() || watched[i + 1].frame > from;
        if (heldAtFrom && Inside(watched[i].box, size))
            return std::max(watched[i].frame, from);
    }
    return 0;
}

// Answers the frame of the first matching log line, or 0 when there is none, so an entry logged at
// frame 0 looks the same as a missing one. The part is sought in the whole line, the frame number
// included.
int LoggedAt(const std::string& output, const std::string& part)
{
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
    {
        int frame = 0;
        if (line.rfind("log ", 0) == 0 && Contains(line, part) && std::sscanf(line.c_str(), "log %d", &frame) == 1)
            return frame;
    }
    return 0;
}

SJson::SJson(const std::string& text) : parser(new Json::CJsonParser())
{
    // Unlike IsWholeJson this does not ask for a root node. The lookups below accept null, so a
    // missing root shows up there as missing values.
    valid = !text.empty() &&
            Json::CJsonReader::Read(*parser, reinterpret_cast<const unsigned char*>(text.data()),
                                    static_cast<int>(text.size())) &&
            parser->IsValid();
}

// Null or a node of another type gives null, so lookups can be nested without a check at each
// level: a missing outer member makes the inner lookup null as well.
const Json::CJsonNode* Member(const Json::CJsonNode* object, const char* name)
{
    return object != nullptr && object->GetType() == Json::CJsonNode::JSON_OBJECT ? object->GetObjectValue(name)
                                                                                  : nullptr;
}

// Only a node of integer type counts; a number written as a string or with a fraction gives the
// fallback, the same as a missing one.
long long Integer(const Json::CJsonNode* node, long long otherwise)
{
    return node != nullptr && node->GetType() == Json::CJsonNode::JSON_INTEGER ? node->GetInteger() : otherwise;
}

long long Integer(const Json::CJsonNode* object, const char* name, long long otherwise)
{
    return Integer(Member(object, name), otherwise);
}

// Null and other node types give an empty list, so a test can loop without asking first. The
// pointers are borrowed from the parsed tree and must not outlive it.
std::vector<const Json::CJsonNode*> Elements(const Json::CJsonNode* array)
{
    std::vector<const Json::CJsonNode*> elements;
    if (array != nullptr && array->GetType() == Json::CJsonNode::JSON_ARRAY)
    {
        for (const Json::CJsonNode* element : *array->GetArray())
            elements.push_back(element);
    }
    return elements;
}
} // namespace GrellSessionSupport
