// Prepares a business record for the back end, creates or updates it, checks that a business
// phone number is free, and writes a saved record back into the session's copies.
#pragma once

#include "app/models/business.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

enum class BusinessPhoneCheckStatus { ok, duplicate, apiError };

struct BusinessPhoneCheckResult {
    BusinessPhoneCheckStatus status = BusinessPhoneCheckStatus::ok;
    QString failure; // apiError: why the number could not be checked, in the user's words
};

class BusinessOnboardingSaveCore {
public:
    BusinessOnboardingSaveCore() = delete;

    // The approval, codes, status and creation time a create carries.
    static void prepareForCreate(Business& business, bool systemAdminManaged, const QString& role);
    // The approval, codes and status an update carries.
    static void prepareForUpdate(Business& business, const QString& role);

    static QCoro::Task<remote::ApiResult<Business>> create(Business business, bool systemAdminManaged, QString role);
    static QCoro::Task<remote::ApiResult<Business>> update(Business business, QString role);
    // A number held by another business is a duplicate; one held by users only is not.
    static QCoro::Task<BusinessPhoneCheckResult> checkPhoneUnique(QString businessId, QString phone);
    // The session's list and default business take the saved record, and so does the shared
    // business holder.
    static void syncAfterPersist(const Business& saved);
};
