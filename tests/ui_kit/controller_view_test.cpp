// The kit's screen base: the widget keeps its controller after the route lets go of it, is found
// by the name it was given, and ends its bindings while the controller is still there.
#include "app/custom_widgets/layout/controller_view.h"
#include "framework/rx.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A controller that says when it goes, and a view that records, when a binding ends, whether the
// controller it watched was still there.
struct Probe {
    fw::Rx<int> count{0};
    std::vector<QString>* events = nullptr;
    ~Probe() { events->push_back(QStringLiteral("controller gone")); }
};

class ProbeView : public kit::ControllerView<Probe> {
public:
    ProbeView(std::shared_ptr<Probe> probe, std::vector<int>* seen)
        : ControllerView(std::move(probe), QStringLiteral("probeView"), nullptr)
    {
        m_bindings += m_controller->count.subscribe([seen](const int& v) { seen->push_back(v); });
        std::weak_ptr<Probe> watched = m_controller;
        std::vector<QString>* events = m_controller->events;
        m_bindings += fw::Subscription([watched, events] {
            events->push_back(watched.expired() ? QStringLiteral("binding ended after") : QStringLiteral("binding ended before"));
        });
    }
};

TEST(ControllerView, KeepsItsControllerEndsItsBindingsFirstAndCarriesItsName)
{
    std::vector<QString> events;
    std::vector<int> seen;
    auto probe = std::make_shared<Probe>();
    probe->events = &events;
    std::weak_ptr<Probe> watched = probe;
    auto* view = new ProbeView(probe, &seen);
    probe.reset(); // the route lets go of it

    EXPECT_EQ(view->objectName(), QStringLiteral("probeView"));
    ASSERT_FALSE(watched.expired());
    watched.lock()->count.set(3);
    EXPECT_EQ(seen, std::vector<int>{3});

    delete view;
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("binding ended before"), QStringLiteral("controller gone")}));
}

} // namespace
