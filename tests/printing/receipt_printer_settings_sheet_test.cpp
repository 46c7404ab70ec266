// The receipt printer settings sheet: its controller over a scripted printer list and the real
// box (what a load shows for each answer of the print service, what Save writes, and a write the
// box refuses leaving the sheet closable with the error shown), and the sheet itself on screen.
#include "app/core/storage/hive_service.h"
#include "app/core/storage/key_value_box.h"
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/settings/receipt_printers/shared/controllers/receipt_printer_settings_controller.h"
#include "app/modules/settings/receipt_printers/shared/views/receipt_printer_settings_sheet.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "printing/printing_fixture.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace printer_sheet_test {

using printingtest::PrintingFixture;

// Hands out whatever the answer holds at the moment of the call, so a test can change the answer
// between load and save to play a printer that disappears. For a failed listing canListPrinters
// still returns true, because only NoService counts as unable; the failure shows in listPrinters
// alone.
class ScriptedCatalog final : public PrinterCatalog {
public:
    PrinterListing answer;
    bool canListPrinters() const override { return answer.status != PrinterListing::Status::NoService; }
    std::vector<SystemPrinter> printers() const override { return answer.printers; }
    PrinterListing listPrinters() const override { return answer; }
};

// Wraps printers in a successful answer with no error text; an empty list means a working service
// that has no printers.
PrinterListing listed(std::vector<SystemPrinter> printers)
{
    return PrinterListing{PrinterListing::Status::Listed, std::move(printers), {}};
}

// The two printers differ in the first flag: Front desk has it set, and it is the one the sheet
// shows as the system default.
const SystemPrinter kFront{QStringLiteral("front"), QStringLiteral("Front desk"), true, true};
const SystemPrinter kKitchen{QStringLiteral("kitchen"), QStringLiteral("Kitchen station"), false, true};
const QString kBusiness = QStringLiteral("b7");

// Returns only after the load has finished, so callers see the settled state. Settings a test
// wants loaded must be stored before this call. The catalog is not handed back; a test that
// changes the answer later builds its own.
std::shared_ptr<ReceiptPrinterSettingsController> loadedController(PrinterListing answer)
{
    auto catalog = std::make_shared<ScriptedCatalog>();
    catalog->answer = std::move(answer);
    auto controller = std::make_shared<ReceiptPrinterSettingsController>(kBusiness, catalog);
    testsupport::await(controller->load());
    return controller;
}

struct LoadRow {
    const char* name;
    PrinterListing answer;
    // The value the controller must show after the load, which can differ from the catalog's
    // canListPrinters: the failed listing expects false here although the catalog says true.
    bool canList;
    size_t printers;
};

class SheetLoad : public PrintingFixture, public ::testing::WithParamInterface<LoadRow> {};

TEST_P(SheetLoad, EndsLoadingWithTheNoticeThatFitsTheAnswer)
{
    const LoadRow& row = GetParam();
    // Both settings are stored before the load, so that each row also shows that stored values are
    // read whatever the print service answers.
    ASSERT_TRUE(testsupport::await(ReceiptPrinterSettings::setAutoPrint(kBusiness, ReceiptStation::kitchen, true)));
    ASSERT_TRUE(
        testsupport::await(ReceiptPrinterSettings::setPrinterUrl(kBusiness, ReceiptStation::packaging, QStringLiteral("gone"))));

    const auto controller = loadedController(row.answer);

    EXPECT_FALSE(controller->loading.value());
    // Holds for each row, even without a print service, so that the auto-print switches can still
    // be saved.
    EXPECT_TRUE(controller->canSave());
    EXPECT_EQ(controller->canListPrinters.value(), row.canList);
    EXPECT_EQ(controller->printers.value().size(), row.printers);
    // The arrays are indexed by station: kitchen, the one switched on above, is at index 1, and
    // packaging is at index 2.
    EXPECT_EQ(controller->autoPrint.value(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(controller->selectedUrl.value()[2], QStringLiteral("gone"));
    // A stored printer the system does not list shows no caption.
    EXPECT_TRUE(controller->selectionCaption(ReceiptStation::packaging).isEmpty());
}

// The printer count separates two cases that both can list: 0 for a service without printers and 2
// for the full list. The failed listing also ends with 0 printers, but with listing switched off.
INSTANTIATE_TEST_SUITE_P(ReceiptPrinterSettingsController, SheetLoad,
                         ::testing::Values(LoadRow{"NoPrintService", PrinterListing{}, false, 0},
                                           LoadRow{"ServiceWithoutPrinters", listed({}), true, 0},
                                           LoadRow{"ServiceWithPrinters", listed({kFront, kKitchen}), true, 2},
                                           // A listing that fails is a service that cannot list: the
                                           // sheet is no endless spinner, and its switches are saved.
                                           LoadRow{"ListingFailed",
                                                   PrinterListing{
                                                       PrinterListing::Status::Failed, {}, QStringLiteral("server-error-busy")},
                                                   false, 0}),
                         [](const ::testing::TestParamInfo<LoadRow>& info) { return std::string(info.param.name); });

// Changes two stations and leaves the third alone, to show that a save writes the new choices
// without losing a stored printer that the list does not contain.
TEST_F(PrintingFixture, SaveWritesEveryStationAndKeepsWhatItWasNotGiven)
{
    // The packaging station starts with an address that is missing from the list below; its name
    // can therefore only survive if the save leaves it as stored.
    ASSERT_TRUE(
        testsupport::await(ReceiptPrinterSettings::setPrinterUrl(kBusiness, ReceiptStation::packaging, QStringLiteral("gone"))));
    ASSERT_TRUE(testsupport::await(
        ReceiptPrinterSettings::setPrinterName(kBusiness, ReceiptStation::packaging, QStringLiteral("Old packer"))));
    const auto controller = loadedController(listed({kFront, kKitchen}));

    controller->setAutoPrint(ReceiptStation::kitchen, true);
    controller->selectPrinter(ReceiptStation::kitchen, kKitchen.url);
    EXPECT_EQ(controller->selectionCaption(ReceiptStation::kitchen), QStringLiteral("Selected for this station"));
    controller->selectPrinter(ReceiptStation::customer, kFront.url);
    EXPECT_EQ(controller->selectionCaption(ReceiptStation::customer), QStringLiteral("System default printer"));
    // Nothing is stored before Save.
    EXPECT_FALSE(ReceiptPrinterSettings::getAutoPrint(kBusiness, ReceiptStation::kitchen));
    // The awaited result is an optional, so comparing with a filled one also fails when the save
    // does not finish in time.
    EXPECT_EQ(testsupport::await(controller->save()), std::optional<bool>(true)) << "stored: the sheet closes";

    EXPECT_FALSE(controller->saving.value());
    EXPECT_TRUE(ReceiptPrinterSettings::getAutoPrint(kBusiness, ReceiptStation::kitchen));
    EXPECT_FALSE(ReceiptPrinterSettings::getAutoPrint(kBusiness, ReceiptStation::customer));
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterUrl(kBusiness, ReceiptStation::kitchen), kKitchen.url);
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterName(kBusiness, ReceiptStation::kitchen), kKitchen.name);
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterUrl(kBusiness, ReceiptStation::customer), kFront.url);
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterName(kBusiness, ReceiptStation::customer), kFront.name);
    // This station was not touched in the sheet, so its unlisted printer is kept; an unlisted
    // printer newly picked is refused instead, as the next test shows.
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterUrl(kBusiness, ReceiptStation::packaging), QStringLiteral("gone"));
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterName(kBusiness, ReceiptStation::packaging), QStringLiteral("Old packer"));
    // Another business's entries are its own.
    EXPECT_FALSE(ReceiptPrinterSettings::getAutoPrint(QStringLiteral("b8"), ReceiptStation::kitchen));
    // One toast for the whole save, although two stations were changed.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].kind, fw::ToastKind::Success);
    EXPECT_EQ(toasts[0].message, QStringLiteral("Printer settings saved."));
}

// A printer chosen from the list that the system no longer lists when Save is pressed (unplugged,
// its queue removed) is not stored: the station keeps what it had and the sheet says the save failed.
TEST_F(PrintingFixture, APrinterTheSystemNoLongerListsAtSaveIsNotStored)
{
    // Built by hand instead of through loadedController, because the test needs the catalog again
    // after the load.
    auto catalog = std::make_shared<ScriptedCatalog>();
    catalog->answer = listed({kFront, kKitchen});
    const auto controller = std::make_shared<ReceiptPrinterSettingsController>(kBusiness, catalog);
    testsupport::await(controller->load());
    controller->selectPrinter(ReceiptStation::kitchen, kKitchen.url);
    // The kitchen printer vanishes after it was picked and before Save, so the save has to consult
    // the list again instead of relying on the one it loaded.
    catalog->answer = listed({kFront});

    EXPECT_EQ(testsupport::await(controller->save()), std::optional<bool>(false));
    EXPECT_TRUE(ReceiptPrinterSettings::getPrinterUrl(kBusiness, ReceiptStation::kitchen).isEmpty());
    EXPECT_TRUE(ReceiptPrinterSettings::getPrinterName(kBusiness, ReceiptStation::kitchen).isEmpty());
    EXPECT_EQ(controller->saveError.value(), ReceiptPrinterSettingsController::kSaveFailed);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].kind, fw::ToastKind::Error);
}

// Holds the box file's write lock, as another writer that does not let go would.
class LockHolder {
public:
    // BEGIN IMMEDIATE takes SQLite's write lock straight away, whereas a plain BEGIN would wait
    // for the first write and block nobody. The constructor reports failure through ok instead of
    // throwing, so a test must check it before relying on the lock.
    explicit LockHolder(const QString& path)
    {
        ok = sqlite3_open(QFile::encodeName(path).constData(), &m_db) == SQLITE_OK
            && sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Ends the transaction without having changed anything and closes the connection, so the lock
    // lasts exactly as long as the object.
    ~LockHolder()
    {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    bool ok = false;

private:
    // Closed whether or not the open succeeded, since SQLite can hand back a connection even when
    // opening fails.
    sqlite3* m_db = nullptr;
};

// Makes the box refuse a write by holding its lock from a second connection, then checks that the
// controller comes back to a usable state: no longer saving, able to save again and able to close.
TEST_F(PrintingFixture, AFailedWriteEndsSavingWithTheErrorShownAndTheSheetClosable)
{
    const QString folder = dir.path() + QStringLiteral("/busybox");
    ASSERT_TRUE(testsupport::openTestBox(secure, folder, std::chrono::milliseconds(50)));
    // Loaded before the lock is taken, so that only the save meets it.
    const auto controller = loadedController(listed({kFront}));
    controller->setAutoPrint(ReceiptStation::customer, true);
    // Declared outside the block so that the result can be checked after the lock has been
    // released.
    std::optional<bool> stored;

    {
        // The path must name the file of the box opened above; a wrong name would lock some other
        // file and the save would succeed.
        LockHolder other(folder + u'/' + storage::KeyValueBox::fileName(HiveService::kBoxName));
        ASSERT_TRUE(other.ok);
        stored = testsupport::await(controller->save());
    }

    EXPECT_EQ(stored, std::optional<bool>(false)) << "a failed write keeps the sheet open";
    EXPECT_FALSE(controller->saving.value());
    EXPECT_TRUE(controller->canClose());
    EXPECT_TRUE(controller->canSave());
    EXPECT_EQ(controller->saveError.value(), ReceiptPrinterSettingsController::kSaveFailed);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].kind, fw::ToastKind::Error);
}

// Shows the real sheet in a window. It does not derive from PrintingFixture, so it brings its own
// folder, secure store and catalog, and records no toasts. The sheet gets its printers from the
// catalog in the registry.
class SheetOnScreen : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(secure, dir.path()));
        AppPlateform::isWebOrDesktopPlateform = true;
        // The usual answer for these tests; one that needs another replaces it before it opens the
        // sheet.
        catalog->answer = listed({kFront, kKitchen});
        registry().put<PrinterCatalog>(catalog);
    }
    void TearDown() override
    {
        // Puts the light theme back, since the mode and the font palette are held in shared
        // objects that the next test would see.
        setDark(false);
        HiveServiceProbe::reset();
    }
    // The program's start-up gives the text styles the theme's palette; this test has no start-up,
    // so it gives the dark one itself, or the texts keep the light palette's colours.
    struct DarkFontPalette final : FontPaletteSource {
        FontPalette fontPalette() const override { return FontPalette::dark(); }
    };
    // Sets the mode and the palette source first and clears the colours and text styles last, so
    // that whatever is looked up afterwards is looked up under the new theme. Call it before
    // opening a sheet that should appear in that theme.
    static void setDark(bool dark)
    {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        if (dark)
            fw::Registry::instance().put<FontPaletteSource>(std::make_shared<DarkFontPalette>());
        else
            fw::Registry::instance().remove<FontPaletteSource>({}, fw::Registry::RemoveMode::Force);
        AppColors::clear();
        CustomFontStyle::reset();
    }
    // The show task is spawned rather than awaited, so the test can go on and work the sheet while
    // it is open. The result is true once no loading placeholder is visible and false when the
    // wait runs out; it does not by itself prove that the sheet is there.
    bool open()
    {
        fw::spawn(ReceiptPrinterSettingsSheet::show(navigator(), kBusiness), QStringLiteral("test.sheet"));
        settle();
        return testsupport::waitUntil([this] { return !findQuiet(QStringLiteral("receiptPrinterSettingsLoading")); });
    }
    // Returns null for a widget that is absent or hidden, without failing the test, which makes it
    // fit for checking that something is not shown. It searches the main window's children by
    // exact object name and passes over hidden ones of the same name.
    QWidget* findQuiet(const QString& name)
    {
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    QTemporaryDir dir;
    InMemorySecureStore secure;
    std::shared_ptr<ScriptedCatalog> catalog = std::make_shared<ScriptedCatalog>();
};

// The chip must follow the switch before anything is saved, and after Cancel the stored value must
// still be off. The sheet is then opened a second time for a picture in the dark theme.
TEST_F(SheetOnScreen, SwitchFlipsTheCardAtOnceAndCancelStoresNothing)
{
    ASSERT_TRUE(open());
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("receiptPrinterStation_kitchen_chip"))->text(), QStringLiteral("Manual"));
    screenshot(QStringLiteral("receipt_printer_settings_light"));

    click(QStringLiteral("receiptPrinterStation_kitchen_auto"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("receiptPrinterStation_kitchen_chip"))->text(), QStringLiteral("Auto-print on"));
    screenshot(QStringLiteral("receipt_printer_settings_kitchen_auto"));

    click(QStringLiteral("receiptPrinterSettingsCancel"));
    EXPECT_FALSE(findQuiet(QStringLiteral("receiptPrinterSettingsSheet")));
    EXPECT_FALSE(ReceiptPrinterSettings::getAutoPrint(kBusiness, ReceiptStation::kitchen));

    setDark(true);
    ASSERT_TRUE(open());
    settle();
    screenshot(QStringLiteral("receipt_printer_settings_dark"));
}

// What each station's printer choice shows for what it holds: the chosen printer's name with the
// "Default" badge for the system default, the hint for none (or a printer the system no longer
// lists), and the caption under it only for a listed printer.
TEST_F(SheetOnScreen, ThePrinterChoiceShowsTheChosenPrinterItsBadgeAndCaption)
{
    // Each row stores one address and lists what the closed dropdown must show. With the hint, the
    // label, badge and caption are all expected to be empty, and the accessible name must be the
    // hint's text instead.
    const struct {
        const char* name;
        QString stored;
        bool hint;
        const char* label;
        const char* badge;
        const char* caption; // empty: no caption
    } rows[] = {
        {"the system default printer", kFront.url, false, "Front desk", "Default", "System default printer"},
        {"another printer", kKitchen.url, false, "Kitchen station", "", "Selected for this station"},
        {"none chosen", QString(), true, "", "", ""},
        {"a printer no longer listed", QStringLiteral("gone"), true, "", "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Stored before the sheet opens, because the choice is read when it loads. The empty
        // address of the third row also overwrites the one the row before it left.
        ASSERT_TRUE(testsupport::await(
            ReceiptPrinterSettings::setPrinterUrl(kBusiness, ReceiptStation::packaging, r.stored)));
        ASSERT_TRUE(open());
        settle();
        // The cast gives null both for a missing widget and for one of another type, so the check
        // below covers both.
        auto* choice = dynamic_cast<kit::ProfessionalFilterDropdown*>(findQuiet(QStringLiteral("receiptPrinterStation_packaging_printer")));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->showsHint(), r.hint);
        EXPECT_EQ(choice->shownLabel(), QString::fromUtf8(r.label));
        EXPECT_EQ(choice->shownBadge(), QString::fromUtf8(r.badge));
        if (r.hint) {
            EXPECT_EQ(choice->accessibleName(), QStringLiteral("Choose printer…"));
        }
        auto* caption = dynamic_cast<CustomText*>(findQuiet(QStringLiteral("receiptPrinterStation_packaging_caption")));
        // A caption that is not visible counts as empty text, which is what the rows without a
        // caption expect.
        EXPECT_EQ(caption ? caption->shownText() : QString(), QString::fromUtf8(r.caption));
        // Each row closes its sheet before the next opens; otherwise two sheets would carry the
        // same object names and the lookups could find the old one.
        click(QStringLiteral("receiptPrinterSettingsCancel"));
        ASSERT_FALSE(findQuiet(QStringLiteral("receiptPrinterSettingsSheet")));
    }
}

// Picking a printer in the menu makes its address the station's choice: the face, badge and
// caption follow at once, and Save stores the address with the printer's name.
TEST_F(SheetOnScreen, APrinterPickedInTheMenuIsShownAndSaved)
{
    ASSERT_TRUE(open());
    settle();
    auto* choice = dynamic_cast<kit::ProfessionalFilterDropdown*>(findQuiet(QStringLiteral("receiptPrinterStation_kitchen_printer")));
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(choice->showsHint());
    choice->showMenu();
    settle();
    ASSERT_NE(choice->openMenu(), nullptr);
    // One entry for each of the two listed printers and no extra entry for having none.
    ASSERT_EQ(choice->openMenu()->actions().size(), 2);
    // The menu is a pop-up window of its own: its picture is taken from it.
    EXPECT_FALSE(testsupport::saveScreenshot(choice->openMenu(), QStringLiteral("receipt_printer_settings_menu_open")).isEmpty());
    // Looked up in the menu itself, because findQuiet searches the main window. The object name
    // ends in the printer's address, here "front", and not in its shown name.
    QWidget* item = choice->openMenu()->findChild<QWidget*>(QStringLiteral("filterDropdownItem_front"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->property("filterBadge").toString(), QStringLiteral("Default"));
    QTest::mouseClick(item, Qt::LeftButton);
    settle();
    settle();
    // Looked up afresh instead of reusing the earlier pointer, so the test holds even if the pick
    // makes the sheet rebuild the dropdown.
    choice = dynamic_cast<kit::ProfessionalFilterDropdown*>(findQuiet(QStringLiteral("receiptPrinterStation_kitchen_printer")));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->shownLabel(), QStringLiteral("Front desk"));
    EXPECT_EQ(choice->shownBadge(), QStringLiteral("Default"));
    auto* caption = dynamic_cast<CustomText*>(findQuiet(QStringLiteral("receiptPrinterStation_kitchen_caption")));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->shownText(), QStringLiteral("System default printer"));
    screenshot(QStringLiteral("receipt_printer_settings_default_chosen"));
    click(QStringLiteral("receiptPrinterSettingsSave"));
    // The save finishes after the click, so the loop settles the screen on each pass until the
    // sheet has gone; the stored values are read only then.
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return !findQuiet(QStringLiteral("receiptPrinterSettingsSheet"));
    }));
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterUrl(kBusiness, ReceiptStation::kitchen), kFront.url);
    EXPECT_EQ(ReceiptPrinterSettings::getPrinterName(kBusiness, ReceiptStation::kitchen), kFront.name);
}

// Runs the same check twice, with and without an unsaved change. In the second pass the flipped
// switch must not be stored, so Escape may not act as Save.
TEST_F(SheetOnScreen, EscapeClosesTheSheetAsCancelDoesAndStoresNothing)
{
    // Straight after it opened, and with the focus on a switch just flipped.
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "after a switch was flipped" : "just opened");
        ASSERT_TRUE(open());
        settle();
        if (flipped) {
            click(QStringLiteral("receiptPrinterStation_kitchen_auto"));
            ASSERT_EQ(find<QLabel>(QStringLiteral("receiptPrinterStation_kitchen_chip"))->text(),
                      QStringLiteral("Auto-print on"));
        }
        // The key goes to the widget that would have the focus: the switch after a flip, the sheet
        // itself otherwise. The first case shows that the switch does not keep Escape to itself.
        press(Qt::Key_Escape,
              flipped ? QStringLiteral("receiptPrinterStation_kitchen_auto") : QStringLiteral("receiptPrinterSettingsSheet"));
        ASSERT_TRUE(testsupport::waitUntil([this] {
            settle();
            return !findQuiet(QStringLiteral("receiptPrinterSettingsSheet"));
        })) << "Escape left the sheet open";
        EXPECT_FALSE(ReceiptPrinterSettings::getAutoPrint(kBusiness, ReceiptStation::kitchen));
    }
}

// The counterpart of the Cancel and Escape cases: the same switch is flipped, but closing through
// Save leaves it stored as on.
TEST_F(SheetOnScreen, SaveStoresTheStationsChoiceAndClosesTheSheet)
{
    ASSERT_TRUE(open());
    settle();
    click(QStringLiteral("receiptPrinterStation_kitchen_auto"));
    click(QStringLiteral("receiptPrinterSettingsSave"));
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return !findQuiet(QStringLiteral("receiptPrinterSettingsSheet"));
    })) << "the sheet closes once everything is stored";
    EXPECT_TRUE(ReceiptPrinterSettings::getAutoPrint(kBusiness, ReceiptStation::kitchen));
}

TEST_F(SheetOnScreen, WithoutAPrintServiceTheNoticeShowsAndNoPrinterChoice)
{
    // Must come before the sheet opens, since the listing is read during its load.
    catalog->answer = PrinterListing{};
    ASSERT_TRUE(open());
    settle();
    EXPECT_TRUE(findQuiet(QStringLiteral("receiptPrinterSettingsNoListing")));
    // Checks one station's dropdown; the notice takes the place of the printer choice there.
    EXPECT_FALSE(findQuiet(QStringLiteral("receiptPrinterStation_customer_printer")));
    screenshot(QStringLiteral("receipt_printer_settings_no_service"));
}

} // namespace printer_sheet_test
