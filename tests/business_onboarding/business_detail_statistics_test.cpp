// The platform operator's business detail: the statistics reply read into figures (a value that is
// not a number is not read as zero), the figures turned into the shown sections, the periods and
// the page's width rules; and against the fake back end, that an overtaken load never writes,
// that a failed statistics load is said and shows no other business's figures, and what the
// approval and the settings save send.
#include "app/modules/approval_process/business/business_detail_statistics/controllers/business_detail_statistics_controller.h"
#include "app/modules/approval_process/business/business_detail_statistics/views/business_detail_statistics_view.h"
#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_detail_statistics_layout.h"
#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_detail_statistics_widgets.h"
#include "app/modules/approval_process/business/business_orga_group_utils.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/models/reviews.h"
#include "framework/route_context.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "business_onboarding/signed_in_fixture.h"

#include <boost/json.hpp>

#include <QtCore/QUrlQuery>
#include <QtWidgets/QLabel>

namespace business_detail_statistics_test {

using Controller = BusinessDetailStatisticsController;
using testsupport::ScriptedReply;

// The English texts, for the tests that read what the operator sees.
class EnglishTexts : public ::testing::Environment {
public:
    void SetUp() override
    {
        fw::Translations::instance().clear();
        l10n::installTranslations();
    }
};

// ---- the reply ----

struct ReplyRow {
    const char* name;
    const char* json;
    bool readable;
    int64_t orders, revenue, waste;
    double rating;
};

class StatisticsReply : public ::testing::TestWithParam<ReplyRow> {};

TEST_P(StatisticsReply, IsReadWholeOrNotAtAll)
{
    const ReplyRow& row = GetParam();
    const std::optional<BusinessStatistics> s = BusinessStatistics::fromData(boost::json::parse(row.json).as_object());
    ASSERT_EQ(s.has_value(), row.readable);
    if (!s)
        return;
    EXPECT_EQ(s->totalOrders, row.orders);
    EXPECT_EQ(s->totalRevenue, row.revenue);
    EXPECT_EQ(s->wasteAmount, row.waste);
    EXPECT_DOUBLE_EQ(s->averageRating, row.rating);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, StatisticsReply,
    ::testing::Values(
        ReplyRow{"full", R"({"orders":{"total":3,"totalRevenue":3500},"waste":{"amount":150},"reviews":{"averageRating":4.33}})", true, 3,
                 3500, 150, 4.33},
        ReplyRow{"missingGroupsAndNullsReadZero", R"({"orders":{"total":null}})", true, 0, 0, 0, 0},
        ReplyRow{"fractionTruncatedTowardZero", R"({"orders":{"total":12.9,"totalRevenue":-3.5}})", true, 12, -3, 0, 0},
        ReplyRow{"numberAsTextIsRefused", R"({"orders":{"total":"3"}})", false, 0, 0, 0, 0},
        ReplyRow{"groupNotAMapIsRefused", R"({"waste":[1,2]})", false, 0, 0, 0, 0},
        ReplyRow{"ratingAsTextIsRefused", R"({"reviews":{"averageRating":"4.5"}})", false, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the shown figures ----

QString shownValue(const std::vector<BdsStatSection>& sections, const QString& key, const QString& label)
{
    for (const BdsStatSection& s : sections)
        if (s.key == key)
            for (const BdsMetric& m : s.metrics)
                if (m.label == label)
                    return m.value;
    return QStringLiteral("(absent)");
}

struct FigureRow {
    const char* name;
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
    Controller c(nullptr, {}, {});
    c.statistics.set(GetParam().stats);
    EXPECT_EQ(shownValue(c.buildStatSections(), QString::fromLatin1(GetParam().section), QString::fromUtf8(GetParam().label)),
              GetParam().shown);
}

BusinessStatistics with(std::function<void(BusinessStatistics&)> set)
{
    BusinessStatistics s;
    set(s);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, ShownFigure,
    ::testing::Values(
        FigureRow{"moreDeliveredThanOrdersIsNoneOpen", with([](auto& s) { s.totalOrders = 120, s.deliveredOrders = 150; }), "sales",
                  "Other / Pending", "0"},
        FigureRow{"openOrdersStopAtTheCeiling", with([](auto& s) { s.totalOrders = 2000000; }), "sales", "Other / Pending", "999,999"},
        FigureRow{"noRatingIsNone", with([](auto& s) { s.averageRating = 0; }), "customers", "Average Rating", "None"},
        FigureRow{"negativeRatingIsNone", with([](auto& s) { s.averageRating = -1; }), "customers", "Average Rating", "None"},
        FigureRow{"ratingToOneDecimal", with([](auto& s) { s.averageRating = 4.26; }), "customers", "Average Rating", "4.3"},
        FigureRow{"netMayBeNegative", with([](auto& s) { s.totalRevenue = 1000, s.totalExpenses = 2000; }), "finance",
                  "Net (Revenue \u2212 Expense)", "-1,000"},
        FigureRow{"groupedInTheTables", with([](auto& s) { s.posOrders = 123456; }), "sales", "POS Orders", "123,456"},
        FigureRow{"plainInTheTiles", with([](auto& s) { s.totalVendors = 123456; }), "operations", "Vendors", "123456"}),
    [](const auto& info) { return std::string(info.param.name); });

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
        EXPECT_EQ(s.metrics.size(), 4u) << s.key.toStdString();
        EXPECT_EQ(s.subtitle.has_value(), s.key == QLatin1String("sales")) << s.key.toStdString();
    }
    EXPECT_EQ(keys, (QStringList{"sales", "products", "customers", "finance", "operations", "hr"}));
    EXPECT_EQ(sections[0].subtitle.value_or(QString()), QStringLiteral("Period: 1M"));
    EXPECT_EQ(c.buildHeroMetrics().size(), 6u);
}

TEST_F(BusinessDetailFigures, TheExpenseRecordsAreCountedOnlyWhenThereAreSome)
{
    Controller c(nullptr, {}, {});
    const auto subtitle = [&] {
        for (const BdsStatSection& s : c.buildStatSections())
            for (const BdsMetric& m : s.metrics)
                if (s.key == QLatin1String("finance") && m.label == QLatin1String("Total Expenses"))
                    return m.subtitle.value_or(QStringLiteral("(none)"));
        return QStringLiteral("(absent)");
    };
    EXPECT_EQ(subtitle(), QStringLiteral("(none)"));
    c.statistics.set(with([](auto& s) { s.expenseRecords = 3; }));
    EXPECT_EQ(subtitle(), QStringLiteral("3 records"));
}

// ---- periods, status and width rules ----

TEST(BusinessDetailPeriods, EndTodayAtTheLastSecondAndReachBackTheirDays)
{
    const QDate today(2026, 3, 10);
    const std::vector<std::pair<QString, QDate>> rows = {
        {"1D", QDate(2026, 3, 9)}, {"1W", QDate(2026, 3, 3)}, {"1M", QDate(2026, 2, 8)}, {"1Y", QDate(2025, 3, 10)}};
    const std::vector<TopLevelFilters> periods = Controller::periods();
    for (const auto& [key, startDay] : rows) {
        const auto it = std::find_if(periods.begin(), periods.end(), [&](const TopLevelFilters& f) { return f.key == key; });
        ASSERT_NE(it, periods.end());
        const auto [start, end] = Controller::rangeFor(*it, today);
        EXPECT_EQ(end.date(), today) << key.toStdString();
        EXPECT_EQ(end.time(), QTime(23, 59, 59)) << key.toStdString();
        EXPECT_EQ(start.date(), startDay) << key.toStdString();
        EXPECT_EQ(start.time(), QTime(23, 59, 59)) << key.toStdString();
    }
}

TEST(BusinessDetailStatus, OnlyInactiveStaysInactiveAndTheChoiceTakesOnlyTheTwoCodes)
{
    const std::vector<std::pair<QString, QString>> rows = {{"02", "02"}, {"01", "01"}, {"", "01"}, {"03", "01"}};
    for (const auto& [stored, shown] : rows)
        EXPECT_EQ(Controller::statusRule(stored), shown) << stored.toStdString();
    Controller c(nullptr, {}, {});
    c.setBusinessStatus(QStringLiteral("02"));
    c.setBusinessStatus(QStringLiteral("03"));
    EXPECT_EQ(c.selectedStatus.value(), QStringLiteral("02"));
}

TEST(BusinessDetailLayout, WidthsDecidePaddingColumnsTilesAndTheFormOfASection)
{
    EXPECT_EQ((BdsLayout{480}.pagePadding()), (BdsLayout::Padding{16, 12, 16, 28}));
    EXPECT_EQ((BdsLayout{479}.pagePadding()), (BdsLayout::Padding{12, 12, 12, 20}));
    EXPECT_EQ((BdsLayout{std::nan("")}.pagePadding()), (BdsLayout::Padding{16, 12, 16, 28}));
    EXPECT_EQ(BdsLayout{960}.statSectionColumns(), 2);
    EXPECT_EQ(BdsLayout{959}.statSectionColumns(), 1);
    const std::vector<std::tuple<double, int>> tiles = {{400, 3}, {1000, 6}, {100, 1}, {480, 3}};
    for (const auto& [width, columns] : tiles)
        EXPECT_EQ(BdsLayout{width}.metricGridColumns(bds::minimumTileWidth(width)), columns) << width;
    EXPECT_EQ(bds::sectionForm(QStringLiteral("finance"), 479), bds::SectionForm::CardList);
    EXPECT_EQ(bds::sectionForm(QStringLiteral("finance"), 480), bds::SectionForm::Table);
    EXPECT_EQ(bds::sectionForm(QStringLiteral("operations"), 2000), bds::SectionForm::TileGrid);
    EXPECT_TRUE(bds::BdsResponsiveColumns::sideBySide(720, 720, 2));
    EXPECT_FALSE(bds::BdsResponsiveColumns::sideBySide(2000, 720, 1));
    EXPECT_FALSE(bds::BdsResponsiveColumns::sideBySide(719, 720, 3));
    EXPECT_EQ(bds::BdsResponsiveColumns::flexAt({3, 2}, 2), 1);
}

TEST_F(BusinessDetailTexts, CodesTaxesAndDaysReadAsTheOperatorExpects)
{
    EXPECT_EQ(BusinessDetailStatisticsView::codeWord(QStringLiteral("10")), QStringLiteral("Pending"));
    EXPECT_EQ(BusinessDetailStatisticsView::codeWord(QStringLiteral("approved")), QStringLiteral("approved"));
    EXPECT_EQ(BusinessDetailStatisticsView::percentText(QStringLiteral("16")), QStringLiteral("16.0%"));
    EXPECT_EQ(BusinessDetailStatisticsView::percentText(QStringLiteral("16.5")), QStringLiteral("16.5%"));
    EXPECT_EQ(BusinessDetailStatisticsView::percentText(QStringLiteral("0")), QStringLiteral("0.0%"));
    EXPECT_EQ(bds::dayShortName(QStringLiteral("Thursday")), QStringLiteral("Thu"));
    EXPECT_EQ(bds::dayShortName(QStringLiteral("Mo")), QStringLiteral("Mo"));
    TimeSchedule closed{QStringLiteral("Monday"), QStringLiteral("09:00"), QStringLiteral("23:00"), false};
    EXPECT_EQ(bds::timingText(closed), QStringLiteral("Closed"));
    closed.isOpen = true;
    EXPECT_EQ(bds::timingText(closed), QStringLiteral("09:00\u201323:00"));
}

TEST(BusinessDetailParts, EmptyListsTakeNoSpaceAndATagCloudHoldsTwelve)
{
    EXPECT_EQ(bds::infoGroup(QStringLiteral("x"), 0, Qt::red, {}), nullptr);
    EXPECT_EQ(bds::tagCloud({}, Qt::red, 0), nullptr);
    EXPECT_EQ(bds::timingsGrid({}), nullptr);
    QStringList fifteen;
    for (int i = 0; i < 15; ++i)
        fifteen << QStringLiteral("Area %1").arg(i);
    std::unique_ptr<QWidget> cloud(bds::tagCloud(fifteen, Qt::red, 0));
    int tags = 0;
    for (QWidget* w : cloud->findChildren<QWidget*>())
        tags += w->objectName() == QLatin1String("bdsTag") ? 1 : 0;
    EXPECT_EQ(tags, 12);
}

TEST(BusinessOrgaGroupsForDetail, HeadOfficesFirstThenByNameAndLocationsAsAShortPlace)
{
    const auto make = [](QString name, QString orga, QString loca, QString country = {}, QString city = {}) {
        Business b;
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
    EXPECT_EQ(order, (QStringList{"zeta", "Alpha", "beta"}));
    EXPECT_EQ(BusinessOrgaGroupUtils::officeTypeLabel(make("solo", "", "")), QStringLiteral("Branch"));
    EXPECT_EQ(BusinessOrgaGroupUtils::officeTypeLabel(make("ho", "O", "O")), QStringLiteral("Head Office"));
    EXPECT_EQ(BusinessOrgaGroupUtils::locationLabel(make("a", "", "", " Pakistan ", " Lahore ")), QStringLiteral("Pakistan - Lahore"));
    EXPECT_EQ(BusinessOrgaGroupUtils::locationLabel(make("a", "", "", " ", " Lahore ")), QStringLiteral("Lahore"));
    EXPECT_EQ(BusinessOrgaGroupUtils::locationLabel(make("a", "", "", "", "")), QStringLiteral("-"));
}

// ---- against the fake back end ----

struct AnsweringDialogs final : ControllerDialogs {
    int asked = 0;
    int told = 0;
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
    return std::string(R"({"data":{"id":")") + id + R"(","name":")" + name + R"(","status":")" + status + R"(","approvalStatus":")" +
           approval + R"(","orgaCode":"HARB","locaCode":"HARB"}})";
}

class BusinessDetailFixture : public business_onboarding_test::SignedInFixture {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signInAs(QStringLiteral("sa-1"), QStringLiteral("SYSTEM_ADMIN"));
        backend.on("GET", "/api/v1/businesses/ho-1", ScriptedReply::json(200, businessJson("ho-1", "Harbour Grill", "01", "01")));
        backend.on("GET", "/api/v1/businesses/br-1", ScriptedReply::json(200, businessJson("br-1", "Harbour Marina", "", "10")));
    }
    static Business business(const char* id, const char* status = "01", const char* approval = "01")
    {
        Business b;
        b.id = QString::fromLatin1(id);
        b.name = b.id;
        b.status = QString::fromLatin1(status);
        b.approvalStatus = QString::fromLatin1(approval);
        return b;
    }
    std::shared_ptr<Controller> opened(const Business& b, std::vector<Business> related = {}, Controller::AskInactiveReason ask = {})
    {
        auto c = std::make_shared<Controller>(dialogs, std::move(ask), std::any{});
        c->initialize(b, related.empty() ? std::nullopt : std::optional<std::vector<Business>>(std::move(related)));
        return c;
    }
    static std::string statisticsPath(const char* id) { return std::string("/api/v1/system-admin-dashboard/business/") + id + "/statistics"; }
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
};

TEST_F(BusinessDetailFixture, AnOvertakenLoadWritesNothingWhicheverReplyComesLast)
{
    // Each period's reply carries its own figure: the month's ("1") comes late, the year's ("365")
    // at once, so the overtaken load's reply is the last to arrive.
    backend.onRequest("GET", statisticsPath("ho-1"), [](const testsupport::RecordedRequest& r) {
        const QUrlQuery query(QUrl(QString::fromStdString(r.target)).query());
        const QDateTime start = QDateTime::fromString(query.queryItemValue(QStringLiteral("startDate"), QUrl::FullyDecoded), Qt::ISODate);
        const QDateTime end = QDateTime::fromString(query.queryItemValue(QStringLiteral("endDate"), QUrl::FullyDecoded), Qt::ISODate);
        if (start.daysTo(end) >= 365)
            return ScriptedReply::json(200, R"({"data":{"orders":{"total":365}}})");
        ScriptedReply slow = ScriptedReply::json(200, R"({"data":{"orders":{"total":1}}})");
        slow.delay = std::chrono::milliseconds(150);
        return slow;
    });
    auto c = opened(business("ho-1"));
    auto first = c->fetchAllData();
    c->handleTopLevelFilterSelection(Controller::periods()[4]); // a newer load, "1Y"
    ASSERT_TRUE(testsupport::await(std::move(first)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->isStatsLoading.value(); }));
    EXPECT_EQ(c->statistics.value().totalOrders, 365);
    EXPECT_EQ(c->refreshTick.value(), 1) << "only the newest load ends the loading";
    EXPECT_EQ(c->periodLabel(), QStringLiteral("1Y"));
}

TEST_F(BusinessDetailFixture, AFailedStatisticsLoadIsSaidAndShowsNoOtherBusinesssFigures)
{
    backend.on("GET", statisticsPath("ho-1"), ScriptedReply::json(200, R"({"data":{"orders":{"total":42}}})"));
    backend.on("GET", statisticsPath("br-1"), ScriptedReply::json(503, R"({"success":false,"error":{"code":"UNAVAILABLE","message":"Try later."}})"));
    auto c = opened(business("ho-1"), {business("br-1", "02", "10"), business("ho-1")});
    ASSERT_TRUE(testsupport::await(c->fetchAllData()));
    EXPECT_EQ(c->statistics.value().totalOrders, 42);
    EXPECT_TRUE(c->statisticsError.value().isEmpty());
    ASSERT_TRUE(testsupport::await(c->selectBusiness(business("br-1", "02", "10"))));
    EXPECT_EQ(c->selectedBusiness.value().name, QStringLiteral("Harbour Marina"));
    EXPECT_EQ(c->statistics.value(), BusinessStatistics{});
    EXPECT_FALSE(c->statisticsError.value().isEmpty());
    // Selecting the business already shown asks nothing.
    const size_t asked = backend.requests().size();
    ASSERT_TRUE(testsupport::await(c->selectBusiness(business("br-1"))));
    EXPECT_EQ(backend.requests().size(), asked);
}

TEST_F(BusinessDetailFixture, ApprovingNamesTheBusinessAndMarksItApprovedInTheOrganisationList)
{
    backend.on("POST", "/api/v1/businesses/approve", ScriptedReply::json(200, R"({"data":{"businessIds":["br-1"],"field":"approvalStatus","value":"01"}})"));
    auto c = opened(business("br-1", "01", ""), {business("ho-1"), business("br-1", "01", "")});
    EXPECT_TRUE(c->isSelectedPendingApproval());
    dialogs->answer = false;
    ASSERT_TRUE(testsupport::await(c->handleApproveClick()));
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/businesses/approve").empty()) << "a cancelled question sends nothing";
    dialogs->answer = true;
    ASSERT_TRUE(testsupport::await(c->handleApproveClick()));
    const auto sent = backend.requestsTo("POST", "/api/v1/businesses/approve");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"businessIds":["br-1"]})"));
    EXPECT_EQ(c->selectedBusiness.value().approvalStatus, QStringLiteral("01"));
    EXPECT_FALSE(c->isSelectedPendingApproval());
    EXPECT_EQ(c->relatedBusinesses.value()[1].approvalStatus, QStringLiteral("01"));
    EXPECT_EQ(dialogs->told, 1);
}

struct SaveRow {
    const char* name;
    const char* storedStatus;
    const char* chosenStatus;
    std::optional<QString> reason; // what the operator answers when asked; none: cancelled
    const char* sent;              // the body, or "" for no request
    int asked;                     // times the reason was asked
};

class SaveSettings : public business_onboarding_test::SignedInFixture, public ::testing::WithParamInterface<SaveRow> {};

TEST_P(SaveSettings, SendsOnlyWhatTheOperatorChanged)
{
    signInAs(QStringLiteral("sa-1"), QStringLiteral("SYSTEM_ADMIN"));
    const SaveRow& row = GetParam();
    backend.on("PATCH", "/api/v1/businesses/ho-1/platform-settings", ScriptedReply::json(200, businessJson("ho-1", "Harbour Grill", "02", "01")));
    int asked = 0;
    Controller::AskInactiveReason ask = [&asked, reason = row.reason]() -> QCoro::Task<std::optional<QString>> {
        ++asked;
        co_return reason;
    };
    Business b;
    b.id = QStringLiteral("ho-1");
    b.status = QString::fromLatin1(row.storedStatus);
    auto c = std::make_shared<Controller>(std::make_shared<AnsweringDialogs>(), ask, std::any{});
    c->initialize(b, std::nullopt);
    c->setIsPopular(true);
    c->setBusinessStatus(QString::fromLatin1(row.chosenStatus));
    ASSERT_TRUE(testsupport::await(c->saveBusinessConfiguration()));
    const auto sent = backend.requestsTo("PATCH", "/api/v1/businesses/ho-1/platform-settings");
    EXPECT_EQ(asked, row.asked);
    if (std::string(row.sent).empty()) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(row.sent));
    EXPECT_FALSE(c->isSavingConfig.value());
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveSettings,
    ::testing::Values(
        SaveRow{"aSwitchOfAnActiveBusiness", "01", "01", std::nullopt, R"({"isPopular":true,"isTopBrand":false})", 0},
        SaveRow{"anUnknownStatusIsNotTurnedActive", "", "01", std::nullopt, R"({"isPopular":true,"isTopBrand":false})", 0},
        SaveRow{"madeInactiveWithItsReason", "01", "02", QStringLiteral("  Closed for works  "),
                R"({"isPopular":true,"isTopBrand":false,"status":"02","inactiveReason":"Closed for works"})", 1},
        SaveRow{"madeInactiveButCancelled", "01", "02", std::nullopt, "", 1},
        SaveRow{"alreadyInactiveAsksNoReason", "02", "02", std::nullopt, R"({"isPopular":true,"isTopBrand":false})", 0},
        SaveRow{"madeActiveAgain", "02", "01", std::nullopt, R"({"isPopular":true,"isTopBrand":false,"status":"01"})", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusinessDetailFixture, ARefusedSaveKeepsTheStoredRecordAndSaysWhy)
{
    backend.on("PATCH", "/api/v1/businesses/ho-1/platform-settings",
               ScriptedReply::json(422, R"({"success":false,"error":{"code":"VALIDATION_ERROR","message":"Some fields are invalid."}})"));
    auto c = opened(business("ho-1"));
    c->setIsTopBrand(true);
    ASSERT_TRUE(testsupport::await(c->saveBusinessConfiguration()));
    EXPECT_FALSE(c->selectedBusiness.value().isTopBrand) << "the record keeps what the server holds";
    EXPECT_TRUE(c->isTopBrand.value()) << "the switch keeps the operator's choice for another try";
    EXPECT_FALSE(c->isSavingConfig.value());
    EXPECT_FALSE(toastTexts().filter(QStringLiteral("Some fields are invalid.")).isEmpty()) << toastTexts().join(u'|').toStdString();
}

} // namespace business_detail_statistics_test
