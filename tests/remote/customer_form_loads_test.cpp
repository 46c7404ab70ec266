// The customer form's loads of a customer's full record: a record that arrives after the form was
// cleared, or after another customer was opened in it, is dropped, so what the user now edits (a
// new customer, or the other one) is never overwritten and a Save never lands on the wrong
// customer. The till's picker opens its form on the walk-in customer and the cashier may press
// Clear before that load answers.
#include "remote_fixture.h"

#include "app/core/session/session.h"
#include "order_history/hive_box.h"
#include "app/modules/customers/web/controllers/manage_customers_web_controller.h"
#include "framework/async.h"
#include "support/answering_dialogs.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <map>

using testsupport::ScriptedReply;

namespace customer_form_loads_test {

class CustomerFormLoads : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        business.id = QStringLiteral("b1");
        customer(QStringLiteral("walk-in-b1"), QStringLiteral("Walk-in Customer"), true, {});
        // Her record answers late, after one asked for later: the order a slow network may give.
        customer(QStringLiteral("cus-a"), QStringLiteral("Ayesha Khan"), false, std::chrono::milliseconds(300));
        customer(QStringLiteral("cus-b"), QStringLiteral("Bilal Ahmed"), false, {});
        backend.on("GET", "/api/v1/shipping-addresses", ScriptedReply::json(200, R"({"success":true,"data":[]})"));
    }

    void customer(const QString& id, const QString& name, bool walkIn, std::chrono::milliseconds delay)
    {
        ScriptedReply reply = ScriptedReply::json(
            200,
            QStringLiteral(R"({"success":true,"data":{"id":"%1","businessId":"b1","name":"%2","phoneNo":"%3",)"
                           R"("walkInCounterCustomer":%4}})")
                .arg(id, name, walkIn ? QString() : QStringLiteral("+923001112233"),
                     walkIn ? QStringLiteral("true") : QStringLiteral("false"))
                .toStdString());
        reply.delay = delay;
        backend.on("GET", "/api/v1/customers/" + id.toStdString(), reply);
    }

    // Opens `record` in the form as a row chosen in the list does; `done` once its load is over.
    static QCoro::Task<> openIn(std::shared_ptr<ManageCustomersWebController> form, CustomerInfo record,
                                std::shared_ptr<bool> done)
    {
        auto loading = form->updateCustomer(std::move(record));
        co_await std::move(loading);
        *done = true;
    }

    static CustomerInfo listed(const QString& id)
    {
        CustomerInfo c;
        c.id = id;
        return c;
    }

    Business business;
};

TEST_F(CustomerFormLoads, ALoadThatAnswersAfterTheFormMovedOnIsDropped)
{
    const struct {
        const char* name;
        QString first;     // the customer opened first, whose record is still on its way
        QString then;      // then another one opened (empty: the form is cleared instead)
        bool creating;     // the form ends in create mode
        QString nameShown; // what the name field holds at the end
        QString idInForm;  // the customer the form edits (empty: none)
    } rows[] = {
        {"cleared before the walk-in customer's record answers", QStringLiteral("walk-in-b1"), {}, true, {}, {}},
        {"cleared before a customer's record answers", QStringLiteral("cus-a"), {}, true, {}, {}},
        {"another customer opened meanwhile", QStringLiteral("cus-a"), QStringLiteral("cus-b"), false,
         QStringLiteral("Bilal Ahmed"), QStringLiteral("cus-b")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto form =
            std::make_shared<ManageCustomersWebController>(std::make_shared<testsupport::AnsweringDialogs>(), nullptr, business);
        form->formOnly = true;
        static_cast<fw::Service*>(form.get())->start();
        auto first = std::make_shared<bool>(false);
        fw::spawn(openIn(form, listed(row.first), first), QStringLiteral("test.first"));
        // The request is on its way; nothing of its answer is read before the event loop runs.
        if (row.then.isEmpty()) {
            form->clearCustomerData();
        } else {
            testsupport::await(form->updateCustomer(listed(row.then)));
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return *first; }));
        EXPECT_EQ(form->isCreate.value(), row.creating);
        EXPECT_EQ(form->nameField.text.value(), row.nameShown);
        EXPECT_EQ(form->selectedId.value(), row.idInForm);
        EXPECT_EQ(form->customer().id, row.idInForm);
        EXPECT_TRUE(form->walkIn.text.value().isEmpty()) << "no walk-in flags left behind";
        form->close();
    }
}

// The form beside the till's picker opens on the walk-in customer, and that ready work runs only
// once the form is on screen. A Clear pressed, or another customer chosen, before it runs stands:
// the walk-in customer is not asked for nor loaded over it, or the next Save would change the
// walk-in customer's own name and phone.
TEST_F(CustomerFormLoads, AChoiceMadeBeforeTheFormIsReadyStands)
{
    const struct {
        const char* name;
        QString chosen; // the customer chosen (empty: Clear pressed)
        bool creating;
        QString nameShown;
        QString idInForm;
    } rows[] = {
        {"Clear pressed", {}, true, {}, {}},
        {"another customer chosen", QStringLiteral("cus-b"), false, QStringLiteral("Bilal Ahmed"), QStringLiteral("cus-b")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        auto form =
            std::make_shared<ManageCustomersWebController>(std::make_shared<testsupport::AnsweringDialogs>(), nullptr, business);
        form->formOnly = true;
        CustomerInfo walkIn = listed(QStringLiteral("walk-in-b1"));
        walkIn.walkInCounterCustomer = true;
        form->formRecord = walkIn;
        form->onEmbeddedSaved = [](CustomerInfo) {}; // beside the picker's list
        static_cast<fw::Service*>(form.get())->start();
        QWidget view;
        form->attachView(&view);
        view.show(); // the ready work is queued for the next turn of the event loop

        auto done = std::make_shared<bool>(false);
        if (row.chosen.isEmpty()) {
            form->clearCustomerData();
            *done = true;
        } else {
            fw::spawn(openIn(form, listed(row.chosen), done), QStringLiteral("test.choose"));
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return *done && form->isReady(); }));
        // The walk-in customer's record answers at once when asked for; the form must not ask.
        EXPECT_FALSE(testsupport::waitUntil([&] { return !backend.requestsTo("GET", "/api/v1/customers/walk-in-b1").empty(); },
                                            std::chrono::milliseconds(500)));
        EXPECT_EQ(form->isCreate.value(), row.creating);
        EXPECT_EQ(form->nameField.text.value(), row.nameShown);
        EXPECT_EQ(form->selectedId.value(), row.idInForm);
        EXPECT_TRUE(form->walkIn.text.value().isEmpty()) << "not the walk-in customer's form";
        form->close();
    }
}

// A search typed into the list reaches the back end once typing pauses for 350 ms, for the text
// typed last, from the first page.
TEST_F(CustomerFormLoads, TypingSearchesOnceTypingPausesForTheLastText)
{
    fw::ScopedVirtualClock clock;
    backend.on("GET", "/api/v1/customers", ScriptedReply::json(200, R"({"success":true,"data":[]})"));
    auto list = std::make_shared<ManageCustomersWebController>(std::make_shared<testsupport::AnsweringDialogs>(), nullptr, business);
    list->customers.page.set(2);
    backend.clearRequests();
    for (const char* typed : {"a", "ay", "aye"}) {
        list->onSearchChanged(QString::fromLatin1(typed));
        clock->advance(fw::Millis(200));
    }
    clock->advance(fw::Millis(149)); // 349 ms after the last letter
    QCoreApplication::processEvents();
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/customers").empty());
    clock->advance(fw::Millis(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !list->customers.loading.value(); }));
    const auto sent = backend.requestsTo("GET", "/api/v1/customers");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target,
              "/api/v1/customers?businessId=b1&page=1&limit=10&sortBy=createdDate&sortDir=desc&search=aye&view=summary");
}

// A page that comes back empty past the last page is asked again as the last page, in the same
// load; an empty first page, or a reply that names no pages, is shown as it came.
struct StepBackCase {
    const char* name;
    int startPage;                   // from 0, as the list holds it
    std::map<int, std::string> data; // the reply's "data" and "meta" for each page asked (from 1)
    std::vector<int> asked;          // the pages requested, in order (from 1)
    int endPage;                     // from 0
    QStringList ids;                 // the rows shown
};

class CustomerListStepsBack : public CustomerFormLoads, public ::testing::WithParamInterface<StepBackCase> {};

TEST_P(CustomerListStepsBack, AnEmptyPagePastTheEndShowsTheLastPageInOneLoad)
{
    const StepBackCase& c = GetParam();
    backend.onRequest("GET", "/api/v1/customers", [c](const testsupport::RecordedRequest& request) {
        for (const auto& [page, reply] : c.data) {
            if (request.target.find("&page=" + std::to_string(page) + "&") != std::string::npos)
                return ScriptedReply::json(200, R"({"success":true,)" + reply + "}");
        }
        return ScriptedReply::json(500, R"({"success":false,"message":"unexpected page"})");
    });
    auto list = std::make_shared<ManageCustomersWebController>(std::make_shared<testsupport::AnsweringDialogs>(), nullptr, business);
    list->customers.page.set(c.startPage);
    std::vector<bool> loadingSeen;
    const auto watching = list->customers.loading.subscribe([&](const bool& on) { loadingSeen.push_back(on); });
    backend.clearRequests();
    ASSERT_TRUE(testsupport::await(list->customers.reload()));

    std::vector<int> asked;
    for (const auto& r : backend.requestsTo("GET", "/api/v1/customers")) {
        const auto at = r.target.find("&page=");
        asked.push_back(std::stoi(r.target.substr(at + 6)));
    }
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(list->customers.page.value(), c.endPage);
    QStringList ids;
    for (const auto& row : list->customers.rows.value())
        ids << row.id;
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(loadingSeen, (std::vector<bool>{true, false})) << "the list stays loading while it steps back";
    EXPECT_TRUE(toastTexts(fw::ToastKind::Error).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CustomerListStepsBack,
    ::testing::Values(
        StepBackCase{"last_record_of_page_three_deleted",
                     2,
                     {{3, R"("data":[],"meta":{"pagination":{"page":3,"limit":10,"total":20,"totalPages":2,"hasNext":false}})"},
                      {2, R"("data":[{"id":"c19"},{"id":"c20"}],"meta":{"pagination":{"page":2,"limit":10,"total":20,"totalPages":2}})"}},
                     {3, 2},
                     1,
                     {QStringLiteral("c19"), QStringLiteral("c20")}},
        StepBackCase{"narrowed_to_one_page_from_page_four",
                     3,
                     {{4, R"("data":[],"meta":{"pagination":{"page":4,"limit":10,"total":3,"totalPages":1}})"},
                      {1, R"("data":[{"id":"c1"}],"meta":{"pagination":{"page":1,"limit":10,"total":3,"totalPages":1}})"}},
                     {4, 1},
                     0,
                     {QStringLiteral("c1")}},
        StepBackCase{"empty_first_page_is_shown_empty",
                     0,
                     {{1, R"("data":[],"meta":{"pagination":{"page":1,"limit":10,"total":0,"totalPages":0}})"}},
                     {1},
                     0,
                     {}},
        StepBackCase{"no_pages_named_stays_where_it_is",
                     2,
                     {{3, R"("data":[],"meta":{"pagination":{"page":3,"limit":10,"total":0,"totalPages":0}})"}},
                     {3},
                     2,
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Delete asks first, with the question and the buttons the customer screens share; a customer
// without an id is refused after the question, without a request.
TEST_F(CustomerFormLoads, DeleteAsksThenDeletesOnlyAConfirmedCustomerWithAnId)
{
    backend.on("DELETE", "/api/v1/customers/cus-a", ScriptedReply::json(200, R"({"success":true,"data":true})"));
    orderhistorytest::HiveBox box; // the session the permission check reads
    User admin = User::empty();
    admin.id = QStringLiteral("u1");
    admin.role = QStringLiteral("SYSTEM_ADMIN");
    Session::storeLoggedInUser(admin);
    struct Case {
        const char* name;
        QString id;
        bool answer;
        bool deleted;
        std::size_t requests;
        QStringList errors;
    };
    const std::vector<Case> cases = {
        {"confirmed", QStringLiteral("cus-a"), true, true, 1, {}},
        {"declined", QStringLiteral("cus-a"), false, false, 0, {}},
        {"no_id", QString(), true, false, 0, {QStringLiteral("Customer id is missing.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        backend.clearRequests();
        auto dialogs = std::make_shared<testsupport::AnsweringDialogs>();
        dialogs->answer = c.answer;
        CustomerInfo record = listed(c.id);
        const auto deleted = testsupport::await(ManageCustomersWebController::confirmAndDeleteCustomer(dialogs, business, record));
        ASSERT_TRUE(deleted.has_value());
        EXPECT_EQ(*deleted, c.deleted);
        EXPECT_EQ(dialogs->titles, QStringList{QStringLiteral("Confirmation")});
        EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("Are you sure you want to delete this Customer ?")});
        EXPECT_EQ(dialogs->confirms, QStringList{QStringLiteral("Yes, Delete")});
        EXPECT_EQ(backend.requestsTo("DELETE", "/api/v1/customers/cus-a").size(), c.requests);
        EXPECT_EQ(toastTexts(fw::ToastKind::Error), c.errors);
    }
}

} // namespace customer_form_loads_test
