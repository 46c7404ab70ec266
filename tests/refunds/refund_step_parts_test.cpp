// The quantity steps the refund screens put beside a line's split: a "−" and a "+" button after
// what the row holds, named by the line, each handing on the quantity one less or one more.
#include "app/modules/refund/shared/widgets/refund_step_parts.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(RefundQtySteps, EachButtonHandsOnTheQuantityOneLessOrOneMoreAndFollowsTheRow)
{
    // The rows include a quantity that ends below zero, since 0 less one is handed on as -1 with
    // no floor, and a fraction, where 1.5 becomes 2.5 with its half kept.
    const struct {
        const char* qty;
        const char* button;
        const char* handed;
    } rows[] = {
        {"3", "line2InvMinus", "2"}, {"3", "line2InvPlus", "4"},   {"0", "line2InvMinus", "-1"},
        {"1.5", "line2InvPlus", "2.5"}, {"10", "line2InvMinus", "9"},
    };
    for (const auto& r : rows) {
        QWidget parent;
        auto* row = new QHBoxLayout(&parent);
        row->addWidget(new QLabel(QStringLiteral("Inv"), &parent));
        // Empty means the callback has not run, which keeps a press that did nothing apart from
        // one that handed on a number.
        std::optional<Decimal> handed;
        refund_parts::addQtySteps(row, QStringLiteral("line2Inv"), *Decimal::parse(r.qty), &parent,
                                  [&handed](Decimal q) { handed = q; });
        // A short layout has to stop the test here, because itemAt() gives null past the end and
        // the next lines dereference it.
        ASSERT_EQ(row->count(), 3) << "the label, then the two steps";
        auto* minus = qobject_cast<QToolButton*>(row->itemAt(1)->widget());
        auto* plus = qobject_cast<QToolButton*>(row->itemAt(2)->widget());
        ASSERT_TRUE(minus && plus);
        EXPECT_EQ(minus->objectName(), QStringLiteral("line2InvMinus"));
        // The label is U+2212, the mathematical minus, so an ASCII hyphen would fail.
        EXPECT_EQ(minus->text(), QStringLiteral("\u2212"));
        EXPECT_EQ(plus->objectName(), QStringLiteral("line2InvPlus"));
        EXPECT_EQ(plus->text(), QStringLiteral("+"));
        EXPECT_FALSE(handed) << "nothing is handed on before a press";
        auto* pressed = parent.findChild<QToolButton*>(QString::fromUtf8(r.button));
        ASSERT_TRUE(pressed) << r.button;
        pressed->click();
        ASSERT_TRUE(handed) << r.qty << " " << r.button;
        // The expected text is parsed too, so decimals are compared and not their spellings.
        EXPECT_EQ(*handed, *Decimal::parse(r.handed)) << r.qty << " " << r.button;
    }
}

} // namespace
