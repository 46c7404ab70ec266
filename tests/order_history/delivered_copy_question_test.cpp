// The packer's copy question before an order is marked delivered, through the order board's own
// delivered step and its real dialog: "Cancel" stops the change (no answer), "Continue" answers
// with the tick box, which starts as the order says.
#include "app/modules/online_order/online_order_feature.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/shell/feature.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QCheckBox>

namespace {

class DeliveredCopyQuestion : public testsupport::ScreenTest {};

TEST_F(DeliveredCopyQuestion, CancelStopsTheChangeAndContinueAnswersWithTheBox)
{
    onlineOrderFeature().services();
    const auto step = fw::Registry::instance().find<DeliveredOrderStep>();
    ASSERT_TRUE(step);
    showPage([] { return new QWidget; });
    struct Row {
        const char* name;
        bool copyEnabledAtPos;
        bool toggle;
        const char* button;
        std::optional<bool> answer;
    };
    const Row rows[] = {
        {"cancel", false, false, "deliveredCopyCancel", std::nullopt},
        {"cancel with the box ticked", true, false, "deliveredCopyCancel", std::nullopt},
        {"continue as the order says", true, false, "deliveredCopyContinue", true},
        {"continue after unticking", true, true, "deliveredCopyContinue", false},
        {"continue after ticking", false, true, "deliveredCopyContinue", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto asking = step->chooseDeliveredCopy(row.copyEnabledAtPos);
        settle();
        auto* box = find<QCheckBox>(QStringLiteral("deliveredCopyCheck"));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->isChecked(), row.copyEnabledAtPos);
        if (row.toggle)
            click(QStringLiteral("deliveredCopyCheck"));
        if (std::string(row.name) == "cancel")
            screenshot(QStringLiteral("delivered_copy_question"));
        click(QString::fromUtf8(row.button));
        const auto answered = testsupport::await(std::move(asking));
        ASSERT_TRUE(answered.has_value());
        EXPECT_EQ(*answered, row.answer);
        settle();
    }
}

} // namespace
