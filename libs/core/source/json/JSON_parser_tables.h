#pragma once
// The grammar of the JSON tokenizer: byte classes, states, and the table that takes a state
// and a class to the next state or to an action. Built at compile time; private to the
// tokenizer.

namespace JsonTokenizer
{
// Character classes; every byte maps to one, the controls other than tab, line feed and
// carriage return to none (__), which fails everywhere.
enum EClass : signed char
{
    C_SPACE,
    C_WHITE,
    C_LCURB,
    C_RCURB,
    C_LSQRB,
    C_RSQRB,
    C_COLON,
    C_COMMA,
    C_QUOTE,
    C_BACKS,
    C_SLASH,
    C_STAR,
    C_PLUS,
    C_MINUS,
    C_POINT,
    C_ZERO,
    C_DIGIT,
    C_LOW_A,
    C_LOW_B,
    C_LOW_C,
    C_LOW_D,
    C_LOW_E,
    C_LOW_F,
    C_LOW_L,
    C_LOW_N,
    C_LOW_R,
    C_LOW_S,
    C_LOW_T,
    C_LOW_U,
    C_ABCDF,
    C_E,
    C_ETC,
    NR_CLASSES
};

// States. The order of the number and keyword groups is relied on by the range tests below.
enum EState : signed char
{
    GO, // start
    OK, // after a value
    OB, // object start
    KE, // key expected
    CO, // colon expected
    VA, // value expected
    AR, // array start
    ST, // in string
    ES, // escape
    U1,
    U2,
    U3,
    U4, // hex digits of \u
    MI, // minus
    ZE, // zero
    IN, // integer
    PT, // just after the point
    FR, // fraction
    E1, // exponent letter
    E2, // exponent sign
    E3, // exponent digits
    T1,
    T2,
    T3,
    F1,
    F2,
    F3,
    F4,
    N1,
    N2,
    N3,
    C1, // comment start
    C2, // in comment
    C3, // comment star
    D1, // low surrogate expected: backslash
    D2, // low surrogate expected: u
    NR_STATES
};

// Table entries below zero are actions (or the failure __).
enum EAction : signed char
{
    __ = -1,
    A_OBJECT_BEGIN = -2,
    A_ARRAY_BEGIN = -3,
    A_EMPTY_OBJECT_END = -4,
    A_OBJECT_END = -5,
    A_ARRAY_END = -6,
    A_COMMA = -7,
    A_COLON = -8,
    A_STRING_BEGIN = -9,
    A_STRING_END = -10,
    A_ESCAPE = -11,
    A_HEX = -12,
    A_UNICODE = -13,
    A_NUMBER_BEGIN = -14,
    A_NUMBER_END = -15,
    A_LITERAL_END = -16,
    A_COMMENT_BEGIN = -17,
    A_COMMENT_END = -18,
};

enum EMode : signed char
{
    MODE_ARRAY = 1,
    MODE_DONE = 2,
    MODE_KEY = 3,
    MODE_OBJECT = 4,
};

enum
{
    STATIC_STACK_SIZE = 128,
    STATIC_BUFFER_SIZE = 3500,
};

constexpr signed char ClassOf(int c)
{
    if (c == ' ')
        return C_SPACE;
    if (c == '\t' || c == '\n' || c == '\r')
        return C_WHITE;
    if (c < 0x20)
        return __;
    if (c >= 0x80)
        return C_ETC;
    switch (c)
    {
    case '{':
        return C_LCURB;
    case '}':
        return C_RCURB;
    case '[':
        return C_LSQRB;
    case ']':
        return C_RSQRB;
    case ':':
        return C_COLON;
    case ',':
        return C_COMMA;
    case '"':
        return C_QUOTE;
    case '\\':
        return C_BACKS;
    case '/':
        return C_SLASH;
    case '*':
        return C_STAR;
    case '+':
        return C_PLUS;
    case '-':
        return C_MINUS;
    case '.':
        return C_POINT;
    case '0':
        return C_ZERO;
    case 'a':
        return C_LOW_A;
    case 'b':
        return C_LOW_B;
    case 'c':
        return C_LOW_C;
    case 'd':
        return C_LOW_D;
    case 'e':
        return C_LOW_E;
    case 'f':
        return C_LOW_F;
    case 'l':
        return C_LOW_L;
    case 'n':
        return C_LOW_N;
    case 'r':
        return C_LOW_R;
    case 's':
        return C_LOW_S;
    case 't':
        return C_LOW_T;
    case 'u':
        return C_LOW_U;
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'F':
        return C_ABCDF;
    case 'E':
        return C_E;
    default:
        break;
    }
    if (c >= '1' && c <= '9')
        return C_DIGIT;
    return C_ETC;
}

struct SClassTable
{
    signed char of[256];
};

constexpr SClassTable BuildClasses()
{
    SClassTable t{};
    for (int c = 0; c < 256; ++c)
        t.of[c] = ClassOf(c);
    return t;
}

constexpr SClassTable classes = BuildClasses();

struct STransitionTable
{
    signed char next[NR_STATES][NR_CLASSES];
};

constexpr STransitionTable BuildTransitions()
{
    STransitionTable t{};
    for (auto& row : t.next)
        for (signed char& entry : row)
            entry = __;

    auto blank = [&t](int state, signed char to)
    {
        t.next[state][C_SPACE] = to;
        t.next[state][C_WHITE] = to;
    };
    // Close brace, close bracket and comma after a value (or a number that ends there).
    auto closing = [&t](int state)
    {
        t.next[state][C_RCURB] = A_OBJECT_END;
        t.next[state][C_RSQRB] = A_ARRAY_END;
        t.next[state][C_COMMA] = A_COMMA;
    };
    auto value = [&t, &blank](int state)
    {
        blank(state, static_cast<signed char>(state));
        t.next[state][C_LCURB] = A_OBJECT_BEGIN;
        t.next[state][C_LSQRB] = A_ARRAY_BEGIN;
        t.next[state][C_QUOTE] = A_STRING_BEGIN;
        t.next[state][C_MINUS] = A_NUMBER_BEGIN;
        t.next[state][C_ZERO] = A_NUMBER_BEGIN;
        t.next[state][C_DIGIT] = A_NUMBER_BEGIN;
        t.next[state][C_LOW_T] = T1;
        t.next[state][C_LOW_F] = F1;
        t.next[state][C_LOW_N] = N1;
        t.next[state][C_SLASH] = A_COMMENT_BEGIN;
    };
    auto digits = [&t](int state, signed char to)
    {
        t.next[state][C_ZERO] = to;
        t.next[state][C_DIGIT] = to;
    };
    auto exponent = [&t](int state)
    {
        t.next[state][C_LOW_E] = E1;
        t.next[state][C_E] = E1;
    };
    auto hex = [&t](int state, signed char action)
    {
        const int hexClasses[] = {C_ZERO, C_DIGIT, C_LOW_A, C_LOW_B, C_LOW_C, C_LOW_D, C_LOW_E, C_LOW_F, C_ABCDF, C_E};
        for (int c : hexClasses)
            t.next[state][c] = action;
    };

    blank(GO, GO);
    t.next[GO][C_LCURB] = A_OBJECT_BEGIN;
    t.next[GO][C_LSQRB] = A_ARRAY_BEGIN;
    t.next[GO][C_SLASH] = A_COMMENT_BEGIN;

    blank(OK, OK);
    closing(OK);
    t.next[OK][C_SLASH] = A_COMMENT_BEGIN;

    blank(OB, OB);
    t.next[OB][C_RCURB] = A_EMPTY_OBJECT_END;
    t.next[OB][C_QUOTE] = A_STRING_BEGIN;
    t.next[OB][C_SLASH] = A_COMMENT_BEGIN;

    blank(KE, KE);
    t.next[KE][C_QUOTE] = A_STRING_BEGIN;
    t.next[KE][C_SLASH] = A_COMMENT_BEGIN;

    blank(CO, CO);
    t.next[CO][C_COLON] = A_COLON;
    t.next[CO][C_SLASH] = A_COMMENT_BEGIN;

    value(VA);
    value(AR);
    t.next[AR][C_RSQRB] = A_ARRAY_END;

    for (int c = 0; c < NR_CLASSES; ++c)
        t.next[ST][c] = ST;
    t.next[ST][C_WHITE] = __;
    t.next[ST][C_QUOTE] = A_STRING_END;
    t.next[ST][C_BACKS] = ES;

    const int escapes[] = {C_QUOTE, C_BACKS, C_SLASH, C_LOW_B, C_LOW_F, C_LOW_N, C_LOW_R, C_LOW_T};
    for (int c : escapes)
        t.next[ES][c] = A_ESCAPE;
    t.next[ES][C_LOW_U] = U1;

    hex(U1, A_HEX);
    hex(U2, A_HEX);
    hex(U3, A_HEX);
    hex(U4, A_UNICODE);

    t.next[MI][C_ZERO] = ZE;
    t.next[MI][C_DIGIT] = IN;

    t.next[ZE][C_POINT] = PT;
    exponent(ZE);
    blank(ZE, A_NUMBER_END);
    closing(ZE);
    t.next[ZE][C_SLASH] = A_COMMENT_BEGIN;

    digits(IN, IN);
    t.next[IN][C_POINT] = PT;
    exponent(IN);
    blank(IN, A_NUMBER_END);
    closing(IN);
    t.next[IN][C_SLASH] = A_COMMENT_BEGIN;

    // A point may end the number ("1." is read as 1.0), but not before a comment.
    digits(PT, FR);
    exponent(PT);
    blank(PT, A_NUMBER_END);
    closing(PT);

    digits(FR, FR);
    exponent(FR);
    blank(FR, A_NUMBER_END);
    closing(FR);
    t.next[FR][C_SLASH] = A_COMMENT_BEGIN;

    t.next[E1][C_PLUS] = E2;
    t.next[E1][C_MINUS] = E2;
    digits(E1, E3);
    digits(E2, E3);
    digits(E3, E3);
    blank(E3, A_NUMBER_END);
    closing(E3);

    t.next[T1][C_LOW_R] = T2;
    t.next[T2][C_LOW_U] = T3;
    t.next[T3][C_LOW_E] = A_LITERAL_END;
    t.next[T3][C_SLASH] = A_COMMENT_BEGIN;
    t.next[F1][C_LOW_A] = F2;
    t.next[F2][C_LOW_L] = F3;
    t.next[F3][C_LOW_S] = F4;
    t.next[F4][C_LOW_E] = A_LITERAL_END;
    t.next[F4][C_SLASH] = A_COMMENT_BEGIN;
    t.next[N1][C_LOW_U] = N2;
    t.next[N2][C_LOW_L] = N3;
    t.next[N3][C_LOW_L] = A_LITERAL_END;
    t.next[N3][C_SLASH] = A_COMMENT_BEGIN;

    t.next[C1][C_STAR] = C2;
    for (int c = 0; c < NR_CLASSES; ++c)
    {
        t.next[C2][c] = C2;
        t.next[C3][c] = C2;
    }
    t.next[C2][C_STAR] = C3;
    t.next[C3][C_STAR] = C3;
    t.next[C3][C_SLASH] = A_COMMENT_END;

    t.next[D1][C_BACKS] = D2;
    t.next[D2][C_LOW_U] = U1;
    return t;
}

constexpr STransitionTable transitions = BuildTransitions();

// Bytes that join a string's text as they stand; the fast path copies runs of them at once.
struct SPlainTable
{
    bool plain[256];
};

constexpr SPlainTable BuildPlain()
{
    SPlainTable t{};
    for (int c = 0; c < 256; ++c)
        t.plain[c] = classes.of[c] != __ && transitions.next[ST][classes.of[c]] == ST;
    return t;
}

constexpr SPlainTable plainStringBytes = BuildPlain();

constexpr bool IsNumberState(int state) { return state >= MI && state <= E3; }
constexpr bool IsKeywordState(int state) { return state >= T1 && state <= N3; }
} // namespace JsonTokenizer
