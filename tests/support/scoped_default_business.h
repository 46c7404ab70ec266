// Makes a business of the given id and type the session's default business for one test,
// without a box, and puts back what was there before when it goes out of scope.
#pragma once

#include "app/core/utils/session_view.h"
#include "app/models/business.h"

namespace testsupport {

class ScopedDefaultBusiness {
public:
    explicit ScopedDefaultBusiness(const QString& id, const QString& type = QStringLiteral("RESTAURANT"))
    {
        m_business = Business::empty();
        m_business.id = id;
        m_business.businessType = type;
        SessionSources sources;
        sources.defaultBusiness = [this] { return &m_business; };
        m_previous = session_view::setSources(std::move(sources));
    }
    ~ScopedDefaultBusiness() { session_view::setSources(std::move(m_previous)); }
    ScopedDefaultBusiness(const ScopedDefaultBusiness&) = delete;
    ScopedDefaultBusiness& operator=(const ScopedDefaultBusiness&) = delete;

private:
    Business m_business;
    SessionSources m_previous;
};

} // namespace testsupport
