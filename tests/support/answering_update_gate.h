// A desktop update gate that answers as told (go on, by default) and counts how often it was
// asked: for tests of the start and the sign-in that are not about updates.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"

#include <functional>

namespace testsupport {

struct AnsweringUpdateGate final : DesktopUpdateGate {
    bool answer = true;
    int asked = 0;
    std::function<void()> whenAsked;
    QCoro::Task<bool> enforceUpToDate(jsonio::Object) override
    {
        ++asked;
        if (whenAsked)
            whenAsked();
        co_return answer;
    }
};

} // namespace testsupport
