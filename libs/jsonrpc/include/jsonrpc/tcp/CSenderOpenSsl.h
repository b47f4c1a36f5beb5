#pragma once
// The process-wide start of the TLS library under libcurl. OpenSSL 3 guards its own state
// between threads, so starting it once is all it needs.

namespace Tcp
{
class CSenderOpenSsl
{
public:
    // Safe to call from any thread, any number of times; only the first call does the work.
    static void LazyInitOpenSSL();
};
} // namespace Tcp
