#pragma once
// Why a backend call with a listener failed, as its failure callback hears it.

namespace Vedozorari
{
struct SRpcError
{
    enum ECode
    {
        // No answer came in time.
        CODE_TIMED_OUT = 0,
        // The backend answered the call with an "error" member.
        CODE_SERVER_ERROR = 1,
        // Anything else: transport failure, unreadable answer, no element for the call, cancelled.
        CODE_FAILED = 2,
        // The backend answered the call with a result of the wrong shape: it was reached, and
        // may have carried the call out.
        CODE_WRONG_RESULT = 3,
    };

    int code = CODE_FAILED;
};
} // namespace Vedozorari
