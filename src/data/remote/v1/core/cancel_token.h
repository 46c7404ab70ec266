// The REST client's cancel token is the framework's: a list controller cancels its request
// ticket's token with a reason ("superseded", "controller_disposed"), the client aborts the
// request and the call ends with "REQUEST_CANCELLED".
#pragma once

#include "framework/cancel_token.h"

namespace remote {

using CancelToken = fw::CancelToken;

} // namespace remote
