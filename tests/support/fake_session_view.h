// A session view for tests: the records it holds are what the core rules read of the session.
#pragma once

#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/models/config/app_config.h"
#include "app/models/user.h"

#include <optional>

namespace testsupport {

struct FakeSessionView final : SessionView {
    std::optional<Business> business;
    std::optional<User> user;
    QString profileState;
    std::optional<AppConfig> config;

    const Business* defaultBusiness() const override { return business ? &*business : nullptr; }
    const User* signedInUser() const override { return user ? &*user : nullptr; }
    QString defaultProfileState() const override { return profileState; }
    const AppConfig* appConfig() const override { return config ? &*config : nullptr; }
};

} // namespace testsupport
