/*
 * Ties a FormField to a Qt widget in both directions. The public bind functions return an empty
 * handle for a null widget; otherwise they create a BoundWidget under it, show the field's text
 * through a local `show` lambda, subscribe that lambda to the field, connect the widget's change
 * signal to FormField::input() and end in finish(), which adds what the bindings share. While the
 * BoundWidget's syncing flag is set, `show` leaves the widget alone. Deleting the BoundWidget ends
 * the binding.
 */
#include "framework/form_bindings.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtGui/QTextCursor>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

namespace fw {

namespace form_binding_detail {

// The state of one bound widget; a child of the widget, so it goes with it.
class BoundWidget : public QObject {
public:
    BoundWidget(FormField& field, QWidget* widget) : QObject(widget), m_field(field), m_alive(field.aliveToken()) {}

    // The field, or null once it is destroyed.
    FormField* field() const
    {
        // Two things mean the field is gone: the token has expired, or it still locks because
        // someone holds it but reads false, as set by the field's destructor.
        auto flag = m_alive.lock();
        return flag && *flag ? &m_field : nullptr;
    }

    // Runs a change of the widget made on the field's behalf; widget signals it raises are not
    // written back.
    template <typename F>
    void syncing(F&& change)
    {
        // The earlier value is put back rather than false, so a nested call does not end the outer
        // one early. The flag works both ways: the `show` lambdas also return while it is set, so
        // text stored by input() does not come back into the widget in the middle of the user's
        // edit.
        const bool outer = m_syncing;
        m_syncing = true;
        change();
        m_syncing = outer;
    }
    bool isSyncing() const { return m_syncing; }

    // Reports Enter in `target` as the field's submission.
    void watchEnter(QWidget* target) { target->installEventFilter(this); }

    // Held here so that the field's signals are let go together with this object, whichever side
    // ends the binding.
    SubscriptionBag subscriptions;

protected:
    // Returning true ends the key's journey: neither the widget nor a dialog around it sees it.
    // Other keys, and Enter with Shift, Ctrl or Alt, go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Enter on the numeric keypad arrives with KeypadModifier set and would fail the
            // NoModifier test below without this mask.
            const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
                // A field no form submits (a sheet's amount beside the sheet's own Confirm) lets
                // Enter through, so the pop-up's default button acts as it would for a click.
                FormField* f = field();
                if (!f || !f->takesSubmission())
                    return false;
                f->submitted();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // May refer to a destroyed field; go through field(), which asks m_alive first.
    FormField& m_field;
    std::weak_ptr<const bool> m_alive;
    bool m_syncing = false;
};

// What every binding shares: enabled state, error label, focus requests; returns the handle.
Subscription finish(BoundWidget* bound, FormField& field, QWidget* widget, QLabel* errorLabel)
{
    QPointer<QWidget> widgetPtr(widget);
    widget->setEnabled(field.enabled.value());
    bound->subscriptions += field.enabled.subscribe([widgetPtr](bool on) {
        if (widgetPtr)
            widgetPtr->setEnabled(on);
    });
    bound->subscriptions += field.onFocusRequest([widgetPtr] {
        if (widgetPtr)
            widgetPtr->setFocus(Qt::OtherFocusReason);
    });
    if (errorLabel) {
        QPointer<QLabel> labelPtr(errorLabel);
        auto showError = [labelPtr](const QString& message) {
            if (!labelPtr)
                return;
            // QLabel guesses the format by default, so a message containing something like <b>
            // would be rendered as markup instead of shown as written.
            labelPtr->setTextFormat(Qt::PlainText);
            labelPtr->setText(message);
            labelPtr->setVisible(!message.isEmpty());
        };
        showError(field.error.value());
        bound->subscriptions += field.error.subscribe(showError);
    }
    // Weak, because the widget may already have taken the BoundWidget with it; deleting null then
    // does nothing. Otherwise the deletion drops the subscriptions, the connections that have it
    // as context and the Enter filter, and leaves the widget's text and settings as they are.
    QPointer<BoundWidget> boundPtr(bound);
    return Subscription([boundPtr] { delete boundPtr.data(); });
}

// Line edits: plain text and PIN. `shape` runs before the field's own formatters.
Subscription bindLine(FormField& field, QLineEdit* edit, QLabel* errorLabel, std::function<QString(const QString&)> shape)
{
    auto* bound = new BoundWidget(field, edit);
    QPointer<QLineEdit> editPtr(edit);
    QPointer<BoundWidget> boundPtr(bound);
    auto show = [editPtr, boundPtr](const QString& value) {
        // Only when it differs, so typing does not move the cursor.
        if (editPtr && boundPtr && !boundPtr->isSyncing() && editPtr->text() != value)
            editPtr->setText(value);
    };
    show(field.text.value());
    bound->subscriptions += field.text.subscribe(show);
    // textEdited is raised by the user's edits and not by setText(), which is why the setText()
    // calls in this function need no syncing(). The lambda can hold `bound` as a raw pointer
    // because `bound` is also the context, so Qt drops the connection with it.
    QObject::connect(edit, &QLineEdit::textEdited, bound, [bound, editPtr, shape](const QString& typed) {
        FormField* f = bound->field();
        if (!f || !editPtr)
            return;
        // Read before setText(), which moves the cursor to the end.
        const int cursor = editPtr->cursorPosition();
        QString stored;
        bound->syncing([&] { stored = f->input(shape ? shape(typed) : typed); });
        if (editPtr->text() != stored) {
            // A rejected character leaves the cursor where it was before it.
            editPtr->setText(stored);
            // Steps back by the number of characters the formatters removed: a letter typed after
            // "12" gives "12a" with the cursor at 3, "12" is stored, and 3 - (3 - 2) puts it at 2.
            // The clamp keeps the result inside the stored text when more was removed than stood
            // before the cursor.
            editPtr->setCursorPosition(std::clamp(cursor - int(typed.size() - stored.size()), 0, int(stored.size())));
        }
    });
    // Enter is taken here, not through returnPressed, so it does not also reach a dialog's
    // default button after the form has handled it (it does when no form handles it).
    bound->watchEnter(edit);
    return finish(bound, field, edit, errorLabel);
}

// The text that stands for an item in the field. Data of another type is turned into text, so an
// item with the number 7 as data stands for "7".
QString choiceValue(const QComboBox* box, int index)
{
    const QVariant data = box->itemData(index, Qt::UserRole);
    return data.isValid() ? data.toString() : box->itemText(index);
}

// Goes through choiceValue() so that items without data are found by their text. When two items
// share a value the first one wins; -1 makes setCurrentIndex() show no item.
int choiceIndex(const QComboBox* box, const QString& value)
{
    for (int i = 0; i < box->count(); ++i)
        if (choiceValue(box, i) == value)
            return i;
    return -1;
}

} // namespace form_binding_detail

using form_binding_detail::BoundWidget;

Subscription bindText(FormField& field, QLineEdit* edit, QLabel* errorLabel)
{
    if (!edit)
        return {};
    return form_binding_detail::bindLine(field, edit, errorLabel, {});
}

Subscription bindPin(FormField& field, QLineEdit* edit, int length, QLabel* errorLabel)
{
    if (!edit)
        return {};
    // A length of 0 or less becomes a one-digit box. The settings made below stay on the edit
    // after the handle ends the binding.
    length = std::max(1, length);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(length);
    edit->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // Turns a wrong key away before textEdited is raised. The pattern starts at zero digits so the
    // box can be emptied, and the edit is the parent because setValidator() does not take
    // ownership.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(length)), edit));
    // Digits are picked first and cut second: with length 4, "1a2345" becomes "12345" and then
    // "1234", while cutting first would leave only "123".
    auto digits = formatters::digitsOnly();
    auto cut = formatters::maxLength(length);
    return form_binding_detail::bindLine(field, edit, errorLabel,
                                         [digits, cut](const QString& typed) { return cut(digits(typed)); });
}

Subscription bindMultiLine(FormField& field, QPlainTextEdit* edit, QLabel* errorLabel)
{
    if (!edit)
        return {};
    auto* bound = new BoundWidget(field, edit);
    QPointer<QPlainTextEdit> editPtr(edit);
    QPointer<BoundWidget> boundPtr(bound);
    auto show = [editPtr, boundPtr](const QString& value) {
        // setPlainText() raises textChanged, so it has to run inside syncing() or the handler
        // below would write it back. It also resets the undo history and the cursor, hence the
        // comparison first.
        if (editPtr && boundPtr && !boundPtr->isSyncing() && editPtr->toPlainText() != value)
            boundPtr->syncing([&] { editPtr->setPlainText(value); });
    };
    show(field.text.value());
    bound->subscriptions += field.text.subscribe(show);
    QObject::connect(edit, &QPlainTextEdit::textChanged, bound, [bound, editPtr] {
        FormField* f = bound->field();
        if (!f || !editPtr || bound->isSyncing())
            return;
        const QString typed = editPtr->toPlainText();
        const int cursor = editPtr->textCursor().position();
        QString stored;
        bound->syncing([&] { stored = f->input(typed); });
        if (editPtr->toPlainText() != stored) {
            bound->syncing([&] { editPtr->setPlainText(stored); });
            // setPlainText() has put the cursor at the start, so it is moved back by the same
            // count as in bindLine().
            QTextCursor moved = editPtr->textCursor();
            moved.setPosition(std::clamp(cursor - int(typed.size() - stored.size()), 0, int(stored.size())));
            editPtr->setTextCursor(moved);
        }
    });
    return form_binding_detail::finish(bound, field, edit, errorLabel);
}

Subscription bindChoice(FormField& field, QComboBox* box, QLabel* errorLabel)
{
    if (!box)
        return {};
    auto* bound = new BoundWidget(field, box);
    QPointer<QComboBox> boxPtr(box);
    QPointer<BoundWidget> boundPtr(bound);
    auto show = [boxPtr, boundPtr](const QString& value) {
        if (!boxPtr || !boundPtr || boundPtr->isSyncing())
            return;
        const int index = form_binding_detail::choiceIndex(boxPtr, value);
        if (boxPtr->currentIndex() != index)
            boundPtr->syncing([&] { boxPtr->setCurrentIndex(index); });
    };
    show(field.text.value());
    bound->subscriptions += field.text.subscribe(show);
    // Items added, removed or replaced: show the field's value among the new items.
    auto reshow = [bound, show] {
        if (FormField* f = bound->field())
            show(f->text.value());
    };
    // An empty combo box makes its first item current when it is filled; these signals put the
    // field's value back on show, or no item when none has it. The model the box has now is the
    // one watched, so a box with a model of its own needs it set before binding.
    QAbstractItemModel* model = box->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, bound, reshow);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, bound, reshow);
    QObject::connect(model, &QAbstractItemModel::modelReset, bound, reshow);
    // activated reports a pick by the user, not setCurrentIndex() or the filling of the box, so
    // neither of those reaches the field.
    QObject::connect(box, &QComboBox::activated, bound, [bound, boxPtr](int index) {
        FormField* f = bound->field();
        if (!f || !boxPtr || bound->isSyncing())
            return;
        bound->syncing([&] { f->input(form_binding_detail::choiceValue(boxPtr, index)); });
        // A formatter may have kept a value no item has.
        const int shown = form_binding_detail::choiceIndex(boxPtr, f->text.value());
        if (boxPtr->currentIndex() != shown)
            bound->syncing([&] { boxPtr->setCurrentIndex(shown); });
    });
    bound->watchEnter(box);
    return form_binding_detail::finish(bound, field, box, errorLabel);
}

Subscription bindDate(FormField& field, QDateEdit* edit, QLabel* errorLabel)
{
    if (!edit)
        return {};
    auto* bound = new BoundWidget(field, edit);
    QPointer<QDateEdit> editPtr(edit);
    QPointer<BoundWidget> boundPtr(bound);
    auto show = [editPtr, boundPtr](const QString& value) {
        if (!editPtr || !boundPtr || boundPtr->isSyncing())
            return;
        // Empty or unreadable text gives an invalid date and is shown as the minimum date. The
        // field keeps its text, because setDate() runs inside syncing() and the handler below then
        // returns.
        const QDate parsed = QDate::fromString(value, Qt::ISODate);
        const QDate date = parsed.isValid() ? parsed : editPtr->minimumDate();
        if (editPtr->date() != date)
            boundPtr->syncing([&] { editPtr->setDate(date); });
    };
    show(field.text.value());
    bound->subscriptions += field.text.subscribe(show);
    QObject::connect(edit, &QDateEdit::dateChanged, bound, [bound, editPtr](QDate date) {
        FormField* f = bound->field();
        if (!f || !editPtr || bound->isSyncing())
            return;
        // The minimum date stands for "no date" both ways: with a minimum of 2000-01-01, that day
        // is stored as empty text and the next as "2000-01-02". The minimum therefore has to be a
        // day nobody needs to enter.
        const QString value = date == editPtr->minimumDate() ? QString() : date.toString(Qt::ISODate);
        bound->syncing([&] { f->input(value); });
    });
    bound->watchEnter(edit);
    return form_binding_detail::finish(bound, field, edit, errorLabel);
}

Subscription bindSwitch(FormField& field, QAbstractButton* button, QLabel* errorLabel)
{
    if (!button)
        return {};
    auto* bound = new BoundWidget(field, button);
    // Comes before the first show(), because setChecked() has no effect on a button that is not
    // checkable.
    button->setCheckable(true);
    QPointer<QAbstractButton> buttonPtr(button);
    QPointer<BoundWidget> boundPtr(bound);
    auto show = [buttonPtr, boundPtr](const QString& value) {
        if (!buttonPtr || !boundPtr || boundPtr->isSyncing())
            return;
        // The comparison is exact, so a text such as "1" or "True" shows as off.
        const bool on = value == switchText(true);
        if (buttonPtr->isChecked() != on)
            boundPtr->syncing([&] { buttonPtr->setChecked(on); });
    };
    show(field.text.value());
    bound->subscriptions += field.text.subscribe(show);
    // toggled is raised by setChecked() as well as by clicks. The syncing test filters out the
    // binding's own calls; a setChecked() made elsewhere counts as a change and is written to the
    // field.
    QObject::connect(button, &QAbstractButton::toggled, bound, [bound](bool on) {
        FormField* f = bound->field();
        if (!f || bound->isSyncing())
            return;
        bound->syncing([&] { f->input(switchText(on)); });
    });
    // Space is not filtered, so it still toggles the button while Enter goes to the form.
    bound->watchEnter(button);
    return form_binding_detail::finish(bound, field, button, errorLabel);
}

} // namespace fw
