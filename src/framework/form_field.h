// FormField: one input's state, owned by a controller apart from any widget: the text, the
// error text shown under it and whether it is enabled, with the rules that judge and shape it.
// Validation runs on the model, so a controller's form logic is tested without widgets, and a
// widget that is rebuilt simply binds to the same model again and shows what it holds.
//
// Rules:
//   required       an empty text fails with the required message (checked first);
//   validators     each returns an error text or an empty text; the first error wins;
//                  a reading rule is one that says the text does not stand for a value of its
//                  kind (an amount, a day, a count): saving it would store another value. The
//                  kit's own form check asks only the required, choice and reading rules;
//                  a screen's other rules are the screen's to run where its save asks for them;
//   formatters     shape what the user types (digits only, at most N characters, upper case).
//                  They apply to input() - the path every widget binding writes through - and
//                  not to text.set(), which a controller uses for values it already trusts.
//
// A field that holds something other than plain text keeps it as text too, so every field has
// one source of truth: a date is "yyyy-MM-dd" (empty for none), a switch is "true" when on and
// empty when off (so `required` asks for it to be on), a drop-down holds its item's value.
//
// A choice field is a field given its choices (setChoices): its text is the chosen choice's
// value, and a value none of the choices has fails with the choice message, so a controller
// never saves a value the person could not have picked. An empty text is "nothing chosen" (the
// required message, when required). Money is typed as text and read as integer minor units
// (minorUnits below), never through a floating point number.
//
// A hidden field (visible false: a row shown only when another field says so) is not judged and
// not walked by Enter: the form behaves as the person sees it.
//
// Widgets are reached only through signals the bindings listen to: requestFocus() asks the
// bound widget to take the focus, and a binding reports Enter in its widget with submitted().
#pragma once

#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QValidator;

namespace fw {

class FormField {
public:
    // Returns the error text for a value, or an empty text when the value is acceptable.
    using Validator = std::function<QString(const QString&)>;
    // Returns the text to keep for what the user typed.
    using Formatter = std::function<QString(const QString&)>;

    explicit FormField(QString initial = {}, Validator validator = {});
    ~FormField();
    FormField(const FormField&) = delete;
    FormField& operator=(const FormField&) = delete;

    Rx<QString> text;
    Rx<QString> error;
    Rx<bool> enabled{true};
    Rx<bool> visible{true};

    // One choice of a choice field: the value kept in text, the label shown.
    struct Choice {
        QString value;
        QString label;
        bool operator==(const Choice&) const = default;
    };
    Rx<std::vector<Choice>> choices;
    // Makes this a choice field over `choices`; a text none of them has is cleared.
    void setChoices(std::vector<Choice> list, QString message = QStringLiteral("Choose one of the options"));
    bool isChoice() const { return m_choice; }

    enum class RuleKind {
        Check,   // a rule of the screen's form
        Reading, // the text cannot be read as the value it stands for
    };
    // Replaces every validator with `validator` (none when empty).
    void setValidator(Validator validator);
    void addValidator(Validator validator, RuleKind kind = RuleKind::Check);
    // The validator kept under `tag`, replacing the one an earlier call put there: a widget that
    // brings its own rule to a field it is built over again (a field kept across rebuilds) sets
    // it once, not once per build. A replaced rule keeps its place among the others.
    void setTaggedValidator(const QString& tag, Validator validator, RuleKind kind = RuleKind::Check);
    // Forgets every rule (required, choices, validators, formatters): a form that takes a field
    // kept from its last opening gives it its rules afresh instead of piling them up.
    void resetRules();
    void setRequired(bool required, QString message = QStringLiteral("This field is required"));
    bool isRequired() const { return m_required; }
    void addFormatter(Formatter formatter);

    // What the rules say about the current text: an error text, or empty when it passes.
    QString check() const;
    // The same, asking only the required, choice and reading rules.
    QString checkReading() const;
    // Runs the rules on the current text, stores their error text and returns whether it passed.
    bool validate();
    // Whether the rules pass, without touching `error`.
    bool isValid() const;
    void clearError();

    // Stores what the user typed, shaped by the formatters, and returns what was stored.
    QString input(const QString& typed);
    // `typed` shaped by the formatters, without storing it.
    QString format(const QString& typed) const;

    // Asks the bound widget (if any) to take the keyboard focus.
    void requestFocus();
    // Whether a widget is bound that can take the focus.
    bool hasWidget() const;
    [[nodiscard]] Subscription onFocusRequest(std::function<void()> listener);
    // Enter was pressed in the bound widget (the form group moves on or submits).
    void submitted();
    // Whether anything acts on Enter in the bound widget; when nothing does, the key goes on to
    // the pop-up's default button.
    bool takesSubmission() const;
    // A field standing in for `target` in a widget (a typed box over the caller's field): Enter
    // in it is Enter in `target`, and it takes Enter only when `target` does.
    void relaySubmissionsTo(FormField& target);
    [[nodiscard]] Subscription onSubmitted(std::function<void()> listener);

    // Token that turns false when the field is destroyed; bindings check it.
    std::weak_ptr<const bool> aliveToken() const { return m_alive; }

private:
    bool m_required = false;
    bool m_choice = false;
    QString m_choiceMessage;
    QString m_requiredMessage;
    struct Rule {
        QString tag; // empty: none
        Validator validator;
        RuleKind kind = RuleKind::Check;
    };
    QString checkRules(bool readingOnly) const;
    std::vector<Rule> m_validators; // in order
    std::vector<Formatter> m_formatters;
    Signal<> m_focusRequests;
    Signal<> m_submitted;
    FormField* m_relay = nullptr;
    std::weak_ptr<const bool> m_relayAlive;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Binds a line edit (and optionally a label for the error text) to a field for as long as the
// widgets live; the field may outlive them and be bound again. See form_bindings.h for the
// other widgets and for a binding with its own handle.
void bindField(FormField& field, QLineEdit* edit, QLabel* errorLabel = nullptr);

// Ready-made rules.
namespace formatters {
FormField::Formatter digitsOnly();
FormField::Formatter maxLength(int length);
FormField::Formatter upperCase();
} // namespace formatters

namespace validators {
// Fails with `message` unless `validator` finds the whole text acceptable (an intermediate
// state, such as "1" for a range of 10 to 99, fails too). The validator is shared by every copy.
FormField::Validator acceptedBy(std::shared_ptr<QValidator> validator, QString message);
// Fails with `message` unless the text has exactly `length` characters (a PIN of N digits).
FormField::Validator exactLength(int length, QString message);
// Fails with `message` unless the text is an amount minorUnits() can read (empty passes: the
// required rule says whether one is needed).
FormField::Validator money(QString message, int decimals = 2);
// Fails with `message` unless the text is a whole number from `least` to `most` (empty passes).
FormField::Validator wholeNumber(qint64 least, qint64 most, QString message);
} // namespace validators

// An amount typed as text ("12", "12.5", "1,250.75") in integer minor units of `decimals`
// places (1250 for "12.50"); nothing for a text that is no amount, has more places, or does not
// fit. Read digit by digit, so no amount is ever rounded through a double.
std::optional<qint64> minorUnits(const QString& typed, int decimals = 2);
// The text of an amount in minor units ("12.50" for 1250), as minorUnits() reads it back.
QString majorText(qint64 minor, int decimals = 2);

} // namespace fw
