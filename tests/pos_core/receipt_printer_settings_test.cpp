// The receipt printer of each station against a fake printer catalogue: a chosen printer that is
// gone, stopped or renamed is reported instead of being replaced; without a choice the system's
// default (or the first ready printer) takes the receipt; only listed queues can be stored.
#include "app/core/secure/secure_store.h"
#include "app/core/services/receipt_printer_settings.h"
#include "app/core/storage/hive_service.h"
#include "support/async.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks how ReceiptPrinterSettings stores, resolves and saves a station's printer, using
// HiveService opened in a temporary folder and a printer list that each test fills in. Choices are
// stored per business and station; resolvePrinter compares the stored one with the catalogue and
// returns an outcome, while savePrinter consults the catalogue before it writes. HiveService is
// state shared by the whole process, so the fixture resets it before opening and after each test,
// and settings can be stored only once SetUp has opened it.
class FakePrinterCatalog final : public PrinterCatalog {
public:
    // False means that the system cannot list printers at all, which is reported differently from
    // a list that is empty.
    bool listing = true;
    std::vector<SystemPrinter> list;
    mutable int listed = 0;
    bool canListPrinters() const override { return listing; }
    std::vector<SystemPrinter> printers() const override
    {
        ++listed;
        return list;
    }
};

SystemPrinter printer(const char* queue, const char* shown, bool isDefault, bool available)
{
    return SystemPrinter{QString::fromUtf8(queue), QString::fromUtf8(shown), isDefault, available};
}

class PrinterSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears whatever an earlier test left open, so that init starts from nothing in this
        // test's own folder.
        HiveServiceProbe::reset();
        ASSERT_TRUE(dir.isValid());
        auto opened = testsupport::await(HiveService::init({&secure, dir.path(), nullptr}));
        // Two conditions: the wait must have produced a result, and that result must report
        // success.
        ASSERT_TRUE(opened && opened->ok);
    }
    // Runs before the members are destroyed, so storage is reset while the folder and the secure
    // store it was given still exist.
    void TearDown() override { HiveServiceProbe::reset(); }
    // Writes through the plain setters, which do not consult the catalogue as savePrinter does.
    // That is how a test can store a queue that is gone or was not listed in the first place.
    void store(const QString& business, ReceiptStation station, const QString& url, const QString& name)
    {
        ASSERT_EQ(testsupport::await(ReceiptPrinterSettings::setPrinterUrl(business, station, url)), true);
        ASSERT_EQ(testsupport::await(ReceiptPrinterSettings::setPrinterName(business, station, name)), true);
    }

    QTemporaryDir dir;
    InMemorySecureStore secure;
    FakePrinterCatalog catalog;
};

using Outcome = PrinterResolution::Outcome;

struct ResolveRow {
    const char* name;
    QString storedUrl;
    QString storedName;
    bool listing;
    std::vector<SystemPrinter> list;
    Outcome outcome;
    QString chosenQueue;  // empty when none
    // Also expected to be empty where the outcome concerns the system and not the stored printer,
    // as in NoPrinters and NoListing.
    QString reportedName; // the name the report carries
};

class ResolvePrinter : public PrinterSettingsTest, public ::testing::WithParamInterface<ResolveRow> {};

TEST_P(ResolvePrinter, ChoosesOnlyTheStoredQueueOrReportsIt)
{
    const ResolveRow& row = GetParam();
    // Rows without a choice still write empty texts, so an empty stored queue has to count as
    // none.
    store(QStringLiteral("b1"), ReceiptStation::kitchen, row.storedUrl, row.storedName);
    catalog.listing = row.listing;
    catalog.list = row.list;

    const PrinterResolution r = ReceiptPrinterSettings::resolvePrinter(QStringLiteral("b1"), ReceiptStation::kitchen, catalog);
    EXPECT_EQ(r.outcome, row.outcome);
    EXPECT_EQ(r.printer ? r.printer->url : QString(), row.chosenQueue);
    EXPECT_EQ(r.storedName, row.reportedName);
    // A message exists exactly when the outcome is something other than Found, so a caller may
    // rely on it to explain each failure.
    EXPECT_EQ(r.message().isEmpty(), row.outcome == Outcome::Found);
    // When the stored printer is at fault, the message must name it, so that the user knows which
    // one to look for.
    if (!row.reportedName.isEmpty() && row.outcome != Outcome::Found) {
        EXPECT_TRUE(r.message().contains(row.reportedName)) << r.message().toStdString();
    }
    // Resolution never rewrites the choice.
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterUrl(QStringLiteral("b1"), ReceiptStation::kitchen), row.storedUrl);
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterName(QStringLiteral("b1"), ReceiptStation::kitchen), row.storedName);
}

// The stored queue used in the rows is the second entry and not the default. A result of
// Kitchen_TM20 can therefore come only from the stored choice, not from the fallback.
const std::vector<SystemPrinter> kOffice{printer("Front_Desk", "Front desk", true, true),
                                         printer("Kitchen_TM20", "Kitchen", false, true)};

// A missing or stopped stored queue is not swapped for Front_Desk, although that one is ready.
// Queue names are compared with case, and where no name was stored the report carries the queue
// instead, as with kitchen_tm20. Without a choice, a ready default wins; if it is stopped, the
// first ready one is taken, so A and Default are passed over for C. The ability to list is judged
// first: NoListing results even though kOffice contains the stored queue.
INSTANTIATE_TEST_SUITE_P(
    Rows, ResolvePrinter,
    ::testing::Values(
        ResolveRow{"StoredQueueReady", "Kitchen_TM20", "Kitchen", true, kOffice, Outcome::Found, "Kitchen_TM20", "Kitchen"},
        ResolveRow{"StoredQueueGone", "Kitchen_Old", "Old kitchen", true, kOffice, Outcome::StoredGone, "", "Old kitchen"},
        ResolveRow{"StoredQueueStopped",
                   "Kitchen_TM20",
                   "Kitchen",
                   true,
                   {printer("Front_Desk", "Front desk", true, true), printer("Kitchen_TM20", "Kitchen", false, false)},
                   Outcome::StoredStopped,
                   "",
                   "Kitchen"},
        // The queue was renamed: another queue now carries the same description, but it is not
        // the printer that was chosen.
        ResolveRow{"StoredQueueRenamed",
                   "Kitchen_TM20",
                   "Kitchen",
                   true,
                   {printer("Front_Desk", "Front desk", true, true), printer("Kitchen_TM20_2", "Kitchen", false, true)},
                   Outcome::StoredGone,
                   "",
                   "Kitchen"},
        ResolveRow{"QueueNamesAreExact", "kitchen_tm20", "", true, kOffice, Outcome::StoredGone, "", "kitchen_tm20"},
        ResolveRow{"NoneStoredTakesReadyDefault", "", "", true, kOffice, Outcome::Found, "Front_Desk", ""},
        ResolveRow{"NoneStoredDefaultStoppedTakesLaterReady",
                   "",
                   "",
                   true,
                   {printer("A", "A", false, false), printer("Default", "Default", true, false), printer("C", "C", false, true)},
                   Outcome::Found,
                   "C",
                   ""},
        ResolveRow{"NoneStoredNoneReady", "", "", true, {printer("A", "A", true, false)}, Outcome::NoneAvailable, "", ""},
        ResolveRow{"NoPrinters", "Kitchen_TM20", "Kitchen", true, {}, Outcome::NoPrinters, "", ""},
        ResolveRow{"NoListing", "Kitchen_TM20", "Kitchen", false, kOffice, Outcome::NoListing, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterSettingsTest, UnsetEntriesReadEmptyAndKeysKeepBusinessesApart)
{
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterUrl(QStringLiteral("b1"), ReceiptStation::customer), QString());
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterName(QStringLiteral("b1"), ReceiptStation::customer), QString());
    EXPECT_FALSE(ReceiptPrinterSettings::getAutoPrint(QStringLiteral("b1"), ReceiptStation::customer));

    // b1 is the beginning of b10, so this pair would show up a key that mixes businesses whose ids
    // start alike.
    store(QStringLiteral("b10"), ReceiptStation::kitchen, QStringLiteral("Q10"), QStringLiteral("Ten"));
    ASSERT_EQ(testsupport::await(ReceiptPrinterSettings::setAutoPrint(QStringLiteral("b10"), ReceiptStation::kitchen, true)),
              true);
    // Reads the raw keys because they are the stored format: if their pattern changed, choices
    // saved earlier would no longer be found.
    EXPECT_EQ(HiveService::getString(QStringLiteral("receipt_printer_b10_kitchen_url")), QStringLiteral("Q10"));
    EXPECT_EQ(HiveService::getString(QStringLiteral("receipt_printer_b10_kitchen_name")), QStringLiteral("Ten"));
    EXPECT_EQ(HiveService::getBool(QStringLiteral("receipt_printer_b10_kitchen_auto")), true);
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterUrl(QStringLiteral("b1"), ReceiptStation::kitchen), QString());
    EXPECT_FALSE(ReceiptPrinterSettings::getAutoPrint(QStringLiteral("b1"), ReceiptStation::kitchen));
    // Automatic printing is kept per station as well, so turning it on for the kitchen leaves
    // packaging off.
    EXPECT_FALSE(ReceiptPrinterSettings::getAutoPrint(QStringLiteral("b10"), ReceiptStation::packaging));
}

TEST_F(PrinterSettingsTest, SavesOnlyAQueueTheSystemLists)
{
    catalog.list = kOffice;
    // A listed queue is stored with the system's own description, whatever the caller passed.
    EXPECT_EQ(testsupport::await(ReceiptPrinterSettings::savePrinter(QStringLiteral("b1"), ReceiptStation::customer,
                                                                     printer("Kitchen_TM20", "whatever", false, true), catalog)),
              true);
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterUrl(QStringLiteral("b1"), ReceiptStation::customer),
              QStringLiteral("Kitchen_TM20"));
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterName(QStringLiteral("b1"), ReceiptStation::customer), QStringLiteral("Kitchen"));

    // One queue is not in the list and the other has no name. Both are refused, and the refusal
    // must also leave the earlier choice of Kitchen_TM20 untouched.
    for (const SystemPrinter& refused : {printer("lp -d x; rm -rf ~", "evil", false, true), printer("", "blank", false, true)}) {
        EXPECT_EQ(testsupport::await(
                      ReceiptPrinterSettings::savePrinter(QStringLiteral("b1"), ReceiptStation::customer, refused, catalog)),
                  false);
        EXPECT_EQ(ReceiptPrinterSettings::getPrinterUrl(QStringLiteral("b1"), ReceiptStation::customer),
                  QStringLiteral("Kitchen_TM20"));
    }
    // The list still holds Front_Desk, but without the ability to list it cannot be confirmed, so
    // saving is refused. The kitchen station has nothing stored in this test, so an empty queue
    // afterwards shows that nothing was written.
    catalog.listing = false;
    EXPECT_EQ(testsupport::await(ReceiptPrinterSettings::savePrinter(QStringLiteral("b1"), ReceiptStation::kitchen,
                                                                     printer("Front_Desk", "Front desk", true, true), catalog)),
              false);
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterUrl(QStringLiteral("b1"), ReceiptStation::kitchen), QString());
}

} // namespace
