// The supplier's payment form against the fake back end: the amount typed is sent as the whole
// number of rupees it says, never scaled; an amount that is no whole number above 0 or does not
// fit 64 bits sends nothing; a refused payment keeps the form as typed.
#include "inventory/inventory_fixture.h"

#include "app/core/constants/form_field_constants.h"
#include "app/modules/vendors/shared/controllers/vendor_detail_web_controller.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "support/async.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

class VendorAccount : public invtest::InventoryFixture {
protected:
    static QStringList paymentNames()
    {
        return {QStringLiteral("VendorAddPaymentDialogamount"), QStringLiteral("VendorAddPaymentDialogreference"),
                QStringLiteral("VendorAddPaymentDialognotes")};
    }
    static FormFieldConstants& registry() { return FormFieldConstants::instance(); }
};

TEST_F(VendorAccount, ThePaymentSentIsTheWholeAmountTyped)
{
    const struct {
        const char* typed;
        int64_t sent; // 0: nothing sent
    } rows[] = {{"600", 600},
                {"12.50", 0}, // refused: it was once stripped to 1250 and sent a hundred times over
                {"12,50", 0},
                {"6a00", 0},
                {"-5", 0},
                {"1,250", 1250},
                {" 700 ", 700},
                {"0", 0},
                {"", 0},
                {"9223372036854775807", 9223372036854775807LL},
                {"9223372036854775808", 0},
                {"99999999999999999999", 0}};
    backend.on("POST", "/api/v1/vendors/ven-1/payments",
               ScriptedReply::json(200, invtest::envelope(R"({"id":"pay-1","amountMinor":1,"paymentMethod":"CASH"})")));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        backend.clearRequests();
        auto form = std::make_shared<VendorPaymentFormController>(business, QStringLiteral("ven-1"));
        form->amount.input(QString::fromLatin1(row.typed)); // as typed or pasted
        form->reference.text.set(QStringLiteral(" R-9 "));
        const auto finished = await(form->submit());
        ASSERT_TRUE(finished.has_value());
        const std::optional<VendorPaymentRecord>& saved = *finished;
        const auto sent = backend.requestsTo("POST", "/api/v1/vendors/ven-1/payments");
        if (row.sent == 0) {
            EXPECT_FALSE(saved.has_value());
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_TRUE(saved.has_value());
        const auto body = boost::json::parse(sent[0].body).as_object();
        EXPECT_EQ(body.at("amountMinor").to_number<int64_t>(), row.sent);
        EXPECT_EQ(body.at("paymentMethod"), "CASH");
        EXPECT_EQ(body.at("referenceNumber"), "R-9");
        EXPECT_EQ(body.at("notes"), "");
        EXPECT_EQ(std::string(body.at("businessId").as_string()), business.id.toStdString());
    }
}

TEST_F(VendorAccount, ARefusedPaymentIsNoSuccessAndKeepsWhatWasTyped)
{
    backend.on("POST", "/api/v1/vendors/ven-1/payments",
               ScriptedReply::json(422, R"({"error":{"code":"VALIDATION_ERROR","message":"Enter a valid payment amount."}})"));
    auto form = std::make_shared<VendorPaymentFormController>(business, QStringLiteral("ven-1"));
    form->amount.text.set(QStringLiteral("700"));
    form->method.text.set(QStringLiteral("BANK_TRANSFER"));
    const auto finished = await(form->submit());
    ASSERT_TRUE(finished.has_value());
    EXPECT_FALSE(finished->has_value());
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/vendors/ven-1/payments").size(), 1u);
    EXPECT_EQ(form->amount.text.value(), QStringLiteral("700"));
    EXPECT_EQ(form->method.text.value(), QStringLiteral("BANK_TRANSFER"));
}

// The payment dialog's amount, reference and notes are the registry's entries under the dialog's
// names. A new dialog never shows what an earlier one left typed, and a late release of an earlier
// dialog never takes the names from the one now open.
TEST_F(VendorAccount, EachPaymentDialogStartsEmptyAndLeavesTheRegistryWhenItCloses)
{
    auto first = std::make_shared<VendorPaymentFormController>(business, QStringLiteral("ven-1"));
    EXPECT_EQ(registry().getAllControllerKeys(), paymentNames());
    EXPECT_EQ(registry().getAllFormKeyNames(), paymentNames());
    first->amount.input(QStringLiteral("700"));
    first->reference.input(QStringLiteral("R-1"));
    first->notes.input(QStringLiteral("first"));
    EXPECT_EQ(registry().getController(QStringLiteral("VendorAddPaymentDialogamount"))->text(), QStringLiteral("700"));

    // Opened again without the first being released (as a cancelled dialog left it once).
    auto second = std::make_shared<VendorPaymentFormController>(business, QStringLiteral("ven-1"));
    for (fw::FormField* f : {&second->amount, &second->reference, &second->notes})
        EXPECT_TRUE(f->text.value().isEmpty());
    EXPECT_EQ(second->method.text.value(), QStringLiteral("CASH"));
    EXPECT_TRUE(first->amount.text.value().isEmpty()) << "the earlier entries are disposed";
    second->amount.input(QStringLiteral("250"));

    first->release();
    EXPECT_EQ(registry().getAllControllerKeys(), paymentNames()) << "the open dialog keeps its names";
    EXPECT_EQ(second->amount.text.value(), QStringLiteral("250"));

    second->release();
    EXPECT_TRUE(registry().getAllControllerKeys().isEmpty());
    EXPECT_TRUE(registry().getAllFormKeyNames().isEmpty());
    EXPECT_TRUE(second->amount.text.value().isEmpty());
}

// The account releases the dialog's entries whichever way it ends: cancelled, or still open when
// the account itself closes.
TEST_F(VendorAccount, TheAccountReleasesThePaymentDialogsEntries)
{
    auto cancelled = std::make_shared<VendorDetailWebController>(
        business, QStringLiteral("ven-1"),
        [this](std::shared_ptr<VendorPaymentFormController> form) -> QCoro::Task<std::optional<VendorPaymentRecord>> {
            form->amount.input(QStringLiteral("500"));
            EXPECT_EQ(registry().getController(QStringLiteral("VendorAddPaymentDialogamount"))->text(), QStringLiteral("500"));
            co_return std::nullopt;
        },
        [](std::shared_ptr<VendorPurchaseDetailController>) -> QCoro::Task<void> { co_return; });
    ASSERT_TRUE(await(cancelled->addPayment()));
    EXPECT_TRUE(registry().getAllControllerKeys().isEmpty());
    EXPECT_TRUE(registry().getAllFormKeyNames().isEmpty());

    auto closing = std::make_shared<fw::Completer<std::optional<VendorPaymentRecord>>>();
    std::shared_ptr<VendorPaymentFormController> open;
    auto account = std::make_shared<VendorDetailWebController>(
        business, QStringLiteral("ven-1"),
        [&open, closing](std::shared_ptr<VendorPaymentFormController> form) -> QCoro::Task<std::optional<VendorPaymentRecord>> {
            open = form;
            co_return co_await closing->completion();
        },
        [](std::shared_ptr<VendorPurchaseDetailController>) -> QCoro::Task<void> { co_return; });
    fw::spawn(account->addPayment(), QStringLiteral("test.payment"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return open != nullptr; }));
    open->amount.input(QStringLiteral("900"));
    EXPECT_EQ(registry().getAllControllerKeys(), paymentNames());
    static_cast<fw::Service*>(account.get())->close();
    EXPECT_TRUE(registry().getAllControllerKeys().isEmpty());
    EXPECT_TRUE(open->amount.text.value().isEmpty());
    closing->complete(std::nullopt); // the dialog goes after its screen; nothing of it is left to release
    QCoreApplication::processEvents();
    EXPECT_TRUE(registry().getAllControllerKeys().isEmpty());
}

} // namespace
