// The location chip and its floating address card.
#include "app/shell/location/location_popup_menu.h"
#include "app/custom_widgets/menus/popup_menu_geometry.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace location_menu_test {

TEST(LocationCardGeometry, AsWideAsTheChipWithin500And700KeptOnScreen)
{
    struct Row {
        const char* name;
        QRectF chip;
        QRectF expected;
    };
    const Row rows[] = {
        {"narrow chip gets 500", {300, 20, 200, 44}, {300, 70, 500, 100}},
        {"wide chip gets 700 at its left", {100, 20, 900, 44}, {100, 70, 700, 100}},
        {"in between keeps the chip's width", {100, 20, 600, 44}, {100, 70, 600, 100}},
        {"near the right edge shifts left", {1000, 20, 200, 44}, {764, 70, 500, 100}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(popup_menus::locationCardRect(row.chip, {1280, 800}, 1), row.expected);
    }
    // The arrow stays under the chip's centre when the card shifts.
    EXPECT_EQ(popup_menus::arrowTopLeft({1000, 20, 200, 44}, 70, 1), QPointF(1092, 62));
}

class LocationMenuView : public testsupport::ScreenTest {
protected:
    void build(std::optional<QString> text)
    {
        showPage([this, text] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            auto* bar = new QHBoxLayout;
            chip = new LocationPopupMenu(text, [this](const AddressResult& a) { reported.push_back(a); }, page);
            chip->setFixedSize(260, 44);
            bar->addWidget(chip);
            bar->addStretch();
            column->addLayout(bar);
            auto* under = new QPushButton(QStringLiteral("Beneath"), page);
            under->setObjectName(QStringLiteral("beneath"));
            under->setFixedSize(1200, 500);
            QObject::connect(under, &QPushButton::clicked, [this] { ++beneathClicks; });
            column->addWidget(under);
            column->addStretch();
            return page;
        });
    }
    QPointer<LocationPopupMenu> chip;
    std::vector<AddressResult> reported;
    int beneathClicks = 0;
};

TEST_F(LocationMenuView, OpensTheCardAndClosesOnTheChipOrOutside)
{
    build(QStringLiteral("12 Quay Street, Porto"));
    click("locationChip");
    ASSERT_TRUE(chip->isOpen());
    EXPECT_EQ(find("locationCard")->width(), static_cast<int>(std::lround(500 * popup_menus::designUnit())));
    EXPECT_EQ(chip->locationField().text.value(), "12 Quay Street, Porto");
    screenshot("location_popup_open");
    click("locationChip");
    EXPECT_FALSE(chip->isOpen());

    click("locationChip");
    click("beneath");
    EXPECT_FALSE(chip->isOpen());
    EXPECT_EQ(beneathClicks, 0);
}

TEST_F(LocationMenuView, ConfirmingClosesAtOnceAndReportsAfter100ms)
{
    build(std::nullopt);
    EXPECT_TRUE(chip->locationField().text.value().isEmpty());
    click("locationChip");
    ASSERT_TRUE(chip->isOpen());
    chip->handleLocationSelected({QStringLiteral("3 Market Lane"), std::nullopt, 41.1, -8.6});
    EXPECT_FALSE(chip->isOpen());
    settle(std::chrono::milliseconds(50));
    EXPECT_TRUE(reported.empty());
    settle(std::chrono::milliseconds(60));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].address, QStringLiteral("3 Market Lane"));

    // A chip that goes before the 100 ms pass reports nothing.
    chip->handleLocationSelected({QStringLiteral("Gone"), std::nullopt, 1.0, 2.0});
    delete chip.data();
    settle(std::chrono::milliseconds(150));
    EXPECT_EQ(reported.size(), 1u);
}

} // namespace location_menu_test
