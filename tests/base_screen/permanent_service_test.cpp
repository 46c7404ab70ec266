// A feature's permanent service made with nothing: provided under its port as the type it names,
// once however often the services are wired, and kept past an ordinary removal.
#include "app/modules/base/permanent_service.h"
#include "app/shell/feature.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct GreetingPort {
    virtual ~GreetingPort() = default;
};
struct RestGreeting final : GreetingPort {
    static inline int made = 0;
    RestGreeting() { ++made; }
};
// A port that is its own implementation.
struct PlainCounter {
    static inline int made = 0;
    PlainCounter() { ++made; }
};

TEST(PermanentService, IsProvidedOnceAsTheNamedTypeAndOutlivesAnOrdinaryRemoval)
{
    struct Case {
        const char* what;
        std::function<void()> services;
        const int* made;
        std::function<bool()> foundIsTheNamedType;
        std::function<bool(fw::Registry::RemoveMode)> remove;
    };
    fw::Registry& registry = fw::Registry::instance();
    const std::vector<Case> cases{
        {"an implementation under its port", providePermanent<GreetingPort, RestGreeting>, &RestGreeting::made,
         [&registry] { return bool(std::dynamic_pointer_cast<RestGreeting>(registry.find<GreetingPort>())); },
         [&registry](fw::Registry::RemoveMode mode) { return registry.remove<GreetingPort>({}, mode); }},
        {"a port that is its own implementation", providePermanent<PlainCounter>, &PlainCounter::made,
         [&registry] { return registry.find<PlainCounter>() != nullptr; },
         [&registry](fw::Registry::RemoveMode mode) { return registry.remove<PlainCounter>({}, mode); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        registry.clear();
        RestGreeting::made = 0;
        PlainCounter::made = 0;
        // Wired twice, as a feature's services are when the program starts again in one process.
        const std::vector<Feature> features{{.name = QStringLiteral("sample"), .services = c.services}};
        wireFeatureServices(features);
        wireFeatureServices(features);
        EXPECT_EQ(*c.made, 1);
        EXPECT_TRUE(c.foundIsTheNamedType());
        EXPECT_FALSE(c.remove(fw::Registry::RemoveMode::Normal));
        EXPECT_TRUE(c.foundIsTheNamedType());
        EXPECT_TRUE(c.remove(fw::Registry::RemoveMode::Force));
        EXPECT_FALSE(c.foundIsTheNamedType());
    }
}

} // namespace
