// The catalogue's per-user choices in the encrypted box: grid or list for the point of sale and
// the two other listings, and the drag-and-drop switch; each user keeps their own, and nothing is
// read or written for nobody.
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/finger_print_controller.h"
#include "app/core/utils/pos_display_preferences.h"
#include "app/models/user.h"
#include "support/async.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace posprefs_test {

// Each test gets its own box, opened in a fresh temporary directory over an in-memory secure
// store, with nobody signed in. A test picks its user with signIn and may call it again to switch
// users while the box stays open.
class DisplayPreferences : public testing::Test {
protected:
    void SetUp() override
    {
        // The service is used through static calls, so its state can outlast a fixture; clearing
        // it before init keeps one test's box from reaching the next.
        HiveServiceProbe::reset();
        ASSERT_TRUE(dir.isValid());
        auto opened = testsupport::await(HiveService::init({&secure, dir.path(), nullptr}));
        // An empty optional from await and an answer without ok both stop the test here, before it
        // works on a box that did not open.
        ASSERT_TRUE(opened && opened->ok);
        Session::resetForTests();
    }
    // Runs before the members are destroyed, so the service is reset while the directory and the
    // secure store it was given still exist.
    void TearDown() override { HiveServiceProbe::reset(); }

    static void signIn(const char* id)
    {
        User user;
        user.id = QString::fromUtf8(id);
        user.role = QStringLiteral("CASHIER");
        Session::storeLoggedInUser(user);
    }
    // Per-user keys have the form id@name, so the @ picks them out and other entries in the box
    // cannot disturb a check that there are none.
    static QStringList userEntries()
    {
        QStringList keys;
        for (const auto& [key, value] : HiveService::getAll())
            if (key.contains(QLatin1Char('@')))
                keys << key;
        return keys;
    }

    QTemporaryDir dir;
    InMemorySecureStore secure;
};

enum class Listing { Pos, Products, Waste };

QString loadMode(Listing listing)
{
    switch (listing) {
    case Listing::Pos: return PosDisplayModePreference::loadForCurrentUser();
    case Listing::Products: return ProductListingDisplayModePreference::loadForCurrentUser();
    case Listing::Waste: return WasteDisplayModePreference::loadForCurrentUser();
    }
    return {};
}

struct LoadRow {
    const char* name;
    Listing listing;
    // Written out in full rather than derived from the listing, so a row can plant an entry under
    // another listing's or another user's key.
    const char* key;
    const char* stored; // null: no entry
    const char* read;
};

class ModeLoad : public DisplayPreferences, public testing::WithParamInterface<LoadRow> {};

TEST_P(ModeLoad, ReadsTheStoredWordOrTheListingsDefault)
{
    const LoadRow& row = GetParam();
    // The id has spaces around it while the rows' keys begin with a plain u1@, so the entry is
    // found only if the id is trimmed.
    signIn(" u1 ");
    if (row.stored)
        AppSharedPreferences::putString(QString::fromUtf8(row.key), QString::fromUtf8(row.stored));
    EXPECT_EQ(loadMode(row.listing), QString::fromUtf8(row.read));
}

// The fallback belongs to the listing: the unknown word TILES reads as LIST for the point of sale
// but as GRID for the products.
INSTANTIATE_TEST_SUITE_P(
    Rows, ModeLoad,
    testing::Values(LoadRow{"PosGridInLowerCaseWithSpaces", Listing::Pos, "u1@pos_items_display_mode", " grid ", "GRID"},
                    LoadRow{"PosOtherWordIsList", Listing::Pos, "u1@pos_items_display_mode", "TILES", "LIST"},
                    LoadRow{"PosNeverChosenIsList", Listing::Pos, "u1@pos_items_display_mode", nullptr, "LIST"},
                    LoadRow{"PosReadsOnlyItsOwnKey", Listing::Pos, "u1@products_listing_display_mode", "GRID", "LIST"},
                    LoadRow{"ProductsOtherWordIsGrid", Listing::Products, "u1@products_listing_display_mode", "TILES", "GRID"},
                    LoadRow{"ProductsList", Listing::Products, "u1@products_listing_display_mode", "list", "LIST"},
                    LoadRow{"WasteNeverChosenIsGrid", Listing::Waste, "u1@waste_items_display_mode", nullptr, "GRID"},
                    LoadRow{"AnotherUsersEntryIsNotRead", Listing::Pos, "u2@pos_items_display_mode", "GRID", "LIST"}),
    [](const testing::TestParamInfo<LoadRow>& info) { return std::string(info.param.name); });

TEST_F(DisplayPreferences, SavingStoresOnlyGridOrListUpperCased)
{
    signIn("u1");
    const QString key = QStringLiteral("u1@pos_items_display_mode");
    struct Row {
        const char* saved;
        const char* stored;
    };
    // Saving has a fallback of its own: tiles is stored as GRID, although the same word already in
    // the box would be read as LIST for this listing.
    const Row rows[] = {{"list", "LIST"}, {" Grid ", "GRID"}, {"tiles", "GRID"}, {"", "GRID"}};
    for (const Row& row : rows) {
        testsupport::await(PosDisplayModePreference::saveForCurrentUser(QString::fromUtf8(row.saved)));
        EXPECT_EQ(AppSharedPreferences::getString(key), QString::fromUtf8(row.stored)) << row.saved;
    }
}

TEST_F(DisplayPreferences, NobodySignedInReadsTheDefaultsAndWritesNothing)
{
    // GRID and true are the opposite of the defaults expected below, so a value kept for nobody
    // would show up in the reads.
    testsupport::await(PosDisplayModePreference::saveForCurrentUser(QStringLiteral("GRID")));
    testsupport::await(PosDragDropPreference::saveForCurrentUser(true));
    EXPECT_EQ(userEntries(), QStringList());
    EXPECT_EQ(PosDisplayModePreference::loadForCurrentUser(), QStringLiteral("LIST"));
    EXPECT_FALSE(PosDragDropPreference::loadForCurrentUser());
}

TEST_F(DisplayPreferences, EachCashierKeepsTheirOwnChoicesOnTheDevice)
{
    signIn("u1");
    testsupport::await(PosDisplayModePreference::saveForCurrentUser(QStringLiteral("grid")));
    testsupport::await(PosDragDropPreference::saveForCurrentUser(true));
    EXPECT_EQ(AppSharedPreferences::getBool(QStringLiteral("u1@pos_drag_drop_enabled")), true);

    signIn("u2");
    EXPECT_EQ(PosDisplayModePreference::loadForCurrentUser(), QStringLiteral("LIST"));
    EXPECT_FALSE(PosDragDropPreference::loadForCurrentUser());
    // The second user writes false outright, so the first still reading true afterwards shows that
    // the switch has one entry per user.
    testsupport::await(PosDragDropPreference::saveForCurrentUser(false));

    signIn("u1");
    EXPECT_EQ(PosDisplayModePreference::loadForCurrentUser(), QStringLiteral("GRID"));
    EXPECT_TRUE(PosDragDropPreference::loadForCurrentUser());
}

} // namespace posprefs_test
