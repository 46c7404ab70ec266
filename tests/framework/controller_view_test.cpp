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
