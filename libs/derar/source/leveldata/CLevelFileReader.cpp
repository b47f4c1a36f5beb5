/*
 * Reads a JSON level file as a stream of tokens and applies the limits while reading.
 * CReader::Token takes each token, finds its meaning from the innermost open frame and the last
 * key, and Value then skips, forwards or refuses it. Check makes one pass without a parser and
 * collects an id slot for each entry of "levels". Build makes a second pass and forwards to the
 * parser only the entries marked in keep. Those marks go by entry position, so they have to come
 * from a Check of the same text.
 */
#include "derar/leveldata/CLevelFileReader.h"

#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "json/JSON_parser.h"
#include "json/JsonErrorText.h"

#include <charconv>
#include <climits>
#include <cstring>

namespace Derar
{
namespace
{
// Where a value stands in the file; a field's index in the rules counts from 0.
const int W_LEVEL = -1;
// The markers stay below 0 because where >= 0 is the test for a field's index. W_LEVEL also serves
// as a parent: the rule of a direct member of the description has parent -1.
const int W_ROOT = -2;
const int W_LEVELS = -3;
const int W_ENTRY = -4;
const int W_ID = -5;
const int W_SKIP = -6;
// A level's member read without rules: taken whole.
const int W_WHOLE = -7;

// Numbers longer than this are quoted by their start and length.
const int MAX_QUOTE = 24;

// Holds the state of a single pass. Nothing is reset at the start of Run, so each pass needs a new
// object.
class CReader
{
public:
    CReader(const SLevelFileRules* rules, const std::atomic<bool>* cancelled) : rules(rules), cancelled(cancelled) {}

    static int OnToken(void* context, int type, const JSON_value* value)
    {
        return static_cast<CReader*>(context)->Token(type, value) ? 1 : 0;
    }

    // True when every byte was read and nothing stopped the read.
    bool Run(const char* text, unsigned int length, std::string* error)
    {
        JSON_config config;
        QV_init_JSON_config(&config);
        config.depth = Json::CJsonReader::MAX_DEPTH;
        config.allow_comments = 1;
        // Long numbers come as their text, to be quoted as the file wrote them.
        config.handle_floats_manually = 1;
        config.callback = &CReader::OnToken;
        config.callback_ctx = this;
        JSON_parser tokenizer = QV_new_JSON_parser(&config);
        if (tokenizer == nullptr)
            return false;
        const int size = length > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(length);
        const int accepted = QV_JSON_parser_chars(tokenizer, reinterpret_cast<const unsigned char*>(text), size);
        // Done is asked only after every byte was accepted. A text such as {"levels":[ has no bad
        // byte, and it is this call that finds it unfinished.
        const bool complete = accepted == size && QV_JSON_parser_done(tokenizer) != 0;
        // A stop from Token makes the tokenizer fail too, but that is no JSON error, and a refusal
        // has its own line in why. The last error must be fetched before the tokenizer is deleted.
        if (!complete && !stopped && error != nullptr)
            *error = std::string(Json::DescribeJsonError(QV_JSON_parser_get_last_error(tokenizer))) + " at byte " +
                     std::to_string(accepted) + " of " + std::to_string(size);
        QV_delete_JSON_parser(tokenizer);
        return complete && !stopped;
    }

    // Building: the parser the kept parts go to, and which entries are kept.
    Json::CJsonParser* parser = nullptr;
    const CVector<bool>* keep = nullptr;

    // One slot for each finished element of "levels", in file order, so a slot's index is the
    // entry's index. NO_ID fills the slot of an element that is no object or lacks its "id" or
    // "level".
    CVector<int> ids;
    bool sawLevels = false;
    bool stopped = false;
    std::string why;

private:
    struct SFrame
    {
        int where;
        bool object;
        // Set when the parser was given the opening token. It must then get the closing one as
        // well, and the children may be forwarded.
        bool forwarded;
        int count;
        // The member's name or the element's place in its list, for the refusal's line.
        const char* name;
        int index;
    };

    bool Token(int type, const JSON_value* value)
    {
        // The flag is read at each token, so a cancel takes effect at the next one. It leaves why
        // empty.
        if (stopped || (cancelled != nullptr && cancelled->load(std::memory_order_relaxed)))
        {
            stopped = true;
            return false;
        }
        if (type == JSON_T_KEY)
            return Key(value->vu.str.value, value->vu.str.length);
        if (type == JSON_T_ARRAY_END || type == JSON_T_OBJECT_END)
            return End(type);
        if (frames.GetSize() == 0)
        {
            // An outermost value that is no object is skipped to its end, so sawLevels stays false
            // and Check fails.
            pendingName = nullptr;
            return Value(type == JSON_T_OBJECT_BEGIN ? W_ROOT : W_SKIP, type, value, -1);
        }
        SFrame& top = frames[frames.GetSize() - 1];
        if (top.object)
            return Value(pendingWhere, type, value, -1);
        const int index = top.count++;
        if (!WithinCount(top))
            return false;
        // The name of an earlier member may still be set. Without clearing it, Push and Path would
        // name the element by that instead of its index.
        pendingName = nullptr;
        return Value(ElementWhere(top.where), type, value, index);
    }

    // Settles what the coming value is, but sends nothing to the parser. Forward sends the key
    // together with its value, so a skipped member leaves no lone key behind.
    bool Key(const char* text, int length)
    {
        SFrame& top = frames[frames.GetSize() - 1];
        ++top.count;
        if (!WithinCount(top))
            return false;
        pendingWhere = MemberWhere(top.where, text, length);
        pendingName = pendingWhere >= 0 ? rules->fields[pendingWhere].name : nullptr;
        // Copied because the value comes in a later token. A field takes the rules' own text,
        // which MemberWhere has found equal to the key.
        if (pendingWhere == W_WHOLE || pendingWhere == W_LEVELS || pendingWhere == W_ID || pendingWhere == W_LEVEL)
            pendingKey.assign(text, static_cast<size_t>(length));
        else if (pendingWhere >= 0)
            pendingKey = pendingName;
        return true;
    }

    bool End(int type)
    {
        const SFrame frame = frames[frames.GetSize() - 1];
        frames.Resize(frames.GetSize() - 1);
        if (frame.where == W_ENTRY)
        {
            // An entry without a level is no level's description.
            ids.PushBack(entryHasLevel ? entryId : CLevelFileReader::NO_ID);
            inEntry = false;
        }
        if (frame.forwarded)
            parser->Parse(type, nullptr);
        return true;
    }

    // Whether the innermost container's count is within its bound; else the read stops.
    bool WithinCount(const SFrame& frame)
    {
        const char* noun = frame.object ? "members" : "entries";
        const char* verb = frame.object ? "carries" : "lists";
        long long most = LLONG_MAX;
        std::string what;
        if (frame.where == W_ROOT)
        {
            most = CLevelFileReader::MAX_ROOT_MEMBERS;
            what = "the file's object";
        }
        else if (frame.where == W_LEVELS)
        {
            most = rules != nullptr ? rules->maxEntries : LLONG_MAX;
            what = "\"levels\"";
        }
        else if (frame.where == W_ENTRY)
        {
            most = CLevelFileReader::MAX_ENTRY_MEMBERS;
            what = "the entry";
        }
        else if (frame.where == W_LEVEL)
        {
            most = rules != nullptr ? rules->maxLevelMembers : LLONG_MAX;
            what = "the description";
        }
        else if (frame.where >= 0)
        {
            // The rule's count depends on the kind: the most members of an object, the most
            // elements of a list or, in Value, the most bytes of a text.
            most = rules->fields[frame.where].count;
            what = Path(nullptr, -1);
        }
        if (frame.count <= most)
            return true;
        return Refuse(what + " " + verb + " more than " + std::to_string(most) + " " + noun);
    }

    // The rule for a list's elements is the field without a name whose parent is that list. If
    // field 0 is "boardState" with parent -1 and field 1 has no name and parent 0, an element of
    // "boardState" resolves to 1. Without such a field the elements are skipped.
    int ElementWhere(int list) const
    {
        if (list == W_LEVELS)
            return W_ENTRY;
        if (list == W_WHOLE)
            return W_WHOLE;
        if (list < 0)
            return W_SKIP;
        for (int i = 0; i < rules->fieldCount; ++i)
        {
            if (rules->fields[i].parent == list && rules->fields[i].name == nullptr)
                return i;
        }
        return W_SKIP;
    }

    int MemberWhere(int object, const char* text, int length)
    {
        const auto is = [text, length](const char* name) {
            return name != nullptr && std::strlen(name) == static_cast<size_t>(length) &&
                   std::memcmp(name, text, length) == 0;
        };
        if (object == W_ROOT)
        {
            // Only the first "levels" counts. A second list would start its entry index at 0
            // again, and ids and keep would no longer line up.
            if (!is("levels") || levelsNamed)
                return W_SKIP;
            levelsNamed = true;
            return W_LEVELS;
        }
        if (object == W_ENTRY)
            return is("id") ? W_ID : is("level") ? W_LEVEL : W_SKIP;
        // Without rules the description is taken as it stands, and W_WHOLE passes down to
        // everything inside it.
        if (object == W_WHOLE || (object == W_LEVEL && rules == nullptr))
            return W_WHOLE;
        // Below this test rules is not null: an index of 0 or more can only come from the rules,
        // and W_LEVEL without rules has returned above.
        if (object != W_LEVEL && object < 0)
            return W_SKIP;
        for (int i = 0; i < rules->fieldCount; ++i)
        {
            if (rules->fields[i].parent == object && is(rules->fields[i].name))
                return i;
        }
        return W_SKIP;
    }

    bool Forwarding() const
    {
        return parser != nullptr && frames.GetSize() > 0 && frames[frames.GetSize() - 1].forwarded;
    }

    // Must run before Push, because the top frame has to be the container of the value: its kind
    // decides whether a key goes first.
    void Forward(int type, const JSON_value* value)
    {
        const SFrame& top = frames[frames.GetSize() - 1];
        if (top.object)
        {
            JSON_value key;
            key.vu.str.value = pendingKey.data();
            key.vu.str.length = static_cast<int>(pendingKey.size());
            parser->Parse(JSON_T_KEY, &key);
        }
        parser->Parse(type, value);
    }

    void Push(int where, bool object, bool forwarded, int index)
    {
        SFrame frame;
        frame.where = where;
        frame.object = object;
        frame.forwarded = forwarded;
        frame.count = 0;
        frame.name = pendingName;
        frame.index = index;
        frames.PushBack(frame);
    }

    // Gives a bit to test against a field's kinds. True, false and null give 0 and so fit no
    // field.
    static int KindOf(int type)
    {
        switch (type)
        {
        case JSON_T_INTEGER:
        case JSON_T_FLOAT:
            return SLevelField::NUMBER;
        case JSON_T_STRING:
            return SLevelField::TEXT;
        case JSON_T_ARRAY_BEGIN:
            return SLevelField::LIST;
        case JSON_T_OBJECT_BEGIN:
            return SLevelField::OBJECT;
        default:
            return 0;
        }
    }

    static std::string Quote(int type, const JSON_value* value)
    {
        switch (type)
        {
        case JSON_T_INTEGER:
            return std::to_string(value->vu.integer_value);
        case JSON_T_FLOAT:
        {
            const int length = value->vu.str.length;
            // A number of 300 characters is cut to its first 24, followed by "... (300
            // characters)"; one of exactly 24 is quoted whole.
            if (length <= MAX_QUOTE)
                return std::string(value->vu.str.value, static_cast<size_t>(length));
            return std::string(value->vu.str.value, MAX_QUOTE) + "... (" + std::to_string(length) + " characters)";
        }
        case JSON_T_STRING:
            return "a text";
        case JSON_T_ARRAY_BEGIN:
            return "a list";
        case JSON_T_OBJECT_BEGIN:
            return "an object";
        case JSON_T_NULL:
            return "null";
        default:
            return type == JSON_T_TRUE ? "true" : "false";
        }
    }

    // The number's value; false when it is no number or lies beyond a double.
    static bool NumberOf(int type, const JSON_value* value, double& out, bool& integer, long long& whole)
    {
        integer = type == JSON_T_INTEGER;
        if (integer)
        {
            whole = value->vu.integer_value;
            out = static_cast<double>(whole);
            return true;
        }
        if (type != JSON_T_FLOAT)
            return false;
        // With handle_floats_manually set, the token carries the float's text instead of a double.
        // A text such as 1e999 gives a range error and so false.
        const char* text = value->vu.str.value;
        const std::from_chars_result read = std::from_chars(text, text + value->vu.str.length, out);
        return read.ec == std::errc();
    }

    // Returning true without forwarding drops the value and lets the read go on; only Refuse ends
    // it. A skipped container still gets a frame, since End takes one off for each closing token.
    bool Value(int where, int type, const JSON_value* value, int index)
    {
        const bool begins = type == JSON_T_ARRAY_BEGIN || type == JSON_T_OBJECT_BEGIN;
        const bool object = type == JSON_T_OBJECT_BEGIN;
        const bool forwarding = Forwarding();
        if (where == W_SKIP)
        {
            if (begins)
                Push(W_SKIP, object, false, index);
            return true;
        }
        if (where == W_ROOT)
        {
            if (parser != nullptr)
                parser->Parse(type, value);
            Push(W_ROOT, true, parser != nullptr, index);
            return true;
        }
        if (where == W_WHOLE)
        {
            if (forwarding)
                ForwardValue(type, value);
            if (begins)
                Push(W_WHOLE, object, forwarding, index);
            return true;
        }
        if (where == W_LEVELS || where == W_ENTRY)
        {
            // A wrong kind is skipped, not refused. A "levels" that is no list leaves sawLevels
            // false, while an entry that is no object still takes a slot in ids, so that later
            // entries keep their index.
            if (type != (where == W_LEVELS ? JSON_T_ARRAY_BEGIN : JSON_T_OBJECT_BEGIN))
            {
                if (begins)
                    Push(W_SKIP, object, false, index);
                if (where == W_ENTRY)
                    ids.PushBack(CLevelFileReader::NO_ID);
                return true;
            }
            bool kept = forwarding;
            sawLevels = sawLevels || where == W_LEVELS;
            if (where == W_ENTRY)
            {
                inEntry = true;
                entryIndex = index;
                entryId = CLevelFileReader::NO_ID;
                entryHasLevel = false;
                // With keep as {false, true, false} only entry 1 is forwarded, and it becomes the
                // first element of the list the parser builds. Entries past the end of keep are
                // dropped.
                kept = kept && keep != nullptr && index < keep->GetSize() && (*keep)[index];
            }
            if (kept)
                Forward(type, value);
            Push(where, object, kept, index);
            return true;
        }
        if (where == W_ID)
        {
            double number = 0.0;
            bool integer = false;
            long long whole = 0;
            // An id of 5.0 is a float and is refused, as are texts and null. An entry with no "id"
            // at all is not refused and keeps NO_ID.
            if (!NumberOf(type, value, number, integer, whole) || !integer || whole < CLevelFileReader::LEAST_ID ||
                whole > INT_MAX)
                return Refuse("\"id\" is " + Quote(type, value) + ", not a level from " +
                              std::to_string(CLevelFileReader::LEAST_ID) + " to " + std::to_string(INT_MAX));
            entryId = static_cast<int>(whole);
            if (forwarding)
                Forward(type, value);
            return true;
        }
        // Set before the kind is checked, so an entry whose "level" is null or a list still puts
        // its id into ids.
        entryHasLevel = entryHasLevel || where == W_LEVEL;
        const int kinds = where == W_LEVEL ? SLevelField::OBJECT : rules->fields[where].kinds;
        if ((KindOf(type) & kinds) == 0)
        {
            // Read as null: the description's own check names the member.
            if (forwarding)
                Forward(JSON_T_NULL, nullptr);
            if (begins)
                Push(W_SKIP, object, false, index);
            return true;
        }
        if (begins)
        {
            if (forwarding)
                Forward(type, value);
            Push(where, object, forwarding, index);
            return true;
        }
        const SLevelField& field = rules->fields[where];
        if (type == JSON_T_STRING && value->vu.str.length > field.count)
            return Refuse(Path(pendingName, index) + " is a text of " + std::to_string(value->vu.str.length) +
                          " bytes, more than " + std::to_string(field.count));
        if (type == JSON_T_INTEGER || type == JSON_T_FLOAT)
        {
            double number = 0.0;
            bool integer = false;
            long long whole = 0;
            const bool read = NumberOf(type, value, number, integer, whole);
            // Integers are compared as whole numbers, so large ones lose nothing to rounding. Both
            // ends belong to the range: with least 0 and most 10, 10 and 10.0 pass and 10.5 is
            // refused.
            const bool within = read && (integer ? whole >= field.least && whole <= field.most
                                                 : number >= static_cast<double>(field.least) &&
                                                       number <= static_cast<double>(field.most));
            if (!within)
                return Refuse(Path(pendingName, index) + " is " + Quote(type, value) + ", not " +
                              std::to_string(field.least) + " to " + std::to_string(field.most));
            // The token's text is replaced by the double just read, because the parser is given
            // floats through float_value.
            if (forwarding && !integer)
            {
                JSON_value real;
                real.vu.float_value = number;
                Forward(JSON_T_FLOAT, &real);
                return true;
            }
        }
        if (forwarding)
            Forward(type, value);
        return true;
    }

    // Serves values without a rule, which are not refused: a float beyond a double is forwarded as
    // 0.0.
    void ForwardValue(int type, const JSON_value* value)
    {
        if (type != JSON_T_FLOAT)
        {
            Forward(type, value);
            return;
        }
        double number = 0.0;
        bool integer = false;
        long long whole = 0;
        JSON_value real;
        real.vu.float_value = NumberOf(type, value, number, integer, whole) ? number : 0.0;
        Forward(JSON_T_FLOAT, &real);
    }

    // The member as the line names it, from the level's object down: "boardState"[3] and so on.
    std::string Path(const char* name, int index) const
    {
        std::string path;
        const auto add = [&path](const char* part, int at)
        {
            if (part != nullptr)
                path += std::string(path.empty() ? "" : ".") + part;
            else if (at >= 0)
                path += "[" + std::to_string(at) + "]";
        };
        // Only frames of fields add a part, a member its name and an element its index. A member x
        // in element 3 of boardState gives "boardState[3].x", with one pair of quotes around it
        // all.
        for (const SFrame& frame : frames)
        {
            if (frame.where >= 0)
                add(frame.name, frame.index);
        }
        add(name, index);
        return "\"" + path + "\"";
    }

    // If "id" comes after "level" in an entry, the id is not known yet when the description is
    // refused, so the line gives the entry's index instead.
    bool Refuse(const std::string& what)
    {
        if (!inEntry)
            why = what;
        else if (entryId != CLevelFileReader::NO_ID)
            why = "level " + std::to_string(entryId) + ": " + what;
        else
            why = "entry " + std::to_string(entryIndex) + " of \"levels\": " + what;
        stopped = true;
        return false;
    }

    const SLevelFileRules* rules;
    const std::atomic<bool>* cancelled;
    CVector<SFrame> frames;
    // The pending members hold from a key to its value only; the keys of a nested object overwrite
    // them.
    int pendingWhere = W_SKIP;
    const char* pendingName = nullptr;
    std::string pendingKey;
    bool levelsNamed = false;
    bool inEntry = false;
    int entryIndex = 0;
    int entryId = CLevelFileReader::NO_ID;
    bool entryHasLevel = false;
};
} // namespace

// A false result can come with both texts empty: for an empty text, a cancel or a file without a
// list under "levels". After a stopped read, ids holds just the entries that were closed before
// it.
bool CLevelFileReader::Check(const char* text, unsigned int length, const SLevelFileRules* rules, CVector<int>& ids,
                             std::string& why, std::string& error, const std::atomic<bool>* cancelled)
{
    why.clear();
    error.clear();
    if (text == nullptr || length == 0)
        return false;
    CReader reader(rules, cancelled);
    const bool read = reader.Run(text, length, &error);
    why = reader.why;
    ids = reader.ids;
    return read && reader.sawLevels;
}

// The rules apply in this pass too, but a refusal only gives false and its reason is not handed
// out. The parser may have received part of the file by then, so use its tree only on true.
bool CLevelFileReader::Build(const char* text, unsigned int length, const SLevelFileRules* rules,
                             const CVector<bool>& keep, Json::CJsonParser& parser, const std::atomic<bool>* cancelled)
{
    CReader reader(rules, cancelled);
    reader.parser = &parser;
    reader.keep = &keep;
    return reader.Run(text, length, nullptr) && parser.IsValid() && parser.GetRoot() != nullptr;
}
} // namespace Derar
