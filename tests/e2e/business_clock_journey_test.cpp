// A restaurant day on a computer whose clock is set far from the restaurant's: the demo business
// keeps Karachi's time (UTC+5) and the computer one whose date, at the hour the journey runs, is
// not Karachi's (Honolulu, UTC-10, or Kiritimati, UTC+14, whichever differs now). Through the
// program's window, against the local back end, the owner starts the day, sells a drink at the
// till and prints the guest's receipt to a CUPS queue, refunds the sale on the refund desk, records
// waste, ends the day and exports the end-of-day report and the waste history's CSV. Every time on
// screen, in the files and on the receipt reads as Karachi's wall clock at the moment the back end
// recorded (or the program printed), and never as the computer's; the back end holds the sale, the
// refund and the waste.
#include "app/core/constants/routes.h"
#include "app/core/export/xlsx_reader.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/waste/shared/waste_history_controller.h"
#include "app/modules/waste/shared/waste_history_views.h"
#include "e2e/journey_recorded.h"
#include "e2e/journey_sales.h"
#include "e2e/journey_seed.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/waste_catalogue_clicks.h"
#include "e2e/waste_reason_steps.h"
#include "e2e/refund_journey.h"
#include "export/pdf_text.h"
#include "framework/clock.h"
#include "support/own_home.h"
#include "support/private_cups.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtPrintSupport/QPrintDialog>
#include <QtTest/QTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <time.h>

#include <iostream>
#include <optional>

namespace business_clock_journey {

using namespace std::chrono_literals;
using PosScreen = PointOfSaleSelectItemsListingWebController;

const QString kQueue = QStringLiteral("counter-roll");
constexpr int kKarachiSeconds = 5 * 3600;

// An instant as a wall clock `offsetSeconds` from UTC reads it: its day and its time of day, in
// each form the screens and files write them ("29 Dec", "Dec 29", "2026-12-29"; "06:31", "18:31").
struct WallReading {
    QStringList days;
    QStringList times;
};

WallReading readingAt(const QDateTime& instant, int offsetSeconds)
{
    const QDateTime wall = instant.toUTC().addSecs(offsetSeconds);
    const QLocale c = QLocale::c();
    WallReading r;
    // The program writes a day before the tenth with or without its leading zero ("01 Jan"
    // beside "1 Jan"), depending on the screen.
    for (const char* pattern : {"d MMM", "dd MMM", "MMM d", "MMM dd", "yyyy-MM-dd"})
        r.days << c.toString(wall.date(), QString::fromLatin1(pattern));
    // "hh" is the 24-hour hour in Qt's patterns unless an AM/PM marker follows: the 12-hour
    // reading is written out here.
    const int hour12 = wall.time().hour() % 12 == 0 ? 12 : wall.time().hour() % 12;
    r.times << QStringLiteral("%1:%2").arg(hour12, 2, 10, QLatin1Char('0')).arg(wall.time().minute(), 2, 10, QLatin1Char('0'))
            << c.toString(wall.time(), QStringLiteral("HH:mm"));
    return r;
}

// Whether `text` holds one of `forms` as a whole word ("9 Dec" is not found in "29 Dec").
bool holdsAny(const QString& text, const QStringList& forms)
{
    for (const QString& form : forms)
        if (QRegularExpression(QStringLiteral("(^|[^0-9])") + QRegularExpression::escape(form) + QStringLiteral("($|[^0-9])"))
                .match(text)
                .hasMatch())
            return true;
    return false;
}

// The one zone the process keeps while a journey runs; the one it had is back afterwards.
class ProcessZone {
public:
    explicit ProcessZone(const QByteArray& zone) : m_before(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ProcessZone()
    {
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }
    ProcessZone(const ProcessZone&) = delete;
    ProcessZone& operator=(const ProcessZone&) = delete;

private:
    QByteArray m_before;
    bool m_had;
};

// The far zone whose date is not Karachi's at `now` and still not in the minutes the journey takes:
// Honolulu's date trails Karachi's from 19:00 to 10:00 UTC, Kiritimati's leads it from 10:00 to
// 19:00 (the two zones read the same hour a day apart).
QByteArray farZoneAt(const QDateTime& now)
{
    for (const QByteArray& zone : {QByteArray("Pacific/Honolulu"), QByteArray("Pacific/Kiritimati")}) {
        const QTimeZone tz(zone);
        bool differs = true;
        for (const QDateTime& at : {now, now.addSecs(20 * 60)})
            differs = differs && at.toTimeZone(tz).date() != at.addSecs(kKarachiSeconds).date();
        if (differs)
            return zone;
    }
    // Within twenty minutes of a midnight of either clock: the zone that differs now.
    return now.toTimeZone(QTimeZone("Pacific/Honolulu")).date() != now.addSecs(kKarachiSeconds).date()
        ? QByteArray("Pacific/Honolulu")
        : QByteArray("Pacific/Kiritimati");
}

QPrintDialog* shownPrintDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

QDateTime instantOf(const boost::json::value& text)
{
    return text.is_string() ? QDateTime::fromString(QString::fromStdString(std::string(text.as_string())), Qt::ISODateWithMs)
                            : QDateTime();
}

class BusinessClockJourney : public journey::RefundJourneyBase {
public:
    using journey::ProgramJourney::settle; // the picker clicks settle the program between steps

protected:
    // The clocks start at 11:00 in Karachi (06:00 UTC), where Honolulu is still on the day before,
    // whatever the hour the journey runs at.
    explicit BusinessClockJourney(const QDateTime& start = journey::businessMorning())
        : journey::RefundJourneyBase(testsupport::LocalBackend::Options{.clockAt = start}), m_start(start)
    {}
    void SetUp() override
    {
        // The computer's zone is set before the program and its back end start, as a computer
        // set to it would have it all along.
        m_zone.emplace(farZoneAt(m_start));
        // The exports go to the Downloads folder of a home of the journey's own.
        m_ownHome.emplace(m_dir.path());
        journey::RefundJourneyBase::SetUp();
    }
    void TearDown() override
    {
        journey::RefundJourneyBase::TearDown();
        m_ownHome.reset();
        m_zone.reset();
    }

    // What `text` says of `instant`: it reads as Karachi's clock (a day and a time of day of it)
    // and holds neither the computer's day nor its time of day.
    ::testing::AssertionResult readsAsTheBusinessClock(const QString& text, const QDateTime& instant)
    {
        if (!instant.isValid())
            return ::testing::AssertionFailure() << "no instant for \"" << text.toStdString() << "\"";
        const WallReading business = readingAt(instant, kKarachiSeconds);
        const WallReading device = readingAt(instant, instant.toLocalTime().offsetFromUtc());
        if (!holdsAny(text, business.days) || !holdsAny(text, business.times))
            return ::testing::AssertionFailure()
                << "\"" << text.toStdString() << "\" does not read as Karachi's " << business.days.join(u'/').toStdString() << " "
                << business.times.join(u'/').toStdString();
        if (holdsAny(text, device.days) || holdsAny(text, device.times))
            return ::testing::AssertionFailure()
                << "\"" << text.toStdString() << "\" reads as this computer's " << device.days.join(u'/').toStdString() << " "
                << device.times.join(u'/').toStdString();
        return ::testing::AssertionSuccess();
    }
    // The same for a moment the program itself took between `from` and `to` (its clock moves on
    // while it works): one of the minutes in between.
    ::testing::AssertionResult readsAsTheBusinessClockBetween(const QString& text, const QDateTime& from, const QDateTime& to)
    {
        QString tried;
        for (QDateTime at = from; at <= to.addSecs(60); at = at.addSecs(60))
            if (const auto result = readsAsTheBusinessClock(text, at))
                return result;
            else
                tried += QString::fromStdString(result.message()) + QLatin1Char('\n');
        return ::testing::AssertionFailure() << tried.toStdString();
    }

    QString labelText(const QString& name)
    {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QString();
    }


    // The waste catalogue's row `name`: its add button, then its pill's plus.
    void wasteTwoOf(const QString& name)
    {
        grid::DataTableView* table = nullptr;
        int found = -1;
        ASSERT_TRUE(settleUntil([&] {
            QWidget* area = shown(QStringLiteral("wasteCatalogueTable"));
            table = area ? area->findChild<grid::DataTableView*>() : nullptr;
            return (found = e2e::wasteCatalogueRow(table, name)) >= 0;
        })) << name.toStdString();
        ASSERT_TRUE(e2e::clickWasteControl(table, found, false));
        ASSERT_TRUE(settleUntil([&] { return e2e::wasteControlAt(table, found).shown == grid::QuantityCell::Shown::Pill; }));
        ASSERT_TRUE(e2e::clickWasteControl(table, found, true));
        settle();
    }

    // The visible table's cells of the row holding `needle`, joined by " | ".
    QString tableRowWith(const QString& holderName, const QString& needle)
    {
        QWidget* holder = shown(holderName);
        if (!holder)
            return {};
        QList<grid::DataTableView*> tables = holder->findChildren<grid::DataTableView*>();
        if (auto* self = dynamic_cast<grid::DataTableView*>(holder))
            tables << self;
        for (grid::DataTableView* table : tables) {
            if (!table->isVisible())
                continue;
            const QAbstractItemModel* model = table->model();
            for (int r = 0; r < model->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < model->columnCount(); ++c)
                    cells << model->index(r, c).data().toString();
                const QString row = cells.join(QStringLiteral(" | "));
                if (row.contains(needle))
                    return row;
            }
        }
        return {};
    }

    QString downloaded(const QString& pattern)
    {
        const QDir downloads(m_ownHome->downloads());
        const QString name = downloads.entryList({pattern}, QDir::Files).value(0);
        return name.isEmpty() ? QString() : downloads.filePath(name);
    }
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QDateTime m_start;
    std::optional<ProcessZone> m_zone;
    std::optional<testsupport::OwnHome> m_ownHome;
};

TEST_F(BusinessClockJourney, ADayOnAComputerFarFromTheBusinessReadsTheBusinessClockOnScreenInFilesAndOnTheReceipt)
{
    const QDateTime started = m_clock->now();
    std::cout << "[ business clock ] this computer on " << qgetenv("TZ").toStdString() << ", "
              << started.toLocalTime().toString(Qt::ISODate).toStdString() << "; Karachi "
              << started.addSecs(kKarachiSeconds).toString(Qt::ISODate).toStdString() << "\n";
    ASSERT_NE(started.toLocalTime().date(), started.addSecs(kKarachiSeconds).date())
        << "the computer's date is not the business's while the journey runs";

    if (printingtest::PrivateCups::cupsdPath().isEmpty())
        GTEST_SKIP() << "cupsd is not installed (tools/deps installs cups-daemon and cups-client)";
    printingtest::PrivateCups cups;
    const QString cupsFailure = cups.start({{kQueue, QStringLiteral("Counter roll"), true}});
    ASSERT_TRUE(cupsFailure.isEmpty()) << cupsFailure.toStdString();
    const QByteArray serverBefore = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", cups.server().toUtf8());
    cupsSetServer(nullptr);
    const auto restoreCups = qScopeGuard([&] {
        if (serverBefore.isEmpty())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", serverBefore);
        cupsSetServer(nullptr);
    });

    // ---- Start of Day, from the dashboard's banner ----
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    QAbstractButton* startOfDay = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        startOfDay = qobject_cast<QAbstractButton*>(find(QStringLiteral("businessDayBannerPrimary")));
        return startOfDay && startOfDay->isVisible() && startOfDay->text() == QStringLiteral("Start of day");
    })) << route().toStdString();
    clickThroughWindow(startOfDay);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::START_OF_DAY_WEB && find(QStringLiteral("startDayButton")); }))
        << route().toStdString() << " " << toastText().toStdString();
    // The automatic end of day is picked on this computer's own clock, tomorrow here at 21:30:
    // the box reads it as picked, the back end keeps that moment, and the open day's summary
    // tells it on Karachi's clock.
    clickThroughWindow(find(QStringLiteral("eodMode_auto")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("scheduledEodField")) != nullptr; }));
    EXPECT_EQ(labelText(QStringLiteral("scheduledEodText")), QStringLiteral("Tap to select date & time"));
    clickThroughWindow(shown(QStringLiteral("scheduledEodField")));
    QCalendarWidget* calendar = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (calendar = shown<QCalendarWidget>(QStringLiteral("datePickerCalendar"))) != nullptr; }));
    const QDate eodDay = fw::localNow().date().addDays(1);
    EXPECT_EQ(calendar->minimumDate(), fw::localNow().date()) << "the picker starts at this computer's today";
    calendar->setSelectedDate(eodDay);
    click(QStringLiteral("datePickerOk"));
    QSpinBox* hour = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (hour = shown<QSpinBox>(QStringLiteral("timePickerHour"))) != nullptr; }));
    EXPECT_EQ(hour->value(), 23) << "with nothing chosen the time starts at 23:59";
    hour->setValue(21);
    shown<QSpinBox>(QStringLiteral("timePickerMinute"))->setValue(30);
    click(QStringLiteral("timePickerOk"));
    const QDateTime eodAt = QDateTime(eodDay, QTime(21, 30), Qt::LocalTime).toUTC();
    ASSERT_TRUE(settleUntil([&] {
        return labelText(QStringLiteral("scheduledEodText"))
            == QLocale(QLocale::English).toString(eodDay, QStringLiteral("dd MMM yyyy")) + QStringLiteral(", 09:30 PM");
    })) << labelText(QStringLiteral("scheduledEodText")).toStdString();
    typeInto(QStringLiteral("openingBalanceField"), QStringLiteral("500"));
    screenshot(QStringLiteral("journey_business_clock_start_of_day_form"));
    clickThroughWindow(find(QStringLiteral("startDayButton")));
    ASSERT_TRUE(settleUntil([&] { return !labelText(QStringLiteral("summary_Opened At")).isEmpty(); }))
        << toastText().toStdString();
    const boost::json::value days = get(QStringLiteral("business-days?businessId=biz-demo-001"));
    ASSERT_TRUE(days.is_array() && !days.as_array().empty()) << boost::json::serialize(days);
    const boost::json::object& opened = days.as_array().at(0).as_object();
    EXPECT_EQ(opened.at("status"), "open");
    const QDateTime openedAt = instantOf(opened.at("openedAt"));
    EXPECT_TRUE(readsAsTheBusinessClock(labelText(QStringLiteral("summary_Opened At")), openedAt));
    EXPECT_EQ(opened.at("eodMode"), "auto");
    EXPECT_EQ(instantOf(opened.at("scheduledEodAt")), eodAt);
    EXPECT_TRUE(readsAsTheBusinessClock(labelText(QStringLiteral("summary_Scheduled EOD")), eodAt));
    // The day's date is the back end's own word, shown as it stands.
    EXPECT_EQ(labelText(QStringLiteral("summary_Business Date")).toStdString(),
              std::string(opened.at("businessDate").as_string()));
    screenshot(QStringLiteral("journey_business_clock_start_of_day"));

    // ---- a Mint Margarita at the till; the guest's receipt printed, then the sale placed ----
    // A bill printed before checkout carries the time its sale began, when the till opened.
    const QDateTime beforeSale = m_clock->now();
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), [&] {
        auto till = navigator().registry().find<PosScreen>();
        return till && !till->isLoading.value() && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    }));
    std::shared_ptr<PosScreen> till = navigator().registry().find<PosScreen>();
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021")));
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    click(QStringLiteral("printGuest"));
    QPointer<QPrintDialog> dialog;
    ASSERT_TRUE(settleUntil([&] { return (dialog = shownPrintDialog()) != nullptr; })) << toastText().toStdString();
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    ASSERT_GE(printers->findText(kQueue), 0);
    printers->setCurrentIndex(printers->findText(kQueue));
    settle();
    dialog->accept();
    QByteArray printout;
    ASSERT_TRUE(settleUntil(
        [&] {
            if (cups.completedJobs(kQueue) < 1)
                return false;
            printout = cups.output(kQueue);
            return printout.startsWith("%PDF") && printout.trimmed().endsWith("%%EOF");
        },
        60s))
        << cups.log().toStdString();
    const QDateTime afterPrint = m_clock->now();
    const testsupport::PdfText receipt = testsupport::readPdf(printout);
    EXPECT_TRUE(receipt.lines.contains(QStringLiteral("Mint Margarita 180 1 180"))) << receipt.text();
    QString stamp;
    for (const QString& line : receipt.lines)
        if (holdsAny(line, readingAt(beforeSale, kKarachiSeconds).days) || holdsAny(line, readingAt(beforeSale, 0).days)
            || holdsAny(line, readingAt(beforeSale, beforeSale.toLocalTime().offsetFromUtc()).days))
            stamp = line;
    EXPECT_TRUE(readsAsTheBusinessClockBetween(stamp, beforeSale, afterPrint)) << receipt.text();

    click(QStringLiteral("posCheckoutButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("posChangeStatusSave")) != nullptr; }))
        << toastText().toStdString();
    click(QStringLiteral("posStatusOption_DELIVERED"));
    click(QStringLiteral("posChangeStatusSave"));
    ASSERT_TRUE(settleUntil([&] {
        return !till->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    })) << toastText().toStdString();
    till.reset();
    const journey::Recorded sale = journey::newestRecordedSale(this->till(), kDemoBusiness);
    ASSERT_TRUE(sale.found());
    const int64_t tax = journey::demoTax(180, QStringLiteral("CASH"));
    EXPECT_EQ(sale.lines(), std::vector<std::string>{"1 × Mint Margarita = 180"});
    EXPECT_EQ(sale.whole("/totals/total"), 180 + tax);
    EXPECT_EQ(sale.text("/payment/method"), "CASH");
    const QString saleId = QString::fromStdString(sale.text("/id"));
    const int64_t saleNumber = sale.whole("/orderNo");
    const QDateTime soldAt = instantOf(sale.order.at("createdAt"));
    ASSERT_TRUE(soldAt.isValid());

    // ---- the refund desk: the sale's date, the whole refund, the refunded panel's time ----
    ASSERT_NO_FATAL_FAILURE(openDesk());
    const QString number = AppUtils::formatOrderNumberWithHash(saleNumber);
    QString deskRow;
    ASSERT_TRUE(settleUntil([&] { return !(deskRow = tableRowWith(QStringLiteral("refundOrdersTable"), number)).isEmpty(); }))
        << "no row " << number.toStdString();
    EXPECT_TRUE(readsAsTheBusinessClock(deskRow, soldAt));
    ASSERT_NO_FATAL_FAILURE(pickOrder(saleNumber));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine0Include")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(chooseReason(QStringLiteral("Quality Issue")));
    click(shown(QStringLiteral("processRefundButton")));
    QAbstractButton* proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
        << toastText().toStdString() << " " << dialogText().toStdString();
    EXPECT_EQ(dialogText(), QStringLiteral("Refund processed"));
    click(proceed);
    const boost::json::value refund = get(QStringLiteral("pos/orders/") + saleId + QStringLiteral("/refund"));
    EXPECT_EQ(refund.at("type").as_string(), "full");
    // The whole sale back: its bill, tax included.
    EXPECT_EQ(refund.at("refundAmount").to_number<int64_t>(), 180 + tax);
    EXPECT_EQ(refund.at("refundTax").to_number<int64_t>(), tax);
    EXPECT_EQ(refund.at("reason").as_string(), "Quality Issue");
    const QDateTime refundedAt = instantOf(refund.at("refundedAt"));
    click(QStringLiteral("refundDeskTab_refunded"));
    ASSERT_NO_FATAL_FAILURE(pickOrder(saleNumber));
    ASSERT_TRUE(settleUntil([&] { return !shownLabelText(QStringLiteral("refundedAt")).isEmpty(); }));
    EXPECT_TRUE(readsAsTheBusinessClock(shownLabelText(QStringLiteral("refundedAt")), refundedAt));
    screenshot(QStringLiteral("journey_business_clock_refunded"));

    // ---- waste: two Seekh Kababs, saved with a reason; the history's When and its CSV ----
    ASSERT_NO_FATAL_FAILURE(
        openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"), QStringLiteral("ID_BD_MANAGE_WASTE"),
                         [&] { return route() == Routes::MANAGE_WASTE_WEB && shown(QStringLiteral("wasteDisplayList")); }));
    click(QStringLiteral("wasteDisplayList"));
    // The search is typed once the catalogue shows: its load starts the list afresh, search emptied.
    ASSERT_TRUE(settleUntil([&] {
        QWidget* area = shown(QStringLiteral("wasteCatalogueTable"));
        auto* table = area ? area->findChild<grid::DataTableView*>() : nullptr;
        return table && table->model()->rowCount() > 0;
    }));
    typeInto(QStringLiteral("wasteSearchField"), QStringLiteral("seekh"));
    ASSERT_NO_FATAL_FAILURE(wasteTwoOf(QStringLiteral("Seekh Kabab")));
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("wasteBundleCount_simple_prd-017")) == QStringLiteral("2"); }));
    click(QStringLiteral("wasteSaveButton"));
    ASSERT_TRUE(e2e::chooseWasteReason(*this, QStringLiteral("002")));
    QAbstractButton* ok = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (ok = buttonWithText(QStringLiteral("OK"))) != nullptr; })) << toastText().toStdString();
    click(ok);
    const boost::json::value wastes = get(QStringLiteral("wastes?businessId=biz-demo-001&limit=100")).at("Wastes");
    ASSERT_EQ(wastes.as_array().size(), 1u) << boost::json::serialize(wastes);
    const boost::json::value& waste = wastes.as_array().at(0);
    EXPECT_EQ(waste.at("productId").as_string(), "prd-017");
    EXPECT_EQ(waste.at("wasteQuantity").to_number<int64_t>(), 2);
    EXPECT_EQ(waste.at("wasteAmount").to_number<int64_t>(), 1500);
    const QDateTime wastedAt = instantOf(waste.at("createdDate"));

    click(QStringLiteral("wasteReportButton"));
    // The report opens on the totals; its entry log is the second detail tab.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::WASTE_HISTORY_WEB && find(QStringLiteral("wasteHistoryDetailTab_1")); }))
        << route().toStdString() << " " << toastText().toStdString();
    clickThroughWindow(find(QStringLiteral("wasteHistoryDetailTab_1")));
    QString whenRow;
    ASSERT_TRUE(settleUntil([&] {
        if (route() != Routes::WASTE_HISTORY_WEB)
            return false;
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (auto* table = dynamic_cast<grid::DataTableView*>(w); table && table->isVisible())
                for (int r = 0; r < table->model()->rowCount(); ++r) {
                    QStringList cells;
                    for (int c = 0; c < table->model()->columnCount(); ++c)
                        cells << table->model()->index(r, c).data().toString();
                    if (cells.join(u' ').contains(QStringLiteral("Seekh Kabab")))
                        whenRow = cells.join(QStringLiteral(" | "));
                }
        return !whenRow.isEmpty();
    })) << route().toStdString()
        << " " << toastText().toStdString();
    EXPECT_TRUE(readsAsTheBusinessClock(whenRow, wastedAt));
    screenshot(QStringLiteral("journey_business_clock_waste_history"));
    auto* history = dynamic_cast<WasteHistoryView*>(shown(QStringLiteral("WasteHistoryWebView")));
    ASSERT_NE(history, nullptr);
    const QString before = history->controller()->lastExportPath;
    ASSERT_NO_FATAL_FAILURE(chooseWasteExport(QStringLiteral("wasteExportCSV")));
    ASSERT_TRUE(settleUntil([&] { return history->controller()->lastExportPath != before; })) << toastText().toStdString();
    const QString csv = QString::fromUtf8(readAll(history->controller()->lastExportPath));
    QString logRow;
    bool inLog = false;
    for (const QString& line : csv.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("ENTRY LOG")))
            inLog = true;
        else if (inLog && line.contains(QStringLiteral("prd-017")))
            logRow = line.trimmed();
    }
    EXPECT_TRUE(readsAsTheBusinessClock(logRow, wastedAt)) << csv.toStdString();

    // ---- the end of the day from the dashboard's banner, its report and its three files ----
    clickThroughWindow(find(QStringLiteral("sidebarRow_ID_BD_PARENT_DASHBOARD")));
    QAbstractButton* toEnd = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        toEnd = qobject_cast<QAbstractButton*>(find(QStringLiteral("businessDayBannerPrimary")));
        // The day ends by itself tomorrow: the banner's schedule card offers to end it now.
        return route() == Routes::BUSINESS_DASHBOARD_WEB && toEnd && toEnd->isVisible()
            && toEnd->text() == QStringLiteral("End day now");
    })) << route().toStdString();
    // The banner is drawn again once the dashboard has read the day: the one shown then is pressed,
    // once the export's toast, which may lie over it, has gone.
    settle(std::chrono::milliseconds(500));
    ASSERT_TRUE(settleUntil([&] { return toastText().isEmpty(); })) << toastText().toStdString();
    toEnd = qobject_cast<QAbstractButton*>(shown(QStringLiteral("businessDayBannerPrimary")));
    ASSERT_NE(toEnd, nullptr);
    clickThroughWindow(toEnd);
    QStringList seen;
    const bool atEnd = settleUntil([&] {
        if (!toastText().isEmpty() && !seen.contains(toastText()))
            seen << toastText();
        return route() == Routes::END_OF_DAY_WEB && find(QStringLiteral("closingBalanceField"));
    });
    if (!atEnd)
        screenshot(QStringLiteral("journey_business_clock_no_end_of_day"));
    ASSERT_TRUE(atEnd) << route().toStdString() << " " << seen.join(QStringLiteral(" | ")).toStdString();
    typeInto(QStringLiteral("closingBalanceField"), QStringLiteral("500.00"));
    click(QStringLiteral("endDayButton"));
    ASSERT_TRUE(settleUntil([&] {
        return find(QStringLiteral("eodReportView")) != nullptr && !labelText(QStringLiteral("eodPillClosed")).isEmpty();
    })) << toastText().toStdString();
    const boost::json::value closedDays = get(QStringLiteral("business-days?businessId=biz-demo-001"));
    const boost::json::object& closed = closedDays.as_array().at(0).as_object();
    EXPECT_EQ(closed.at("status"), "closed");
    EXPECT_EQ(closed.at("summary").at("totalOrders").to_number<int64_t>(), 1);
    const QDateTime closedAt = instantOf(closed.at("closedAt"));
    EXPECT_TRUE(readsAsTheBusinessClock(labelText(QStringLiteral("eodPillOpened")), openedAt));
    EXPECT_TRUE(readsAsTheBusinessClock(labelText(QStringLiteral("eodPillClosed")), closedAt));
    screenshot(QStringLiteral("journey_business_clock_end_of_day"));

    // The report is drawn again while it exports (its button reads "Exporting…"): the button is
    // found afresh for each file.
    for (const char* kind : {"csv", "excel", "pdf"}) {
        QToolButton* exportButton = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            exportButton = qobject_cast<QToolButton*>(shown(QStringLiteral("eodExportButton")));
            return exportButton && exportButton->isEnabled() && exportButton->menu();
        })) << kind;
        QAction* entry = exportButton->menu()->findChild<QAction*>(QStringLiteral("eodExport_") + QString::fromLatin1(kind));
        ASSERT_NE(entry, nullptr) << kind;
        const QString pattern =
            QStringLiteral("eod_report_*.") + (qstrcmp(kind, "excel") == 0 ? QStringLiteral("xlsx") : QString::fromLatin1(kind));
        const QDateTime beforeExport = m_clock->now();
        entry->trigger();
        ASSERT_TRUE(settleUntil([&] { return !downloaded(pattern).isEmpty(); })) << kind << " " << toastText().toStdString();
        // Settled once the format's success toast shows (the file is whole by then).
        ASSERT_TRUE(settleUntil([&] { return toastText() == exportedText(kind); }))
            << toastText().toStdString();
        const QDateTime afterExport = m_clock->now();
        const QByteArray bytes = readAll(downloaded(pattern));
        QStringList lines;
        if (qstrcmp(kind, "csv") == 0) {
            lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        } else if (qstrcmp(kind, "excel") == 0) {
            const auto sheet = xlsx_reader::readSheet(bytes, QStringLiteral("End of Day"));
            ASSERT_EQ(sheet.failure, xlsx_reader::Failure::None);
            for (const auto& row : sheet.rows)
                lines << row.cells.join(u' ');
        } else {
            lines = testsupport::readPdf(bytes).lines;
        }
        const QStringList period = lines.filter(QStringLiteral("Period"));
        ASSERT_EQ(period.size(), 1) << kind << ": " << lines.join(u'|').toStdString();
        const QStringList ends = period[0].split(QStringLiteral("\u2192"));
        ASSERT_EQ(ends.size(), 2) << period[0].toStdString();
        EXPECT_TRUE(readsAsTheBusinessClock(ends[0], openedAt)) << kind;
        EXPECT_TRUE(readsAsTheBusinessClock(ends[1], closedAt)) << kind;
        if (qstrcmp(kind, "pdf") == 0) {
            const QStringList generated = lines.filter(QStringLiteral("Generated"));
            ASSERT_EQ(generated.size(), 1) << lines.join(u'|').toStdString();
            EXPECT_TRUE(readsAsTheBusinessClockBetween(generated[0], beforeExport, afterExport));
        }
    }
}

} // namespace business_clock_journey
