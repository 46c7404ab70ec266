// The platform operator's business detail: the statistics reply read into figures (a value that is
// not a number is not read as zero), the figures turned into the shown sections, the periods and
// the page's width rules; and against the fake back end, that an overtaken load never writes,
// that a failed statistics load is said and shows no other business's figures, and what the
// approval and the settings save send; the growth of each headline figure and its chips.
#include "app/modules/approval_process/business/business_detail_statistics/controllers/business_detail_statistics_controller.h"
#include "app/custom_widgets/visuals/growth_chip.h"
#include "app/modules/approval_process/business/business_detail_statistics/views/business_detail_statistics_view.h"
#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_detail_statistics_layout.h"
#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_detail_statistics_widgets.h"
#include "app/modules/approval_process/business/business_orga_group_utils.h"
#include "app/modules/approval_process/business/business_deletion/controllers/business_deletion_dialogs.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/models/reviews.h"
#include "framework/animation.h"
#include "framework/feedback.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "business_onboarding/signed_in_fixture.h"
#include "support/virtual_clock.h"

#include <boost/json.hpp>

#include <QtCore/QUrlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <functional>
#include <map>

namespace business_detail_statistics_test {

using Controller = BusinessDetailStatisticsController;
using testsupport::ScriptedReply;

// The English texts, for the tests that read what the operator sees.
class EnglishTexts : public ::testing::Environment {
public:
    // ShownFigure and BusinessDetailTexts call this on a temporary object from their own SetUp.
    // That is enough, because what it fills is the process-wide Translations instance and not the
    // object itself.
    void SetUp() override
    {
        // Clearing first makes the result the same whatever an earlier test had installed.
        fw::Translations::instance().clear();
        l10n::installTranslations();
    }
};

// ---- the reply ----

struct ReplyRow {
    // Becomes the last part of the test's name in the runner, so it has to be unique in the table
    // and made of letters, digits and underscores.
    const char* name;
    const char* json;
    // What readInto is expected to return: true when it got through the whole reply, false when it
    // stopped at a value it could not take.
    bool readWhole;
    // From here on, the figures expected after the read. They are checked for a stopped read too,
    // since readInto writes into the caller's object as it goes.
    int64_t orders;
    double revenue, waste, rating;
};

class StatisticsReply : public ::testing::TestWithParam<ReplyRow> {};

// The reply is written figure by figure over what the page showed (7 orders, 70 revenue, 7 waste,
// rating 1): a value that is not a number stops there, the figures before it already new.
TEST_P(StatisticsReply, IsWrittenInOrderUntilAValueThatIsNoNumber)
{
    const ReplyRow& row = GetParam();
    BusinessStatistics s;
    // Starting figures that are not zero let the checks tell a figure that was reset to zero from
    // one that was not reached. A waste of 0 afterwards means the reply had none; a waste of 7
    // means the read stopped before it.
    s.totalOrders = 7, s.totalRevenue = 70, s.wasteAmount = 7, s.averageRating = 1;
    EXPECT_EQ(BusinessStatistics::readInto(boost::json::parse(row.json).as_object(), s), row.readWhole);
    EXPECT_EQ(s.totalOrders, row.orders);
    EXPECT_DOUBLE_EQ(s.totalRevenue, row.revenue);
    EXPECT_DOUBLE_EQ(s.wasteAmount, row.waste);
    EXPECT_DOUBLE_EQ(s.averageRating, row.rating);
}

// The rows also fix the order in which the figures are written: orders, revenue, rating, then
// waste. In aGroupNotAMapStopsAtTheWaste the orders become 5, the absent revenue and rating become
// 0, and the waste keeps its 7. In aRatingAsTextStopsAtTheRating the orders become 4 and the
// revenue 0, while the rating keeps its 1 and the waste its 7. A change of that order changes the
// expected numbers here.
INSTANTIATE_TEST_SUITE_P(
    Replies, StatisticsReply,
    ::testing::Values(
        ReplyRow{"full", R"({"orders":{"total":3,"totalRevenue":3500.5},"waste":{"amount":150.25},"reviews":{"averageRating":4.33}})",
                 true, 3, 3500.5, 150.25, 4.33},
        ReplyRow{"missingGroupsAndNullsReadZero", R"({"orders":{"total":null}})", true, 0, 0, 0, 0},
        ReplyRow{"countsTruncatedAmountsKept", R"({"orders":{"total":12.9,"totalRevenue":-3.5}})", true, 12, -3.5, 0, 0},
        ReplyRow{"aCountAsTextStopsBeforeTheOrders", R"({"orders":{"total":"3"}})", false, 7, 70, 7, 1},
        ReplyRow{"aGroupNotAMapStopsAtTheWaste", R"({"orders":{"total":5},"waste":[1,2]})", false, 5, 0, 7, 0},
        ReplyRow{"aRatingAsTextStopsAtTheRating", R"({"orders":{"total":4},"reviews":{"averageRating":"4.5"}})", false, 4, 0, 7, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The growth of each headline figure: a number as written (two decimals at most), a text as it
// stands; a missing, null or odd value is absent and never makes the figures unreadable.
TEST(StatisticsReplyGrowth, IsReadPerFigureAndNeverSpoilsTheFigures)
{
    // The expectation inside the helper is half of the test: whatever the growth looks like,
    // readInto must still return true. The JSON is streamed so that a failure names the reply that
    // caused it.
    const auto read = [](const char* json) {
        BusinessStatistics s;
        EXPECT_TRUE(BusinessStatistics::readInto(boost::json::parse(json).as_object(), s)) << json;
        return s;
    };
    // Percent and trend are read apart from each other. The expenses keep their 33.33 although the
    // trend is null, and the waste keeps its trend although the percent is a list. The number
    // 33.333333 is cut to two decimals, while the text "7.25" is taken over unchanged.
    const BusinessStatistics s = read(R"({"orders":{"total":3},"growth":{
        "revenue":{"growthPercent":-30,"trend":"decrease"},
        "orders":{"growthPercent":12.5,"trend":"increase"},
        "customers":{"growthPercent":"7.25","trend":"no_change"},
        "expenses":{"growthPercent":33.333333,"trend":null},
        "waste":{"growthPercent":[1],"trend":"new_growth"}}})");
    // The ordinary figures in the same reply are still read beside the odd growth values.
    EXPECT_EQ(s.totalOrders, 3);
    const struct {
        const char* figure;
        FigureGrowth got;
        std::optional<QString> percent, trend;
    } rows[] = {
        {"revenue", s.revenueGrowth, QStringLiteral("-30"), QStringLiteral("decrease")},
        {"orders", s.orderGrowth, QStringLiteral("12.5"), QStringLiteral("increase")},
        {"customers", s.customerGrowth, QStringLiteral("7.25"), QStringLiteral("no_change")},
        {"expenses", s.expenseGrowth, QStringLiteral("33.33"), std::nullopt},
        {"waste", s.wasteGrowth, std::nullopt, QStringLiteral("new_growth")},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.got.growthPercent, row.percent) << row.figure;
        EXPECT_EQ(row.got.trend, row.trend) << row.figure;
    }
    // Three more shapes that must leave the growth empty: the growth group is a list, one figure's
    // entry is a bare number, and there is no growth at all.
    for (const char* json : {R"({"growth":[1]})", R"({"growth":{"revenue":5}})", R"({})"})
        EXPECT_EQ(read(json).revenueGrowth, FigureGrowth{}) << json;
}

// ---- the shown figures ----

QString shownValue(const std::vector<BdsStatSection>& sections, const QString& key, const QString& label)
{
    // Looks the figure up by section key and label, as the same label could stand in more than one
    // section. The first match wins.
    for (const BdsStatSection& s : sections)
        if (s.key == key)
            for (const BdsMetric& m : s.metrics)
                if (m.label == label)
                    return m.value;
    // A visible marker instead of an empty string: a renamed section or label then fails with a
    // readable text and cannot be mistaken for a figure that is shown empty.
    return QStringLiteral("(absent)");
}

struct FigureRow {
    const char* name;
    // The whole input of the row. It is built by with() below, so a row names just the fields that
    // matter and the rest keep their defaults.
    BusinessStatistics stats;
    const char* section;
    const char* label;
    QString shown;
};

class ShownFigure : public ::testing::TestWithParam<FigureRow> {
protected:
    void SetUp() override { EnglishTexts().SetUp(); }
};

TEST_P(ShownFigure, IsFormattedAndBoundedAsTheOperatorReadsIt)
{
    // No dialogs, callbacks or route arguments are needed here: the sections are built from the
    // statistics value alone, and no load is started. The same short construction serves the other
    // tests of pure figures.
    Controller c(nullptr, {}, {});
    c.statistics.set(GetParam().stats);
    // The label goes through fromUtf8 because one of them holds the minus sign U+2212, which
    // fromLatin1 would turn into other characters. The section keys are plain ASCII.
    EXPECT_EQ(shownValue(c.buildStatSections(), QString::fromLatin1(GetParam().section), QString::fromUtf8(GetParam().label)),
              GetParam().shown);
}

// Starts from default statistics and lets the given function change them. The callers pass lambdas
// with an auto parameter, which fit the std::function because its signature fixes the type.
BusinessStatistics with(std::function<void(BusinessStatistics&)> set)
{
    BusinessStatistics s;
    set(s);
    return s;
}

// The limits in numbers: 150 delivered of 120 ordered leaves 0 and not -30, and 2,000,000 open
// orders stop at 999,999. The net is 1000.9 - 2000.2 = -999.3, shown as -999; rounding down would
// give -1,000. A rating of 0 or below reads None, and 4.26 reads 4.3. Thousands are grouped in the
// table sections but not in the operations tiles, where 123456 stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Figures, ShownFigure,
    ::testing::Values(
        FigureRow{"moreDeliveredThanOrdersIsNoneOpen", with([](auto& s) { s.totalOrders = 120, s.deliveredOrders = 150; }), "sales",
                  "Other / Pending", "0"},
        FigureRow{"openOrdersStopAtTheCeiling", with([](auto& s) { s.totalOrders = 2000000; }), "sales", "Other / Pending", "999,999"},
        FigureRow{"noRatingIsNone", with([](auto& s) { s.averageRating = 0; }), "customers", "Average Rating", "None"},
        FigureRow{"negativeRatingIsNone", with([](auto& s) { s.averageRating = -1; }), "customers", "Average Rating", "None"},
        FigureRow{"ratingToOneDecimal", with([](auto& s) { s.averageRating = 4.26; }), "customers", "Average Rating", "4.3"},
        FigureRow{"netIsTheDifferenceCutTowardZero", with([](auto& s) { s.totalRevenue = 1000.9, s.totalExpenses = 2000.2; }), "finance",
                  "Net (Revenue \u2212 Expense)", "-999"},
        FigureRow{"wasteIsWholeUnitsWithoutASign", with([](auto& s) { s.wasteAmount = 1500.75; }), "finance", "Waste Amount", "1,500"},
        FigureRow{"expensesAreWholeUnitsWithoutASign", with([](auto& s) { s.totalExpenses = 2500.5; }), "finance", "Total Expenses",
                  "2,500"},
        FigureRow{"wasteQuantityIsACount", with([](auto& s) { s.wasteQuantity = 1500; }), "finance", "Waste Quantity", "1,500"},
        FigureRow{"groupedInTheTables", with([](auto& s) { s.posOrders = 123456; }), "sales", "POS Orders", "123,456"},
        FigureRow{"plainInTheTiles", with([](auto& s) { s.totalVendors = 123456; }), "operations", "Vendors", "123456"}),
    [](const auto& info) { return std::string(info.param.name); });

// One fixture class serves two suites: the alias below gives it a second name, and TEST_F takes
// the suite's name from the name it is given.
class BusinessDetailTexts : public ::testing::Test {
protected:
    void SetUp() override { EnglishTexts().SetUp(); }
};
using BusinessDetailFigures = BusinessDetailTexts;

TEST_F(BusinessDetailFigures, SixSectionsOfFourAndSixHeroFiguresWithThePeriodOnTheFirst)
{
    Controller c(nullptr, {}, {});
    const std::vector<BdsStatSection> sections = c.buildStatSections();
    QStringList keys;
    for (const BdsStatSection& s : sections) {
        keys << s.key;
        // Four metrics are expected in every section, and the key is streamed so that a failure
        // says which section differs.
        EXPECT_EQ(s.metrics.size(), 4u) << s.key.toStdString();
        // This checks both directions: the sales section must have a subtitle, and the other five
        // must not.
        EXPECT_EQ(s.subtitle.has_value(), s.key == QLatin1String("sales")) << s.key.toStdString();
    }
    EXPECT_EQ(keys, (QStringList{"sales", "products", "customers", "finance", "operations", "hr"}));
    // No period was chosen on this controller, so the text also fixes the default period, 1M.
    EXPECT_EQ(sections[0].subtitle.value_or(QString()), QStringLiteral("Period: 1M"));
    EXPECT_EQ(c.buildHeroMetrics().size(), 6u);
}

TEST_F(BusinessDetailFigures, TheExpensesCarryTheirCountOfRecords)
{
    Controller c(nullptr, {}, {});
    // Builds the sections anew on each call, so the same lambda shows the state before and after
    // the statistics change. "(none)" means the figure is there without a subtitle, "(absent)"
    // that the figure itself was not found.
    const auto subtitle = [&] {
        for (const BdsStatSection& s : c.buildStatSections())
            for (const BdsMetric& m : s.metrics)
                if (s.key == QLatin1String("finance") && m.label == QLatin1String("Total Expenses"))
                    return m.subtitle.value_or(QStringLiteral("(none)"));
        return QStringLiteral("(absent)");
    };
    // With default statistics the count is still written out as zero records and not left away.
    EXPECT_EQ(subtitle(), QStringLiteral("0 records"));
    c.statistics.set(with([](auto& s) { s.expenseRecords = 3; }));
    EXPECT_EQ(subtitle(), QStringLiteral("3 records"));
}

TEST_F(BusinessDetailFigures, TheRevenueUnderEachOrderCountIsGroupedWholeUnits)
{
    Controller c(nullptr, {}, {});
    // Same lookup as for the expenses, but by label, since both the POS and the online order
    // counts carry their revenue as subtitle.
    const auto subtitleOf = [&](const QString& label) {
        for (const BdsStatSection& s : c.buildStatSections())
            for (const BdsMetric& m : s.metrics)
                if (s.key == QLatin1String("sales") && m.label == label)
                    return m.subtitle.value_or(QStringLiteral("(none)"));
        return QStringLiteral("(absent)");
    };
    // The amounts are cut toward zero and not rounded: 2490.99 gives 2,490 and not 2,491, and
    // -30.5 gives -30. Zero is written as "0" and does not remove the subtitle.
    const struct {
        double revenue;
        QString shown;
    } rows[] = {{2490, "2,490"}, {2490.99, "2,490"}, {0, "0"}, {1234567, "1,234,567"}, {-30.5, "-30"}};
    for (const auto& row : rows) {
        // Both revenues get the same amount so that one expected text serves both order counts.
        c.statistics.set(with([&](auto& s) { s.posRevenue = row.revenue, s.onlineRevenue = row.revenue; }));
        EXPECT_EQ(subtitleOf(QStringLiteral("POS Orders")), row.shown) << row.revenue;
        EXPECT_EQ(subtitleOf(QStringLiteral("Online Orders")), row.shown) << row.revenue;
    }
}

// Each growth lands on its own figure, in the hero and in the sections; the other figures carry none.
TEST_F(BusinessDetailFigures, EachGrowthIsShownOnItsOwnFigureAndAmountsAreGroupedWholeUnits)
{
    Controller c(nullptr, {}, {});
    c.statistics.set(with([](auto& s) {
        s.totalRevenue = 3500, s.totalExpenses = 2500, s.wasteAmount = 150, s.totalOrders = 3;
        // Every figure gets a percent of its own (-30, 200, 0, 2400, 100), so a growth that lands
        // on the wrong figure shows up as a wrong number and not as a chance match.
        s.revenueGrowth = {QStringLiteral("-30"), QStringLiteral("decrease")};
        s.orderGrowth = {QStringLiteral("200"), QStringLiteral("increase")};
        s.customerGrowth = {QStringLiteral("0"), QStringLiteral("no_change")};
        s.expenseGrowth = {QStringLiteral("2400"), QStringLiteral("increase")};
        s.wasteGrowth = {QStringLiteral("100"), QStringLiteral("new_growth")};
    }));
    std::map<QString, std::pair<QString, QString>> hero;
    // Collected by label, so the order of the tiles does not matter here. "(none)" stands for a
    // tile without growth.
    for (const BdsHeroMetric& m : c.buildHeroMetrics())
        hero[m.label] = {m.value, m.growthPercent.value_or(QStringLiteral("(none)"))};
    const std::map<QString, std::pair<QString, QString>> wantHero = {
        {"Total Revenue", {"3,500", "-30"}}, {"Total Orders", {"3", "200"}}, {"Customers", {"0", "0"}},
        {"Total Expenses", {"2,500", "2400"}}, {"Waste", {"150", "100"}}, {"Products", {"0", "(none)"}}};
    // Comparing the whole maps also catches a tile too many or too few. Products is the one hero
    // figure that carries no growth.
    EXPECT_EQ(hero, wantHero);

    // Just the metrics that have a percent or a trend are collected. The comparison below
    // therefore also shows that the remaining metrics carry neither.
    std::map<QString, QString> growthOf;
    for (const BdsStatSection& s : c.buildStatSections())
        for (const BdsMetric& m : s.metrics)
            if (m.growthPercent || m.trend)
                growthOf[s.key + QLatin1Char(':') + m.label] = m.growthPercent.value_or(QString()) + QLatin1Char('/') + m.trend.value_or(QString());
    // Three of the five growths appear in the sections. Those of the revenue and the orders are
    // shown in the hero alone, and the customers' growth sits on New Customers here.
    const std::map<QString, QString> wantSections = {{"customers:New Customers", "0/no_change"},
                                                     {"finance:Total Expenses", "2400/increase"},
                                                     {"finance:Waste Amount", "100/new_growth"}};
    EXPECT_EQ(growthOf, wantSections);
}

// What a section and a hero tile draw of a growth: a chip with the percent for a trend, "—" in the
// table without one, nothing for no data.
TEST(BusinessDetailGrowthChips, AreDrawnOnlyForAPercentWithATrend)
{
    // A section with a single metric, so any chip or dash found in the card belongs to that
    // metric. The finance key matters: its form changes with the width, from card list to table at
    // 480.
    const auto section = [](std::optional<QString> percent, std::optional<QString> trend) {
        BdsStatSection s{QStringLiteral("finance"), QStringLiteral("Finance"), std::nullopt, 0, Qt::red, {}};
        s.metrics.push_back(BdsMetric{QStringLiteral("Waste Amount"), QStringLiteral("Rs. 150"), 0, Qt::red, std::nullopt, percent, trend});
        return s;
    };
    // A percent without a trend draws no chip, and the trend no_data suppresses both the chip and
    // the dash although a percent is there. A trend word that is not known, such as "flat", still
    // gets its chip, in the neutral direction.
    const struct {
        const char* name;
        std::optional<QString> percent, trend;
        QString chip;   // the chip's text, or empty for none
        bool dash;      // "—" in the table's change column
    } rows[] = {
        {"rise", QStringLiteral("12.5"), QStringLiteral("increase"), QStringLiteral("12.5%"), false},
        {"newGrowth", QStringLiteral("100"), QStringLiteral("new_growth"), QStringLiteral("100%"), false},
        {"fallKeepsItsSign", QStringLiteral("-30"), QStringLiteral("decrease"), QStringLiteral("-30%"), false},
        {"otherWordIsNeutral", QStringLiteral("0"), QStringLiteral("flat"), QStringLiteral("0%"), false},
        {"noData", QStringLiteral("0"), QStringLiteral("no_data"), QString(), false},
        {"percentWithoutTrend", QStringLiteral("5"), std::nullopt, QString(), true},
        {"nothing", std::nullopt, std::nullopt, QString(), true},
    };
    // The name under which the chip is found is made of the section's key and the metric's label.
    // The hero's chips use "hero" in place of the key.
    const QString chipName = QStringLiteral("bdsGrowth:finance:Waste Amount");
    for (const auto& row : rows) {
        for (const double width : {700.0, 300.0}) { // the table, then the card list
            // The card comes back without a parent, so the test owns it and the unique_ptr deletes
            // it with its children. The chip pointer below is valid just as long as the card.
            std::unique_ptr<QWidget> card(bds::sectionCard(section(row.percent, row.trend), 0, false, width));
            auto* chip = card->findChild<GrowthChip*>(chipName);
            EXPECT_EQ(chip ? chip->text() : QString(), row.chip) << row.name << " at " << width;
            bool dash = false;
            for (QLabel* l : card->findChildren<QLabel*>())
                dash = dash || l->text() == QStringLiteral("\u2014");
            // The dash belongs to the table's change column, so it is expected at 700 and not at
            // 300, where the same metric is drawn as a card.
            EXPECT_EQ(dash, row.dash && width > 500) << row.name << " at " << width;
        }
        // The hero tile is built from the same percent and trend and must come to the same chip
        // text as the section, for every row of the table.
        std::unique_ptr<QWidget> tile(bds::kpiTile(BdsHeroMetric{QStringLiteral("Waste"), QStringLiteral("Rs. 150"), 0, Qt::red, row.percent, row.trend}));
        auto* heroChip = tile->findChild<GrowthChip*>(QStringLiteral("bdsGrowth:hero:Waste"));
        EXPECT_EQ(heroChip ? heroChip->text() : QString(), row.chip) << row.name << " (hero)";
    }
    // At the size it asks for, a chip shows its text whole.
    for (const char* percent : {"100", "-62.9", "2400", "0"}) {
        GrowthChip chip(QString::fromLatin1(percent), QStringLiteral("increase"));
        // A chip can be narrower than its text, and shownText is what it then draws. Giving it its
        // sizeHint checks that the hint leaves enough room, with short and long percents and with
        // a sign.
        chip.resize(chip.sizeHint());
        EXPECT_EQ(chip.shownText(), chip.text()) << percent;
    }
    // The direction comes from the trend word and not from the percent's sign: new_growth counts
    // as a rise, and an unknown word is neutral.
    EXPECT_EQ(GrowthChip::directionOf(QStringLiteral("increase")), GrowthChip::Direction::rise);
    EXPECT_EQ(GrowthChip::directionOf(QStringLiteral("new_growth")), GrowthChip::Direction::rise);
    EXPECT_EQ(GrowthChip::directionOf(QStringLiteral("decrease")), GrowthChip::Direction::fall);
    EXPECT_EQ(GrowthChip::directionOf(QStringLiteral("flat")), GrowthChip::Direction::neutral);
}

// ---- periods, status and width rules ----

// Each figure's block enters on its own timing: nothing of it shows before its delay, it is on its
// way halfway through, and it stands plainly in place once its time has run.
TEST(BusinessDetailMotion, EachFigureEntersAfterItsDelayOverItsOwnTime)
{
    // The entries run on this clock, so the test steps through them to the millisecond without
    // waiting. It is declared before motionOn, so motion is switched off again while the clock is
    // still in place.
    fw::ScopedVirtualClock clock;
    // The tests run with motion off; this one turns it on for its own length only.
    struct MotionOn {
        MotionOn() { fw::setAnimationsEnabled(true); }
        ~MotionOn() { fw::setAnimationsEnabled(false); }
    } motionOn;
    // Two metrics, because the second one is looked at in the table, card and tile rows below: at
    // index 1 the delay holds more than the section's own start.
    const auto metrics = [](const char* first, const char* second) {
        return std::vector<BdsMetric>{BdsMetric{QString::fromLatin1(first), QStringLiteral("10"), 0, Qt::red, {}, {}, {}},
                                      BdsMetric{QString::fromLatin1(second), QStringLiteral("20"), 0, Qt::red, {}, {}, {}}};
    };
    // The block that moves, found from the figure's value label.
    const auto label = [](QWidget* root, const char* section, const char* name) {
        // Value labels are found by a name made of section and label, so the test need not know
        // how the widgets around them are nested.
        return root->findChild<QWidget*>(bds::valueName(QString::fromLatin1(section), QString::fromLatin1(name)));
    };
    // In the table the value label itself carries the motion. In the card list and the tile grid
    // it is the card two parents up, so a change in that nesting has to be followed in the two
    // lambdas below.
    const auto tableRow = [&](QWidget* root) { return label(root, "sales", "Delivered"); };
    const auto listCard = [&](QWidget* root) { return label(root, "sales", "Delivered")->parentWidget()->parentWidget(); };
    const auto tile = [&](QWidget* root) { return label(root, "products", "Online")->parentWidget()->parentWidget(); };
    // The figure inside a hero tile moves as well as the tile around it, each on its own timing,
    // so the two are separate rows of the table.
    const auto heroValue = [&](QWidget* root) { return label(root, "hero", "Revenue"); };
    const auto heroTile = [](QWidget* root) { return root; };
    struct Row {
        const char* name;
        // A function and not a ready widget: each block must be built when its turn comes, since
        // its delay counts from the clock's time at that moment.
        std::function<QWidget*()> build;
        std::function<QWidget*(QWidget*)> block;
        int delayMs;
        int durationMs;
        double slideOffset;
        double startScale;
    };
    // Returns a builder. The inner lambda copies animate and width because they are parameters of
    // the outer one and are gone by the time the loop calls the builder.
    const auto sales = [&](bool animate, double width) {
        return [=] {
            return bds::sectionCard(BdsStatSection{QStringLiteral("sales"), QStringLiteral("Sales"), std::nullopt, 0, Qt::red,
                                                   metrics("Orders", "Delivered")},
                                    0, animate, width);
        };
    };
    const auto products = [&] {
        return bds::sectionCard(BdsStatSection{QStringLiteral("products"), QStringLiteral("Products"), std::nullopt, 0, Qt::red,
                                               metrics("Total", "Online")},
                                0, true, 700);
    };
    // The tile is given its delay of 70 directly, and both hero rows expect that same 70 although
    // their durations differ.
    const auto hero = [] {
        return bds::kpiTile(BdsHeroMetric{QStringLiteral("Revenue"), QStringLiteral("1,500"), 0, Qt::red, {}, {}}, 70, true);
    };
    // A block of the page at its entry position.
    const auto pageBlock = [](int position) { return [position] { return bds::enter(new QWidget, position, true); }; };
    const auto itself = [](QWidget* root) { return root; };
    // The page blocks wait 40 ms for each position: 2 gives 80 and 22 gives 880. The second row
    // shows that a table row enters even when the section is built without the page's motion,
    // merely without a delay. The hero figure has a start scale of 1, so it slides and fades
    // without growing.
    const Row rows[] = {
        {"table row 1", sales(true, 700), tableRow, 35 + 25, 340, 8, 0.98},
        {"table row 1 without the page's motion", sales(false, 700), tableRow, 0, 340, 8, 0.98},
        {"card list card 1", sales(true, 300), listCard, 35 + 25, 340, 8, 0.98},
        {"tile 1", products, tile, 20, 340, 8, 0.97},
        {"hero tile 3", hero, heroTile, 70, 420, 10, 0.94},
        {"hero figure 3", hero, heroValue, 70, 550, 6, 1},
        {"page block at 0", pageBlock(0), itself, 0, 480, 18, 0.97},
        {"page block at 2", pageBlock(2), itself, 80, 480, 18, 0.97},
        {"page block at 22", pageBlock(22), itself, 880, 480, 18, 0.97},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<QWidget> root(row.build());
        QWidget* block = row.block(root.get());
        ASSERT_NE(block, nullptr);
        // The effect is what draws the block during its entry. It must be there from the start,
        // even while the delay is still running, or the block would be seen before its time.
        ASSERT_NE(block->graphicsEffect(), nullptr);
        const std::optional<bds::FadeSlide> motion = bds::entryMotion(block);
        ASSERT_TRUE(motion.has_value());
        EXPECT_EQ(motion->delayMs, row.delayMs);
        EXPECT_EQ(motion->durationMs, row.durationMs);
        EXPECT_DOUBLE_EQ(motion->slideOffset, row.slideOffset);
        EXPECT_DOUBLE_EQ(motion->startScale, row.startScale);
        if (row.delayMs > 0) {
            // Stops one millisecond before the delay ends, the last moment at which the progress
            // must still be exactly 0. Rows without a delay have no such moment.
            clock->advance(fw::Millis(row.delayMs - 1));
            EXPECT_EQ(bds::entryProgress(block), 0);
        }
        // The 1 makes up the millisecond held back above. For table row 1 the clock goes 59 ms,
        // then 1 + 170, which is halfway through its 340 ms.
        clock->advance(fw::Millis((row.delayMs > 0 ? 1 : 0) + row.durationMs / 2));
        EXPECT_GT(bds::entryProgress(block), 0);
        EXPECT_LT(bds::entryProgress(block), 1);
        // The second half and 40 ms more, so the last step of the animation has surely been taken.
        // The progress must then be exactly 1 and not just close to it.
        clock->advance(fw::Millis(row.durationMs / 2 + 40));
        EXPECT_EQ(bds::entryProgress(block), 1);
        EXPECT_EQ(block->graphicsEffect(), nullptr) << "at rest it draws itself plainly";
    }
    // A page block without motion is the block itself, standing at once.
    {
        auto* plain = new QWidget;
        std::unique_ptr<QWidget> kept(bds::enter(plain, 22, false));
        // Without motion, enter gives back the very widget it was handed, so kept and plain point
        // to the same object and kept is its sole owner.
        EXPECT_EQ(kept.get(), plain);
        EXPECT_EQ(plain->graphicsEffect(), nullptr);
    }
    // Without the page's motion the card list's cards and the tiles stand at once.
    for (const auto& build : std::vector<std::function<QWidget*()>>{sales(false, 300), [] {
             return bds::kpiTile(BdsHeroMetric{QStringLiteral("Revenue"), QStringLiteral("1,500"), 0, Qt::red, {}, {}}, 70, false);
         }}) {
        std::unique_ptr<QWidget> root(build());
        // Looks at all widgets below the root, since a leftover effect could sit on any of them.
        // The section is built at 300 because at 700 its table rows would still enter, as the
        // table above shows.
        for (QWidget* w : root->findChildren<QWidget*>())
            EXPECT_EQ(w->graphicsEffect(), nullptr) << w->objectName().toStdString();
    }
}

TEST(BusinessDetailPeriods, EndTodayAtTheLastSecondAndReachBackTheirDays)
{
    // A fixed day in place of today's date keeps the expected dates constant. The periods are
    // counted in days: 30 days back from 10 March 2026 is 8 February, and 365 days back is 10
    // March 2025.
    const QDate today(2026, 3, 10);
    const std::vector<std::pair<QString, QDate>> rows = {
        {"1D", QDate(2026, 3, 9)}, {"1W", QDate(2026, 3, 3)}, {"1M", QDate(2026, 2, 8)}, {"1Y", QDate(2025, 3, 10)}};
    const std::vector<TopLevelFilters> periods = Controller::periods();
    for (const auto& [key, startDay] : rows) {
        const auto it = std::find_if(periods.begin(), periods.end(), [&](const TopLevelFilters& f) { return f.key == key; });
        // Stops the test when a period is missing, because the iterator is dereferenced on the
        // next line.
        ASSERT_NE(it, periods.end());
        const auto [start, end] = Controller::rangeFor(*it, today);
        EXPECT_EQ(end.date(), today) << key.toStdString();
        EXPECT_EQ(end.time(), QTime(23, 59, 59)) << key.toStdString();
        EXPECT_EQ(start.date(), startDay) << key.toStdString();
        // The start is the last second of the earlier day, so a period covers whole days. 1D runs
        // from 23:59:59 yesterday to 23:59:59 today, which is today alone.
        EXPECT_EQ(start.time(), QTime(23, 59, 59)) << key.toStdString();
    }
}

TEST(BusinessDetailStatus, OnlyInactiveStaysInactiveAndTheChoiceTakesOnlyTheTwoCodes)
{
    // An empty status and an unknown code both read as active, "01".
    const std::vector<std::pair<QString, QString>> rows = {{"02", "02"}, {"01", "01"}, {"", "01"}, {"03", "01"}};
    for (const auto& [stored, shown] : rows)
        EXPECT_EQ(Controller::statusRule(stored), shown) << stored.toStdString();
    Controller c(nullptr, {}, {});
    c.setBusinessStatus(QStringLiteral("02"));
    // A code that is neither "01" nor "02" is ignored, so the choice made before it stands.
    c.setBusinessStatus(QStringLiteral("03"));
    EXPECT_EQ(c.selectedStatus.value(), QStringLiteral("02"));
}

TEST(BusinessDetailLayout, WidthsDecidePaddingColumnsTilesAndTheFormOfASection)
{
    // 480 is the first width with the wide padding. A width that is not a number gets the wide
    // padding as well, as the third line checks.
    EXPECT_EQ((BdsLayout{480}.pagePadding()), (BdsLayout::Padding{16, 12, 16, 28}));
    EXPECT_EQ((BdsLayout{479}.pagePadding()), (BdsLayout::Padding{12, 12, 12, 20}));
    EXPECT_EQ((BdsLayout{std::nan("")}.pagePadding()), (BdsLayout::Padding{16, 12, 16, 28}));
    EXPECT_EQ(BdsLayout{960}.statSectionColumns(), 2);
    EXPECT_EQ(BdsLayout{959}.statSectionColumns(), 1);
    // The smallest tile width itself depends on the page's width, so the two functions are tested
    // together. At a width of 100 there is still one column, which keeps the grid from having
    // none.
    const std::vector<std::tuple<double, int>> tiles = {{400, 3}, {1000, 6}, {100, 1}, {480, 3}};
    for (const auto& [width, columns] : tiles)
        EXPECT_EQ(BdsLayout{width}.metricGridColumns(bds::minimumTileWidth(width)), columns) << width;
    // The finance section turns from cards to a table exactly at 480. The operations section is a
    // tile grid even on a very wide page.
    EXPECT_EQ(bds::sectionForm(QStringLiteral("finance"), 479), bds::SectionForm::CardList);
    EXPECT_EQ(bds::sectionForm(QStringLiteral("finance"), 480), bds::SectionForm::Table);
    EXPECT_EQ(bds::sectionForm(QStringLiteral("operations"), 2000), bds::SectionForm::TileGrid);
    // The arguments are the width, the threshold and the number of children. The threshold itself
    // counts as wide enough, and a single child is not laid out side by side however wide the page
    // is.
    EXPECT_TRUE(bds::BdsResponsiveColumns::sideBySide(720, 720, 2));
    EXPECT_FALSE(bds::BdsResponsiveColumns::sideBySide(2000, 720, 1));
    EXPECT_FALSE(bds::BdsResponsiveColumns::sideBySide(719, 720, 3));
    // An index past the end of the flex list gives 1, so a child without a flex of its own still
    // gets a share of the width.
    EXPECT_EQ(bds::BdsResponsiveColumns::flexAt({3, 2}, 2), 1);
}

TEST_F(BusinessDetailTexts, CodesTaxesAndDaysReadAsTheOperatorExpects)
{
    // A known code is turned into its word, and anything else is shown as it came, so an
    // unexpected value stays visible to the operator.
    EXPECT_EQ(BusinessDetailStatisticsView::codeWord(QStringLiteral("10")), QStringLiteral("Pending"));
    EXPECT_EQ(BusinessDetailStatisticsView::codeWord(QStringLiteral("approved")), QStringLiteral("approved"));
    // A percentage always carries one decimal here: 16 becomes 16.0% and a zero is written out,
    // not left blank.
    EXPECT_EQ(BusinessDetailStatisticsView::percentText(QStringLiteral("16")), QStringLiteral("16.0%"));
    EXPECT_EQ(BusinessDetailStatisticsView::percentText(QStringLiteral("16.5")), QStringLiteral("16.5%"));
    EXPECT_EQ(BusinessDetailStatisticsView::percentText(QStringLiteral("0")), QStringLiteral("0.0%"));
    EXPECT_EQ(bds::dayShortName(QStringLiteral("Thursday")), QStringLiteral("Thu"));
    // A name shorter than three letters is kept whole.
    EXPECT_EQ(bds::dayShortName(QStringLiteral("Mo")), QStringLiteral("Mo"));
    // The closed day keeps its opening hours on purpose: isOpen decides first, and the stored
    // hours show again as soon as it is true.
    TimeSchedule closed{QStringLiteral("Monday"), QStringLiteral("09:00"), QStringLiteral("23:00"), false};
    EXPECT_EQ(bds::timingText(closed), QStringLiteral("Closed"));
    closed.isOpen = true;
    EXPECT_EQ(bds::timingText(closed), QStringLiteral("09:00\u201323:00"));
}

TEST(BusinessDetailParts, EmptyListsTakeNoSpaceAndATagCloudHoldsTwelve)
{
    // With nothing to show these builders return a null pointer, not an empty widget. Code that
    // puts the result into a layout has to check for that first.
    EXPECT_EQ(bds::infoGroup(QStringLiteral("x"), 0, Qt::red, {}), nullptr);
    EXPECT_EQ(bds::tagCloud({}, Qt::red, 0), nullptr);
    EXPECT_EQ(bds::timingsGrid({}), nullptr);
    QStringList fifteen;
    for (int i = 0; i < 15; ++i)
        fifteen << QStringLiteral("Area %1").arg(i);
    // Fifteen tags are offered and the first dozen fit. The tags are counted by object name, as
    // the cloud may hold other child widgets too.
    std::unique_ptr<QWidget> cloud(bds::tagCloud(fifteen, Qt::red, 0));
    int tags = 0;
    for (QWidget* w : cloud->findChildren<QWidget*>())
        tags += w->objectName() == QLatin1String("bdsTag") ? 1 : 0;
    EXPECT_EQ(tags, 12);
}

// An information row of 420 or more keeps its value beside the label, at the line's end; a
// narrower one puts the value under the label, at the start.
TEST(BusinessDetailParts, AnInformationRowStacksItsValueUnderItsLabelBelow420)
{
    const struct {
        int width;
        bool beside;
    } rows[] = {{600, true}, {420, true}, {419, false}, {300, false}};
    for (const auto& row : rows) {
        std::unique_ptr<QWidget> tile(bds::infoTile({QStringLiteral("City"), QStringLiteral("Lahore"), 0}, false, true));
        auto* columns = tile->findChild<bds::BdsResponsiveColumns*>();
        ASSERT_NE(columns, nullptr);
        // The row's own insets around its two parts.
        const QMargins insets = tile->layout()->contentsMargins();
        // The threshold applies to the width of the two columns and not to that of the whole tile.
        // Adding the tile's own insets gives the columns exactly row.width, so 419 and 420 really
        // test the edge.
        tile->resize(row.width + insets.left() + insets.right(), 60);
        tile->show();
        // The layout gives the columns their width when the events after show are handled. Read
        // before that, the width would not be the one under test.
        QCoreApplication::processEvents();
        // Guards the checks below: if the columns had another width, the side-by-side answer would
        // say nothing about the edge.
        ASSERT_EQ(columns->width(), row.width);
        auto* value = tile->findChild<QLabel*>(QStringLiteral("bdsInfo:City"));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(columns->isSideBySide(), row.beside) << row.width;
        // The alignment has to change together with the arrangement: the value stands right beside
        // its label, and left when it is stacked under it.
        EXPECT_EQ(bool(value->alignment() & Qt::AlignRight), row.beside) << row.width;
        EXPECT_EQ(bool(value->alignment() & Qt::AlignLeft), !row.beside) << row.width;
    }
}

TEST(BusinessOrgaGroupsForDetail, HeadOfficesFirstThenByNameAndLocationsAsAShortPlace)
{
    // A short maker for the rows below, with the name doubling as the id.
    const auto make = [](QString name, QString orga, QString loca, QString country = {}, QString city = {}) {
        Business b;
        // Has to come before the next line, which moves the name away.
        b.id = name;
        b.name = std::move(name);
        b.orgaCode = std::move(orga);
        b.locaCode = std::move(loca);
        b.addressInfo.countryName = std::move(country);
        b.addressInfo.cityName = std::move(city);
        return b;
    };
    QStringList order;
    for (const Business& b : BusinessOrgaGroupUtils::sortRelatedBusinesses(
             {make("beta", "O", "O-2"), make("Alpha", "O", "O-3"), make("zeta", "O", "O")}))
        order << b.name;
    // zeta comes first although its name sorts last, because its location code equals its
    // organisation code and that makes it the head office. The two branches follow by name, not in
    // the order given.
    EXPECT_EQ(order, (QStringList{"zeta", "Alpha", "beta"}));
    // Two empty codes are equal as well, yet they make a branch: a business without an
    // organisation is no head office.
    EXPECT_EQ(BusinessOrgaGroupUtils::officeTypeLabel(make("solo", "", "")), QStringLiteral("Branch"));
    EXPECT_EQ(BusinessOrgaGroupUtils::officeTypeLabel(make("ho", "O", "O")), QStringLiteral("Head Office"));
    // Country and city are trimmed before they are joined. A part that is blank after trimming
    // drops out together with the dash, and when both are blank a lone dash remains.
    EXPECT_EQ(BusinessOrgaGroupUtils::locationLabel(make("a", "", "", " Pakistan ", " Lahore ")), QStringLiteral("Pakistan - Lahore"));
    EXPECT_EQ(BusinessOrgaGroupUtils::locationLabel(make("a", "", "", " ", " Lahore ")), QStringLiteral("Lahore"));
    EXPECT_EQ(BusinessOrgaGroupUtils::locationLabel(make("a", "", "", "", "")), QStringLiteral("-"));
}

// ---- against the fake back end ----

struct AnsweringDialogs final : ControllerDialogs {
    // Counts the questions put to the operator, and told counts the messages of success. The tests
    // read told to see that nothing is reported as done when it was not.
    int asked = 0;
    int told = 0;
    // The operator's answer to the next question. Setting it to false plays a cancelled dialog.
    bool answer = true;
    QCoro::Task<bool> confirm(QString, QString, QString) override
    {
        ++asked;
        co_return answer;
    }
    QCoro::Task<bool> success(QString, QString, QString) override
    {
        ++told;
        co_return true;
    }
};

std::string businessJson(const char* id, const char* name, const char* status, const char* approval)
{
    // The values are put into the JSON as they are, without escaping, so the arguments must not
    // hold quotes or backslashes. Organisation and location code are the same, which makes each
    // record built here a head office.
    return std::string(R"({"data":{"id":")") + id + R"(","name":")" + name + R"(","status":")" + status + R"(","approvalStatus":")" +
           approval + R"(","orgaCode":"HARB","locaCode":"HARB"}})";
}

class BusinessDetailFixture : public business_onboarding_test::SignedInFixture {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // Comes after the base SetUp, which prepares the back end and the session. A test that
        // needs another user has to sign in again.
        signInAs(QStringLiteral("sa-1"), QStringLiteral("SYSTEM_ADMIN"));
        backend.on("GET", "/api/v1/businesses/ho-1", ScriptedReply::json(200, businessJson("ho-1", "Harbour Grill", "01", "01")));
        // br-1 has an empty status and the approval code "10", so it differs from ho-1 in both.
        // The statistics are not scripted here; a test that reads figures scripts them itself.
        backend.on("GET", "/api/v1/businesses/br-1", ScriptedReply::json(200, businessJson("br-1", "Harbour Marina", "", "10")));
    }
    static Business business(const char* id, const char* status = "01", const char* approval = "01")
    {
        Business b;
        b.id = QString::fromLatin1(id);
        // The name is the id at first. When a test later finds "Harbour Marina" in the controller,
        // that name can only have come from the back end's reply.
        b.name = b.id;
        b.status = QString::fromLatin1(status);
        b.approvalStatus = QString::fromLatin1(approval);
        return b;
    }
    std::shared_ptr<Controller> opened(const Business& b, std::vector<Business> related = {}, Controller::AskInactiveReason ask = {})
    {
        auto c = std::make_shared<Controller>(dialogs, std::move(ask), std::any{});
        // An empty list means that no organisation list was handed over, which initialize takes as
        // nullopt and not as an empty vector.
        c->initialize(b, related.empty() ? std::nullopt : std::optional<std::vector<Business>>(std::move(related)));
        return c;
    }
    static std::string statisticsPath(const char* id) { return std::string("/api/v1/system-admin-dashboard/business/") + id + "/statistics"; }
    // Made anew for each test, because gtest builds a fresh fixture object every time, so the
    // counters start at zero.
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
};

TEST_F(BusinessDetailFixture, AnOvertakenLoadWritesNothingWhicheverReplyComesLast)
{
    // Each period's reply carries its own figure: the month's ("1") comes late, the year's ("365")
    // at once, so the overtaken load's reply is the last to arrive.
    backend.onRequest("GET", statisticsPath("ho-1"), [](const testsupport::RecordedRequest& r) {
        // The back end tells the two loads apart by the period in the request's address. The dates
        // are decoded first, since the characters of an ISO date may be escaped in a query.
        const QUrlQuery query(QUrl(QString::fromStdString(r.target)).query());
        const QDateTime start = QDateTime::fromString(query.queryItemValue(QStringLiteral("startDate"), QUrl::FullyDecoded), Qt::ISODate);
        const QDateTime end = QDateTime::fromString(query.queryItemValue(QStringLiteral("endDate"), QUrl::FullyDecoded), Qt::ISODate);
        if (start.daysTo(end) >= 365)
            return ScriptedReply::json(200, R"({"data":{"orders":{"total":365}}})");
        ScriptedReply slow = ScriptedReply::json(200, R"({"data":{"orders":{"total":1}}})");
        // Long enough for the newer load to be answered and written first. Without it the replies
        // would come in the order of the requests, and the older one would have no chance to
        // overwrite.
        slow.delay = std::chrono::milliseconds(150);
        return slow;
    });
    auto c = opened(business("ho-1"));
    // The task is started but not awaited yet, so its request is still open when the next line
    // starts a second load.
    auto first = c->fetchAllData();
    c->handleTopLevelFilterSelection(Controller::periods()[4]); // a newer load, "1Y"
    // The overtaken load still completes normally for whoever awaits it. When it is done, the late
    // reply has been received, so the checks below see its effect if it had any.
    ASSERT_TRUE(testsupport::await(std::move(first)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->isStatsLoading.value(); }));
    // A figure of 1 here would mean that the late month reply was written over the year's.
    EXPECT_EQ(c->statistics.value().totalOrders, 365);
    EXPECT_EQ(c->refreshTick.value(), 1) << "only the newest load ends the loading";
    EXPECT_EQ(c->periodLabel(), QStringLiteral("1Y"));
}

TEST_F(BusinessDetailFixture, AFailedStatisticsLoadKeepsTheFiguresAndStillEndsTheLoad)
{
    // The first business answers and the second refuses with 503, so the figures of the first are
    // on the page when the second load fails.
    backend.on("GET", statisticsPath("ho-1"), ScriptedReply::json(200, R"({"data":{"orders":{"total":42}}})"));
    backend.on("GET", statisticsPath("br-1"), ScriptedReply::json(503, R"({"success":false,"error":{"code":"UNAVAILABLE","message":"Try later."}})"));
    auto c = opened(business("ho-1"), {business("br-1", "02", "10"), business("ho-1")});
    ASSERT_TRUE(testsupport::await(c->fetchAllData()));
    EXPECT_EQ(c->statistics.value().totalOrders, 42);
    // Taken just before the failing load, so the comparison below concerns that load alone.
    const QStringList toastsBefore = toastTexts();
    ASSERT_TRUE(testsupport::await(c->selectBusiness(business("br-1", "02", "10"))));
    // The record and the figures are loaded independently: the name is the one from the back end
    // although the statistics were refused.
    EXPECT_EQ(c->selectedBusiness.value().name, QStringLiteral("Harbour Marina"));
    EXPECT_EQ(c->statistics.value().totalOrders, 42) << "a failed load leaves the figures as they were";
    EXPECT_EQ(toastTexts(), toastsBefore) << "and says nothing";
    EXPECT_FALSE(c->isStatsLoading.value());
    // One tick for each finished load, counting the one whose statistics failed. Blocks that wait
    // for the tick are therefore shown in both cases.
    EXPECT_EQ(c->refreshTick.value(), 2);
    // Selecting the business already shown asks nothing.
    const size_t asked = backend.requests().size();
    // This record has another status and approval than the one selected, but the same id, and the
    // id alone decides whether there is something to load.
    ASSERT_TRUE(testsupport::await(c->selectBusiness(business("br-1"))));
    EXPECT_EQ(backend.requests().size(), asked);
}

TEST_F(BusinessDetailFixture, TheCategoriesAreThePlatformsOfTheTypeThatTheBusinessChoseAndOnlyItsOwn)
{
    // Two of the platform's restaurant categories chosen, in the other order than the platform's.
    backend.on("GET", "/api/v1/businesses/ho-1", ScriptedReply::json(200, R"({"data":{"id":"ho-1","name":"Harbour Grill","status":"01",
      "approvalStatus":"01","orgaCode":"HARB","locaCode":"HARB","businessType":"RESTAURANT",
      "categoryIds":["172327902901hj172328","172327902g017j172328","no-such-category"]}})"));
    backend.on("GET", "/api/v1/businesses/br-1", ScriptedReply::json(200, R"({"data":{"id":"br-1","name":"Harbour Marina","status":"01",
      "approvalStatus":"01","orgaCode":"HARB","locaCode":"HARB-2","businessType":"RESTAURANT"}})"));
    backend.on("GET", "/api/v1/businesses/ho-9", ScriptedReply::json(200, R"({"data":{"id":"ho-9","name":"Tide","businessType":"NO_SUCH_TYPE"}})"));
    const auto names = [](const std::vector<Category>& list) {
        QStringList out;
        for (const Category& c : list)
            out << c.name;
        return out;
    };
    auto c = opened(business("ho-1"), {business("br-1"), business("ho-1")});
    ASSERT_TRUE(testsupport::await(c->fetchAllData()));
    // The list follows the platform's order, not the order in which the business named its
    // choices.
    EXPECT_EQ(names(c->categories.value()), (QStringList{"Fast Food", "Sweets & Drinks"}));
    // A business that chose none has every category of its type.
    ASSERT_TRUE(testsupport::await(c->selectBusiness(business("br-1"))));
    // br-1 sends no categoryIds at all. It gets all six categories of its type, which also shows
    // that the two chosen by ho-1 were replaced.
    EXPECT_EQ(c->categories.value().size(), 6u);
    // A type the platform has no categories for has none, not the previous business's.
    auto other = opened(business("ho-9"));
    // Puts another business's categories in place by hand. The load then has something to clear,
    // and an empty list at the end proves that it did so.
    other->categories.set(c->categories.value());
    ASSERT_TRUE(testsupport::await(other->fetchAllData()));
    EXPECT_TRUE(other->categories.value().empty());
}

TEST_F(BusinessDetailFixture, ApprovingNamesTheBusinessAndMarksItApprovedInTheOrganisationList)
{
    backend.on("POST", "/api/v1/businesses/approve", ScriptedReply::json(200, R"({"data":{"businessIds":["br-1"],"field":"approvalStatus","value":"01"}})"));
    auto c = opened(business("br-1", "01", ""), {business("ho-1"), business("br-1", "01", "")});
    // An empty approval code counts as still waiting for approval, just like "10".
    EXPECT_TRUE(c->isSelectedPendingApproval());
    // The first pass cancels the question. Doing this before the approval shows that the business
    // is still pending and can be approved afterwards.
    dialogs->answer = false;
    ASSERT_TRUE(testsupport::await(c->handleApproveClick()));
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/businesses/approve").empty()) << "a cancelled question sends nothing";
    dialogs->answer = true;
    ASSERT_TRUE(testsupport::await(c->handleApproveClick()));
    const auto sent = backend.requestsTo("POST", "/api/v1/businesses/approve");
    ASSERT_EQ(sent.size(), 1u);
    // Parsed before comparing, so spacing in the body does not matter. The ids go as a list
    // although just one business is approved here.
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"businessIds":["br-1"]})"));
    EXPECT_EQ(c->selectedBusiness.value().approvalStatus, QStringLiteral("01"));
    EXPECT_FALSE(c->isSelectedPendingApproval());
    // br-1 is the second entry of the list given above. The approval has to be written there as
    // well as in the selected record, or the organisation list would keep showing it as pending.
    EXPECT_EQ(c->relatedBusinesses.value()[1].approvalStatus, QStringLiteral("01"));
    // One message of success after two clicks: the cancelled one reported nothing.
    EXPECT_EQ(dialogs->told, 1);
}

TEST_F(BusinessDetailFixture, OpeningAndClosingThePageTakeDownALoaderThatEarlierWorkLeftUp)
{
    // A loader sink that keeps the count as the window's overlay does; the fixture's sink is put
    // back however the test ends.
    int up = 0;
    struct Restore {
        fw::FeedbackSink previous;
        // Runs even when an assertion leaves the test early. The sink set below refers to the
        // local counter, and because restore is declared after it, the sink is replaced before the
        // counter is gone.
        ~Restore() { fw::setFeedbackSink(previous); }
    } restore{fw::setFeedbackSink({})};
    // The sink's functions in order: toast, show the loader, hide it once, and take it down
    // altogether. The toast function is kept from the fixture, and hiding does not count below
    // zero.
    fw::setFeedbackSink({restore.previous.toast, [&] { ++up; }, [&] { up = std::max(0, up - 1); }, [&] { up = 0; }});
    const struct {
        const char* when;
        std::function<void(Controller&)> step;
    } rows[] = {
        {"the page opens", [](Controller& c) { static_cast<fw::Service&>(c).start(); }},
        {"the page closes", [](Controller& c) { c.close(); }},
    };
    auto c = std::make_shared<Controller>(dialogs, Controller::AskInactiveReason{}, std::any{});
    for (const auto& row : rows) {
        fw::showLoader();
        fw::showLoader(); // two requests that never said they were done
        // Makes sure the sink really counts before the step runs; otherwise a zero afterwards
        // would prove nothing.
        ASSERT_EQ(up, 2);
        row.step(*c);
        // Hiding the loader once would leave 1 here, so the step has to take it down whatever the
        // count.
        EXPECT_EQ(up, 0) << row.when;
    }
}

struct SaveRow {
    const char* name;
    // The status the record holds and the one the operator picks are separate, because the reason
    // is asked for the change to inactive and not for being inactive.
    const char* storedStatus;
    const char* chosenStatus;
    std::optional<QString> reason; // what the operator answers when asked; none: cancelled
    const char* sent;              // the body, or "" for no request
    int asked;                     // times the reason was asked
};

// The parameter interface is added to the signed-in fixture, since that fixture is an ordinary one
// and not a TestWithParam.
class SaveSettings : public business_onboarding_test::SignedInFixture, public ::testing::WithParamInterface<SaveRow> {};

TEST_P(SaveSettings, SendsTheSwitchesAndTheStatusWithAReasonOnlyWhenMadeInactive)
{
    signInAs(QStringLiteral("sa-1"), QStringLiteral("SYSTEM_ADMIN"));
    const SaveRow& row = GetParam();
    backend.on("PATCH", "/api/v1/businesses/ho-1", ScriptedReply::json(200, businessJson("ho-1", "Harbour Grill", "02", "01")));
    int asked = 0;
    // The callback needs the controller, and the controller needs the callback to be constructed.
    // The pointer is captured by reference and filled once the controller exists, before anything
    // can ask.
    Controller* saving = nullptr;
    bool busyWhileAsked = false;
    Controller::AskInactiveReason ask = [&asked, &saving, &busyWhileAsked, reason = row.reason]() -> QCoro::Task<std::optional<QString>> {
        ++asked;
        // Once true it stays true, so a later question cannot hide an earlier one that was asked
        // while the save was shown running.
        busyWhileAsked = busyWhileAsked || saving->isSavingConfig.value();
        co_return reason;
    };
    Business b;
    b.id = QStringLiteral("ho-1");
    b.status = QString::fromLatin1(row.storedStatus);
    auto c = std::make_shared<Controller>(std::make_shared<AnsweringDialogs>(), ask, std::any{});
    saving = c.get();
    c->initialize(b, std::nullopt);
    // Changes one switch in every row, so there is something to save even where the status stays
    // the same.
    c->setIsPopular(true);
    c->setBusinessStatus(QString::fromLatin1(row.chosenStatus));
    ASSERT_TRUE(testsupport::await(c->saveBusinessConfiguration()));
    const auto sent = backend.requestsTo("PATCH", "/api/v1/businesses/ho-1");
    EXPECT_EQ(asked, row.asked);
    EXPECT_FALSE(busyWhileAsked) << "the save is not shown running while the reason is asked";
    // An empty expected body means that no request may go out. The checks on the body below would
    // have nothing to read, so the test ends here.
    if (std::string(row.sent).empty()) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    ASSERT_EQ(sent.size(), 1u);
    // Compared as parsed JSON, so the order of the keys is free. The comparison is complete all
    // the same: an inactiveReason that should not be sent makes the two objects differ.
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(row.sent));
    EXPECT_FALSE(c->isSavingConfig.value());
}

// The reason is trimmed before it is sent, and one made of blanks counts as cancelled, so both
// cancelled rows ask once and send nothing. A business that is inactive already is saved with
// status "02" and no question, and making it active again asks nothing either.
INSTANTIATE_TEST_SUITE_P(
    Saves, SaveSettings,
    ::testing::Values(
        SaveRow{"aSwitchOfAnActiveBusiness", "01", "01", std::nullopt, R"({"isPopular":true,"isTopBrand":false,"status":"01"})", 0},
        SaveRow{"anUnknownStatusIsSavedAsTheChosenOne", "", "01", std::nullopt, R"({"isPopular":true,"isTopBrand":false,"status":"01"})", 0},
        SaveRow{"madeInactiveWithItsReason", "01", "02", QStringLiteral("  Closed for works  "),
                R"({"isPopular":true,"isTopBrand":false,"status":"02","inactiveReason":"Closed for works"})", 1},
        SaveRow{"madeInactiveButCancelled", "01", "02", std::nullopt, "", 1},
        SaveRow{"madeInactiveWithABlankReason", "01", "02", QStringLiteral("   "), "", 1},
        SaveRow{"alreadyInactiveAsksNoReason", "02", "02", std::nullopt, R"({"isPopular":true,"isTopBrand":false,"status":"02"})", 0},
        SaveRow{"madeActiveAgain", "02", "01", std::nullopt, R"({"isPopular":true,"isTopBrand":false,"status":"01"})", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusinessDetailFixture, ARefusedSaveKeepsTheStoredRecordAndSaysWhy)
{
    backend.on("PATCH", "/api/v1/businesses/ho-1",
               ScriptedReply::json(422, R"({"success":false,"error":{"code":"VALIDATION_ERROR","message":"Some fields are invalid."}})"));
    auto c = opened(business("ho-1"));
    // Changes the choice on the page alone. The selected record takes it over after a save that
    // the server accepted, which this one is not.
    c->setIsTopBrand(true);
    ASSERT_TRUE(testsupport::await(c->saveBusinessConfiguration()));
    EXPECT_FALSE(c->selectedBusiness.value().isTopBrand) << "the record keeps what the server holds";
    EXPECT_TRUE(c->isTopBrand.value()) << "the switch keeps the operator's choice for another try";
    EXPECT_FALSE(c->isSavingConfig.value());
    EXPECT_FALSE(toastTexts().filter(QStringLiteral("Some fields are invalid.")).isEmpty()) << toastTexts().join(u'|').toStdString();
}

// The hero under the logo (a narrow page) centres its lines, beside it (a wide one) starts them
// at the left; the address is cut with an ellipsis at nine tenths of the page's width.
TEST_F(BusinessDetailFixture, TheHeroCentresItsLinesUnderTheLogoAndCutsALongAddress)
{
    // An address long enough not to fit on the narrow page, yet short enough to be shown whole at
    // 1280.
    Business b = business("ho-1");
    b.addressInfo.address = QStringLiteral("Plot 12, Sea View Avenue, Phase 8, Defence Housing Authority, Karachi, "
                                           "Sindh 75500, Pakistan, beside the lighthouse on the harbour road");
    auto c = opened(b);
    struct Row {
        int width;
        bool centred;
        bool addressCut;
    };
    for (const Row row : {Row{1280, false, false}, Row{500, true, true}}) {
        SCOPED_TRACE(row.width);
        // A new view for each width on the same controller, so neither row depends on what the
        // other left behind.
        BusinessDetailStatisticsView view(c);
        view.resize(row.width, 800);
        view.show();
        // The page is built again for its width once shown; the earlier build's widgets go.
        auto* body = view.findChild<fw::Region*>(QStringLiteral("businessDetailBody"));
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !body->rebuildPending(); }));
        // Handling ordinary events does not carry out deleteLater here, so deferred deletes are
        // sent explicitly. Widgets of the earlier build have the same object names, and findChild
        // could otherwise return one of them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* chip = nullptr;
        // Waits until the chip is laid out and not merely created: the positions read below mean
        // nothing while its width is still zero.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            chip = view.findChild<QWidget*>(QStringLiteral("businessDetailStatusChip"));
            return chip && chip->isVisible() && chip->width() > 0;
        }));
        QApplication::processEvents();
        // If the page's minimum width were larger than asked for, the window would be wider than
        // the row says. The minimum is streamed to explain such a failure.
        ASSERT_EQ(view.width(), row.width) << view.minimumSizeHint().width();
        auto* name = view.findChild<QLabel*>(QStringLiteral("businessDetailName"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(bool(name->alignment() & Qt::AlignHCenter), row.centred);
        // The chip line: two chips, at the row's start or with equal room on both sides.
        const QWidget* line = chip->parentWidget();
        const auto* approval = line->findChild<QWidget*>(QStringLiteral("businessDetailApprovalChip"));
        ASSERT_NE(approval, nullptr);
        // The status chips stop at 200, narrower than the code chips' 240.
        EXPECT_EQ(chip->maximumWidth(), 200);
        EXPECT_EQ(approval->maximumWidth(), 200);
        const int before = chip->x();
        const int after = line->width() - approval->geometry().right() - 1;
        if (row.centred) {
            EXPECT_GT(before, 0);
            // One pixel of difference is allowed, since an odd amount of free room cannot be split
            // evenly.
            EXPECT_LE(std::abs(before - after), 1) << before << " / " << after;
        } else {
            EXPECT_EQ(before, 0);
        }
        auto* address = view.findChild<QWidget*>(QStringLiteral("businessDetailAddress"));
        ASSERT_NE(address, nullptr);
        // The cap in numbers: at most 1152 for the page of 1280, and at most 450 for the page of
        // 500.
        EXPECT_LE(address->maximumWidth(), int(0.9 * row.width));
        EXPECT_LE(address->width(), address->maximumWidth());
        const QList<QLabel*> texts = address->findChildren<QLabel*>();
        ASSERT_FALSE(texts.isEmpty());
        if (row.addressCut) {
            EXPECT_TRUE(texts.back()->text().endsWith(QChar(0x2026))) << texts.back()->text().toStdString();
            EXPECT_LT(texts.back()->text().size(), b.addressInfo.address.size());
        } else {
            EXPECT_EQ(texts.back()->text(), b.addressInfo.address);
        }
        // The tooltip holds the full address in both cases, so the part that was cut can still be
        // read.
        EXPECT_EQ(texts.back()->toolTip(), b.addressInfo.address);
        // Between two thresholds the page is not built again: the cap follows the width it has
        // now, not the one it was built at.
        for (const int now : {row.width + 40, row.width - 10}) {
            SCOPED_TRACE(now);
            // Holds the test to its premise: 1320 and 1270 must be in one class with 1280, and 540
            // and 490 in one with 500. If a threshold moved between them, the page would be
            // rebuilt and the check would be about something else.
            ASSERT_EQ(BusinessDetailStatisticsView::widthClass(now), BusinessDetailStatisticsView::widthClass(row.width));
            view.resize(now, 800);
            QApplication::processEvents();
            // The same pointer as before means that the page was not built again, so the new cap
            // was applied to the existing widget.
            ASSERT_EQ(view.findChild<QWidget*>(QStringLiteral("businessDetailAddress")), address) << "built again";
            EXPECT_EQ(address->maximumWidth(), int(0.9 * BusinessDetailStatisticsView::contentWidth(now)));
            const QString shown = texts.back()->text();
            // The cut text has to follow the new cap as well. A text cut for the earlier width
            // could be too long after the page became narrower.
            EXPECT_LE(texts.back()->fontMetrics().horizontalAdvance(shown), address->maximumWidth());
        }
    }
}

// A finished load brings the page's blocks in once: the page built again for a new width shows
// them standing, and the next finished load brings them in again.
TEST_F(BusinessDetailFixture, ALoadsBlocksEnterOnceAndStandWhenThePageIsBuiltAgainForItsWidth)
{
    backend.on("GET", statisticsPath("ho-1"), ScriptedReply::json(200, R"({"data":{"orders":{"total":42}}})"));
    auto c = opened(business("ho-1"));
    // The load finishes before the view exists, so the view finds a finished load that it has not
    // shown yet, and its first build brings the blocks in.
    ASSERT_TRUE(testsupport::await(c->fetchAllData()));
    ASSERT_GT(c->refreshTick.value(), 0);
    fw::ScopedVirtualClock clock;
    struct MotionOn {
        MotionOn() { fw::setAnimationsEnabled(true); }
        ~MotionOn() { fw::setAnimationsEnabled(false); }
    } motionOn;
    BusinessDetailStatisticsView view(c);
    auto* body = view.findChild<fw::Region*>(QStringLiteral("businessDetailBody"));
    ASSERT_NE(body, nullptr);
    // The page's blocks as built last: the hero card and the first hero figure's tile.
    const auto built = [&](int width) {
        // Gives the page its width, waits for the rebuild and removes the earlier build's widgets,
        // so the hero it returns is the one built last. The pointer must be fetched again at each
        // step.
        view.resize(width, 800);
        view.show();
        EXPECT_TRUE(testsupport::waitUntil([&] { return !body->rebuildPending(); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view.findChild<QWidget*>(QStringLiteral("businessDetailHero"));
    };
    struct Step {
        const char* name;
        int width;
        std::function<void()> before;
        // Whether the blocks are expected to be entering right after this step's build.
        bool enters;
    };
    const Step steps[] = {
        {"first shown", 1280, [] {}, true},
        {"narrower, past 560", 500, [] {}, false},
        {"wider again, past 1100", 1280, [] {}, false},
        {"the next load finished",
         1280,
         [&] {
             // The tick is read before the new load starts. Waiting for a larger value makes sure
             // that this load has ended, and not that an earlier one had.
             const int tick = c->refreshTick.value();
             c->handleTopLevelFilterSelection(Controller::periods()[4]);
             EXPECT_TRUE(testsupport::waitUntil([&] { return c->refreshTick.value() > tick && !c->isStatsLoading.value(); }));
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        QWidget* hero = built(step.width);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(bds::entryMotion(hero).has_value(), step.enters);
        // Collects all widgets of the page that still have an entry to run, so a single block that
        // enters again on a rebuild is noticed.
        const QList<QWidget*> moving = [&] {
            QList<QWidget*> found;
            for (QWidget* w : view.findChildren<QWidget*>())
                if (bds::entryMotion(w))
                    found << w;
            return found;
        }();
        // In the other branch the first moving widget is named in the message. gtest evaluates
        // that message only when the check fails, so front() is not called on an empty list.
        if (step.enters)
            EXPECT_GT(moving.size(), 1) << "the hero and the figures enter";
        else
            EXPECT_TRUE(moving.isEmpty()) << moving.front()->objectName().toStdString();
        // Lets all entries finish before the next step. The longest one in the timing test above
        // ends after 880 + 480 = 1360 ms, well inside these two seconds. Entries still running
        // would otherwise be counted in the next step.
        clock->advance(fw::Millis(2000));
    }
}

// While the save runs, Save is held and a white spinner stands where its icon was, beside
// "Saving..."; afterwards the button is "Save" again with no spinner.
TEST_F(BusinessDetailFixture, SaveShowsASpinnerOnlyWhileItsRequestRuns)
{
    auto c = opened(business("ho-1"));
    BusinessDetailStatisticsView view(c);
    view.resize(1280, 800);
    view.show();
    // Looks the button up on each call, because the page may have been rebuilt since the last one
    // and a kept pointer could be stale.
    const auto button = [&] { return view.findChild<QPushButton*>(QStringLiteral("businessDetailSave")); };
    ASSERT_TRUE(testsupport::waitUntil([&] { return button() != nullptr; }));
    for (const bool saving : {true, false}) {
        SCOPED_TRACE(saving);
        // Sets the flag directly in place of running a save, so both states can be held as long as
        // the checks need them.
        c->isSavingConfig.set(saving);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            // The button being held is the sign that the page has followed the flag. The spinner
            // is looked for after that.
            QPushButton* save = button();
            return save && save->isEnabled() == !saving;
        }));
        QPushButton* save = button();
        auto* spinner = save->findChild<QWidget*>(QStringLiteral("businessDetailSaveSpinner"));
        EXPECT_EQ(spinner != nullptr, saving);
        if (saving) {
            EXPECT_EQ(spinner->size(), QSize(18, 18));
            // While saving, the text stands in a label of its own beside the spinner, so the check
            // reads that label and not the button's text.
            auto* label = save->findChild<QLabel*>(QStringLiteral("businessDetailSaveLabel"));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), QStringLiteral("Saving..."));
            EXPECT_TRUE(save->icon().isNull());
        } else {
            EXPECT_EQ(save->text(), QStringLiteral("Save"));
            EXPECT_FALSE(save->icon().isNull());
        }
    }
}

// ---- the organisation user form ----

Business location(const char* id, const char* loca)
{
    // All locations made here share one organisation code. The one whose location code is "HARB"
    // too is the head office, the others are branches.
    Business b;
    b.id = QString::fromLatin1(id);
    b.name = b.id;
    b.orgaCode = QStringLiteral("HARB");
    b.locaCode = QString::fromLatin1(loca);
    return b;
}

TEST(OrgUserFormStart, TicksEveryLocationWhenCreatingAndKeepsTheDefaultAmongTheTicked)
{
    const std::vector<Business> offered{location("ho", "HARB"), location("br", "HARB-2")};
    struct Row {
        const char* name;
        // Having a value at all decides between the two uses: an empty list still means editing,
        // with nothing stored.
        std::optional<QStringList> allowed; // none: creating
        QString storedDefault;
        QStringList ticked;
        QString defaultId;
    };
    // Creating ticks all the offered locations, while editing with nothing usable stored ticks the
    // first offered one alone. Blank ids count as nothing, and " br " is trimmed to br. A stored
    // default that is not among the ticked ones gives way to the first ticked. An id that is not
    // offered stays ticked, so saving does not take it from the user unnoticed.
    const Row rows[] = {
        {"creating", std::nullopt, {}, {"ho", "br"}, "ho"},
        {"editingWithNoneStored", QStringList{}, {}, {"ho"}, "ho"},
        {"editingWithBlanksStored", QStringList{" ", ""}, {}, {"ho"}, "ho"},
        {"editingWithTheDefaultNotAllowed", QStringList{"br"}, "ho", {"br"}, "br"},
        {"editingKeepsItsDefault", QStringList{"ho", "br"}, " br ", {"ho", "br"}, "br"},
        {"anIdNotOfferedStillTicked", QStringList{"gone"}, {}, {"gone"}, "gone"},
    };
    for (const Row& row : rows) {
        OrgUserFormSetup setup{std::nullopt, offered};
        // Without an existing user in the setup the form starts as a new one, so the creating row
        // leaves it out.
        if (row.allowed) {
            User u = User::empty();
            u.allowedBusinessIds = *row.allowed;
            u.defaultBusinessId = row.storedDefault;
            setup.existing = u;
        }
        const auto [ticked, defaultId] = orgUserFormStart(setup);
        EXPECT_EQ(ticked, row.ticked) << row.name;
        EXPECT_EQ(defaultId, row.defaultId) << row.name;
    }
}

TEST(OrgUserFormStart, TheLastLocationStaysAndTheDefaultMovesWhenItsLocationIsUnticked)
{
    QStringList ticked{"ho"};
    QString defaultId = QStringLiteral("ho");
    // Unticking the last location is ignored, so a user is left with at least one, and the default
    // still points to it.
    orgUserFormToggle(ticked, defaultId, QStringLiteral("ho"), false);
    EXPECT_EQ(ticked, QStringList{"ho"});
    orgUserFormToggle(ticked, defaultId, QStringLiteral("br"), true);
    // The same call as above now succeeds, because br was ticked in between. As ho was the
    // default, the default has to move to a location that is still ticked.
    orgUserFormToggle(ticked, defaultId, QStringLiteral("ho"), false);
    EXPECT_EQ(ticked, QStringList{"br"});
    EXPECT_EQ(defaultId, QStringLiteral("br"));
}

struct FormRow {
    const char* name;
    std::function<void(OrgUserFormInput&)> change;
    const char* field; // the field refused; "" when accepted
    // The password and the PIN that an accepted form must carry. Left out of a row, they mean that
    // none is sent.
    std::optional<QString> password = std::nullopt;
    std::optional<QString> pin = std::nullopt;
};

class OrgUserFormChecks : public ::testing::TestWithParam<FormRow> {};

TEST_P(OrgUserFormChecks, RefuseWhatCannotSignInAndCarryOnlyTheChosenCredentials)
{
    // A complete and valid entry that each row changes in a single respect. The login method is
    // left at its default, which the row byPassword shows to be the password.
    OrgUserFormInput in;
    in.name = QStringLiteral(" Sara Khan ");
    in.userId = QStringLiteral("sara.k");
    in.password = QStringLiteral("long-enough");
    in.pin = QStringLiteral("482913");
    in.ticked = {QStringLiteral("ho"), QStringLiteral("br")};
    in.defaultId = QStringLiteral("br");
    GetParam().change(in);
    const OrgUserFormCheck check = checkOrgUserForm(in);
    const QString refused = QString::fromLatin1(GetParam().field);
    // The second half is for a refusal that belongs to no field: with no location ticked the form
    // is refused, and the field named is empty.
    if (!refused.isEmpty() || !check.result) {
        EXPECT_FALSE(check.result.has_value()) << GetParam().name;
        EXPECT_EQ(check.field, refused) << check.error.toStdString();
        return;
    }
    // The blanks around the name entered above are gone in the result.
    EXPECT_EQ(check.result->name, QStringLiteral("Sara Khan"));
    EXPECT_EQ(check.result->password, GetParam().password);
    EXPECT_EQ(check.result->pinCode, GetParam().pin);
}

// The edges: a user ID of 3 to 32 characters, so 33 is refused; a password of at least 8 after
// trimming, so seven digits within four blanks are refused; a PIN of six digits, where "12.456"
// has the length but not the digits. When both credentials are wrong the password is named first.
// When editing, blank credentials are allowed and none is sent, and a blank ID falls back to the
// stored one, which has to pass the same check.
INSTANTIATE_TEST_SUITE_P(
    Entries, OrgUserFormChecks,
    ::testing::Values(
        FormRow{"byPassword", [](auto&) {}, "", QStringLiteral("long-enough")},
        FormRow{"byPinIgnoresThePassword", [](auto& in) { in.method = OrgUserLoginMethod::pin; in.password = QStringLiteral("x"); }, "",
                std::nullopt, QStringLiteral("482913")},
        FormRow{"byBoth", [](auto& in) { in.method = OrgUserLoginMethod::both; }, "", QStringLiteral("long-enough"), QStringLiteral("482913")},
        FormRow{"bothWithoutPasswordNamesThePasswordFirst",
                [](auto& in) { in.method = OrgUserLoginMethod::both; in.password.clear(); in.pin = QStringLiteral("1"); }, "password"},
        FormRow{"noLocation", [](auto& in) { in.ticked.clear(); }, ""},
        FormRow{"noName", [](auto& in) { in.name = QStringLiteral("  "); }, "name"},
        FormRow{"idOfTwo", [](auto& in) { in.userId = QStringLiteral("ab"); }, "userId"},
        FormRow{"idOf33", [](auto& in) { in.userId = QString(33, QLatin1Char('a')); }, "userId"},
        FormRow{"idStartingWithADot", [](auto& in) { in.userId = QStringLiteral(".sara"); }, "userId"},
        FormRow{"idOfThirtyTwo", [](auto& in) { in.userId = QString(32, QLatin1Char('a')); }, "", QStringLiteral("long-enough")},
        FormRow{"passwordOfSeven", [](auto& in) { in.password = QStringLiteral("1234567"); }, "password"},
        FormRow{"passwordOfEight", [](auto& in) { in.password = QStringLiteral("12345678"); }, "", QStringLiteral("12345678")},
        FormRow{"passwordWithEdgeBlanksIsKeptTrimmed", [](auto& in) { in.password = QStringLiteral(" 12345678 "); }, "",
                QStringLiteral("12345678")},
        FormRow{"passwordOfSevenWithinBlanks", [](auto& in) { in.password = QStringLiteral("  1234567  "); }, "password"},
        FormRow{"passwordOfBlanksOnly", [](auto& in) { in.password = QStringLiteral("   "); }, "password"},
        FormRow{"pinOfFive", [](auto& in) { in.method = OrgUserLoginMethod::pin; in.pin = QStringLiteral("12345"); }, "pin"},
        FormRow{"pinWithADot", [](auto& in) { in.method = OrgUserLoginMethod::pin; in.pin = QStringLiteral("12.456"); }, "pin"},
        FormRow{"editingWithBlankCredentialsSendsNone",
                [](auto& in) { in.editing = true; in.method = OrgUserLoginMethod::both; in.password.clear(); in.pin.clear(); }, ""},
        FormRow{"editingKeepsAStoredIdWhenLeftBlank",
                [](auto& in) { in.editing = true; in.userId.clear(); in.existingUserId = QStringLiteral("old.id"); }, "",
                QStringLiteral("long-enough")},
        FormRow{"editingAStoredIdThatIsNoLongerValid",
                [](auto& in) { in.editing = true; in.userId.clear(); in.existingUserId = QStringLiteral("x"); }, "userId"},
        FormRow{"aPhoneTooShortForTheCountry", [](auto& in) { in.phone = QStringLiteral("30012"); }, "phone"}),
    [](const auto& info) { return std::string(info.param.name); });

// The phone field holds the digits typed after the dial code it shows: the number kept is the
// international one; a blank field keeps none, and a number the country has not is refused.
TEST(OrgUserFormPhone, IsTheDialCodeWithTheDigitsTypedAfterIt)
{
    // A leading zero is dropped before the dial code is put in front, so both ways of typing the
    // number come to +923001234567. Six and eleven digits are refused.
    const struct {
        const char* typed;
        const char* kept; // null: refused under the phone field
    } rows[] = {
        {"", ""},
        {"3001234567", "+923001234567"},
        {"03001234567", "+923001234567"},
        {"300123", nullptr},
        {"30012345678", nullptr},
    };
    for (const auto& row : rows) {
        OrgUserFormInput in;
        in.name = QStringLiteral("Sara Khan");
        in.userId = QStringLiteral("sara.k");
        in.password = QStringLiteral("long-enough");
        in.ticked = {QStringLiteral("ho")};
        in.defaultId = QStringLiteral("ho");
        in.phone = QString::fromLatin1(row.typed);
        const OrgUserFormCheck check = checkOrgUserForm(in);
        // No kept number means a refusal, and that has to name the phone field and carry the text
        // the operator reads.
        if (!row.kept) {
            EXPECT_FALSE(check.result.has_value()) << row.typed;
            EXPECT_EQ(check.field, QStringLiteral("phone")) << row.typed;
            EXPECT_EQ(check.error, QStringLiteral("Please enter a valid phone number")) << row.typed;
            continue;
        }
        // Stops at a refusal, because the result is read on the next line.
        ASSERT_TRUE(check.result.has_value()) << row.typed << ": " << check.error.toStdString();
        EXPECT_EQ(check.result->phoneNo, QString::fromLatin1(row.kept)) << row.typed;
    }
}

TEST(OrgUserApiErrorTexts, AreTheFormsWordsOrTheMessageTrimmed)
{
    fw::Translations::instance().clear();
    l10n::installTranslations();
    // The message is matched without regard to case or outer blanks. The one about the password or
    // PIN keeps its own words although it also says "required", since it concerns two fields. An
    // empty message gets a general text, and an unknown one is shown trimmed.
    const std::vector<std::pair<QString, QString>> rows = {
        {"", "Error While requesting"},
        {"User ID is required", "This field is required"},
        {" REQUIRED ", "This field is required"},
        {"Password or 6-digit PIN is required", "Password or 6-digit PIN is required"},
        {"PIN must be exactly 6 digits", "Please enter valid 6 digit pin code"},
        {"UserID Must be 3 chars", "Use 3\u201332 characters: letters, numbers, . _ -"},
        {"  Something else  ", "Something else"},
    };
    for (const auto& [message, shown] : rows)
        EXPECT_EQ(OrgUserApiErrors::translate(message), shown) << message.toStdString();
}

// One combination of the signed-in user and the organisation on the page, with the answer expected
// from canManageOrgUsers.
struct ManageRow {
    const char* name;
    const char* role;
    QStringList allowed;
    const char* orgaCode;
    bool manages;
};

class ManagesOrgUsers : public business_onboarding_test::SignedInFixture, public ::testing::WithParamInterface<ManageRow> {};

TEST_P(ManagesOrgUsers, OnlyThePlatformAdministratorOrTheOrganisationsOwner)
{
    User me = User::empty();
    me.id = QStringLiteral("me");
    me.role = QString::fromLatin1(GetParam().role);
    me.allowedBusinessIds = GetParam().allowed;
    me.status = QStringLiteral("01");
    // Stores the user directly, since the answer depends on the allowed businesses as well as on
    // the role.
    Session::storeLoggedInUser(me);
    Business ho = location("ho", "HARB");
    ho.orgaCode = QString::fromLatin1(GetParam().orgaCode);
    Controller c(nullptr, {}, {});
    // The page shows the head office, while the organisation also holds the branch br. This
    // matters for an owner whose allowed list names the branch alone.
    c.initialize(ho, std::vector<Business>{ho, location("br", "HARB-2")});
    EXPECT_EQ(c.canManageOrgUsers(), GetParam().manages);
}

// An owner needs one business of this organisation among the allowed ones, and it need not be the
// one on the page: br is enough while ho is shown. The administrator needs no such entry, but a
// blank organisation code leaves nothing to manage even for that role. A cashier of the same
// branch is refused by role.
INSTANTIATE_TEST_SUITE_P(Roles, ManagesOrgUsers,
                         ::testing::Values(ManageRow{"platformAdministrator", "SYSTEM_ADMIN", {}, "HARB", true},
                                           ManageRow{"noOrganisation", "SYSTEM_ADMIN", {}, "  ", false},
                                           ManageRow{"ownerOfABranch", "SUPER_ADMIN", {"br"}, "HARB", true},
                                           ManageRow{"ownerElsewhere", "SUPER_ADMIN", {"other"}, "HARB", false},
                                           ManageRow{"cashierOfTheBranch", "CASHIER", {"br"}, "HARB", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A deleted business opened from its backup is the page of any business: it offers what its
// record says, and a step on it goes to the back end, whose refusal (the business is gone) is
// shown and changes nothing on the page: never told as done.
TEST_F(BusinessDetailFixture, ADeletedBusinessFromItsBackupIsAskedForAndTheRefusalIsShown)
{
    // The one refusal that answers all three requests, the record, the figures and the approval.
    const char* gone404 = R"({"success":false,"error":{"code":"BUSINESS_NOT_FOUND","message":"Business not found."}})";
    backend.on("GET", "/api/v1/businesses/gone-1", ScriptedReply::json(404, gone404));
    backend.on("GET", statisticsPath("gone-1"), ScriptedReply::json(404, gone404));
    backend.on("POST", "/api/v1/businesses/approve", ScriptedReply::json(404, gone404));
    Business gone = business("gone-1", "02", "10");
    gone.name = QStringLiteral("Old Harbour Deli");
    // The record is handed over as a route argument too, the way a page is opened from elsewhere
    // in the application.
    Controller c(dialogs, {}, std::any(fw::ArgMap{{QStringLiteral("business"), gone}}));
    c.initialize(gone, std::nullopt);
    ASSERT_TRUE(testsupport::await(c.fetchAllData()));
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/gone-1").size(), 1u);
    // The name given here exists nowhere in the back end's replies, so finding it shows that the
    // 404 did not replace or empty the record.
    EXPECT_EQ(c.selectedBusiness.value().name, QStringLiteral("Old Harbour Deli")) << "the record shown is kept";
    EXPECT_EQ(c.relatedBusinesses.value().size(), 1u) << "alone: no organisation to switch to";
    // The next three answers come from the record's own codes, "10" and "02", and do not depend on
    // whether the back end still knows the business.
    EXPECT_TRUE(c.isSelectedPendingApproval());
    EXPECT_TRUE(c.isSelectedInactive());
    EXPECT_TRUE(c.canEditBusiness());
    dialogs->answer = true;
    dialogs->told = 0;
    // Taken after the load, so the growth checked below comes from the approval and not from the
    // failed reads.
    const QStringList toastsBefore = toastTexts();
    ASSERT_TRUE(testsupport::await(c.handleApproveClick()));
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/businesses/approve").size(), 1u);
    EXPECT_EQ(dialogs->told, 0) << "a refused approval is never told as done";
    EXPECT_GT(toastTexts().size(), toastsBefore.size()) << "the refusal is said";
    EXPECT_EQ(c.selectedBusiness.value().approvalStatus, QStringLiteral("10"));
}

TEST_F(BusinessDetailFixture, AUserIsCreatedAndChangedWithOnlyTheCredentialsChosen)
{
    backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"data":[]})"));
    backend.on("POST", "/api/v1/users", ScriptedReply::json(200, R"({"data":{"id":"u-1","name":"Sara"}})"));
    backend.on("PUT", "/api/v1/users/u-1", ScriptedReply::json(200, R"({"data":{"id":"u-1","name":"Sara"}})"));
    std::vector<OrgUserFormResult> answers;
    // The fields in order: name, user ID, phone, password, PIN, allowed businesses and default
    // business. The password is absent, so the body of the new user must not have such a key.
    OrgUserFormResult byPin{QStringLiteral("Sara"), QStringLiteral("sara.k"), QString(), std::nullopt, QStringLiteral("482913"),
                            {QStringLiteral("ho-1")}, QStringLiteral("ho-1")};
    // The same entry with no credential at all, which is what the form gives when an existing
    // user's password and PIN are left blank.
    OrgUserFormResult unchanged = byPin;
    unchanged.pinCode.reset();
    answers = {byPin, unchanged};
    size_t next = 0;
    Business ho = business("ho-1");
    ho.orgaCode = QStringLiteral("HARB");
    // Stands in for the form: the first opening is answered with byPin and the second with
    // unchanged, so the order of the two calls below matters. A third opening would throw from
    // at().
    auto c = std::make_shared<Controller>(dialogs, Controller::AskInactiveReason{}, std::any{},
                                          [&](OrgUserFormSetup) -> QCoro::Task<std::optional<OrgUserFormResult>> { co_return answers.at(next++); });
    c->initialize(ho, std::nullopt);
    ASSERT_TRUE(testsupport::await(c->showCreateOrgUserDialog()));
    // The id is enough here. It gives the address of the change, while the values sent come from
    // the form's answer.
    User sara = User::empty();
    sara.id = QStringLiteral("u-1");
    ASSERT_TRUE(testsupport::await(c->showEditOrgUserDialog(sara)));
    const auto created = backend.requestsTo("POST", "/api/v1/users");
    const auto changed = backend.requestsTo("PUT", "/api/v1/users/u-1");
    // Stops the test before the first element of a list that could be empty is read.
    ASSERT_EQ(created.size(), 1u);
    ASSERT_EQ(changed.size(), 1u);
    // The keys in the order they are sent: a new user is the organisation's owner, active, opening
    // its business profile; a change leaves the role and the status as stored.
    const auto keysOf = [](const std::string& body) {
        std::vector<std::string> keys;
        // The parsed value is kept in a variable because as_object returns a reference into it.
        // Looping over a temporary's object would read memory that is already gone.
        const boost::json::value parsed = boost::json::parse(body);
        for (const auto& member : parsed.as_object())
            keys.emplace_back(member.key());
        return keys;
    };
    EXPECT_EQ(boost::json::parse(created[0].body),
              boost::json::parse(R"({"name":"Sara","userId":"sara.k","phoneNo":"","role":"SUPER_ADMIN","orgaCode":"HARB",
                  "allowedBusinessIds":["ho-1"],"defaultBusinessId":"ho-1","status":"01","defaultProfileType":"business","pinCode":"482913"})"));
    // Checked apart from the content, because comparing two JSON objects ignores the order of
    // their keys.
    EXPECT_EQ(keysOf(created[0].body),
              (std::vector<std::string>{"name", "userId", "phoneNo", "role", "orgaCode", "allowedBusinessIds", "defaultBusinessId", "status",
                                        "defaultProfileType", "pinCode"}));
    // Besides the role and the status, the PIN is missing too: a credential that was not entered
    // is left out and not sent empty, which keeps the stored one untouched by this request.
    EXPECT_EQ(boost::json::parse(changed[0].body),
              boost::json::parse(R"({"name":"Sara","userId":"sara.k","phoneNo":"","allowedBusinessIds":["ho-1"],"defaultBusinessId":"ho-1","orgaCode":"HARB"})"));
    EXPECT_EQ(keysOf(changed[0].body),
              (std::vector<std::string>{"name", "userId", "phoneNo", "allowedBusinessIds", "defaultBusinessId", "orgaCode"}));
    const auto listed = backend.requestsTo("GET", "/api/v1/users");
    EXPECT_EQ(listed.size(), 2u) << "the list is read again after each";
    // Both reads must be narrowed to this organisation and to its owners, the one after creating
    // as well as the one after changing.
    for (const auto& request : listed) {
        const QUrlQuery query(QUrl(QString::fromStdString(request.target)).query());
        EXPECT_EQ(query.queryItemValue(QStringLiteral("orgaCode")), QStringLiteral("HARB"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("role")), QStringLiteral("SUPER_ADMIN"));
    }
}

// A user's location is named "Name (Head Office)" or "Name (Branch)" when it is one of the
// organisation's businesses; any other id is shown as it is, and no business is read for it.
TEST_F(BusinessDetailFixture, AUsersLocationsAreNamedFromTheOrganisationOrShownAsTheirIds)
{
    // The user's third location, also the default one, is in no list the page holds. It is there
    // to show that the page does not go looking for it.
    backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"data":[
      {"id":"u-1","name":"Sara","allowedBusinessIds":["ho-1","br-2","biz-other"],"defaultBusinessId":"biz-other"}]})"));
    Business ho = business("ho-1");
    ho.name = QStringLiteral("Harbour Grill");
    ho.orgaCode = QStringLiteral("HARB");
    ho.locaCode = QStringLiteral("HARB");
    Business br = business("br-2");
    br.name = QStringLiteral("Harbour Marina");
    br.orgaCode = QStringLiteral("HARB");
    br.locaCode = QStringLiteral("HARB-2");
    // The branch is listed first and the head office is the one on the page, so the labels cannot
    // depend on the position in the list.
    auto c = opened(ho, {br, ho});
    ASSERT_TRUE(testsupport::await(c->loadOrgUsers()));
    ASSERT_EQ(c->orgUsers.value().size(), 1u);
    QStringList labels;
    // The last id is empty and gives an empty label, with no brackets and no placeholder.
    for (const char* id : {"ho-1", "br-2", "biz-other", ""})
        labels << c->businessLabelById(QString::fromLatin1(id));
    EXPECT_EQ(labels, (QStringList{"Harbour Grill (Head Office)", "Harbour Marina (Branch)", "biz-other", ""}));
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/businesses/biz-other").empty());
}

// Opened with a business that has no id: the operator is told, and nothing is asked of the back
// end; with its id the page loads the record and the figures, then the organisation's users.
TEST_F(BusinessDetailFixture, OpeningWithoutABusinessIdSaysSoAndLoadsNothing)
{
    backend.on("GET", statisticsPath("ho-1"), ScriptedReply::json(200, R"({"data":{"orders":{"total":9}}})"));
    backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"data":[]})"));
    for (const char* id : {"", "ho-1"}) {
        SCOPED_TRACE(id);
        // The back end keeps its record of requests between the two passes. Clearing it makes each
        // pass look at its own requests.
        backend.clearRequests();
        Business given = business(id);
        given.orgaCode = QStringLiteral("HARB");
        auto c = std::make_shared<Controller>(dialogs, Controller::AskInactiveReason{}, std::any(fw::ArgMap{{QStringLiteral("business"), given}}));
        QWidget page;
        // Neither initialize nor a load is called here. The controller takes the business from its
        // route arguments once its view is attached and shown, which is the path under test.
        c->attachView(&page);
        page.show();
        const bool withId = std::string(id) == "ho-1";
        if (!withId) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return toastTexts().contains(QStringLiteral("Business ID is required")); }));
            EXPECT_TRUE(backend.requests().empty());
            // The selected business stays without an id, so nothing later can load for it.
            EXPECT_TRUE(c->selectedBusiness.value().id.isEmpty());
            continue;
        }
        // The users are the last thing to be read, so their request marks the end of the opening.
        // That is why the figures can be checked right after it without another wait.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !backend.requestsTo("GET", "/api/v1/users").empty(); }));
        EXPECT_EQ(c->statistics.value().totalOrders, 9) << "the users are read once the figures are in";
        EXPECT_FALSE(c->isLoading.value());
    }
}

// Deleting: nothing without the accepted password; once the deletion has run, the business leaves
// the organisation's list and the page shows the first business left (the head office).
TEST_F(BusinessDetailFixture, DeletingABranchMovesThePageToTheFirstBusinessLeft)
{
    struct RecordingDeletion final : BusinessDeletionDialogs {
        // No value plays a cancelled or refused password, which is how the first click runs.
        std::optional<QString> password;
        QStringList asked, deleted;
        QCoro::Task<std::optional<QString>> askPassword(QString title, QString message, QString setting) override
        {
            // Title, message and setting key are joined into one text, so a single comparison
            // covers all three.
            asked << title + QLatin1Char('|') + message + QLatin1Char('|') + setting;
            co_return password;
        }
        QCoro::Task<void> deleteWithProgress(QString businessId, QString businessName, QString password) override
        {
            // Finishes at once and deletes nothing. The controller goes on as after a completed
            // deletion, and what it asked to delete can be read from the list.
            deleted << businessId + QLatin1Char('|') + businessName + QLatin1Char('|') + password;
            co_return;
        }
    };
    auto deletion = std::make_shared<RecordingDeletion>();
    // The figures of the business that is left are needed, because the page loads it after the
    // deletion.
    backend.on("GET", statisticsPath("ho-1"), ScriptedReply::json(200, R"({"data":{}})"));
    Business br = business("br-1", "01", "10");
    br.name = QStringLiteral("Harbour Marina");
    Business ho = business("ho-1");
    ho.name = QStringLiteral("Harbour Grill");
    auto c = std::make_shared<Controller>(dialogs, Controller::AskInactiveReason{}, std::any{}, Controller::OpenOrgUserForm{}, deletion);
    // The branch is on the page, although the head office comes first in the list. The page must
    // therefore really move when the branch is gone.
    c->initialize(br, std::vector<Business>{ho, br});
    ASSERT_TRUE(testsupport::await(c->handleDeleteClick()));
    EXPECT_TRUE(deletion->deleted.isEmpty()) << "a cancelled password deletes nothing";
    EXPECT_EQ(c->relatedBusinesses.value().size(), 2u);
    deletion->password = QStringLiteral("s3cret-pass");
    ASSERT_TRUE(testsupport::await(c->handleDeleteClick()));
    // Index 1 is the second question, the one that was answered. value() gives an empty text if
    // that question was not asked, so the check fails without reading past the end.
    EXPECT_EQ(deletion->asked.value(1), QStringLiteral("Delete Business|Enter password to delete this business|businessDeletePassword"));
    EXPECT_EQ(deletion->deleted, (QStringList{"br-1|Harbour Marina|s3cret-pass"}));
    // Stops here if the list has another size, since its first element is read next.
    ASSERT_EQ(c->relatedBusinesses.value().size(), 1u);
    EXPECT_EQ(c->relatedBusinesses.value()[0].id, QStringLiteral("ho-1"));
    EXPECT_EQ(c->selectedBusiness.value().name, QStringLiteral("Harbour Grill"));
    // The id is kept apart from the record, so both are checked: they have to move to the head
    // office together.
    EXPECT_EQ(c->selectedBusinessId.value(), QStringLiteral("ho-1"));
}

} // namespace business_detail_statistics_test
