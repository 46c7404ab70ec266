// The address form pages and the address selection over the fake back end: what a new address is
// prefilled with, what Save refuses and says, what reaches the back end and what the page closes
// with; the selection's choice, its delivery check and its add form.
#include "app/base/json/json_map.h"
#include "app/core/session/shared_pref_query.h"
#include "app/modules/addresses/form/create_update_shipping_address_controllers.h"
#include "app/modules/addresses/select/select_shipping_address_morvessa_controller.h"
#include "app/modules/base/controller_dialogs.h"
#include "core/session_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace shipping_address_forms_test {

using testsupport::ScriptedReply;

// Answers every dialog with its button and keeps the success messages.
struct RecordingDialogs final : ControllerDialogs {
    // Grows by one entry per success dialog and is not reset between table rows, so a test that
    // loops over rows has to clear it before each one.
    QStringList successes;
    // Answers at once without suspending, so a controller that awaits the dialog carries on within
    // the same call.
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return true; }
    QCoro::Task<bool> success(QString, QString message, QString) override
    {
        successes << message;
        co_return true;
    }
};

// Holds a signed-in customer, one dialog recorder and the list of close results, all shared by the
// forms a test builds. The scripted back end and the toasts come from the base fixture. Since this
// state outlives a table row, loops clear what they count before each form.
class ShippingAddressFormsTest : public sessiontest::SessionOverBox {
protected:
    void SetUp() override
    {
        SessionOverBox::SetUp();
        User u = User::empty();
        u.id = QStringLiteral("u1");
        u.name = QStringLiteral("Sara Khan");
        // Stored with its dial code. The form is expected to show it as 3001112223 and to send it
        // as +923001112223 again.
        u.phoneNo = QStringLiteral("+923001112223");
        u.role = QStringLiteral("CUSTOMER");
        Session::storeLoggedInUser(u);
        Session::userLoginInState().set(true);
        // The default state decides whose profile fills a new address. The prefill test sets it
        // again for each row, to "user" or "business".
        SharedPrefQuery::setDefaultState(QStringLiteral("user"));
    }

    // With no value for saveOnServer the key is left out of the map altogether, which is not the
    // same as storing false.
    static fw::ArgMap args(bool create, std::optional<bool> saveOnServer, ShippingAddress address)
    {
        fw::ArgMap a;
        a[QStringLiteral("isCreate")] = create;
        if (saveOnServer)
            a[QStringLiteral("isRequiredToSaveOnServer")] = *saveOnServer;
        a[QStringLiteral("shippingAddress")] = std::move(address);
        return a;
    }
    // A form whose close is kept here.
    std::shared_ptr<CreateUpdateShippingAddressMorvessaController> plainForm(fw::ArgMap arguments)
    {
        // The close callback captures the fixture by pointer, so a form must not close after the
        // fixture is gone. A form that closes twice adds two entries, which the size checks on the
        // list catch.
        return std::make_shared<CreateUpdateShippingAddressMorvessaController>(dialogs, std::any(std::move(arguments)),
                                                                               [this](std::any r) { closed.push_back(r); });
    }
    // Returns the customer form through the base type, so a table can run both kinds of form
    // through the same steps. The charges setting is handed over as a callback that gives this
    // row's fixed answer.
    std::shared_ptr<CreateUpdateShippingAddressMorvessaController> customerForm(fw::ArgMap arguments, bool standard)
    {
        return std::make_shared<CreateUpdateShippingAddressForCustomerMorvessaController>(
            dialogs, std::any(std::move(arguments)), [standard] { return standard; },
            [this](std::any r) { closed.push_back(r); });
    }
    // A place as the place picker answers it.
    static PickResult bluePlace()
    {
        PickResult p;
        p.formattedAddress = QStringLiteral("Blue Area, Jinnah Avenue, Islamabad");
        p.location = GeoCoordinates{33.7104, 73.0598};
        // The city is looked up by component type. The locality entry also carries a second type,
        // so the lookup has to match one type among several. For this place it gives "Islamabad",
        // and "Pakistan" as the country.
        p.addressComponents = {{QStringLiteral("Islamabad"), {QStringLiteral("locality"), QStringLiteral("political")}},
                               {QStringLiteral("Pakistan"), {QStringLiteral("country")}}};
        return p;
    }
    // A missing close makes at() throw, which fails the test. A close without an address under the
    // key gives an empty optional, so callers check it before reading.
    std::optional<ShippingAddress> closedAddress(size_t i) const
    {
        return fw::argValue<ShippingAddress>(closed.at(i), QStringLiteral("shippingAddress"));
    }

    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    // One entry per close, in order. Its size shows whether a form closed, and how often.
    std::vector<std::any> closed;
};

// The fields are read straight after construction with nothing awaited in between, so the
// prefilling has to be complete when the constructor returns.
TEST_F(ShippingAddressFormsTest, ANewAddressIsPrefilledFromTheProfileThatWillHoldIt)
{
    Business shop = Business::empty(BusinessConfigDefaults::builtIn());
    shop.id = QStringLiteral("b1");
    shop.name = QStringLiteral("Demo Grill House");
    // Written without the plus sign on purpose: 923214445556 still has to lose its dial code and
    // show as 3214445556.
    shop.phoneNo = QStringLiteral("923214445556");
    // The passed address carries an owner, name and phone unlike those of either profile. Seeing
    // "Someone Else" proves the passed values were kept, and seeing another value, or a blank,
    // proves they were replaced.
    ShippingAddress passed = ShippingAddress::empty();
    passed.fullName = QStringLiteral("Someone Else");
    passed.contactNo = QStringLiteral("+923330000000");
    passed.linkedWithId = QStringLiteral("other");
    struct Case {
        const char* name;
        const char* state;
        bool customerForm;
        bool create;
        bool saveOnServer;
        const char* owner;
        const char* fullName;
        const char* phoneShown; // without its dial code
    };
    // The third and fifth rows differ just in the form. Both are new business addresses with
    // saving off, yet the plain form blanks owner, name and phone, while the customer form takes
    // them from the business b1.
    const Case cases[] = {
        {"user, new", "user", false, true, false, "u1", "Sara Khan", "3001112223"},
        {"business, new, saved on the server", "business", false, true, true, "b1", "Demo Grill House", "3214445556"},
        {"business, new, only handed back: nobody's yet", "business", false, true, false, "", "", ""},
        {"editing keeps the passed address", "user", false, false, true, "other", "Someone Else", "3330000000"},
        {"customer form, business, new: the business whatever the opener asked", "business", true, true, false, "b1",
         "Demo Grill House", "3214445556"},
    };
    for (const Case& row : cases) {
        SharedPrefQuery::setDefaultState(QString::fromLatin1(row.state));
        // The business profile as the session shows it.
        std::optional<testsupport::Registered<SessionView, testsupport::FakeSessionView>> view;
        if (QLatin1String(row.state) == QLatin1String("business")) {
            // Declared before the form, so at the end of a row the local form goes first and the
            // view it may read goes after it. User rows leave the optional empty and register no
            // view.
            view.emplace();
            (*view)->business = shop;
            (*view)->profileState = QString::fromLatin1(row.state);
        }
        const fw::ArgMap a = args(row.create, row.saveOnServer, passed);
        auto c = row.customerForm ? customerForm(a, false) : plainForm(a);
        EXPECT_EQ(c->shippingAddress.linkedWithId, QString::fromLatin1(row.owner)) << row.name;
        EXPECT_EQ(c->fields->name.text.value(), QString::fromLatin1(row.fullName)) << row.name;
        EXPECT_EQ(c->fields->phone.text.value(), QString::fromLatin1(row.phoneShown)) << row.name;
    }
    // No arguments at all: an edit of a new blank address, kept only.
    auto bare = std::make_shared<CreateUpdateShippingAddressMorvessaController>(dialogs, std::any{});
    EXPECT_FALSE(bare->isCreate);
    EXPECT_FALSE(bare->isRequiredToSaveOnServer);
    EXPECT_TRUE(bare->shippingAddress.id.isEmpty());
}

// Each row starts from a form that is complete, changes it through its edit, then saves. A refusal
// must show exactly one error, send no request and leave the page open.
TEST_F(ShippingAddressFormsTest, SaveRefusesWhatIsMissingAndSaysWhy)
{
    struct Case {
        const char* name;
        bool customer;
        bool standard;
        // Runs after the place is applied and before Save. The lambdas in the table take auto&,
        // and storing them here fixes their parameter to the base controller type.
        std::function<void(CreateUpdateShippingAddressMorvessaController&)> edit;
        const char* toast; // empty: saved
    };
    const Case cases[] = {
        {"no name", false, false, [](auto& c) { c.fields->name.text.set(QString()); }, "Please input and then proceed"},
        {"no address", true, true, [](auto& c) { c.fields->address.text.set(QString()); }, "Please input and then proceed"},
        {"no point", false, false,
         [](auto& c) {
             // The same place is applied a second time, now without its point. The point from the
             // first pick, 33.7104 and 73.0598, must be cleared by this, or Save would go through
             // with a stale location.
             PickResult nowhere = bluePlace();
             nowhere.location.reset();
             c.applyPickedPlace(nowhere);
         },
         "Please select address and then proceed"},
        {"half a point", true, false, [](auto& c) { c.shippingAddress.longitude.clear(); },
         "Please select address and then proceed"},
        {"a number that is not a phone number", false, false, [](auto& c) { c.fields->phone.text.set(QStringLiteral("12345")); },
         "Enter a valid phone number"},
        {"a number that is not a mobile number", true, false,
         [](auto& c) { c.fields->phone.text.set(QStringLiteral("2001112223")); }, "Enter a valid phone number"},
        {"the name is checked before the point", false, false,
         [](auto& c) {
             // Both the name and the point are missing, but a single message is expected. That
             // pins the order of the checks and shows that Save stops at the first failure.
             c.fields->name.text.set(QString());
             c.shippingAddress.latitude.clear();
         },
         "Please input and then proceed"},
        {"standard charges: no point needed", true, true,
         [](auto& c) {
             // The point is cleared in full, as no other row does on the customer form with
             // standard charges, and the save still has to succeed.
             c.shippingAddress.latitude.clear();
             c.shippingAddress.longitude.clear();
         },
         ""},
    };
    // Set once, before the loop. Just the last row has an empty toast, so it is the one row that
    // should use this reply.
    backend.on("POST", "/api/v1/shipping-addresses", ScriptedReply::json(201, R"({"success":true,"data":{"id":"a-new"}})"));
    for (const Case& row : cases) {
        toasts.clear();
        closed.clear();
        // Forgets the requests seen so far but must leave the scripted replies in place, because
        // the last row still needs the POST reply set before the loop.
        backend.clearRequests();
        const fw::ArgMap a = args(true, true, ShippingAddress::empty());
        auto c = row.customer ? customerForm(a, row.standard) : plainForm(a);
        // Gives the form its address and point. Name and phone are already there from the
        // signed-in user, so without the edit below the form could be saved.
        c->applyPickedPlace(bluePlace());
        row.edit(*c);
        testsupport::await(c->handleSaveClick());
        const bool saved = QString::fromLatin1(row.toast).isEmpty();
        // Compares the whole list of error toasts, so a second message after the expected one
        // fails the row too.
        EXPECT_EQ(toastTexts(fw::ToastKind::Error), saved ? QStringList{} : QStringList{QString::fromLatin1(row.toast)})
            << row.name;
        EXPECT_EQ(backend.requestsTo("POST", "/api/v1/shipping-addresses").size(), saved ? 1u : 0u) << row.name;
        EXPECT_EQ(closed.size(), saved ? 1u : 0u) << row.name;
    }
}

TEST_F(ShippingAddressFormsTest, TheMapFillsThePointAndAddressOrReplacesTheWholeAddress)
{
    // A picked place: its point as the shortest text that reads back the same, its address,
    // and the city from the locality or else the sublocality.
    struct Case {
        const char* name;
        PickResult place;
        const char* latitude;
        const char* longitude;
        const char* city;
        const char* country;
    };
    // Keeps the formatted address of the first place but has a new point and a single component.
    // With no locality the city falls back to "F-7", and with no country component the country is
    // blank.
    PickResult sub = bluePlace();
    sub.location = GeoCoordinates{33.5, -73.125};
    sub.addressComponents = {{QStringLiteral("F-7"), {QStringLiteral("sublocality_level_1")}}};
    PickResult bare;
    // As a double, 0.1 + 0.2 is 0.30000000000000004. Shortening it to "0.3" would read back as a
    // different number, so this value catches a conversion that drops digits.
    bare.location = GeoCoordinates{0.1 + 0.2, 73.0712};
    const Case cases[] = {
        {"a place in a city", bluePlace(), "33.7104", "73.0598", "Islamabad", "Pakistan"},
        {"only a sublocality, no country", sub, "33.5", "-73.125", "F-7", ""},
        {"no address, no components", bare, "0.30000000000000004", "73.0712", "", ""},
    };
    for (const Case& row : cases) {
        // The old city, Lahore, must go even when the new place has no city: the third row expects
        // a blank one. The id and the street are not part of a place and must survive the pick.
        ShippingAddress kept = ShippingAddress::empty();
        kept.id = QStringLiteral("a-kept");
        kept.city = QStringLiteral("Lahore");
        kept.street = QStringLiteral("Canal Road");
        auto c = plainForm(args(false, true, kept));
        c->applyPickedPlace(row.place);
        EXPECT_EQ(c->shippingAddress.latitude, QLatin1String(row.latitude)) << row.name;
        EXPECT_EQ(c->shippingAddress.longitude, QLatin1String(row.longitude)) << row.name;
        EXPECT_EQ(c->shippingAddress.city, QLatin1String(row.city)) << row.name;
        EXPECT_EQ(c->shippingAddress.country, QLatin1String(row.country)) << row.name;
        EXPECT_EQ(c->shippingAddress.address, row.place.formattedAddress) << row.name;
        EXPECT_EQ(c->fields->address.text.value(), row.place.formattedAddress) << row.name;
        EXPECT_EQ(c->shippingAddress.id, QStringLiteral("a-kept")) << row.name << ": the same address";
        EXPECT_EQ(c->shippingAddress.street, QStringLiteral("Canal Road")) << row.name;
    }

    // A previous address becomes the form's address, its id and owner included; the typed name
    // and phone are written into it on Save.
    backend.on("PUT", "/api/v1/shipping-addresses/a-prev",
               ScriptedReply::json(200, R"({"success":true,"data":{"id":"a-prev"}})"));
    // The address being edited and the previous one have different ids, so the path of the PUT
    // shows which of them the form took over.
    ShippingAddress editing = ShippingAddress::empty();
    editing.id = QStringLiteral("a-kept");
    editing.linkedWithId = QStringLiteral("u1");
    editing.fullName = QStringLiteral("Sara Khan");
    editing.contactNo = QStringLiteral("+923001112223");
    editing.address = QStringLiteral("House 4");
    editing.latitude = QStringLiteral("33.1");
    editing.longitude = QStringLiteral("73.1");
    auto c = plainForm(args(false, true, editing));
    // Has no name or phone of its own. The ones found in the request body can therefore have come
    // just from the form's fields.
    ShippingAddress previous = ShippingAddress::empty();
    previous.id = QStringLiteral("a-prev");
    previous.linkedWithId = QStringLiteral("u1");
    previous.address = QStringLiteral("Plaza 2, Blue Area");
    previous.label = QStringLiteral("Office");
    previous.latitude = QStringLiteral("33.7104");
    previous.longitude = QStringLiteral("73.0598");
    c->applyPreviousAddress(previous);
    EXPECT_EQ(c->fields->address.text.value(), QStringLiteral("Plaza 2, Blue Area"));
    EXPECT_EQ(c->fields->name.text.value(), QStringLiteral("Sara Khan")) << "the name shown stays";
    // Typed without the dial code. Save puts it back, so the body is expected to hold
    // +923334445556.
    c->fields->phone.text.set(QStringLiteral("3334445556"));
    testsupport::await(c->handleSaveClick());
    // A PUT to the old id would write the previous address over the record that was first opened.
    EXPECT_TRUE(backend.requestsTo("PUT", "/api/v1/shipping-addresses/a-kept").empty());
    const auto sent = backend.requestsTo("PUT", "/api/v1/shipping-addresses/a-prev");
    // The error toasts are added to the failure text, so a save stopped by a check on the form
    // shows its reason. The assert also guards the read of the first request below.
    ASSERT_EQ(sent.size(), 1u) << toastTexts(fw::ToastKind::Error).join(u'|').toStdString();
    const auto body = boost::json::parse(sent[0].body).as_object();
    EXPECT_EQ(body.at("fullName").as_string(), "Sara Khan");
    EXPECT_EQ(body.at("contactNo").as_string(), "+923334445556");
    EXPECT_EQ(body.at("address").as_string(), "Plaza 2, Blue Area");
    EXPECT_EQ(body.at("label").as_string(), "Office");
    EXPECT_EQ(body.at("latitude").as_string(), "33.7104");
}

TEST_F(ShippingAddressFormsTest, ThePhoneFieldShowsTheNationalNumberAndTakesOnlyDigitsAndPoints)
{
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Three ways to store one number. The first two lose +92 or 92, and the third has no dial code
    // and must come through unchanged.
    const Case cases[] = {{"+923001112223", "3001112223"}, {"923001112223", "3001112223"}, {"3001112223", "3001112223"}};
    for (const Case& row : cases) {
        ShippingAddress a = ShippingAddress::empty();
        a.contactNo = QString::fromLatin1(row.stored);
        auto c = plainForm(args(false, false, a));
        EXPECT_EQ(c->fields->phone.text.value(), QLatin1String(row.shown)) << row.stored;
    }
    auto c = plainForm(args(false, false, ShippingAddress::empty()));
    // Goes through the field's input path, as typing does. The hyphen, the space and the letter
    // are dropped and the point stays, so "300-111 2a2.23" becomes "30011122.23".
    c->fields->phone.input(QStringLiteral("300-111 2a2.23"));
    EXPECT_EQ(c->fields->phone.text.value(), QStringLiteral("30011122.23"));
}

TEST_F(ShippingAddressFormsTest, ASavedAddressReachesTheBackEndAndThePageClosesWithIt)
{
    struct Case {
        const char* name;
        bool customer;
        bool standard;
        bool create;
        bool saveOnServer;
        // Picks the reply to the POST: 201 creates the address and any other value refuses it. The
        // PUT answers 200 whatever stands here, and the row with 0 should send nothing.
        int status;
        const char* method; // the request expected; empty: none
        const char* success;
        bool closes;
        // False means that the close result has no "result" flag at all, not that the flag is
        // false.
        bool resultTrue;
    };
    // The last row passes false for saving on the server and still expects a POST, because the
    // customer form saves whatever its opener asked. The plain form with the same flags, one row
    // above, sends nothing.
    const Case cases[] = {
        {"new, saved", false, false, true, true, 201, "POST", "Record added successfully", true, true},
        {"edited, saved", false, false, false, true, 200, "PUT", "Record has been updated successfully", true, true},
        {"refused: the form stays open", false, false, true, true, 400, "POST", "", false, false},
        {"only handed back: a local id, nothing sent", false, false, true, false, 0, "", "", true, false},
        {"customer form, standard charges: the point is dropped", true, true, true, false, 201, "POST",
         "Record added successfully", true, true},
    };
    for (const Case& row : cases) {
        toasts.clear();
        closed.clear();
        dialogs->successes.clear();
        backend.clearRequests();
        // Scripted inside the loop because the answer depends on the row.
        backend.on("POST", "/api/v1/shipping-addresses",
                   row.status == 201 ? ScriptedReply::json(201, R"({"success":true,"data":{"id":"a-created"}})")
                                     : ScriptedReply::json(400, R"({"success":false,"message":"Address refused"})"));
        backend.on("PUT", "/api/v1/shipping-addresses/a-kept",
                   ScriptedReply::json(200, R"({"success":true,"data":{"id":"a-kept"}})"));
        // What the form does not ask (the street, the label) stays as the address held it.
        ShippingAddress passed = ShippingAddress::empty();
        passed.street = QStringLiteral("Jinnah Avenue");
        passed.label = QStringLiteral("Office");
        // New addresses get owner, name and phone from the signed-in user. An edited one must
        // bring its own, as nothing is prefilled for it.
        if (!row.create) {
            passed.id = QStringLiteral("a-kept");
            passed.linkedWithId = QStringLiteral("u1");
            passed.fullName = QStringLiteral("Sara Khan");
            passed.contactNo = QStringLiteral("+923001112223");
        }
        const fw::ArgMap a = args(row.create, row.saveOnServer, passed);
        auto c = row.customer ? customerForm(a, row.standard) : plainForm(a);
        c->applyPickedPlace(bluePlace());
        // With standard charges the address is typed, and kept trimmed.
        if (row.standard)
            c->fields->address.text.set(QStringLiteral("  House 4, Street 9  "));
        // The typed text replaces the one from the picked place, and its outer spaces are gone by
        // the time it is sent. City and country still come from the place.
        const QString addressSent =
            row.standard ? QStringLiteral("House 4, Street 9") : QStringLiteral("Blue Area, Jinnah Avenue, Islamabad");
        testsupport::await(c->handleSaveClick());

        const QString method = QString::fromLatin1(row.method);
        const auto sent = method == QLatin1String("POST") ? backend.requestsTo("POST", "/api/v1/shipping-addresses")
                                                          : backend.requestsTo("PUT", "/api/v1/shipping-addresses/a-kept");
        ASSERT_EQ(sent.size(), method.isEmpty() ? 0u : 1u) << row.name;
        // Counts both routes together, so a form that sends the wrong verb, or sends both, is
        // caught as well.
        EXPECT_EQ(backend.requestsTo("POST", "/api/v1/shipping-addresses").size()
                      + backend.requestsTo("PUT", "/api/v1/shipping-addresses/a-kept").size(),
                  method.isEmpty() ? 0u : 1u)
            << row.name;
        if (!sent.empty()) {
            const auto body = boost::json::parse(sent[0].body).as_object();
            EXPECT_EQ(body.at("linkedWithId").as_string(), "u1") << row.name;
            EXPECT_EQ(body.at("contactNo").as_string(), "+923001112223") << row.name;
            EXPECT_EQ(body.at("street").as_string(), "Jinnah Avenue") << row.name;
            EXPECT_EQ(body.at("city").as_string(), "Islamabad") << row.name;
            EXPECT_EQ(body.at("label").as_string(), "Office") << row.name;
            EXPECT_EQ(QString::fromStdString(std::string(body.at("address").as_string())), addressSent) << row.name;
            EXPECT_EQ(body.at("country").as_string(), "Pakistan") << row.name;
            EXPECT_FALSE(body.contains("createdDate")) << row.name;
            if (method == QLatin1String("POST")) {
                EXPECT_FALSE(body.contains("id")) << row.name;
            }
            // With standard charges both keys are still sent, with empty strings as values.
            // Leaving them out would make at() throw.
            EXPECT_EQ(body.at("latitude").as_string(), row.standard ? "" : "33.7104") << row.name;
            EXPECT_EQ(body.at("longitude").as_string(), row.standard ? "" : "73.0598") << row.name;
        }
        EXPECT_EQ(dialogs->successes,
                  QString::fromLatin1(row.success).isEmpty() ? QStringList{} : QStringList{QString::fromLatin1(row.success)})
            << row.name;
        ASSERT_EQ(closed.size(), row.closes ? 1u : 0u) << row.name;
        // After a refusal the server's own message is the toast and the fields keep their text, so
        // the user can correct it and save again. There is no close result to read, hence the
        // continue.
        if (!row.closes) {
            EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("Address refused")}) << row.name;
            EXPECT_EQ(c->fields->phone.text.value(), QStringLiteral("3001112223")) << row.name << ": what was typed stays";
            EXPECT_EQ(c->fields->address.text.value(), addressSent) << row.name;
            continue;
        }
        // This flag is how an opener tells a saved address from one that was just handed back. The
        // address selection reloads its list for the former and not for the latter.
        EXPECT_EQ(fw::argValue<bool>(closed[0], QStringLiteral("result")),
                  row.resultTrue ? std::optional<bool>(true) : std::optional<bool>())
            << row.name;
        const auto address = closedAddress(0);
        ASSERT_TRUE(address) << row.name;
        if (!row.saveOnServer && !row.customer) {
            // A fresh local key, and the instant of the Save.
            EXPECT_EQ(address->id.size(), 36) << row.name;
            EXPECT_TRUE(address->createdDate.isValid()) << row.name;
        } else {
            EXPECT_EQ(address->id, row.create ? QStringLiteral("a-created") : QStringLiteral("a-kept")) << row.name;
        }
        // The server's reply holds nothing but an id, so the street must come from the form's own
        // address, with the new id put into it.
        EXPECT_EQ(address->street, QStringLiteral("Jinnah Avenue")) << row.name;
        EXPECT_EQ(address->latitude, row.standard ? QString() : QStringLiteral("33.7104")) << row.name;
    }
}

// Adds a back end with two addresses, first as a short list and then as single records. A test can
// choose an address from the list and see whether the full record is what comes back.
class AddressSelectionTest : public ShippingAddressFormsTest {
protected:
    void SetUp() override
    {
        ShippingAddressFormsTest::SetUp();
        // The list entries have no street and no point. An address handed back straight from the
        // list would therefore lack the street the single record has.
        backend.on(
            "GET", "/api/v1/shipping-addresses",
            ScriptedReply::json(200,
                                R"({"success":true,"data":{"ShippingAddresses":[)"
                                R"({"id":"a-old","fullName":"Sara Khan","contactNo":"+923001112223","address":"House 1",)"
                                R"("createdDate":"2026-01-01T10:00:00Z"},)"
                                R"({"id":"a-new","fullName":"Office Desk","contactNo":"+923334445556","address":"Plaza 2",)"
                                R"("createdDate":"2026-03-01T10:00:00Z"}]}})"));
        // The whole records, as "Select" reads them.
        backend.on("GET", "/api/v1/shipping-addresses/a-old",
                   ScriptedReply::json(200,
                                       R"({"success":true,"data":{"id":"a-old","fullName":"Sara Khan","address":"House 1",)"
                                       R"("street":"Canal Road","latitude":"","longitude":""}})"));
        // This record does have a point, so an empty latitude in the result shows that the
        // selection dropped it.
        backend.on("GET", "/api/v1/shipping-addresses/a-new",
                   ScriptedReply::json(200,
                                       R"({"success":true,"data":{"id":"a-new","fullName":"Office Desk","address":"Plaza 2",)"
                                       R"("street":"Jinnah Avenue","latitude":"33.7104","longitude":"73.0598"}})"));
    }
    // The restaurant has exactly one area, so "the first area" can be nothing but area-1. The flag
    // switches between standard charges and a check by distance.
    static Business restaurant(bool standard)
    {
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral("b1");
        b.useStandardDeliveryCharges = standard;
        b.areaInfoList.push_back(
            jsonio::JsonMap(boost::json::object{{"id", "area-1"}, {"areaName", "F-7"}, {"deliveryCharges", 150}}));
        return b;
    }
    std::shared_ptr<SelectShippingAddressMorvessaController> selection(Business business, std::any formAnswer = {})
    {
        fw::ArgMap a;
        a[QStringLiteral("selectedBusiness")] = std::move(business);
        a[QStringLiteral("verifyMainArea")] = true;
        return std::make_shared<SelectShippingAddressMorvessaController>(
            dialogs, std::any(std::move(a)), SelectShippingAddressMorvessaController::Options{},
            [this, formAnswer](ShippingAddress blank) -> QCoro::Task<std::any> {
                // The captures live in the lambda handed to the controller, not in the coroutine,
                // so the lambda must exist for as long as the coroutine runs. The tests hold the
                // controller while they await.
                formsOpened.push_back(blank);
                co_return formAnswer;
            },
            [this](std::any r) { closed.push_back(r); });
    }
    std::vector<ShippingAddress> formsOpened;
};

TEST_F(AddressSelectionTest, SelectChecksTheRestaurantDeliversThereAndHandsBackTheWholeAddressWithItsArea)
{
    struct Case {
        const char* name;
        bool standard;
        const char* chosen; // empty: none
        const char* toast;  // empty: closed
        const char* latitudeBack;
    };
    // The second row picks the address that has a point and expects the latitude back empty. The
    // third picks the one with an empty point, which cannot be measured by distance.
    const Case cases[] = {
        {"nothing chosen", false, "", "Please select an option and then proceed", ""},
        {"standard charges: the first area, without the point", true, "a-new", "", ""},
        {"by distance, an address without a point is refused", false, "a-old",
         "The restaurant does not deliver to selected address", ""},
    };
    for (const Case& row : cases) {
        toasts.clear();
        closed.clear();
        auto c = selection(restaurant(row.standard));
        testsupport::await(c->fetchDataFromServer(false));
        ASSERT_EQ(c->shippingAddressList.value().size(), 2u) << row.name;
        // An address with an empty id stands for "no choice", here and in the check after the add
        // form.
        EXPECT_TRUE(c->selection.value().id.isEmpty()) << row.name << ": nothing is chosen at first";
        // In the first row the chosen id is empty and matches no address, so select is never
        // called.
        for (const ShippingAddress& a : c->shippingAddressList.value())
            if (a.id == QLatin1String(row.chosen))
                c->select(a);
        // A search that hides the choice keeps it.
        c->filterList(QStringLiteral("no such name"));
        // By now the filter has hidden the whole list. Select therefore has to work from the
        // stored choice and not from the rows still shown.
        testsupport::await(c->handleSelection());
        const QString toast = QString::fromLatin1(row.toast);
        EXPECT_EQ(toastTexts(fw::ToastKind::Error), toast.isEmpty() ? QStringList{} : QStringList{toast}) << row.name;
        ASSERT_EQ(closed.size(), toast.isEmpty() ? 1u : 0u) << row.name;
        if (!toast.isEmpty())
            continue;
        const auto address = closedAddress(0);
        const auto area = fw::argValue<AreaInfo>(closed[0], QStringLiteral("objectSelectedAreaInfo"));
        // Both values are dereferenced below, so the test stops here if either is missing from the
        // close result.
        ASSERT_TRUE(address && area) << row.name;
        EXPECT_EQ(address->id, QLatin1String(row.chosen)) << row.name;
        EXPECT_EQ(address->street, QStringLiteral("Jinnah Avenue")) << row.name << ": the whole record";
        EXPECT_EQ(address->latitude, QLatin1String(row.latitudeBack)) << row.name;
        EXPECT_EQ(area->id, QStringLiteral("area-1")) << row.name;
    }
}

TEST_F(AddressSelectionTest, AnAddedAddressIsLoadedAndChosenAndNothingElseChangesTheList)
{
    // The form's answer carries just an id. The list reply also has "a-new", so the selection can
    // find it there after the reload.
    ShippingAddress added = ShippingAddress::empty();
    added.id = QStringLiteral("a-new");
    struct Case {
        const char* name;
        std::any answer;
        size_t reloads;
        const char* chosen;
    };
    // The first answer is a JSON map and not an argument map, so the selection must cope with an
    // answer of another type. The second has the address but no "result" flag, as when a form just
    // hands an address back, and it must not cause a reload.
    const Case cases[] = {
        {"back from the form", std::any(jsonio::JsonMap(boost::json::object{})), 0, ""},
        {"closed not saved", std::any(fw::ArgMap{{QStringLiteral("shippingAddress"), added}}), 0, ""},
        {"saved", std::any(fw::ArgMap{{QStringLiteral("result"), true}, {QStringLiteral("shippingAddress"), added}}), 1, "a-new"},
    };
    for (const Case& row : cases) {
        formsOpened.clear();
        backend.clearRequests();
        // The list is not fetched before the form opens, so each list request counted below was
        // caused by the form's answer.
        auto c = selection(restaurant(false), row.answer);
        testsupport::await(c->addNewDeliveryAddresss());
        ASSERT_EQ(formsOpened.size(), 1u) << row.name;
        EXPECT_TRUE(formsOpened[0].id.isEmpty()) << row.name << ": a blank address";
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/shipping-addresses").size(), row.reloads) << row.name;
        EXPECT_EQ(c->selection.value().id, QLatin1String(row.chosen)) << row.name;
    }
    // Nobody signed in: nothing is asked.
    Session::storeLoggedInUser(User::empty());
    // Drops the reload made by the "saved" row, which would otherwise count against the check that
    // nothing is asked.
    backend.clearRequests();
    auto c = selection(restaurant(false));
    testsupport::await(c->fetchDataFromServer(true));
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/shipping-addresses").empty());
}

} // namespace shipping_address_forms_test
