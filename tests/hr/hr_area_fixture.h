// What the HR controller tests over the fake back end share: a box, business "biz-1" as the
// default business, the virtual clock at a fixed moment, a signed-in role, and readers for the
// toasts said and the bodies sent.
#pragma once

#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "framework/clock.h"
#include "remote/area_test_support.h"
#include "support/scoped_default_business.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <boost/json.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace hrtest {

class HrAreaTest : public areatest::AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        Session::resetForTests();
        defaultBusiness.emplace(QStringLiteral("biz-1"));
        clock = std::make_shared<fw::VirtualClock>(QDateTime::fromString(QStringLiteral("2026-12-20T09:00:00Z"), Qt::ISODate));
        fw::Clock::install(clock);
    }
    void TearDown() override
    {
        fw::Clock::install(nullptr);
        defaultBusiness.reset();
        HiveServiceProbe::reset();
        AreaTest::TearDown();
    }
    static void signInAs(const char* role)
    {
        User u = User::empty();
        u.id = QStringLiteral("usr-hr");
        u.role = QString::fromLatin1(role);
        Session::storeLoggedInUser(u);
    }
    // The bodies of the requests sent with `method`, in order.
    std::vector<boost::json::object> sent(const char* method) const
    {
        std::vector<boost::json::object> out;
        for (const auto& r : backend.requests())
            if (r.method == method)
                out.push_back(boost::json::parse(r.body).as_object());
        return out;
    }
    QString toastTexts() const
    {
        QStringList out;
        for (const auto& t : toasts)
            out << t.message;
        return out.join(u'|');
    }

    std::optional<testsupport::ScopedDefaultBusiness> defaultBusiness;
    std::shared_ptr<fw::VirtualClock> clock;
};

} // namespace hrtest
