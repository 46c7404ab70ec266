// ExpenseFormMixin: the one expense form of the desk's right panel and of the phone's own form
// screen. It fills the fields from the expense being worked on, checks them, checks the rights,
// saves, and keeps up to three receipt pictures, each uploaded to the business's own expense
// folder as soon as it is picked. The host says what a successful save leads to.
//
// A paid expense is settled: it opens read-only and its Save sends nothing. The paid date is
// never invented behind the user's back: choosing "Paid" with no paid date yet shows today's date
// in the field, and that is what is saved.
#pragma once

#include "app/models/drop_down.h"
#include "app/models/expense.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class BaseController;
class ControllerDialogs;

class ExpenseFormMixin {
public:
    static constexpr int kMaxImages = 3;

    // `host` owns the form's life and runs the picture pick and upload; the image source chooser
    // opens at the right on the desk (`chooserOnRight`) and in the middle on the phone.
    ExpenseFormMixin(BaseController& host, std::shared_ptr<ControllerDialogs> dialogs, bool chooserOnRight);
    virtual ~ExpenseFormMixin();
    ExpenseFormMixin(const ExpenseFormMixin&) = delete;
    ExpenseFormMixin& operator=(const ExpenseFormMixin&) = delete;

    fw::FormField category;
    fw::FormField description;
    fw::FormField amount;
    fw::FormField postedDate; // the business's day, "dd-MM-yyyy"
    fw::FormField status;
    fw::FormField paidDate;
    fw::FormField notes;
    fw::FormGroup form;
    std::vector<DropDown> formCategories;
    fw::Rx<QString> paymentMethodKey{QStringLiteral("CASH")};
    fw::Rx<bool> isPaidSelected{false};
    fw::Rx<bool> isCreateMode{true};
    // The receipt pictures' addresses, in the order they were added.
    fw::Rx<QStringList> expenseImageUrls;
    // Shared with the form's Save action: busy while saving, offered only while editable.
    std::shared_ptr<fw::Rx<bool>> isFormEditable = std::make_shared<fw::Rx<bool>>(true);
    std::shared_ptr<fw::Rx<bool>> isSaving = std::make_shared<fw::Rx<bool>>(false);

    const Expense& workingExpense() const { return m_working; }
    // Works on `expense` from now on: a new one when its id is blank.
    void setWorkingExpense(Expense expense);
    // Fills every field from the working expense.
    void expenseFormSetValues();
    void onPaymentMethodChosen(const QString& key);
    bool canAddImage() const;
    // Picks a picture and uploads it; its address joins the list. With three already: a toast.
    void expenseFormHandleImageCapture();
    // Asks first; the picture at `index` leaves the list (the stored file stays where it is).
    QCoro::Task<void> expenseFormDeleteImage(int index);
    // Validates, checks the rights, saves; on success the host's hook runs.
    QCoro::Task<void> expenseFormSave();

protected:
    // What a successful save leads to (the dashboards were told already).
    virtual QCoro::Task<void> expenseFormOnSaveSuccess(bool created) = 0;
    // The message a saved expense is told with, on the desk and on the phone.
    QCoro::Task<bool> expenseFormShowSaved(bool created);
    bool expenseFormValidate();
    void addImageUrl(const QString& url);

    std::shared_ptr<ControllerDialogs> m_dialogs;

private:
    BaseController& m_host;
    bool m_chooserOnRight;
    Expense m_working;
    QDateTime m_paidChosenAt; // when "Paid" was chosen for an expense with no paid date
    fw::SubscriptionBag m_formWatch;
};
