#pragma once
// The engine's push tokenizer for JSON text: bytes go in one at a time (or in runs), a
// character-class and state table decides each, and tokens come out through a callback.
// Json::CJsonReader drives it to build trees; it knows nothing about trees itself.

#include <cstddef>

extern "C"
{
    // Token types handed to the callback.
    enum JSON_type
    {
        JSON_T_NONE = 0,
        JSON_T_ARRAY_BEGIN = 1,
        JSON_T_ARRAY_END = 2,
        JSON_T_OBJECT_BEGIN = 3,
        JSON_T_OBJECT_END = 4,
        JSON_T_INTEGER = 5,
        JSON_T_FLOAT = 6,
        JSON_T_NULL = 7,
        JSON_T_TRUE = 8,
        JSON_T_FALSE = 9,
        JSON_T_STRING = 10,
        JSON_T_KEY = 11,
    };

    // Why a byte was rejected.
    enum JSON_error
    {
        JSON_E_NONE = 0,
        JSON_E_INVALID_CHAR,
        JSON_E_INVALID_KEYWORD,
        JSON_E_INVALID_ESCAPE,
        JSON_E_INVALID_UNICODE,
        JSON_E_INVALID_NUMBER,
        JSON_E_NESTING_DEPTH,
        JSON_E_UNBALANCED,
        JSON_E_INCOMPLETE,
        JSON_E_OUT_OF_MEMORY,
        JSON_E_ABORTED,
    };

    // The value of a token. Text lies in the tokenizer's buffer or in the input itself and is
    // valid only during the callback. Go by its length: text read straight from the input is
    // not terminated (float text passed by handle_floats_manually always is), and text may
    // hold NUL bytes of its own (an escaped code unit 0000).
    typedef struct JSON_value_struct
    {
        union
        {
            long long integer_value;
            double float_value;
            struct
            {
                const char* value;
                int length;
            } str;
        } vu;
    } JSON_value;

    // Returns 0 to stop the tokenizer (the byte is then rejected).
    typedef int (*JSON_parser_callback)(void* ctx, int type, const JSON_value* value);
    typedef void* (*JSON_malloc_t)(size_t size);
    typedef void (*JSON_free_t)(void* pointer);

    typedef struct
    {
        JSON_parser_callback callback;
        void* callback_ctx;
        // Nesting limit: a negative value means unlimited, 0 counts as 1.
        int depth;
        int allow_comments;
        // Non-zero passes float text (str) instead of converting it.
        int handle_floats_manually;
        JSON_malloc_t malloc;
        JSON_free_t free;
    } JSON_config;

    typedef struct JSON_parser_struct* JSON_parser;

    // Zeros, depth 127 and the C library's allocation functions.
    void QV_init_JSON_config(JSON_config* config);
    // Null config uses the defaults. Null when the state cannot be allocated.
    JSON_parser QV_new_JSON_parser(const JSON_config* config);
    // Null is ignored.
    void QV_delete_JSON_parser(JSON_parser jc);
    // 1 when the byte is accepted; 0 when it is rejected, after which every byte is rejected.
    int QV_JSON_parser_char(JSON_parser jc, int next_char);
    // The same as offering each byte in turn, only faster. Returns how many bytes were accepted
    // (length when all were).
    int QV_JSON_parser_chars(JSON_parser jc, const unsigned char* data, int length);
    // 1 when the input so far is one complete document, or holds nothing but blanks and comments.
    int QV_JSON_parser_done(JSON_parser jc);
    // A JSON_error: why the last byte was rejected or why the input is incomplete.
    int QV_JSON_parser_get_last_error(JSON_parser jc);

} // extern "C"
