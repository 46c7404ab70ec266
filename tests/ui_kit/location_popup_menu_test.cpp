// The location chip and its floating address card.
#include "app/shell/location/location_popup_menu.h"
#include "app/core/utils/app_plateform.h"
#include "app/shell/location/address_bar.h"
#include "app/custom_widgets/menus/popup_menu_geometry.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "support/screen_fixture.h"

#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtTest/QTest>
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

    // The card has no key binding: Escape leaves it open.
    click("locationChip");
    ASSERT_TRUE(chip->isOpen());
    QTest::keyClick(find("locationCard"), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(chip->isOpen());
}

// The location the chip shows comes after the chip was built (the address loads later): the
// card's address field holds it too, on screen, and follows a later change while the customer
// has not typed there; what the customer typed survives a change and closing the card.
TEST_F(LocationMenuView, TheAddressFieldHoldsTheLocationTheChipShows)
{
    build(std::nullopt);
    auto fieldShows = [this] {
        auto* edit = find<QLineEdit>("addressFieldInput");
        return edit ? edit->text() : QStringLiteral("<no field>");
    };
    chip->setLocationText(QStringLiteral("12 Quay Street, Porto"));
    click("locationChip");
    ASSERT_TRUE(chip->isOpen());
    EXPECT_EQ(fieldShows(), QStringLiteral("12 Quay Street, Porto"));
    screenshot("location_popup_late_location");
    click("locationChip");

    chip->setLocationText(QStringLiteral("3 Market Lane, Porto"));
    EXPECT_EQ(chip->locationField().text.value(), QStringLiteral("3 Market Lane, Porto"));

    click("locationChip");
    ASSERT_TRUE(chip->isOpen());
    type("addressFieldInput", " 2");
    click("locationChip");
    chip->setLocationText(QStringLiteral("Somewhere else"));
    click("locationChip");
    ASSERT_TRUE(chip->isOpen());
    EXPECT_EQ(fieldShows(), QStringLiteral("3 Market Lane, Porto 2")) << "what was typed stays";
    EXPECT_EQ(chip->shownText(), QStringLiteral("Somewhere else"));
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

// The chip is the same dark slate box in both themes, bordered in the theme's secondary text
// colour, with its text in light slate; without a location it reads nothing.
TEST_F(LocationMenuView, ReadsInBothThemesWithOrWithoutALocation)
{
    struct Row {
        const char* name;
        bool dark;
        std::optional<QString> text;
        const char* shown;
        QRgb border;
    };
    const Row rows[] = {
        {"light, no location", false, std::nullopt, "", 0xFF334155},
        {"light, blank location", false, QStringLiteral("   "), "   ", 0xFF334155},
        {"light, a location", false, QStringLiteral("12 Quay Street, Porto"), "12 Quay Street, Porto", 0xFF334155},
        {"dark, no location", true, std::nullopt, "", 0xFFE2E8F0},
        {"dark, a location", true, QStringLiteral("12 Quay Street, Porto"), "12 Quay Street, Porto", 0xFFE2E8F0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        applyAppTheme(true, row.dark);
        build(row.text);
        settle();
        EXPECT_EQ(chip->shownText(), QString::fromUtf8(row.shown));
        const QImage image = chip->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const auto at = [&](int x, int y) { return image.pixelColor(QPoint(qRound(x * ratio), qRound(y * ratio))); };
        // Right of the text and clear of the rounded corners: the box itself, and its edge.
        const QColor fill = at(chip->width() - 6, chip->height() / 2);
        EXPECT_EQ(fill.rgb(), QColor(0x1E, 0x29, 0x3B).rgb());
        EXPECT_EQ(at(0, chip->height() / 2).rgb(), QColor::fromRgba(row.border).rgb());
        // The words, when there are any, in light slate: the strongest ink right of the icon.
        QColor ink = fill;
        for (int x = 40; x < chip->width() - 20; ++x)
            for (int y = 8; y < chip->height() - 8; ++y)
                if (std::abs(at(x, y).lightness() - fill.lightness()) > std::abs(ink.lightness() - fill.lightness()))
                    ink = at(x, y);
        if (row.text && !row.text->trimmed().isEmpty()) {
            EXPECT_EQ(ink.rgb(), QColor(0xCB, 0xD5, 0xE1).rgb()) << "the text in light slate";
        } else {
            EXPECT_EQ(ink.rgb(), fill.rgb()) << "no words on an empty chip";
        }
        screenshot(QStringLiteral("location_chip_") + (row.dark ? QStringLiteral("dark_") : QStringLiteral("light_"))
                   + (row.text ? QStringLiteral("text") : QStringLiteral("empty")));
    }
    applyAppTheme(true, false);
}

// The card's "Find Food" reads its label on the black body (the card carries a drop shadow of
// its own). In a narrow large-screen window the bar's tap target opens the address sheet: it lies
// over the card, taps on it and on its scrim are the sheet's and leave the card open, and once the
// sheet is gone the card is on top again.
TEST_F(LocationMenuView, FindFoodReadsItsLabelAndTheAddressSheetLiesOverTheCard)
{
    const bool largeScreenWas = AppPlateform::isWebOrDesktopPlateform;
    AppPlateform::isWebOrDesktopPlateform = true;
    window()->setFixedSize(1280, 800);
    build(QStringLiteral("12 Quay Street, Porto"));
    click("locationChip");
    ASSERT_TRUE(chip->isOpen());
    QWidget* findFood = find("addressFindFood");
    ASSERT_NE(findFood, nullptr);
    // What the window shows, through its own painting (not a render of the widgets).
    window()->repaint();
    const QImage shot = window()->screen()->grabWindow(window()->winId()).toImage();
    const QRect body(findFood->mapTo(window(), QPoint(0, 0)), findFood->size());
    int light = 0;
    for (int y = body.top(); y <= body.bottom(); ++y)
        for (int x = body.left(); x <= body.right(); ++x)
            if (qGray(shot.pixel(x, y)) > 160)
                ++light;
    EXPECT_GT(light, 20) << "the button shows no label";
    click("locationChip");

    window()->setFixedSize(880, 800);
    settle();
    click("locationChip");
    ASSERT_TRUE(chip->isOpen());
    QWidget* card = find("locationCard");
    click("addressTapTarget");
    settle();
    QWidget* sheet = find("addressSearchSheet");
    ASSERT_NE(sheet, nullptr);
    const auto topAt = [this](QWidget* w) {
        const QPoint centre = w->mapTo(window(), w->rect().center());
        return window()->childAt(centre);
    };
    const QPoint cardCentre = card->mapTo(window(), card->rect().center());
    QWidget* overCard = window()->childAt(cardCentre);
    EXPECT_FALSE(overCard && card->isAncestorOf(overCard)) << "the card lies over the open sheet";
    QWidget* onSheet = topAt(sheet);
    EXPECT_TRUE(onSheet == sheet || sheet->isAncestorOf(onSheet)) << "the sheet is covered";

    QTest::mouseClick(sheet, Qt::LeftButton, {}, sheet->rect().center());
    settle();
    EXPECT_TRUE(chip->isOpen()) << "a tap on the sheet closed the card";
    EXPECT_TRUE(find("addressSearchSheet")->isVisible());

    // A tap on the scrim beside the chip closes the sheet, not the card.
    const QPoint scrim(860, 20);
    QWidget* atScrim = window()->childAt(scrim);
    ASSERT_NE(atScrim, nullptr);
    QTest::mouseClick(atScrim, Qt::LeftButton, {}, atScrim->mapFrom(window(), scrim));
    settle(std::chrono::milliseconds(400));
    EXPECT_FALSE(navigator().top()->isPopup()) << "the sheet is still up";
    EXPECT_TRUE(chip->isOpen());
    QWidget* back = window()->childAt(cardCentre);
    EXPECT_TRUE(back && (back == card || card->isAncestorOf(back))) << "the card is not back on top";
    AppPlateform::isWebOrDesktopPlateform = largeScreenWas;
}

} // namespace location_menu_test
