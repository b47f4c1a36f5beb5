#pragma once
// Reading the state files the backend services write, through the same scrambling, for the
// tests' checks.

#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"

#include <memory>
#include <string>

// The parsed file of user 0, or an invalid parser when it is missing or unreadable.
inline std::unique_ptr<Json::CJsonParser> ReadStateFile(const Vedozorari::IPersistenceManager& persistence,
                                                        const char* name)
{
    auto parser = std::make_unique<Json::CJsonParser>();
    std::string text;
    if (persistence.LoadText(name, text, 0))
    {
        Json::CJsonReader::Read(*parser, reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
    }
    return parser;
}
