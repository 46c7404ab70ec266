/*
 * Turns form data and observable values into the widgets, rows and sections that the onboarding
 * form is built from. Field rows can be paired and capped, then either become widgets directly or
 * go into sections, which `onbTab` hands to the form kit. Switches and conditional parts subscribe
 * to a value and keep that subscription in a child object of the widget, so it ends with the
 * widget. Radio groups are different: they show a fixed selection, and the caller rebuilds them
 * when it changes.
 */
#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets_parts.h"

#include "app/custom_widgets/controls/selection_controls.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace onboardingui {

// Scales a design size and rounds to the nearest whole pixel instead of cutting off, so a scaled
// 12.6 gives 13, not 12.
int onbPx(qreal design)
{
    return int(std::lround(customSizeScaler(design)));
}

// Both entries hold the same colour, so text or icons drawn with it do not change with the mode.
ModeColor onbPrimary()
{
    return {AppColors::primary(), AppColors::primary()};
}

CardText* onbText(const QString& text, qreal size, int weight, ModeColor color, QWidget* parent)
{
    return new CardText(text, size, weight, color, CardText::Lines::Wrap, parent);
}

kitcards::GlyphIcon* onbIcon(char16_t code, qreal size, ModeColor color)
{
    return new kitcards::GlyphIcon(static_cast<MaterialIcon>(code), size, color);
}

// Shows `value` and reports the user's changes through `onChanged`. It does not write to `value`
// itself; that is left to the callback.
QWidget* onbSwitch(const QString& name, const QString& title, const QString& subtitle, const fw::Rx<bool>& value,
                   std::function<void(bool)> onChanged, bool compact)
{
    auto* tile = new SwitchTile(title, subtitle, value.value(), std::move(onChanged));
    tile->setObjectName(name);
    tile->setCompact(compact);
    tile->setBoxed(true);
    // The form's switch stands in a slot 44 wide and 32 high (28 without a subtitle), its 52 by
    // 32 shape scaled down to fit.
    tile->setSwitchSlot(QSize(onbPx(44), onbPx(subtitle.isEmpty() ? 28 : 32)), QSizeF(52, 32));
    // The callback holds the tile as a bare pointer, so the subscription must not outlive it.
    auto subscription = std::make_shared<fw::Subscription>(value.subscribe([tile](bool v) { tile->setValue(v); }));
    // The subscription lives as long as the tile.
    struct Holder : QObject {
        std::shared_ptr<fw::Subscription> keep;
    };
    auto* holder = new Holder;
    holder->keep = subscription;
    // As a child of the tile, the holder is deleted with it and releases the subscription.
    holder->setParent(tile);
    return tile;
}

// Creates the filter but does not install it: the caller passes the result to
// `installEventFilter`. The owner only decides how long the filter lives.
QObject* onbTapFilter(QWidget* owner, std::function<void()> tap, TapEats eats)
{
    struct Tap : QObject {
        std::function<void()> tap;
        TapEats eats = TapEats::Release;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // A press never runs the tap; it is merely swallowed when `eats` asks for both events,
            // and otherwise goes on to the widget.
            if (e->type() == QEvent::MouseButtonPress)
                return eats == TapEats::PressAndRelease;
            if (e->type() == QEvent::MouseButtonRelease) {
                tap();
                // The tap has run by now; `eats` only decides whether the widget still sees the
                // release.
                return eats != TapEats::Nothing;
            }
            return false;
        }
    };
    auto* filter = new Tap;
    filter->tap = std::move(tap);
    filter->eats = eats;
    filter->setParent(owner);
    return filter;
}

// Draws the options in one bordered row. `selected` is fixed for the life of the widget, and an
// index outside the labels marks no option. A pick only calls `onPick`, so the caller must rebuild
// the group to move the mark.
QWidget* onbRadioGroup(const QString& name, const QStringList& labels, int selected, int gap, std::function<void(int)> onPick)
{
    auto* box = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(12)});
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(onbPx(12), onbPx(8), onbPx(12), onbPx(8));
    row->setSpacing(onbPx(gap));
    for (int i = 0; i < labels.size(); ++i) {
        auto* option = new CustomText(labels[i], CustomTextOptions{.onTap = [onPick, i] { onPick(i); }});
        auto* mark = new CustomRadioSelection(i == selected);
        auto* cell = new QWidget;
        // Each cell is named after the group plus its position, so "taxType" gives taxType0 and
        // taxType1.
        cell->setObjectName(name + QString::number(i));
        auto* cellRow = kit::flatLayout<QHBoxLayout>(cell, onbPx(6));
        cellRow->addWidget(mark, 0, Qt::AlignVCenter);
        cellRow->addWidget(option, 0, Qt::AlignVCenter);
        // Lets clicks on the mark fall through to the cell, whose filter handles the pick.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell->installEventFilter(onbTapFilter(cell, [onPick, i] { onPick(i); }));
        cell->setCursor(Qt::PointingHandCursor);
        row->addWidget(cell);
    }
    auto* wrap = new QWidget;
    auto* wrapRow = new QHBoxLayout(wrap);
    wrapRow->setContentsMargins(0, 0, 0, 0);
    wrapRow->addWidget(box);
    // The stretch takes the spare width, so the bordered box stays as wide as its options and sits
    // at the start of the row.
    wrapRow->addStretch(1);
    return wrap;
}

QVBoxLayout* onbColumn(QWidget* host, int spacing)
{
    auto* column = kit::flatLayout<QVBoxLayout>(host, onbPx(spacing));
    return column;
}

void onbShownWhile(QWidget* part, const fw::Rx<bool>& shown)
{
    // Applies the current value directly; the subscription below handles the changes that follow.
    part->setVisible(shown.value());
    struct Keep : QObject {
        fw::Subscription sub;
    };
    auto* keep = new Keep;
    keep->sub = shown.subscribe([part](bool on) { part->setVisible(on); });
    // Ties the subscription to the part, since its callback uses the bare pointer.
    keep->setParent(part);
}

// Copies the field's options into a kit row as they are now, so later changes to them do not reach
// a row already made.
kit::FormRow onbFieldRow(const BusinessFieldPtr& field, std::function<void(const DropDown&)> onChosen, const QString& caption)
{
    const BusinessFieldOptions& o = field->options;
    kit::TextInputOptions options;
    options.name = o.name;
    // A field whose caption the section draws has no label of its own.
    options.labelText = o.showLabel ? o.label : caption;
    // A field that shows its own label ignores `caption`. Otherwise a caption takes the label's
    // place, and an empty one leaves the row without a label.
    options.showLabel = o.showLabel || !caption.isEmpty();
    options.hintText = o.hint;
    options.isTopMarginRequired = o.topMargin;
    options.prefixText = o.prefixText;
    options.prefixCode = o.prefixCode;
    options.maxLength = o.maxLength;
    // Equal upper and lower limits keep the input at a fixed number of lines.
    options.maxLines = o.lines;
    options.minLines = o.lines;
    options.readOnly = o.readOnly;
    options.isDropDown = o.dropDown;
    options.items = o.items;
    options.dropDownType = o.dropDownType;
    options.showListItemsInPopUp = o.listInPopUp;
    std::weak_ptr<BusinessFormField> weak = field;
    options.onItemSelected = [weak, onChosen](const DropDown& choice) {
        // The choice is stored before `onChosen` runs, so that callback already finds it in the
        // field.
        if (auto alive = weak.lock())
            alive->selected = choice;
        if (onChosen)
            onChosen(choice);
    };
    // The row keeps the field's model alive as long as its widget.
    return kit::inputRow(field->model(), std::move(options), field);
}

QWidget* onbField(const BusinessFieldPtr& field, std::function<void(const DropDown&)> onChosen, const QString& caption)
{
    return kit::formRowWidget(onbFieldRow(field, std::move(onChosen), caption));
}

// Takes the row by value and returns the changed copy, so calls can be nested: a pair can be
// capped as a whole.
kit::FormRow onbCapped(kit::FormRow row, int width)
{
    row.maxWidth = width;
    return row;
}

kit::FormRow onbPair(kit::FormRow left, kit::FormRow right, int breakpoint)
{
    kit::FormRow pair = kit::pairRow(std::move(left), std::move(right));
    pair.stackBelow = breakpoint;
    return pair;
}

// The widget already exists, so the row's builder ignores the parent it is given and returns that
// same widget. Building the row twice would not give a second one.
kit::FormRow onbPart(QWidget* part)
{
    return kit::customRow(QString(), [part](QWidget*) { return part; });
}

kit::FormSection onbSection(const QString& name, char16_t icon, const QString& title, const QString& subtitle,
                            std::vector<kit::FormRow> rows)
{
    kit::FormSection section;
    section.name = name;
    section.icon = icon;
    section.title = title;
    section.subtitle = subtitle;
    section.rows = std::move(rows);
    return section;
}

// Wraps the sections into one form with the sheet body look; `names` is passed on as the form's
// naming base.
QWidget* onbTab(const QString& names, std::vector<kit::FormSection> sections)
{
    kit::FormSetup setup;
    setup.names = names;
    setup.look = kit::FormLook::SheetBody;
    setup.sections = std::move(sections);
    return kit::form(std::move(setup));
}

} // namespace onboardingui
