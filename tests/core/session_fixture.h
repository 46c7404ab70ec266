// The session over a real box in a private folder and the REST layer on a fake back end, signed
// in with tokens that do not expire during a test. Whatever the session hooked into the REST layer
// is unhooked at the end, so no test sees the previous one's session.
#pragma once

#include "app/core/session/session.h"
#include "app/core/session/v1_auth_session_expired_handler.h"
#include "app/core/storage/hive_service.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "remote/remote_fixture.h"
#include "support/test_box.h"
#include "support/program_probes.h"

namespace sessiontest {

class SessionOverBox : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        Session::resetForTests();
        Session::install();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }
    void TearDown() override
    {
        V1AuthSessionExpiredHandler::setSignOut({});
        V1AuthSessionExpiredHandler::setMarkSignedOut({});
        AppConfigSession::setSessionSink({});
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }
};

} // namespace sessiontest
