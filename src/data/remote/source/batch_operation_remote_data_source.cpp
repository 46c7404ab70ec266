/*
 * Wraps a batch body in one POST request with the session's tokens in its headers and returns the
 * legacy path's task directly. The body is sent as given: splitting or checking the operations is
 * left to the caller.
 */
#include "data/remote/source/batch_operation_remote_data_source.h"

#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/base_client/server_request.h"

QCoro::Task<remote::ApiResult<boost::json::object>>
BatchOperationRemoteDataSource::executeBatchOperation(boost::json::object batch, bool showLoading)
{
    boost::json::object headers;
    ApiUtils::addAccessAndRefreshToken(headers);
    RequestAttr attr = RequestAttr::withParamsAndBody(UrlContants::EXECUTE_BATCH_OPERATION(), HttpMethod::POST,
                                                      boost::json::value(std::move(batch)), std::move(headers), showLoading,
                                                      boost::json::object(), boost::json::object());
    return ServerRequest::call(std::move(attr));
}
