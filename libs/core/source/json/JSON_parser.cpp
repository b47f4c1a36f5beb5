#include "json/JSON_parser.h"

#include "JSON_parser_tables.h"
#include "core/strings/qvString.h"

#include <locale.h>

#include <charconv>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
using namespace JsonTokenizer;

// Number text that does not fit the fast conversion (out of range) goes through strtod in the
// classic locale, which gives the infinities and zeros of overflow and underflow. The text
// must be terminated.
double SlowStrtod(const char* text)
{
    static locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (classic == static_cast<locale_t>(nullptr))
        return std::strtod(text, nullptr);
    return strtod_l(text, nullptr, classic);
}

// Numbers read straight from the input are at most this long, so that the rare slow
// conversion can terminate a copy on the stack; longer ones go through the token buffer.
const int MAX_DIRECT_NUMBER = 128;

double ToDouble(const char* text, int length)
{
    double result = 0.0;
    const std::from_chars_result r = std::from_chars(text, text + length, result);
    if (r.ec == std::errc())
        return result;
    if (length < MAX_DIRECT_NUMBER)
    {
        char copy[MAX_DIRECT_NUMBER];
        qvMemCpy(copy, text, static_cast<unsigned long>(length));
        copy[length] = 0;
        return SlowStrtod(copy);
    }
    return SlowStrtod(text);
}

inline bool IsDigit(unsigned char c) { return static_cast<unsigned char>(c - '0') <= 9; }

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the eight-digit reading assumes little-endian words");

// Whether the eight bytes at p are all digits; word receives them.
inline bool AreEightDigits(const unsigned char* p, uint64_t& word)
{
    // An unaligned load; the wrapper would cost a call per word.
    std::memcpy(&word, p, 8);
    return ((word & 0xF0F0F0F0F0F0F0F0ull) | (((word + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) ==
           0x3333333333333333ull;
}

// The value of eight digits read as one word, three multiplications instead of eight.
inline uint64_t EightDigitsValue(uint64_t word)
{
    word -= 0x3030303030303030ull;
    word = word * 10 + (word >> 8);
    word = (((word & 0x000000FF000000FFull) * 0x000F424000000064ull) +
            (((word >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
           32;
    return word;
}

inline bool AreFourDigits(const unsigned char* p, uint32_t& word)
{
    std::memcpy(&word, p, 4);
    return ((word & 0xF0F0F0F0u) | (((word + 0x06060606u) & 0xF0F0F0F0u) >> 4)) == 0x33333333u;
}

inline uint64_t FourDigitsValue(uint32_t word)
{
    word -= 0x30303030u;
    word = word * 10 + (word >> 8); // pairs of digits in bytes 0 and 2
    return ((word & 0xFFu) * 100) + ((word >> 16) & 0xFFu);
}

// Adds the digits from p on to mantissa (which wraps past 19 digits) and returns where they end.
inline const unsigned char* ReadDigits(const unsigned char* p, const unsigned char* end, uint64_t& mantissa)
{
    // A local, so that the bytes read (which may alias anything) do not force a store per digit.
    uint64_t value = mantissa;
    uint64_t word;
    while (end - p >= 8 && AreEightDigits(p, word))
    {
        value = value * 100000000ull + EightDigitsValue(word);
        p += 8;
    }
    uint32_t half;
    if (end - p >= 4 && AreFourDigits(p, half))
    {
        value = value * 10000ull + FourDigitsValue(half);
        p += 4;
    }
    while (p < end && IsDigit(*p))
        value = value * 10 + static_cast<uint64_t>(*p++ - '0');
    mantissa = value;
    return p;
}

// The parts of a number's text gathered while it is scanned.
struct SNumber
{
    uint64_t mantissa; // the digits without the point; wrong once digits passes 19
    int digits;
    int exponent; // the power of ten that scales the mantissa
    bool negative;
    bool isFloat;
};

// Scans one number of the JSON grammar starting at p. Returns where it ends, or null when
// the bytes up to end are not a whole number (invalid, or cut off by end).
inline const unsigned char* ScanNumber(const unsigned char* p, const unsigned char* end, SNumber& number)
{
    number.mantissa = 0;
    number.digits = 0;
    number.exponent = 0;
    number.negative = false;
    number.isFloat = false;
    if (p < end && *p == '-')
    {
        number.negative = true;
        ++p;
    }
    if (p >= end || !IsDigit(*p))
        return nullptr;
    if (*p == '0')
    {
        number.digits = 1;
        ++p;
    }
    else
    {
        const unsigned char* start = p;
        p = ReadDigits(p, end, number.mantissa);
        number.digits = static_cast<int>(p - start);
    }
    if (p < end && *p == '.')
    {
        // "1." is a number: digits after the point are optional.
        number.isFloat = true;
        const unsigned char* start = ++p;
        p = ReadDigits(p, end, number.mantissa);
        number.digits += static_cast<int>(p - start);
        number.exponent = -static_cast<int>(p - start);
    }
    if (p < end && (*p | 0x20) == 'e')
    {
        number.isFloat = true;
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-'))
            negativeExponent = *p++ == '-';
        if (p >= end || !IsDigit(*p))
            return nullptr;
        int exponent = 0;
        while (p < end && IsDigit(*p))
        {
            // Far beyond any double; only the slow conversion sees such exponents.
            if (exponent < 100000)
                exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        number.exponent += negativeExponent ? -exponent : exponent;
    }
    return p;
}

// Converts a scanned number; text and length are its bytes. Returns the token type: an
// integer beyond 64 bits keeps its magnitude as a double rather than a clamped integer.
int ConvertNumber(const SNumber& number, const char* text, int length, JSON_value& value)
{
    if (!number.isFloat)
    {
        // Up to 19 digits the mantissa is exact; the magnitude of a negative number may be
        // one more than the largest positive one.
        const uint64_t limit = static_cast<uint64_t>(LLONG_MAX) + (number.negative ? 1u : 0u);
        if (number.digits <= 19 && number.mantissa <= limit)
        {
            value.vu.integer_value = number.negative ? static_cast<long long>(0ull - number.mantissa)
                                                     : static_cast<long long>(number.mantissa);
            return JSON_T_INTEGER;
        }
        value.vu.float_value = ToDouble(text, length);
        return JSON_T_FLOAT;
    }
    // A mantissa exact in a double scaled by an exact power of ten is one correctly rounded
    // operation, the same double as the full conversion gives.
    static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (number.digits <= 19 && number.mantissa <= (1ull << 53) && number.exponent >= -22 && number.exponent <= 22)
    {
        double result = static_cast<double>(number.mantissa);
        result = number.exponent < 0 ? result / powers[-number.exponent] : result * powers[number.exponent];
        value.vu.float_value = number.negative ? -result : result;
        return JSON_T_FLOAT;
    }
    value.vu.float_value = ToDouble(text, length);
    return JSON_T_FLOAT;
}
} // namespace

struct JSON_parser_struct
{
    JSON_parser_callback callback;
    void* ctx;
    signed char state;
    signed char before_comment_state;
    // JSON_T_INTEGER or JSON_T_FLOAT while a number is collected.
    signed char type;
    signed char allow_comments;
    signed char handle_floats_manually;
    signed char error;
    signed char failed;
    unsigned short utf16_high_surrogate;
    unsigned short hex;
    int depth;
    int top;
    int stack_capacity;
    signed char* stack;
    char* parse_buffer;
    int parse_buffer_capacity;
    int parse_buffer_count;
    signed char static_stack[STATIC_STACK_SIZE];
    char static_parse_buffer[STATIC_BUFFER_SIZE];
    JSON_malloc_t malloc;
    JSON_free_t free;
};

namespace
{
int Fail(JSON_parser jc, int error)
{
    jc->error = static_cast<signed char>(error);
    jc->failed = 1;
    return 0;
}

void ResetParser(JSON_parser jc)
{
    jc->state = GO;
    jc->before_comment_state = GO;
    jc->type = JSON_T_NONE;
    jc->error = JSON_E_NONE;
    jc->failed = 0;
    jc->utf16_high_surrogate = 0;
    jc->hex = 0;
    jc->top = 0;
    jc->stack[0] = MODE_DONE;
    jc->parse_buffer_count = 0;
    jc->parse_buffer[0] = 0;
}

bool Push(JSON_parser jc, signed char mode)
{
    if (jc->depth >= 0 && jc->top >= jc->depth)
        return Fail(jc, JSON_E_NESTING_DEPTH);
    if (jc->top + 1 >= jc->stack_capacity)
    {
        // Only an unlimited tokenizer grows its stack; a limited one was sized for its depth.
        const int capacity = jc->stack_capacity * 2;
        signed char* stack = static_cast<signed char*>(jc->malloc(static_cast<size_t>(capacity)));
        if (stack == nullptr)
            return Fail(jc, JSON_E_OUT_OF_MEMORY);
        qvMemCpy(stack, jc->stack, static_cast<unsigned long>(jc->stack_capacity));
        if (jc->stack != jc->static_stack)
            jc->free(jc->stack);
        jc->stack = stack;
        jc->stack_capacity = capacity;
    }
    jc->stack[++jc->top] = mode;
    return true;
}

bool Pop(JSON_parser jc, signed char mode)
{
    if (jc->top < 1 || jc->stack[jc->top] != mode)
        return Fail(jc, JSON_E_UNBALANCED);
    --jc->top;
    return true;
}

// Room for count more bytes and the terminator.
bool Reserve(JSON_parser jc, int count)
{
    const long long needed = static_cast<long long>(jc->parse_buffer_count) + count + 1;
    if (needed <= jc->parse_buffer_capacity)
        return true;
    // A token's length is an int for the callback.
    if (needed > INT_MAX)
        return Fail(jc, JSON_E_OUT_OF_MEMORY);
    long long capacity = static_cast<long long>(jc->parse_buffer_capacity) * 2;
    while (capacity < needed)
        capacity *= 2;
    if (capacity > INT_MAX)
        capacity = INT_MAX;
    char* buffer = static_cast<char*>(jc->malloc(static_cast<size_t>(capacity)));
    if (buffer == nullptr)
        return Fail(jc, JSON_E_OUT_OF_MEMORY);
    qvMemCpy(buffer, jc->parse_buffer, static_cast<unsigned long>(jc->parse_buffer_count));
    if (jc->parse_buffer != jc->static_parse_buffer)
        jc->free(jc->parse_buffer);
    jc->parse_buffer = buffer;
    jc->parse_buffer_capacity = static_cast<int>(capacity);
    return true;
}

inline bool AppendByte(JSON_parser jc, char c)
{
    if (jc->parse_buffer_count + 2 > jc->parse_buffer_capacity && !Reserve(jc, 1))
        return false;
    jc->parse_buffer[jc->parse_buffer_count++] = c;
    return true;
}

bool AppendBytes(JSON_parser jc, const unsigned char* data, int count)
{
    if (!Reserve(jc, count))
        return false;
    qvMemCpy(jc->parse_buffer + jc->parse_buffer_count, data, static_cast<unsigned long>(count));
    jc->parse_buffer_count += count;
    return true;
}

bool Report(JSON_parser jc, int type, const JSON_value* value)
{
    if (jc->callback != nullptr && !jc->callback(jc->ctx, type, value))
        return Fail(jc, JSON_E_ABORTED);
    return true;
}

bool ReportNumber(JSON_parser jc)
{
    const char* text = jc->parse_buffer;
    const int length = jc->parse_buffer_count;
    jc->parse_buffer[length] = 0;
    JSON_value value;
    int type = jc->type;
    if (type == JSON_T_FLOAT && jc->handle_floats_manually)
    {
        value.vu.str.value = text;
        value.vu.str.length = length;
    }
    else
    {
        // The states have checked the grammar already.
        SNumber number;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
        ScanNumber(bytes, bytes + length, number);
        type = ConvertNumber(number, text, length, value);
        // With floats handled manually an integer beyond 64 bits is passed as its text too, as a
        // real's is.
        if (type == JSON_T_FLOAT && jc->handle_floats_manually)
        {
            value.vu.str.value = text;
            value.vu.str.length = length;
        }
    }
    jc->type = JSON_T_NONE;
    jc->parse_buffer_count = 0;
    return Report(jc, type, &value);
}

int LiteralType(int state)
{
    if (state == T3)
        return JSON_T_TRUE;
    if (state == F4)
        return JSON_T_FALSE;
    return JSON_T_NULL;
}

// Reports the number or literal that the current byte ends, if any.
bool ReportPending(JSON_parser jc)
{
    if (IsNumberState(jc->state))
        return ReportNumber(jc);
    if (jc->state == T3 || jc->state == F4 || jc->state == N3)
        return Report(jc, LiteralType(jc->state), nullptr);
    return true;
}

bool AppendCodePoint(JSON_parser jc, unsigned int code)
{
    unsigned char bytes[4];
    int count;
    if (code < 0x80)
    {
        bytes[0] = static_cast<unsigned char>(code);
        count = 1;
    }
    else if (code < 0x800)
    {
        bytes[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
        bytes[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        count = 2;
    }
    else if (code < 0x10000)
    {
        bytes[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
        bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        count = 3;
    }
    else
    {
        bytes[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
        bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        bytes[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        count = 4;
    }
    return AppendBytes(jc, bytes, count);
}

int HexValue(int c)
{
    if (c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

bool CompleteUnicodeEscape(JSON_parser jc)
{
    const unsigned int unit = jc->hex;
    jc->hex = 0;
    unsigned int code;
    if (jc->utf16_high_surrogate != 0)
    {
        if ((unit & 0xFC00) != 0xDC00)
            return Fail(jc, JSON_E_INVALID_UNICODE);
        code = 0x10000 + ((jc->utf16_high_surrogate & 0x3FFu) << 10) + (unit & 0x3FF);
        jc->utf16_high_surrogate = 0;
    }
    else if ((unit & 0xFC00) == 0xDC00)
    {
        return Fail(jc, JSON_E_INVALID_UNICODE);
    }
    else if ((unit & 0xFC00) == 0xD800)
    {
        jc->utf16_high_surrogate = static_cast<unsigned short>(unit);
        jc->state = D1;
        return true;
    }
    else
    {
        code = unit;
    }
    jc->state = ST;
    return AppendCodePoint(jc, code);
}

char EscapedByte(int c)
{
    switch (c)
    {
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return static_cast<char>(c); // quote, backslash, slash
    }
}

int ErrorForState(int state)
{
    if (IsKeywordState(state))
        return JSON_E_INVALID_KEYWORD;
    if (IsNumberState(state))
        return JSON_E_INVALID_NUMBER;
    if (state == ES)
        return JSON_E_INVALID_ESCAPE;
    if ((state >= U1 && state <= U4) || state == D1 || state == D2)
        return JSON_E_INVALID_UNICODE;
    return JSON_E_INVALID_CHAR;
}

bool DoAction(JSON_parser jc, int action, int c, int cls)
{
    switch (action)
    {
    case A_OBJECT_BEGIN:
        // The limit is checked before the token goes out, so no tree ever exceeds it.
        if (!Push(jc, MODE_KEY) || !Report(jc, JSON_T_OBJECT_BEGIN, nullptr))
            return false;
        jc->state = OB;
        return true;
    case A_ARRAY_BEGIN:
        if (!Push(jc, MODE_ARRAY) || !Report(jc, JSON_T_ARRAY_BEGIN, nullptr))
            return false;
        jc->state = AR;
        return true;
    case A_EMPTY_OBJECT_END:
        if (!Pop(jc, MODE_KEY) || !Report(jc, JSON_T_OBJECT_END, nullptr))
            return false;
        jc->state = OK;
        return true;
    case A_OBJECT_END:
        if (!ReportPending(jc) || !Pop(jc, MODE_OBJECT) || !Report(jc, JSON_T_OBJECT_END, nullptr))
            return false;
        jc->state = OK;
        return true;
    case A_ARRAY_END:
        if (!ReportPending(jc) || !Pop(jc, MODE_ARRAY) || !Report(jc, JSON_T_ARRAY_END, nullptr))
            return false;
        jc->state = OK;
        return true;
    case A_COMMA:
        if (!ReportPending(jc))
            return false;
        if (jc->stack[jc->top] == MODE_ARRAY)
        {
            jc->state = VA;
            return true;
        }
        if (jc->stack[jc->top] == MODE_OBJECT)
        {
            jc->stack[jc->top] = MODE_KEY;
            jc->state = KE;
            return true;
        }
        return Fail(jc, JSON_E_UNBALANCED);
    case A_COLON:
        if (jc->stack[jc->top] != MODE_KEY)
            return Fail(jc, JSON_E_INVALID_CHAR);
        jc->stack[jc->top] = MODE_OBJECT;
        jc->state = VA;
        return true;
    case A_STRING_BEGIN:
        jc->parse_buffer_count = 0;
        jc->state = ST;
        return true;
    case A_STRING_END:
    {
        jc->parse_buffer[jc->parse_buffer_count] = 0;
        JSON_value value;
        value.vu.str.value = jc->parse_buffer;
        value.vu.str.length = jc->parse_buffer_count;
        jc->parse_buffer_count = 0;
        if (jc->stack[jc->top] == MODE_KEY)
        {
            jc->state = CO;
            return Report(jc, JSON_T_KEY, &value);
        }
        jc->state = OK;
        return Report(jc, JSON_T_STRING, &value);
    }
    case A_ESCAPE:
        jc->state = ST;
        return AppendByte(jc, EscapedByte(c));
    case A_HEX:
        jc->hex = static_cast<unsigned short>((jc->hex << 4) | HexValue(c));
        jc->state = static_cast<signed char>(jc->state + 1);
        return true;
    case A_UNICODE:
        jc->hex = static_cast<unsigned short>((jc->hex << 4) | HexValue(c));
        return CompleteUnicodeEscape(jc);
    case A_NUMBER_BEGIN:
        jc->parse_buffer_count = 0;
        jc->type = JSON_T_INTEGER;
        jc->state = cls == C_MINUS ? MI : (cls == C_ZERO ? ZE : IN);
        return AppendByte(jc, static_cast<char>(c));
    case A_NUMBER_END:
        if (!ReportNumber(jc))
            return false;
        jc->state = OK;
        return true;
    case A_LITERAL_END:
        if (!Report(jc, LiteralType(jc->state), nullptr))
            return false;
        jc->state = OK;
        return true;
    case A_COMMENT_BEGIN:
        if (!jc->allow_comments)
            return Fail(jc, JSON_E_INVALID_CHAR);
        if (!ReportPending(jc))
            return false;
        // A comment is skipped as if it were blank: it returns to the state it interrupted,
        // or to after-a-value when it ended a number or literal.
        jc->before_comment_state =
            (IsNumberState(jc->state) || IsKeywordState(jc->state)) ? static_cast<signed char>(OK) : jc->state;
        jc->state = C1;
        return true;
    case A_COMMENT_END:
        jc->state = jc->before_comment_state;
        return true;
    default:
        return Fail(jc, ErrorForState(jc->state));
    }
}

inline bool Step(JSON_parser jc, int c)
{
    const int cls = classes.of[c];
    if (cls < 0)
        return Fail(jc, JSON_E_INVALID_CHAR);
    const int next = transitions.next[jc->state][cls];
    if (next >= 0)
    {
        // Plain moves that collect: a string byte, or a digit, sign, point or exponent letter.
        if (next == ST || IsNumberState(next))
        {
            if (next == PT || next == E1)
                jc->type = JSON_T_FLOAT;
            if (!AppendByte(jc, static_cast<char>(c)))
                return false;
        }
        jc->state = static_cast<signed char>(next);
        return true;
    }
    return DoAction(jc, next, c, cls);
}

// A number in a value position that ends inside the input, with a byte that ends a number
// in every state, is read straight from the input: no copy, no byte-by-byte states. Anything
// else (a number cut off by the end of the input, a wrong byte, a comment right after it) is
// left to the states. False when the callback stopped the tokenizer; at is then the byte
// that ended the number.
bool ReadDirectNumber(JSON_parser jc, const unsigned char*& at, const unsigned char* end)
{
    SNumber number;
    const unsigned char* after = ScanNumber(at, end, number);
    if (after == nullptr || after == end || after - at >= MAX_DIRECT_NUMBER)
        return true;
    switch (*after)
    {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case ',':
    case ']':
    case '}':
        break;
    default:
        return true;
    }
    if (number.isFloat && jc->handle_floats_manually)
        return true; // the text must reach the callback terminated
    JSON_value value;
    const int type = ConvertNumber(number, reinterpret_cast<const char*>(at), static_cast<int>(after - at), value);
    // An integer beyond 64 bits is passed as its text too.
    if (type == JSON_T_FLOAT && jc->handle_floats_manually)
        return true;
    jc->state = OK;
    at = after;
    return Report(jc, type, &value);
}

// true, false or null in a value position, whole inside the input, is reported at once; what
// follows is the after-a-value state's to judge, as it is when the states read the literal.
// Returns false when the callback stopped the tokenizer (at is then the literal's last byte),
// true otherwise; at moves past the literal only when it was read.
bool ReadDirectLiteral(JSON_parser jc, const unsigned char*& at, const unsigned char* end)
{
    static const char* const texts[] = {"true", "false", "null"};
    static const int types[] = {JSON_T_TRUE, JSON_T_FALSE, JSON_T_NULL};
    const int index = *at == 't' ? 0 : (*at == 'f' ? 1 : 2);
    const int length = index == 1 ? 5 : 4;
    if (end - at < length)
        return true;
    for (int i = 1; i < length; ++i)
    {
        if (at[i] != static_cast<unsigned char>(texts[index][i]))
            return true;
    }
    jc->state = OK;
    at += length;
    if (!Report(jc, types[index], nullptr))
    {
        --at;
        return false;
    }
    return true;
}

// A string that opens at the quote at: when it closes inside the input with no escape, it is
// reported straight from the input; otherwise the plain bytes before the escape (or the end of
// the input) join the buffer and the states take over. False when the callback stopped the
// tokenizer; at is then the closing quote.
bool ReadDirectString(JSON_parser jc, const unsigned char*& at, const unsigned char* end)
{
    const unsigned char* text = at + 1;
    const unsigned char* p = text;
    while (p < end && plainStringBytes.plain[*p])
        ++p;
    if (p < end && *p == '"')
    {
        JSON_value value;
        value.vu.str.value = reinterpret_cast<const char*>(text);
        value.vu.str.length = static_cast<int>(p - text);
        const bool isKey = jc->stack[jc->top] == MODE_KEY;
        jc->state = isKey ? CO : OK;
        at = p;
        if (!Report(jc, isKey ? JSON_T_KEY : JSON_T_STRING, &value))
            return false;
        ++at;
        return true;
    }
    jc->parse_buffer_count = 0;
    jc->state = ST;
    at = p;
    return AppendBytes(jc, text, static_cast<int>(p - text));
}
} // namespace

extern "C"
{
    void QV_init_JSON_config(JSON_config* config)
    {
        if (config == nullptr)
            return;
        qvMemSet(config, 0, sizeof(*config));
        config->depth = 127;
        config->malloc = qvMalloc;
        config->free = qvFree;
    }

    JSON_parser QV_new_JSON_parser(const JSON_config* config)
    {
        JSON_config defaults;
        QV_init_JSON_config(&defaults);
        if (config == nullptr)
            config = &defaults;
        JSON_malloc_t allocate = config->malloc != nullptr ? config->malloc : qvMalloc;
        JSON_free_t release = config->free != nullptr ? config->free : qvFree;

        JSON_parser jc = static_cast<JSON_parser>(allocate(sizeof(JSON_parser_struct)));
        if (jc == nullptr)
            return nullptr;
        qvMemSet(jc, 0, sizeof(*jc));
        jc->callback = config->callback;
        jc->ctx = config->callback_ctx;
        jc->allow_comments = config->allow_comments != 0;
        jc->handle_floats_manually = config->handle_floats_manually != 0;
        jc->malloc = allocate;
        jc->free = release;
        jc->depth = config->depth == 0 ? 1 : (config->depth < 0 ? -1 : config->depth);

        // The outermost done entry plus depth levels.
        jc->stack = jc->static_stack;
        jc->stack_capacity = STATIC_STACK_SIZE;
        if (jc->depth > 0 && jc->depth + 1 > STATIC_STACK_SIZE)
        {
            jc->stack = static_cast<signed char*>(allocate(static_cast<size_t>(jc->depth + 1)));
            if (jc->stack == nullptr)
            {
                release(jc);
                return nullptr;
            }
            jc->stack_capacity = jc->depth + 1;
        }
        jc->parse_buffer = jc->static_parse_buffer;
        jc->parse_buffer_capacity = STATIC_BUFFER_SIZE;
        ResetParser(jc);
        return jc;
    }

    void QV_delete_JSON_parser(JSON_parser jc)
    {
        if (jc == nullptr)
            return;
        if (jc->stack != jc->static_stack)
            jc->free(jc->stack);
        if (jc->parse_buffer != jc->static_parse_buffer)
            jc->free(jc->parse_buffer);
        jc->free(jc);
    }

    int QV_JSON_parser_char(JSON_parser jc, int next_char)
    {
        if (jc == nullptr || jc->failed)
            return 0;
        if (next_char < 0 || next_char > 0xFF)
            return Fail(jc, JSON_E_INVALID_CHAR);
        return Step(jc, next_char) ? 1 : 0;
    }

    int QV_JSON_parser_chars(JSON_parser jc, const unsigned char* data, int length)
    {
        if (jc == nullptr || jc->failed || data == nullptr)
            return 0;
        const unsigned char* p = data;
        const unsigned char* end = data + (length > 0 ? length : 0);
        while (p < end)
        {
            // The common moves are taken here; the rest, failures included, go through the
            // table one byte at a time.
            const unsigned char* run = p;
            switch (jc->state)
            {
            case ST:
                // Runs that only collect bytes (string text, digits) are copied in one go.
                while (p < end && plainStringBytes.plain[*p])
                    ++p;
                break;
            case IN:
            case FR:
            case E3:
                while (p < end && IsDigit(*p))
                    ++p;
                break;
            case OK:
                if (*p == ',')
                {
                    const signed char mode = jc->stack[jc->top];
                    if (mode == MODE_ARRAY)
                    {
                        jc->state = VA;
                        ++p;
                        continue;
                    }
                    if (mode == MODE_OBJECT)
                    {
                        jc->stack[jc->top] = MODE_KEY;
                        jc->state = KE;
                        ++p;
                        continue;
                    }
                }
                break;
            case CO:
                if (*p == ':' && jc->stack[jc->top] == MODE_KEY)
                {
                    jc->stack[jc->top] = MODE_OBJECT;
                    jc->state = VA;
                    ++p;
                    continue;
                }
                break;
            case VA:
            case AR:
                if (*p == '-' || IsDigit(*p))
                {
                    if (!ReadDirectNumber(jc, p, end))
                        return static_cast<int>(p - data);
                    if (p != run)
                        continue;
                    break;
                }
                if (*p == 't' || *p == 'f' || *p == 'n')
                {
                    if (!ReadDirectLiteral(jc, p, end))
                        return static_cast<int>(p - data);
                    if (p != run)
                        continue;
                    break;
                }
                [[fallthrough]];
            case OB:
            case KE:
                // Whole strings where a value or key begins.
                if (*p == '"')
                {
                    if (!ReadDirectString(jc, p, end))
                        return static_cast<int>(p - data);
                    continue;
                }
                break;
            default:
                break;
            }
            if (p != run)
            {
                if (!AppendBytes(jc, run, static_cast<int>(p - run)))
                    return static_cast<int>(run - data);
                if (p == end)
                    break;
            }
            if (!Step(jc, *p))
                return static_cast<int>(p - data);
            ++p;
        }
        return static_cast<int>(p - data);
    }

    int QV_JSON_parser_done(JSON_parser jc)
    {
        if (jc == nullptr || jc->failed)
            return 0;
        if ((jc->state == GO || jc->state == OK) && jc->top == 0 && jc->stack[0] == MODE_DONE)
            return 1;
        jc->error = JSON_E_INCOMPLETE;
        return 0;
    }

    int QV_JSON_parser_get_last_error(JSON_parser jc)
    {
        return jc != nullptr ? static_cast<int>(jc->error) : static_cast<int>(JSON_E_NONE);
    }

} // extern "C"
