// kit::form: a form drawn from one description. The controller holds the inputs as fw::FormFields
// and the form as an fw::FormGroup (the rules, Enter order, validate all, first error focused,
// save and its outcome); the view describes sections of rows and the kit lays them out:
//
//   Page        the app bar with its back control, a centred column that scrolls, and a footer
//               with the primary action (busy while it runs): a screen of its own; with neither
//               a title nor a back action there is no app bar;
//   SheetBody   the sections alone, to sit in a sheet (kit::openSheet) that draws the title and
//               the actions;
//   DialogBody  the sections and an action bar under them, for a dialog's own card.
//
// Each row is one input bound to its field: text, multi-line, money, quantity and percent (typed
// as text and kept as typed; the controller's field judges and reads them with the typed readers,
// app/base/typed_value.h), phone, date and month (kit::TypedDateField: typed or picked; an empty
// field's calendar opens on the business's today), time (kit::TypedTimeField), PIN, choice (the field's
// choices), pair (two inputs side by side, each of its own kind), toggle, upload (a file chosen through the owner's
// callback) and custom (the owner's widget). A row with visibleWhen is shown only while it holds;
// given the form's group, its fields are hidden there too, so a hidden row is neither judged nor
// walked by Enter.
//
// Enter walks the form's group (the group submits on the last input); a form without a group
// runs its primary action on Enter in its last input.
//
// The settings variant (settingsActions) edits a copy (fw::EditedCopy): Apply and Cancel show
// only while the copy differs from what was applied.
//
// A titled section with an icon is the accent card: a shaded bar on its left edge, the icon in a
// tinted well, the title and subtitle over the rows (the business form's sections). A pair may
// stack its two sides in a narrow column (stackBelow), and a row may keep a most width.
//
// formRowWidget() draws one row alone, for a part rebuilt by its owner (a row inside an
// fw::Region) that is not a form of its own.
//
// Object names: the form `names` prefix names the parts ("<names>AppBar", "<names>BackButton",
// "<names>Scroll", "<names>Column", "<names>Instruction", "<names>Footer"); a row's input takes the
// row's name, its caption "<name>Label" and its error "<name>Error"; an action its own name.
#pragma once

#include "framework/form_group.h"
#include "framework/rx.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace kitcards {
struct ModeColor;
}

namespace kit {

struct TextInputOptions;

enum class FormRowKind { Text, MultiLine, Money, Quantity, Percent, Phone, Date, Time, Pin, Choice, Pair, Toggle, Upload, Custom };

struct FormRow {
    FormRowKind kind = FormRowKind::Text;
    fw::FormField* field = nullptr; // the controller's; lives as long as the form
    QString name;
    QString label;
    QString hint;
    // Text, multi-line: no placeholder, not even "Enter <label>" (the caption over it is enough).
    bool noHint = false;
    // Pair: the kinds of its two inputs (text, money, quantity, phone, choice, date) and the
    // right-hand input.
    FormRowKind firstKind = FormRowKind::Text;
    FormRowKind secondKind = FormRowKind::Text;
    fw::FormField* second = nullptr;
    QString secondName;
    QString secondLabel;
    QString secondHint;
    // Pin
    int pinLength = 6;
    bool obscure = true;
    // Written before the text: a money row's currency ("Rs"), a phone row's dialling code.
    QString prefix;
    // Text, money, quantity, percent: written after the text (a unit, "days").
    QString suffix;
    // Text, money, quantity, percent: a muted line between the caption and the input, saying
    // what the value means (the input then has no placeholder of its own).
    QString note;
    // Text: typed hidden, with the eye to show it (a password, a PIN typed as text).
    bool secret = false;
    // Text typed hidden: false leaves out the eye, for a secret never to be shown (an access token).
    bool revealable = true;
    // Text typed hidden: the character drawn for each one typed (null: the style's own).
    QChar maskCharacter;
    int maxLength = 0; // 0: no limit
    // Text, money, quantity, percent, phone: the caption's required mark in this colour, for a
    // form that checks its fields itself (the field's own check stays off).
    std::optional<QColor> requiredMark;
    // Multi-line: the lines the box shows, neither growing nor shrinking (0: from three, growing to five).
    int lines = 0;
    // Toggle: the line under the title.
    QString subtitle;
    // Toggle: a check box at the row's end instead of the switch before the title.
    bool checkBox = false;
    // Upload: asks for a file and answers its path (empty: none chosen). Run on a tap of the row.
    std::function<QString(QWidget* parent)> chooseFile;
    QString chooseText = QStringLiteral("Choose file");
    // Custom
    std::function<QWidget*(QWidget* parent)> custom;
    // Shown only while this holds (judged again after every edit of the form's fields).
    std::function<bool()> visibleWhen;
    // Date: how the chosen day is shown (a month row shows "December 2026"); empty: the day.
    QString dateFormat;
    bool month = false; // Date: a month row (the first day of the month typed or picked)
    // Date: the day an empty field's calendar opens on; empty: the business's today.
    std::function<QDate()> today;
    // Time: the owner's picker beside the box (none: typed only).
    std::function<void()> pickTime;
    // Time: the box takes no typing and a tap on it opens the picker.
    bool timePickOnly = false;
    // Text: the text field's own options in full (a drop-down of items, a dialling code, read-only,
    // a fixed number of lines), for a row the fields above do not describe; see inputRow().
    std::shared_ptr<const TextInputOptions> input;
    // Held as long as the form (what owns the row's field).
    std::shared_ptr<const void> keep;
    // The row's most width (logical pixels); 0: the form's width.
    int maxWidth = 0;
    // Pair: narrower than this (logical pixels) the right side goes under the left; 0: always
    // side by side.
    int stackBelow = 0;
    // Pair: the right side's subtitle when it is a switch; `framed` draws both sides in one thin
    // frame with a thin line between them (two switches of one choice, see framedSwitchesRow).
    QString secondSubtitle;
    bool framed = false;
    // Pair: the right side when it is a custom widget, or its text field's options in full.
    std::function<QWidget*(QWidget* parent)> secondCustom;
    std::shared_ptr<const TextInputOptions> secondInput;
};

// Rows as a view writes them.
FormRow textRow(fw::FormField& field, QString name, QString label, QString hint = {});
FormRow multiLineRow(fw::FormField& field, QString name, QString label, QString hint = {});
FormRow moneyRow(fw::FormField& field, QString name, QString label, QString currency = {});
FormRow secretRow(fw::FormField& field, QString name, QString label, int maxLength = 0);
// Typed hidden with no eye: a credential that is never shown again, not even to its typist.
FormRow hiddenRow(fw::FormField& field, QString name, QString label);
FormRow quantityRow(fw::FormField& field, QString name, QString label, QString hint = {});
FormRow phoneRow(fw::FormField& field, QString name, QString label, QString hint = {});
FormRow dateRow(fw::FormField& field, QString name, QString label, QString hint = {});
// A date row that shows the month of the day chosen ("December 2026"): a salary month.
FormRow monthRow(fw::FormField& field, QString name, QString label, QString hint = {});
// A percentage typed as text ("12.5", "12.5 %"); the field's rule is typed::makePercentField.
FormRow percentRow(fw::FormField& field, QString name, QString label, QString hint = {});
// A time typed as "18:00" or "6:00 PM" (kit::TypedTimeField); `pick` adds the owner's picker.
FormRow timeRow(fw::FormField& field, QString name, QString label, std::function<void()> pick = {});
FormRow pinRow(fw::FormField& field, QString name, QString label, int length = 6);
FormRow choiceRow(fw::FormField& field, QString name, QString label, QString hint = {});
FormRow pairRow(FormRow left, FormRow right);
// Two switch rows in one frame, a thin line between them: side by side from 400 wide, one over
// the other in a narrower frame.
FormRow framedSwitchesRow(FormRow left, FormRow right);
FormRow toggleRow(fw::FormField& field, QString name, QString label, QString subtitle = {});
FormRow uploadRow(fw::FormField& field, QString name, QString label, std::function<QString(QWidget*)> chooseFile);
FormRow customRow(QString name, std::function<QWidget*(QWidget* parent)> build);
// A text row drawn with the text field's options as given (their name, else the row's).
FormRow inputRow(fw::FormField& field, TextInputOptions options, std::shared_ptr<const void> keep = {});

struct FormSection {
    QString title; // none: the rows without a heading
    QString subtitle;
    std::vector<FormRow> rows;
    QString name; // the section card's object name; its title is "<name>Title"
    std::function<bool()> visibleWhen;
    QString glyph;     // an emoji before the title
    // Where the title and subtitle stand across the card (a question over a centred control).
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    char16_t icon = 0; // a Material icon: the section is the accent card with the icon in its well
    // Accent card: a part at the end of the heading (a badge saying what the section allows), and
    // a divider between the heading and the rows.
    std::function<QWidget*(QWidget* parent)> headTrailing;
    bool headDivider = false;
};

enum class FormLook { Page, SheetBody, DialogBody };

struct FormAction {
    QString text;
    QString name;
    std::function<void()> run;
    std::shared_ptr<fw::Rx<bool>> busy;    // the button shows itself busy while it holds
    std::shared_ptr<fw::Rx<bool>> shown;   // shown only while it holds (settings' Apply and Cancel)
    std::shared_ptr<fw::Rx<bool>> enabled; // takes presses only while it holds (none: always)
    QString busyText;                      // said while busy in place of the spinner (none: the spinner)
};

struct FormSetup {
    QString names; // prefix of the parts' object names
    FormLook look = FormLook::Page;
    fw::FormGroup* group = nullptr; // rows' visibleWhen rules on their fields go here
    // Page
    QString title;
    std::function<void()> back;
    // Page: the back control drawn as a cross, for a page that is closed rather than gone back
    // from (a wizard left half-way).
    bool backCloses = false;
    int columnWidth = 360; // the column's most width
    QString instruction;   // a centred line over the sections
    std::vector<FormSection> sections;
    std::optional<FormAction> primary;
    std::optional<FormAction> secondary;
    // Page: the actions close the scrolling column, after the last section, instead of standing
    // in a fixed footer under it.
    bool actionsInColumn = false;
    // Page: an action at the end of the title's bar, apart from the footer's (a panel's Clear).
    std::optional<FormAction> barAction;
    // Page: a part of the owner's over the footer's actions, fixed under the body (a total the
    // action is about).
    std::function<QWidget*(QWidget* parent)> footerTop;
    // Page: while it holds, the body gives way to the kit's spinner in the middle of the page
    // (<names>Busy); none: the body always shows.
    std::shared_ptr<fw::Rx<bool>> busy;
    // What else the visibleWhen rules read (a mode of the controller): each is subscribed with the
    // form's re-judging callback; see watching().
    std::vector<std::function<fw::Subscription(std::function<void()>)>> watch;
};

// A watch entry for an observable the rules read.
template <typename T>
std::function<fw::Subscription(std::function<void()>)> watching(const fw::Rx<T>& observable)
{
    return [&observable](std::function<void()> changed) {
        return observable.subscribe([changed = std::move(changed)](const T&) { changed(); });
    };
}

QWidget* form(FormSetup setup, QWidget* parent = nullptr);

// One row alone, with its caption, input and error, holding its bindings and its `keep`.
QWidget* formRowWidget(FormRow row, QWidget* parent = nullptr);

// The accent sections' parts, for a card of the same family beside them (a feature with its switch).
// A square well of the primary colour's tint holding a Material icon (design sizes).
QWidget* iconWell(char16_t icon, int well, int glyph, QWidget* parent = nullptr);
// The inks of the accent family: the strong text, the muted text, the hairline and the surface.
kitcards::ModeColor formInk();
kitcards::ModeColor formMutedInk();
kitcards::ModeColor formBorder();
kitcards::ModeColor formSurface();
// A caption over a group of choices inside a section ("Tax type").
QWidget* formCaption(const QString& text, QWidget* parent = nullptr);
// Required: followed by the red mark a required field's label carries.
QWidget* formCaption(const QString& text, bool required, QWidget* parent = nullptr);

// The settings variant's actions over an edited copy: Apply (`apply`, which saves the copy and
// then calls copy.apply()) and Cancel (copy.cancel()), each shown only while the copy is dirty.
template <typename T>
void settingsActions(FormSetup& setup, fw::EditedCopy<T>& copy, std::function<void()> apply, QString names)
{
    auto shown = std::make_shared<fw::Rx<bool>>(copy.dirty.value());
    // The form's widget keeps `shown` alive; the subscription ends with the copy's owner.
    auto watch = std::make_shared<fw::Subscription>(copy.dirty.subscribe([weak = std::weak_ptr(shown)](const bool& dirty) {
        if (auto s = weak.lock())
            s->set(dirty);
    }));
    setup.primary = FormAction{
        QStringLiteral("Apply"), names + QStringLiteral("Apply"), [apply = std::move(apply), watch] { apply(); }, {}, shown};
    setup.secondary =
        FormAction{QStringLiteral("Cancel"), names + QStringLiteral("Cancel"), [&copy] { copy.cancel(); }, {}, shown};
}

} // namespace kit
