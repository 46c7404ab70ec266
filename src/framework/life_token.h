// LifeToken: a cheap, copyable answer to "is the owner still there?", safe to ask after the
// owner is gone. A controller hands one out with lifeToken(); it reads false once the controller
// is closed or destroyed. Coroutines keep one by value and check it after every co_await (or
// await through fw::guarded, which does it for them).
//
// OwnerGone: what fw::guarded throws into a coroutine whose owner died while it waited, so the
// coroutine ends without running the code after the co_await. It is not a std::exception:
// `catch (const std::exception&)` lets it pass, spawn() and Controller::deliver() end the work
// quietly, and a `catch (...)` around a guarded await must rethrow it.
#pragma once

#include <memory>

namespace fw {

class LifeToken {
public:
    // A token that was never tied to an owner reads false.
    LifeToken() = default;
    // Alive while the flag exists and holds true.
    explicit LifeToken(std::weak_ptr<const bool> flag);

    bool alive() const;
    explicit operator bool() const { return alive(); }

private:
    std::weak_ptr<const bool> m_flag;
};

struct OwnerGone {};

} // namespace fw
