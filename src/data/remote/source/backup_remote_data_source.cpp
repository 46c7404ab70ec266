/*
 * Builds one POST request with the session's tokens in its headers and hands back the legacy
 * path's task unchanged. It is not a coroutine itself, so the request is complete before the
 * caller awaits anything.
 */
#include "data/remote/source/backup_remote_data_source.h"

#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/base_client/server_request.h"

QCoro::Task<remote::ApiResult<boost::json::object>> BackupRemoteDataSource::getBackupDocuments(boost::json::object request)
{
    boost::json::object headers;
    ApiUtils::addAccessAndRefreshToken(headers);
    RequestAttr attr = RequestAttr::withParamsAndBody(UrlContants::GET_BACKUP_DOCUMENTS(), HttpMethod::POST,
                                                      boost::json::value(std::move(request)), std::move(headers), false,
                                                      boost::json::object(), boost::json::object());
    return ServerRequest::call(std::move(attr));
}
