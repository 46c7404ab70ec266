// The expense form as both sizes show it: category, description, amount, pending date and
// status; for a paid expense the paid date, the payment tiles and the notes; then the receipt
// pictures. The desk shows it in its right panel, the phone on a screen of its own.
#pragma once

#include <QtCore/QString>

#include <functional>

class ExpenseFormMixin;
class QWidget;

namespace expense_widgets {

struct ExpenseFormViewSetup {
    QString title;
    std::function<void()> back; // none: no back arrow
    std::function<void()> save;
    std::function<void()> clear; // none: no Clear beside Save
    int columnWidth = 420;
};

QWidget* expenseFormView(ExpenseFormMixin* f, ExpenseFormViewSetup setup, QWidget* parent);

} // namespace expense_widgets
