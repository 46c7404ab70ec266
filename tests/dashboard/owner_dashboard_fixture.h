// The session the owner's dashboard tests start from: tokens held, a box opened, "Asha" signed in
// as SUPER_ADMIN with "Karachi Grill" (b1) as the default business, and the test's controller
// closed at the end.
#pragma once

#include "app/core/storage/hive_service.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/program_probes.h"
#include "support/registered.h"
#include "support/test_box.h"

#include <memory>

namespace dashboard_fixture {

template <typename Controller>
class OwnerDashboardFixture : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        User owner = User::empty();
        owner.id = QStringLiteral("u1");
        owner.name = QStringLiteral("Asha");
        owner.role = QStringLiteral("SUPER_ADMIN");
        session->user = owner;
        session->business = businessNamed("b1", "Karachi Grill");
    }
    void TearDown() override
    {
        if (controller)
            controller->close();
        controller.reset();
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }
    static Business businessNamed(const char* id, const char* name)
    {
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QString::fromLatin1(id);
        b.name = QString::fromLatin1(name);
        return b;
    }

    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    std::shared_ptr<Controller> controller;
};

} // namespace dashboard_fixture
