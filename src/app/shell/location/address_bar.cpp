/*
 * Draws the address entry bar and connects it to an AddressBarModel. Typed text goes to the model,
 * whose signals then open or close the floating suggestion card, release the focus and enable the
 * button. In the compact form a tap target takes the field's place and opens a search sheet, whose
 * choice is resolved through the same model. The card is a child of the window and not of the bar,
 * so the bar has to place, hide and delete it itself.
 */
#include "app/shell/location/address_bar.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_plateform.h"
#include "app/shell/location/address_busy_ring.h"
#include "app/shell/location/address_search_sheet.h"
#include "app/shell/location/address_suggestion_list.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/field_base.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/route_context.h"
#include "app/theme/theme_state.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace kit {

namespace {

constexpr auto kBarMyLocationIcon = static_cast<MaterialIcon>(0xe55c); // my_location

// Truncates and does not round: a length that scales to 16.5 becomes 16.
int barLength(qreal design)
{
    return int(customSizeScaler(design));
}

QColor barBlack(qreal alpha)
{
    QColor c = AppColors::blackStatic();
    c.setAlphaF(alpha);
    return c;
}

// The tap target's border: slate, a shade lighter than the text in each mode.
QColor barFieldBorderColor()
{
    return QColor::fromRgb(appThemeIsDarkMode().value() ? 0x475569 : 0xCBD5E1);
}

// A soft shadow under a rounded rectangle, drawn as a few widening translucent layers.
void addressBarSoftShadow(QPainter& painter, const QRectF& box, qreal radius, const QColor& color, int blur, qreal dy)
{
    // A blur of 6 gives three layers, grown by 2, 1.33 and 0.67 pixels, each with a third of the
    // colour's alpha. They overlap near the box and thin out outwards. The layers also fill the
    // inside of the box, so a caller has to paint its body afterwards.
    for (int i = blur; i > 0; i -= 2) {
        QColor layer = color;
        layer.setAlphaF(color.alphaF() * 2.0 / blur);
        QPainterPath path;
        path.addRoundedRect(box.adjusted(-i / 3.0, -i / 3.0 + dy, i / 3.0, i / 3.0 + dy), radius + i / 3.0, radius + i / 3.0);
        painter.fillPath(path, layer);
    }
}

// The locate-me control: the my-location icon, or a busy ring while the bar is busy.
class AddressLocateControl final : public QWidget {
public:
    AddressLocateControl(AddressBarModel& model, std::function<void()> onTap, QWidget* parent) : QWidget(parent)
    {
        auto* stack = new QStackedLayout(this);
        stack->setContentsMargins(barLength(8), 0, barLength(8), 0);
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("addressLocateMe"));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        // Taking no focus means a click here does not pull it from the line edit and start the
        // bar's focus-loss timer.
        button->setFocusPolicy(Qt::NoFocus);
        const int icon = barLength(20);
        button->setIcon(QIcon(materialicons::pixmap(kBarMyLocationIcon, icon, AppColors::blackStatic(), devicePixelRatioF())));
        button->setIconSize(QSize(icon, icon));
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; border-radius: %1px; }"
                                             "QToolButton:hover { background: rgba(0, 0, 0, 20); }")
                                  .arg(barLength(14)));
        auto* ring = new QWidget(this);
        ring->setObjectName(QStringLiteral("addressLocateBusy"));
        auto* centred = new QHBoxLayout(ring);
        centred->setContentsMargins(0, 0, 0, 0);
        centred->addWidget(new AddressBusyRing(icon, 2, ring), 0, Qt::AlignCenter);
        stack->addWidget(button);
        stack->addWidget(ring);
        connect(button, &QToolButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
        const auto refresh = [stack, ring, button, &model](const bool&) {
            // All three flags are read again instead of using the value passed in: one of them
            // turning false must not hide the ring while another is still true.
            const bool busy = model.locating.value() || model.fetchingDetails.value() || model.loadingSuggestions.value();
            stack->setCurrentWidget(busy ? ring : static_cast<QWidget*>(button));
        };
        for (fw::Rx<bool>* flag : {&model.locating, &model.fetchingDetails, &model.loadingSuggestions})
            m_subscriptions += flag->subscribe(refresh);
        // Sets the starting state without waiting for a flag to change; the argument is ignored.
        refresh(false);
    }

private:
    fw::SubscriptionBag m_subscriptions;
};

// The floating card of suggestions: the palette's surface, rounded 16, with a soft shadow.
class AddressSuggestionCard final : public QWidget {
public:
    explicit AddressSuggestionCard(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("addressSuggestionCard"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(shadowRoom(), shadowRoom(), shadowRoom(), shadowRoom());
        // The colours are chosen in paintEvent(), so a theme change needs no more than a repaint.
        m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
    }
    // The margin around the visible card. The shadow's blur of 18 reaches 18 / 3 = 6 pixels out,
    // which fits inside it. showList() adds the same margin to the card's geometry, so the two
    // must stay in step.
    static int shadowRoom() { return 10; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool dark = appThemeIsDarkMode().value();
        const QRectF body = QRectF(rect()).adjusted(shadowRoom(), shadowRoom(), -shadowRoom(), -shadowRoom());
        const qreal r = customSizeScaler(16);
        // In dark mode the shadow is white, because a black one would hardly show on a dark page.
        QColor shadow = dark ? AppColors::whiteStatic() : AppColors::blackStatic();
        shadow.setAlphaF(0.12);
        addressBarSoftShadow(painter, body, r, shadow, 18, 0);
        QPainterPath path;
        path.addRoundedRect(body, r, r);
        painter.fillPath(path, QColor::fromRgb(dark ? 0x1E293B : 0xFFFFFF));
    }

private:
    fw::Subscription m_theme;
};

// A chosen row of the sheet: resolved through the bar's model, then the sheet closes.
QCoro::Task<void> addressSheetPicked(std::weak_ptr<AddressBarModel> model, fw::DialogHandle sheet, PlacePrediction picked)
{
    // The locked pointer lives in the coroutine's frame, so the model stays alive until the
    // selection has finished, even if the bar goes away meanwhile. If the model is already gone,
    // the choice is dropped and the sheet still closes.
    if (auto owner = model.lock()) {
        auto selecting = owner->selectFromSheet(std::move(picked));
        co_await std::move(selecting);
    }
    // The user may have dismissed the sheet while the selection was running.
    if (sheet.isOpen())
        sheet.close();
}

} // namespace

AddressTapTarget::AddressTapTarget(fw::FormField& text, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      m_text(text),
      m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("addressTapTarget"));
    setCursor(Qt::PointingHandCursor);
    // Twice the vertical inset plus one line of the font that paintEvent() uses; the insets there
    // have to match.
    setMinimumHeight(barLength(15) * 2 + QFontMetrics(valueFont()).height());
    // The text can change from outside this widget, for example by a choice in the sheet, so it
    // repaints on each change.
    m_subscriptions += text.text.subscribe([this](const QString&) { update(); });
    m_subscriptions += ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
}

QFont AddressTapTarget::valueFont()
{
    return TextStyle{barBlack(0.5), 500, customSizeScaler(18)}.font();
}

void AddressTapTarget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal r = customSizeScaler(15);
    painter.setPen(QPen(barFieldBorderColor(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    const QString typed = m_text.text.value();
    // Text of spaces alone counts as blank and shows the hint; other text is drawn as typed,
    // untrimmed.
    const bool blank = typed.trimmed().isEmpty();
    painter.setFont(valueFont());
    painter.setPen(barBlack(blank ? 0.55 : 0.50));
    const QRect inner = rect().adjusted(barLength(20), barLength(15), -barLength(20), -barLength(15));
    const QString shown = blank ? QStringLiteral("Your street and street number") : typed;
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(shown, Qt::ElideRight, inner.width()));
}

void AddressTapTarget::mouseReleaseEvent(QMouseEvent* event)
{
    // Pressing, sliding off and letting go outside does nothing, so a tap can still be called off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

AutoCompleteAddressBar::AutoCompleteAddressBar(fw::FormField& text, AddressBarOptions options, QWidget* parent)
    : QWidget(parent),
      m_text(text),
      m_options(std::move(options))
{
    setObjectName(QStringLiteral("addressBar"));
    // Shared ownership lets openSheet() hand the sheet a weak pointer, which does not keep the
    // model alive once the bar is gone.
    m_model =
        std::make_shared<AddressBarModel>(m_text, m_options.currentAddress, m_options.callbacks, m_options.submitOnSelection);
    m_text.setRequired(true);
    if (m_options.width)
        setFixedWidth(barLength(*m_options.width));
    if (m_options.height)
        setFixedHeight(barLength(*m_options.height));

    const QMargins pad = m_options.padding.value_or(QMargins(20, 15, 20, 15));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(barLength(pad.left()), barLength(pad.top()), barLength(pad.right()), barLength(pad.bottom()));
    row->setSpacing(0);

    auto* entryHolder = new QWidget(this);
    // The field and the tap target share one place, and updateCompact() picks which of them shows.
    // Both are built on the same m_text, so the address carries over when the form changes.
    m_entry = new QStackedLayout(entryHolder);
    TextInputOptions fieldOptions;
    fieldOptions.name = QStringLiteral("addressField");
    fieldOptions.labelText = TranslationKeys::textName();
    fieldOptions.hintText = QStringLiteral("Your street and street number");
    fieldOptions.showLabel = false;
    fieldOptions.isTopMarginRequired = false;
    fieldOptions.isBoxDecoration = true;
    fieldOptions.contentPadding = QMarginsF(20, 15, 20, 15);
    // The filled style's own fill of the mode; black texts on the white card in both modes; the
    // underline is the palette's border grey of the mode.
    fieldOptions.cursorColor = QColor::fromRgb(0x1E293B);
    fieldOptions.customEnabledBorderColor = barFieldBorderColor();
    fieldOptions.style = TextStyle{barBlack(0.5), 500, customSizeScaler(18)};
    TextStyle hint = FieldTextStyles::current().hint;
    hint.color = barBlack(0.55);
    fieldOptions.hintStyle = hint;
    m_field = new TextInputField(m_text, fieldOptions, entryHolder);
    m_entry->addWidget(m_field);
    m_tapTarget = new AddressTapTarget(
        m_text, [this] { openSheet(); }, entryHolder);
    m_entry->addWidget(m_tapTarget);
    row->addWidget(entryHolder, 1, Qt::AlignVCenter);

    if (m_options.showLocateMe) {
        // The control sits inside the line edit, at its trailing edge.
        m_locate = new AddressLocateControl(
            *m_model, [this] { fw::spawn(m_model->locateMe(window()), QStringLiteral("addressBar.locateMe")); },
            m_field->input());
        // The layout belongs to the line edit itself, and the stretch pushes the control to the
        // far edge. The layout does not keep the typed text out from under it; the right padding
        // set in restyleInput() does.
        auto* trailing = new QHBoxLayout(m_field->input());
        trailing->setContentsMargins(0, 0, 0, 0);
        trailing->addStretch(1);
        trailing->addWidget(m_locate);
    }

    // When a selection submits by itself there is no button, and the entry takes the full row.
    if (!m_options.submitOnSelection) {
        row->addSpacing(barLength(10));
        CustomButtonOptions button;
        button.buttonColor = AppColors::blackStatic();
        button.borderRadius = customSizeScaler(10);
        button.buttonPadding = QMargins(barLength(30), barLength(10), barLength(30), barLength(10));
        button.textStyle = TextStyle{AppColors::whiteStatic(), 500, customSizeScaler(15)};
        // This is the flag that the subscription below updates from the model's buttonEnabled.
        button.isEnabled = m_buttonEnabled;
        button.enableHoverEffect = true;
        button.showHoverColor = false;
        button.expandWidth = false;
        auto* findFood = new CustomButtonNew(
            QStringLiteral("Find Food"), [this] { m_model->findFood(); }, button, this);
        findFood->setObjectName(QStringLiteral("addressFindFood"));
        row->addWidget(findFood, 0, Qt::AlignVCenter);
    }

    m_subscriptions += m_model->buttonEnabled.subscribe([this](const bool& on) { m_buttonEnabled->set(on); });
    m_subscriptions += m_model->listClosed.connect([this] { hideList(); });
    m_subscriptions += m_model->focusReleased.connect([this] { m_field->input()->clearFocus(); });
    // Waits a frame before placing the list. Focus or visibility may be lost in between, so
    // showList() checks its conditions when it runs.
    m_subscriptions += m_model->suggestionsArrived.connect([this] { fw::afterFrame(this, [this] { showList(); }); });
    // textEdited reports the user's edits only. Text set by the program, such as a chosen address,
    // does not pass through here as if it had been typed.
    connect(m_field->input(), &QLineEdit::textEdited, this, [this](const QString&) { m_model->textEdited(m_text.text.value()); });
    m_field->input()->installEventFilter(this);
    // Has to come after the locate control is made, since its size hint decides the right padding.
    restyleInput();
    // A first choice only: a bar not yet placed in its window measures itself here, so showEvent()
    // decides again.
    updateCompact();
}

AutoCompleteAddressBar::~AutoCompleteAddressBar()
{
    // The pending callback uses the bar's members, so it must not run after this point.
    m_focusLossTimer.cancel();
    m_field->input()->removeEventFilter(this);
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    // The window is the card's parent, so destroying the bar alone would leave the card behind.
    // Deleting null is harmless when no list was ever shown.
    delete m_card.data();
}

// A hidden card is kept for reuse and counts here as no list.
QWidget* AutoCompleteAddressBar::floatingList() const
{
    return m_card && m_card->isVisible() ? m_card.data() : nullptr;
}

QLineEdit* AutoCompleteAddressBar::input() const
{
    return m_field->input();
}

void AutoCompleteAddressBar::restyleInput()
{
    // The field's frame draws the fill and the underline and holds the side insets; the editor
    // only keeps its text clear of the frame's top and bottom and of the locate-me control.
    const int locateRoom = m_locate ? m_locate->sizeHint().width() : 0;
    // The padding order is top, right, bottom, left. The first value fills both %1 places and the
    // second the right side, which is zero without a locate control.
    m_field->input()->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent;"
                                                   " padding: %1px %2px %1px 0px; }")
                                        .arg(barLength(15))
                                        .arg(locateRoom));
}

bool AutoCompleteAddressBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize) {
        // Goes first because the new width may switch the bar to its compact form, which hides the
        // card; only a card that is still visible is then placed again.
        updateCompact();
        if (m_card && m_card->isVisible())
            showList();
    }
    if (watched == m_field->input()) {
        if (event->type() == QEvent::FocusIn) {
            // Focus that comes back within the delay keeps the suggestions.
            m_focusLossTimer.cancel();
            fw::afterFrame(this, [this] {
                if (m_field->input()->hasFocus())
                    showList();
            });
        } else if (event->type() == QEvent::FocusOut) {
            // Later, so that a click on a suggestion lands first.
            m_focusLossTimer = fw::Clock::instance().singleShot(fw::Millis(150), this, [this] {
                if (!m_field->input()->hasFocus())
                    m_model->dropSuggestions();
            });
        }
    }
    // The events are only observed: the base class's answer is returned, so the field and the
    // window still handle them.
    return QWidget::eventFilter(watched, event);
}

void AutoCompleteAddressBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The bar may have been moved to another window since it was last shown. The filter moves
    // along, so that resizes of the current window are the ones followed.
    if (m_watchedWindow != window()) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    updateCompact();
}

void AutoCompleteAddressBar::hideEvent(QHideEvent* event)
{
    // Hiding the bar does not hide the card by itself, as the card is not its child.
    hideList();
    QWidget::hideEvent(event);
}

void AutoCompleteAddressBar::updateCompact()
{
    const bool compact = compactFor(AppPlateform::isWebOrDesktopPlateform, window()->width());
    m_compact = compact;
    m_entry->setCurrentWidget(compact ? m_tapTarget : static_cast<QWidget*>(m_field));
    // The list serves the text field, which has just been replaced by the tap target.
    if (compact)
        hideList();
}

void AutoCompleteAddressBar::showList()
{
    // A list already open for an earlier text goes when the new one has nothing to offer: left up,
    // it would be an empty card under the field.
    if (m_compact || m_model->suggestions.empty() || m_model->listSuppressed.value() || !m_field->input()->hasFocus()
        || !isVisible()) {
        hideList();
        return;
    }
    QWidget* host = window();
    // The card and its list are made on first use and then kept; hideList() only hides them.
    if (!m_card) {
        m_card = new AddressSuggestionCard(host);
        m_list = new AddressSuggestionList(
            SuggestionLook::Floating, m_model->suggestions,
            [this](const PlacePrediction& p) { fw::spawn(m_model->selectFromList(p), QStringLiteral("addressBar.select")); },
            m_card);
        m_list->setObjectName(QStringLiteral("addressSuggestionList"));
        m_card->layout()->addWidget(m_list);
    } else if (m_card->parentWidget() != host) {
        // setParent() also hides the widget; the show() at the end brings it back.
        m_card->setParent(host);
    }
    const int room = AddressSuggestionCard::shadowRoom();
    FloatingListPlacement placement;
    // The placement is worked out in the window's coordinates, because the card is the window's
    // child.
    placement.bar = QRect(mapTo(host, QPoint(0, 0)), size());
    // The configured sizes are design lengths and need scaling, while width() and height() are
    // already in pixels.
    placement.listWidth = m_options.width ? barLength(*m_options.width) : width();
    placement.offsetBelowTop = m_options.height ? barLength(*m_options.height) : height();
    placement.screenWidth = host->width();
    placement.screenHeight = host->height();
    placement.keyboardInset = 0; // no on-screen keyboard on the desktop
    placement.maxListHeight = barLength(230);
    placement.keyboardGap = barLength(10);
    placement.rightRoom = barLength(16);
    const FloatingListGeometry at = placeFloatingList(placement);
    const int listWidth = std::min(placement.listWidth, at.maxWidth);
    // A short list shrinks the card to its content; a longer one stops at the maximum height.
    const int listHeight = std::min(m_list->contentHeight(), placement.maxListHeight);
    // Grows the list's rectangle by the shadow margin on each side: a 300 by 120 list at (20, 80)
    // gives a 320 by 140 card at (10, 70). The card's own layout margins take the same amount off
    // again.
    m_card->setGeometry(at.topLeft.x() - room, at.topLeft.y() - room, listWidth + 2 * room, listHeight + 2 * room);
    // Lifts the card above sibling widgets that were added to the window after it.
    m_card->raise();
    m_card->show();
}

void AutoCompleteAddressBar::hideList()
{
    if (m_card)
        m_card->hide();
}

void AutoCompleteAddressBar::openSheet()
{
    // Without a root navigator the tap has no effect.
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    QWidget* host = window();
    // The width leaves out the 20 on each side that the holder's margins use below. A window 800
    // high gives a sheet 688 high.
    const QSize box(host->width() - 2 * barLength(20), int(host->height() * 0.86));
    std::weak_ptr<AddressBarModel> model = m_model;
    // The sheet holds the provider itself, so its search does not depend on the bar staying alive.
    std::shared_ptr<SearchProvider> provider = m_model->provider();
    fw::PopupOptions options;
    options.kind = fw::RouteKind::Sheet;
    options.placement = fw::Placement::Bottom;
    options.name = QStringLiteral("/address-search");
    options.dragToDismiss = true; // closed by dragging it down, or by a tap outside
    // Opened from inside a pop-up (the storefront's location card), the sheet lies over the pop-up
    // as over the rest of the screen.
    QPointer<popup_menus::FloatingEntry> popup;
    // Walks up the parents and stops at the nearest pop-up; popup stays null when the bar sits
    // directly on a page.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* entry = dynamic_cast<popup_menus::FloatingEntry*>(w)) {
            popup = entry;
            break;
        }
    if (popup)
        for (QObject* child : window()->children())
            if (auto* overlays = dynamic_cast<fw::OverlayHost*>(child)) {
                popup->lieUnderPopupsOf(overlays);
                break;
            }
    // A guarded pointer: it turns null if the bar is destroyed before the builder below runs.
    QPointer<AutoCompleteAddressBar> self = this;
    navigator->openSheet(
        [model, provider, box, self, popup](const fw::RouteContext& ctx) -> QWidget* {
            auto* holder = new QWidget;
            if (self)
                self->m_sheet = holder;
            // Undoes the reordering above when the sheet's content goes away, however it was
            // closed. The guarded pointer and the visibility test skip a pop-up that has been
            // destroyed or hidden in the meantime.
            QObject::connect(holder, &QObject::destroyed, [popup] {
                if (popup && popup->isVisible())
                    popup->insert();
            });
            auto* column = new QVBoxLayout(holder);
            column->setContentsMargins(barLength(20), 0, barLength(20), 0);
            // The handle is copied into the callback so that addressSheetPicked() can close this
            // very sheet after the choice is resolved.
            fw::DialogHandle handle = ctx.dialog();
            auto* sheet =
                new AddressSearchSheet(provider, QStringLiteral("Your street and street number"), [model, handle](PlacePrediction picked) {
                    return addressSheetPicked(model, handle, std::move(picked));
                });
            auto* frame = new AddressSheetFrame(sheet, holder);
            frame->setFixedSize(box);
            column->addWidget(frame);
            return holder;
        },
        std::move(options));
}

void AutoCompleteAddressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal r = customSizeScaler(15);
    // Leaves 1 pixel at the sides and 3 at the bottom for the shadow. The outermost layer grows by
    // 6 / 3 = 2 and moves down by 2, so its top edge stays level with the body while its bottom
    // reaches 4 below, cut off at the widget's edge.
    const QRectF body = QRectF(rect()).adjusted(1, 0, -1, -3);
    // The hover card's soft shadow, on the bottom side only.
    addressBarSoftShadow(painter, body, r, barBlack(0.10), 6, 2);
    QPainterPath path;
    path.addRoundedRect(body, r, r);
    // Painted last, to cover the shadow layers that also darken the inside. The card is white in
    // both modes, which is why the texts on it are black in both.
    painter.fillPath(path, AppColors::whiteStatic());
}

} // namespace kit
