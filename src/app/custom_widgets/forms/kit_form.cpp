/*
 * Builds the widgets of a form from a FormSetup, a description of sections, rows and actions, and
 * supplies the functions that make those rows. form() creates a FormHost, then buildSections()
 * lays out the sections, buildRow() one row and addInput() one input tied to its fw::FormField.
 * The host keeps the subscriptions and the observables, because the setup is gone once form()
 * returns; fields are pointed to and not owned. Visibility rules that no field can carry collect
 * in the host while the rows are built, and form() then judges them and connects what triggers
 * them again.
 */
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/dialogs/pop_dialog_frame.h"
#include "app/custom_widgets/fields/field_base.h"
#include "app/custom_widgets/fields/pin_field.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/fields/typed_fields.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/theme/app_colors.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "app/theme/theme_tokens.h"
#include "framework/form_bindings.h"

#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace kit {

namespace {

// A drop-down takes its value from a pick only: a wheel turned over it while the form scrolls
// goes on to the form instead of stepping the value under the pointer.
class WheelPassesOn final : public QObject {
public:
    using QObject::QObject;
    // Both halves are needed: returning true keeps the event from the drop-down, and ignoring it
    // makes Qt offer it to the parent, where the scroll area can use it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        event->ignore();
        return true;
    }
};

// Handed to CustomText as a function and not as a finished style, so the style can be worked out
// anew when it is needed.
TextStyle instructionStyle()
{
    TextStyle style = CustomFontStyle::instance().s14w400P10;
    style.size = customSizeScaler(15);
    return style;
}

TextStyle captionStyle()
{
    TextStyle style = CustomFontStyle::instance().s14w600P2;
    style.size = customSizeScaler(14);
    return style;
}

// The cast cuts the fraction: 18.75 becomes 18.
int scaled(int logical)
{
    return int(customSizeScaler(logical));
}

// The widget that holds a form: it owns the subscriptions of its rows and follows the theme.
// What a built form or row keeps: its bindings and rules, and the column its parts stand in.
class FormHost : public QWidget {
public:
    FormHost(const QString& name, QWidget* parent) : QWidget(parent), column(flatLayout<QVBoxLayout>(this, 0))
    {
        setObjectName(name);
    }
    QVBoxLayout* column;
    fw::SubscriptionBag bindings;
    std::vector<std::function<void()>> themed; // run on every theme change
    // Rules of widgets that no field's visibility drives. The widgets are plain pointers, which
    // holds because they live inside this host.
    std::vector<std::pair<QWidget*, std::function<bool()>>> shownWhen;
    std::vector<std::shared_ptr<const void>> kept; // observables the setup handed over

    void applyTheme()
    {
        for (const auto& paint : themed)
            paint();
    }
    // Judges all the rules anew, so a rule must stay callable for as long as the host lives and
    // should be cheap: form() runs this on each edit of a field of the group.
    void updateShown()
    {
        for (const auto& [widget, when] : shownWhen)
            widget->setVisible(when());
    }
};

QLabel* errorLabel(const QString& name, QWidget* parent)
{
    QLabel* error = listing_card::text({}, theme::TextRole::Label, parent);
    error->setObjectName(name + QStringLiteral("Error"));
    error->setWordWrap(true);
    QPalette p = error->palette();
    p.setColor(QPalette::WindowText, popDialogVariantLook(PopDialogVariant::Error).accent);
    error->setPalette(p);
    error->hide(); // shown only with a message, so a row without one takes no room for it
    return error;
}

// The error line shows while its field has a message.
void showErrorsOf(FormHost* host, fw::FormField& field, QLabel* error)
{
    // The subscription belongs to the host and can outlast the label, so the label is held by a
    // guarded pointer.
    QPointer<QLabel> shown(error);
    auto show = [shown](const QString& message) {
        if (!shown)
            return;
        shown->setText(message);
        shown->setVisible(!message.isEmpty());
    };
    // Shows a message that the field holds already, without waiting for its next change.
    show(field.error.value());
    host->bindings += field.error.subscribe(show);
}

QWidget* caption(const QString& text, const QString& name, QWidget* parent)
{
    CustomTextOptions options;
    options.liveStyle = captionStyle;
    auto* label = new CustomText(text, options, parent);
    label->setObjectName(name + QStringLiteral("Label"));
    return label;
}

// A drop-down's or a date's caption and box as a text field draws its own, so a choice beside a
// text input (a pair) lines up with it. A required field carries the text field's red " *"
// (<name>RequiredMark), apart from the caption's text.
QWidget* fieldCaption(const QString& text, const QString& name, QWidget* parent, bool required = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name + QStringLiteral("Label"));
    label->setTextFormat(Qt::PlainText);
    // The same font serves the caption and the mark, so the two differ in weight and colour alone.
    const QFont font = FieldTextStyles::current().outlinedFieldLabel.font();
    label->setFont(font);
    label->setContentsMargins(0, 0, 0, scaled(theme::space::s));
    if (!required)
        return label;
    // The mark is a label of its own, so caption and mark need a common holder. The caption was
    // made under `parent` and moves into it.
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    label->setParent(holder);
    row->addWidget(label, 0, Qt::AlignTop);
    auto* mark = new QLabel(QStringLiteral(" *"), holder);
    mark->setObjectName(name + QStringLiteral("RequiredMark"));
    mark->setTextFormat(Qt::PlainText);
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    mark->setFont(bold);
    QPalette ink = mark->palette();
    ink.setColor(QPalette::WindowText, FieldBaseColors::error());
    mark->setPalette(ink);
    row->addWidget(mark, 0, Qt::AlignTop);
    // Takes up the rest of the line, which keeps the mark right behind the caption.
    row->addStretch(1);
    return holder;
}

int fieldBoxHeight()
{
    return int(customSizeScaler(kFieldHeight));
}

// The card of an accent section: the surface, a hairline and the shaded bar on its left edge.
class AccentSectionCard : public kitcards::ThemedCard {
public:
    explicit AccentSectionCard(QWidget* parent)
        : ThemedCard({.borderWidth = 1, .border = formBorder(), .radius = customSizeScaler(14), .fill = formSurface()}, parent)
    {}

protected:
    // The base draws the surface and the hairline first; the bar then lies on top of them.
    void paintEvent(QPaintEvent* event) override
    {
        ThemedCard::paintEvent(event);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, AppColors::primaryLite());
        shade.setColorAt(1, AppColors::primary());
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        const qreal r = customSizeScaler(14);
        // The bar starts and ends half a corner radius inside the card, clear of the rounding.
        // With a radius of 14 and a height of 100 it runs from 7 to 93.
        p.drawRoundedRect(QRectF(0, r / 2, customSizeScaler(4), height() - r), 2, 2);
    }
};

// Two switches of one choice in one frame, a hairline between them: side by side where each
// has room for its texts, else one over the other, so no title breaks inside a word.
class FramedPairCard : public kitcards::ThemedCard {
public:
    // A design size: resizeEvent() scales it before comparing it with the card's real width.
    static constexpr int kSideBySideFrom = 400;

    FramedPairCard(QWidget* left, QWidget* right, QWidget* parent)
        : ThemedCard({.borderWidth = 1, .border = formBorder(), .radius = customSizeScaler(10), .fill = formSurface()}, parent),
          m_left(left)
    {
        setObjectName(QStringLiteral("framedPair"));
        m_line = new QBoxLayout(QBoxLayout::LeftToRight, this);
        const int inset = scaled(theme::space::s);
        m_line->setContentsMargins(inset, inset, inset, inset);
        m_line->setSpacing(scaled(theme::space::l));
        left->setParent(this);
        right->setParent(this);
        m_line->addWidget(left, 1);
        m_line->addWidget(right, 1);
    }

    bool sideBySide() const { return m_line->direction() == QBoxLayout::LeftToRight; }

protected:
    // The direction follows the width alone. It is set only when it differs, so an ordinary resize
    // does not lay the card out again for nothing.
    void resizeEvent(QResizeEvent* event) override
    {
        ThemedCard::resizeEvent(event);
        const auto direction = width() >= scaled(kSideBySideFrom) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (m_line->direction() != direction)
            m_line->setDirection(direction);
    }

    void paintEvent(QPaintEvent* event) override
    {
        ThemedCard::paintEvent(event);
        // The line is placed by the left side's geometry, so nothing is drawn once that widget is
        // gone.
        if (!m_left)
            return;
        QPainter p(this);
        p.setPen(QPen(formBorder().now(), 1));
        const qreal gap = m_line->spacing() / 2.0;
        const qreal inset = customSizeScaler(8);
        if (sideBySide()) {
            // QRect::right() is the last pixel inside, hence the + 1. A left side from 8 that is
            // 200 wide ends at 207; with a spacing of 16 the line stands at 208 + 8 = 216, the
            // middle of the gap.
            const qreal x = m_left->geometry().right() + 1 + gap;
            p.drawLine(QPointF(x, inset), QPointF(x, height() - inset));
        } else {
            const qreal y = m_left->geometry().bottom() + 1 + gap;
            p.drawLine(QPointF(inset, y), QPointF(width() - inset, y));
        }
    }

private:
    QPointer<QWidget> m_left;
    QBoxLayout* m_line;
};

// Two sides of a pair: side by side from `breakpoint` wide, else the right under the left.
class StackingPair : public QWidget {
public:
    // Both sides must be real widgets, as place() moves them about in the grid without testing for
    // null.
    StackingPair(QWidget* left, QWidget* right, int breakpoint, QWidget* parent)
        : QWidget(parent),
          m_left(left),
          m_right(right),
          m_breakpoint(breakpoint)
    {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setHorizontalSpacing(scaled(theme::space::xl));
        m_grid->setVerticalSpacing(scaled(theme::space::l));
        // Puts the sides into the grid before the first resize, so the pair has a size hint from
        // the start.
        place(true);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The breakpoint is compared as it was given, in real pixels and without scaling.
        place(width() >= m_breakpoint);
    }

private:
    void place(bool wide)
    {
        // m_placedWide starts at -1, which equals neither 0 nor 1, so the first call does its
        // work. Later calls act only when the breakpoint is crossed.
        if (m_placedWide == int(wide))
            return;
        m_placedWide = int(wide);
        m_grid->removeWidget(m_left);
        m_grid->removeWidget(m_right);
        m_grid->addWidget(m_left, 0, 0);
        m_grid->addWidget(m_right, wide ? 0 : 1, wide ? 1 : 0);
        m_grid->setColumnStretch(0, 1);
        // When stacked, the second column is empty and loses its stretch, so the first one gets
        // the width.
        m_grid->setColumnStretch(1, wide ? 1 : 0);
    }
    QWidget* m_left;
    QWidget* m_right;
    int m_breakpoint;
    QGridLayout* m_grid;
    int m_placedWide = -1;
};

// The start shared by the one-line and the multi-line inputs; addInput() adds what differs between
// them.
TextInputOptions inputOptions(const FormRow& row)
{
    TextInputOptions o;
    o.name = row.name;
    o.labelText = row.label;
    o.hintText = row.hint;
    o.noHint = row.noHint;
    o.requiredMark = row.requiredMark;
    return o;
}

// One input of a row, with what shows its error; appended to `into`.
void addInput(FormHost* host, const FormRow& row, QVBoxLayout* into, QWidget* parent)
{
    // May be null for a custom row. The other kinds dereference it, and buildRow() tests it before
    // calling.
    fw::FormField* field = row.field;
    switch (row.kind) {
    case FormRowKind::Text:
    case FormRowKind::Quantity:
    case FormRowKind::Percent:
    case FormRowKind::Phone:
    case FormRowKind::Money: {
        // Ready-made options replace the row's own: its prefix, suffix, note, secrecy and length
        // limit are not looked at. They are copied because they are shared and constant; the row's
        // name fills in for a missing one.
        if (row.input) {
            TextInputOptions o = *row.input;
            if (o.name.isEmpty())
                o.name = row.name;
            into->addWidget(new TextInputField(*field, std::move(o), parent));
            return;
        }
        TextInputOptions o = inputOptions(row);
        // A currency gets a space before the amount, so "EUR" becomes "EUR ". The other kinds take
        // their prefix as it is.
        if (!row.prefix.isEmpty())
            o.prefixText = row.kind == FormRowKind::Money ? row.prefix + QStringLiteral(" ") : row.prefix;
        if (!row.suffix.isEmpty()) {
            // Holds copies of the suffix and the name, because the row may be gone when the field
            // calls this to build the unit.
            o.suffixIcon = [suffix = row.suffix, name = row.name](QWidget* frame) {
                auto* unit = new kitcards::CardText(suffix, 14, 600, formMutedInk(), kitcards::CardText::Lines::Wrap, frame);
                unit->setObjectName(name + QStringLiteral("Suffix"));
                unit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
                unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                // Gives the unit at least the width of its text, so that a narrow field does not
                // wrap it.
                unit->setMinimumWidth(unit->sizeHint().width());
                unit->setContentsMargins(scaled(theme::space::s), 0, 0, 0);
                return unit;
            };
        }
        if (!row.note.isEmpty()) {
            // The caption and its note stand over the input, which then draws no label of its own.
            into->addWidget(fieldCaption(row.label, row.name, parent));
            auto* note = new kitcards::CardText(row.note, 13, 400, formMutedInk(), kitcards::CardText::Lines::Wrap, parent);
            note->setObjectName(row.name + QStringLiteral("Note"));
            note->setContentsMargins(0, 0, 0, scaled(theme::space::s));
            into->addWidget(note);
            o.showLabel = false;
            o.labelText.clear();
        }
        o.isPassword = row.secret;
        // The button that reveals the text needs both flags: hiddenRow() turns `revealable` off
        // and its text stays masked.
        o.requiredPasswordIcon = row.secret && row.revealable;
        o.maskCharacter = row.maskCharacter;
        o.maxLength = row.maxLength;
        into->addWidget(new TextInputField(*field, std::move(o), parent));
        return;
    }
    case FormRowKind::MultiLine: {
        TextInputOptions o = inputOptions(row);
        // A row that sets 4 lines gets a box of exactly 4. With 0, the default, the box has from 3
        // to 5.
        o.minLines = row.lines > 0 ? row.lines : 3;
        o.maxLines = row.lines > 0 ? row.lines : 5;
        o.maxLength = row.maxLength;
        into->addWidget(new TextInputField(*field, std::move(o), parent));
        return;
    }
    case FormRowKind::Pin: {
        if (!row.label.isEmpty())
            into->addWidget(caption(row.label, row.name, parent));
        PinFieldOptions o;
        o.name = row.name;
        o.length = row.pinLength;
        o.obscureText = row.obscure;
        into->addWidget(new AppMaterialPinField(*field, o, parent));
        return;
    }
    case FormRowKind::Date: {
        TypedDateOptions o;
        o.name = row.name;
        o.label = row.label;
        o.hint = row.hint;
        o.displayFormat = row.dateFormat;
        o.month = row.month;
        o.today = row.today;
        into->addWidget(new TypedDateField(*field, std::move(o), parent));
        return;
    }
    case FormRowKind::Time: {
        TypedTimeOptions o;
        o.name = row.name;
        o.label = row.label;
        // An empty hint is not passed on, so the default of TypedTimeOptions stays in force.
        if (!row.hint.isEmpty())
            o.hint = row.hint;
        o.pick = row.pickTime;
        o.pickOnly = row.timePickOnly;
        into->addWidget(new TypedTimeField(*field, std::move(o), parent));
        return;
    }
    case FormRowKind::Choice: {
        if (!row.label.isEmpty())
            into->addWidget(fieldCaption(row.label, row.name, parent, field->isRequired()));
        auto* box = new QComboBox(parent);
        box->setObjectName(row.name);
        box->setPlaceholderText(row.hint);
        box->setMinimumHeight(fieldBoxHeight());
        // The box takes its column's width, however long its longest entry: two drop-downs of a
        // pair stay equal halves in a narrow panel, each cutting its entry rather than pushing the
        // panel wider than its window.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(6);
        box->installEventFilter(new WheelPassesOn(box));
        // Also runs when the list of choices changes, so it clears the box before filling it;
        // otherwise the old entries would stay above the new ones.
        auto fill = [box](const std::vector<fw::FormField::Choice>& choices) {
            box->clear();
            for (const auto& c : choices)
                box->addItem(c.label, c.value);
        };
        // The choices known now go in before bindChoice() ties the box to the field, so the
        // binding meets a filled box.
        fill(field->choices.value());
        host->bindings += field->choices.subscribe(fill);
        into->addWidget(box);
        QLabel* error = errorLabel(row.name, parent);
        into->addWidget(error);
        host->bindings += fw::bindChoice(*field, box, error);
        showErrorsOf(host, *field, error);
        return;
    }
    case FormRowKind::Toggle: {
        // The tile asks for the opposite value; the field holds the truth and the tile shows it.
        auto* tile = new SwitchTile(
            row.label, row.subtitle, !field->text.value().isEmpty(), [field](bool on) { field->input(fw::switchText(on)); },
            parent);
        tile->setObjectName(row.name);
        if (row.checkBox) {
            tile->setCheckBox(true);
            tile->setSwitchAtEnd(true);
        }
        QPointer<SwitchTile> shown(tile);
        // The way back from the field to the tile, also for a value set from elsewhere. A toggle
        // is stored as text: empty is off, anything else is on.
        host->bindings += field->text.subscribe([shown](const QString& value) {
            if (shown)
                shown->setValue(!value.isEmpty());
        });
        host->bindings += field->enabled.subscribe([shown](bool on) {
            if (shown)
                shown->setDisabled(!on);
        });
        into->addWidget(tile);
        QLabel* error = errorLabel(row.name, parent);
        showErrorsOf(host, *field, error);
        into->addWidget(error);
        return;
    }
    case FormRowKind::Upload: {
        if (!row.label.isEmpty())
            into->addWidget(caption(row.label, row.name, parent));
        auto* line = new QHBoxLayout;
        auto* button = new QPushButton(row.chooseText, parent);
        button->setObjectName(row.name);
        QLabel* chosen = listing_card::muted(QFileInfo(field->text.value()).fileName(), theme::TextRole::Label, parent);
        chosen->setObjectName(row.name + QStringLiteral("File"));
        line->addWidget(button);
        line->addWidget(chosen, 1);
        into->addLayout(line);
        QLabel* error = errorLabel(row.name, parent);
        into->addWidget(error);
        // The field holds the whole path, and the line shows its last part: "/data/menu.csv"
        // appears as "menu.csv". An empty path clears the line.
        host->bindings += field->text.subscribe([chosen](const QString& path) { chosen->setText(QFileInfo(path).fileName()); });
        showErrorsOf(host, *field, error);
        // The field's life is tested twice. The chooser may run an event loop of its own, and the
        // form can be closed meanwhile, so the token is looked at again before the path is stored.
        // An empty path, as from a cancelled choice, leaves the old value alone.
        QObject::connect(button, &QPushButton::clicked, button,
                         [field, choose = row.chooseFile, button, alive = field->aliveToken()] {
                             if (!choose || alive.expired())
                                 return;
                             const QString path = choose(button->window());
                             if (!path.isEmpty() && !alive.expired())
                                 field->input(path);
                         });
        return;
    }
    case FormRowKind::Custom:
        if (!row.label.isEmpty())
            into->addWidget(fieldCaption(row.label, row.name, parent));
        if (row.custom) {
            QWidget* built = row.custom(parent);
            // A name that the builder gave its widget is kept; the row's name is used only when
            // there is none.
            if (built && !row.name.isEmpty() && built->objectName().isEmpty())
                built->setObjectName(row.name);
            into->addWidget(built);
        }
        return;
    case FormRowKind::Pair: return; // laid out by addRow
    }
}

// Builds one row and returns a widget that has a layout, in both of its return paths.
// buildSections() relies on this when it sets the gap on built->layout(). `group` may be null, and
// then the row's rule goes to the host.
QWidget* buildRow(FormHost* host, const FormRow& row, fw::FormGroup* group, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0); // a caption sits right on its input, as the fields draw their own gaps
    if (row.kind == FormRowKind::Pair) {
        // A pair is taken apart into two ordinary rows, both copied from the combined one.
        // Whatever is not replaced below reaches the right side with the left one's value, so a
        // new member of FormRow needs a decision here.
        FormRow left = row;
        left.kind = row.firstKind;
        FormRow right = row;
        right.field = row.second;
        right.name = row.secondName;
        right.label = row.secondLabel;
        right.hint = row.secondHint;
        right.kind = row.secondKind;
        right.custom = row.secondCustom;
        right.input = row.secondInput;
        right.subtitle = row.secondSubtitle;
        right.prefix.clear(); // the left input's currency or dialling code is its own
        // Two days side by side read alike; a month's own format stays its own.
        if (row.secondKind != FormRowKind::Date || row.month)
            right.dateFormat.clear();
        right.month = false;
        // Clears what belongs to the left input alone; otherwise the right one would open the left
        // one's time picker, hide its text or share its length limit.
        right.pickTime = {};
        right.secret = false;
        right.maxLength = 0;
        if (row.framed) {
            QWidget* sides[2] = {};
            int i = 0;
            // The framed card measures and moves its sides as widgets, so a side gets a widget
            // here and not just a layout.
            for (const FormRow* part : {&left, &right}) {
                auto* side = new QWidget(holder);
                auto* sideColumn = new QVBoxLayout(side);
                sideColumn->setContentsMargins(0, 0, 0, 0);
                sideColumn->setSpacing(0);
                if (part->field)
                    addInput(host, *part, sideColumn, side);
                // Spare height goes below the input, so the shorter side stays at the top.
                sideColumn->addStretch(1);
                sides[i++] = side;
            }
            column->addWidget(new FramedPairCard(sides[0], sides[1], holder));
        } else if (row.stackBelow > 0) {
            QWidget* sides[2] = {};
            int i = 0;
            for (const FormRow* part : {&left, &right}) {
                if (part->kind == FormRowKind::Custom) {
                    // A custom side goes in as built, without a wrapper. When nothing builds it,
                    // an empty widget takes its place, because StackingPair needs two.
                    sides[i++] = part->custom ? part->custom(holder) : new QWidget(holder);
                    continue;
                }
                auto* side = new QWidget(holder);
                auto* sideColumn = new QVBoxLayout(side);
                sideColumn->setContentsMargins(0, 0, 0, 0);
                sideColumn->setSpacing(0);
                if (part->field)
                    addInput(host, *part, sideColumn, side);
                sideColumn->addStretch(1);
                sides[i++] = side;
            }
            column->addWidget(new StackingPair(sides[0], sides[1], row.stackBelow, holder));
        } else {
            // The plain pair never changes its arrangement, so nested layouts are enough and the
            // inputs sit directly in the row's holder.
            auto* line = new QHBoxLayout;
            line->setSpacing(scaled(theme::space::l));
            for (const FormRow* part : {&left, &right}) {
                auto* side = new QVBoxLayout;
                side->setSpacing(0); // as a row's own column: each input draws its own gaps
                if (part->field || part->kind == FormRowKind::Custom)
                    addInput(host, *part, side, holder);
                side->addStretch(1); // the shorter side keeps its input at the top, in line with the other
                line->addLayout(side, 1);
            }
            column->addLayout(line);
        }
    } else if (row.field || row.kind == FormRowKind::Custom) {
        addInput(host, row, column, holder);
    }
    if (row.visibleWhen) {
        // The fields follow the rule in the group (not judged while hidden); the row follows its
        // first field, or the rule itself when it has none.
        if (group) {
            // Both fields of a pair get the same rule, so that neither is judged while the row is
            // hidden.
            if (row.field)
                group->showWhen(*row.field, row.visibleWhen);
            if (row.second)
                group->showWhen(*row.second, row.visibleWhen);
        }
        // Follows the visibility the group has worked out for the first field instead of running
        // the rule a second time. The subscription covers later changes, and the setVisible()
        // after it the present state.
        if (row.field && group) {
            QPointer<QWidget> shown(holder);
            host->bindings += row.field->visible.subscribe([shown](bool on) {
                if (shown)
                    shown->setVisible(on);
            });
            holder->setVisible(row.field->visible.value());
        } else {
            // Without a group, or without a first field, the rule is only noted here; form() or
            // formRowWidget() judges it when the row is built.
            host->shownWhen.emplace_back(holder, row.visibleWhen);
        }
    }
    if (row.keep)
        host->kept.push_back(row.keep);
    if (row.maxWidth > 0) {
        // The row keeps its width at the left; what is left over stays empty.
        auto* capped = new QWidget(parent);
        auto* line = new QHBoxLayout(capped);
        line->setContentsMargins(0, 0, 0, 0);
        // The holder moves into the capped widget, which now stands in the row's place and is what
        // the caller gets.
        holder->setParent(capped);
        holder->setMaximumWidth(scaled(row.maxWidth));
        line->addWidget(holder, 1);
        line->addStretch(0);
        return capped;
    }
    return holder;
}

// Lays the sections one under another in a single column. A title with an icon gives an accent
// card, a title alone a plain card, a rule without a title a frameless group, and a section with
// none of these adds its rows straight to the column.
QWidget* buildSections(FormHost* host, const FormSetup& setup, QWidget* parent)
{
    auto* sections = new QWidget(parent);
    auto* items = new QVBoxLayout(sections);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(0);
    if (!setup.instruction.isEmpty()) {
        CustomTextOptions options;
        options.liveStyle = instructionStyle;
        options.textAlign = Qt::AlignHCenter;
        auto* instruction = new CustomText(setup.instruction, options, sections);
        instruction->setObjectName(setup.names + QStringLiteral("Instruction"));
        items->addWidget(instruction);
        items->addSpacing(scaled(24));
    }
    for (const FormSection& section : setup.sections) {
        // `into` is the parent of the rows and `rows` the layout that takes them. The branches
        // below redirect both together; changing one alone would put widgets into the layout of
        // another parent.
        QWidget* into = sections;
        QVBoxLayout* rows = items;
        if (!section.title.isEmpty() && section.icon) {
            auto* card = new AccentSectionCard(sections);
            card->setObjectName(section.name);
            rows = new QVBoxLayout(card);
            // The last row's own gap makes up the card's bottom margin.
            rows->setContentsMargins(scaled(20), scaled(theme::space::xxl), scaled(18), scaled(theme::space::m));
            rows->setSpacing(0);
            auto* head = new QHBoxLayout;
            head->setSpacing(scaled(theme::space::xl));
            // 40 is the side of the box and 20 the size of the glyph, both in design sizes.
            head->addWidget(iconWell(section.icon, 40, 20, card), 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(scaled(2));
            auto* title = new kitcards::CardText(section.title, 17, 700, formInk(), kitcards::CardText::Lines::Wrap, card);
            if (!section.name.isEmpty())
                title->setObjectName(section.name + QStringLiteral("Title"));
            texts->addWidget(title);
            if (!section.subtitle.isEmpty())
                texts->addWidget(
                    new kitcards::CardText(section.subtitle, 13, 400, formMutedInk(), kitcards::CardText::Lines::Wrap, card));
            head->addLayout(texts, 1);
            // Built with the card as its parent and kept at the top, so a subtitle of several
            // lines does not pull it down.
            if (section.headTrailing)
                head->addWidget(section.headTrailing(card), 0, Qt::AlignTop);
            rows->addLayout(head);
            rows->addSpacing(scaled(14));
            if (section.headDivider) {
                // A card one pixel high and without a border serves as the line, so it takes its
                // colour from the same light and dark pair as the frames.
                auto* divider = new kitcards::ThemedCard({.fill = formBorder()}, card);
                divider->setFixedHeight(1);
                divider->setObjectName(section.name + QStringLiteral("Divider"));
                rows->addWidget(divider);
                rows->addSpacing(scaled(14));
            }
            into = card;
            items->addWidget(card);
            items->addSpacing(scaled(18));
            if (section.visibleWhen)
                host->shownWhen.emplace_back(card, section.visibleWhen);
        } else if (!section.title.isEmpty()) {
            // A titled section is a card of its own.
            QFrame* card = listing_card::plain(sections);
            card->setObjectName(section.name);
            rows = new QVBoxLayout(card);
            rows->setContentsMargins(scaled(theme::space::xxl), scaled(theme::space::xl), scaled(theme::space::xxl),
                                     scaled(theme::space::xl));
            rows->setSpacing(scaled(theme::space::m));
            QLabel* title = listing_card::text(section.title, theme::TextRole::BodyStrong, card);
            if (!section.name.isEmpty())
                title->setObjectName(section.name + QStringLiteral("Title"));
            title->setAlignment(section.titleAlignment | Qt::AlignVCenter);
            if (section.glyph.isEmpty()) {
                rows->addWidget(title);
            } else {
                auto* head = new QHBoxLayout;
                head->setSpacing(scaled(theme::space::m));
                head->addWidget(listing_card::text(section.glyph, theme::TextRole::BodyStrong, card));
                head->addWidget(title, 1);
                rows->addLayout(head);
            }
            if (!section.subtitle.isEmpty()) {
                QLabel* subtitle = listing_card::muted(section.subtitle, theme::TextRole::Label, card);
                subtitle->setAlignment(section.titleAlignment | Qt::AlignVCenter);
                rows->addWidget(subtitle);
            }
            into = card;
            items->addWidget(card);
            items->addSpacing(scaled(theme::space::xl));
            // The rule is tied to the card and not to its rows, so the title and the rows go
            // together.
            if (section.visibleWhen)
                host->shownWhen.emplace_back(card, section.visibleWhen);
        } else if (section.visibleWhen) {
            // An untitled section with a rule: its rows in a frameless group that follows it, so
            // every row of the section shows and hides together.
            auto* group = new QWidget(sections);
            group->setObjectName(section.name);
            rows = new QVBoxLayout(group);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(0);
            into = group;
            items->addWidget(group);
            host->shownWhen.emplace_back(group, section.visibleWhen);
        }
        // The gap under a row is its own margin, so a hidden row leaves none.
        for (const FormRow& row : section.rows) {
            // The group goes along so that a row's rule can be tied to its field. `into` is the
            // card, the group widget or the column chosen above.
            QWidget* built = buildRow(host, row, setup.group, into);
            built->layout()->setContentsMargins(0, 0, 0, scaled(theme::space::l));
            rows->addWidget(built);
        }
    }
    // Takes the spare height, so short forms stay at the top instead of spreading their rows.
    items->addStretch(1);
    return sections;
}

QWidget* actionButton(FormHost* host, const FormAction& action, bool primary, QWidget* parent)
{
    CustomButtonOptions options = actionButtonLook(primary);
    // The button gets an observable to watch in any case; without one from the action it is a
    // constant false, which nothing changes.
    options.isLoading = action.busy ? action.busy : std::make_shared<fw::Rx<bool>>(false);
    options.busyLabel = action.busyText;
    // Replaces the default of the options only when the action brings its own, so a null pointer
    // is not passed on.
    if (action.enabled)
        options.isEnabled = action.enabled;
    auto* button = new CustomButtonNew(action.text, action.run, options, parent);
    button->setObjectName(action.name);
    if (action.shown) {
        host->kept.push_back(action.shown); // the setup that held it is gone once the form is built
        QPointer<QWidget> shown(button);
        host->bindings += action.shown->subscribe([shown](bool on) {
            if (shown)
                shown->setVisible(on);
        });
        // The subscription covers later changes; this sets the state the button starts in.
        button->setVisible(action.shown->value());
    }
    return button;
}

} // namespace

// Takes the setup by value and lets it go at the end. What the widgets need later is copied into
// their lambdas or put into host->kept. The order counts: all parts are built first, then the
// rules are judged and connected, and the colours come last.
QWidget* form(FormSetup setup, QWidget* parent)
{
    auto* host = new FormHost(setup.names + QStringLiteral("Form"), parent);
    QVBoxLayout* page = host->column;
    const int margin = scaled(15);

    if (setup.look == FormLook::Page) {
        host->setAutoFillBackground(true);
        // A form without a way back (a panel beside a list) shows no back arrow that does nothing.
        CustomAppBarOptions barOptions;
        // The arrow depends on there being a callback, whether it is drawn as an arrow or as a
        // cross.
        barOptions.showBackButton = bool(setup.back);
        if (setup.backCloses)
            barOptions.backGlyph = CustomAppBarOptions::BackGlyph::Close;
        // The bar's action is a small outlined button sized to its text, so a narrow panel's title
        // keeps its room.
        if (setup.barAction) {
            auto* bar = new QPushButton(setup.barAction->text, host);
            bar->setObjectName(setup.barAction->name);
            bar->setCursor(Qt::PointingHandCursor);
            kitlooks::outlinedAction(bar);
            // The action is copied, because the setup it came from does not outlive this function.
            QObject::connect(bar, &QPushButton::clicked, bar, [run = setup.barAction->run] {
                if (run)
                    run();
            });
            barOptions.actions.push_back(bar);
        }
        auto* appBar = new CustomAppBarCustom(setup.back, setup.title, barOptions, host);
        appBar->setObjectName(setup.names + QStringLiteral("AppBar"));
        // The bar may have no back button, so the name is given only when there is one.
        if (appBar->backButton())
            appBar->backButton()->setObjectName(setup.names + QStringLiteral("BackButton"));
        page->addWidget(appBar);
        // With neither a title nor a way back the bar would be an empty band over the page.
        if (!setup.back && setup.title.isEmpty())
            appBar->hide();

        // The body scrolls when the window is too low for it.
        auto* scroll = new QScrollArea(host);
        scroll->setObjectName(setup.names + QStringLiteral("Scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        // The body follows the width of the viewport and grows in height alone, which is why the
        // horizontal bar can stay off.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* body = new QWidget(scroll);
        body->setAutoFillBackground(false);
        scroll->viewport()->setAutoFillBackground(false);
        auto* centre = new QHBoxLayout(body);
        centre->setContentsMargins(margin, scaled(30), margin, scaled(20));
        auto* column = new QWidget(body);
        column->setObjectName(setup.names + QStringLiteral("Column"));
        column->setMaximumWidth(scaled(setup.columnWidth));
        column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        centre->addStretch(1);
        // The stretches of 1, 100 and 1 give the column nearly all the width until it reaches its
        // maximum. Beyond that the two sides share the rest evenly, which keeps it centred.
        centre->addWidget(column, 100, Qt::AlignTop);
        centre->addStretch(1);
        auto* items = new QVBoxLayout(column);
        items->setContentsMargins(0, 0, 0, 0);
        items->addWidget(buildSections(host, setup, column));
        // Here the buttons scroll with the fields. The footer below then leaves them out, so they
        // are not built twice.
        if (setup.actionsInColumn && (setup.primary || setup.secondary)) {
            auto* actions = new QHBoxLayout;
            actions->setContentsMargins(0, scaled(theme::space::l), 0, 0);
            if (setup.secondary)
                actions->addWidget(actionButton(host, *setup.secondary, false, column), 1);
            if (setup.primary)
                actions->addWidget(actionButton(host, *setup.primary, true, column), 1);
            items->addLayout(actions);
        }
        scroll->setWidget(body);
        page->addWidget(scroll, 1);
        // The spinner and the scroll area take turns in the same place. The body is hidden and not
        // taken down, so what was typed is still there after the wait.
        if (setup.busy) {
            auto* waiting = new QWidget(host);
            waiting->setObjectName(setup.names + QStringLiteral("Busy"));
            auto* middle = new QVBoxLayout(waiting);
            middle->addStretch(1);
            middle->addWidget(new KitSpinner(customSizeScaler(36), 3, AppColors::primary(), waiting), 0, Qt::AlignCenter);
            middle->addStretch(1);
            page->addWidget(waiting, 1);
            // Keeps the observable alive after the setup has gone, so that it can still report the
            // end of the wait.
            host->kept.push_back(setup.busy);
            QPointer<QWidget> shownScroll(scroll);
            QPointer<QWidget> shownWaiting(waiting);
            const auto show = [shownScroll, shownWaiting](bool on) {
                if (shownScroll)
                    shownScroll->setVisible(!on);
                if (shownWaiting)
                    shownWaiting->setVisible(on);
            };
            host->bindings += setup.busy->subscribe(show);
            // A form that opens while it is already busy starts with the spinner.
            show(setup.busy->value());
        }

        auto* footer = new QWidget(host);
        footer->setObjectName(setup.names + QStringLiteral("Footer"));
        footer->setAutoFillBackground(true);
        auto* footerColumn = new QVBoxLayout(footer);
        footerColumn->setContentsMargins(margin, scaled(12), margin, scaled(16));
        // The builder may return null, and then the footer has no top part.
        if (setup.footerTop)
            if (QWidget* top = setup.footerTop(footer))
                footerColumn->addWidget(top);
        auto* footerRow = new QHBoxLayout;
        footerRow->setContentsMargins(0, 0, 0, 0);
        footerColumn->addLayout(footerRow);
        footerRow->addStretch(1);
        const bool footerActions = !setup.actionsInColumn;
        if (setup.secondary && footerActions) {
            QWidget* secondary = actionButton(host, *setup.secondary, false, footer);
            // Capped like the column above, with the same stretches around it, so a single button
            // lines up with the fields.
            secondary->setMaximumWidth(scaled(setup.columnWidth));
            footerRow->addWidget(secondary, 100);
        }
        if (setup.primary && footerActions) {
            QWidget* primary = actionButton(host, *setup.primary, true, footer);
            primary->setMaximumWidth(scaled(setup.columnWidth));
            footerRow->addWidget(primary, 100);
        }
        footerRow->addStretch(1);
        page->addWidget(footer);
        // With buttons in the footer it shows when there is a button; with the buttons in the
        // column it shows only for its top part. Otherwise an empty band would remain at the
        // bottom.
        footer->setVisible(footerActions ? setup.primary || setup.secondary : bool(setup.footerTop));
        QPointer<QWidget> self(host);
        // Only stored here; applyTheme() at the end of this function runs it for the first time.
        // The host and the footer fill their own backgrounds, so changing the Window colour of
        // their palettes is enough.
        host->themed.push_back([self, footer] {
            const AppColors& colors = AppColors::instance();
            QPalette p = self->palette();
            p.setColor(QPalette::Window, colors.pageBackground);
            self->setPalette(p);
            QPalette f = footer->palette();
            f.setColor(QPalette::Window, colors.cardSurface);
            footer->setPalette(f);
        });
    } else {
        // The other looks have no bar, no scrolling and no footer of their own. Of these, only a
        // dialog body gets its buttons here.
        page->addWidget(buildSections(host, setup, host));
        if (setup.look == FormLook::DialogBody && (setup.primary || setup.secondary)) {
            // The actions share the form's width, as a form's Save spans it.
            auto* bar = new QHBoxLayout;
            bar->setContentsMargins(0, scaled(theme::space::xl), 0, 0);
            if (setup.secondary)
                bar->addWidget(actionButton(host, *setup.secondary, false, host), 1);
            if (setup.primary)
                bar->addWidget(actionButton(host, *setup.primary, true, host), 1);
            page->addLayout(bar);
        }
    }

    // Without a group to walk, Enter in the last input runs the primary action, as its button does.
    if (!setup.group && setup.primary && setup.primary->run) {
        fw::FormField* last = nullptr;
        // Goes through all the rows without stopping, so `last` ends up as the last field of the
        // last row that has one. In a pair the right field wins over the left.
        for (const FormSection& section : setup.sections)
            for (const FormRow& row : section.rows)
                if (fw::FormField* f = row.second ? row.second : row.field)
                    last = f;
        if (last)
            host->bindings += last->onSubmitted([run = setup.primary->run] { run(); });
    }

    // Rows without a field of the group follow their rule after every edit of the group, and
    // after every change of what the setup says they read.
    if (!host->shownWhen.empty()) {
        // Brings the rows to their right state before the form is first seen.
        host->updateShown();
        // Subscribes to all the group's fields, since a rule is a plain function and does not say
        // which of them it reads. This is skipped when no rule was collected.
        if (setup.group)
            for (fw::FormField* field : setup.group->fields())
                host->bindings += field->text.subscribe([host](const QString&) { host->updateShown(); });
    }
    for (const auto& subscribe : setup.watch) {
        // What is watched can outlive the form, so the callback checks that the host still exists.
        QPointer<FormHost> self(host);
        host->bindings += subscribe([self, group = setup.group] {
            if (!self)
                return;
            // The group goes first, so that rows tied to a field are up to date before the host's
            // own rules are judged.
            if (group)
                group->updateVisibility();
            self->updateShown();
        });
    }
    host->bindings += ThemeState::instance().isDark().subscribe([host](bool) { host->applyTheme(); });
    // The page and footer colours are set nowhere else, so without this first call they would keep
    // the default palette until the theme changed.
    host->applyTheme();
    return host;
}

// A single row outside a form. With no group and nothing to watch, a rule on the row is judged
// once, here, and not again after edits. There is no theme subscription either, as buildRow()
// leaves nothing to run on a change of theme.
QWidget* formRowWidget(FormRow row, QWidget* parent)
{
    auto* host = new FormHost(row.name + QStringLiteral("Row"), parent);
    host->column->addWidget(buildRow(host, row, nullptr, host));
    if (!host->shownWhen.empty())
        host->updateShown();
    return host;
}

// `well` and `glyph` are design sizes: the box is scaled here, while the glyph's size is handed on
// as it is. The tint is stronger in the dark look, 0.22 against 0.10.
QWidget* iconWell(char16_t icon, int well, int glyph, QWidget* parent)
{
    auto* box = new kitcards::ThemedCard(
        {.borderWidth = 0,
         .radius = customSizeScaler(10),
         .fill = kitcards::ModeColor{colourAtOpacity(AppColors::primary(), 0.10), colourAtOpacity(AppColors::primary(), 0.22)}},
        parent);
    box->setFixedSize(scaled(well), scaled(well));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new kitcards::GlyphIcon(static_cast<MaterialIcon>(icon), glyph, {AppColors::primary(), AppColors::primary()}), 0,
        Qt::AlignCenter);
    return box;
}

// The light value comes first and the dark one second, in this function and the three after it:
// dark ink for the light look, light ink for the dark one.
kitcards::ModeColor formInk()
{
    return {QColor(0x1F2937), QColor(0xF3F4F6)};
}
kitcards::ModeColor formMutedInk()
{
    return {QColor(0x6B7280), QColor(0x9CA3AF)};
}
kitcards::ModeColor formBorder()
{
    return {QColor(0xE5E7EB), QColor(0x374151)};
}
kitcards::ModeColor formSurface()
{
    return {QColor(0xFFFFFF), QColor(0x1F2937)};
}

QWidget* formCaption(const QString& text, QWidget* parent)
{
    return formCaption(text, false, parent);
}

QWidget* formCaption(const QString& text, bool required, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, scaled(theme::space::s), 0, scaled(2));
    layout->setSpacing(0);
    auto* label = new kitcards::CardText(text, 13, 600, formInk(), kitcards::CardText::Lines::OneLineElided, row);
    // An elided text may otherwise shrink away in a tight row. The minimum is the width of the
    // whole text in the same font, plus 2 for rounding.
    label->setMinimumWidth(QFontMetrics(kitcards::cardFont(13, 600)).horizontalAdvance(text) + 2);
    // Its own ink at each switch of the look: a caption need not stand in a themed card.
    kitlooks::followTheme(label, [label] { label->applyThemeColor(); });
    layout->addWidget(label);
    if (required) {
        // The red mark of a required field's label, for a caption drawn apart from its input;
        // the caption holds its whole width so the mark stands after it.
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Uses the minimum set above, so that line has to stay before this one.
        label->setFixedWidth(label->minimumWidth());
        auto* mark = new QLabel(QStringLiteral(" *"), row);
        mark->setObjectName(QStringLiteral("formCaptionRequiredMark"));
        mark->setTextFormat(Qt::PlainText);
        mark->setFont(kitcards::cardFont(13, 700));
        QPalette palette = mark->palette();
        palette.setColor(QPalette::WindowText, FieldBaseColors::error());
        mark->setPalette(palette);
        layout->addWidget(mark);
    }
    layout->addStretch(1);
    return row;
}

namespace {
// The common start of the row functions. It stores the address of the field, so the field must
// outlive the row and the form built from it. Members not set here keep the defaults of FormRow,
// and the callers then change what their kind needs.
FormRow row(FormRowKind kind, fw::FormField& field, QString name, QString label, QString hint)
{
    FormRow r;
    r.kind = kind;
    r.field = &field;
    r.name = std::move(name);
    r.label = std::move(label);
    r.hint = std::move(hint);
    return r;
}
} // namespace

FormRow textRow(fw::FormField& f, QString name, QString label, QString hint)
{
    return row(FormRowKind::Text, f, std::move(name), std::move(label), std::move(hint));
}
FormRow multiLineRow(fw::FormField& f, QString name, QString label, QString hint)
{
    return row(FormRowKind::MultiLine, f, std::move(name), std::move(label), std::move(hint));
}
FormRow moneyRow(fw::FormField& f, QString name, QString label, QString currency)
{
    FormRow r = row(FormRowKind::Money, f, std::move(name), std::move(label), QStringLiteral("0.00"));
    // The currency is kept without a space; addInput() adds that when it draws a money row.
    r.prefix = std::move(currency);
    return r;
}
FormRow secretRow(fw::FormField& f, QString name, QString label, int maxLength)
{
    FormRow r = row(FormRowKind::Text, f, std::move(name), std::move(label), {});
    // Secrecy is a flag on an ordinary text row, not a kind of its own.
    r.secret = true;
    r.maxLength = maxLength;
    return r;
}
FormRow hiddenRow(fw::FormField& f, QString name, QString label)
{
    // Passes no length, so the default limit of secretRow() applies.
    FormRow r = secretRow(f, std::move(name), std::move(label));
    r.revealable = false;
    return r;
}
FormRow quantityRow(fw::FormField& f, QString name, QString label, QString hint)
{
    // Quantity, phone and percent rows are drawn by the same branch of addInput() as a text row;
    // the kind alone tells them apart.
    return row(FormRowKind::Quantity, f, std::move(name), std::move(label), std::move(hint));
}
FormRow phoneRow(fw::FormField& f, QString name, QString label, QString hint)
{
    return row(FormRowKind::Phone, f, std::move(name), std::move(label), std::move(hint));
}
FormRow dateRow(fw::FormField& f, QString name, QString label, QString hint)
{
    return row(FormRowKind::Date, f, std::move(name), std::move(label), std::move(hint));
}
FormRow monthRow(fw::FormField& f, QString name, QString label, QString hint)
{
    FormRow r = dateRow(f, std::move(name), std::move(label), std::move(hint));
    r.dateFormat = QStringLiteral("MMMM yyyy");
    // Besides choosing months, this flag tells buildRow() not to hand the month format on to a
    // date on the right of a pair.
    r.month = true;
    return r;
}
FormRow percentRow(fw::FormField& f, QString name, QString label, QString hint)
{
    return row(FormRowKind::Percent, f, std::move(name), std::move(label), std::move(hint));
}
FormRow timeRow(fw::FormField& f, QString name, QString label, std::function<void()> pick)
{
    // The hint stays empty on purpose: addInput() then leaves the time field's own default.
    FormRow r = row(FormRowKind::Time, f, std::move(name), std::move(label), {});
    r.pickTime = std::move(pick);
    return r;
}
FormRow pinRow(fw::FormField& f, QString name, QString label, int length)
{
    FormRow r = row(FormRowKind::Pin, f, std::move(name), std::move(label), {});
    r.pinLength = length;
    return r;
}
FormRow choiceRow(fw::FormField& f, QString name, QString label, QString hint)
{
    return row(FormRowKind::Choice, f, std::move(name), std::move(label), std::move(hint));
}
FormRow pairRow(FormRow left, FormRow right)
{
    // Two inputs of one line, or custom widgets; a pair inside a pair, a toggle or an upload is
    // no side of one.
    auto side = [](FormRowKind kind) {
        // Kinds that are not listed become Text, so a PIN or a multi-line row loses its own look
        // inside a pair.
        switch (kind) {
        case FormRowKind::Money:
        case FormRowKind::Quantity:
        case FormRowKind::Phone:
        case FormRowKind::Percent:
        case FormRowKind::Choice:
        case FormRowKind::Time:
        case FormRowKind::Date: return kind;
        default: return FormRowKind::Text;
        }
    };
    // The combined row is the left one with the right one's parts added. Its visibility rule,
    // width limit and note are therefore the left row's, and of the right row only what is copied
    // below survives.
    FormRow r = std::move(left);
    r.firstKind = r.kind == FormRowKind::Custom ? FormRowKind::Custom : side(r.kind);
    r.secondKind = right.kind == FormRowKind::Custom ? FormRowKind::Custom : side(right.kind);
    r.secondCustom = std::move(right.custom);
    r.secondInput = std::move(right.input);
    // A row has room for one kept object. When both sides bring one, a shared pair holds the two,
    // and they are released together with it.
    if (right.keep && !r.keep)
        r.keep = std::move(right.keep);
    else if (right.keep)
        r.keep = std::make_shared<std::pair<std::shared_ptr<const void>, std::shared_ptr<const void>>>(r.keep, right.keep);
    r.kind = FormRowKind::Pair;
    r.second = right.field;
    r.secondName = std::move(right.name);
    r.secondLabel = std::move(right.label);
    r.secondHint = std::move(right.hint);
    return r;
}
FormRow framedSwitchesRow(FormRow left, FormRow right)
{
    // Copied before `right` is moved away, because pairRow() does not carry the right side's
    // subtitle over.
    QString rightSubtitle = right.subtitle;
    FormRow r = pairRow(std::move(left), std::move(right));
    // pairRow() has turned both toggles into Text, so the kinds are put back after it. Setting
    // them earlier would have no effect.
    r.firstKind = FormRowKind::Toggle;
    r.secondKind = FormRowKind::Toggle;
    r.secondSubtitle = std::move(rightSubtitle);
    r.framed = true;
    return r;
}
FormRow toggleRow(fw::FormField& f, QString name, QString label, QString subtitle)
{
    FormRow r = row(FormRowKind::Toggle, f, std::move(name), std::move(label), {});
    r.subtitle = std::move(subtitle);
    return r;
}
FormRow uploadRow(fw::FormField& f, QString name, QString label, std::function<QString(QWidget*)> chooseFile)
{
    FormRow r = row(FormRowKind::Upload, f, std::move(name), std::move(label), {});
    // Called with the window of the form, and returns the chosen path, or an empty text to leave
    // the field as it is.
    r.chooseFile = std::move(chooseFile);
    return r;
}
FormRow inputRow(fw::FormField& f, TextInputOptions options, std::shared_ptr<const void> keep)
{
    // Reads the name, label and hint before the next line moves the options away; in the other
    // order they could be empty. The row keeps its own copies because the object names and the
    // handling of pairs use them.
    FormRow r = row(FormRowKind::Text, f, options.name, options.labelText, options.hintText);
    r.input = std::make_shared<const TextInputOptions>(std::move(options));
    // Keeps what the options refer to alive; buildRow() passes it on to the host.
    r.keep = std::move(keep);
    return r;
}
FormRow customRow(QString name, std::function<QWidget*(QWidget* parent)> build)
{
    // No field is set, so the row takes no part in the group's checks, and a rule on it is judged
    // by the host. The builder runs when the form is built, not here.
    FormRow r;
    r.kind = FormRowKind::Custom;
    r.name = std::move(name);
    r.custom = std::move(build);
    return r;
}

} // namespace kit
