/*
 * Drives the operator's page of one business: its figures for a period, its status and flags, and
 * the users of its organisation. onReady takes the business from the route arguments, initialize
 * fills the state, and fetchAllData loads the record and the figures side by side. `business` is
 * the record that replies are compared with after an await, and takeBusiness keeps it in step with
 * the observable copies the page shows. Because the operator can change the period or the business
 * during a request, late replies are matched by load generation, business id or organisation code.
 * The administrative actions work on a copy of the record taken when they start.
 */
#include "app/modules/approval_process/business/business_detail_statistics/controllers/business_detail_statistics_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/navigation/startup_navigation.h"
#include "app/core/session/session.h"
#include "app/core/business/catalogue_cache.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/status_utils.h"
#include "app/modules/approval_process/business/business_detail_statistics/models/bds_palette.h"
#include "app/modules/approval_process/business/business_orga_group_utils.h"
#include "app/modules/approval_process/business/business_deletion/controllers/business_deletion_dialogs.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/theme/app_colors.h"
#include "app/modules/business_onboarding/business_onboarding_feature.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/business/business_approval_api.h"
#include "data/remote/v1/dashboards/dashboard_apis.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <boost/json.hpp>

#include <QtCore/QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>

namespace business_detail_figures {

// The figure of `key` in `group`: absent or null reads 0; anything else but a number ends the read.
std::optional<int64_t> wholeOf(const boost::json::object& group, std::string_view key)
{
    return jsonio::readStrictNumberTruncated(jsonio::find(group, key));
}

// An absent or null figure reads 0, so a business without sales needs no special reply. A value
// that is not a number, or not a finite one, answers nothing, which makes readInto stop.
std::optional<double> realOf(const boost::json::object& group, std::string_view key)
{
    const jsonio::Value* v = jsonio::find(group, key);
    if (!jsonio::isSet(v))
        return 0.0;
    if (!v->is_number())
        return std::nullopt;
    const double d = v->to_number<double>();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// A growth entry's value as text: a number as written (up to two decimals), a text as it stands;
// absent when missing, null or anything else.
std::optional<QString> growthTextOf(const boost::json::object& entry, std::string_view key)
{
    const jsonio::Value* v = jsonio::find(entry, key);
    if (!jsonio::isSet(v))
        return std::nullopt;
    if (v->is_string())
        return QString::fromUtf8(v->get_string().data(), qsizetype(v->get_string().size()));
    if (!v->is_number())
        return std::nullopt;
    const double d = v->to_number<double>();
    if (!std::isfinite(d))
        return std::nullopt;
    // The two fixed decimals guarantee a point in the text, and the zeros are stripped only down
    // to it: 12.5 gives "12.50" and then "12.5", while 100 gives "100.00", "100." and then "100".
    // Without the point the loop would eat the zeros of the number itself.
    QString out = QString::number(d, 'f', 2);
    while (out.endsWith(QLatin1Char('0')))
        out.chop(1);
    if (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    // A tiny loss such as -0.001 is written "-0.00" and stripped to "-0", which would show a sign
    // on nothing.
    return out == QLatin1String("-0") ? QStringLiteral("0") : out;
}

// Growth is optional: a figure that is missing or not an object gives two empty values rather than
// an error.
FigureGrowth growthOf(const boost::json::object& growth, std::string_view figure)
{
    const jsonio::Value* v = jsonio::find(growth, figure);
    if (!v || !v->is_object())
        return {};
    return {growthTextOf(v->get_object(), "growthPercent"), growthTextOf(v->get_object(), "trend")};
}

QString grouped(int64_t n)
{
    return AppUtils::formatIndianNumber(n);
}

// An amount shown as its whole units, the fraction cut off toward zero (-999.3 shows -999).
QString groupedAmount(double amount)
{
    if (!std::isfinite(amount))
        return grouped(0);
    // The limits below sit just inside the range of int64_t, whose largest value is about
    // 9.223e18. They have to be tested before the cast, since casting a double outside that range
    // is undefined.
    const double whole = std::trunc(amount);
    // Beyond what a whole number holds the figure stops at its largest.
    if (whole >= 9.2e18)
        return grouped(std::numeric_limits<int64_t>::max());
    if (whole <= -9.2e18)
        return grouped(std::numeric_limits<int64_t>::min());
    return grouped(int64_t(whole));
}

// Works on its own copy of the metric, so it can wrap a metric(...) call inside the section lists.
BdsMetric withGrowth(BdsMetric m, const FigureGrowth& growth)
{
    m.growthPercent = growth.growthPercent;
    m.trend = growth.trend;
    return m;
}

using namespace bds_palette;

// The waste figures' red; the page's warning red is a shade of its own.
constexpr QRgb kRed = 0xFFEF4444;

// The colour carries its alpha in the top byte, so an opaque one starts with 0xFF and a plain 0 is
// fully transparent. Callers that pass 0 must set `color` afterwards. Growth starts empty and is
// added by withGrowth.
BdsMetric metric(QString label, QString value, char16_t icon, QRgb color, std::optional<QString> subtitle = std::nullopt)
{
    return BdsMetric{std::move(label), std::move(value), icon, QColor::fromRgba(color), std::move(subtitle), std::nullopt, std::nullopt};
}

// Digits without separators, so 12345 stays "12345"; used for counts that are not run through
// `grouped`.
QString plain(int64_t n)
{
    return QString::number(n);
}

} // namespace business_detail_figures

namespace bdsc = business_detail_figures;

// ---- the reply ------------------------------------------------------------------------------------

bool BusinessStatistics::readInto(const boost::json::object& data, BusinessStatistics& into)
{
    using S = BusinessStatistics;
    // Each figure of the reply, in the order it is written: a whole count or an amount.
    struct Field {
        // Exactly one of the two member pointers is set in a row, and the loop picks the reader by
        // testing `whole` first. A row with neither would write through a null member pointer.
        std::string_view group, key;
        int64_t S::*whole;
        double S::*real;
    };
    // The order matters when a reply is malformed: reading stops at the first bad figure, and the
    // rows above it have already been written to `into`. If "orders.total" were a text, the five
    // product figures would be new and the rest would keep their earlier values.
    static const Field kFields[] = {
        {"products", "total", &S::totalProducts, nullptr},
        {"products", "active", &S::activeProducts, nullptr},
        {"products", "inactive", &S::inactiveProducts, nullptr},
        {"products", "online", &S::onlineProducts, nullptr},
        {"products", "offline", &S::offlineProducts, nullptr},
        {"orders", "total", &S::totalOrders, nullptr},
        {"orders", "delivered", &S::deliveredOrders, nullptr},
        {"orders", "online", &S::onlineOrders, nullptr},
        {"orders", "pos", &S::posOrders, nullptr},
        {"orders", "totalRevenue", nullptr, &S::totalRevenue},
        {"orders", "onlineRevenue", nullptr, &S::onlineRevenue},
        {"orders", "posRevenue", nullptr, &S::posRevenue},
        {"customers", "total", &S::totalCustomers, nullptr},
        {"reviews", "total", &S::totalReviews, nullptr},
        {"reviews", "averageRating", nullptr, &S::averageRating},
        {"expenses", "total", nullptr, &S::totalExpenses},
        {"waste", "amount", nullptr, &S::wasteAmount},
        {"waste", "quantity", &S::wasteQuantity, nullptr},
        {"promoCodes", "total", &S::totalPromoCodes, nullptr},
        {"vendors", "total", &S::totalVendors, nullptr},
        {"quotations", "total", &S::totalQuotations, nullptr},
        {"shippingAddresses", "total", &S::totalShippingAddresses, nullptr},
        {"attendance", "total", &S::totalAttendance, nullptr},
        {"leaves", "total", &S::totalLeaves, nullptr},
        {"payrolls", "total", &S::totalPayrolls, nullptr},
        {"shifts", "total", &S::totalShifts, nullptr},
        {"employees", "total", &S::totalEmployees, nullptr},
    };
    // Stands in for a group that is missing or null, so that every key in it is absent and reads
    // 0. It is declared outside the lambda because groupOf returns its address. A group that is
    // present but not an object, such as "orders": 5, gives a null pointer and ends the read.
    const boost::json::object empty;
    const auto groupOf = [&](std::string_view name) -> const boost::json::object* {
        const jsonio::Value* v = jsonio::find(data, name);
        if (!jsonio::isSet(v))
            return &empty;
        return v->is_object() ? &v->get_object() : nullptr;
    };
    for (const Field& f : kFields) {
        const boost::json::object* group = groupOf(f.group);
        if (!group)
            return false;
        if (f.whole) {
            const std::optional<int64_t> n = bdsc::wholeOf(*group, f.key);
            if (!n)
                return false;
            // `f.whole` names a member of the struct, and .* applies it to this instance.
            into.*f.whole = *n;
        } else {
            const std::optional<double> d = bdsc::realOf(*group, f.key);
            if (!d)
                return false;
            into.*f.real = *d;
        }
    }
    // Kept out of the table because it is treated more leniently: a record count that can't be
    // read becomes 0 instead of failing the whole reply.
    if (const boost::json::object* expenses = groupOf("expenses"))
        into.expenseRecords = bdsc::wholeOf(*expenses, "records").value_or(0);
    // Cleared first, so a reply without "growth" doesn't leave the percentages of the previous
    // period beside the new figures.
    into.revenueGrowth = into.orderGrowth = into.customerGrowth = into.expenseGrowth = into.wasteGrowth = FigureGrowth{};
    if (const jsonio::Value* g = jsonio::find(data, "growth"); g && g->is_object()) {
        const boost::json::object& growth = g->get_object();
        into.revenueGrowth = bdsc::growthOf(growth, "revenue");
        into.orderGrowth = bdsc::growthOf(growth, "orders");
        into.customerGrowth = bdsc::growthOf(growth, "customers");
        into.expenseGrowth = bdsc::growthOf(growth, "expenses");
        into.wasteGrowth = bdsc::growthOf(growth, "waste");
    }
    return true;
}

// ---- start and loading --------------------------------------------------------------------------

BusinessDetailStatisticsController::BusinessDetailStatisticsController(std::shared_ptr<ControllerDialogs> dialogs,
                                                                       AskInactiveReason askReason, std::any arguments,
                                                                       OpenOrgUserForm openUserForm,
                                                                       std::shared_ptr<BusinessDeletionDialogs> deletion)
    : filterOptions(periods()),
      m_dialogs(std::move(dialogs)),
      m_askReason(std::move(askReason)),
      m_arguments(std::move(arguments)),
      m_openUserForm(std::move(openUserForm)),
      m_deletion(std::move(deletion))
{
    // Index 2 is the "1M" entry of periods(), so reordering that list changes the period the page
    // starts with. filterOptions is already filled by the initialiser list here.
    selectedFilter.set(filterOptions[2]);
    // Both dates are only a starting value; initialize replaces them with the range of the
    // selected period before the first figures are requested.
    const QDateTime now = fw::Clock::instance().now().toUTC();
    startDate.set(now);
    endDate.set(now);
}

// The periods are fixed numbers of days, not calendar steps: "1M" is 30 days back whatever the
// month, and "6M" is 180.
std::vector<TopLevelFilters> BusinessDetailStatisticsController::periods()
{
    return {{QStringLiteral("1D"), QStringLiteral("1D"), 1},     {QStringLiteral("1W"), QStringLiteral("1W"), 7},
            {QStringLiteral("1M"), QStringLiteral("1M"), 30},    {QStringLiteral("6M"), QStringLiteral("6M"), 180},
            {QStringLiteral("1Y"), QStringLiteral("1Y"), 365},   {QStringLiteral("2Y"), QStringLiteral("2Y"), 730}};
}

// The range ends at the last second of `today` in the business's zone and starts a whole number of
// days earlier. For "1W" on 15 March the end is 15 March 23:59:59 and the start is 7 * 86400 =
// 604800 seconds before it, 8 March 23:59:59. These are elapsed seconds, so a clock change in
// between shifts the start's time of day.
std::pair<QDateTime, QDateTime> BusinessDetailStatisticsController::rangeFor(const TopLevelFilters& filter, const QDate& today)
{
    const QDateTime end(today, QTime(23, 59, 59), BusinessDateTime::zone());
    return {end.addSecs(-filter.days * 86400), end};
}

// Reduces a stored status to the two codes the page can choose between: "02" stays, and anything
// else, an empty text included, counts as "01".
QString BusinessDetailStatisticsController::statusRule(const QString& status)
{
    return status == QLatin1String("02") ? status : QStringLiteral("01");
}

void BusinessDetailStatisticsController::onInit()
{
    BaseController::onInit();
    fw::resetLoader();
}

void BusinessDetailStatisticsController::onClose()
{
    // The loader is reached through fw and not owned by this controller, so one shown by an
    // approval must not be left standing when the page goes.
    fw::resetLoader();
    BaseController::onClose();
}

void BusinessDetailStatisticsController::onReady()
{
    BaseController::onReady();
    const std::optional<Business> given = fw::argValue<Business>(m_arguments, QStringLiteral("business"));
    // Without a business the route shows its "Business not found" page, which needs nothing of
    // this controller; a business without an id is shown as the empty record it is.
    if (!given)
        return;
    if (given->id.trimmed().isEmpty()) {
        fw::toastError(fw::text("Business ID is required"));
        return;
    }
    // Has to come before start(): the loads read the business id and the dates that this fills in.
    initialize(*given, fw::argValue<std::vector<Business>>(m_arguments, QStringLiteral("relatedBusinesses")));
    fw::spawn(start(), QStringLiteral("businessDetail.load"));
}

QCoro::Task<void> BusinessDetailStatisticsController::start()
{
    // The data comes first because canManageOrgUsers looks at the related businesses, and the
    // fetched record may just have updated its entry there.
    co_await fw::guarded(lifeToken(), fetchAllData());
    if (canManageOrgUsers())
        co_await fw::guarded(lifeToken(), loadOrgUsers());
}

// Replaces the record and everything derived from it in one go, so the page never mixes two
// businesses. The switches and the status choice are overwritten too, which means choices not yet
// saved give way to the record that arrives.
void BusinessDetailStatisticsController::takeBusiness(const Business& b)
{
    business = b;
    selectedBusiness.set(b);
    selectedBusinessId.set(b.id);
    isPopular.set(b.isPopular);
    isTopBrand.set(b.isTopBrand);
    selectedStatus.set(statusRule(b.status));
}

void BusinessDetailStatisticsController::initialize(const Business& b, const std::optional<std::vector<Business>>& related)
{
    // Without related businesses the list holds the business itself, so the pickers, labels and
    // permission checks that walk it have at least one entry.
    relatedBusinesses.set(related && !related->empty() ? BusinessOrgaGroupUtils::sortRelatedBusinesses(*related)
                                                       : std::vector<Business>{b});
    takeBusiness(b);
    applyDateRangeForFilter(selectedFilter.value());
    fw::spawn(loadBusinessCategories(b), QStringLiteral("businessDetail.categories"));
}

// Sets the period and its dates without loading anything. "Today" is the business's day, not the
// operator's.
void BusinessDetailStatisticsController::applyDateRangeForFilter(const TopLevelFilters& filter)
{
    selectedFilter.set(filter);
    const auto [start, end] = rangeFor(filter, BusinessDateTime::today());
    startDate.set(start);
    endDate.set(end);
}

// The dates have to be set before the load is spawned, because fetchStatisticsSummary reads them
// as soon as it runs.
void BusinessDetailStatisticsController::handleTopLevelFilterSelection(const TopLevelFilters& filter)
{
    applyDateRangeForFilter(filter);
    fw::spawn(fetchAllData(), QStringLiteral("businessDetail.period"));
}

QCoro::Task<void> BusinessDetailStatisticsController::fetchAllData()
{
    // Marks this load as the newest. If load 4 is still waiting when a tap on another period
    // starts load 5, the replies of load 4 find 4 != 5 and are dropped, and the loading flags stay
    // on until load 5 is done.
    const int generation = ++m_loadGeneration;
    const fw::LifeToken life = lifeToken();
    isLoading.set(true);
    isStatsLoading.set(true);
    // A QCoro task starts running when it is called, so both requests are under way before the
    // first await and the wait is that of the slower one. The generation must be raised before
    // these calls, since each of them remembers it at its start.
    auto details = fetchBusinessDetails();
    auto figures = fetchStatisticsSummary();
    co_await fw::guarded(life, std::move(details));
    co_await fw::guarded(life, std::move(figures));
    if (generation != m_loadGeneration)
        co_return; // a newer load owns the flags
    isLoading.set(false);
    isStatsLoading.set(false);
    // Raised only by the newest load, after its flags are cleared, so a watcher of the tick finds
    // the page settled.
    refreshTick.set(refreshTick.value() + 1);
}

QCoro::Task<void> BusinessDetailStatisticsController::fetchBusinessDetails()
{
    // Remembers the current generation without raising it. That lets editBusiness refresh the
    // record alone, while a full load started meanwhile still makes this reply out of date.
    const int generation = m_loadGeneration;
    auto reading = BusinessApi::getById(business.id, false);
    const remote::ApiResult<Business> reply = co_await fw::guarded(lifeToken(), std::move(reading));
    if (generation != m_loadGeneration || reply.isFailure() || !reply.data())
        co_return; // the page keeps the record it has
    // Comes before the categories are read, because loadBusinessCategories compares its business
    // with the current one and drops its result if they differ.
    takeBusiness(*reply.data());
    syncRelatedBusiness(*reply.data());
    co_await fw::guarded(lifeToken(), loadBusinessCategories(*reply.data()));
}

QCoro::Task<void> BusinessDetailStatisticsController::loadBusinessCategories(Business of)
{
    // These fields are copied out before `of` is moved into the shared record below; read
    // afterwards they could be empty.
    const QString askedFor = of.id;
    const QString type = of.businessType;
    const QStringList chosen = of.categoryIds;
    std::optional<QString> id = of.id;
    auto known = std::make_shared<const Business>(std::move(of));
    // The platform's categories of the type; a failed read gives none.
    auto listing = CatalogueCache::getAllCategoriesList(type, id, false, known, true);
    const std::vector<Category> all = co_await fw::guarded(lifeToken(), std::move(listing));
    if (business.id != askedFor)
        co_return; // another business is shown now: these are not its categories
    // Only the categories this business has chosen are kept from the platform's list.
    categories.set(Category::restrictToCategoryIds(all, chosen));
}

QCoro::Task<void> BusinessDetailStatisticsController::fetchStatisticsSummary()
{
    const int generation = m_loadGeneration;
    // The dates are held in the business's zone and sent in UTC. For a zone five hours ahead, an
    // end of 23:59:59 is sent as 18:59:59Z of the same day.
    const QString start = startDate.value().toUTC().toString(Qt::ISODate);
    const QString end = endDate.value().toUTC().toString(Qt::ISODate);
    auto reading = SystemAdminDashboardApi::fetchBusinessStatistics(business.id, end, start);
    const remote::ApiResult<boost::json::object> reply = co_await fw::guarded(lifeToken(), std::move(reading));
    if (generation != m_loadGeneration || reply.isFailure() || !reply.data())
        co_return; // the figures keep what they showed
    // Starts from the figures on show, so whatever readInto doesn't write keeps its value, and the
    // page is told once by the single set instead of figure by figure.
    BusinessStatistics read = statistics.value();
    BusinessStatistics::readInto(*reply.data(), read);
    statistics.set(std::move(read));
}

// Replaces the entry with the same id and leaves its position alone. A business that isn't in the
// list is not added, and the watchers are not woken for it.
void BusinessDetailStatisticsController::syncRelatedBusiness(const Business& updated)
{
    std::vector<Business> list = relatedBusinesses.value();
    const auto it = std::find_if(list.begin(), list.end(), [&](const Business& b) { return b.id == updated.id; });
    if (it == list.end())
        return;
    *it = updated;
    relatedBusinesses.set(std::move(list));
}

// Choosing the business already shown, or one without an id, does nothing, so a repeated tap costs
// no request.
QCoro::Task<void> BusinessDetailStatisticsController::selectBusiness(Business other)
{
    if (other.id.isEmpty() || other.id == business.id)
        co_return;
    // The record from the list is shown at once and fetchAllData brings the fresh one later. It
    // also has to precede the categories, whose result is dropped unless `business` is already the
    // new one.
    takeBusiness(other);
    co_await fw::guarded(lifeToken(), loadBusinessCategories(other));
    if (canManageOrgUsers())
        co_await fw::guarded(lifeToken(), loadOrgUsers());
    co_await fw::guarded(lifeToken(), fetchAllData());
}

// ---- figures --------------------------------------------------------------------------------------

std::vector<BdsHeroMetric> BusinessDetailStatisticsController::buildHeroMetrics() const
{
    using namespace bdsc;
    // Amounts go through groupedAmount, which cuts the fraction, and counts through grouped.
    // Products is passed without growth because the reply's growth part is read for revenue,
    // orders, customers, expenses and waste alone.
    const BusinessStatistics& s = statistics.value();
    const auto hero = [](QString label, QString value, char16_t icon, QColor color, const FigureGrowth& growth = {}) {
        return BdsHeroMetric{std::move(label), std::move(value), icon, color, growth.growthPercent, growth.trend};
    };
    return {hero(fw::text("Total Revenue"), groupedAmount(s.totalRevenue), glyph::payments, AppColors::primary(), s.revenueGrowth),
            hero(fw::text("Total Orders"), grouped(s.totalOrders), glyph::receiptLong, QColor::fromRgba(kBlue), s.orderGrowth),
            hero(fw::text("Customers"), grouped(s.totalCustomers), glyph::people, QColor::fromRgba(kViolet), s.customerGrowth),
            hero(fw::text("Total Expenses"), groupedAmount(s.totalExpenses), glyph::wallet, QColor::fromRgba(kAmber), s.expenseGrowth),
            hero(fw::text("Waste"), groupedAmount(s.wasteAmount), glyph::deleteOutline, QColor::fromRgba(kRed), s.wasteGrowth),
            hero(fw::text("Products"), grouped(s.totalProducts), glyph::inventory2, QColor::fromRgba(kEmerald))};
}

std::vector<BdsStatSection> BusinessDetailStatisticsController::buildStatSections() const
{
    using namespace bdsc;
    const BusinessStatistics& s = statistics.value();
    const QColor primary = AppColors::primary();
    // The reply has no figure for open orders, so the rest is derived: 120 orders with 95
    // delivered leave 25. If more are delivered than counted the result stops at 0, and it never
    // exceeds 999999.
    const int64_t pending = std::clamp<int64_t>(s.totalOrders - s.deliveredOrders, 0, 999999);
    // An average of 0 means there is nothing to average, so the word for "none" is shown instead
    // of "0.0"; 4.67 shows as "4.7".
    const QString rating = s.averageRating > 0 ? QString::number(s.averageRating, 'f', 1) : TranslationKeys::textNone();
    const QString records = QString::number(s.expenseRecords) + QLatin1Char(' ') + fw::text("records");
    // The difference is taken before the fraction is cut: 1000.50 - 1200.75 is -200.25 and shows
    // as -200. The theme's primary is a QColor and metric takes a raw value, so 0 is passed and
    // replaced on the next line.
    BdsMetric net = metric(fw::text("Net (Revenue \u2212 Expense)"), groupedAmount(s.totalRevenue - s.totalExpenses), glyph::calculate, 0);
    net.color = primary;
    BdsMetric promos = metric(fw::text("Promo Codes"), plain(s.totalPromoCodes), glyph::localOffer, 0);
    promos.color = primary;
    return {
        {QStringLiteral("sales"), fw::text("Sales & Orders"), fw::text("Period") + QStringLiteral(": ") + periodLabel(),
         glyph::storefront, primary,
         {metric(fw::text("Online Orders"), grouped(s.onlineOrders), glyph::language, kBlue, groupedAmount(s.onlineRevenue)),
          metric(fw::text("POS Orders"), grouped(s.posOrders), glyph::pointOfSale, kIndigo, groupedAmount(s.posRevenue)),
          metric(fw::text("Delivered"), grouped(s.deliveredOrders), glyph::checkCircleOutline, kGreen),
          metric(fw::text("Other / Pending"), grouped(pending), glyph::hourglassTop, 0xFFF57C00)}},
        {QStringLiteral("products"), fw::text("Products"), std::nullopt, glyph::category, QColor::fromRgba(kEmerald),
         {metric(TranslationKeys::textActive(), plain(s.activeProducts), glyph::check, kGreen),
          metric(TranslationKeys::textInactive(), plain(s.inactiveProducts), glyph::pauseCircleOutline, kOrange),
          metric(TranslationKeys::textOnline(), plain(s.onlineProducts), glyph::cloud, kBlue),
          metric(TranslationKeys::textOffline(), plain(s.offlineProducts), glyph::offlineBolt, kDarkSlate)}},
        {QStringLiteral("customers"), fw::text("Customers & Reviews"), std::nullopt, glyph::verifiedUser, QColor::fromRgba(kViolet),
         {withGrowth(metric(fw::text("New Customers"), grouped(s.totalCustomers), glyph::personAddAlt1, kViolet), s.customerGrowth),
          metric(fw::text("Reviews"), grouped(s.totalReviews), glyph::rateReview, 0xFFFFA000),
          metric(fw::text("Average Rating"), rating, glyph::star, 0xFFFFC107),
          metric(fw::text("Employees"), grouped(s.totalEmployees), glyph::badge, kSky)}},
        {QStringLiteral("finance"), fw::text("Finance"), std::nullopt, glyph::savings, QColor::fromRgba(kAmber),
         {withGrowth(metric(fw::text("Total Expenses"), groupedAmount(s.totalExpenses), glyph::moneyOffCsred, kAmber, records), s.expenseGrowth),
          withGrowth(metric(fw::text("Waste Amount"), groupedAmount(s.wasteAmount), glyph::deleteSweep, kRed), s.wasteGrowth),
          metric(fw::text("Waste Quantity"), grouped(s.wasteQuantity), glyph::productionQuantityLimits, 0xFFFF5722), net}},
        {QStringLiteral("operations"), fw::text("Operations"), std::nullopt, glyph::hub, QColor::fromRgba(kSlate),
         {promos, metric(fw::text("Vendors"), plain(s.totalVendors), glyph::localShipping, kBlue),
          metric(fw::text("Quotations"), plain(s.totalQuotations), glyph::description, kViolet),
          metric(fw::text("Shipping Addresses"), plain(s.totalShippingAddresses), glyph::locationOn, kEmerald)}},
        {QStringLiteral("hr"), fw::text("Human Resources"), std::nullopt, glyph::groups, QColor::fromRgba(kSky),
         {metric(fw::text("Attendance Records"), plain(s.totalAttendance), glyph::factCheck, kSky),
          metric(fw::text("Leave Requests"), plain(s.totalLeaves), glyph::eventBusy, kOrange),
          metric(fw::text("Payrolls"), plain(s.totalPayrolls), glyph::payments, kGreen),
          metric(fw::text("Shifts"), plain(s.totalShifts), glyph::schedule, kIndigo)}},
    };
}

// ---- administration -------------------------------------------------------------------------------

bool BusinessDetailStatisticsController::isSelectedPendingApproval() const
{
    return BusinessOrgaGroupUtils::isPendingApproval(selectedBusiness.value());
}

bool BusinessDetailStatisticsController::isSelectedInactive() const
{
    // Looks at the stored record, not at selectedStatus, so a choice that hasn't been saved
    // doesn't count.
    return selectedBusiness.value().status == QLatin1String("02");
}

bool BusinessDetailStatisticsController::canEditBusiness() const
{
    // Reads the role from the session on each call, so the answer follows the user signed in now.
    return BusinessEditPolicy::isSystemAdmin(Session::getLoggedInUser().role);
}

QCoro::Task<void> BusinessDetailStatisticsController::handleApproveClick()
{
    co_await fw::guarded(lifeToken(), approveOrActivate(false));
}

QCoro::Task<void> BusinessDetailStatisticsController::handleActivateClick()
{
    co_await fw::guarded(lifeToken(), approveOrActivate(true));
}

// Approval and activation ask the same way and name the business alone; the server sets the code.
QCoro::Task<void> BusinessDetailStatisticsController::approveOrActivate(bool activate)
{
    // A copy taken before the question: if another business is chosen while the dialog or the
    // request is open, the approval still goes to the one the operator was asked about.
    const Business target = selectedBusiness.value();
    const fw::LifeToken life = lifeToken();
    auto asking = m_dialogs->confirm(TranslationKeys::textConfirmation(),
                                     activate ? fw::text("Are you sure you want to make this business active?")
                                              : fw::text("Are you sure you want to update business details?"),
                                     fw::text("Yes, Update"));
    if (!co_await fw::guarded(life, std::move(asking)))
        co_return;
    fw::showLoader();
    auto sending = BusinessApprovalApi::approveBusinesses({target.id}, activate);
    const remote::ApiResult<bool> reply = co_await fw::guarded(life, std::move(sending));
    // Comes before the reply is looked at, so the failure and the success path both find the
    // loader gone.
    fw::hideLoader();
    if (reply.isFailure()) {
        // A cancelled request is no news to the operator and ends quietly. Any other failure shows
        // the server's text, or a general one when that is empty.
        if (reply.error()->code() != QLatin1String("REQUEST_CANCELLED")) {
            const QString message = reply.error()->userMessage();
            fw::toastError(message.isEmpty() ? fw::text("Error While requesting") : message);
        }
        co_return;
    }
    // The reply is only a yes or no, so the new state is written into the copy here: activation
    // sets `status` to "01", approval sets `approvalStatus` to "01", and the other field keeps its
    // value.
    Business changed = target;
    (activate ? changed.status : changed.approvalStatus) = QStringLiteral("01");
    // The page takes the changed record only if it still shows that business; the entry in the
    // related list is brought up to date either way.
    if (business.id == changed.id)
        takeBusiness(changed);
    syncRelatedBusiness(changed);
    if (activate)
        fw::toastSuccess(TranslationKeys::textBusinessActiveOperationalToast());
    auto telling = m_dialogs->success(QString(),
                                      activate ? fw::text("Business has been updated successfully")
                                               : fw::text("Business details has been updated successfully"),
                                      TranslationKeys::textContinue());
    co_await fw::guarded(life, std::move(telling));
}

// Changes the choice on the page and nothing else; saveBusinessConfiguration sends it. Codes other
// than "01" and "02" are ignored, so the choice stays one of the two that statusRule also
// produces.
void BusinessDetailStatisticsController::setBusinessStatus(const QString& code)
{
    if (code == QLatin1String("01") || code == QLatin1String("02"))
        selectedStatus.set(code);
}

QCoro::Task<void> BusinessDetailStatisticsController::saveBusinessConfiguration()
{
    if (business.id.isEmpty()) {
        fw::toastError(fw::text("Business ID is required"));
        co_return;
    }
    // A second press while a save is running is dropped.
    if (isSavingConfig.value())
        co_return;
    const Business target = selectedBusiness.value();
    const fw::LifeToken life = lifeToken();
    // Only the step from active to inactive needs a reason. Saving a changed isPopular on a
    // business whose status is already "02" asks nothing.
    const bool deactivating = selectedStatus.value() == QLatin1String("02") && target.status != QLatin1String("02");
    // The reason is asked before the save starts: the button says "Saving..." only while the
    // request runs, not while the operator is still writing why.
    std::optional<QString> reason;
    if (deactivating) {
        // Without a way to ask for the reason a business can't be deactivated from here, and
        // nothing is sent.
        if (!m_askReason)
            co_return;
        auto asking = m_askReason();
        reason = co_await fw::guarded(life, std::move(asking));
        // The dialog leaves time for another save to begin, so the flag is tested again after it.
        // A cancelled or blank reason ends the save before anything is sent.
        if (!reason || reason->trimmed().isEmpty() || isSavingConfig.value())
            co_return;
    }
    isSavingConfig.set(true);
    // The two flags and the status are sent on each save, changed or not; the reason goes along
    // only when this save deactivates the business.
    boost::json::object body;
    body["isPopular"] = isPopular.value();
    body["isTopBrand"] = isTopBrand.value();
    body["status"] = jsonio::toJsonString(selectedStatus.value());
    if (reason)
        body["inactiveReason"] = jsonio::toJsonString(reason->trimmed());
    auto saving = BusinessApi::patch(target.id, std::move(body), false);
    const remote::ApiResult<Business> reply = co_await fw::guarded(life, std::move(saving));
    // Cleared before the reply is judged, so the button works again after a failure too.
    isSavingConfig.set(false);
    if (reply.isFailure()) {
        if (reply.error()->code() != QLatin1String("REQUEST_CANCELLED")) {
            const QString message = reply.error()->userMessage();
            fw::toastError(message.isEmpty() ? fw::text("Failed to save configuration") : message);
        }
        co_return; // the switches keep what the operator chose; the record keeps what is stored
    }
    fw::toastSuccess(fw::text("Business configuration saved successfully"));
    // If the operator has moved to another business meanwhile, the reply belongs to a page no
    // longer shown and must not replace its record.
    if (!reply.data() || business.id != reply.data()->id)
        co_return;
    business = *reply.data();
    selectedBusiness.set(*reply.data());
}

QCoro::Task<void> BusinessDetailStatisticsController::handleDeleteClick()
{
    // The deletion dialogs are an optional dependency; without them the click does nothing.
    if (!m_deletion)
        co_return;
    const Business target = selectedBusiness.value();
    // Held locally so that the dialogs stay alive across the awaits below, independent of the
    // member.
    const std::shared_ptr<BusinessDeletionDialogs> deletion = m_deletion;
    const fw::LifeToken life = lifeToken();
    auto asking = deletion->askPassword(QStringLiteral("Delete Business"), QStringLiteral("Enter password to delete this business"),
                                        QStringLiteral("businessDeletePassword"));
    // Nothing here means the person cancelled, and the business is left alone. An accepted
    // password goes on to the deletion itself, so it is not asked for twice.
    const std::optional<QString> password = co_await fw::guarded(life, std::move(asking));
    if (!password)
        co_return;
    auto deleting = deletion->deleteWithProgress(target.id, target.name, *password);
    co_await fw::guarded(life, std::move(deleting));
    std::vector<Business> left = relatedBusinesses.value();
    std::erase_if(left, [&](const Business& b) { return b.id == target.id; });
    relatedBusinesses.set(left);
    if (!left.empty()) {
        co_await fw::guarded(life, selectBusiness(left.front()));
        co_return;
    }
    co_await fw::guarded(life, handleBackClicked());
}

QCoro::Task<void> BusinessDetailStatisticsController::editBusiness()
{
    // Tested here as well as wherever the button is offered, so a call from elsewhere meets the
    // same rule.
    if (!canEditBusiness()) {
        fw::toastError(QStringLiteral("Only system admin can edit businesses here."));
        co_return;
    }
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    const Business target = selectedBusiness.value();
    // The form's shared controller is told it is editing, and which business, before the route
    // opens. If there is no such controller this is skipped, and the route arguments still carry
    // the business.
    if (auto holder = CustomBaseController::instance()->businessCrudOptController()) {
        holder->isCreate.set(false);
        holder->selectedBusiness.set(target);
    }
    fw::RouteResult editing = navigator->toNamed(BusinessOnboardingRoutes::forPlatform(), BusinessOnboardingArgs::forEdit(target, true));
    const std::any result = co_await fw::guarded(lifeToken(), std::move(editing));
    // A form closed without saving changes nothing, so the record is read again only after a save.
    // The figures are not reloaded.
    if (BusinessOnboardingResult::saved(result))
        co_await fw::guarded(lifeToken(), fetchBusinessDetails());
}

// ---- the organisation's users ---------------------------------------------------------------------

bool BusinessDetailStatisticsController::canManageOrgUsers() const
{
    // Users belong to an organisation, so without its code nobody can manage them, not even the
    // system administrator. With a code the administrator always may, and a "SUPER_ADMIN" may when
    // at least one related business is among their allowed ones.
    if (currentOrgaCode().isEmpty())
        return false;
    const User me = Session::getLoggedInUser();
    if (BusinessEditPolicy::isSystemAdmin(me.role))
        return true;
    if (me.role != QLatin1String("SUPER_ADMIN"))
        return false;
    // One match is enough: with related businesses A and B and only B allowed, the answer is yes.
    // Blank ids are skipped, so they can't match a blank entry in the allowed list.
    for (const Business& b : relatedBusinesses.value())
        if (!b.id.trimmed().isEmpty() && me.allowedBusinessIds.contains(b.id.trimmed()))
            return true;
    return false;
}

QCoro::Task<void> BusinessDetailStatisticsController::loadOrgUsers()
{
    // Remembered for the comparison after the request. Without a code the list is emptied, so the
    // users of the organisation shown before don't remain.
    const QString code = currentOrgaCode();
    if (code.isEmpty()) {
        orgUsers.set({});
        co_return;
    }
    isOrgUsersLoading.set(true);
    // Every page of the organisation's users, where the first administrator's lookup asks for one.
    auto listing = UsersApi::listUsersAllPages(boost::json::object{{"orgaCode", jsonio::toJsonString(code)}, {"role", "SUPER_ADMIN"}});
    const remote::ApiResult<std::vector<User>> reply = co_await fw::guarded(lifeToken(), std::move(listing));
    isOrgUsersLoading.set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return; // the list keeps what it held
    }
    // The organisation changed during the request, so these users belong to a page no longer shown
    // and are dropped.
    if (currentOrgaCode() != code)
        co_return;
    orgUsers.set(reply.data().value_or(std::vector<User>{}));
}

QString BusinessDetailStatisticsController::labelOf(const Business& b)
{
    return b.name + QStringLiteral(" (") + BusinessOrgaGroupUtils::officeTypeLabel(b) + QLatin1Char(')');
}

QString BusinessDetailStatisticsController::businessLabelById(const QString& id) const
{
    // An id that isn't among the related businesses is returned as it is, so the page shows
    // something for a location it doesn't know.
    for (const Business& b : relatedBusinesses.value())
        if (b.id == id)
            return labelOf(b);
    return id;
}

QCoro::Task<void> BusinessDetailStatisticsController::showCreateOrgUserDialog()
{
    co_await fw::guarded(lifeToken(), showOrgUserForm(std::nullopt));
}

QCoro::Task<void> BusinessDetailStatisticsController::showEditOrgUserDialog(User user)
{
    co_await fw::guarded(lifeToken(), showOrgUserForm(std::move(user)));
}

// Serves both dialogs: without `existing` a user is created, with it that user is updated. The
// permission is checked again here, and a missing form opener ends the call quietly.
QCoro::Task<void> BusinessDetailStatisticsController::showOrgUserForm(std::optional<User> existing)
{
    if (!canManageOrgUsers() || !m_openUserForm)
        co_return;
    // A user is given locations from this list, so without one there is nothing to choose in the
    // form.
    if (relatedBusinesses.value().empty()) {
        fw::toastError(fw::text("No locations available for this organization"));
        co_return;
    }
    const fw::LifeToken life = lifeToken();
    // Taken before the form opens, so the user is saved into the organisation the form was opened
    // for, even if another business is chosen meanwhile.
    const QString code = currentOrgaCode();
    auto asking = m_openUserForm(OrgUserFormSetup{existing, relatedBusinesses.value()});
    const std::optional<OrgUserFormResult> form = co_await fw::guarded(life, std::move(asking));
    if (!form)
        co_return;
    boost::json::object body;
    body["name"] = jsonio::toJsonString(form->name);
    body["userId"] = jsonio::toJsonString(form->userId);
    body["phoneNo"] = jsonio::toJsonString(form->phoneNo);
    boost::json::array allowed;
    for (const QString& id : form->allowedBusinessIds)
        allowed.push_back(jsonio::toJsonString(id));
    // Role, status and default profile type are sent only for a new user. An edit leaves them out
    // of the request, so saving the form doesn't send a status to a deactivated user;
    // toggleOrgUserActive is what does that.
    if (existing) {
        body["allowedBusinessIds"] = std::move(allowed);
        body["defaultBusinessId"] = jsonio::toJsonString(form->defaultBusinessId);
        body["orgaCode"] = jsonio::toJsonString(code);
    } else {
        body["role"] = "SUPER_ADMIN";
        body["orgaCode"] = jsonio::toJsonString(code);
        body["allowedBusinessIds"] = std::move(allowed);
        body["defaultBusinessId"] = jsonio::toJsonString(form->defaultBusinessId);
        body["status"] = "01";
        body["defaultProfileType"] = "business";
    }
    // A field left blank is not sent at all, so an edit without a new password sends no empty one.
    // The PIN below follows the same rule.
    if (form->password && !form->password->trimmed().isEmpty())
        body["password"] = jsonio::toJsonString(form->password->trimmed());
    if (form->pinCode && !form->pinCode->trimmed().isEmpty())
        body["pinCode"] = jsonio::toJsonString(form->pinCode->trimmed());
    auto sending = existing ? UsersApi::updateUser(std::move(body), existing->id) : UsersApi::addUser(std::move(body));
    const UsersApi::MapResult reply = co_await fw::guarded(life, std::move(sending));
    if (reply.isFailure()) {
        // The server's words are turned into the page's own texts before they are shown.
        fw::toastError(OrgUserApiErrors::translate(reply.error()->userMessage()));
        co_return;
    }
    fw::toastSuccess(existing ? fw::text("Business user updated") : fw::text("Business user created"));
    // The list is read again from the server rather than patched, so it shows the user as stored.
    co_await fw::guarded(life, loadOrgUsers());
}

QCoro::Task<void> BusinessDetailStatisticsController::toggleOrgUserActive(User user)
{
    // Only "01" counts as active, so a user with any other status, an empty one included, is
    // offered activation and is sent "01".
    const bool active = user.status == QLatin1String("01");
    const fw::LifeToken life = lifeToken();
    auto asking = m_dialogs->confirm(TranslationKeys::textConfirmation(),
                                     active ? fw::text("Deactivate this business user?") : fw::text("Activate this business user again?"),
                                     TranslationKeys::textContinue());
    if (!co_await fw::guarded(life, std::move(asking)))
        co_return;
    // Only the status changes: the rest of the record stays as stored.
    auto sending = UsersApi::updateUser(boost::json::object{{"status", active ? "02" : "01"}}, user.id);
    const UsersApi::MapResult reply = co_await fw::guarded(life, std::move(sending));
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    fw::toastSuccess(active ? fw::text("User deactivated") : fw::text("User activated"));
    co_await fw::guarded(life, loadOrgUsers());
}

// ---- the back end's words about a user --------------------------------------------------------------

QString OrgUserApiErrors::translate(const QString& message)
{
    // The known messages are matched on the trimmed text, and some on a lower-case copy where the
    // capitals may vary. The first match wins.
    const QString m = message.trimmed();
    const QString lower = m.toLower();
    if (m.isEmpty())
        return fw::text("Error While requesting");
    // Compared as whole messages, not as parts: a longer sentence that merely contains "required"
    // is left to the tests below.
    if (m == QLatin1String("Name is required") || m == QLatin1String("User ID is required") || lower == QLatin1String("required"))
        return fw::text("This field is required");
    if (m.contains(QLatin1String("Password or 6-digit PIN")))
        return fw::text("Password or 6-digit PIN is required");
    if (m.contains(QLatin1String("Password must be at least 8")))
        return fw::text("Password must be at least 8 characters in length");
    // Matches either the opening words of the PIN rule or "6 digit" with a space. The hyphenated
    // "6-digit" of the test further up does not contain it.
    if (m.contains(QLatin1String("PIN must be exactly")) || lower.contains(QLatin1String("6 digit")))
        return fw::text("Please enter valid 6 digit pin code");
    if (m.contains(QStringLiteral("3\u201332 characters")) || lower.contains(QLatin1String("userid must")))
        return fw::text("Use 3\u201332 characters: letters, numbers, . _ -");
    if (lower.contains(QLatin1String("some fields are invalid")))
        return fw::text("Please input and then proceed");
    // A message that none of the tests knows is shown as the server wrote it, trimmed, so no
    // reason is lost.
    return m;
}
