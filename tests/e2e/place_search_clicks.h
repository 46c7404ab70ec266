// A place chosen in an address form's place search box as a person does it: part of the place
// typed into the box, its suggestions waited for, the first one clicked. The box `name` shows its
// input as `name`Input and its suggestions as `name`Suggestions. `settle` settles the events (a
// journey's whole program, as `[this] { settle(); }`).
#pragma once

#include "app/shell/location/address_suggestion_list.h"
#include "place_picker/desktop_address_picker_view.h"
#include "support/async.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <functional>
#include <string>

namespace e2e {

// The shown widget named `name`; null while there is none.
template <typename T>
T* shownNamed(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* typed = dynamic_cast<T*>(w))
                return typed;
    return nullptr;
}

// The text of the shown one-line or multi-line input `name`; "<no field>" while none shows.
inline QString editorText(const QString& name)
{
    if (auto* line = shownNamed<QLineEdit>(name))
        return line->text();
    if (auto* lines = shownNamed<QPlainTextEdit>(name))
        return lines->toPlainText();
    return QStringLiteral("<no field>");
}

// Replaces what the shown one-line or multi-line input `name` holds by typing `text` into it, as
// a person does; answers false when no such input shows.
template <typename Settle>
bool typeIntoEditor(const Settle& settle, const QString& name, const QString& text)
{
    QWidget* editor = shownNamed<QLineEdit>(name);
    if (!editor)
        editor = shownNamed<QPlainTextEdit>(name);
    if (!editor)
        return false;
    editor->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    settle();
    return true;
}

// Types `typed` into the box `name`, waits for `rows` suggestions (then runs `whileListed`, a
// screenshot of them) and clicks the first; answers what went wrong, or an empty text once the
// suggestion was chosen.
template <typename Settle>
std::string choosePlace(const Settle& settle, const QString& name, const QString& typed, int rows = 1,
                        const std::function<void()>& whileListed = {})
{
    QLineEdit* input = nullptr;
    testsupport::waitUntil([&] {
        settle();
        input = shownNamed<QLineEdit>(name + QStringLiteral("Input"));
        return input != nullptr;
    });
    if (!input)
        return "no place search box " + name.toStdString();
    input->setFocus(Qt::OtherFocusReason);
    input->clear();
    QTest::keyClicks(input, typed);
    settle();
    kit::AddressSuggestionList* suggestions = nullptr;
    const bool listed = testsupport::waitUntil([&] {
        settle();
        suggestions = shownNamed<kit::AddressSuggestionList>(name + QStringLiteral("Suggestions"));
        return suggestions && suggestions->model()->rowCount() == rows;
    });
    if (!listed)
        return "the suggestions for \"" + typed.toStdString()
            + "\" did not show: " + std::to_string(suggestions ? suggestions->model()->rowCount() : -1) + " rows";
    if (whileListed)
        whileListed();
    QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, Qt::NoModifier, suggestions->rowRect(0).center());
    settle();
    return {};
}

// The shown widget named `name` inside the shown desktop address picker; null while there is none.
template <typename T>
T* inDesktopPicker(const QString& name)
{
    QWidget* picker = shownNamed<QWidget>(QStringLiteral("desktopAddressPicker"));
    T* w = picker ? picker->findChild<T*>(name) : nullptr;
    return w && w->isVisible() ? w : nullptr;
}

// The address the shown desktop address picker holds (empty while none shows).
inline QString desktopPickerAddress()
{
    auto* label = inDesktopPicker<QLabel>(QStringLiteral("desktopPickerAddress"));
    return label ? label->text() : QString();
}

// Clicks the shown button `opener` and waits for the place picker dialog, whose new place comes
// from the desktop address picker, to show its address bar. On a machine without a position
// source a location service prompt may come first; its first button turns it down (the picker
// then opens at its default centre). Answers what went wrong, or an empty text.
template <typename Settle>
std::string openPlacePicker(const Settle& settle, const QString& opener)
{
    auto* open = shownNamed<QWidget>(opener);
    if (!open)
        return "no " + opener.toStdString();
    QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier, open->rect().center());
    const bool opened = testsupport::waitUntil([&] {
        settle();
        if (auto* prompt = shownNamed<QAbstractButton>(QStringLiteral("locationPromptButton0")))
            QTest::mouseClick(prompt, Qt::LeftButton, Qt::NoModifier, prompt->rect().center());
        return shownNamed<QWidget>(QStringLiteral("placePickerDialog")) != nullptr
            && inDesktopPicker<QLineEdit>(QStringLiteral("addressFieldInput")) != nullptr;
    });
    return opened ? std::string() : "the place picker did not open from " + opener.toStdString();
}

// The shown desktop address picker once it has resolved its starting point (which writes its
// address into the bar, so a search is typed after it): its bar, or none within the wait.
template <typename Settle>
QLineEdit* settledDesktopPickerBar(const Settle& settle)
{
    QLineEdit* input = nullptr;
    const bool settled = testsupport::waitUntil([&] {
        settle();
        input = inDesktopPicker<QLineEdit>(QStringLiteral("addressFieldInput"));
        return input && !desktopPickerAddress().isEmpty()
            && !inDesktopPicker<QWidget>(QStringLiteral("desktopPickerPreviewSpinner"));
    });
    return settled ? input : nullptr;
}

// In the shown desktop address picker: `typed` into its bar, `rows` suggestions waited for (then
// `whileListed` runs, a screenshot of them), the first one clicked and the picker waited for until
// it has resolved that choice and shows its address. Answers what went wrong, or an empty text.
template <typename Settle>
std::string chooseInDesktopPicker(const Settle& settle, const QString& typed, int rows = 1,
                                  const std::function<void()>& whileListed = {})
{
    QLineEdit* input = settledDesktopPickerBar(settle);
    if (!input)
        return "the desktop address picker did not settle at its starting point";
    auto* view = dynamic_cast<DesktopAddressPickerView*>(shownNamed<QWidget>(QStringLiteral("desktopAddressPicker")));
    if (!view)
        return "no desktop address picker";
    // The choice is resolved once the picker has begun resolving after the click and is done.
    bool began = false;
    const fw::Subscription watch = view->state().resolving.subscribe([&began](const bool& busy) {
        if (busy)
            began = true;
    });
    input->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, typed);
    settle();
    kit::AddressSuggestionList* suggestions = nullptr;
    if (!testsupport::waitUntil([&] {
            settle();
            suggestions = shownNamed<kit::AddressSuggestionList>(QStringLiteral("addressSuggestionList"));
            return suggestions && suggestions->model()->rowCount() == rows;
        }))
        return "the picker's suggestions for \"" + typed.toStdString()
            + "\" did not show: " + std::to_string(suggestions ? suggestions->model()->rowCount() : -1) + " rows";
    if (whileListed)
        whileListed();
    QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, Qt::NoModifier, suggestions->rowRect(0).center());
    if (!testsupport::waitUntil([&] {
            settle();
            return began && !view->state().resolving.value() && !desktopPickerAddress().isEmpty()
                && !inDesktopPicker<QWidget>(QStringLiteral("desktopPickerPreviewSpinner"));
        }))
        return "the picker did not take the place chosen for \"" + typed.toStdString() + "\": "
            + desktopPickerAddress().toStdString();
    return {};
}

// Presses the shown desktop address picker's Confirm in the place picker dialog and waits for the
// dialog to close; answers what went wrong, or an empty text.
template <typename Settle>
std::string confirmPlacePicker(const Settle& settle)
{
    auto* confirm = inDesktopPicker<QWidget>(QStringLiteral("desktopPickerConfirm"));
    if (!confirm)
        return "no Confirm in the place picker";
    QTest::mouseClick(confirm, Qt::LeftButton, Qt::NoModifier, confirm->rect().center());
    if (!testsupport::waitUntil([&] {
            settle();
            return shownNamed<QWidget>(QStringLiteral("placePickerDialog")) == nullptr;
        }))
        return "the place picker stayed open";
    return {};
}

// The place picker opened from `opener`: the first suggestion for `typed` chosen in its address
// picker and confirmed; answers what went wrong, or an empty text once the picker has closed
// with the place.
template <typename Settle>
std::string pickPlaceInPicker(const Settle& settle, const QString& opener, const QString& typed)
{
    if (std::string wrong = openPlacePicker(settle, opener); !wrong.empty())
        return wrong;
    if (std::string wrong = chooseInDesktopPicker(settle, typed); !wrong.empty())
        return wrong;
    return confirmPlacePicker(settle);
}

// The desktop address picker opened from `opener`: `typed` searched in its bar, the first
// suggestion chosen, the picker waited for until it shows `place`, and Confirm pressed; answers
// what went wrong, or an empty text once the picker's dialog has closed with the place.
template <typename Settle>
std::string pickInDesktopAddressPicker(const Settle& settle, const QString& opener, const QString& typed,
                                       const QString& place)
{
    auto* open = shownNamed<QWidget>(opener);
    if (!open)
        return "no " + opener.toStdString();
    QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier, open->rect().center());
    QLineEdit* input = settledDesktopPickerBar(settle);
    if (!input)
        return "the desktop address picker did not open from " + opener.toStdString() + " and settle at its starting point";
    input->clear();
    input->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(input, typed);
    settle();
    kit::AddressSuggestionList* suggestions = nullptr;
    if (!testsupport::waitUntil([&] {
            settle();
            suggestions = shownNamed<kit::AddressSuggestionList>(QStringLiteral("addressSuggestionList"));
            return suggestions && suggestions->model()->rowCount() >= 1;
        }))
        return "the picker's suggestions for \"" + typed.toStdString() + "\" did not show";
    QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, Qt::NoModifier, suggestions->rowRect(0).center());
    QLabel* address = nullptr;
    if (!testsupport::waitUntil([&] {
            settle();
            address = shownNamed<QLabel>(QStringLiteral("desktopPickerAddress"));
            return address && address->text() == place;
        }))
        return "the picker did not show " + place.toStdString() + ": "
            + (address ? address->text().toStdString() : std::string("no address"));
    auto* confirm = shownNamed<QWidget>(QStringLiteral("desktopPickerConfirm"));
    if (!confirm)
        return "no Confirm in the picker";
    QTest::mouseClick(confirm, Qt::LeftButton, Qt::NoModifier, confirm->rect().center());
    if (!testsupport::waitUntil([&] {
            settle();
            return shownNamed<QWidget>(QStringLiteral("desktopAddressPicker")) == nullptr;
        }))
        return "the desktop address picker stayed open";
    return {};
}

} // namespace e2e
