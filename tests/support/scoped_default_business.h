// Makes a business of the given id and type the session's default business for one test,
// without a box, and puts back what was there before when it goes out of scope.
#pragma once

#include "support/fake_session_view.h"
#include "support/registered.h"

namespace testsupport {

class ScopedDefaultBusiness {
public:
    explicit ScopedDefaultBusiness(const QString& id, const QString& type = QStringLiteral("RESTAURANT"))
    {
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = id;
        business.businessType = type;
        m_view->business = std::move(business);
    }

private:
    Registered<SessionView, FakeSessionView> m_view;
};

} // namespace testsupport
