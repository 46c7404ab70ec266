// The rider's packed-items check on a phone: a long name is cut to two lines with an ellipsis and
// the hint to at most four, a row is a plain row that a press does not highlight, and "Start
// Delivery" goes on only once every line is ticked; closing it otherwise starts nothing.
#include "app/modules/staff_apps/rider/packed_items_dialog.h"
#include "framework/async.h"
#include "support/caught_toasts.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <optional>

namespace {

class PackedItemsScreen : public testsupport::ScreenTest {
protected:
    // Opens the check over `lines`; the outcome lands in `result` once it ends.
    void open(std::vector<PackedItemLine> lines)
    {
        window()->setFixedSize(412, 860);
        settle();
        fw::spawn(
            [](std::vector<PackedItemLine> shown, std::optional<bool>& into) -> QCoro::Task<void> {
                auto asking = PackedItemsDialog::show(nullptr, std::move(shown));
                into = co_await std::move(asking);
            }(std::move(lines), result),
            QStringLiteral("test.packedItems"));
        settle();
        settle(std::chrono::milliseconds(400)); // past the card's entrance
    }
    int lineCount(QLabel* label) const
    {
        const QFontMetrics m(label->font());
        return m.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text()).height() / m.lineSpacing();
    }
    std::optional<bool> result;
};

TEST_F(PackedItemsScreen, LongTextsAreCutAndAPlainRowShowsNoHighlight)
{
    const QString longName = QStringLiteral("Double Smoked Beef Burger with Caramelised Onions, Aged Cheddar, Pickled "
                                            "Jalapenos, Crispy Bacon and the House Sauce on a Toasted Brioche Bun");
    open({{longName, 2}, {QStringLiteral("Tea(Large)"), 3}});
    auto* name = find<QLabel>(QStringLiteral("packedItemName_0"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    EXPECT_LE(lineCount(name), 2);
    EXPECT_EQ(name->toolTip(), longName);
    EXPECT_EQ(find<QLabel>(QStringLiteral("packedItemName_1"))->text(), QStringLiteral("Tea(Large)"));
    // Each row holds its name and quantity whole.
    for (int i = 0; i < 2; ++i) {
        auto* row = find<QWidget>(QStringLiteral("packedItemRow_%1").arg(i));
        ASSERT_NE(row, nullptr);
        for (auto* label : row->findChildren<QLabel*>()) {
            const QRect at(label->mapTo(row, QPoint(0, 0)), label->size());
            EXPECT_TRUE(row->rect().contains(at)) << label->text().toStdString();
            EXPECT_GE(label->height(), label->fontMetrics().height()) << label->text().toStdString();
        }
    }
    for (auto* label : find<QWidget>(QStringLiteral("packedItemsDialog"))->findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("Please confirm"))) {
            EXPECT_LE(lineCount(label), 4) << label->text().toStdString();
        }

    // Pressed, the row looks as it did before the press.
    auto* row = find<QAbstractButton>(QStringLiteral("packedItemRow_1"));
    ASSERT_NE(row, nullptr);
    const QImage before = row->grab().toImage();
    QTest::mousePress(row, Qt::LeftButton, {}, QPoint(row->width() - 8, row->height() / 2));
    EXPECT_TRUE(row->isDown());
    EXPECT_EQ(row->grab().toImage(), before);
    QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(row->width() - 8, row->height() / 2));
    settle();
    screenshot(QStringLiteral("packed_items_long_name_phone"));
}

TEST_F(PackedItemsScreen, StartDeliveryWaitsForEveryTick)
{
    testsupport::CaughtToasts toasts;
    open({{QStringLiteral("Classic Beef Burger"), 2}, {QStringLiteral("Family Deal"), 1}});
    // One of two ticked: refused, the dialog stays.
    click(QStringLiteral("packedItemRow_0"));
    click(QStringLiteral("packedItemsStart"));
    EXPECT_EQ(toasts.caught, QStringList{PackedItemsDialog::kPending});
    EXPECT_FALSE(result.has_value());
    // Both ticked, then one unticked: refused again.
    click(QStringLiteral("packedItemRow_1"));
    click(QStringLiteral("packedItemRow_1"));
    click(QStringLiteral("packedItemsStart"));
    EXPECT_EQ(toasts.caught.size(), 2);
    EXPECT_FALSE(result.has_value()) << "the dialog stays while a line is unticked";
    click(QStringLiteral("packedItemRow_1"));
    click(QStringLiteral("packedItemsStart"));
    settle(std::chrono::milliseconds(400));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_EQ(toasts.caught.size(), 2);

    // Opened again, every line starts unticked; the cross ends it without starting the delivery.
    result.reset();
    open({{QStringLiteral("Classic Beef Burger"), 2}});
    click(QStringLiteral("packedItemsStart"));
    EXPECT_EQ(toasts.caught.size(), 3);
    click(QStringLiteral("packedItemsClose"));
    settle(std::chrono::milliseconds(400));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
}

} // namespace
