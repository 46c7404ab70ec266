// The kit's screen class for the length of a scope: a test of the phone layout (or of a
// large-screen build shown small) puts it in force, and the desktop build's comes back after.
#pragma once

#include "app/theme/screen_class.h"
#include "framework/registry.h"

#include <memory>

namespace testsupport {

inline constexpr ScreenClass kPhoneLayoutScreen{.largeScreenPlatform = false, .large = false, .mobileBuild = false};

class ScreenClassScope {
public:
    explicit ScreenClassScope(ScreenClass screen)
    {
        struct Fixed final : ScreenClassSource {
            ScreenClass value;
            ScreenClass screenClass() const override { return value; }
        };
        auto source = std::make_shared<Fixed>();
        source->value = screen;
        fw::Registry::instance().remove<ScreenClassSource>({}, fw::Registry::RemoveMode::Force);
        fw::Registry::instance().put<ScreenClassSource>(source);
    }
    ~ScreenClassScope() { fw::Registry::instance().remove<ScreenClassSource>({}, fw::Registry::RemoveMode::Force); }
    ScreenClassScope(const ScreenClassScope&) = delete;
    ScreenClassScope& operator=(const ScreenClassScope&) = delete;
};

} // namespace testsupport
