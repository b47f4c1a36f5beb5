#pragma once
// The backend client's configuration, "res/derar_config.json": twelve keys, numbers written as
// strings, plus the optional "https", "caFile", "currencySecret" and "storePublicKey". A file that is missing or does
// not parse, a missing key or a value of the wrong type is logged by name and leaves every value at its default, whose
// empty host keeps the client offline and whose lives are the shipped ones, so the game stays playable offline.
// "live" with plain HTTP is logged as a warning: a live backend's traffic would travel unencrypted.

#include "core/strings/CString.h"

struct DerarConfig
{
    static const char* const mFileName;
    static const int HOST_LIMIT = 63;
    static const int PAGE_LIMIT = 63;
    static const int TEXT_LIMIT = 31;
    static const int KEY_LIMIT = 1023;

    static constexpr int DEFAULT_MAX_LIVES = 5;
    static constexpr int DEFAULT_REGENERATION_INTERVAL = 1800;

    CString host;
    int port = 0;
    CString page;
    int simultaneousRequests = 0;
    int maxLives = DEFAULT_MAX_LIVES;
    int regenerationInterval = DEFAULT_REGENERATION_INTERVAL;
    CString version;
    CString buildString;
    CString appId;
    CString appSecret;
    bool compressData = false;
    bool live = false;
    // The backend is reached over TLS, its certificate and host name verified.
    bool https = false;
    // Optional: a PEM file of the CAs trusted in place of the system's certificate file (a private
    // CA); empty leaves SSL_CERT_FILE, CURL_CA_BUNDLE or the system's.
    CString caFile;
    // Optional: the virtual currency's checksum secret and the store's public key. Empty takes
    // the built-in value; neither is ever logged.
    CString currencySecret;
    CString storePublicKey;
    // False when the defaults stand in for a file that could not be used.
    bool valid = false;

    // Reads the bundle's file; see above for what a bad file gives.
    static DerarConfig Load(const char* path);
    // The same for text already read; name only labels the log lines.
    static DerarConfig Parse(const char* text, int length, const char* name);
};
