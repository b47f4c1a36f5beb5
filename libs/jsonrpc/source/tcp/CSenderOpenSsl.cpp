/*
 * Loads OpenSSL's error strings once per process, even when several threads ask together.
 */
#include "jsonrpc/tcp/CSenderOpenSsl.h"

#include <openssl/ssl.h>

#include <mutex>

namespace Tcp
{
void CSenderOpenSsl::LazyInitOpenSSL()
{
    static std::once_flag once;
    std::call_once(once,
                   [] { OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr); });
}
} // namespace Tcp
