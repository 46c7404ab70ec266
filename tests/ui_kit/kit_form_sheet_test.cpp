// The kit's form and sheet on screen: each row kind bound to its field both ways, a row shown
// only while another field says so (and not judged while hidden), Enter walking the group, the
// settings variant's Apply and Cancel, and a sheet whose primary action is busy while it runs,
// stays open on a refusal and closes with the typed value.
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/dialogs/cancellable_sheet.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/form_bindings.h"
#include "framework/window_size.h"
#include "support/async.h"
#include "support/layout_check.h"
#include "support/screen_class_scope.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace kit_form_test {

// A delivery order's form, as a controller would hold it.
struct DeliveryForm {
    // Gives the fields their rules, adds them to the group and sets the submit handler. That
    // handler keeps this, so the form must stay where it was built and not be copied or moved.
    DeliveryForm()
    {
        customer.setRequired(true);
        tip.addValidator(fw::validators::money(QStringLiteral("Not an amount")));
        // Both ends count, as the message says: 1 and 40 are the limits given to the rule.
        tables.addValidator(fw::validators::wholeNumber(1, 40, QStringLiteral("1 to 40")));
        kind.setRequired(true, QStringLiteral("Choose how it is served"));
        // The order matters to the tests: "deliver" is the second choice, so it is index 1 in the
        // box.
        kind.setChoices(
            {{QStringLiteral("dine"), QStringLiteral("Dine in")}, {QStringLiteral("deliver"), QStringLiteral("Delivery")}});
        address.setRequired(true, QStringLiteral("Enter the address"));
        // The group gets the fields in the order in which the form below shows their rows.
        for (fw::FormField* f : {&customer, &tip, &tables, &kind, &deliverLater, &day, &address, &receipt})
            group.add(*f);
        group.setOnSubmit([this] { ++submissions; });
    }
    fw::FormField customer;
    fw::FormField tip;
    fw::FormField tables;
    fw::FormField kind;
    fw::FormField deliverLater;
    fw::FormField day;
    fw::FormField address;
    fw::FormField receipt;
    // Declared after the fields, so it is destroyed before them.
    fw::FormGroup group;
    int submissions = 0;
};

class KitForm : public testsupport::ScreenTest {};

TEST_F(KitForm, RowsFollowTheirFieldsAndAHiddenRowIsNotJudged)
{
    DeliveryForm f;
    int asked = 0;
    showPage([&] {
        kit::FormSetup setup;
        setup.names = QStringLiteral("delivery");
        setup.look = kit::FormLook::DialogBody;
        setup.group = &f.group;
        kit::FormSection order;
        order.title = QStringLiteral("Order");
        order.name = QStringLiteral("orderSection");
        order.rows = {kit::textRow(f.customer, QStringLiteral("customer"), QStringLiteral("Customer")),
                      kit::pairRow(kit::moneyRow(f.tip, QStringLiteral("tip"), QStringLiteral("Tip"), QStringLiteral("Rs")),
                                   kit::quantityRow(f.tables, QStringLiteral("tables"), QStringLiteral("Tables"))),
                      kit::choiceRow(f.kind, QStringLiteral("kind"), QStringLiteral("Served")),
                      kit::toggleRow(f.deliverLater, QStringLiteral("later"), QStringLiteral("Deliver later")),
                      kit::dateRow(f.day, QStringLiteral("day"), QStringLiteral("Day"))};
        // Built apart from the list of rows because its rule has to be set before the row is
        // copied into the section.
        kit::FormRow address = kit::multiLineRow(f.address, QStringLiteral("address"), QStringLiteral("Address"));
        address.visibleWhen = [&f] { return f.kind.text.value() == QStringLiteral("deliver"); };
        order.rows.push_back(address);
        order.rows.push_back(kit::uploadRow(f.receipt, QStringLiteral("receipt"), QStringLiteral("Receipt"), [&](QWidget* w) {
            // Adds 1 for a real widget and 0 for null, so a count of 1 at the end shows both that
            // the picker ran once and that it was given a parent.
            asked += w != nullptr; // asked over the window
            return QStringLiteral("/tmp/receipts/r-17.png");
        }));
        setup.sections = {order};
        setup.primary =
            kit::FormAction{QStringLiteral("Place"), QStringLiteral("placeOrder"), [&f] { f.group.submit(); }, {}, {}};
        return kit::form(setup);
    });
    ASSERT_NE(find(QStringLiteral("orderSection")), nullptr);

    // Typed into the widgets, kept in the fields.
    type(QStringLiteral("customerInput"), QStringLiteral("Ana"));
    type(QStringLiteral("tipInput"), QStringLiteral("12.5"));
    EXPECT_EQ(f.customer.text.value(), QStringLiteral("Ana"));
    // The field keeps the text as typed, and minorUnits turns "12.5" into 12.5 x 100 = 1250.
    EXPECT_EQ(fw::minorUnits(f.tip.text.value()), 1250);
    auto* kind = find<QComboBox>(QStringLiteral("kind"));
    // Just the field's two choices, with no extra entry for "nothing chosen".
    ASSERT_EQ(kind->count(), 2);
    EXPECT_EQ(kind->itemText(1), QStringLiteral("Delivery"));

    // The address shows only for a delivery; hidden, it is not judged.
    EXPECT_FALSE(find(QStringLiteral("address"))->isVisible());
    f.kind.text.set(QStringLiteral("dine"));
    // The customer is typed and the kind is set, so the empty address is the one required field
    // without a value. The group passes because that row is hidden.
    EXPECT_TRUE(f.group.validateAll());
    settle();
    // The change comes from the field and not from the box, so the address row and the box both
    // have to follow it.
    f.kind.input(QStringLiteral("deliver"));
    settle();
    EXPECT_TRUE(find(QStringLiteral("address"))->isVisible());
    EXPECT_EQ(kind->currentIndex(), 1) << "the box shows what the field holds";
    // Nothing but the kind has changed since the group passed, so it is the address, now shown and
    // still empty, that fails it.
    EXPECT_FALSE(f.group.validateAll());
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("addressError"))->text(), TranslationKeys::textErrorRequired());
    screenshot(QStringLiteral("kit_form_rows"));

    // The toggle writes "true" and shows what the field holds; the upload keeps the chosen path.
    click(QStringLiteral("later"));
    EXPECT_EQ(f.deliverLater.text.value(), fw::switchText(true));
    f.deliverLater.text.set({});
    // A field with an empty text counts as off, so the switch goes back without being clicked.
    EXPECT_FALSE(dynamic_cast<SwitchTile*>(find(QStringLiteral("later")))->value());
    click(QStringLiteral("receipt"));
    EXPECT_EQ(f.receipt.text.value(), QStringLiteral("/tmp/receipts/r-17.png"));
    // The field keeps the whole path, while the label shows the last part of it.
    EXPECT_EQ(find<QLabel>(QStringLiteral("receiptFile"))->text(), QStringLiteral("r-17.png"));
    EXPECT_EQ(asked, 1);

    // A choice the field's choices do not have is refused by the rules, whatever a widget shows.
    f.kind.text.set(QStringLiteral("drive-in"));
    // The text is not empty, so the required rule is met and its own message does not appear; the
    // refusal comes from the list of choices.
    EXPECT_EQ(f.kind.check(), QStringLiteral("Choose one of the options"));
    // QComboBox uses -1 for no current item, so the box does not go on showing the earlier choice.
    EXPECT_EQ(kind->currentIndex(), -1);
}

TEST_F(KitForm, TheSettingsVariantOffersApplyAndCancelOnlyForAChangedCopy)
{
    struct Receipt {
        QString footer;
        // Two receipts are equal when their footers are, so typing a character and removing it
        // again gives an equal copy.
        bool operator==(const Receipt&) const = default;
    };
    fw::EditedCopy<Receipt> copy(Receipt{QStringLiteral("Thank you")});
    fw::FormField footer(copy.edited.value().footer);
    // One half of a two-way tie: a typed text goes from the field to the copy, and the
    // subscription below sends the copy's text back to the field, which by then already holds it.
    // Cancel needs that second half to restore the text on screen. Both subscriptions are declared
    // after the copy and the field, so they end before either is destroyed.
    fw::Subscription edits = footer.text.subscribe([&](const QString& t) { copy.edit([&](Receipt& r) { r.footer = t; }); });
    fw::Subscription back = copy.edited.subscribe([&](const Receipt& r) { footer.text.set(r.footer); });
    int applied = 0;
    showPage([&] {
        kit::FormSetup setup;
        setup.names = QStringLiteral("receipt");
        setup.look = kit::FormLook::DialogBody;
        setup.sections = {
            kit::FormSection{{}, {}, {kit::textRow(footer, QStringLiteral("footer"), QStringLiteral("Footer"))}, {}, {}}};
        // Adds the two buttons under names made from the last argument: "receiptApply" and
        // "receiptCancel".
        kit::settingsActions(
            setup, copy,
            [&] {
                ++applied;
                // The handler applies the copy itself; counting the call shows that the button ran
                // it, and the applied footer shows what it did.
                copy.apply();
            },
            QStringLiteral("receipt"));
        return kit::form(setup);
    });
    // Nothing differs from the applied receipt yet, so there is nothing to apply.
    EXPECT_FALSE(find(QStringLiteral("receiptApply"))->isVisible());
    type(QStringLiteral("footerInput"), QStringLiteral("!"));
    EXPECT_TRUE(find(QStringLiteral("receiptApply"))->isVisible());
    EXPECT_TRUE(find(QStringLiteral("receiptCancel"))->isVisible());
    click(QStringLiteral("receiptCancel"));
    EXPECT_EQ(footer.text.value(), QStringLiteral("Thank you"));
    EXPECT_FALSE(find(QStringLiteral("receiptApply"))->isVisible());
    // Typing adds to the text that is there. Cancel brought back "Thank you", so this gives "Thank
    // you?"; an edit that outlived Cancel would leave its "!" in the applied footer.
    type(QStringLiteral("footerInput"), QStringLiteral("?"));
    click(QStringLiteral("receiptApply"));
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(copy.applied().footer, QStringLiteral("Thank you?"));
    // Applying makes the edited and the applied receipt equal again, which hides the buttons just
    // as Cancel did.
    EXPECT_FALSE(find(QStringLiteral("receiptApply"))->isVisible());
}

// The sheet's primary action: busy while it runs, open again after a refusal, closed with the
// value it answers; the secondary closes with no value.
struct Answers {
    // One gate for each run of the primary, in the order of the presses. The pointers are shared
    // because the waiting coroutine and the test both need the gate.
    std::vector<std::shared_ptr<fw::Completer<std::optional<int>>>> pending;
    // Stores a new gate and then waits until the test completes it, with a number to succeed or
    // with no value to refuse. A QCoro task runs at once up to its first wait, so the gate is in
    // pending as soon as the call returns. The coroutine refers to this object, so the object has
    // to outlive the run.
    QCoro::Task<std::optional<int>> next()
    {
        auto gate = std::make_shared<fw::Completer<std::optional<int>>>();
        pending.push_back(gate);
        const fw::Completion<std::optional<int>> answer = gate->completion();
        const std::optional<int> value = co_await answer;
        co_return value;
    }
};

class KitSheet : public testsupport::ScreenTest {
protected:
    // Shows an empty page first, so that the sheets have something to open over.
    void SetUp() override
    {
        showPage([] { return new QWidget; });
    }
    // The setup most of the tests here start from. The primary's handler keeps the pointer, so the
    // Answers must live until the sheet has closed. The widgets take their names from "seatSheet",
    // such as "seatSheetPrimary" and "seatSheetClose".
    kit::SheetSetup<int> guests(Answers* answers)
    {
        kit::SheetSetup<int> s;
        s.title = QStringLiteral("Seat guests");
        s.names = QStringLiteral("seatSheet");
        s.body = [](const fw::RouteContext&, QWidget* parent) { return new QLabel(QStringLiteral("How many?"), parent); };
        s.primaryText = QStringLiteral("Seat");
        s.primary = [answers] { return answers->next(); };
        s.secondaryText = QStringLiteral("Cancel");
        return s;
    }
};

TEST_F(KitSheet, ThePrimaryIsBusyWhileItRunsAndItsValueClosesTheSheet)
{
    Answers answers;
    // Returns while the sheet is still open; the result comes later, through isReady() and
    // outcome().
    auto opened = kit::openSheet<int>(guests(&answers));
    settle();
    ASSERT_NE(opened.id(), 0u);
    EXPECT_EQ(find<QLabel>(QStringLiteral("seatSheetTitle"))->text(), QStringLiteral("Seat guests"));
    click(QStringLiteral("seatSheetPrimary"));
    auto* primary = find<QPushButton>(QStringLiteral("seatSheetPrimary"));
    EXPECT_FALSE(primary->isEnabled());
    // guests() sets no busy words, so these are the sheet's default.
    EXPECT_EQ(primary->text(), QStringLiteral("Saving…"));
    // The sheet cannot be dismissed by its close button while an answer is still on its way.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("seatSheetClose"))->isEnabled());
    screenshot(QStringLiteral("kit_sheet_busy"));
    ASSERT_EQ(answers.pending.size(), 1u);
    answers.pending[0]->complete(std::nullopt); // refused: the sheet stays for the person to mend it
    settle();
    // No value means refused and not closed: the result stays open and the primary can be pressed
    // again.
    EXPECT_FALSE(opened.isReady());
    EXPECT_TRUE(primary->isEnabled());
    EXPECT_EQ(primary->text(), QStringLiteral("Seat"));
    click(QStringLiteral("seatSheetPrimary"));
    // The second press runs the handler again and makes a second gate; the first one is used up.
    ASSERT_EQ(answers.pending.size(), 2u);
    answers.pending[1]->complete(4);
    // Closing may take several turns of the event loop, so this settles repeatedly and does not
    // expect the result after one.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return opened.isReady();
    }));
    const fw::RouteOutcome<int> outcome = opened.outcome();
    ASSERT_TRUE(outcome.hasValue());
    EXPECT_EQ(*outcome.value, 4);
}

// A sheet's header may carry a line under its title and icon actions with their tooltips: an
// action takes no tap while its flag blocks it or the primary runs, and a primary without busy
// words keeps its own while it runs.
TEST_F(KitSheet, HeaderActionsFollowTheirFlagAndTheBusyPrimaryMayKeepItsWords)
{
    Answers answers;
    // The header action gets the address of this flag, so it has to outlive the sheet.
    fw::Rx<bool> loading{true};
    int refreshes = 0;
    kit::SheetSetup<int> s = guests(&answers);
    s.subtitle = QStringLiteral("For table 4");
    s.headerActions = {{MaterialIcon::refresh, QStringLiteral("Refresh"), QStringLiteral("seatRefresh"),
                        [&refreshes] { ++refreshes; }, &loading}};
    s.closeTooltip = QStringLiteral("Cancel");
    s.busyText = QString();
    auto opened = kit::openSheet<int>(std::move(s));
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("seatSheetSubtitle"))->text(), QStringLiteral("For table 4"));
    EXPECT_FALSE(find<QLabel>(QStringLiteral("seatSheetSubtitle"))->textInteractionFlags() & Qt::TextSelectableByMouse)
        << "a plain line unless asked";
    EXPECT_EQ(find<QPushButton>(QStringLiteral("seatSheetClose"))->toolTip(), QStringLiteral("Cancel"));
    auto* refresh = find<QAbstractButton>(QStringLiteral("seatRefresh"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->toolTip(), QStringLiteral("Refresh"));
    EXPECT_FALSE(refresh->isEnabled()) << "blocked while its flag holds";
    // No settle() comes before the next check, so the button has to follow the flag at once.
    loading.set(false);
    EXPECT_TRUE(refresh->isEnabled());
    click(QStringLiteral("seatRefresh"));
    EXPECT_EQ(refreshes, 1);

    click(QStringLiteral("seatSheetPrimary"));
    auto* primary = find<QPushButton>(QStringLiteral("seatSheetPrimary"));
    EXPECT_EQ(primary->text(), QStringLiteral("Seat")) << "no busy words: its own";
    // The flag is false by now, so it is the running primary alone that blocks the action.
    EXPECT_FALSE(refresh->isEnabled()) << "nothing else runs while the primary does";
    ASSERT_EQ(answers.pending.size(), 1u);
    answers.pending[0]->complete(2);
    // Waits for the sheet to close before the flag, the counter and the answers that it refers to
    // go out of scope.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return opened.isReady();
    }));
}

// A subtitle asked to be selectable takes a selection from the mouse (a record's number to copy).
TEST_F(KitSheet, ASelectableSubtitleTakesASelectionFromTheMouse)
{
    // The plain subtitle is the control: the same double click has to select nothing there.
    for (const bool selectable : {false, true}) {
        SCOPED_TRACE(selectable ? "selectable" : "plain");
        Answers answers;
        kit::SheetSetup<int> s = guests(&answers);
        s.subtitle = QStringLiteral("Order #000042");
        s.subtitleSelectable = selectable;
        auto opened = kit::openSheet<int>(std::move(s));
        settle();
        auto* subtitle = find<QLabel>(QStringLiteral("seatSheetSubtitle"));
        ASSERT_NE(subtitle, nullptr);
        // A double click selects a word, where a single click would select nothing even in a
        // selectable label. It lands 4 pixels in from the right edge, towards the end of the text.
        QTest::mouseDClick(subtitle, Qt::LeftButton, Qt::NoModifier, QPoint(subtitle->width() - 4, subtitle->height() / 2));
        settle();
        EXPECT_EQ(subtitle->hasSelectedText(), selectable) << subtitle->selectedText().toStdString();
        click(QStringLiteral("seatSheetSecondary"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return opened.isReady();
        }));
    }
}

TEST_F(KitSheet, TheSecondaryClosesWithNoValue)
{
    Answers answers;
    auto opened = kit::openSheet<int>(guests(&answers));
    settle();
    click(QStringLiteral("seatSheetSecondary"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return opened.isReady();
    }));
    // Ready and without a value are separate facts: the sheet has closed, but there is no answer
    // to read.
    EXPECT_FALSE(opened.outcome().hasValue());
    EXPECT_TRUE(answers.pending.empty()) << "the primary never ran";
}

// A sheet set up from its texts alone: its title, its primary action's words at rest and while it
// runs, and a "Cancel" beside it that closes with no value; a primary text not given reads "Save".
TEST_F(KitSheet, ASheetFromItsTextsShowsThemAndCancelsWithNoValue)
{
    // The texts handed in, and the words expected on the primary at rest and while it runs.
    struct Case {
        kit::SheetTexts texts;
        const char* primary;
        const char* busy;
    };
    const Case cases[] = {
        {{QStringLiteral("Record Payment"), QStringLiteral("paySheet"), QStringLiteral("Confirm"), QStringLiteral("Recording…")},
         "Confirm", "Recording…"},
        {{QStringLiteral("Rename"), QStringLiteral("renameSheet"), QStringLiteral("Save"), QStringLiteral("Save")}, "Save", "Save"},
        {{QStringLiteral("Add table"), QStringLiteral("tableSheet")}, "Save", "Saving…"},
    };
    // The second case uses the same word at rest and while busy, so its button does not change;
    // the third gives just a title and names, so both words come from the defaults.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.names.toStdString());
        const QString names = c.texts.names;
        Answers answers;
        kit::SheetSetup<int> setup = kit::cancellableSheet<int>(c.texts);
        // cancellableSheet supplies the texts and the Cancel button; the body and the primary's
        // handler are left to the caller.
        setup.body = [](const fw::RouteContext&, QWidget* parent) { return new QLabel(QStringLiteral("Body"), parent); };
        setup.primary = [&answers] { return answers.next(); };
        auto opened = kit::openSheet<int>(std::move(setup));
        settle();
        ASSERT_NE(opened.id(), 0u);
        EXPECT_EQ(find<QLabel>(names + QStringLiteral("Title"))->text(), c.texts.title);
        auto* primary = find<QPushButton>(names + QStringLiteral("Primary"));
        EXPECT_EQ(primary->text(), QString::fromUtf8(c.primary));
        EXPECT_EQ(find<QPushButton>(names + QStringLiteral("Secondary"))->text(), QStringLiteral("Cancel"));
        click(names + QStringLiteral("Primary"));
        // The expected words can contain an ellipsis, which Latin-1 does not have, so they are
        // read as UTF-8.
        EXPECT_EQ(primary->text(), QString::fromUtf8(c.busy));
        ASSERT_EQ(answers.pending.size(), 1u);
        answers.pending[0]->complete(std::nullopt); // refused: the sheet stays open
        settle();
        EXPECT_FALSE(opened.isReady());
        // Cancel has to work after a refused run as well, so the refusal must leave it enabled.
        click(names + QStringLiteral("Secondary"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return opened.isReady();
        }));
        EXPECT_FALSE(opened.outcome().hasValue());
    }
}

// A sheet taller than the window, at the desktop's 1280 x 800 and the phone's 390 x 844, in each
// of its placements: it stays inside the window with its title and buttons in sight, and its
// inputs keep their height, the body scrolling under them instead of squeezing them.
TEST_F(KitSheet, ATallSheetStaysInsideTheWindowAndScrollsItsBodyAtDesktopAndPhoneSizes)
{
    struct Size {
        const char* name;
        QSize window;
    };
    struct Place {
        const char* name;
        kit::SheetPlacement placement;
    };
    // Watching starts before the first resize, so that both sizes set in the loop are seen.
    fw::windowSize().watch(window());
    for (const Size& size : {Size{"desktop", QSize(1280, 800)}, Size{"phone", QSize(390, 844)}}) {
        // The phone's pop-ups are laid out by the phone layout's screen class, not by the width.
        std::optional<testsupport::ScreenClassScope> phone;
        // QByteArray compares the characters, where == on two plain C strings would compare
        // addresses. The scope stays empty for the desktop and, for the phone, lasts through the
        // three placements.
        if (QByteArray(size.name) == "phone")
            phone.emplace(testsupport::kPhoneLayoutScreen);
        window()->setFixedSize(size.window);
        settle();
        for (const Place& place : {Place{"centre", kit::SheetPlacement::Centre}, Place{"side", kit::SheetPlacement::Side},
                                   Place{"bottom", kit::SheetPlacement::Bottom}}) {
            SCOPED_TRACE(std::string(size.name) + ", " + place.name);
            kit::SheetSetup<int> s;
            s.title = QStringLiteral("Guest details");
            s.names = QStringLiteral("tallSheet");
            s.placement = place.placement;
            s.body = [](const fw::RouteContext&, QWidget* parent) {
                auto* body = new QWidget(parent);
                auto* column = new QVBoxLayout(body);
                // Sixteen inputs of at least 44 pixels take 704 pixels, most of a window of 800 or
                // 844 before the captions, gaps, title and buttons are counted, so the body has to
                // scroll.
                for (int i = 0; i < 16; ++i) {
                    auto* caption = new QLabel(QStringLiteral("Guest %1 name, as printed on the booking").arg(i + 1), body);
                    // Wrapping lets the long caption fit a narrow sheet; on one line it would ask
                    // for its full width.
                    caption->setWordWrap(true);
                    column->addWidget(caption);
                    auto* input = new QLineEdit(body);
                    input->setObjectName(QStringLiteral("guest%1").arg(i + 1));
                    input->setMinimumHeight(44);
                    column->addWidget(input);
                }
                return body;
            };
            s.primaryText = QStringLiteral("Save");
            s.primary = []() -> QCoro::Task<std::optional<int>> { co_return 1; };
            s.secondaryText = QStringLiteral("Cancel");
            auto opened = kit::openSheet<int>(std::move(s));
            settle();
            QWidget* sheet = find<QWidget>(QStringLiteral("tallSheet"));
            ASSERT_NE(sheet, nullptr);
            // Maps the widget's corner to the window and asks for the whole rectangle to lie
            // inside, so a part cut off at an edge fails.
            const auto inWindow = [&](QWidget* w) {
                return window()->rect().contains(QRect(w->mapTo(window(), QPoint(0, 0)), w->size()));
            };
            EXPECT_TRUE(inWindow(sheet)) << "the sheet leaves the window";
            for (const char* name : {"tallSheetTitle", "tallSheetPrimary", "tallSheetSecondary", "tallSheetClose"}) {
                QWidget* part = find<QWidget>(QString::fromLatin1(name));
                ASSERT_NE(part, nullptr) << name;
                // A hidden widget can still have a place inside the window, so visibility is
                // checked beside the position.
                EXPECT_TRUE(part->isVisible() && inWindow(part)) << name << " out of sight";
            }
            // Compared as text and not as a yes or no, so a failure prints the faults that were
            // found.
            EXPECT_EQ(testsupport::layoutFaultText(sheet), "");
            // The first input stands for the rest: a body squeezed into the sheet would press it
            // below the 44 pixels it was given.
            EXPECT_GE(find<QLineEdit>(QStringLiteral("guest1"))->height(), 44);
            screenshot(
                QStringLiteral("kit_sheet_tall_%1_%2").arg(QString::fromLatin1(size.name), QString::fromLatin1(place.name)));
            // Closed before the next placement opens, because all the sheets here share the name
            // "tallSheet" and the lookup must find the current one.
            click(QStringLiteral("tallSheetSecondary"));
            ASSERT_TRUE(testsupport::waitUntil([&] {
                settle();
                return opened.isReady();
            }));
        }
    }
}

} // namespace kit_form_test
