// The customer form's loads of a customer's full record: a record that arrives after the form was
// cleared, or after another customer was opened in it, is dropped, so what the user now edits (a
// new customer, or the other one) is never overwritten and a Save never lands on the wrong
// customer. The till's picker opens its form on the walk-in customer and the cashier may press
// Clear before that load answers.
#include "remote_fixture.h"

#include "app/modules/customers/web/controllers/manage_customers_web_controller.h"
#include "framework/async.h"
#include "support/answering_dialogs.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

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

} // namespace customer_form_loads_test
