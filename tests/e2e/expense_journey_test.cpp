// An expense through the program's window against the local back end: the owner opens Manage
// Expense from the side menu, records a paid gas bill by bank transfer, answers the success
// dialog, and sees it in the list and its total; the back end holds exactly that expense; the
// expense report of this month, opened from the reports home, adds it up; and a kitchen hand,
// whose role has no expense right, is refused at the back end. Taken in the light and dark look.
#include "app/core/constants/routes.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace expense_journey_test {

class ExpenseJourney : public journey::ProgramJourney {
protected:
    QString labelShown(const QString& name)
    {
        auto* l = qobject_cast<QLabel*>(shown(name));
        return l ? l->text() : QString();
    }
};

TEST_F(ExpenseJourney, AnExpenseRecordedAtTheDeskIsWhatTheBackEndHoldsAndTheReportAddsUp)
{
    m_backend.expectRefusal({"POST", "expenses", 403, "a role without the expense right asks directly"});

    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_FINANCIAL_MANAGEMENT"), QStringLiteral("ID_BD_MANAGE_EXPENSE"),
                     [&] {
                         // The desk is up once its first load is in: the tabs stand again beside the range.
                         return shown(QStringLiteral("expenseSave")) != nullptr && shown(QStringLiteral("expensePeriod")) &&
                                shown(QStringLiteral("expensesTabStrip")) && shown(QStringLiteral("expenseDateRange")) &&
                                shown(QStringLiteral("expenseClear")) && shown(QStringLiteral("expenseDescription"));
                     });
    EXPECT_EQ(route(), Routes::MANAGE_EXPENSE_WEB);
    // The desk shows no total of its own: the period menu beside the search, the range over the list.
    EXPECT_EQ(shown(QStringLiteral("expenseTotal")), nullptr);
    EXPECT_TRUE(labelShown(QStringLiteral("expenseDateRange")).contains(QStringLiteral(" \u2014 ")));
    {
        // The range stands on the tabs' row, right of them; Clear heads the form, over its fields.
        QWidget* range = shown(QStringLiteral("expenseDateRange"));
        QWidget* tabs = shown(QStringLiteral("expensesTabStrip"));
        QWidget* clear = shown(QStringLiteral("expenseClear"));
        QWidget* firstField = shown(QStringLiteral("expenseDescription"));
        QWidget* save = shown(QStringLiteral("expenseSave"));
        ASSERT_TRUE(range && tabs && clear && firstField && save);
        const QRect rangeAt(range->mapTo(m_window.get(), QPoint()), range->size());
        const QRect tabsAt(tabs->mapTo(m_window.get(), QPoint()), tabs->size());
        EXPECT_TRUE(rangeAt.top() < tabsAt.bottom() && tabsAt.top() < rangeAt.bottom()) << "the range shares the tabs' row";
        EXPECT_GE(rangeAt.left(), tabsAt.left() + tabs->width() / 2) << "at the row's right";
        EXPECT_LT(clear->mapTo(m_window.get(), QPoint()).y(), firstField->mapTo(m_window.get(), QPoint()).y());
        EXPECT_LT(clear->mapTo(m_window.get(), QPoint()).y(), save->mapTo(m_window.get(), QPoint()).y());
    }
    // The amount of the one row the list holds; empty while it holds another number of rows.
    const auto onlyRowAmount = [&]() -> QString {
        QWidget* area = shown(QStringLiteral("expenseTable"));
        auto* view = area ? area->findChild<QAbstractItemView*>() : nullptr;
        if (!view || !view->model() || view->model()->rowCount() != 1)
            return {};
        return view->model()->index(0, 2).data().toString();
    };
    screenshot(QStringLiteral("journey_expense_desk_empty"));

    choose(QStringLiteral("expenseType"), QStringLiteral("003"));
    typeInto(QStringLiteral("expenseDescriptionInput"), QStringLiteral("Gas cylinder"));
    typeInto(QStringLiteral("expenseAmountInput"), QStringLiteral("4500"));
    choose(QStringLiteral("expenseStatus"), QStringLiteral("paid"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("expensePayment_BANK_TRANSFER")) != nullptr; }));
    click(QStringLiteral("expensePayment_BANK_TRANSFER"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("expenseSave")) != nullptr; }));
    click(QStringLiteral("expenseSave"));
    QWidget* proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = shownAnywhere(QStringLiteral("dialogPrimaryButton"))) != nullptr; }))
        << toastText().toStdString();
    click(proceed);
    ASSERT_TRUE(settleUntil([&] { return onlyRowAmount() == QStringLiteral("Rs. 4500"); }))
        << onlyRowAmount().toStdString() << " " << toastText().toStdString();
    for (const bool dark : {false, true}) {
        setDarkLook(dark);
        settle();
        screenshot(dark ? QStringLiteral("journey_expense_desk_dark") : QStringLiteral("journey_expense_desk_light"));
    }
    setDarkLook(false);

    // The row opens the expense's full record in the form: settled, so shown whole and not saved again.
    QWidget* area = shown(QStringLiteral("expenseTable"));
    ASSERT_NE(area, nullptr);
    auto* table = qobject_cast<QAbstractItemView*>(area);
    if (!table)
        table = area->findChild<QAbstractItemView*>();
    ASSERT_TRUE(table && table->model() && table->model()->rowCount() == 1);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 0)).center());
    ASSERT_TRUE(settleUntil([&] {
        auto* description = qobject_cast<QLineEdit*>(shown(QStringLiteral("expenseDescriptionInput")));
        return description && description->text() == QStringLiteral("Gas cylinder");
    })) << toastText().toStdString();
    EXPECT_NE(shown(QStringLiteral("expensePaidDate")), nullptr) << "a paid expense shows its paid date";
    EXPECT_NE(shown(QStringLiteral("expensePayment_BANK_TRANSFER")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("expenseSave")), nullptr) << "a settled expense offers no Save";
    screenshot(QStringLiteral("journey_expense_desk_settled"));
    click(QStringLiteral("expenseClear"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("expenseSave")) != nullptr; }));
    EXPECT_EQ(shown(QStringLiteral("expensePaidDate")), nullptr) << "a new expense asks no paid date";
    EXPECT_EQ(shown(QStringLiteral("expensePayment_CASH")), nullptr) << "nor how it was paid";

    // What the back end recorded: the one expense, as entered, under the owner's business.
    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    const auto [status, reply] = office.call(
        "GET", QStringLiteral("expenses?businessId=%1&startDate=2020-01-01T00:00:00Z&endDate=2099-01-01T00:00:00Z").arg(kDemoBusiness));
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const auto& list = reply.at("data").at("Expenses").as_array();
    ASSERT_EQ(list.size(), 1u) << boost::json::serialize(reply);
    const auto& saved = list[0].as_object();
    EXPECT_EQ(saved.at("name"), "Gas cylinder");
    EXPECT_EQ(saved.at("amount").as_int64(), 4500);
    EXPECT_EQ(saved.at("categoryCode"), "003");
    EXPECT_EQ(saved.at("status"), "paid");
    EXPECT_EQ(saved.at("paymentMethod"), "BANK_TRANSFER");
    EXPECT_EQ(saved.at("businessId"), boost::json::value(kDemoBusiness.toStdString()));
    EXPECT_TRUE(saved.at("paidDate").is_string());

    // The expense report of this month, from the reports home, adds it up.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INSIGHTS"), QStringLiteral("ID_BD_REPORT"), [&] {
        return shown(QStringLiteral("reportCard_expenses")) != nullptr;
    }));
    click(QStringLiteral("reportCard_expenses"));
    ASSERT_TRUE(settleUntil([&] {
        for (QLabel* l : m_window->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == QStringLiteral("Rs. 4500"))
                return true;
        return false;
    })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_expense_report"));

    // A role without the expense rights is refused by the back end itself.
    e2e::SecondTill kitchen(m_backend.apiRoot());
    ASSERT_TRUE(kitchen.signIn(QStringLiteral("kitchen")));
    const boost::json::value body{{"businessId", kDemoBusiness.toStdString()}, {"name", "Not mine"},  {"amount", 1},
                                  {"categoryCode", "003"},                     {"status", "pending"}, {"paymentMethod", "CASH"},
                                  {"postedDate", "2026-06-01T09:00:00Z"}};
    EXPECT_EQ(kitchen.call("POST", QStringLiteral("expenses"), &body).first, 403);
    const auto [after, afterReply] = office.call(
        "GET", QStringLiteral("expenses?businessId=%1&startDate=2020-01-01T00:00:00Z&endDate=2099-01-01T00:00:00Z").arg(kDemoBusiness));
    ASSERT_EQ(after, 200);
    EXPECT_EQ(afterReply.at("data").at("Expenses").as_array().size(), 1u);
}

} // namespace expense_journey_test
