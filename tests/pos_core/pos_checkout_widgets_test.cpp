// The point-of-sale pills, checkout tiles, discount and loyalty components and the time-deal card
// on screen in both modes, and the rules behind them: pill colours by label and stock state, and
// what the time-deal card holds for each kind of schedule.
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/models/order.h"
#include "app/models/product.h"
#include "app/models/shipping_address.h"
#include "app/modules/pos/shared/controllers/pos_loyalty_mixin.h"
#include "app/modules/pos/shared/controllers/pos_thermal_print_mixin.h"
#include "app/custom_widgets/visuals/catalog_pills.h"
#include "app/modules/pos/shared/widgets/pos_checkout_tiles.h"
#include "app/modules/pos/shared/widgets/pos_discount_input_fields.h"
#include "app/modules/pos/shared/widgets/pos_loyalty_components.h"
#include "app/modules/pos/shared/widgets/pos_thermal_print_actions.h"
#include "app/modules/pos/shared/widgets/pos_time_deal_info_pills.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/form_field.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/layout_check.h"
#include "support/screen_fixture.h"
#include "support/widgets_of.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace poswidgets_test {

// ---- pill colours ---------------------------------------------------------------------------

PosPillColors colours(QRgb background, QRgb border, QRgb text, qreal borderOpacity = 1.0)
{
    // setAlphaF replaces the alpha that came with the literal, so a border of 0xFF99FDD0 with 0.65
    // ends up about 65 % opaque. Background and text keep the alpha of their literals, and a call
    // without an opacity gets a solid border.
    QColor edge = QColor::fromRgba(border);
    edge.setAlphaF(float(borderOpacity));
    return {QColor::fromRgba(background), edge, QColor::fromRgba(text)};
}

TEST(PosPills, TypeColoursAndSizeByLabel)
{
    // The mode is set and the colours are cleared before the palette is read, because the neutral
    // rows below take their colours from it while the other rows are fixed literals for light
    // mode.
    ThemeState::instance().setMode(ThemeMode::Light);
    AppColors::clear();
    const AppColors& palette = AppColors::instance();
    const PosPillColors neutral{palette.shade100, palette.borderSoft, palette.shade700};
    struct Row {
        const char* label;
        PosPillColors colors;
        qreal fontSize;
    };
    // The three labels with a slash get the smaller 8.5 text, the others 10. "Time Deal" is
    // neutral although it contains "Deal", so a lookup by part of the label would fail here.
    const Row rows[] = {
        {"Simple", colours(0xFFECFDF3, 0xFF99FDD0, 0xFF15803D, 0.65), 10},
        {"Deal", colours(0xFFFFF7ED, 0xFFFED7AA, 0xFFFD7E14), 10},
        {"Deal/Variation", colours(0xFFF3E8FF, 0xFFE9D5FF, 0xFF6B21A8), 8.5},
        {"Variation", colours(0xFFCDE1FF, 0xFF2563EB, 0xFF1D4ED8, 0.35), 10},
        {"Composite", colours(0xFFECFEFF, 0xFFA5F3FC, 0xFF0E7490), 10},
        {"Composite/Variation", colours(0xFFE0E7FF, 0xFFC7D2FE, 0xFF4338CA), 8.5},
        {"Composite/Deal", colours(0xFFE0E7FF, 0xFFC7D2FE, 0xFF4338CA), 8.5},
        {"Raw Item", neutral, 10},
        {"Time Deal", neutral, 10},
        {"Time Deal · ends 06:00 PM", neutral, 10},
        {"simple", neutral, 10}, // labels are matched exactly
    };
    for (const Row& row : rows) {
        // One label holds a middle dot, which takes two bytes in UTF-8; fromLatin1 would turn it
        // into two characters.
        const PosPillLook look = PosCatalogTypePill::lookFor(QString::fromUtf8(row.label));
        EXPECT_EQ(look.colors, row.colors) << row.label;
        EXPECT_EQ(look.fontSize, row.fontSize) << row.label;
        EXPECT_EQ(look.maxWidth, 92) << row.label;
    }
}

TEST(PosPills, StockColoursOutWinsOverLow)
{
    struct Row {
        bool low, out;
        PosPillColors colors;
    };
    // All four combinations of the two flags. The last row is the one that settles the order: with
    // both flags set the colours must equal those of the row before it.
    const Row rows[] = {{false, false, colours(0xFFECFDF3, 0xFF99FDD0, 0xFF15803D, 0.65)},
                        {true, false, colours(0xFFFFF4E5, 0xFFFCD34D, 0xFFB45309)},
                        {false, true, colours(0xFFFFF5F5, 0xFFEF4444, 0xFFDC2626)},
                        {true, true, colours(0xFFFFF5F5, 0xFFEF4444, 0xFFDC2626)}};
    for (const Row& row : rows) {
        const PosPillLook look = PosCatalogStockPill::lookFor(row.low, row.out);
        // The two flags print run together in a failure message: "truefalse" is low but not out.
        EXPECT_EQ(look.colors, row.colors) << row.low << row.out;
        EXPECT_EQ(look.fontSize, 9);
        EXPECT_EQ(look.maxWidth, 110);
    }
}

TEST(PosPills, NeverWiderThanTheirMaximumOrTheRoomGiven)
{
    const QString longLabel = QStringLiteral("Composite/Variation with a very long name indeed");
    const PosPillLook type = PosCatalogTypePill::lookFor(longLabel);
    // The scaled maximum can be a fraction while a widget's width is a whole number of pixels, so
    // the bound is rounded up. Without ceil, a width rounded up to the next pixel would fail.
    EXPECT_LE(pos_pills::size(longLabel, type).width(), std::ceil(customSizeScaler(92)));
    // The room is given in screen pixels and is not scaled again: 40 passed in is 40 returned,
    // because this label needs more than that.
    EXPECT_EQ(pos_pills::size(longLabel, type, 40).width(), 40);
    const QString shortLabel = QStringLiteral("Deal");
    // A short label makes a pill narrower than the maximum, so 92 is a ceiling and not a fixed
    // width.
    EXPECT_LT(pos_pills::size(shortLabel, PosCatalogTypePill::lookFor(shortLabel)).width(), customSizeScaler(92));
}

// ---- time-deal card content -----------------------------------------------------------------

struct Day {
    // One entry of the schedule's "days" list as it goes into the map: the day name in small
    // letters and the times as 24-hour "HH:mm" text.
    const char* name;
    bool enabled;
    const char* from;
    const char* to;
};

// The schedule is built through TimeDealSchedule::fromMap and not member by member, so the card
// tests also rely on the map's keys. Without days the list is an empty array rather than a missing
// key, and empty dates go in as empty strings.
Product timeDeal(const char* start, const char* end, std::vector<Day> days)
{
    Product p;
    p.id = QStringLiteral("td");
    p.productName = QStringLiteral("Lunch deal");
    p.isTimeDealProduct = true;
    boost::json::array list;
    for (const Day& day : days)
        list.push_back(
            boost::json::object{{"day", day.name}, {"enabled", day.enabled}, {"fromTime", day.from}, {"toTime", day.to}});
    p.timeDealSchedule =
        TimeDealSchedule::fromMap(boost::json::object{{"startDate", start}, {"endDate", end}, {"days", std::move(list)}});
    return p;
}

// A full week with every day enabled: the first pair of times goes to Monday to Friday, the second
// to Saturday and Sunday. The days are added Monday first, the order in which the card is expected
// to name them.
std::vector<Day> week(const char* weekdayFrom, const char* weekdayTo, const char* weekendFrom, const char* weekendTo)
{
    std::vector<Day> days;
    for (const char* name : {"monday", "tuesday", "wednesday", "thursday", "friday"})
        days.push_back({name, true, weekdayFrom, weekdayTo});
    for (const char* name : {"saturday", "sunday"})
        days.push_back({name, true, weekendFrom, weekendTo});
    return days;
}

Product weekdaysAndWeekend()
{
    // Two different sets of hours, so the card has to group the days: 10:00 to 18:00 for five of
    // them and 12:00 to 22:00 for two.
    return timeDeal("2025-03-01", "2025-03-31", week("10:00", "18:00", "12:00", "22:00"));
}

Product everyDaySameHours()
{
    // Both differences from the schedule above matter: the start and end are the same date, which
    // must read as one date and not as a range, and the seven days share their hours.
    return timeDeal("2025-03-31", "2025-03-31", week("10:00", "18:00", "10:00", "18:00"));
}

TEST(PosTimeDealCard, HoldsWhatTheScheduleSays)
{
    // Hours are joined with an en dash, the date range below with an em dash. They look alike on
    // screen, but the comparisons are exact.
    const QString dash = QStringLiteral(" – ");
    // Dates come out day first, so 2025-03-01 reads 01-03-2025, and times on the 12-hour clock:
    // 18:00 is 06:00 PM, 22:00 is 10:00 PM and noon is 12:00 PM.
    const PosTimeDealCardContent differing = PosTimeDealCardContent::of(weekdaysAndWeekend());
    EXPECT_TRUE(differing.visible);
    EXPECT_EQ(differing.dateRange, QStringLiteral("01-03-2025 — 31-03-2025"));
    EXPECT_EQ(differing.sharedHours, QString());
    // An ASSERT, because the lines below index both entries and would read past the end if a group
    // were missing.
    ASSERT_EQ(differing.hourLines.size(), 2u);
    EXPECT_EQ(differing.hourLines[0].first, QStringLiteral("10:00 AM") + dash + QStringLiteral("06:00 PM"));
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(differing.hourLines[0].second,
              (QStringList{QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                           QStringLiteral("Thursday"), QStringLiteral("Friday")}));
    EXPECT_EQ(differing.hourLines[1].first, QStringLiteral("12:00 PM") + dash + QStringLiteral("10:00 PM"));
    EXPECT_EQ(differing.hourLines[1].second, (QStringList{QStringLiteral("Saturday"), QStringLiteral("Sunday")}));
    EXPECT_TRUE(differing.availableDays.isEmpty()) << "the hour lines already name the days";

    // With the same hours on all days the content takes its other form: the hours stand once in
    // sharedHours, hourLines stays empty and the seven names move to availableDays.
    const PosTimeDealCardContent shared = PosTimeDealCardContent::of(everyDaySameHours());
    EXPECT_EQ(shared.dateRange, QStringLiteral("31-03-2025"));
    EXPECT_EQ(shared.sharedHours, QStringLiteral("10:00 AM") + dash + QStringLiteral("06:00 PM"));
    EXPECT_TRUE(shared.hourLines.empty());
    EXPECT_EQ(shared.availableDays.size(), 7);

    // Dates alone are enough to show the card; without any days the three parts about hours and
    // days stay empty.
    const PosTimeDealCardContent datesOnly = PosTimeDealCardContent::of(timeDeal("2025-03-01", "2025-03-31", {}));
    EXPECT_TRUE(datesOnly.visible);
    EXPECT_FALSE(datesOnly.dateRange.isEmpty());
    EXPECT_TRUE(datesOnly.sharedHours.isEmpty() && datesOnly.hourLines.empty() && datesOnly.availableDays.isEmpty());

    // Three ways to get no card: the product is not flagged although it has a schedule, it is
    // flagged but has none, or its schedule holds neither dates nor days.
    Product plain = everyDaySameHours();
    plain.isTimeDealProduct = false;
    EXPECT_FALSE(PosTimeDealCardContent::of(plain).visible);
    Product noSchedule = everyDaySameHours();
    noSchedule.timeDealSchedule.reset();
    EXPECT_FALSE(PosTimeDealCardContent::of(noSchedule).visible);
    EXPECT_FALSE(PosTimeDealCardContent::of(timeDeal("", "", {})).visible);
}

// ---- on screen ------------------------------------------------------------------------------

// A page painted in the mode's page colour, so the screenshots show each mode as the program does.
class Board : public QWidget {
public:
    Board() { setObjectName(QStringLiteral("board")); }

protected:
    // The colour is looked up at each paint, so the board keeps none from an earlier mode. The
    // painter is a temporary that ends with the statement, before the paint event returns.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), AppColors::instance().pageBackground); }
};

// The least a PosLoyaltyMixin asks of its screen: an order it can change in place, a fixed
// business and a program that is switched on. A request to recalculate the order does nothing, so
// the tests write the loyalty figures they want to see straight into the mixin.
class LoyaltyHost final : public PosLoyaltyHost {
public:
    Order order = Order::empty();
    Order& loyaltyOrder() override { return order; }
    QString loyaltyBusinessId() const override { return QStringLiteral("b1"); }
    bool loyaltyProgramEnabled() const override { return true; }
    void setUpOrderCalculations() override {}
};

// Each read completes with nothing to report and awaits nothing, so the mixins can be built
// without a back end.
class SilentLoyaltySource final : public PosLoyaltySource {
public:
    QCoro::Task<std::optional<LoyaltyBusinessSettings>> businessSettings(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<LoyaltyContext>> context(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<LoyaltyWalletRead> wallet(QString, QString) override { co_return LoyaltyWalletRead{}; }
};

// What the components read. A base listed before the screen, so it outlives the window and its
// widgets (the theme switch of TearDown still reaches them).
struct CheckoutState {
    // Declared before the two mixins because members are built in this order and both take a
    // reference to it; on destruction it goes after them. The mixins share this host and its order
    // but hold separate status texts and points.
    LoyaltyHost host;
    PosLoyaltyMixin loyalty{host, std::make_shared<SilentLoyaltySource>()};
    PosLoyaltyMixin noCustomerLoyalty{host, std::make_shared<SilentLoyaltySource>()};
    fw::FormField promo, fixedAmount, percentage;
};

class PosCheckoutWidgets : public CheckoutState, public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The tests compare English wording such as "Points to redeem", so the text tables are
        // emptied and filled anew before each test.
        fw::Translations::instance().clear();
        l10n::installTranslations();
    }
    void TearDown() override
    {
        fw::Translations::instance().clear(); // the other tests of this binary run without the text tables
        // inBothModes ends in dark mode, so light is put back for the next test. The colours are
        // cleared after the switch, in the same order as when a mode is chosen.
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }

    // A customer's loyalty as the mixin holds it once the balance is read.
    void withBalance(int64_t available, int64_t earn)
    {
        // The fields are set up before the values are written, and a test later uses
        // etLoyaltyPointsOrNull() without checking it. noCustomerLoyalty does not go through here
        // and keeps its initial values apart from its status.
        loyalty.initPosLoyaltyFields(QStringLiteral("pos_"));
        loyalty.loyaltyUiEnabled.set(true);
        loyalty.loyaltyStatusText.set(QStringLiteral("Balance: %1 pts").arg(available));
        loyalty.loyaltyAvailablePoints.set(available);
        loyalty.loyaltyEarnPreview.set(earn);
    }

    // Shows the board built by `build` in light and in dark mode, a screenshot of each.
    void inBothModes(const QString& name, const std::function<void(QVBoxLayout*)>& build)
    {
        // `build` runs twice, so whatever it captures by reference must outlive both runs. Dark
        // comes last: after this returns, the dark board is the one on screen, and the clicks and
        // lookups of the tests reach its widgets.
        for (const bool dark : {false, true}) {
            ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
            // The mode and colours are settled before showPage, because the widgets are
            // constructed inside it and may take their colours while being built.
            AppColors::clear();
            showPage([&build] {
                auto* board = new Board;
                auto* column = new QVBoxLayout(board);
                column->setContentsMargins(24, 24, 24, 24);
                column->setSpacing(16);
                build(column);
                // The stretch takes the spare height, so the widgets stay at the top at their own
                // height instead of being spread over the page.
                column->addStretch(1);
                return board;
            });
            settle();
            screenshot(name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light")));
        }
    }
};

TEST_F(PosCheckoutWidgets, CataloguePills)
{
    inBothModes(QStringLiteral("pos_catalog_pills"), [](QVBoxLayout* column) {
        auto* types = new QHBoxLayout;
        for (const char* label : {"Simple", "Raw Item", "Deal", "Variation", "Deal/Variation", "Composite", "Composite/Variation",
                                  "Composite/Deal", "Time Deal", "Time Deal · ends 06:00 PM"})
            types->addWidget(new PosCatalogTypePill(QString::fromUtf8(label)));
        types->addStretch(1);
        column->addLayout(types);
        auto* stock = new QHBoxLayout;
        stock->addWidget(new PosCatalogStockPill(QStringLiteral("Stock: 24"), false, false));
        stock->addWidget(new PosCatalogStockPill(QStringLiteral("Low: 3"), true, false));
        // Both flags are set, as for a product whose stock is used up: the pill must show the
        // out-of-stock colours and not the low ones.
        stock->addWidget(new PosCatalogStockPill(QStringLiteral("Out of stock"), true, true));
        stock->addStretch(1);
        column->addLayout(stock);
    });
    // The type pills share this object name, so one of them is checked, here at the width the
    // row's layout really gave it and not just the size it asked for.
    const auto* pill = find<QWidget>(QStringLiteral("posCatalogTypePill"));
    ASSERT_TRUE(pill);
    EXPECT_LE(pill->width(), std::ceil(customSizeScaler(92)));
}

TEST_F(PosCheckoutWidgets, CheckoutTilesTapAndShow)
{
    // These live outside the builder so that the handlers of both boards can write to them. The
    // clicks come after both modes have been shown and land on the dark board alone, hence counts
    // of 1 and not 2.
    int customerTaps = 0;
    int holds = 0;
    QStringList orderTypes;
    inBothModes(QStringLiteral("pos_checkout_tiles"), [&](QVBoxLayout* column) {
        auto* content =
            new kitcards::CardText(TranslationKeys::textSelectCustomer(), 14, 500, {QColor(0xFF0F172A), QColor(0xFFF8FAFC)});
        column->addWidget(new PosCheckoutSelectTile(PosCheckoutSelectTile::leadingIcon(MaterialIcon::personOutline), content,
                                                    [&customerTaps] { ++customerTaps; }));
        auto* types = new QHBoxLayout;
        struct Type {
            const char* label;
            MaterialIcon icon;
            bool selected;
        };
        for (const Type& type :
             {Type{"Dine-in", MaterialIcon::storefront, true}, Type{"Take Away", MaterialIcon::shoppingBag, false},
              Type{"Delivery", MaterialIcon::deliveryDining, false}}) {
            const QString label = QString::fromUtf8(type.label);
            // The label is captured by value, since the loop's copy is gone by the time the button
            // is clicked; the list is captured by reference so that the test sees the tap.
            types->addWidget(new OrderTypeButton(label, type.icon, type.selected, [&orderTypes, label] { orderTypes << label; }));
        }
        column->addLayout(types);
        auto* hold = new QHBoxLayout;
        hold->addWidget(posHoldOrderButton([&holds] { ++holds; }));
        hold->addStretch(1);
        column->addLayout(hold);
    });
    click(QStringLiteral("posCheckoutSelectTile"));
    // The three order type buttons share one name and the click lands on "Dine-in". It is already
    // selected, and it must still report the tap.
    click(QStringLiteral("orderTypeButton"));
    click(QStringLiteral("posHoldOrderButton"));
    EXPECT_EQ(customerTaps, 1);
    EXPECT_EQ(orderTypes, QStringList{QStringLiteral("Dine-in")});
    EXPECT_EQ(holds, 1);
}

// The phone checkout's delivery address card: an address reads as its name (emphasised), street
// and number from the top of the card; without one the card asks for it; the card and its pencil
// both let the cashier pick the address.
TEST_F(PosCheckoutWidgets, TheDeliveryAddressCardShowsTheAddressOrAsksForOne)
{
    ShippingAddress given;
    given.fullName = QStringLiteral("Ayesha Khan");
    given.address = QStringLiteral("House 12, Street 5, F-7/2");
    given.contactNo = QStringLiteral("03001234567");
    ShippingAddress onlyNumber;
    onlyNumber.contactNo = QStringLiteral("03001234567");
    struct Row {
        const char* what;
        ShippingAddress address;
        QStringList lines;
        bool fromTheTop;
    };
    // Empty parts are left out and not shown as blank lines, so a number alone gives one line at
    // the top. With no part at all the single line is the prompt, which is centred.
    const Row rows[] = {
        {"a whole address", given, {given.fullName, given.address, given.contactNo}, true},
        {"only a number", onlyNumber, {onlyNumber.contactNo}, true},
        {"no address", ShippingAddress(), {TranslationKeys::textAddAddress()}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int edits = 0;
        // Set anew by each mode's build, so afterwards it points at the card of the dark board,
        // the one still shown. Starting from null lets the check below prove that the builder ran.
        AddLocation* card = nullptr;
        inBothModes(QStringLiteral("pos_add_location"), [&](QVBoxLayout* column) {
            card = new AddLocation(row.address, [&edits] { ++edits; });
            column->addWidget(card);
        });
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->shownLines(), row.lines);
        const auto texts = widgetsOf<kitcards::CardText>(card);
        // front() and back() below need at least one text, so a wrong count has to stop the test
        // here.
        ASSERT_EQ(texts.size(), row.lines.size());
        // The emphasis belongs to the name and not to the first line as such: with only a number,
        // the first line must stay in the lighter weight.
        if (row.address.fullName.isEmpty()) {
            EXPECT_LT(texts.front()->font().weight(), QFont::DemiBold);
        } else {
            EXPECT_GE(texts.front()->font().weight(), QFont::DemiBold) << "the name is not emphasised";
            EXPECT_LT(texts.back()->font().weight(), QFont::DemiBold);
        }
        // An address starts level with the icon's top; "Add Address" sits on the card's middle.
        QWidget* lines = texts.front()->parentWidget();
        // mapTo gives the position within the card, whatever containers lie between. The text may
        // start up to 10 scaled units below the card's contents, plus one pixel for rounding; the
        // centred case allows 2 pixels because both halves are cut to whole numbers.
        const int top = lines->mapTo(card, QPoint()).y();
        const int middle = top + lines->height() / 2;
        if (row.fromTheTop) {
            EXPECT_LE(top, card->contentsRect().top() + int(customSizeScaler(10)) + 1);
        } else {
            EXPECT_NEAR(middle, card->height() / 2, 2);
        }
        click(QStringLiteral("deliveryAddressEdit"));
        click(QStringLiteral("deliveryAddressBlock"));
        // Exactly one call for each of the two taps. If a tap on the pencil also counted as a tap
        // on the card, this would be 3.
        EXPECT_EQ(edits, 2);
    }
}

TEST_F(PosCheckoutWidgets, DiscountAndLoyaltyComponents)
{
    withBalance(1250, 12);
    // The loyalty state of a sale without a customer, as the mixin leaves it.
    noCustomerLoyalty.loyaltyStatusText.set(PosLoyaltyMixin::kSelectCustomer);
    // The rules go onto the fields before any widget edits them. The fixed amount takes its limit
    // from a callback, here a constant 900, while the percentage rule is given no limit.
    PosDiscountInputFields::installPercentageRule(percentage);
    PosDiscountInputFields::installFixedAmountRule(fixedAmount, [] { return int64_t(900); });
    int changes = 0;
    auto onChange = [&changes](const QString&) { ++changes; };
    inBothModes(QStringLiteral("pos_discount_loyalty"), [&](QVBoxLayout* column) {
        auto* inputs = new QHBoxLayout;
        inputs->addWidget(PosDiscountInputFields::promo(promo, onChange, QStringLiteral("promoCodeField")));
        inputs->addWidget(PosDiscountInputFields::fixed(fixedAmount, onChange, QStringLiteral("fixedDiscountField")));
        inputs->addWidget(PosDiscountInputFields::percentage(percentage, onChange, QStringLiteral("percentageDiscountField")));
        column->addLayout(inputs);
        auto* cards = new QHBoxLayout;
        cards->addWidget(new PosLoyaltyRedeemSection(loyalty, true), 1);
        auto* noCustomer = new PosLoyaltyRedeemSection(noCustomerLoyalty, false);
        // Both loyalty sections would otherwise answer to the same object name, and the lookups
        // below could return either.
        noCustomer->setObjectName(QStringLiteral("loyaltyWithoutCustomer"));
        cards->addWidget(noCustomer, 1);
        column->addLayout(cards);
        column->addWidget(new PosLoyaltyOrderSummaryRows(loyalty));
    });

    // Typed through the widgets: the keystroke past the limit is refused and the field keeps what
    // it had, with nothing said under it; every edit reaches the handler.
    type(QStringLiteral("percentageDiscountFieldInput"), QStringLiteral("100.5"));
    // "1", "10", "100" and "100." are accepted one after another; the last 5 would make 100.5,
    // which is over 100, so it is dropped.
    EXPECT_EQ(percentage.text.value(), QStringLiteral("100."));
    EXPECT_EQ(percentage.error.value(), QString());
    ASSERT_TRUE(find<QLineEdit>(QStringLiteral("percentageDiscountFieldInput")));
    // The field and the line edit are checked separately: a refused character must not linger in
    // the box while the field has already gone back.
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("percentageDiscountFieldInput"))->text(), QStringLiteral("100."));
    // The fixed amount wears the money fields' sign, the percentage its own.
    for (const auto& [name, prefix] : {std::pair{"fixedDiscountFieldPrefix", "PKR-  "}, std::pair{"percentageDiscountFieldPrefix", "(%) "}}) {
        const QLabel* label = find<QLabel>(QString::fromLatin1(name));
        ASSERT_TRUE(label) << name;
        EXPECT_EQ(label->text(), QString::fromLatin1(prefix)) << name;
    }
    type(QStringLiteral("fixedDiscountFieldInput"), QStringLiteral("950"));
    // 9 and 95 are within 900, but 950 is not, so the final 0 is refused and 95 stays.
    EXPECT_EQ(fixedAmount.text.value(), QStringLiteral("95"));
    EXPECT_EQ(fixedAmount.error.value(), QString());
    EXPECT_GT(changes, 0);

    // The points input: labelled above, its own hint, a redeem glyph before the text.
    const QLabel* pointsLabel = find<QLabel>(QStringLiteral("loyaltyPointsLabel"));
    ASSERT_TRUE(pointsLabel);
    EXPECT_EQ(pointsLabel->text(), QStringLiteral("Points to redeem"));
    const QLineEdit* pointsInput = find<QLineEdit>(QStringLiteral("loyaltyPointsInput"));
    ASSERT_TRUE(pointsInput);
    EXPECT_EQ(pointsInput->placeholderText(), QStringLiteral("Enter points to apply"));
    // The hint asks an on-screen keyboard for digits; Qt does not use it to reject other
    // characters.
    EXPECT_TRUE(pointsInput->inputMethodHints().testFlag(Qt::ImhDigitsOnly));

    const QLabel* earnValue = find<QLabel>(QStringLiteral("loyaltySummaryValue0"));
    ASSERT_TRUE(earnValue);
    EXPECT_EQ(earnValue->text(), QStringLiteral("~12 pts"));
    // The label must be at least as wide as its text, or the points would be cut off, and must end
    // inside its parent. QRect::right() is left + width - 1, hence the - 1 on the parent's width.
    EXPECT_GE(earnValue->width(), earnValue->fontMetrics().horizontalAdvance(earnValue->text()));
    EXPECT_LE(earnValue->geometry().right(), earnValue->parentWidget()->width() - 1);

    // The card follows the mixin live.
    auto* card = dynamic_cast<PosLoyaltyRedeemSection*>(find(QStringLiteral("posLoyaltyRedeemSection")));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->state().subtitle, QStringLiteral("Redeem balance or earn more on this order"));
    // The status changes after the card was built and nothing is rebuilt in between, so the new
    // subtitle shows that the card reads the mixin's present value.
    loyalty.loyaltyStatusText.set(PosLoyaltyMixin::kBlockedByPromo);
    EXPECT_EQ(card->state().subtitle, PosLoyaltyMixin::kBlockedByPromo);
    const PosLoyaltyCardState withoutCustomer =
        dynamic_cast<PosLoyaltyRedeemSection*>(find(QStringLiteral("loyaltyWithoutCustomer")))->state();
    EXPECT_EQ(withoutCustomer.subtitle, QStringLiteral("Select a customer to use points"));
    EXPECT_EQ(withoutCustomer.opacity, 0.55);

    // The points go straight into the mixin's field and not through the input. The rows must pick
    // them up from there: 40 becomes "40 pts", without the tilde that marks the earn preview as an
    // estimate.
    loyalty.etLoyaltyPointsOrNull()->text.set(QStringLiteral("40"));
    auto* rows = dynamic_cast<PosLoyaltyOrderSummaryRows*>(find(QStringLiteral("posLoyaltyOrderSummaryRows")));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->rows(),
              (std::vector<PosLoyaltySummaryRow>{{QStringLiteral("Points to earn"), QStringLiteral("~12 pts")},
                                                 {QStringLiteral("Points to redeem"), QStringLiteral("40 pts")}}));
}

TEST_F(PosCheckoutWidgets, TheLoyaltyBoxsPointsReadWholeInTheNarrowOrderPanel)
{
    withBalance(125, 7);
    // From the order panel beside the open side menu at 1280 x 800 to a roomier one.
    for (const int width : {240, 280, 360}) {
        SCOPED_TRACE(width);
        showPage([&] {
            auto* board = new Board;
            auto* column = new QVBoxLayout(board);
            column->setContentsMargins(0, 0, 0, 0);
            auto* section = new PosLoyaltyRedeemSection(loyalty, true);
            // The fixed width plays the part of the panel whatever the size of the window, and the
            // top-left alignment keeps the layout from stretching the box.
            section->setFixedWidth(width);
            column->addWidget(section, 0, Qt::AlignLeft | Qt::AlignTop);
            column->addStretch(1);
            return board;
        });
        settle();
        auto* section = find(QStringLiteral("posLoyaltyRedeemSection"));
        ASSERT_TRUE(section);
        for (const char* chip : {"loyaltyAvailableChip", "loyaltyEarnChip"}) {
            QWidget* shown = find(QString::fromLatin1(chip));
            ASSERT_TRUE(shown) << chip;
            int texts = 0;
            for (const QLabel* label : shown->findChildren<QLabel*>())
                if (const auto* text = dynamic_cast<const kitcards::CardText*>(label)) {
                    ++texts;
                    // shownText() is what the label really displays, so a text shortened to fit
                    // differs from text() and fails.
                    EXPECT_EQ(text->shownText(), text->text()) << chip;
                }
            // Without this count the loop above would pass on a chip that holds no CardText at
            // all.
            EXPECT_EQ(texts, 2) << chip; // the label and the points
        }
        EXPECT_EQ(find<QLabel>(QStringLiteral("loyaltyAvailableChipValue"))->text(), QStringLiteral("125 pts"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("loyaltyEarnChipValue"))->text(), QStringLiteral("~7 pts"));
        // The faults are joined into one string, so a failure prints them all; an empty string
        // means that none were found.
        EXPECT_EQ(testsupport::layoutFaults(section, window()).join(u'\n').toStdString(), "");
        if (width == 240)
            screenshot(QStringLiteral("pos_loyalty_box_240"));
    }
}

TEST_F(PosCheckoutWidgets, TimeDealCards)
{
    const Product differing = weekdaysAndWeekend();
    const Product shared = everyDaySameHours();
    // A product with just a name, left at the default of not being a time deal.
    const Product plain = [] {
        Product p;
        p.productName = QStringLiteral("Tea");
        return p;
    }();
    inBothModes(QStringLiteral("pos_time_deal_card"), [&](QVBoxLayout* column) {
        auto* row = new QHBoxLayout;
        auto* first = new PosTimeDealInfoPills(differing);
        first->setObjectName(QStringLiteral("differingHours"));
        // Aligned to the top because the two cards differ in height, and the shorter one would
        // otherwise be stretched to match.
        row->addWidget(first, 1, Qt::AlignTop);
        row->addWidget(new PosTimeDealInfoPills(shared), 1, Qt::AlignTop);
        column->addLayout(row);
        auto* none = new PosTimeDealInfoPills(plain);
        none->setObjectName(QStringLiteral("notATimeDeal"));
        column->addWidget(none);
    });
    // For a product without a deal the widget still exists but takes no height, so a screen can
    // add it without asking first.
    EXPECT_EQ(find<QWidget>(QStringLiteral("notATimeDeal"))->height(), 0);
    // The list of days is not even created here, because the hour lines of this card already name
    // each day.
    EXPECT_EQ(find<QWidget>(QStringLiteral("differingHours"))->findChild<QWidget*>(QStringLiteral("timeDealDays")), nullptr);
}

} // namespace poswidgets_test
