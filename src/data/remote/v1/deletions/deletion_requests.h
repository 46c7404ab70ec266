// What the deletion areas share: one POST of a destructive step (its confirmation password in the
// body) whose reply is the step's result map, and how a reply becomes the result the screens
// read: a refused or failed request is a failed result carrying the step's own words and the
// error's code, and a reply without a message that is no success says so.
#pragma once

#include "app/models/deletion_result.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <optional>

#include <boost/json/object.hpp>
#include <qcoro/qcorotask.h>

namespace deletion_requests {

QCoro::Task<remote::ApiResult<DeletionResult>> post(const char* name, std::optional<QString> path, boost::json::object body);

// `failedPrefix`: "Error during deletion: ", "Error during restore: ".
DeletionResult resultOf(const remote::ApiResult<DeletionResult>& reply, const QString& failedPrefix);

} // namespace deletion_requests
