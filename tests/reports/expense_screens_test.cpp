// The phone's expense screens as their controllers decide them: the status pill and the lines of
// an expense card, the form result that makes the list load again, and the receipt pictures of
// the form - asked before one is removed, never more than three, none touched on a settled
// expense.
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/expense/mobile/controllers/expense_mob_controllers.h"
#include "framework/route_context.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

namespace expense_screens_test {

// Answers the controllers' questions without a window. A test sets answer beforehand and reads
// asked afterwards; only confirm counts, so a success message does not raise the number.
struct AnsweringDialogs final : ControllerDialogs {
    int asked = 0;
    bool answer = true;
    // The coroutine answers without suspending, so a controller that asks goes straight on with
    // the reply.
    QCoro::Task<bool> confirm(QString, QString, QString) override
    {
        ++asked;
        co_return answer;
    }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

// Status and paid date are set independently, so a test can build a pending expense that has a
// paid date or a paid one that has none.
Expense expenseOf(const QString& status, std::optional<QDateTime> paidDate, QString category = QStringLiteral("003"))
{
    Expense e = Expense::empty();
    e.id = QStringLiteral("exp-1");
    e.name = QStringLiteral("Gas cylinder");
    e.amount = 4500;
    e.categoryCode = std::move(category);
    e.status = status;
    // Midday in UTC: the same calendar day in every zone the tests run in.
    e.postedDate = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
    // An empty optional leaves the expense with no paid date, a case that the card and the form
    // treat differently from a date.
    e.paidDate = std::move(paidDate);
    return e;
}

// The card lines read their captions from the text table, as the program shows them.
class ExpenseMobList : public ::testing::Test {
protected:
    // The text table is one shared instance. It is emptied before the texts are installed, so
    // nothing left by another test shows up in the captions.
    void SetUp() override
    {
        fw::Translations::instance().clear();
        l10n::installTranslations();
    }
    // Emptied again so that later tests in the same program do not find these texts.
    void TearDown() override { fw::Translations::instance().clear(); }
};

TEST_F(ExpenseMobList, StatusPillsAndCardLinesFollowTheExpense)
{
    // A pending pill uses two colours, a lighter one for the dot and a darker one for the text; a
    // paid pill uses the same green for both. The status "settled" is not known and gets the
    // pending look.
    const struct {
        const char* name;
        const char* status;
        const char* label;
        QColor dot;
        QColor text;
    } pills[] = {
        {"paid", "paid", "Paid", QColor(0x22, 0xC5, 0x5E), QColor(0x22, 0xC5, 0x5E)},
        {"pending", "pending", "Pending", QColor(0xF5, 0x9E, 0x0B), QColor(0xD9, 0x77, 0x06)},
        {"any other status reads as pending", "settled", "Pending", QColor(0xF5, 0x9E, 0x0B), QColor(0xD9, 0x77, 0x06)},
    };
    for (const auto& row : pills) {
        SCOPED_TRACE(row.name);
        const ExpenseStatusPill pill = ManageExpenseMobController::getExpenseStatusPill(expenseOf(QString::fromLatin1(row.status), {}));
        EXPECT_EQ(pill.currentState, QString::fromLatin1(row.label));
        EXPECT_EQ(pill.stateDotColor, row.dot);
        EXPECT_EQ(pill.stateTextColor, row.text);
        // The tolerance leaves room for the rounding of the alpha value when the colour is stored.
        EXPECT_NEAR(pill.stateBackgroundColor.alphaF(), 0.10, 0.01) << "a faint tint behind the label";
    }

    ManageExpenseMobController list(nullptr);
    // The categories are filled in directly, so the card lines can be checked without a load.
    list.expenseCategories.resize(2);
    list.expenseCategories[0].id = QStringLiteral("001");
    list.expenseCategories[0].label = QStringLiteral("Rent");
    list.expenseCategories[1].id = QStringLiteral("003");
    list.expenseCategories[1].label = QStringLiteral("Utilities");
    // This is the label of the second entry, whose code is 003. A lookup that fell back on the
    // first entry would print "Rent" and fail.
    const QString firstCategory = QStringLiteral("Utilities");
    const QString codeOfFirst = QStringLiteral("003");
    const QDateTime paidAt(QDate(2026, 6, 3), QTime(12, 0), Qt::UTC);
    // The third line needs both the paid status and a paid date, so the pending row stays at two
    // lines although it has one. The date captioned "Pending Date" is the posted date, and it
    // stays on the card of a paid expense.
    const struct {
        const char* name;
        Expense expense;
        QStringList lines;
    } cards[] = {
        {"pending", expenseOf(QStringLiteral("pending"), paidAt, codeOfFirst),
         {QStringLiteral("Rs. 4500, Gas cylinder"), firstCategory + QStringLiteral(", Pending Date: 01 Jun 26")}},
        {"paid with its date", expenseOf(QStringLiteral("paid"), paidAt, codeOfFirst),
         {QStringLiteral("Rs. 4500, Gas cylinder"), firstCategory + QStringLiteral(", Pending Date: 01 Jun 26"),
          QStringLiteral("Paid Date: 03 Jun 26")}},
        {"paid without a date: two lines", expenseOf(QStringLiteral("paid"), {}, codeOfFirst),
         {QStringLiteral("Rs. 4500, Gas cylinder"), firstCategory + QStringLiteral(", Pending Date: 01 Jun 26")}},
        {"a code the configuration lacks is not another category", expenseOf(QStringLiteral("pending"), {}, QStringLiteral("777")),
         {QStringLiteral("Rs. 4500, Gas cylinder"), QStringLiteral("Unknown, Pending Date: 01 Jun 26")}},
    };
    for (const auto& row : cards) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(list.cardLines(row.expense), row.lines);
    }

    // Only a map whose "result" entry is true counts as saved. A bare true is not a map and counts
    // as not saved, and neither it nor an empty value may throw.
    const struct {
        const char* name;
        std::any result;
        bool saved;
    } results[] = {
        {"saved", fw::ArgMap{{QStringLiteral("result"), std::any(true)}}, true},
        {"backed out with an empty map", fw::ArgMap{}, false},
        {"closed bare", std::any(), false},
        {"a result of another kind", std::any(true), false},
    };
    for (const auto& row : results)
        EXPECT_EQ(ManageExpenseMobController::savedResult(row.result), row.saved) << row.name;
}

TEST(ExpenseForm, ReceiptsAreAskedBeforeRemovalAndASettledExpenseKeepsThem)
{
    auto dialogs = std::make_shared<AnsweringDialogs>();
    Expense pending = expenseOf(QStringLiteral("pending"), {});
    // Four pictures are given so that the limit shows: the form keeps the first three, and d.png
    // is not among those expected below.
    pending.imageUrls = {QStringLiteral("https://cdn.example/a.png"), QStringLiteral("https://cdn.example/b.png"),
                         QStringLiteral("https://cdn.example/c.png"), QStringLiteral("https://cdn.example/d.png")};
    CreateUpdateExpenseMobController form(dialogs, pending);
    EXPECT_FALSE(form.isCreateMode());
    EXPECT_EQ(form.expenseImageUrls().size(), 3) << "never more than three receipts";
    EXPECT_FALSE(form.canAddImage()) << "three receipts: none more";

    // The rows run in order on one form, so each starts from what the last one left. Declining
    // keeps a, b and c; confirming index 1 takes out b; with two left, the indexes 5 and -1 are
    // outside the list and change nothing.
    const struct {
        const char* name;
        int index;
        bool answer;
        int asked;
        QStringList left;
    } removals[] = {
        {"declined", 0, false, 1, {QStringLiteral("https://cdn.example/a.png"), QStringLiteral("https://cdn.example/b.png"), QStringLiteral("https://cdn.example/c.png")}},
        {"confirmed", 1, true, 1, {QStringLiteral("https://cdn.example/a.png"), QStringLiteral("https://cdn.example/c.png")}},
        {"an index past the list asks nothing", 5, true, 0, {QStringLiteral("https://cdn.example/a.png"), QStringLiteral("https://cdn.example/c.png")}},
        {"a negative index asks nothing", -1, true, 0, {QStringLiteral("https://cdn.example/a.png"), QStringLiteral("https://cdn.example/c.png")}},
    };
    for (const auto& row : removals) {
        SCOPED_TRACE(row.name);
        // The count starts from zero in each row, so asked is the number of questions for this
        // removal alone.
        dialogs->asked = 0;
        dialogs->answer = row.answer;
        // The call gives true even when the removal was declined or the index was out of range, so
        // its result does not tell whether a picture went. The list has to be looked at for that.
        EXPECT_TRUE(testsupport::await(form.expenseFormDeleteImage(row.index)));
        EXPECT_EQ(dialogs->asked, row.asked);
        EXPECT_EQ(form.expenseImageUrls(), row.left);
    }
    EXPECT_TRUE(form.canAddImage()) << "a removed receipt leaves room for another";

    Expense paid = expenseOf(QStringLiteral("paid"), QDateTime(QDate(2026, 6, 2), QTime(12, 0), Qt::UTC));
    paid.imageUrls = {QStringLiteral("https://cdn.example/a.png")};
    CreateUpdateExpenseMobController settled(dialogs, paid);
    // The same dialogs object serves all the forms of this test, so the count is cleared before
    // the paid one is tried.
    dialogs->asked = 0;
    // A form opened on a paid expense is locked from the start. That is why no picture can be
    // added although only one of three places is taken.
    EXPECT_FALSE(settled.isFormEditable->value());
    EXPECT_FALSE(settled.canAddImage());
    // The answer is still set to true from the last row above, so it is the lock and not a refusal
    // that keeps the picture.
    EXPECT_TRUE(testsupport::await(settled.expenseFormDeleteImage(0)));
    EXPECT_EQ(dialogs->asked, 0) << "a settled expense's receipts are not offered for removal";
    EXPECT_EQ(settled.expenseImageUrls().size(), 1);
    EXPECT_TRUE(settled.isPaidSelected());
    EXPECT_EQ(settled.paidDate.text(), QStringLiteral("02-06-2026")) << "its own paid date, not today";

    // No expense at all is what puts the form into create mode; one that is passed in, as above,
    // opens for editing.
    CreateUpdateExpenseMobController fresh(dialogs, std::nullopt);
    EXPECT_TRUE(fresh.isCreateMode());
    EXPECT_FALSE(fresh.isPaidSelected()) << "a new expense asks no paid date";
    EXPECT_TRUE(fresh.expenseImageUrls().isEmpty());
}

// Each time "Paid" is chosen the paid day is the expense's own, else the moment of the choice: a
// day picked before going back to pending is not kept. The date fields show "dd-MM-yyyy".
TEST(ExpenseForm, ChoosingPaidGivesTheExpensesPaidDayOrTheDayItWasChosen)
{
    // Controls what the forms take as the current moment, so the day filled in on choosing "Paid"
    // is known.
    fw::ScopedVirtualClock clock;
    const auto middayOf = [](int day) { return QDateTime(QDate(2026, 6, day), QTime(12, 0), Qt::UTC); };
    auto dialogs = std::make_shared<AnsweringDialogs>();
    // The first two rows have no paid day of their own and must follow the clock; the third has
    // one, the 3rd, and must show it at both choices.
    const struct {
        const char* name;
        std::optional<Expense> expense;
        const char* paidDay; // shown once "Paid" is chosen again, on the 12th
    } cases[] = {
        {"a new expense", std::nullopt, "12-06-2026"},
        {"a pending expense with no paid date", expenseOf(QStringLiteral("pending"), {}), "12-06-2026"},
        {"a pending expense paid before", expenseOf(QStringLiteral("pending"), middayOf(3)), "03-06-2026"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Set back to the 10th for each row, since the row before left the clock on the 12th.
        clock->setNow(middayOf(10));
        CreateUpdateExpenseMobController form(dialogs, row.expense);
        EXPECT_FALSE(form.isPaidSelected());
        // Writing the status field is enough: the form follows the change and fills in the paid
        // day without a further call.
        form.status.text.set(QStringLiteral("paid"));
        EXPECT_TRUE(form.isPaidSelected());
        EXPECT_EQ(form.paidDate.text(), row.expense && row.expense->paidDate ? QStringLiteral("03-06-2026") : QStringLiteral("10-06-2026"));
        // The 7th is neither the expense's own day nor a day on the clock, so if it is still there
        // after the second choice, the picked value was kept.
        form.paidDate.text.set(QStringLiteral("07-06-2026")); // picked, then given up
        form.status.text.set(QStringLiteral("pending"));
        EXPECT_FALSE(form.isPaidSelected());
        // Moving on two days separates the second choice from the first: a day remembered from the
        // first would show as the 10th.
        clock->setNow(middayOf(12));
        form.status.text.set(QStringLiteral("paid"));
        EXPECT_EQ(form.paidDate.text(), QString::fromLatin1(row.paidDay));
    }

    // A paid expense stored without its paid date shows today as its paid day.
    CreateUpdateExpenseMobController settled(dialogs, expenseOf(QStringLiteral("paid"), {}));
    // The clock still stands on the 12th from the last row, which is the today expected here. The
    // form opens as paid, so the day is filled in without the status being chosen.
    EXPECT_TRUE(settled.isPaidSelected());
    EXPECT_EQ(settled.paidDate.text(), QStringLiteral("12-06-2026"));
}

} // namespace expense_screens_test
