// Clicks in the program's picker pop-up (kit::pick) as a cashier makes them: a row found by its
// key in the shown list, the picker's Select, its search field. `Screen` is what settles the
// events: the screen fixture, or a journey's whole program.
#pragma once

#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/custom_widgets/pickers/kit_pick_cards.h"
#include "framework/list_model.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

#include <functional>

namespace e2e {

// What the clicks below settle the events with, for a journey that settles with a call of its own.
struct SettleHands {
    std::function<void()> step;
    void settle() { step(); }
};

// The shown widget `name` inside the shown picker `picker`; null while there is none.
template <typename T = QWidget>
T* inPicker(const QString& picker, const QString& name)
{
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() != picker || !w->isVisible())
            continue;
        for (T* child : w->findChildren<T*>(name))
            if (child->isVisible())
                return child;
    }
    return nullptr;
}

// Waits for the picker's list to show the row `key` and clicks it; false when it never shows.
template <typename Screen>
bool clickPickerRow(Screen& screen, const QString& picker, const QString& key)
{
    QListView* list = nullptr;
    QModelIndex index;
    const bool found = testsupport::waitUntil([&] {
        screen.settle();
        list = inPicker<QListView>(picker, QStringLiteral("pickList"));
        if (!list)
            return false;
        const auto* rows = dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model());
        for (int r = 0; rows && r < list->model()->rowCount(); ++r)
            if (const kit::ChoiceRow* row = rows->rowAt(r); row && row->key == key) {
                index = list->model()->index(r, 0);
                return true;
            }
        return false;
    });
    if (!found)
        return false;
    list->scrollTo(index);
    screen.settle();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    screen.settle();
    return true;
}

// The pills the shown picker's row `key` carries now (a staff member's sign-in and shift, dashes
// until their status has arrived).
template <typename Screen>
QStringList pickerRowBadges(Screen& screen, const QString& picker, const QString& key)
{
    screen.settle();
    auto* list = inPicker<QListView>(picker, QStringLiteral("pickList"));
    const auto* rows = list ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model()) : nullptr;
    for (int r = 0; rows && r < list->model()->rowCount(); ++r)
        if (const kit::ChoiceRow* row = rows->rowAt(r); row && row->key == key)
            return row->badges;
    return {};
}

// Clicks the control `name` of the shown picker (or of a pop-up it opened, by `owner`).
template <typename Screen>
bool clickInPicker(Screen& screen, const QString& picker, const QString& name)
{
    QWidget* target = nullptr;
    testsupport::waitUntil([&] {
        screen.settle();
        target = inPicker(picker, name);
        return target != nullptr;
    });
    if (!target)
        return false;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    screen.settle();
    return true;
}

// Types `text` into the field `name` of the shown picker.
template <typename Screen>
bool typeInPicker(Screen& screen, const QString& picker, const QString& name, const QString& text)
{
    QLineEdit* field = nullptr;
    testsupport::waitUntil([&] {
        screen.settle();
        field = inPicker<QLineEdit>(picker, name);
        return field != nullptr;
    });
    if (!field)
        return false;
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, text);
    screen.settle();
    return true;
}

// The titles of the rows the shown picker `picker` lists now, in order.
inline QStringList shownPickerTitles(const QString& picker)
{
    QStringList titles;
    auto* list = inPicker<QListView>(picker, QStringLiteral("pickList"));
    const auto* rows = list ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model()) : nullptr;
    for (int r = 0; rows && r < list->model()->rowCount(); ++r)
        titles << rows->rowAt(r)->title;
    return titles;
}

// Waits for the shown card picker (kit::pickCards) to show the card of `key` and taps it as a
// person taps it; false when it never shows.
template <typename Screen>
bool clickPickCard(Screen& screen, const QString& key)
{
    QListView* grid = nullptr;
    QModelIndex index;
    const bool found = testsupport::waitUntil([&] {
        screen.settle();
        grid = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("pickCardsGrid") && w->isVisible())
                grid = qobject_cast<QListView*>(w);
        const auto* cards = grid ? dynamic_cast<const fw::RowSource<kit::PickCard>*>(grid->model()) : nullptr;
        for (int r = 0; cards && r < grid->model()->rowCount(); ++r)
            if (const kit::PickCard* card = cards->rowAt(r); card && card->key == key) {
                index = grid->model()->index(r, 0);
                return true;
            }
        return false;
    });
    if (!found)
        return false;
    grid->scrollTo(index);
    screen.settle();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    screen.settle();
    return true;
}

} // namespace e2e
