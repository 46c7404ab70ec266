// The option-data controllers over a real box in a private folder: defaults on a first start,
// values restored by the next controller, the separate "is create" flags, and the storefront's
// address list and selection against a recording address back end.
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "app/core/session/session.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every address built here is linked with "u1", the id the signed-in tests use; fields other than
// id and street keep the values of ShippingAddress::empty(). Two calls with the same id and
// different streets therefore stand for one saved address before and after an edit.
ShippingAddress address(const char* id, const char* street)
{
    ShippingAddress a = ShippingAddress::empty();
    a.id = QString::fromLatin1(id);
    a.street = QString::fromLatin1(street);
    a.linkedWithId = QStringLiteral("u1");
    return a;
}

// Keeps order and duplicates, so a comparison also catches a wrong position or a second copy: two
// addresses in "Gulberg" give two entries.
QStringList streets(const std::vector<ShippingAddress>& list)
{
    QStringList out;
    for (const auto& a : list)
        out.append(a.street);
    return out;
}

// Stands in for the server: it writes each recorded call as one text line, such as "create a2 u1",
// and answers from what the test has scripted. Tests compare the whole list, so an extra, absent
// or reordered call fails them. None of its coroutines suspends, so a chain of calls into it runs
// through without waiting.
struct RecordingAddressBackend final : StorefrontAddressBackend {
    QStringList calls;
    // Left unset, this plays a load that failed, which differs from an empty vector, a load that
    // worked and found no addresses.
    std::optional<std::vector<ShippingAddress>> listed;
    std::optional<ShippingAddress> lastChosen;

    // The back end's id for a new address: "s-" and the program's own key.
    QCoro::Task<std::optional<ShippingAddress>> createAddress(ShippingAddress a, QString owner) override
    {
        // Recorded before the id is rewritten: the line shows the program's key, "a2", while the
        // caller gets the address back as "s-a2".
        calls.append(QStringLiteral("create ") + a.id + u' ' + owner);
        a.id = QStringLiteral("s-") + a.id;
        std::optional<ShippingAddress> saved = a;
        co_return saved;
    }
    // The address itself is not recorded, so an expected "update" line proves which id was written
    // and for which owner, not what was sent.
    QCoro::Task<void> updateAddress(QString id, ShippingAddress, QString owner) override
    {
        calls.append(QStringLiteral("update ") + id + u' ' + owner);
        co_return;
    }
    // Gives the same answer on each call until the test changes it; the reload test loads twice
    // from one script.
    QCoro::Task<std::optional<std::vector<ShippingAddress>>> listAll(QString owner) override
    {
        calls.append(QStringLiteral("list ") + owner);
        std::optional<std::vector<ShippingAddress>> copy = listed; // co_return moves from a member
        co_return copy;
    }
    QCoro::Task<void> refreshLoggedInUserProfile() override
    {
        calls.append(QStringLiteral("profile"));
        co_return;
    }
    // Leaves no line in calls, so the expected sequences never show that the last choice was asked
    // for. The passed list is ignored: the answer is whatever the test put in lastChosen, by
    // default nothing.
    QCoro::Task<std::optional<ShippingAddress>> resolveLastSelectedFromServer(std::vector<ShippingAddress>) override
    {
        std::optional<ShippingAddress> copy = lastChosen;
        co_return copy;
    }
    QCoro::Task<void> syncLastSelectedAddressToServer(ShippingAddress a) override
    {
        calls.append(QStringLiteral("syncLast ") + a.id);
        co_return;
    }
};

// Gives each test an empty box in its own folder, a fake session and the recording back end.
// Controllers live in a process-wide registry, so they have to be removed after each test, or the
// next one would find a controller still holding the old values.
class OptionDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a box
        // that did not open. TearDown still runs.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(store, dir.path() + QStringLiteral("/box")));
        // The login flag is static and outlives the fixture, so it is set here and again in
        // TearDown; a test starts as a guest unless it signs in.
        Session::userLoginInState().set(false);
    }
    void TearDown() override
    {
        Session::userLoginInState().set(false);
        // forget is a static member, so its instantiations are plain function pointers of one type
        // and fit in one list. A further controller used by these tests has to be added here. The
        // box is reset only after the controllers are gone from the registry.
        for (auto remove : {&forget<CustomSfrOrderDetailController>, &forget<ProductCrudOptController>,
                            &forget<BusinessCrudOptController>, &forget<CustomBaseController>})
            remove();
        HiveServiceProbe::reset();
    }
    // Also used in the middle of a test to play a restart: with the registered controller gone,
    // the next accessor call has to build a new one, which can know the old values only from the
    // box.
    template <typename T>
    static void forget()
    {
        fw::Registry::instance().remove<T>({}, fw::Registry::RemoveMode::Force);
    }
    void signIn(const char* id)
    {
        User u = User::empty();
        u.id = QString::fromLatin1(id);
        // User and profile state are in place before the flag turns true, so whatever reacts to
        // the flag already finds the new user.
        session->user = u;
        session->profileState = QStringLiteral("user");
        Session::userLoginInState().set(true);
    }

    // Declared first and so destroyed last: the folder holding the box is deleted after the other
    // members are gone.
    QTemporaryDir dir;
    InMemorySecureStore store;
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    testsupport::Registered<StorefrontAddressBackend, RecordingAddressBackend> backend;
};

TEST_F(OptionDataTest, FirstStartHoldsBlankValuesAndBothCreateFlagsFalse)
{
    auto base = CustomBaseController::instance();
    auto storefront = base->shippingAddressController();
    auto product = base->productCrudOptController();
    auto business = base->businessCrudOptController();
    EXPECT_EQ(base->shippingAddressController(), storefront); // found, not built again
    EXPECT_TRUE(storefront->shippingAddresses.empty());
    EXPECT_TRUE(storefront->selectedShippingAddress.value().id.isEmpty());
    EXPECT_TRUE(storefront->selectedBusiness.value().id.isEmpty());
    EXPECT_TRUE(storefront->selectedBusinessTiming.value().id.isEmpty());
    EXPECT_EQ(storefront->selectedAreaInfo.value().get(), CustomSfrOrderDetailController::blankAreaInfo());
    EXPECT_TRUE(product->selectedProduct.value().id.isEmpty());
    EXPECT_FALSE(product->isCreate.value());
    EXPECT_FALSE(business->isCreate.value());
    // Loading wrote nothing back.
    EXPECT_TRUE(AppSharedPreferences::getString(BusinessCrudOptController::kBusinessKey).isEmpty());
    EXPECT_TRUE(backend->calls.isEmpty());
}

TEST_F(OptionDataTest, ValuesOutliveTheControllerAndTheLastCreateFlagSetHoldsForBoth)
{
    // The base controller stays registered throughout; only the three controllers it hands out are
    // dropped and built anew.
    auto base = CustomBaseController::instance();
    {
        auto product = base->productCrudOptController();
        Product p = Product::empty();
        p.id = QStringLiteral("p1");
        p.productName = QStringLiteral("Tea");
        product->selectedProduct.set(p);
        product->isCreate.set(true);
        auto business = base->businessCrudOptController();
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral("b1");
        business->selectedBusiness.set(b);
        // The order matters: the product form has stored true, and this false, written later to
        // the same entry, replaces it. With the two swapped, both forms would read back true.
        business->isCreate.set(false);
        auto storefront = base->shippingAddressController();
        storefront->selectedBusinessTiming.set(BusinessTimingStatus::of(BusinessTimingStatus::ClosesSoon));
    }
    // The block above has ended, so the test holds no pointer to the old controllers that could
    // keep them alive past their removal.
    forget<ProductCrudOptController>();
    forget<BusinessCrudOptController>();
    forget<CustomSfrOrderDetailController>();

    auto product = base->productCrudOptController();
    auto business = base->businessCrudOptController();
    EXPECT_EQ(product->selectedProduct.value().productName, QStringLiteral("Tea"));
    // One stored flag for both forms: the business form's, set last, is what both read back.
    EXPECT_FALSE(product->isCreate.value());
    EXPECT_EQ(business->selectedBusiness.value().id, QStringLiteral("b1"));
    EXPECT_FALSE(business->isCreate.value());
    // The fallback passed is true, so false can only come from a stored entry; a flag that was
    // never written would fail here.
    EXPECT_FALSE(AppSharedPreferences::getBoolean(QStringLiteral("isCreate"), true));
    EXPECT_EQ(base->shippingAddressController()->selectedBusinessTiming.value().id, BusinessTimingStatus::ClosesSoon);
}

TEST_F(OptionDataTest, AnUnreadableStoredEntryIsDroppedAndTheRestLoad)
{
    signIn("u1");
    // Stored before the storefront controller is first asked for, because it loads its values when
    // it is built. The key begins with the signed-in user's id, hence the sign-in first. The
    // broken entry sits between two good ones to show that loading goes on after it and keeps the
    // order.
    AppSharedPreferences::putListString(QStringLiteral("u1@listUserDeliveryAreas"),
                                        {prefs_json::serialize(address("a1", "Mall Road").toMap()), QStringLiteral("{broken"),
                                         prefs_json::serialize(address("a2", "Canal Bank").toMap())});
    // Valid JSON, but an array where an object is needed: this must leave the product blank just
    // as unparsable text would.
    AppSharedPreferences::putString(ProductCrudOptController::kProductKey, QStringLiteral("[1,2]"));
    auto storefront = CustomBaseController::instance()->shippingAddressController();
    EXPECT_EQ(streets(storefront->shippingAddresses.value()), (QStringList{"Mall Road", "Canal Bank"}));
    EXPECT_TRUE(CustomBaseController::instance()->productCrudOptController()->selectedProduct.value().id.isEmpty());
}

TEST_F(OptionDataTest, SignedInSelectionReplacesOrAppendsAndPersistsOnlyAddressesWithIds)
{
    signIn("u1");
    auto storefront = CustomBaseController::instance()->shippingAddressController();
    const ShippingAddress gulberg = address("a0", "Gulberg");
    storefront->shippingAddresses.set({address("a1", "Mall Road"), gulberg});
    const ShippingAddress edited = address("a1", "Mall Road 2");
    // An address a form saved itself: the back end holds it, this list not yet.
    const ShippingAddress savedByAForm = address("a3", "Jail Road");

    // One choice and the full state expected after it. The steps share one controller, so list and
    // ids build on the steps before and the rows cannot be reordered or dropped singly.
    // atTheBackEnd is what a listing would answer; it is unset in the rows that expect no "list"
    // call.
    struct Step {
        const char* name;
        ShippingAddress chosen;
        std::optional<std::vector<ShippingAddress>> atTheBackEnd;
        QStringList list;
        QStringList ids;
        QStringList calls;
    };
    // The address as the back end returns it once created from the key "a2", needed in the later
    // listings.
    const ShippingAddress canal = address("s-a2", "Canal Bank");
    // Traced for "a2": the list holds only a1 and a0, so the back end is asked, does not know a2
    // either, and creates it as s-a2, which is then recorded as last choice and updated. Chosen
    // again, a2 leads straight to s-a2 with neither listing nor creation. "a3" is found in the
    // listing, so it is added and recorded as last choice without a create or an update.
    const Step steps[] = {
        {"an edited saved address is written back", edited, std::nullopt, {"Mall Road 2", "Gulberg"}, {"a1", "a0"},
         {"syncLast a1", "update a1 u1"}},
        {"a saved address chosen as it is is written back too", gulberg, std::nullopt, {"Mall Road 2", "Gulberg"},
         {"a1", "a0"}, {"syncLast a0", "update a0 u1"}},
        // A new address is created once and recorded under the back end's id, never the
        // program's own key.
        {"a new address", address("a2", "Canal Bank"), std::vector<ShippingAddress>{edited, gulberg},
         {"Mall Road 2", "Gulberg", "Canal Bank"}, {"a1", "a0", "s-a2"},
         {"list u1", "create a2 u1", "syncLast s-a2", "update s-a2 u1"}},
        // The key an address was created from stands for the saved address: nothing is created.
        {"the program's key an address was created from stands for it", address("a2", "Canal Bank"), std::nullopt,
         {"Mall Road 2", "Gulberg", "Canal Bank"}, {"a1", "a0", "s-a2"}, {"syncLast s-a2", "update s-a2 u1"}},
        // The same place picked again under a new key is a new address of the customer's.
        {"the same place picked again under a new key is added", address("a7", "Gulberg"),
         std::vector<ShippingAddress>{edited, gulberg, canal}, {"Mall Road 2", "Gulberg", "Canal Bank", "Gulberg"},
         {"a1", "a0", "s-a2", "s-a7"}, {"list u1", "create a7 u1", "syncLast s-a7", "update s-a7 u1"}},
        {"an address the back end already holds is not created again", savedByAForm,
         std::vector<ShippingAddress>{edited, gulberg, canal, savedByAForm},
         {"Mall Road 2", "Gulberg", "Canal Bank", "Gulberg", "Jail Road"}, {"a1", "a0", "s-a2", "s-a7", "a3"},
         {"list u1", "syncLast a3"}},
        {"an address without an id stays on the device", address("", "Unsaved"), std::nullopt,
         {"Mall Road 2", "Gulberg", "Canal Bank", "Gulberg", "Jail Road", "Unsaved"}, {"a1", "a0", "s-a2", "s-a7", "a3", ""},
         {}},
    };
    for (const Step& s : steps) {
        backend->calls.clear();
        backend->listed = s.atTheBackEnd;
        storefront->selectedShippingAddress.set(s.chosen);
        // Delivers what the selection has posted to the event queue, so that the checks below see
        // its outcome and not a state halfway.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(streets(storefront->shippingAddresses.value()), s.list) << s.name;
        QStringList ids;
        for (const ShippingAddress& a : storefront->shippingAddresses.value())
            ids << a.id;
        EXPECT_EQ(ids, s.ids) << s.name;
        EXPECT_EQ(backend->calls, s.calls) << s.name;
        // Applies to three of the seven steps, the two choosing "a2" and the one choosing "a7".
        // The empty id is left out because that address has no saved counterpart and stays
        // selected as it is.
        if (!s.chosen.id.isEmpty() && !s.ids.contains(s.chosen.id)) {
            // A choice under a key the list does not hold ends on the saved address it stands for.
            EXPECT_TRUE(s.ids.contains(storefront->selectedShippingAddress.value().id))
                << s.name << ": the choice is " << storefront->selectedShippingAddress.value().id.toStdString();
        }
    }
    EXPECT_EQ(storefront->selectedShippingAddress.value().street, QStringLiteral("Unsaved"));
    // Both lists and the selection were stored under the user's keys.
    EXPECT_EQ(AppSharedPreferences::getListString(QStringLiteral("u1@listUserDeliveryAreas")).size(), 6);
    EXPECT_TRUE(
        AppSharedPreferences::getString(QStringLiteral("u1@selectedUserDeliveryArea")).contains(QStringLiteral("Unsaved")));
}

TEST_F(OptionDataTest, AGuestKeepsOneAddressUnderTheOwnerlessKeysAndNothingIsSaved)
{
    auto storefront = CustomBaseController::instance()->shippingAddressController();
    storefront->shippingAddresses.set({address("a1", "Mall Road"), address("a2", "Canal Bank")});
    // A guest's choice replaces the whole list, so the two addresses set before are gone; for a
    // signed-in user the same choice would have been appended. With no user id, the part of the
    // key before "@" is empty.
    storefront->selectedShippingAddress.set(address("", "Hotel"));
    EXPECT_EQ(streets(storefront->shippingAddresses.value()), QStringList{"Hotel"});
    EXPECT_EQ(AppSharedPreferences::getListString(QStringLiteral("@listUserDeliveryAreas")).size(), 1);
    EXPECT_FALSE(AppSharedPreferences::getString(QStringLiteral("@selectedUserDeliveryArea")).isEmpty());
    EXPECT_TRUE(backend->calls.isEmpty());
}

TEST_F(OptionDataTest, ReloadTakesTheServerListAndItsLastChoiceOnlyWhenItDiffers)
{
    signIn("u1");
    auto storefront = CustomBaseController::instance()->shippingAddressController();
    storefront->shippingAddresses.set({address("a1", "Old")});
    // Drops whatever setting the list may have recorded, so that the check below speaks for the
    // call with false alone, which must answer from the held list.
    backend->calls.clear();

    auto unchanged = testsupport::await(storefront->getUserDeliveryAreas(false));
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(streets(*unchanged), QStringList{"Old"});
    EXPECT_TRUE(backend->calls.isEmpty());

    // a1 comes back with another street than the held "Old", which shows that the server's copy
    // replaces the local one instead of being merged beside it.
    backend->listed = std::vector<ShippingAddress>{address("a1", "Mall Road"), address("a2", "Canal Bank")};
    backend->lastChosen = backend->listed->back();
    auto loaded = testsupport::await(storefront->getUserDeliveryAreas(true));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(streets(*loaded), (QStringList{"Mall Road", "Canal Bank"}));
    EXPECT_EQ(storefront->selectedShippingAddress.value().id, QStringLiteral("a2"));
    // The server's choice is taken like any choice: recorded, and written back as an update.
    EXPECT_EQ(backend->calls, (QStringList{"profile", "list u1", "syncLast a2", "update a2 u1"}));

    // The same last choice again: the selection is left alone and nothing is written.
    backend->calls.clear();
    // lastChosen is still a2, which is now also the selection, so the "syncLast" and "update"
    // lines of the first reload must not appear again.
    ASSERT_TRUE(testsupport::await(storefront->getUserDeliveryAreas(true)));
    EXPECT_EQ(backend->calls, (QStringList{"profile", "list u1"}));

    // A failed load keeps the list.
    backend->listed.reset();
    // The load still returns a value after the failure: the two addresses from the reload before,
    // not an empty list.
    auto kept = testsupport::await(storefront->getUserDeliveryAreas(true));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), 2u);
}

} // namespace

namespace {

// Signed in under a business profile: the business's own addresses are read for its owner and
// administrators only; a member of staff asks for none (the back end refuses them the list).
// Under the customer profile the list is the user's own, whatever the role.
TEST_F(OptionDataTest, ABusinessProfileReadsTheBusinessesAddressesOnlyForThoseWhoKeepThem)
{
    // An empty calls list means that not even the profile is refreshed. In the others, the id
    // after "list" tells whose addresses are read: b1 for the business, u1 for the user.
    struct Case {
        const char* role;
        const char* profile;
        QStringList calls;
    };
    // CASHIER appears under both profiles to show that the role alone does not decide.
    const Case cases[] = {
        {"SUPER_ADMIN", "business", {"profile", "list b1"}},
        {"ADMIN", "business", {"profile", "list b1"}},
        {"CASHIER", "business", {}},
        {"DELIVERY_PERSON", "business", {}},
        {"CASHIER", "user", {"profile", "list u1"}},
    };
    for (const Case& c : cases) {
        // The session is filled by hand because signIn sets no role and fixes the profile state to
        // "user". The controller is not removed between cases, so role and profile must be read
        // anew on each load, not remembered from the first one.
        User u = User::empty();
        u.id = QStringLiteral("u1");
        u.role = QString::fromLatin1(c.role);
        session->user = u;
        session->profileState = QString::fromLatin1(c.profile);
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral("b1");
        session->business = b;
        backend->calls.clear();
        // lastChosen stays unset in this test, so no choice is taken over and the expected calls
        // end with the listing.
        backend->listed = std::vector<ShippingAddress>{address("a1", "Mall Road")};
        auto storefront = CustomBaseController::instance()->shippingAddressController();
        // The load must finish with a value for staff as well, although it asks the back end for
        // nothing.
        ASSERT_TRUE(testsupport::await(storefront->getUserDeliveryAreas(true)));
        EXPECT_EQ(backend->calls, c.calls) << c.role << " on the " << c.profile << " profile";
    }
}

} // namespace
