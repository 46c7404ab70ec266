// What a business carries to the back end when the onboarding saves it: its approval (standing
// for a system administrator, waiting for anyone else), its status (active when it has none),
// its organisation and location codes ("00000" when they are not the system administrator's to
// keep), and on a new business the moment it was made.
#include "app/modules/business_onboarding/shared/services/business_onboarding_save_core.h"

#include "support/virtual_clock.h"

#include <gtest/gtest.h>

namespace {

// Runs tables of businesses through prepareForCreate and prepareForUpdate and compares the four
// fields listed here with what each row expects. stored builds the input, the call changes a copy
// of it in place, and expectSaved checks the result, while the creation date is checked apart. The
// two tables differ in how they treat blank codes, so a change to one rule should be read against
// both.
struct Saved {
    const char* approval;
    const char* status;
    const char* orga;
    const char* loca;
};

// Sets just the three fields a row varies; approval and creation date keep the values a new
// Business starts with.
Business stored(const char* status, const char* orga, const char* loca)
{
    Business b;
    b.status = QString::fromLatin1(status);
    b.orgaCode = QString::fromLatin1(orga);
    b.locaCode = QString::fromLatin1(loca);
    return b;
}

// Uses EXPECT throughout, so one wrong field does not hide the others, and tags each failure with
// the row's description.
void expectSaved(const Business& b, const Saved& expected, const char* what)
{
    EXPECT_EQ(b.approvalStatus, QString::fromLatin1(expected.approval)) << what;
    EXPECT_EQ(b.status, QString::fromLatin1(expected.status)) << what;
    EXPECT_EQ(b.orgaCode, QString::fromLatin1(expected.orga)) << what;
    EXPECT_EQ(b.locaCode, QString::fromLatin1(expected.loca)) << what;
}

TEST(BusinessOnboardingSave, ANewBusinessIsApprovedForTheSystemAdministratorAndKeepsItsCodesOnlyWhenManaged)
{
    // The clock is replaced for this scope and set to a fixed moment, so the creation date can be
    // compared exactly.
    fw::ScopedVirtualClock clock;
    clock->setNow(QDateTime(QDate(2026, 5, 4), QTime(8, 30), Qt::UTC));
    struct Case {
        const char* what;
        const char* role;
        bool managed;
        Business business;
        Saved expected;
    };
    // A code of one space counts as blank: the managed administrator's " " becomes "00000". An
    // unmanaged row loses even a filled code, so "HARB" turns into "00000". In the last row the
    // lower-case role gets approval "10", and its blank location code stays blank, because on
    // create the filling of blanks applies to the administrator.
    const std::vector<Case> cases = {
        {"an owner's", "SUPER_ADMIN", false, stored("", "HARB", "HARB-2"), {"10", "01", "00000", "00000"}},
        {"the system administrator's, managed, with codes",
         "SYSTEM_ADMIN",
         true,
         stored("02", "HARB", "HARB-2"),
         {"01", "02", "HARB", "HARB-2"}},
        {"the system administrator's, managed, without codes",
         "SYSTEM_ADMIN",
         true,
         stored("", " ", ""),
         {"01", "01", "00000", "00000"}},
        {"the system administrator's, not managed",
         "SYSTEM_ADMIN",
         false,
         stored("", "HARB", ""),
         {"01", "01", "00000", "00000"}},
        {"a role spelt otherwise is not the system administrator",
         "system_admin",
         true,
         stored("", "HARB", ""),
         {"10", "01", "HARB", ""}},
    };
    // Copies each row, because the table is const and the call writes into the business.
    for (Case c : cases) {
        BusinessOnboardingSaveCore::prepareForCreate(c.business, c.managed, QString::fromLatin1(c.role));
        expectSaved(c.business, c.expected, c.what);
        EXPECT_EQ(c.business.createdDate, QDateTime(QDate(2026, 5, 4), QTime(8, 30), Qt::UTC)) << c.what;
    }
}

TEST(BusinessOnboardingSave, AnUpdateWaitsForApprovalUnlessTheSystemAdministratorSavesAndKeepsTheirBlankCodes)
{
    struct Case {
        const char* what;
        const char* role;
        Business business;
        Saved expected;
    };
    // Blank codes go the other way round from a create: an owner's "" and " " become "00000",
    // while the administrator's stay empty. With one code given, "HARB" is kept and the missing
    // one is not filled in.
    const std::vector<Case> cases = {
        {"an owner's, with codes", "SUPER_ADMIN", stored("02", "HARB", "HARB-2"), {"10", "02", "HARB", "HARB-2"}},
        {"an owner's, without codes", "SUPER_ADMIN", stored("", "", " "), {"10", "01", "00000", "00000"}},
        {"the system administrator's, without codes", "SYSTEM_ADMIN", stored("", "", ""), {"01", "01", "", ""}},
        {"the system administrator's, with one code", "SYSTEM_ADMIN", stored("03", "HARB", ""), {"01", "03", "HARB", ""}},
    };
    for (Case c : cases) {
        // Taken before the call, since the update works on this same object.
        const QDateTime made = c.business.createdDate;
        BusinessOnboardingSaveCore::prepareForUpdate(c.business, QString::fromLatin1(c.role));
        expectSaved(c.business, c.expected, c.what);
        EXPECT_EQ(c.business.createdDate, made) << c.what << ": an update keeps the moment it was made";
    }
}

} // namespace
