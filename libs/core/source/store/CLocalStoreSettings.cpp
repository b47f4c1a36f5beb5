/*
 * Reads the local store's settings from a JSON file: how a purchase is answered, the code for a
 * failure and the key for receipts. Load first goes back to the defaults and then takes each
 * setting by itself, so one bad value is logged and keeps its default while the others still
 * apply. A setting that is absent keeps its default without a message.
 */
#include "core/store/CLocalStoreSettings.h"

#include "core/base/CLog.h"
#include "core/io/CFileData.h"
#include "core/io/CFileUtil.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <climits>
#include <cstring>

const char* const CLocalStoreSettings::FILENAME = "store_settings.json";
const char* const CLocalStoreSettings::DEFAULT_RECEIPT_KEY = "grell-local-store-receipt-key";

CLocalStoreSettings::CLocalStoreSettings()
    : purchaseAnswer(ANSWER_APPROVE), failureCode(DEFAULT_FAILURE_CODE), receiptKey(DEFAULT_RECEIPT_KEY)
{
}

void CLocalStoreSettings::Load(const char* path)
{
    *this = CLocalStoreSettings();
    // A missing or empty file is a normal case and leaves the defaults in silence; only a
    // malformed one is logged.
    if (!CFileUtil::FileExists(path))
        return;
    CFileData file(path);
    if (file.GetSize() == 0)
        return;
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, file.GetData(), static_cast<int>(file.GetSize())) || !parser.IsValid() ||
        parser.GetRoot() == nullptr || parser.GetRoot()->GetType() != Json::CJsonNode::JSON_OBJECT)
    {
        CLog::Error("Store: settings file %s is malformed; using the defaults", path);
        return;
    }
    const Json::CJsonNode* root = parser.GetRoot();
    const Json::CJsonNode* answer = root->GetObjectValue("purchaseAnswer");
    if (answer != nullptr)
    {
        // Any type other than a string becomes null here, so it ends in the same error branch as
        // an unknown word.
        const char* text = answer->GetType() == Json::CJsonNode::JSON_STRING ? answer->GetString() : nullptr;
        if (text != nullptr && std::strcmp(text, "approve") == 0)
            purchaseAnswer = ANSWER_APPROVE;
        else if (text != nullptr && std::strcmp(text, "decline") == 0)
            purchaseAnswer = ANSWER_DECLINE;
        else if (text != nullptr && std::strcmp(text, "fail") == 0)
            purchaseAnswer = ANSWER_FAIL;
        else
            CLog::Error("Store: %s: \"purchaseAnswer\" is not approve, decline or fail; approving", path);
    }
    const Json::CJsonNode* code = root->GetObjectValue("failureCode");
    if (code != nullptr)
    {
        // The range is tested before the cast to int. A value such as 3000000000 is above INT_MAX,
        // so it is reported and the default stays instead of a cut number.
        if (code->GetType() == Json::CJsonNode::JSON_INTEGER && code->GetInteger() >= INT_MIN &&
            code->GetInteger() <= INT_MAX)
            failureCode = static_cast<int>(code->GetInteger());
        else
            CLog::Error("Store: %s: \"failureCode\" is not an integer; using %d", path, DEFAULT_FAILURE_CODE);
    }
    const Json::CJsonNode* key = root->GetObjectValue("receiptKey");
    if (key != nullptr)
    {
        // The key itself never reaches the log.
        if (key->GetType() == Json::CJsonNode::JSON_STRING && key->GetString() != nullptr &&
            key->GetString()[0] != '\0')
            receiptKey.Set(key->GetString());
        else
            CLog::Error("Store: %s: \"receiptKey\" is not a non-empty text; using the default key", path);
    }
}
