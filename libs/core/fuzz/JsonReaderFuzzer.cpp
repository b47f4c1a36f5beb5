// Any bytes given to the JSON reader: no crash, hang or leak, and every document it accepts
// must survive the encoder and read back to the same text. The tokenizer must give the same
// tokens and failure whether it takes the bytes one at a time (always through its table) or
// in runs (where whole values are read straight from the input), wherever a run is cut.
#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "json/JSON_parser.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
int RecordToken(void* context, int type, const JSON_value* value)
{
    std::string& log = *static_cast<std::string*>(context);
    log += static_cast<char>('A' + type);
    if (type == JSON_T_INTEGER || type == JSON_T_FLOAT)
    {
        // The bits of the value, whichever member holds it.
        char bytes[sizeof(value->vu.integer_value)];
        std::memcpy(bytes, &value->vu.integer_value, sizeof(bytes));
        log.append(bytes, sizeof(bytes));
    }
    else if (type == JSON_T_STRING || type == JSON_T_KEY)
    {
        log += std::to_string(value->vu.str.length) + ':';
        log.append(value->vu.str.value, static_cast<size_t>(value->vu.str.length));
    }
    return 1;
}

// The tokens, then the offset of the rejected byte or -1 for a complete document. A split
// beyond size feeds one byte at a time.
std::string Tokenize(const uint8_t* data, int size, int split)
{
    std::string log;
    JSON_config config;
    QV_init_JSON_config(&config);
    config.depth = Json::CJsonReader::MAX_DEPTH;
    config.allow_comments = 1;
    config.callback = RecordToken;
    config.callback_ctx = &log;
    JSON_parser jc = QV_new_JSON_parser(&config);
    int accepted = 0;
    if (split > size)
    {
        while (accepted < size && QV_JSON_parser_char(jc, data[accepted]))
            ++accepted;
    }
    else
    {
        accepted = QV_JSON_parser_chars(jc, data, split);
        if (accepted == split)
            accepted += QV_JSON_parser_chars(jc, data + split, size - split);
    }
    const bool done = accepted == size && QV_JSON_parser_done(jc);
    log += '|' + std::to_string(done ? -1 : accepted) + '/' + std::to_string(QV_JSON_parser_get_last_error(jc));
    QV_delete_JSON_parser(jc);
    return log;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    if (size > (1u << 24))
        return 0;

    const int length = static_cast<int>(size);
    const std::string bytewise = Tokenize(data, length, length + 1);
    if (Tokenize(data, length, length) != bytewise || Tokenize(data, length, length / 2) != bytewise)
        std::abort();

    Json::CJsonParser parser;
    const bool read = Json::CJsonReader::Read(parser, data, length);
    // A rejected document never leaves a tree behind.
    if (!read && parser.GetRoot() != nullptr)
        std::abort();
    if (!read || parser.GetRoot() == nullptr)
        return 0;

    const std::string text = Json::CJsonEncoder::Encode(*parser.GetRoot());
    Json::CJsonParser again;
    if (!Json::CJsonReader::Read(again, reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size())) ||
        again.GetRoot() == nullptr || Json::CJsonEncoder::Encode(*again.GetRoot()) != text)
        std::abort();
    return 0;
}
