// The receiver's address form of the business over the fake back end: how a stored label reads as
// a kind, what Save refuses and says, what reaches the back end (a create, an update, a create
// only for an address the back end no longer knows) and what the form closes with; a saved
// address tapped goes back at once and writes nothing.
#include "app/modules/addresses/addresses_feature.h"
#include "app/modules/addresses/form/business_address_form.h"
#include "app/models/business.h"
#include "core/session_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"

#include <QtWidgets/QLabel>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>

namespace receiver_address_form_test {

using testsupport::ScriptedReply;
using Controller = CreateUpdateShippingAddressForBusinessMorvessaController;

// Tests build the form's controller directly and read the traces it leaves: the requests the fake
// back end recorded, the toasts, and the results handed to the close callback. Tests that loop
// over rows clear the traces they count between rows, since the counts are meant for one row
// alone.
class ReceiverAddressFormTest : public sessiontest::SessionOverBox {
protected:
    void SetUp() override
    {
        SessionOverBox::SetUp();
        setCharges(false);
    }
    // Puts a new session view in place with the wanted charge setting. The tests call it before
    // form(), so the controller is built with that business already there.
    void setCharges(bool standard)
    {
        Business shop = Business::empty(BusinessConfigDefaults::builtIn());
        shop.id = QStringLiteral("biz-1");
        shop.useStandardDeliveryCharges = standard;
        view.reset();
        view.emplace();
        (*view)->business = shop;
    }
    // The id makes this a receiver with a record; clearing it gives the walk-in case. The number
    // carries its dialling code, which lets the tests tell the shown form from the sent one.
    static ReceiverInfo ayesha()
    {
        ReceiverInfo r;
        r.id = QStringLiteral("cus-1");
        r.name = QStringLiteral("Ayesha Khan");
        r.phoneNo = QStringLiteral("+923001112233");
        return r;
    }
    // The arguments travel as a map inside std::any. The management flag is added only when asked
    // for, so the other tests run with the key absent. The close callback captures the fixture and
    // appends to closed, so the controller must not close the form after the test has ended.
    std::shared_ptr<Controller> form(ShippingAddress address, ReceiverInfo receiver = ayesha(), bool management = false)
    {
        fw::ArgMap a;
        a[QStringLiteral("shippingAddress")] = std::move(address);
        a[QStringLiteral("receiverInfo")] = std::move(receiver);
        if (management)
            a[QStringLiteral("customerManagementMode")] = true;
        return std::make_shared<Controller>(std::any(std::move(a)), [this](std::any r) { closed.push_back(std::move(r)); });
    }
    // Adds the address text, the city and the point to the name and number the form takes from the
    // receiver, which together make a form that can be saved. The values are set straight into the
    // fields, not keyed through input().
    static void fillPlace(receiver_address_form::Fields& f)
    {
        f.address.text.set(QStringLiteral("House 12, Street 4"));
        f.city = QStringLiteral("Islamabad");
        f.latitude.text.set(QStringLiteral("33.721"));
        f.longitude.text.set(QStringLiteral("73.056"));
    }
    // Use only after checking the size of closed: at() throws when the form has not closed that
    // often.
    std::optional<ShippingAddress> closedAddress(size_t i) const
    {
        return fw::argValue<ShippingAddress>(closed.at(i), QStringLiteral("shippingAddress"));
    }
    size_t writes() const
    {
        // Creates go to one path and are counted by it; an update's path ends in the address's id,
        // so updates are counted by method on whatever path.
        size_t n = backend.requestsTo("POST", "/api/v1/shipping-addresses").size();
        for (const auto& r : backend.requests())
            n += r.method == "PUT" ? 1 : 0;
        return n;
    }

    std::optional<testsupport::Registered<SessionView, testsupport::FakeSessionView>> view;
    std::vector<std::any> closed;
};

TEST_F(ReceiverAddressFormTest, AStoredLabelReadsAsItsKindAndTheContactAsTheReceivers)
{
    struct Case {
        const char* stored;
        const char* kind;
        const char* custom;
    };
    // Kinds are matched without regard to case and outer spaces: "HOME" is home and "work " is
    // work. An empty label falls back to home. Other text becomes the kind other with the trimmed
    // text beside it, so " Parents " gives "Parents", while a stored "other" is the bare kind and
    // leaves the text empty.
    const Case cases[] = {
        {"HOME", "home", ""}, {"", "home", ""}, {"work ", "work", ""}, {" Parents ", "other", "Parents"}, {"other", "other", ""},
    };
    for (const Case& row : cases) {
        ShippingAddress a = ShippingAddress::empty();
        a.label = QString::fromLatin1(row.stored);
        auto c = form(a);
        EXPECT_EQ(c->fields->labelType.value(), QString::fromLatin1(row.kind)) << row.stored;
        EXPECT_EQ(c->fields->customLabel.text.value(), QString::fromLatin1(row.custom)) << row.stored;
    }
    // A new address takes the receiver as its owner, its name and its number (shown without the
    // dialling code).
    auto c = form(ShippingAddress::empty());
    EXPECT_EQ(c->shippingAddress.linkedWithId, QStringLiteral("cus-1"));
    EXPECT_EQ(c->fields->name.text.value(), QStringLiteral("Ayesha Khan"));
    EXPECT_EQ(c->fields->phone.text.value(), QStringLiteral("3001112233"));
    // Save is not offered on the saved addresses' tab.
    c->selectTab(Controller::kSavedTab);
    EXPECT_FALSE(c->saveShown.value());
    c->selectTab(Controller::kNewAddressTab);
    EXPECT_TRUE(c->saveShown.value());
}

TEST_F(ReceiverAddressFormTest, SaveRefusesWhatIsMissingAndSaysWhy)
{
    struct Case {
        const char* name;
        bool standard;
        std::function<void(receiver_address_form::Fields&)> edit;
        const char* toast; // empty: saved
        bool walkIn = false;
    };
    // A lone minus is not an empty field, so it gets the range message and not the one for missing
    // input; 180.5 lies just past the limit of 180. The last row clears both coordinates and still
    // saves, because a standard charge does not depend on them.
    const Case cases[] = {
        {"no address", false, [](auto& f) { f.address.text.set(QString()); }, "Please input and then proceed"},
        {"no point where the price depends on it", false, [](auto& f) { f.longitude.text.set(QString()); },
         "Please input and then proceed"},
        {"a latitude typed as a lone minus", false, [](auto& f) { f.latitude.text.set(QStringLiteral("-")); },
         "Enter a valid latitude between -90 and 90."},
        {"a longitude out of range", false, [](auto& f) { f.longitude.text.set(QStringLiteral("180.5")); },
         "Enter a valid longitude between -180 and 180."},
        {"another label without its text", false, [](auto& f) { f.labelType.set(QStringLiteral("other")); },
         "Please input and then proceed"},
        {"a number that is not a phone number", false, [](auto& f) { f.phone.text.set(QStringLiteral("12345")); },
         "Enter a valid phone number"},
        {"a walk-in receiver has no record to keep it", false, [](auto&) {},
         "Select a customer first, then add delivery address.", true},
        {"standard charges: no point needed", true,
         [](auto& f) {
             f.latitude.text.set(QString());
             f.longitude.text.set(QString());
         },
         ""},
    };
    // Scripted once for the whole loop. Only the last row gets as far as a create, so this reply
    // must outlast the clearRequests of the rows before it.
    backend.on("POST", "/api/v1/shipping-addresses", ScriptedReply::json(201, R"({"success":true,"data":{"id":"a-new"}})"));
    for (const Case& row : cases) {
        toasts.clear();
        closed.clear();
        backend.clearRequests();
        setCharges(row.standard);
        ReceiverInfo receiver = ayesha();
        if (row.walkIn)
            receiver.id.clear();
        auto c = form(ShippingAddress::empty(), receiver);
        fillPlace(*c->fields);
        // Applied after fillPlace, which would otherwise put the removed value back. The walk-in
        // row edits nothing: its complete form is refused for the receiver alone.
        row.edit(*c->fields);
        testsupport::await(c->handleSaveClick());
        // One flag drives all three checks: a save gives no error toast, one write and one
        // closing; a refusal gives the row's toast, no write and no closing. Comparing the whole
        // list also catches a second message.
        const bool saved = QString::fromLatin1(row.toast).isEmpty();
        EXPECT_EQ(toastTexts(fw::ToastKind::Error), saved ? QStringList{} : QStringList{QString::fromLatin1(row.toast)})
            << row.name;
        EXPECT_EQ(writes(), saved ? 1u : 0u) << row.name;
        EXPECT_EQ(closed.size(), saved ? 1u : 0u) << row.name;
    }
}

TEST_F(ReceiverAddressFormTest, TheAddressIsStoredUnderTheReceiverAndTheFormClosesWithTheStoredRecord)
{
    struct Case {
        const char* name;
        const char* id; // the address passed in
        int putStatus;  // the update's answer, when one is sent
        size_t puts;
        size_t posts;
        bool closes;
        const char* closedId;
    };
    // An empty id and the id in UUID form lead straight to a create. "a-kept" is tried as an
    // update first: a 404 is followed by a create, so one PUT and one POST, while a 422 ends the
    // save after the PUT. A putStatus of 0 marks the rows that expect no update.
    const Case cases[] = {
        {"new: created", "", 0, 0, 1, true, "a-created"},
        {"a local id the back end never stored: created", "6f1c2c1e-5b0a-4d5e-9a53-0c8e2a4b7d10", 0, 0, 1, true, "a-created"},
        {"known: updated", "a-kept", 200, 1, 0, true, "a-kept"},
        {"no longer known to the back end: created anew", "a-kept", 404, 1, 1, true, "a-created"},
        {"refused as invalid: not made a second time", "a-kept", 422, 1, 0, false, ""},
    };
    for (const Case& row : cases) {
        toasts.clear();
        closed.clear();
        backend.clearRequests();
        backend.on("POST", "/api/v1/shipping-addresses",
                   ScriptedReply::json(201, R"({"success":true,"data":{"id":"a-created","address":"House 12, Street 4"}})"));
        backend.on(
            "PUT", "/api/v1/shipping-addresses/a-kept",
            row.putStatus == 200
                ? ScriptedReply::json(200, R"({"success":true,"data":{"id":"a-kept","address":"House 12, Street 4"}})")
                : row.putStatus == 404
                ? ScriptedReply::json(404, R"({"success":false,"code":"NOT_FOUND","message":"This address was not found."})")
                : ScriptedReply::json(422, R"({"success":false,"code":"VALIDATION_ERROR","message":"Address refused"})"));
        ShippingAddress passed = ShippingAddress::empty();
        passed.id = QString::fromLatin1(row.id);
        // Parts of the address the form does not ask for.
        passed.street = QStringLiteral("Bhitai Road");
        passed.deliveryInstruction = QStringLiteral("Ring twice");
        auto c = form(passed);
        fillPlace(*c->fields);
        c->fields->labelType.set(QStringLiteral("work"));
        testsupport::await(c->handleSaveClick());
        const auto posts = backend.requestsTo("POST", "/api/v1/shipping-addresses");
        const auto puts = backend.requestsTo("PUT", "/api/v1/shipping-addresses/a-kept");
        EXPECT_EQ(puts.size(), row.puts) << row.name;
        ASSERT_EQ(posts.size(), row.posts) << row.name;
        // The 404 row sends both requests, so both bodies are checked: the create after a failed
        // update must carry the same fields, the untouched street and instruction among them. In
        // the other rows one list is empty and is skipped.
        for (const auto& sent : {posts, puts}) {
            if (sent.empty())
                continue;
            const auto body = boost::json::parse(sent[0].body).as_object();
            EXPECT_EQ(body.at("linkedWithId").as_string(), "cus-1") << row.name;
            EXPECT_EQ(body.at("fullName").as_string(), "Ayesha Khan") << row.name;
            // The form shows this number as 3001112233, yet the dialling code must be back in what
            // is sent.
            EXPECT_EQ(body.at("contactNo").as_string(), "+923001112233") << row.name;
            EXPECT_EQ(body.at("street").as_string(), "Bhitai Road") << row.name << ": kept as the address held it";
            EXPECT_EQ(body.at("deliveryInstruction").as_string(), "Ring twice") << row.name;
            EXPECT_EQ(body.at("address").as_string(), "House 12, Street 4") << row.name;
            EXPECT_EQ(body.at("city").as_string(), "Islamabad") << row.name;
            EXPECT_EQ(body.at("latitude").as_string(), "33.721") << row.name;
            EXPECT_EQ(body.at("longitude").as_string(), "73.056") << row.name;
            EXPECT_EQ(body.at("label").as_string(), "Work") << row.name;
        }
        // Holds for the 404 row too, where the address passed in had an id: the new record gets
        // its id from the back end.
        if (!posts.empty()) {
            EXPECT_FALSE(boost::json::parse(posts[0].body).as_object().contains("id")) << row.name << ": made anew";
        }
        ASSERT_EQ(closed.size(), row.closes ? 1u : 0u) << row.name;
        if (row.closes) {
            ASSERT_TRUE(closedAddress(0)) << row.name;
            // The id comes from the reply and not from the address passed in: in the 404 row
            // "a-kept" goes in and "a-created" comes out.
            EXPECT_EQ(closedAddress(0)->id, QString::fromLatin1(row.closedId)) << row.name;
        } else {
            // The refusal is said, and the form stays open with what was typed.
            EXPECT_EQ(toastTexts(fw::ToastKind::Error).size(), 1u) << row.name;
            EXPECT_EQ(c->fields->address.text.value(), QStringLiteral("House 12, Street 4")) << row.name;
        }
    }
}

TEST_F(ReceiverAddressFormTest, ASavedAddressTappedGoesBackAtOnceWithoutAWrite)
{
    // The older address comes first in the reply, so a list kept in the reply's order would fail
    // the newest-first check below: March has to stand before January.
    backend.on(
        "GET", "/api/v1/shipping-addresses",
        ScriptedReply::json(
            200,
            R"({"success":true,"data":{"ShippingAddresses":[)"
            R"({"id":"a-old","address":"Old Street","createdDate":"2026-01-01T10:00:00Z","latitude":"33.7","longitude":"73.0"},)"
            R"({"id":"a-new","address":"New Street","createdDate":"2026-03-01T10:00:00Z","latitude":"33.8","longitude":"73.1"}]}})"));
    for (const bool standard : {false, true}) {
        closed.clear();
        backend.clearRequests();
        setCharges(standard);
        auto c = form(ShippingAddress::empty());
        testsupport::await(c->loadSavedAddressesForReceiver());
        ASSERT_EQ(c->savedAddresses.value().size(), 2u);
        EXPECT_EQ(c->savedAddresses.value().front().id, QStringLiteral("a-new")) << "newest first";
        const auto asked = backend.requestsTo("GET", "/api/v1/shipping-addresses");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].target.find("linkedWithId=cus-1"), std::string::npos) << asked[0].target;
        const ShippingAddress tapped = c->savedAddresses.value().back();
        // Not awaited: the closing is checked straight after the call, which is what going back at
        // once means here.
        c->onSavedAddressTapped(tapped);
        ASSERT_EQ(closed.size(), 1u);
        ASSERT_TRUE(closedAddress(0));
        EXPECT_EQ(closedAddress(0)->id, QStringLiteral("a-old"));
        // With a standard charge the address goes without its point.
        EXPECT_EQ(closedAddress(0)->latitude, standard ? QString() : QStringLiteral("33.7"));
        EXPECT_EQ(writes(), 0u);
    }
    // The customer records' mode offers no saved addresses: nothing is asked.
    backend.clearRequests();
    auto managed = form(ShippingAddress::empty(), ayesha(), true);
    testsupport::await(managed->loadSavedAddressesForReceiver());
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/shipping-addresses").empty());
    EXPECT_TRUE(managed->saveShown.value());
}

// The "Already Saved" tab while the receiver's addresses are on their way: a spinner in the
// middle of the tab, no word of "none" yet; once the answer is in, the spinner gives way to the
// cards, or to the word that there is none when the load failed.
TEST_F(ReceiverAddressFormTest, TheSavedTabShowsACentredSpinnerUntilTheAddressesAreIn)
{
    // "Street 4" and "Blue Area" are the texts cardsShown looks for, one in each address, so the
    // labels found stand for the cards. The second row answers with a 500, which has to end the
    // spinner as well and bring up the empty notice.
    const struct {
        const char* what;
        ScriptedReply reply;
        int cards;
        bool saysNone;
    } cases[] = {
        {"two addresses come back",
         ScriptedReply::json(200, R"({"success":true,"data":{"ShippingAddresses":[)"
                                  R"({"id":"a-1","fullName":"Ayesha Khan","address":"House 12, Street 4","createdDate":"2026-01-01T10:00:00Z"},)"
                                  R"({"id":"a-2","fullName":"Ayesha Khan","address":"Flat 3, Blue Area","createdDate":"2026-02-01T10:00:00Z"}]}})"),
         2, false},
        {"the load fails", ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER_ERROR","message":"down"}})"), 0,
         true},
    };
    for (const auto& c : cases) {
        // The answer waits for the test, so the tab can be seen while it loads.
        auto gate = std::make_shared<std::promise<void>>();
        std::shared_future<void> opened = gate->get_future().share();
        backend.onRequest("GET", "/api/v1/shipping-addresses", [opened, reply = c.reply](const testsupport::RecordedRequest&) {
            // The limit keeps the handler from waiting forever if the test stops before it opens
            // the gate.
            opened.wait_for(std::chrono::seconds(20));
            return reply;
        });
        auto controller = form(ShippingAddress::empty());
        std::unique_ptr<QWidget> page(business_address_form::formPage(controller));
        controller->attachView(page.get());
        page->resize(900, 700);
        // A child of a hidden window is not isVisible(), so without this every check through
        // shown() would come out null.
        page->show();
        controller->selectTab(Controller::kSavedTab);
        // Gives null both for a part that does not exist and for one that is hidden, so the form
        // may do either with a part that is not wanted.
        const auto shown = [&](const char* name) {
            auto* w = page->findChild<QWidget*>(QString::fromLatin1(name));
            return w && w->isVisible() ? w : nullptr;
        };
        // The test calls no load itself: the spinner stands for the form's own request, which is
        // held at the gate.
        ASSERT_TRUE(testsupport::waitUntil([&] { return shown("receiverSavedAddressesLoading") != nullptr; })) << c.what;
        QWidget* spinner = shown("receiverSavedAddressesLoading");
        QWidget* tab = shown("receiverSavedAddresses");
        ASSERT_TRUE(tab) << c.what;
        EXPECT_TRUE(controller->loading.value()) << c.what;
        EXPECT_LE(std::abs(spinner->geometry().center().x() - tab->rect().center().x()), 1)
            << c.what << ": the spinner stands in the middle of the tab";
        EXPECT_EQ(shown("receiverSavedAddressesEmpty"), nullptr) << c.what << ": not yet said to be empty";

        gate->set_value();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !controller->loading.value(); })) << c.what;
        ASSERT_TRUE(testsupport::waitUntil([&] { return shown("receiverSavedAddressesLoading") == nullptr; })) << c.what;
        const auto cardsShown = [&] {
            int cards = 0;
            for (QLabel* label : tab->findChildren<QLabel*>()) {
                const bool anAddress =
                    label->text().contains(QStringLiteral("Street 4")) || label->text().contains(QStringLiteral("Blue Area"));
                if (label->isVisible() && anAddress)
                    ++cards;
            }
            return cards;
        };
        // The tab is drawn again once the answer is in: what it then shows is waited for.
        (void)testsupport::waitUntil(
            [&] { return cardsShown() == c.cards && (shown("receiverSavedAddressesEmpty") != nullptr) == c.saysNone; });
        // The wait's result is dropped, so a wait that ran out is no failure by itself: these two
        // checks then say which half was wrong, and in which case.
        EXPECT_EQ(cardsShown(), c.cards) << c.what;
        EXPECT_EQ(shown("receiverSavedAddressesEmpty") != nullptr, c.saysNone) << c.what;
    }
}

// Gives the controller a keeper, the third argument, which takes the place of the form's own
// write. Both rows hand over the same address and differ only in the keeper's answer, so closing
// or staying open depends on that alone.
TEST_F(ReceiverAddressFormTest, InTheCustomerRecordsSaveHandsTheAddressToItsKeeperAndClosesOnlyOnceKept)
{
    struct Case {
        const char* name;
        bool kept; // what the keeper answers
    };
    for (const Case row : {Case{"kept: the form closes with what was kept", true},
                           Case{"refused: the form stays open with what was typed", false}}) {
        closed.clear();
        backend.clearRequests();
        std::vector<ShippingAddress> handed;
        fw::ArgMap a;
        ShippingAddress passed = ShippingAddress::empty();
        passed.id = QStringLiteral("a-kept");
        // Differs from the receiver's name, as the number below does from the receiver's, so the
        // checks can tell whose contact was handed over.
        passed.fullName = QStringLiteral("Someone Else");
        passed.contactNo = QStringLiteral("+923009999999");
        passed.label = QStringLiteral("Parents");
        passed.street = QStringLiteral("Bhitai Road");
        a[QStringLiteral("shippingAddress")] = passed;
        a[QStringLiteral("receiverInfo")] = ayesha();
        a[QStringLiteral("customerManagementMode")] = true;
        auto c = std::make_shared<Controller>(
            std::any(std::move(a)), [this](std::any r) { closed.push_back(std::move(r)); },
            [&handed, kept = row.kept](ShippingAddress address) -> QCoro::Task<std::optional<ShippingAddress>> {
                handed.push_back(address);
                if (!kept)
                    co_return std::nullopt;
                // A different id marks the record the keeper gives back: "a-kept" is handed over,
                // and the form must close with "a-stored".
                address.id = QStringLiteral("a-stored");
                co_return address;
            });
        EXPECT_EQ(c->fields->labelType.value(), QStringLiteral("other")) << row.name;
        EXPECT_EQ(c->fields->customLabel.text.value(), QStringLiteral("Parents")) << row.name;
        fillPlace(*c->fields);
        testsupport::await(c->handleSaveClick());
        ASSERT_EQ(handed.size(), 1u) << row.name;
        // The contact is the receiver's, whatever the address held; the edit keeps its own id.
        EXPECT_EQ(handed[0].id, QStringLiteral("a-kept")) << row.name;
        EXPECT_EQ(handed[0].fullName, QStringLiteral("Ayesha Khan")) << row.name;
        EXPECT_EQ(handed[0].contactNo, QStringLiteral("+923001112233")) << row.name;
        EXPECT_EQ(handed[0].street, QStringLiteral("Bhitai Road")) << row.name;
        EXPECT_EQ(handed[0].city, QStringLiteral("Islamabad")) << row.name;
        EXPECT_EQ(handed[0].latitude, QStringLiteral("33.721")) << row.name;
        // The kind is other, but what is handed over is the label's own text and not the word
        // "other".
        EXPECT_EQ(handed[0].label, QStringLiteral("Parents")) << row.name;
        EXPECT_EQ(writes(), 0u) << row.name << ": the keeper writes, not the form";
        // Has to be false after a refusal too, as the form then stays open for another try.
        EXPECT_FALSE(c->isSaving.value()) << row.name;
        ASSERT_EQ(closed.size(), row.kept ? 1u : 0u) << row.name;
        if (row.kept) {
            ASSERT_TRUE(closedAddress(0)) << row.name;
            EXPECT_EQ(closedAddress(0)->id, QStringLiteral("a-stored")) << row.name;
        } else {
            EXPECT_EQ(c->fields->address.text.value(), QStringLiteral("House 12, Street 4")) << row.name;
        }
    }
}

TEST_F(ReceiverAddressFormTest, ThePointTakesOnlyWhatCanFormACoordinateAsItIsTyped)
{
    auto c = form(ShippingAddress::empty());
    for (fw::FormField* field : {&c->fields->latitude, &c->fields->longitude}) {
        // Each key is offered on top of the text as it stands, so a refused one is dropped and the
        // next continues. "-7a3" gives -73 without the letter; the space and the comma are
        // refused; the second point is refused because one is already there; what remains is
        // -73.051.
        for (const QChar key : QStringLiteral("-7a3 .0,5.1"))
            field->input(field->text.value() + key);
        EXPECT_EQ(field->text.value(), QStringLiteral("-73.051"));
        // The pair is refused as a whole and not cut down to its first number; input() returns the
        // text that stands.
        EXPECT_EQ(field->input(QStringLiteral("33.7104, 73.0598")), QStringLiteral("-73.051")) << "a pasted pair refused";
    }
}

// The one line an address is shown as in the pickers and on the customer records' cards: each
// part once, though the place's text already names its street, area or City.
TEST(AddressLine, EachPartIsWrittenOnceWhateverTheAddressTextAlreadyNames)
{
    struct Case {
        const char* name;
        const char* floor;
        const char* address;
        const char* street;
        const char* area;
        const char* city;
        const char* line;
    };
    // The line runs floor, street, area, address text, city, and a part is left out when the text
    // already has it as whole words. In the second row " G-9 " and "ISLAMABAD" match despite case
    // and spaces, and the text's own spelling stays; the street is not in it and is added in
    // front. "Blue" is kept beside "Blueberry Lane". The last row's street is a lone space, which
    // must leave no stray comma.
    const Case cases[] = {
        {"a picked place names its street, area and City", "", "Blue Area, Jinnah Avenue, Islamabad", "Jinnah Avenue", "Blue Area",
         "Islamabad", "Blue Area, Jinnah Avenue, Islamabad"},
        {"in another case and with spaces", "Flat 2", "g-9 markaz, islamabad", "Karachi Company Road", " G-9 ", "ISLAMABAD",
         "Flat 2, Karachi Company Road, g-9 markaz, islamabad"},
        {"typed parts the text lacks are all kept", "Floor 1", "House 9", "Street 3", "F-7", "Islamabad",
         "Floor 1, Street 3, F-7, House 9, Islamabad"},
        {"a part inside a longer word is not a repeat", "", "Blueberry Lane", "", "Blue", "", "Blue, Blueberry Lane"},
        {"the same part twice", "", "House 9", "Street 3", "Street 3", "", "Street 3, House 9"},
        {"nothing at all", "", "", " ", "", "", ""},
    };
    for (const Case& row : cases) {
        ShippingAddress a = ShippingAddress::empty();
        a.floor = QString::fromUtf8(row.floor);
        a.address = QString::fromUtf8(row.address);
        a.street = QString::fromUtf8(row.street);
        a.area = QString::fromUtf8(row.area);
        a.city = QString::fromUtf8(row.city);
        EXPECT_EQ(a.displayLine(), QString::fromUtf8(row.line)) << row.name;
    }
}

} // namespace receiver_address_form_test
