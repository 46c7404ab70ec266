#include "framework/controller_view.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Tally {
    fw::Rx<int> count{0};
};

// A view that shows the tally's count: every change it hears is written down in `heard`.
class TallyView : public fw::ControllerView<Tally> {
public:
    TallyView(std::shared_ptr<Tally> tally, std::vector<int>* heard, QWidget* parent)
        : ControllerView(std::move(tally), QStringLiteral("tallyView"), parent)
    {
        m_bindings += m_controller->count.subscribe([heard](const int& n) { heard->push_back(n); });
    }
};

} // namespace

// The view keeps its controller alive on its own (the route's scope may drop it first), takes the
// name and the parent it is given, and hears the controller only while it lives: once it is gone
// its binding is over and the controller is let go.
TEST(ControllerView, HoldsItsControllerWhileItLivesAndItsBindingsEndWithIt)
{
    QWidget window;
    std::vector<int> heard;
    auto tally = std::make_shared<Tally>();
    std::weak_ptr<Tally> seen = tally;
    auto* view = new TallyView(std::move(tally), &heard, &window);

    EXPECT_EQ(view->objectName(), QStringLiteral("tallyView"));
    EXPECT_EQ(view->parentWidget(), &window);
    ASSERT_FALSE(seen.expired()) << "the view alone holds the controller";

    seen.lock()->count.set(3);
    EXPECT_EQ(heard, std::vector<int>{3});

    std::shared_ptr<Tally> after = seen.lock();
    delete view;
    EXPECT_EQ(after.use_count(), 1) << "the view let its controller go";
    after->count.set(4);
    EXPECT_EQ(heard, std::vector<int>{3}) << "a closed view hears nothing more";
}

namespace {

// A controller that says when it goes, and a view that records, when a binding ends, whether the
// controller it watched was still there.
struct Probe {
    fw::Rx<int> count{0};
    std::vector<QString>* events = nullptr;
    ~Probe() { events->push_back(QStringLiteral("controller gone")); }
};

class ProbeView : public fw::ControllerView<Probe> {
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

// The bindings end while the controller is still there: a binding that runs as the view closes
// must never find its controller already gone.
TEST(ControllerView, EndsItsBindingsBeforeItLetsItsControllerGo)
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
