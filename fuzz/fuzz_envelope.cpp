// Fuzz target for the reply envelope. The first two bytes pick the HTTP status (100 to 599);
// the rest is the reply body. The body goes through the REST core's reply decoding as a
// delivered reply and as the reply of a failed call, and a successful envelope's "data" and
// "meta" are read the way a list call reads them (paging).
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/http_types.h"
#include "data/remote/v1/core/interceptors/interceptors.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace remote;
    if (size < 2)
        return 0;
    const int status = 100 + ((int(data[0]) << 8 | int(data[1])) % 500);
    HttpResponse response;
    response.status = status;
    response.body = QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    response.contentType = "application/json";

    const DecodedReply reply = V1ApiInvoker::decode(response);
    if (reply.error) {
        (void)reply.error->toString();
        (void)reply.error->userMessage();
    } else {
        ApiResult<QString> result = ApiResult<QString>::success(QStringLiteral("x"), reply.message);
        (void)result.hasInformativeMessage();
        if (const auto paging = ApiPagination::tryFromEnvelopeMeta(reply.meta()))
            (void)paging->toString();
    }

    HttpError failed;
    failed.kind = HttpErrorKind::BadResponse;
    failed.response = response;
    (void)V1ApiInvoker::fromHttpError(failed).toString();
    (void)replyErrorCode(response);
    return 0;
}
