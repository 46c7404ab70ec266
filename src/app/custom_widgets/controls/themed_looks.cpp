/*
 * Gives buttons, menus, labels and bands their style sheets, and writes those sheets again
 * whenever the app's look changes. Every public function but touchMenu hands a lambda to follow,
 * which keeps it in a Follower, a hidden child of the widget that runs it once at once and then
 * after each applied look. Colours are read inside the lambda, so each run picks up the current
 * palette, while plain arguments such as `selected` stay as they were at the call. A widget holds
 * one look at a time: a second call replaces the first, which is also how a changed state is
 * shown. Period chips also remember their last state by name, so that a remade chip can fade from
 * it.
 */
#include "app/custom_widgets/controls/themed_looks.h"

#include "app/theme/app_colors.h"
#include "app/custom_widgets/style/app_style.h"
#include "app/theme/app_theme.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_tokens.h"
#include "framework/animation.h"
#include "framework/subscription.h"

#include <QtCore/QHash>
#include <QtCore/QVariantAnimation>

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <optional>

namespace kitlooks {

namespace {

// Follower has no Q_OBJECT of its own, so findChild can't tell it from other QObjects by type.
// This name is what picks it out, and no other direct child of a styled widget may carry it.
const char* const kFollowerName = "kitlooksFollower";

// Lives as a child of the styled widget: its subscription ends with the widget, so a mode change
// never reaches a widget that is gone.
class Follower final : public QObject {
public:
    // Subscribes and then applies the look straight away, so the widget is already styled when
    // follow returns. The widget is the parent and deletes the follower, which is why the lambdas
    // can hold the bare widget pointer.
    Follower(QWidget* owner, std::function<void()> apply) : QObject(owner), m_apply(std::move(apply))
    {
        setObjectName(QLatin1String(kFollowerName));
        // After the new palette is in: restyled on the mode flag's change, the texts on the
        // widget would keep the old look's ink.
        m_theme = appLookApplied().connect([this] { m_apply(); });
        m_apply();
    }

private:
    // Declared before m_theme on purpose: members are destroyed in reverse order, so the
    // subscription ends while the function it calls still exists.
    std::function<void()> m_apply;
    fw::Subscription m_theme;
};

// The old follower has to go before the new one is made. If both lived, each change of look would
// run both lambdas and the sheet set last would win. Only direct children are searched, so
// followers of widgets nested inside `owner` are left alone.
void follow(QWidget* owner, std::function<void()> apply)
{
    // A look applied again replaces the one before, so a widget never follows twice.
    delete owner->findChild<Follower*>(QLatin1String(kFollowerName), Qt::FindDirectChildrenOnly);
    new Follower(owner, std::move(apply));
}

// Writes a colour as #AARRGGBB, alpha first, which style sheets read back with its opacity. Black
// with alpha 160 becomes "#a0000000"; the default name() would drop the alpha and paint it solid.
QString css(const QColor& colour)
{
    return colour.name(QColor::HexArgb);
}

// Reads the primary colour at the moment of the call, so call it inside an apply lambda. A tint
// worked out beforehand and captured would keep the old palette's colour.
QColor brandTint(qreal opacity)
{
    return colourAtOpacity(AppColors::primary(), opacity);
}

} // namespace

// Set once, with no follower, so it neither replaces a look that follows the theme nor is run
// again when the theme changes. It can be combined with choiceMenu on the same menu.
void touchMenu(QMenu* menu)
{
    menu->setProperty(AppStyle::kTouchMenuProperty, true);
    menu->setFont(TextStyle{QColor(), 500, 15}.font());
}

// The indicator is shrunk to nothing, so the checked item is told apart by its text in the primary
// colour alone.
void choiceMenu(QMenu* menu)
{
    follow(menu, [menu] {
        menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0 16px 0 8px; }"
                                           " QMenu::item:checked { color: %1; } QMenu::indicator { width: 0; height: 0; }")
                                .arg(css(AppColors::primary())));
    });
}

// The rules name QPushButton, so although the parameter takes any QAbstractButton, a QToolButton
// passed here would match none of them. The same holds for the other looks below whose sheets are
// written for QPushButton.
void filledAction(QAbstractButton* button)
{
    follow(button, [button] {
        // Each arg call fills the lowest-numbered places still open: the radius takes %1, then the
        // call with three strings takes %2, %3 and %4 together. A new place in the sheet must keep
        // its number in step with this order.
        button->setStyleSheet(
            QStringLiteral("QPushButton { border: none; border-radius: %1px; background: %2; color: %3;"
                           " font-weight: 600; } QPushButton:disabled { background: %4; }")
                .arg(theme::radius::button)
                .arg(css(AppColors::primary()), css(AppColors::whiteStatic()), css(AppColors::instance().shade400)));
    });
}

void outlinedAction(QAbstractButton* button)
{
    follow(button, [button] {
        button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: %2px; color: %1;"
                                             " font-weight: 600; background: transparent; }")
                                  .arg(css(AppColors::primary()))
                                  .arg(theme::radius::button));
    });
}

// The rounding is half the height known when the look is applied, so 40 px gives 20. It is worked
// out again on a change of look but not on a resize, so give the button its height before calling
// this.
void filledPill(QAbstractButton* button)
{
    follow(button, [button] {
        const int radius = qMax(button->minimumHeight(), button->height()) / 2;
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: %1px; background: %2; color: %3;"
                                             " font-weight: 600; padding: 0 %4px; }")
                                  .arg(radius)
                                  .arg(css(AppColors::primary()), css(AppColors::whiteStatic()))
                                  .arg(theme::space::xxl));
    });
}

void filledDisc(QAbstractButton* button)
{
    follow(button, [button] {
        const int radius = qMax(button->minimumHeight(), button->height()) / 2;
        // White fills %3, which stands twice: once for the ring and once for the text. The radius
        // comes from the height alone, so the result is a circle only on a square button.
        button->setStyleSheet(QStringLiteral("QPushButton { border: 2px solid %3; border-radius: %1px; background: %2; color: %3;"
                                             " padding: 0; }")
                                  .arg(radius)
                                  .arg(css(AppColors::primary()), css(AppColors::whiteStatic())));
    });
}

// `stops` is called again on each change of look, so it should look its colours up when called
// rather than return stored ones, and whatever it captures must live as long as the card. The
// gradient runs from the top left corner to the bottom right.
void gradientCard(QAbstractButton* card, std::function<std::pair<QColor, QColor>()> stops)
{
    follow(card, [card, stops = std::move(stops)] {
        const auto [from, to] = stops();
        card->setStyleSheet(QStringLiteral("QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1,"
                                           " stop:1 %2); border: none; border-radius: %3px; text-align: left; }")
                                .arg(from.name(QColor::HexArgb), to.name(QColor::HexArgb))
                                .arg(theme::radius::card));
    });
}

void gradientBand(QWidget* band, std::function<std::pair<QColor, QColor>()> stops)
{
    follow(band, [band, stops = std::move(stops)] {
        const auto [from, to] = stops();
        // The dot in ".QFrame" matches QFrame itself and not its subclasses. Without it the
        // gradient would also be painted on labels inside the band, since QLabel is a QFrame; with
        // it the band must be a plain QFrame to be painted at all.
        band->setStyleSheet(QStringLiteral(".QFrame { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1,"
                                           " stop:1 %2); border: none; border-bottom-left-radius: %3px;"
                                           " border-bottom-right-radius: %3px; }")
                                .arg(from.name(QColor::HexArgb), to.name(QColor::HexArgb))
                                .arg(theme::radius::card * 2));
    });
}

// One colour makes the whole card: as given for the outline, and with its alpha replaced by 10%
// for the fill. An alpha already in the colour therefore shows in the outline only.
void tintedCard(QAbstractButton* card, std::function<QColor()> colour)
{
    follow(card, [card, colour = std::move(colour)] {
        const QColor ink = colour();
        QColor fill = ink;
        fill.setAlphaF(0.10f);
        card->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: %3px;"
                                           " text-align: left; }")
                                .arg(fill.name(QColor::HexArgb), ink.name(QColor::HexArgb))
                                .arg(theme::radius::card));
    });
}

// The state is captured, not read from the chip, so call this again whenever the selection
// changes. `tint` is the opacity of the primary colour behind a selected chip and has no effect on
// an unselected one.
void filterChip(QAbstractButton* chip, bool selected, qreal tint)
{
    follow(chip, [chip, selected, tint] {
        const AppColors& colours = AppColors::instance();
        const QString padding = QStringLiteral("padding: %1px %2px;").arg(theme::space::s).arg(theme::space::xl);
        chip->setStyleSheet(selected ? QStringLiteral("QPushButton { %1 border: 1.5px solid %2; border-radius: %3px;"
                                                      " background: %4; color: %2; font-weight: 600; }")
                                           .arg(padding, css(AppColors::primary()))
                                           .arg(theme::radius::button)
                                           .arg(css(brandTint(tint)))
                                     : QStringLiteral("QPushButton { %1 border: 1px solid %2; border-radius: %3px;"
                                                      " background: %4; color: %5; font-weight: 500; }")
                                           .arg(padding, css(colours.borderSoft))
                                           .arg(theme::radius::button)
                                           .arg(css(colours.cardSurface), css(colours.shade900)));
    });
}

namespace {

// Filled by position in the braces below. All three are QColor, so a swapped order would compile
// and only show on screen.
struct ChipColours {
    QColor fill, border, ink;
};

ChipColours periodChipColours(bool selected)
{
    const AppColors& colours = AppColors::instance();
    return {selected ? AppColors::primary() : colours.shade100, selected ? AppColors::primary() : colours.borderSoft,
            selected ? AppColors::whiteStatic() : colours.shade600};
}

// Mixes each channel on its own, alpha included: red going from 0.2 to 0.6 is 0.3 at t = 0.25. At
// t = 0 the result is `from`, at t = 1 it is `to`.
QColor between(const QColor& from, const QColor& to, qreal t)
{
    const auto mix = [t](qreal a, qreal b) { return a + (b - a) * t; };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())), float(mix(from.alphaF(), to.alphaF())));
}

void paintPeriodChip(QAbstractButton* chip, const ChipColours& c)
{
    // A style sheet draws no rounding wider than half the height, so the pill's 20 is held to it.
    chip->setFixedHeight(32);
    // The places are numbered border, fill, ink, which is not the order of the struct's fields.
    // With the height fixed at 32 the radius comes to min(20, 16) = 16, a full half circle at each
    // end.
    chip->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: %4px; background: %2; color: %3;"
                                       " font-size: 13px; font-weight: 600; padding: 0 14px; }")
                            .arg(css(c.border), css(c.fill), css(c.ink))
                            .arg(std::min(20, 32 / 2)));
}

// Whether each period chip was last drawn chosen, by its name: the chips are made again when the
// selection changes, and a chip whose state changed goes over to its new colours from the old.
QHash<QString, bool>& periodChipsDrawn()
{
    // Lives as long as the program and is shared by all period chips, so an entry outlasts the
    // chip that wrote it. Chips with the same object name share one entry, so names must differ
    // between chips whose states are separate.
    static QHash<QString, bool> drawn;
    return drawn;
}

} // namespace

// Set the chip's object name before calling this. A chip without a name has no remembered state
// and is drawn in its final colours with no fade.
void periodChip(QAbstractButton* chip, bool selected)
{
    const QString name = chip->objectName();
    std::optional<bool> before;
    if (!name.isEmpty()) {
        // The lookup comes before the insert, which would otherwise overwrite the old state with
        // the new one. The contains test keeps "never drawn" apart from "drawn unselected", since
        // value() gives false for both, and a chip first drawn selected would then fade in from a
        // state it never had.
        if (periodChipsDrawn().contains(name))
            before = periodChipsDrawn().value(name);
        periodChipsDrawn().insert(name, selected);
    }
    // Paints the final colours at once, so the early return below leaves a finished chip when
    // there is nothing to fade or the animation time is zero.
    follow(chip, [chip, selected] { paintPeriodChip(chip, periodChipColours(selected)); });
    const fw::Millis duration = fw::animationDuration(fw::Millis(200));
    if (!before || *before == selected || duration.count() <= 0)
        return;
    const ChipColours from = periodChipColours(*before);
    const ChipColours to = periodChipColours(selected);
    // Puts the old colours back over the final ones just painted, so the fade starts from what the
    // user last saw. A chip remembered as unselected and now selected goes from shade100 to the
    // primary colour in its fill.
    paintPeriodChip(chip, from);
    // The chip is the animation's parent, so a chip deleted in mid-fade takes the animation with
    // it. One that runs to its end deletes itself through DeleteWhenStopped.
    auto* change = new QVariantAnimation(chip);
    change->setStartValue(0.0);
    change->setEndValue(1.0);
    change->setDuration(int(duration.count()));
    QObject::connect(change, &QVariantAnimation::valueChanged, chip, [chip, from, to](const QVariant& v) {
        const qreal t = v.toReal();
        paintPeriodChip(chip, {between(from.fill, to.fill, t), between(from.border, to.border, t), between(from.ink, to.ink, t)});
    });
    change->start(QAbstractAnimation::DeleteWhenStopped);
}

void sectionEntry(QAbstractButton* entry, bool chosen)
{
    follow(entry, [entry, chosen] {
        const QColor accent = AppColors::primary();
        // The entry that isn't chosen keeps a transparent border of the same 1 px and the same
        // padding, so its text doesn't move when the entry becomes chosen.
        entry->setStyleSheet(chosen ? QStringLiteral("QPushButton{text-align:left;padding:8px 10px;border-radius:8px;"
                                                     "background:%1;border:1px solid %2;color:%3;}")
                                          .arg(css(brandTint(0.10)), css(colourAtOpacity(accent, 0.45)), css(accent))
                                    : QStringLiteral("QPushButton{text-align:left;padding:8px 10px;border:1px solid transparent;}"));
    });
}

// One follower on the box styles all three widgets, so both segments must live as long as the box.
// The box also needs an object name: its border is set through "#name", which keeps the border off
// the segments inside.
void segmentedToggle(QWidget* box, QToolButton* first, QToolButton* second)
{
    follow(box, [box, first, second] {
        const QString border = css(AppColors::instance().borderSoft);
        // The segments sit inside the box's 1 px border, so their corners are one less.
        const int inner = theme::radius::segment - 1;
        const QString segment = QStringLiteral("QToolButton { border: none; background: transparent; }"
                                               "QToolButton:checked { background: %1; }")
                                    .arg(css(brandTint(0.12)));
        first->setStyleSheet(
            segment
            + QStringLiteral("QToolButton { border-top-left-radius: %1px; border-bottom-left-radius: %1px; }").arg(inner));
        // The border-left here has to come after `segment`. Both rules have the same weight and
        // the later one wins, so the dividing line survives the "border: none" before it.
        second->setStyleSheet(segment
                              + QStringLiteral("QToolButton { border-top-right-radius: %1px; border-bottom-right-radius: %1px;"
                                               " border-left: 1px solid %2; }")
                                    .arg(inner)
                                    .arg(border));
        box->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: %3px; }")
                               .arg(box->objectName(), border)
                               .arg(theme::radius::segment));
    });
}

// Half the width is taken as the radius, so a button 40 px wide gets 20 and is round if it is also
// 40 high. The width must be set before the call, as a later resize doesn't restyle the button.
void roundIconButton(QToolButton* button)
{
    follow(button, [button] {
        const int radius = qMax(button->minimumWidth(), button->width()) / 2;
        button->setStyleSheet(
            QStringLiteral("QToolButton { border: 1px solid %1; border-radius: %2px; background: transparent; }")
                .arg(css(AppColors::instance().borderSoft))
                .arg(radius));
    });
}

void overlayRoundIconButton(QToolButton* button)
{
    // Over a picture of any colour: the same dark ground in both modes.
    const QColor fill(0, 0, 0, 160);
    follow(button, [button, fill] {
        const int radius = qMax(button->minimumWidth(), button->width()) / 2;
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: %1px; background: %2; padding: 0; }")
                                  .arg(radius)
                                  .arg(css(fill)));
    });
}

void alertRoundIconButton(QToolButton* button)
{
    const QColor fill(0xE7, 0x4C, 0x3C);
    follow(button, [button, fill] {
        const int radius = qMax(button->minimumWidth(), button->width()) / 2;
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: %1px; background: %2; padding: 0; }")
                                  .arg(radius)
                                  .arg(css(fill)));
    });
}

// `opacity` thins the white disc only; the icon text colour from `ink` keeps its own alpha. `ink`
// is called on each change of look, so whatever it captures must outlive the button.
void whiteDiscButton(QAbstractButton* button, qreal opacity, std::function<QColor()> ink)
{
    follow(button, [button, opacity, ink = std::move(ink)] {
        const int radius = qMax(button->minimumWidth(), button->width()) / 2;
        button->setStyleSheet(QStringLiteral("QAbstractButton { border: none; border-radius: %1px; background: %2; color: %3; padding: 0; }")
                                  .arg(radius)
                                  .arg(css(colourAtOpacity(AppColors::whiteStatic(), opacity)), css(ink())));
    });
}

// Written for QAbstractButton, and type selectors match subclasses too, so this works on push
// buttons and tool buttons alike.
void underlinedAction(QAbstractButton* button)
{
    follow(button, [button] {
        button->setStyleSheet(QStringLiteral("QAbstractButton { color: %1; font-weight: 700; text-decoration: underline; border: none; "
                                             "background: transparent; padding: 2px 4px; }")
                                  .arg(css(AppColors::instance().black)));
    });
}

// Removes the small arrow that a tool button with a menu would otherwise draw. No colour is named
// in the sheet, so it comes out the same in both modes.
void bareIconButton(QToolButton* button)
{
    follow(button, [button] {
        button->setStyleSheet(QStringLiteral("QToolButton { padding: %1px; border-radius: %2px; }"
                                             "QToolButton::menu-indicator { image: none; }")
                                  .arg(theme::space::s)
                                  .arg(theme::radius::well));
    });
}

void outlinedDropButton(QToolButton* button)
{
    follow(button, [button] {
        button->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 12px; padding: 0 12px; background: %2; }"
                                             "QToolButton::menu-indicator { image: none; width: 0; }")
                                  .arg(css(AppColors::instance().borderSoft), css(AppColors::instance().cardSurface)));
    });
}

// White ground and black ink at 80% come from the static colours. The pill shape needs the label's
// height to be set first, as the radius is half of it.
void countBadge(QLabel* badge)
{
    follow(badge, [badge] {
        const int radius = qMax(badge->minimumHeight(), badge->height()) / 2;
        badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; font-weight: 600; }")
                                 .arg(css(AppColors::whiteStatic()), css(colourAtOpacity(AppColors::blackStatic(), 0.8)))
                                 .arg(radius));
    });
}

void brandCountPill(QLabel* badge)
{
    follow(badge, [badge] {
        const int radius = qMax(badge->minimumHeight(), badge->height()) / 2;
        badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; font-weight: 600; }")
                                 .arg(css(AppColors::primary()), css(AppColors::whiteStatic()))
                                 .arg(radius));
    });
}

void linkButton(QAbstractButton* button)
{
    follow(button,
           // Text alone: a push button would otherwise keep the style's frame and fill around it.
           [button] {
               // Declarations without a selector hold for the button whatever its class, and for
               // any child widgets inside it as well.
               button->setStyleSheet(QStringLiteral("color: %1; font-weight: 600; border: none; background: transparent; padding: 2px 4px;")
                                         .arg(css(AppColors::primary())));
           });
}

// `colour` is asked again on each change of look. When `strong` is false the sheet names no
// weight, so the label's own font decides it.
void tintedText(QLabel* text, std::function<QColor()> colour, bool strong)
{
    follow(text, [text, colour = std::move(colour), strong] {
        text->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent;%2 }")
                                .arg(css(colour()), strong ? QStringLiteral(" font-weight: 600;") : QString()));
    });
}

// Uses the same single place as the looks above: calling it on a widget that already has one, say
// filledAction, ends that look's restyling, and the sheet it last set stays until `apply` changes
// it. To have both, set the look's colours inside `apply`.
void followTheme(QWidget* widget, std::function<void()> apply)
{
    follow(widget, std::move(apply));
}

} // namespace kitlooks
