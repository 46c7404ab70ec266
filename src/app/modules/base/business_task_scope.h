// The business a screen works for and the task rights it is asked about, read through two calls
// so that tests can give a business and rights of their own; `ofSession` reads the default
// business and its role's rights.
#pragma once

#include "app/models/business.h"

#include <QtCore/QString>

#include <functional>

struct BusinessTaskScope {
    std::function<Business()> business;
    std::function<bool(const QString& task)> allowed;
    static BusinessTaskScope ofSession();
};
