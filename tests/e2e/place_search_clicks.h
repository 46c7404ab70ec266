// A place chosen in an address form's place search box as a person does it: part of the place
// typed into the box, its suggestions waited for, the first one clicked. The box `name` shows its
// input as `name`Input and its suggestions as `name`Suggestions. `settle` settles the events (a
// journey's whole program, as `[this] { settle(); }`).
#pragma once

#include "app/shell/location/address_suggestion_list.h"
#include "support/async.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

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

} // namespace e2e
