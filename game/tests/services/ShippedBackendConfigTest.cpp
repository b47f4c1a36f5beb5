// The bundle's backend configuration carries the built-in secrets as settings, with the same
// values, so that a build without them behaves as one with them.
#include "derar/manager/DerarConfig.h"
#include "store/GrellStoreConstants.h"
#include "vedozorari/currency/CVirtualCurrencyManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

TEST(ShippedBackendConfig, SecretsAreSettingsWithTheBuiltInValues)
{
    std::ifstream in(std::string(GRELL_RES_DIR) + "/derar_config.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    const DerarConfig config = DerarConfig::Parse(json.c_str(), static_cast<int>(json.size()), "derar_config.json");
    ASSERT_TRUE(config.valid);
    EXPECT_STREQ(Vedozorari::CVirtualCurrencyManager::mHashSecret, config.currencySecret.Get());
    EXPECT_STREQ(GrellStoreConstants::GooglePlayBase64PublicKey, config.storePublicKey.Get());

    // Without them the configuration is still whole and the managers take their built-in values.
    const std::string without = "{\"host\": \"h\", \"port\": \"1\", \"page\": \"p\", \"simultaneousRequests\": \"1\", "
                                "\"maxLives\": \"5\", \"regenerationInterval\": \"1\", \"version\": \"1\", "
                                "\"buildString\": \"b\", \"appId\": \"1\", \"appSecret\": \"\", \"compressData\": "
                                "false, \"live\": false}";
    const DerarConfig bare = DerarConfig::Parse(without.c_str(), static_cast<int>(without.size()), "bare");
    EXPECT_TRUE(bare.valid);
    EXPECT_TRUE(bare.currencySecret.Get() == nullptr || bare.currencySecret.Get()[0] == '\0');
}
