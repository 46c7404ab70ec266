// Rules of the shared records that a careless reading of a figure, a clock or a supplier gets
// wrong: growth cards, stock purchase lines, booking changes and overnight time deals.
#include "app/base/json/json_read.h"
#include "app/models/expense.h"
#include "app/models/inventory.h"
#include "app/models/order.h"
#include "app/models/reservation.h"
#include "app/models/time_deal_schedule.h"
#include "app/models/vendor_info.h"
#include "app/models/business_timing.h"
#include "framework/clock.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "model_test_util.h"
#include "support/virtual_clock.h"

#include <QtCore/QLocale>

#include <ctime>
#include <functional>

namespace record_rules_test {

using namespace jsonio;

// Sets the machine's zone (and optionally the default locale) for one test and restores both.
class Surroundings {
public:
    explicit Surroundings(const char* tz, const QLocale& locale = QLocale::c())
        : m_oldTz(qgetenv("TZ")),
          m_hadTz(qEnvironmentVariableIsSet("TZ")),
          m_oldLocale(QLocale())
    {
        qputenv("TZ", tz);
        tzset();
        QLocale::setDefault(locale);
    }
    ~Surroundings()
    {
        if (m_hadTz)
            qputenv("TZ", m_oldTz);
        else
            qunsetenv("TZ");
        tzset();
        QLocale::setDefault(m_oldLocale);
    }

private:
    QByteArray m_oldTz;
    bool m_hadTz;
    QLocale m_oldLocale;
};

// The growth cards' figure is grouped by thousands with commas whatever the machine's language.
TEST(GrowthCards, ValueIsGroupedTheSameInEveryLocale)
{
    const QDateTime start(QDate(2025, 3, 1), QTime(0, 0), Qt::UTC);
    const QDateTime end = start.addDays(7);
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        Surroundings here("UTC", locale);
        Order o = Order::empty();
        o.createdDate = start.addDays(1);
        o.currentState = QStringLiteral("DELIVERED");
        o.cart.cartGrandTotalAmount = 1234567;
        EXPECT_EQ(Order::calculateSaleGrowth(end, {o}, start).at("value").as_string(), "1,234,567")
            << locale.name().toStdString();
        Expense e = Expense::empty();
        e.createdDate = start.addDays(1);
        e.amount = 1234567;
        EXPECT_EQ(Expense::calculateExpenseGrowth(end, {e}, start).at("value").as_string(), "1,234,567")
            << locale.name().toStdString();
    }
}

// A stock purchase line carries its supplier as a record: a line without a chosen supplier sends
// the blank supplier's keys, a chosen one its own fields.
TEST(StockPurchaseLine, SendsTheSupplierRecord)
{
    Inventory line = Inventory::empty();
    const Object blank = line.toMap().at("vendorInfo").as_object();
    for (const char* key : {"id", "name", "contactPersonName", "phoneNo", "status", "imageUrl", "email", "address", "notes",
                            "createdDate", "businessId"})
        EXPECT_TRUE(blank.contains(key)) << key;
    EXPECT_EQ(blank.size(), 11u);
    EXPECT_EQ(blank.at("name").as_string(), "");

    ReadStatus status;
    line.vendorInfo = VendorInfo::fromMap(modeltest::obj(R"({"id": "v7", "name": "Fresh Farms", "phoneNo": "0300",
        "createdDate": "2025-05-01T10:00:00.000Z"})"),
                                          status);
    ASSERT_TRUE(status.ok());
    const Object sent = line.toMap().at("vendorInfo").as_object();
    EXPECT_EQ(sent.at("id").as_string(), "v7");
    EXPECT_EQ(sent.at("name").as_string(), "Fresh Farms");
    EXPECT_EQ(sent.at("phoneNo").as_string(), "0300");
    EXPECT_EQ(sent.at("createdDate").as_string(), "2025-05-01T10:00:00.000Z");
}

// A booking whose slot start could not be read is still offered for change while it is pending
// and changed fewer than three times (the change form sets a new slot from the day and time
// texts). The record never invents a slot for it: "now" would show the booking as starting when
// it was read and would reach the back end as the earlier booking's start in a change; it is
// written back as null.
TEST(Reservation, BookingWithoutAReadableSlotCanStillBeModified)
{
    struct Case {
        const char* json;
        bool canModify;
        bool slotWritten;
    } const cases[] = {
        {R"({"status": "pending", "reservationDateTime": "2025-06-01T19:00:00.000Z"})", true, true},
        {R"({"status": "pending", "reservationDateTime": "tomorrow evening"})", true, false},
        {R"({"status": "PENDING", "modificationCount": 2, "reservationDateTime": null})", true, false},
        {R"({"status": "pending"})", true, false},
        {R"({"status": "pending", "modificationCount": 3, "reservationDateTime": "tomorrow evening"})", false, false},
        {R"({"status": "accepted", "reservationDateTime": "tomorrow evening"})", false, false},
        {R"({"reservationDateTime": "tomorrow evening"})", false, false},
    };
    for (const auto& c : cases) {
        const Reservation r = Reservation::fromMap(modeltest::obj(c.json));
        EXPECT_EQ(r.canModify(), c.canModify) << c.json;
        EXPECT_EQ(r.toMap().at("reservationDateTime").is_string(), c.slotWritten) << c.json;
    }
}

// A window that runs past midnight still holds in the small hours after a day of 23 or 25
// hours: "yesterday" is the calendar day before, not 24 hours earlier.
TEST(TimeDealSchedule, OvernightWindowAcrossADaylightSavingChange)
{
    Surroundings berlin("Europe/Berlin");
    // A business in Berlin: its days are counted on its own calendar across the changes.
    const QTimeZone berlinZone("Europe/Berlin");
    // Clocks go forward on Sunday 30 March 2025 and back on Sunday 26 October 2025.
    const auto sundayNights = TimeDealSchedule::fromMap(modeltest::obj(R"({"startDate": "2025-03-01", "endDate": "2025-10-31",
        "days": [{"day": "sunday", "enabled": true, "fromTime": "22:00", "toTime": "02:00"}]})"));
    auto local = [](int m, int d, int h, int min) { return QDateTime(QDate(2025, m, d), QTime(h, min), Qt::LocalTime); };
    struct Case {
        QDateTime at;
        bool active;
    } const cases[] = {
        {local(3, 31, 0, 30), true},                                // Monday after the 23-hour Sunday
        {local(3, 31, 1, 59), true},                                // same, the window's last minute
        {local(3, 31, 2, 30), false},                               // after the window
        {local(10, 27, 0, 30), true},                               // Monday after the 25-hour Sunday
        {local(10, 27, 1, 30), true}, {local(3, 30, 0, 30), false}, // Sunday morning: Saturday has no window
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeDealScheduleValidator::isScheduleActive(sundayNights, c.at, berlinZone), c.active)
            << c.at.toString(Qt::ISODate).toStdString();

    fw::ScopedVirtualClock clock;
    clock->setNow(local(3, 31, 0, 30).toUTC());
    EXPECT_EQ(sundayNights.activeWindowEndTimeLabel(berlinZone).value_or(QStringLiteral("none")), QStringLiteral("02:00"));
}

// Labels of payment methods, the in-store order type and opening states are read from the text
// table of the current language.
TEST(RecordLabels, ComeFromTheCurrentLanguage)
{
    struct Row {
        const char* key;
        const char* german;
        std::function<QString()> label;
        const char* english;
    };
    auto paidBy = [](const char* method) {
        Order o = Order::empty();
        o.paymentMethod = QString::fromLatin1(method);
        return o;
    };
    auto inStore = [] {
        Order o = Order::empty();
        o.orderType = QStringLiteral("IN_STORE");
        return o;
    }();
    const Row rows[] = {
        {"textCash", "Bar", [&] { return paidBy("CASH").getPaymentMethodDesc(); }, "Cash"},
        {"textCreditCard", "Kreditkarte", [&] { return paidBy("CREDIT_CARD").getPaymentMethodDesc(); }, "Credit Card"},
        {"textPaymentBankTransfer", "Überweisung", [&] { return paidBy("BANK_TRANSFER").getPaymentMethodDesc(); },
         "Bank Transfer"},
        {"totalDineIn", "Vor Ort", [&] { return inStore.getOrderTypeDesc(true); }, "Dine-in"},
        {"textInStoreOnly", "Im Laden", [&] { return inStore.getOrderTypeDesc(false); }, "In Store"},
        {"textStatusOpen", "Geöffnet", [] { return BusinessTimingStatus::of(QStringLiteral("01")).lable; }, "Open"},
        {"textStatusClosed", "Geschlossen", [] { return BusinessTimingStatus::of(QStringLiteral("02")).lable; }, "Closed"},
        {"textStatusClosesSoon", "Schließt bald", [] { return BusinessTimingStatus::labelFor(QStringLiteral("03")); },
         "Closes soon"},
        {"textStatusClosesAt", "Schließt um", [] { return BusinessTimingStatus::labelFor(QStringLiteral("04")); }, "Close at"},
        {"textStatusAboutToClose", "Schließt gleich", [] { return BusinessTimingStatus::labelFor(QStringLiteral("05")); },
         "About to close"},
    };
    auto& lookup = fw::Translations::instance();
    lookup.clear();
    lookup.install(l10n::English::keys());
    lookup.setLocale(fw::Locale::fromName(QStringLiteral("en_US")));
    for (const Row& r : rows)
        EXPECT_EQ(r.label(), QString::fromUtf8(r.english)) << r.key;

    fw::TextTable german;
    for (const Row& r : rows)
        german.insert(QString::fromLatin1(r.key), QString::fromUtf8(r.german));
    lookup.install({{QStringLiteral("de_DE"), german}});
    lookup.setLocale(fw::Locale::fromName(QStringLiteral("de_DE")));
    for (const Row& r : rows)
        EXPECT_EQ(r.label(), QString::fromUtf8(r.german)) << r.key;
    // Codes without a label keep their own text or none.
    EXPECT_EQ(paidBy("VOUCHER").getPaymentMethodDesc(), QStringLiteral("VOUCHER"));
    EXPECT_EQ(BusinessTimingStatus::labelFor(QStringLiteral("09")), QString());
    lookup.clear();
}

} // namespace record_rules_test
