/*
 * Builds the content of a sheet and opens it on one of four routes. openSheetRoute reads the
 * routing choices out of the core, then moves the core into a page factory; the route it picks
 * gets that factory, which makes a SheetView with the title row, the body inside a SheetBodyScroll
 * and the action bar. The view's controls share one state, m_busy, which setBusy writes while it
 * refreshes them. A press on the primary button goes through runPrimary, which marks the view
 * busy, awaits the owner's coroutine, then either closes the route with the value or frees the
 * controls again.
 */
#include "app/custom_widgets/dialogs/kit_sheet.h"

#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/bottom_sheet.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/window_size.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>

#include <algorithm>

namespace kit {

namespace {

// The body of a sheet between its title and its buttons. It asks for the body's whole height, so
// a sheet that fits shows everything; in a window too short for it the dialog gets less than
// that and the body scrolls, instead of every input being squeezed under its own height and cut.
class SheetBodyScroll : public QScrollArea {
public:
    // `body` must not be null: it is read at once for its name and handed to the scroll area,
    // which owns it from then on. A body named "orderBody" gives a scroll area named
    // "orderBodyScroll".
    SheetBodyScroll(QWidget* body, bool followsBody, QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(body->objectName().isEmpty() ? QStringLiteral("sheetBodyScroll")
                                                   : body->objectName() + QStringLiteral("Scroll"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        // The height depends on the width, as wrapped text does, so the policy says the same as
        // the hasHeightForWidth override below.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setWidget(body);
        // Has to come after setWidget, which turns the body's background filling on; set earlier,
        // it would be undone and the body would paint over the card.
        body->setAutoFillBackground(false);
        // The scroll area keeps a new layout of its body to itself; passed on, the sheet and its
        // frame measure again.
        if (followsBody)
            body->installEventFilter(this);
        m_followsBody = followsBody;
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // updateGeometry drops the size the parent layout remembers for this area, so
        // heightForWidth is asked again. The event still goes on to the base class, which has its
        // own work to do with it.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
    bool hasHeightForWidth() const override { return true; }
    // The width is passed to the body unchanged, as there is no frame to take off. For a body that
    // wants 180 but has a least height of 240, the answer is 240 when the sheet follows its body
    // and 180 when it does not.
    int heightForWidth(int width) const override
    {
        const QWidget* body = widget();
        const int wanted = body->hasHeightForWidth() ? body->heightForWidth(width) : body->sizeHint().height();
        // A body whose parts are only given their sizes once laid out can ask for less than its
        // least height: it is never laid out shorter than that, so the sheet keeps room for it.
        return m_followsBody ? std::max(wanted, body->minimumSizeHint().height()) : wanted;
    }
    QSize sizeHint() const override
    {
        // The height is measured at the width the area has now, and at the body's own preferred
        // width only while it has none, so that wrapped text is counted with the right number of
        // lines.
        const QSize body = widget()->sizeHint();
        return {body.width(), heightForWidth(width() > 0 ? width() : body.width())};
    }
    // The sheet may be made shorter than its body: the body then scrolls.
    QSize minimumSizeHint() const override { return {widget()->minimumSizeHint().width(), 0}; }

protected:
    // A body measured before the sheet had its width may need another height at the width it got.
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        // Only a new width matters, since the wanted height is worked out from the width;
        // answering a change of height too would ask for another layout with the same result.
        if (m_followsBody && event->oldSize().width() != event->size().width())
            updateGeometry();
    }

private:
    bool m_followsBody = false;
};

// The sheet's content: it lays out the parts the core asks for and runs their actions. Optional
// parts leave their pointer null (m_close, m_primary, m_secondary), so code that touches them
// checks first. It keeps its own copy of the core, because the button handlers read it long after
// the constructor has returned.
class SheetView : public QWidget {
public:
    SheetView(const SheetCore& core, const fw::RouteContext& ctx) : m_core(core), m_handle(ctx.dialog())
    {
        setObjectName(core.names);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(theme::space::xxl, theme::space::xxl, theme::space::xxl, theme::space::xxl);
        column->setSpacing(theme::space::xl);
        if (core.dragHandle) {
            auto* grip = new QWidget(this);
            grip->setObjectName(core.names + QStringLiteral("Handle"));
            // A radius of 2 is half the height of 4, which makes the ends of the bar fully round.
            grip->setFixedSize(40, 4);
            grip->setAttribute(Qt::WA_StyledBackground);
            grip->setStyleSheet(QStringLiteral("background:%1;border-radius:2px;").arg(AppColors::instance().borderStrong.name()));
            column->addWidget(grip, 0, Qt::AlignHCenter);
        }
        // The title takes one of three forms, tried in this order: with a part beside it, alone,
        // or above a subtitle. A core that gives both besideTitle and a subtitle therefore shows
        // the part and not the subtitle.
        if (!core.bodyHeading) {
            auto* head = new QHBoxLayout;
            if (core.titleIcon) {
                auto* icon = new kitcards::GlyphIcon(*core.titleIcon, 28, {AppColors::primary(), AppColors::primary()}, this);
                icon->setObjectName(core.names + QStringLiteral("TitleIcon"));
                head->addWidget(icon, 0, Qt::AlignVCenter);
            }
            QLabel* title = listing_card::text(core.title, theme::TextRole::SheetTitle, this);
            title->setObjectName(core.names + QStringLiteral("Title"));
            if (core.besideTitle) {
                head->addWidget(title);
                // The callback may answer null, and then nothing is added. The stretch after it
                // keeps the title at its natural width and pushes the header actions and the close
                // icon to the far end.
                if (QWidget* beside = core.besideTitle(this))
                    head->addWidget(beside, 0, Qt::AlignVCenter);
                head->addStretch(1);
            } else if (core.subtitle.isEmpty()) {
                head->addWidget(title, 1);
            } else {
                auto* titles = new QVBoxLayout;
                titles->setSpacing(theme::space::xxs);
                titles->addWidget(title);
                QLabel* subtitle = listing_card::muted(core.subtitle, theme::TextRole::Label, this);
                subtitle->setObjectName(core.names + QStringLiteral("Subtitle"));
                if (core.subtitleSelectable) {
                    subtitle->setTextInteractionFlags(Qt::TextSelectableByMouse);
                    subtitle->setCursor(Qt::IBeamCursor);
                }
                titles->addWidget(subtitle);
                head->addLayout(titles, 1);
            }
            for (const SheetHeaderAction& action : core.headerActions) {
                auto* button = new AppBarIconButton(action.icon, 22, 6, [] { return AppColors::primary(); }, this);
                button->setObjectName(action.name);
                button->setToolTip(action.tooltip);
                button->setAccessibleName(action.tooltip);
                head->addWidget(button, 0, Qt::AlignTop);
                // The state is tested again on the click itself, besides the button being
                // disabled. `run` is copied into the handler, but `blocked` is only a pointer, so
                // the observable behind it has to outlive the sheet.
                connect(button, &QAbstractButton::clicked, this, [this, run = action.run, blocked = action.blocked] {
                    if (!m_busy && !(blocked && blocked->value()) && run)
                        run();
                });
                m_headerActions.push_back({button, action.blocked});
                // Calling setBusy with the value it already has changes no state; it only works
                // out again which controls are enabled. The label and blocked subscriptions of the
                // primary action use the same way.
                if (action.blocked)
                    m_follow += action.blocked->subscribe([this](const bool&) { setBusy(m_busy); });
            }
            if (core.closeIcon) {
                m_close = new pop_dialog::CloseButton(this);
                m_close->setObjectName(core.names + QStringLiteral("Close"));
                if (!core.closeTooltip.isEmpty()) {
                    m_close->setToolTip(core.closeTooltip);
                    m_close->setAccessibleName(core.closeTooltip);
                }
                head->addWidget(m_close, 0, Qt::AlignTop);
                connect(m_close, &QPushButton::clicked, this, [this] {
                    if (!m_busy)
                        m_handle.close();
                });
            }
            column->addLayout(head);
        }
        if (core.body) {
            // The body gets the stretch, so height beyond what the other rows need goes to it, and
            // it is the part that gives way when the window is short.
            auto* scroll = new SheetBodyScroll(core.body(ctx, this), core.followsBodyHeight, this);
            // A body that lays itself out in the height it gets (its log shrinks) never scrolls
            // as a whole: no bar appears over it while it is built again.
            if (core.bodyHeading)
                scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            column->addWidget(scroll, 1);
        }
        auto* bar = new QHBoxLayout;
        if (!core.primaryAcross)
            bar->addStretch(1);
        // The text decides whether there is a secondary button: a callback without a text makes
        // none, and a text without a callback makes a button that just closes the sheet.
        if (!core.secondaryText.isEmpty() && !core.primaryAcross) {
            m_secondary =
                new pop_dialog::ActionButton(core.secondaryText, pop_dialog::ActionButton::Kind::Secondary, false, this);
            m_secondary->setObjectName(core.names + QStringLiteral("Secondary"));
            bar->addWidget(m_secondary);
            connect(m_secondary, &QPushButton::clicked, this, [this] {
                if (m_busy)
                    return;
                // Closing can destroy this view and m_core with it, so the callback and the handle
                // are copied to locals before close is called. The callback runs after the close
                // call, and nothing after that call touches a member.
                const auto callback = m_core.secondary;
                const fw::DialogHandle handle = m_handle;
                handle.close();
                if (callback)
                    callback();
            });
        }
        if (core.primary) {
            m_primary = new pop_dialog::ActionButton(core.primaryText, pop_dialog::ActionButton::Kind::Primary, false, this);
            m_primary->setObjectName(core.names + QStringLiteral("Primary"));
            m_primary->setDefault(true);
            // The button may grow sideways while it keeps its own vertical policy; with the
            // stretch of 1 given below it fills the bar, which has no leading stretch in this
            // case.
            if (core.primaryAcross)
                m_primary->setSizePolicy(QSizePolicy::Expanding, m_primary->sizePolicy().verticalPolicy());
            bar->addWidget(m_primary, core.primaryAcross ? 1 : 0);
            // runPrimary is a coroutine, so the click handler hands its task to fw::spawn and
            // returns without waiting for the owner's action to end.
            connect(m_primary, &QPushButton::clicked, this, [this] { fw::spawn(runPrimary(), QStringLiteral("sheet.primary")); });
            if (core.primaryLabel)
                m_follow += core.primaryLabel->subscribe([this](const QString&) { setBusy(m_busy); });
            if (core.primaryBlocked)
                m_follow += core.primaryBlocked->subscribe([this](const bool&) { setBusy(m_busy); });
            setBusy(false);
        }
        column->addLayout(bar);
        // Sets the first state of the header actions, the secondary button and the close icon,
        // also in a sheet that has no primary action.
        setBusy(m_busy);
    }

    bool isBusy() const { return m_busy; }

private:
    bool primaryBlocked() const { return m_core.primaryBlocked && m_core.primaryBlocked->value(); }
    QString primaryText() const { return m_core.primaryLabel ? m_core.primaryLabel->value() : m_core.primaryText; }

    // Runs the owner's action at most once at a time. The busy flag is set before the action
    // starts, so a second press during the wait ends at the first test. An empty answer leaves the
    // sheet open with its controls enabled again.
    QCoro::Task<> runPrimary()
    {
        if (m_busy || primaryBlocked())
            co_return;
        setBusy(true);
        // The view may be gone by the time the action answers. What is needed after the wait is
        // therefore held in the coroutine itself: a guarded pointer to the view, a copy of the
        // handle, and a copy of the action, whose captures must live as long as the task it
        // started.
        QPointer<SheetView> self(this);
        const fw::DialogHandle handle = m_handle;
        const auto action = m_core.primary;
        auto running = action();
        std::optional<std::any> value = co_await std::move(running);
        if (value) {
            handle.close(std::move(*value)); // closes it wherever it sits, the view with it
            co_return;
        }
        if (self)
            self->setBusy(false);
    }

    // Writes the busy flag and brings the controls in line with it. A control with a `blocked`
    // observable needs both conditions: not busy and not blocked. While busy the primary shows
    // busyText, or keeps its present label when busyText is empty.
    void setBusy(bool busy)
    {
        m_busy = busy;
        if (m_primary) {
            m_primary->setEnabled(!busy && !primaryBlocked());
            m_primary->setText(busy && !m_core.busyText.isEmpty() ? m_core.busyText : primaryText());
        }
        for (const auto& [button, blocked] : m_headerActions)
            button->setEnabled(!busy && !(blocked && blocked->value()));
        if (m_secondary)
            m_secondary->setEnabled(!busy);
        if (m_close)
            m_close->setEnabled(!busy);
    }

    SheetCore m_core;
    fw::DialogHandle m_handle;
    pop_dialog::CloseButton* m_close = nullptr;
    pop_dialog::ActionButton* m_primary = nullptr;
    pop_dialog::ActionButton* m_secondary = nullptr;
    // Each button with its own `blocked` observable, which is null for an action that is never
    // blocked.
    std::vector<std::pair<AppBarIconButton*, const fw::Rx<bool>*>> m_headerActions;
    bool m_busy = false;
    fw::SubscriptionBag m_follow; // after m_core: ends before the owner's observables can
};

// The phone layout is the one a window under 600 wide gets, whatever the platform.
bool phoneLayout()
{
    return fw::windowSize().widthClass().value() == fw::WidthClass::Below600;
}

} // namespace

// Picks the route by the first case that fits: a bottom sheet in the phone layout, then the side
// panel, then a centred pop-up with a width fraction, then the dialog frame. A Bottom sheet in a
// wide window matches neither of the first two and so ends up centred. The layout is looked at
// once, when the sheet opens.
fw::DialogHandle openSheetRoute(SheetCore core)
{
    // The choices are copied out here because the core is moved into the factory below and must
    // not be read afterwards. Names of "supplierSheet" give the route name "/supplierSheet".
    const QString name = QStringLiteral("/") + core.names;
    const SheetPlacement placement = core.placement;
    const bool dismissible = core.dismissible;
    const std::optional<qreal> widthFraction = core.widthFraction;
    const std::optional<qreal> maxHeightFraction = core.maxHeightFraction;
    const PopDialogMotion motion = core.motion.value_or(PopDialogMotion{});
    const PopDialogShape shape = core.shape;
    fw::PageFactory content = [core = std::move(core)](const fw::RouteContext& ctx) -> QWidget* {
        auto* view = new SheetView(core, ctx);
        view->setAutoFillBackground(false);
        return view;
    };
    if (placement == SheetPlacement::Bottom && phoneLayout()) {
        RoundedSheetOptions options;
        options.floating = false;
        return BottomSheetUtils::openRoundedBottomSheetRoute(nullptr, std::move(content), options);
    }
    if (placement == SheetPlacement::Side) {
        ScreenPopupOptions options;
        options.barrierDismissible = dismissible;
        options.name = name;
        return showScreenDesignInPopup(std::move(content), options);
    }
    // The fraction counts only outside the phone layout: a sheet asking for 0.6 of the width opens
    // on the dialog frame in a window 500 wide. maxHeightFraction is read on this path alone.
    if (widthFraction && !phoneLayout()) {
        ScreenPopupOptions options;
        options.barrierDismissible = dismissible;
        options.name = name;
        options.showCenter = true;
        options.desktopWebPopupWidthFraction = *widthFraction;
        options.desktopWebPopupMaxHeightFraction = maxHeightFraction;
        return showScreenDesignInPopup(std::move(content), options);
    }
    // The only path that uses motion and shape.
    return PopDialog::showBaseDialog(dismissible, std::move(content), std::nullopt, name, motion, shape);
}

} // namespace kit
