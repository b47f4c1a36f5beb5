/*
 * Runs a JSON text held in memory through the tokenizer and passes the tokens to an IJsonParser.
 * Read takes the whole input in one call, then checks that the document was also finished. On a
 * tokenizer failure it invalidates the parser and gives the reason with the byte offset, to the
 * caller's string if there is one and otherwise to the log.
 */
#include "json/CJsonReader.h"

#include "core/base/CLog.h"
#include "json/CJsonParser.h"
#include "json/JsonErrorText.h"

namespace Json
{
namespace
{
// The result is fixed at 1, so a parser called through the interface cannot stop the tokenizer.
int PassToken(void* context, int type, const JSON_value* value)
{
    static_cast<IJsonParser*>(context)->Parse(type, value);
    return 1;
}

} // namespace

const char* DescribeJsonError(int error)
{
    switch (error)
    {
    case JSON_E_INVALID_KEYWORD:
        return "invalid keyword";
    case JSON_E_INVALID_ESCAPE:
        return "invalid escape";
    case JSON_E_INVALID_UNICODE:
        return "invalid unicode escape";
    case JSON_E_INVALID_NUMBER:
        return "invalid number";
    case JSON_E_NESTING_DEPTH:
        return "nesting too deep";
    case JSON_E_UNBALANCED:
        return "unbalanced nesting";
    case JSON_E_INCOMPLETE:
        return "document cut short";
    case JSON_E_OUT_OF_MEMORY:
        return "out of memory";
    case JSON_E_ABORTED:
        return "reading stopped";
    default:
        return "invalid character";
    }
}

namespace
{
const char* ErrorText(int error) { return DescribeJsonError(error); }
} // namespace

bool CJsonReader::Read(IJsonParser& parser, const unsigned char* data, int length, std::string* error)
{
    if (data == nullptr)
        return false;
    JSON_config config;
    // Zeroes the whole config and sets the default allocators, so it has to come before the fields
    // below.
    QV_init_JSON_config(&config);
    config.depth = MAX_DEPTH;
    config.allow_comments = 1;
    config.handle_floats_manually = 0;
    // The tree builder is called directly; any other parser through its interface.
    CJsonParser* treeParser = dynamic_cast<CJsonParser*>(&parser);
    config.callback = treeParser != nullptr ? CJsonParser::ParseToken : PassToken;
    // The context must have the exact pointer type its callback casts back to: CJsonParser for
    // ParseToken, IJsonParser for PassToken. A void pointer loses any offset between the two.
    config.callback_ctx = treeParser != nullptr ? static_cast<void*>(treeParser) : static_cast<void*>(&parser);

    JSON_parser tokenizer = QV_new_JSON_parser(&config);
    if (tokenizer == nullptr)
    {
        CLog::Error("CJsonReader: no memory for the tokenizer");
        parser.Invalidate();
        return false;
    }
    if (length < 0)
        length = 0;
    const int accepted = QV_JSON_parser_chars(tokenizer, data, length);
    // Both tests are needed: "[1" is accepted to its last byte, and only the done call notices the
    // open array.
    const bool complete = accepted == length && QV_JSON_parser_done(tokenizer);
    if (!complete)
    {
        // Fetched while the tokenizer still exists; the text is a literal and needs no freeing.
        const char* reason = ErrorText(QV_JSON_parser_get_last_error(tokenizer));
        if (error != nullptr)
            *error = std::string(reason) + " at byte " + std::to_string(accepted) + " of " + std::to_string(length);
        else
            CLog::Warning("CJsonReader: %s at byte %d of %d; document rejected", reason, accepted, length);
        parser.Invalidate();
    }
    QV_delete_JSON_parser(tokenizer);
    return complete;
}
} // namespace Json
