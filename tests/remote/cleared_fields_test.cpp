// Update bodies of the business, staff and expense edit forms: every blank text (and an empty
// document list) is left out; the server clears the optional ones an update does not carry, so an
// emptied field still clears. Codes and states the record never held stay out, so an update never
// wipes them.
#include "app/models/business.h"
#include "app/models/expense.h"
#include "app/models/user.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/expenses/expense_api.h"
#include "data/remote/v1/roles/roles_api.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace cleared_fields_test {

// Every text that a business case blanks starts out filled in here. A field that was blank from
// the start would be missing from the body anyway, and its case would prove nothing.
Business cafe()
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("b1");
    b.name = QStringLiteral("Cafe");
    b.orgaCode = QStringLiteral("ORG");
    b.locaCode = QStringLiteral("LOC");
    b.status = QStringLiteral("01");
    b.approvalStatus = QStringLiteral("01");
    b.description = QStringLiteral("Open late");
    b.imageUrl = QStringLiteral("https://img/logo.png");
    b.coverImageUrl = QStringLiteral("https://img/cover.png");
    b.phoneNo = QStringLiteral("+923001234567");
    b.inactiveReason = QStringLiteral("Closed for works");
    return b;
}

// The staff record follows the same rule: each field a case clears holds a value first. The PIN is
// not set here; the one case about it sets it itself.
User dee()
{
    User u = User::empty();
    u.id = QStringLiteral("r1");
    u.name = QStringLiteral("Dee");
    u.userId = QStringLiteral("dee");
    u.email = QStringLiteral("dee@example.com");
    u.phoneNo = QStringLiteral("+44");
    u.department = QStringLiteral("Kitchen");
    u.emergencyContact = QStringLiteral("+45");
    u.address = QStringLiteral("1 High St");
    u.imageUrl = QStringLiteral("https://img/dee.png");
    // A single document, so clearing the list is the same as removing the last one.
    u.documents = {QStringLiteral("https://img/id.png")};
    u.role = QStringLiteral("CASHIER");
    u.status = QStringLiteral("01");
    u.shiftCode = QStringLiteral("01");
    u.loginMode = QStringLiteral("PIN");
    u.createdBy = QStringLiteral("owner");
    u.firebaseToken = QStringLiteral("device");
    return u;
}

// The expense to edit, with its name, notes, status and category filled in for the cases that
// blank them.
Expense rent()
{
    Expense e = Expense::empty();
    e.id = QStringLiteral("e1");
    e.name = QStringLiteral("Rent");
    e.notes = QStringLiteral("March");
    e.status = QStringLiteral("pending");
    e.paymentMethod = QStringLiteral("cash");
    e.categoryCode = QStringLiteral("RENT");
    e.amount = 100;
    return e;
}

// One row of the table: an edited record turned into an update body, and what a single key of that
// body must hold.
struct ClearCase {
    // Also the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Builds the body when the test runs, not when the table is made.
    std::function<boost::json::object()> body;
    // Looked up at the top level of the body; the other keys are not compared.
    const char* key;
    std::optional<boost::json::value> sent; // none: the key is left out
};

// Failures name the row, not its bytes.
void PrintTo(const ClearCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds the table from three small factories, one for each kind of record. Each takes an edit and
// returns a function that makes a fresh record, applies the edit and encodes the result, so no row
// sees another row's changes.
std::vector<ClearCase> clearCases()
{
    // The edit is captured by value because the returned function outlives this call: it is stored
    // in the row and runs later, inside the test.
    auto business = [](auto edit) {
        return [edit] {
            Business b = cafe();
            edit(b);
            return BusinessPayload::forUpdate(b, false);
        };
    };
    // Same as the business factory, but the staff encoder also takes the id of the business.
    auto staff = [](auto edit) {
        return [edit] {
            User u = dee();
            edit(u);
            return RolesPayload::forUpdate(u, QStringLiteral("b1"));
        };
    };
    // The expense encoder takes the business id as well.
    auto expense = [](auto edit) {
        return [edit] {
            Expense e = rent();
            edit(e);
            return ExpensePayload::forUpdate(e, QStringLiteral("b1"));
        };
    };
    const boost::json::value empty = boost::json::string();
    // Blank covers an empty text, spaces and a tab. Trimming depends on the form: the business
    // description " Late " is sent with its spaces, while the staff department " Bar " goes out as
    // "Bar" and the expense note " April " as "April". Rows expecting a value guard against an
    // encoder that passes the others by never sending the key.
    return {
        {"BusinessDescriptionClearedStaysOut", business([](Business& b) { b.description = QStringLiteral("  "); }), "description",
         std::nullopt},
        {"BusinessLogoRemovedStaysOut", business([](Business& b) { b.imageUrl.clear(); }), "imageUrl", std::nullopt},
        {"BusinessCoverRemovedStaysOut", business([](Business& b) { b.coverImageUrl.clear(); }), "coverImageUrl", std::nullopt},
        {"BusinessPhoneClearedStaysOut", business([](Business& b) { b.phoneNo.clear(); }), "phoneNo", std::nullopt},
        {"BusinessReasonClearedStaysOut", business([](Business& b) { b.inactiveReason = QStringLiteral(" "); }), "inactiveReason",
         std::nullopt},
        {"BusinessPhoneKept", business([](Business&) {}), "phoneNo", boost::json::value("+923001234567")},
        {"BusinessDescriptionSentUntrimmed", business([](Business& b) { b.description = QStringLiteral(" Late "); }),
         "description", boost::json::value(" Late ")},
        {"BusinessDescriptionKept", business([](Business&) {}), "description", boost::json::value("Open late")},
        {"BusinessBlankCodeStaysOut", business([](Business& b) { b.orgaCode.clear(); }), "orgaCode", std::nullopt},
        {"BusinessBlankApprovalStaysOut", business([](Business& b) { b.approvalStatus.clear(); }), "approvalStatus",
         std::nullopt},
        {"BusinessBlankNameStaysOut", business([](Business& b) { b.name = QStringLiteral(" "); }), "name", std::nullopt},
        {"StaffEmailClearedStaysOut", staff([](User& u) { u.email = QStringLiteral(" "); }), "email", std::nullopt},
        {"StaffDepartmentClearedStaysOut", staff([](User& u) { u.department.clear(); }), "department", std::nullopt},
        {"StaffEmergencyContactClearedStaysOut", staff([](User& u) { u.emergencyContact.clear(); }), "emergencyContact",
         std::nullopt},
        {"StaffAddressClearedStaysOut", staff([](User& u) { u.address = QStringLiteral("\t"); }), "address", std::nullopt},
        {"StaffPhotoRemovedStaysOut", staff([](User& u) { u.imageUrl.clear(); }), "imageUrl", std::nullopt},
        {"StaffLastDocumentRemovedStaysOut", staff([](User& u) { u.documents.clear(); }), "documents", std::nullopt},
        {"StaffDocumentsSentUnchanged", staff([](User& u) {
             // Links are not trimmed like the other staff texts: the second keeps its leading
             // space, and the order of the list is kept too.
             u.documents = {QStringLiteral("https://img/id.png"), QStringLiteral(" https://img/b.png")};
         }),
         "documents", boost::json::array{"https://img/id.png", " https://img/b.png"}},
        {"StaffDepartmentTrimmed", staff([](User& u) { u.department = QStringLiteral(" Bar "); }), "department",
         boost::json::value("Bar")},
        {"StaffEmailTrimmed", staff([](User& u) { u.email = QStringLiteral(" d@e.com "); }), "email",
         boost::json::value("d@e.com")},
        {"StaffBlankLoginIdStaysOut", staff([](User& u) { u.userId.clear(); }), "userId", std::nullopt},
        {"StaffBlankStatusStaysOut", staff([](User& u) { u.status.clear(); }), "status", std::nullopt},
        {"StaffBlankShiftStaysOut", staff([](User& u) { u.shiftCode.clear(); }), "shiftCode", std::nullopt},
        {"StaffBlankDeviceTokenStaysOut", staff([](User& u) { u.firebaseToken.clear(); }), "firebaseToken", std::nullopt},
        {"StaffPinNeverSent", staff([](User& u) { u.pinCode = QStringLiteral("123456"); }), "pinCode", std::nullopt},
        {"ExpenseNoteClearedStaysOut", expense([](Expense& e) { e.notes = QStringLiteral(" "); }), "notes", std::nullopt},
        {"ExpenseNoteEmptyStaysOut", expense([](Expense& e) { e.notes.clear(); }), "notes", std::nullopt},
        {"ExpenseNoteTrimmed", expense([](Expense& e) { e.notes = QStringLiteral(" April "); }), "notes",
         boost::json::value("April")},
        {"ExpenseBlankNameStaysOut", expense([](Expense& e) { e.name.clear(); }), "name", std::nullopt},
        {"ExpenseBlankStatusStaysOut", expense([](Expense& e) { e.status.clear(); }), "status", std::nullopt},
        {"ExpenseBlankCategoryStaysOut", expense([](Expense& e) { e.categoryCode.clear(); }), "categoryCode", std::nullopt},
    };
}

// Runs once for each row of clearCases().
class ClearedFields : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearedFields, ReachTheServerAndBlankCodesStayOut)
{
    const ClearCase& c = GetParam();
    const boost::json::object body = c.body();
    // Points into body, or is null when the key is missing, so body must stay a named local for as
    // long as this is used.
    const boost::json::value* sent = body.if_contains(c.key);
    // A row without a value wants the key gone altogether. A key sent with JSON null would still
    // be found and would fail here.
    if (!c.sent) {
        EXPECT_EQ(sent, nullptr) << boost::json::serialize(body);
        return;
    }
    // Must stop the test on a missing key, because the next line follows the pointer.
    ASSERT_NE(sent, nullptr) << boost::json::serialize(body);
    // Compares JSON values, so the kind has to match as well as the content, and for texts every
    // space counts.
    EXPECT_EQ(*sent, *c.sent);
}

// The prefix is left empty, so a test is named
// ClearedFields.ReachTheServerAndBlankCodesStayOut/BusinessPhoneKept, for example. Two rows with
// the same name would be rejected by the test framework.
INSTANTIATE_TEST_SUITE_P(, ClearedFields, ::testing::ValuesIn(clearCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace cleared_fields_test
