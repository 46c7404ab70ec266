// The kit form's accent sections and the rows a long settings form needs: a text row drawn with
// the text field's own options (a drop-down whose choice reaches its owner, read-only), a pair
// that stacks its sides in a narrow column (one side the owner's widget), a row kept to its most
// width, and one row drawn alone that keeps its field's owner alive.
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/custom_font_style.h"
#include "framework/form_field.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace kit_form_sections_test {

// Builds kit forms over plain fields and reads back what appears: the widgets' places, their
// visibility and the values that reach the owner. The fields live in a Settings that the test
// holds, and the forms refer to them, so a choice or a typed text can be checked there. Most of
// the layout checks share one form from showForm, which differs by the holder's width alone. The
// tests with a flag change it after the page is shown, call settle() and then look at the same
// page again.
struct Settings {
    fw::FormField kind;
    fw::FormField name;
    fw::FormField rate;
    std::vector<QString> chosen;
};

// Sets the id and the label and leaves the rest of the DropDown at its defaults. The id is what
// kindOptions records when the option is chosen.
DropDown choice(const char* id, const char* label)
{
    DropDown d;
    d.id = QString::fromLatin1(id);
    d.label = QString::fromLatin1(label);
    return d;
}

// The selection handler keeps s by reference and appends the chosen id to it, so s has to outlive
// any choice made on the row.
kit::TextInputOptions kindOptions(Settings& s)
{
    kit::TextInputOptions o;
    o.name = QStringLiteral("kindField");
    o.labelText = QStringLiteral("Kind");
    o.isDropDown = true;
    o.items = {choice("R", "Restaurant"), choice("C", "Cafe")};
    o.onItemSelected = [&s](const DropDown& d) { s.chosen.push_back(d.id); };
    return o;
}

// Adds to the screen fixture one form with a pair, a read-only row and a row of limited width, and
// a helper that gives places in window coordinates.
class KitFormSections : public testsupport::ScreenTest {
protected:
    // The form in a holder whose width the test sets.
    QWidget* showForm(Settings& s, int width)
    {
        // Filled in by the page builder and used after showPage returns, because the width is set
        // on the holder and not on the form.
        QWidget* holder = nullptr;
        showPage([&] {
            holder = new QWidget;
            auto* column = new QVBoxLayout(holder);
            column->setContentsMargins(0, 0, 0, 0);
            kit::FormSetup setup;
            setup.names = QStringLiteral("settings");
            setup.look = kit::FormLook::SheetBody;
            kit::FormSection section;
            section.name = QStringLiteral("generalCard");
            section.icon = 0xea12;
            section.title = QStringLiteral("General");
            section.subtitle = QStringLiteral("What guests see first.");
            kit::FormRow pair = kit::pairRow(kit::inputRow(s.kind, kindOptions(s)),
                                             kit::customRow(QStringLiteral("kindNote"), [](QWidget* parent) {
                                                 auto* note = new QLabel(QStringLiteral("Shown on the listing"), parent);
                                                 note->setObjectName(QStringLiteral("kindNote"));
                                                 return note;
                                             }));
            // The tests' widths lie on either side of this: a column of 800 leaves the pair side
            // by side and one of 420 stacks it.
            pair.stackBelow = 520;
            kit::TextInputOptions readOnly;
            readOnly.name = QStringLiteral("nameField");
            readOnly.labelText = QStringLiteral("Name");
            readOnly.readOnly = true;
            kit::FormRow rate = kit::textRow(s.rate, QStringLiteral("rateField"), QStringLiteral("Rate"));
            // A size before scaling, so the width test compares the row with customSizeScaler(300)
            // and not with 300.
            rate.maxWidth = 300;
            section.rows = {pair, kit::inputRow(s.name, readOnly), rate};
            setup.sections = {section};
            column->addWidget(kit::form(std::move(setup), holder));
            // The stretch takes the spare height, so the form stays at the top and its rows are
            // not spread over the holder.
            column->addStretch(1);
            return holder;
        });
        // Narrowing the holder moves the rows, so settle() comes before anyone reads a position.
        holder->setFixedWidth(width);
        settle();
        return holder;
    }

    // The top-left corner in window coordinates, which lets widgets with different parents be
    // compared directly.
    QPoint at(const QString& name) { return find<QWidget>(name)->mapTo(window(), QPoint(0, 0)); }
};

TEST_F(KitFormSections, AnAccentSectionHoldsItsTitleAndTheRowsOptions)
{
    Settings s;
    showForm(s, 800);
    EXPECT_EQ(find<QLabel>(QStringLiteral("generalCardTitle"))->text(), QStringLiteral("General"));
    // A cast of null gives null, so the one assertion below covers both a missing widget and one
    // of another type.
    auto* kind = dynamic_cast<kit::TextInputField*>(find<QWidget>(QStringLiteral("kindField")));
    ASSERT_NE(kind, nullptr);
    // The choice is made on the widget and not on the field, so it has to travel through
    // onItemSelected to reach s.chosen. The comparison below is with a list of exactly one id, so
    // a second call for the same choice would fail it too.
    kind->setDropDownOption(choice("C", "Cafe"));
    settle();
    EXPECT_EQ(s.chosen, std::vector<QString>{QStringLiteral("C")}); // the owner hears the choice
    auto* name = dynamic_cast<kit::TextInputField*>(find<QWidget>(QStringLiteral("nameField")));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(name->input(), nullptr);
    EXPECT_TRUE(name->input()->isReadOnly());
}

TEST_F(KitFormSections, APairStacksInANarrowColumnAndARowKeepsItsMostWidth)
{
    struct Case {
        int width;
        bool sideBySide;
    };
    for (const Case& c : {Case{800, true}, Case{420, false}}) {
        SCOPED_TRACE(c.width);
        Settings s;
        showForm(s, c.width);
        const QPoint kind = at(QStringLiteral("kindField"));
        const QPoint note = at(QStringLiteral("kindNote"));
        if (c.sideBySide) {
            // Side by side means that the note starts no further left than the field's right edge:
            // for a field at 0 that is 390 wide, 390 passes and 389 does not.
            EXPECT_GT(note.x(), kind.x() + find<QWidget>(QStringLiteral("kindField"))->width() - 1);
            // The two need not have equal tops; it is enough that the note starts above the
            // field's bottom edge.
            EXPECT_LT(note.y(), kind.y() + find<QWidget>(QStringLiteral("kindField"))->height());
        } else {
            EXPECT_EQ(note.x(), kind.x());
            // Stacked, the note has the field's left edge and starts at its bottom edge or lower.
            EXPECT_GE(note.y(), kind.y() + find<QWidget>(QStringLiteral("kindField"))->height());
        }
        EXPECT_LE(find<QWidget>(QStringLiteral("rateField"))->width(), int(customSizeScaler(300)));
        EXPECT_EQ(at(QStringLiteral("rateField")).x(), kind.x()); // kept at the left
    }
}

TEST_F(KitFormSections, ARowDrawnAloneKeepsItsFieldsOwnerAsLongAsItsWidget)
{
    auto owner = std::make_shared<Settings>();
    // Watches the owner without keeping it alive, so expired() tells when the last share is gone.
    std::weak_ptr<Settings> watch = owner;
    kit::TextInputOptions o;
    o.name = QStringLiteral("aloneField");
    // The row description is a temporary that ends with this statement, so the share that survives
    // is the one held through the widget. The widget is given no parent, which leaves the test to
    // delete it.
    QWidget* row = kit::formRowWidget(kit::inputRow(owner->name, o, owner));
    owner.reset();
    EXPECT_FALSE(watch.expired());
    auto* field = dynamic_cast<kit::TextInputField*>(row->findChild<QWidget*>(QStringLiteral("aloneField")));
    ASSERT_NE(field, nullptr);
    field->setText(QStringLiteral("Blue Fork"));
    // The share from lock() lasts for this statement, so it does not hold the owner past the
    // delete below.
    EXPECT_EQ(watch.lock()->name.text.value(), QStringLiteral("Blue Fork"));
    delete row;
    EXPECT_TRUE(watch.expired());
}

// A page told it is busy shows the kit's spinner in the middle of the page in its body's place,
// and its body again once it is not.
TEST_F(KitFormSections, ABusyPageShowsTheSpinnerInItsMiddleInsteadOfItsBody)
{
    Settings s;
    // Shared between the test, which changes it, and the form, which gets a copy of the pointer in
    // setup.busy.
    auto busy = std::make_shared<fw::Rx<bool>>(true);
    showPage([&] {
        kit::FormSetup setup;
        setup.names = QStringLiteral("waits");
        setup.title = QStringLiteral("Waits");
        setup.back = [] {};
        kit::FormSection main;
        main.rows = {kit::textRow(s.name, QStringLiteral("waitsField"), QStringLiteral("Name"))};
        setup.sections = {main};
        setup.busy = busy;
        return kit::form(std::move(setup));
    });
    settle();
    const struct {
        const char* name;
        bool busy;
    } steps[] = {{"busy at the start", true}, {"done", false}, {"busy again", true}};
    // The first step sets the value that busy already has, so it checks the page as it was built;
    // the last shows that the spinner returns after it was hidden.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        busy->set(step.busy);
        settle();
        // Looked up in the "done" step as well, so the waiting widget has to stay on the page,
        // hidden, while the body shows.
        QWidget* waiting = find<QWidget>(QStringLiteral("waitsBusy"));
        ASSERT_NE(waiting, nullptr);
        EXPECT_EQ(waiting->isVisible(), step.busy);
        EXPECT_EQ(find<QWidget>(QStringLiteral("waitsField"))->isVisible(), !step.busy);
        if (step.busy) {
            auto* spinner = waiting->findChild<KitSpinner*>();
            ASSERT_NE(spinner, nullptr);
            const QPoint middle = spinner->mapTo(window(), spinner->rect().center());
            EXPECT_NEAR(middle.x(), window()->width() / 2, 4);
            // The allowance up and down is an eighth of the window's height, 100 pixels in a
            // window of 800, against 4 pixels across.
            EXPECT_NEAR(middle.y(), window()->height() / 2, window()->height() / 8);
        }
    }
}

// A narrow panel's bar with its action keeps the title on one line, cut with an ellipsis, like
// every other bar.
TEST_F(KitFormSections, APageTitleBesideTheBarsActionStaysOnOneLine)
{
    Settings s;
    showPage([&] {
        auto* holder = new QWidget;
        holder->setFixedWidth(300);
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        kit::FormSetup setup;
        setup.names = QStringLiteral("filters");
        setup.title = QStringLiteral("Filters for the orders of every channel and every day");
        setup.back = [] {};
        setup.barAction = kit::FormAction{.text = QStringLiteral("Clear"), .name = QStringLiteral("filtersClear")};
        kit::FormSection main;
        main.rows = {kit::textRow(s.name, QStringLiteral("filtersField"), QStringLiteral("Name"))};
        setup.sections = {main};
        column->addWidget(kit::form(std::move(setup), holder));
        return holder;
    });
    settle();
    auto* bar = dynamic_cast<CustomAppBarCustom*>(find<QWidget>(QStringLiteral("filtersAppBar")));
    ASSERT_NE(bar, nullptr);
    // The action has to be there for the check to mean anything, since it takes part of the 300
    // pixels from the title.
    ASSERT_NE(find<QPushButton>(QStringLiteral("filtersClear")), nullptr);
    EXPECT_EQ(bar->titleText()->shownLineCount(), 1);
    // A short title would also stay on one line, so the cut is checked too.
    EXPECT_TRUE(bar->titleText()->isTruncated());
}

} // namespace kit_form_sections_test

namespace kit_form_sections_test {

// A section without a title that shows only under a rule: every one of its rows - a field's and
// the owner's own widget alike - shows and hides with the rule, while the rows around it stay.
TEST_F(KitFormSections, AnUntitledSectionWithARuleShowsAndHidesAllItsRowsTogether)
{
    Settings s;
    fw::Rx<bool> open{false};
    showPage([&] {
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        kit::FormSetup setup;
        setup.names = QStringLiteral("ruled");
        setup.look = kit::FormLook::SheetBody;
        kit::FormSection always;
        always.rows = {kit::textRow(s.name, QStringLiteral("alwaysField"), QStringLiteral("Name"))};
        kit::FormSection ruled;
        ruled.name = QStringLiteral("ruledGroup");
        // Reads the flag each time it is called and keeps it by reference, so open has to outlive
        // the form's use of the rule.
        ruled.visibleWhen = [&open] { return open.value(); };
        ruled.rows = {kit::textRow(s.rate, QStringLiteral("ruledField"), QStringLiteral("Rate")),
                      kit::customRow(QStringLiteral("ruledNote"), [](QWidget* parent) {
                          auto* note = new QLabel(QStringLiteral("Only with the rule"), parent);
                          note->setObjectName(QStringLiteral("ruledNote"));
                          return note;
                      })};
        setup.sections = {always, ruled};
        // The rule is a bare function that cannot announce a change; naming the flag here gives
        // the form something to listen to.
        setup.watch = {kit::watching(open)};
        column->addWidget(kit::form(std::move(setup), holder));
        return holder;
    });
    settle();
    const struct {
        const char* name;
        bool open;
    } steps[] = {{"closed at the start", false}, {"opened", true}, {"closed again", false}};
    // Opening and closing again tests both directions, and the first step leaves the flag as it
    // was, which tests the state the form was built in.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        open.set(step.open);
        settle();
        EXPECT_TRUE(find<QWidget>(QStringLiteral("alwaysField"))->isVisible());
        // The field's row and the owner's own widget are checked apart, since they are made in
        // different ways and must follow the rule alike.
        EXPECT_EQ(find<QWidget>(QStringLiteral("ruledField"))->isVisible(), step.open);
        EXPECT_EQ(find<QWidget>(QStringLiteral("ruledNote"))->isVisible(), step.open);
    }
}

} // namespace kit_form_sections_test
