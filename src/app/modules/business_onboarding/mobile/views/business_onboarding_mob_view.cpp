/*
 * Builds the phone's business form: an app bar and a spinner at first, then a body with the step
 * chips, the five pages and the Cancel and Save buttons once the form is ready. A chip's tap goes
 * to the controller, which moves the pages through the strip interface; the page change sets the
 * current step, and the chips restyle from it. Widgets hold the controller weakly in their
 * callbacks, because the controller's own values store some of those callbacks and a strong
 * pointer there would keep it alive for good.
 */
#include "app/modules/business_onboarding/mobile/views/business_onboarding_mob_view.h"

#include "app/core/constants/routes.h"
#include "app/custom_widgets/controls/sideways_scroll.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/modules/business_onboarding/mobile/controllers/business_onboarding_mob_controller.h"
#include "app/modules/business_onboarding/shared/services/business_form_route.h"
#include "app/modules/business_onboarding/shared/services/business_form_services.h"
#include "app/modules/business_onboarding/shared/widgets/business_form_when_ready.h"
#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets.h"
#include "app/modules/business_onboarding/shared/widgets/onboarding_step_tab.h"
#include "app/modules/business_onboarding/shared/controllers/business_form_back_guard.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "framework/animation.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/theme/status_colors.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace onboarding_mob {

int px(qreal design)
{
    // Rounds to the nearest whole pixel, halves away from zero: a scaled 33.5 becomes 34. Sums may
    // differ by a pixel depending on whether the parts are scaled together or one by one.
    return int(std::lround(customSizeScaler(design)));
}

// One step of the bar: a 28-unit icon well, 6 units and the label in the compact tab style, in
// the kit's chip: the selected chip for the current step, the red one for a flagged step.
class MobStepChip : public onboardingui::StepTab {
public:
    MobStepChip(int index, BusinessOnboardingMobStep step, std::function<void(int)> onTap, QWidget* parent)
        : StepTab(index, std::move(onTap), parent),
          m_step(std::move(step))
    {
        setObjectName(QStringLiteral("onboardingMobStep%1").arg(index));
        // The label is measured in the selected style whatever the chip's state, so selecting a
        // step does not change the size set here and the row does not shift. Where px leaves sizes
        // unchanged, a label 50 wide gives 34 + 50 + 1 = 85 by 28; the extra 1 is slack for
        // fractional text widths.
        const QFontMetricsF metrics(labelFont(ModernTabStyles::labelStyle(true, true)));
        setContentSize(QSizeF(px(28 + 6) + metrics.horizontalAdvance(m_step.label) + 1, px(28)));
    }
    void setState(bool current, bool flagged)
    {
        // The chip state drives the painting; the two dynamic properties expose the same flags by
        // name through Qt's property system.
        setChipState(current, flagged);
        setProperty("current", current);
        setProperty("flagged", flagged);
    }

protected:
    void paintContent(QPainter& p, const QRectF& content) override
    {
        const bool current = isChipSelected();
        const bool flagged = isChipError();
        const QColor red = status_colors::badDot();
        const qreal well = px(28);
        const QRectF wellRect(content.left(), content.center().y() - well / 2, well, well);
        // A flag wins over selection for the colour, while selection alone sets the strength of
        // the well. A flagged step that is not current gets a red well at 0.08 with a red icon and
        // label; the current step without a flag gets the primary colour at 0.16.
        const QColor accent = flagged ? red : AppColors::primary();
        p.setPen(Qt::NoPen);
        p.setBrush(dialog_parts::withOpacity(accent, current ? 0.16 : 0.08));
        p.drawRoundedRect(wellRect, px(8), px(8));
        // Dividing by 2.0 keeps the half pixel of an odd icon size (15 gives 7.5), so the icon
        // stays centred in the well. The device pixel ratio is passed so that the pixmap can be
        // made for the screen's real density.
        p.drawPixmap(wellRect.center() - QPointF(px(14) / 2.0, px(14) / 2.0),
                     materialicons::pixmap(static_cast<MaterialIcon>(m_step.icon), px(14),
                                           current || flagged ? accent : AppColors::instance().shade500, devicePixelRatioF()));
        const ChipLabelStyle style = ModernTabStyles::labelStyle(current, true);
        p.setFont(labelFont(style));
        p.setPen(flagged ? red : style.text.color);
        // The label starts after the well and the gap and takes the width that is left: in the
        // 85-wide example it begins at 34 and has 51 to draw in.
        p.drawText(QRectF(wellRect.right() + px(6), content.top(), content.right() - wellRect.right() - px(6), content.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, m_step.label);
    }

private:
    BusinessOnboardingMobStep m_step;
};

// The five pages, each scrolling on its own; a move animates only where animations are on.
class MobPages : public QStackedWidget, public BusinessOnboardingMobPageStrip {
public:
    explicit MobPages(std::shared_ptr<BusinessOnboardingMobController> controller, QWidget* parent)
        : QStackedWidget(parent),
          m_controller(controller)
    {
        setObjectName(QStringLiteral("onboardingMobPages"));
        // The pages are chosen with the same super administrator flag as the chips in stepBar, so
        // labels and pages match. The list must hold at least kSteps widgets, because the loop
        // below indexes it without a check.
        const std::vector<QWidget*> pages = onboardingui::stepPages(controller, controller->showsSuperAdminSteps());
        for (int i = 0; i < BusinessOnboardingMobController::kSteps; ++i) {
            auto* scroll = new QScrollArea(this);
            scroll->setObjectName(QStringLiteral("onboardingMobPage%1").arg(i));
            // The holder follows the width of the view, and with the horizontal bar off the
            // content has to fit that width; the stretch under the page keeps a short one at the
            // top.
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto* holder = new QWidget;
            auto* column = new QVBoxLayout(holder);
            column->setContentsMargins(px(12), px(8), px(12), px(12));
            column->addWidget(pages[size_t(i)]);
            column->addStretch(1);
            scroll->setWidget(holder);
            addWidget(scroll);
        }
        // Attaching comes after the pages are added, so a remembered step has a page to jump to.
        // The controller keeps a plain pointer to this strip, which the destructor takes back.
        controller->attachPageController(this);
    }
    ~MobPages() override
    {
        // A rebuilt strip may attach before the old one is destroyed; the comparison keeps the old
        // one from detaching its successor. Nothing is needed when the controller has already
        // gone.
        if (auto c = m_controller.lock(); c && c->pageController() == this)
            c->detachPageController();
    }
    // isVisible is false while any parent is hidden, not just this widget, and goToStep then waits
    // a frame before moving.
    bool isShown() const override { return isVisible(); }
    void animateToPage(int index) override
    {
        // The page changes at once; the slide is drawing only (and off in tests).
        jumpToPage(index);
        if (QWidget* page = currentWidget())
            dialog_parts::playEntrance(page, dialog_parts::Entrance::SlideFromRight,
                                       fw::Millis(BusinessOnboardingMobController::kPageAnimationMs), QEasingCurve::OutCubic);
    }
    void jumpToPage(int index) override
    {
        setCurrentIndex(index);
        // This tells the controller about the change even when the controller asked for it;
        // onPageChanged just sets the step again and does not move the strip.
        if (auto c = m_controller.lock())
            c->onPageChanged(index);
    }

private:
    std::weak_ptr<BusinessOnboardingMobController> m_controller;
};

QWidget* stepBar(const std::shared_ptr<BusinessOnboardingMobController>& c, QWidget* parent, fw::SubscriptionBag& bindings)
{
    // The steps are one row: those past the edge are reached by the wheel, with no bar under it.
    auto* scroll = new SidewaysScrollArea(parent);
    // Chips are created from the list of steps and keep their list position as the index they
    // report on a tap.
    scroll->setObjectName(QStringLiteral("onboardingMobStepBar"));
    scroll->setWidgetResizable(true);
    ChipTabTrack* track = onboardingui::stepTrack();
    QHBoxLayout* row = track->row();
    std::vector<MobStepChip*> chips;
    std::weak_ptr<BusinessOnboardingMobController> weak = c;
    const auto steps = BusinessOnboardingMobController::steps(c->showsSuperAdminSteps());
    for (int i = 0; i < int(steps.size()); ++i) {
        auto* chip = new MobStepChip(
            i, steps[size_t(i)],
            [weak](int index) {
                if (auto alive = weak.lock())
                    alive->goToStep(index);
            },
            track);
        row->addWidget(chip);
        chips.push_back(chip);
    }
    row->addStretch(1);
    // The track is handed over with its chips already in place, and its height is read after that:
    // the fixed height comes from the filled row, not an empty one. The scroll area owns the track
    // from here on.
    scroll->setWidget(track);
    scroll->setFixedHeight(track->sizeHint().height());
    // One function repaints all the chips from the controller's two values, so the order in which
    // they change does not matter. With the current step at 2 and the highlighted index at 4, chip
    // 2 is selected and chip 4 is red; an index that matches no chip flags nothing.
    const auto restyle = [weak, chips, scroll] {
        auto alive = weak.lock();
        if (!alive)
            return;
        const int current = alive->currentStep.value();
        for (int i = 0; i < int(chips.size()); ++i)
            chips[size_t(i)]->setState(current == i, alive->highlightedTabIndex.value() == i);
        // The current step's chip is scrolled into the bar.
        if (current >= 0 && current < int(chips.size()))
            scroll->ensureWidgetVisible(chips[size_t(current)], px(12), 0);
    };
    // The lambda holds plain pointers to the chips and the scroll area, so these subscriptions
    // must end before those widgets are deleted; the caller's bag decides when. The theme is
    // watched too, because the chips take their colours from it.
    bindings += c->currentStep.subscribe([restyle](const int&) { restyle(); });
    bindings += c->highlightedTabIndex.subscribe([restyle](const int&) { restyle(); });
    bindings += ThemeState::instance().isDark().subscribe([restyle](const bool&) { restyle(); });
    // Gives the chips their first state, which would otherwise wait for a change of step, flag or
    // theme.
    restyle();
    return scroll;
}

QWidget* footer(const std::shared_ptr<BusinessOnboardingMobController>& c, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("onboardingMobFooter"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(px(12), px(8), px(12), px(12));
    row->setSpacing(px(10));
    // The buttons lock this pointer when clicked, and a click after the controller has gone does
    // nothing.
    std::weak_ptr<BusinessOnboardingMobController> weak = c;
    CustomButtonOptions cancelOptions;
    cancelOptions.buttonHeight = px(48);
    cancelOptions.buttonColor = QColor(0x6B7280);
    auto* cancel = new CustomButtonNew(
        QStringLiteral("Cancel"),
        [weak] {
            if (auto alive = weak.lock())
                fw::spawnHeld(alive, &CreateUpdateBusinessBaseController::onBackButtonClicked, QStringLiteral("business back"));
        },
        cancelOptions, bar);
    cancel->setObjectName(QStringLiteral("onboardingMobCancel"));
    CustomButtonOptions saveOptions;
    saveOptions.buttonHeight = px(48);
    saveOptions.buttonColor = status_colors::goodStrong();
    auto* save = new CustomButtonNew(
        QStringLiteral("Save"),
        [weak] {
            if (auto alive = weak.lock())
                fw::spawnHeld(alive, &CreateUpdateBusinessBaseController::validateAndSubmitSingleScreen,
                              QStringLiteral("business save"));
        },
        saveOptions, bar);
    save->setObjectName(QStringLiteral("onboardingMobSave"));
    // Equal stretch gives the two buttons the same share of the row.
    row->addWidget(cancel, 1);
    row->addWidget(save, 1);
    return bar;
}

// The loaded part of the screen, built once the form is ready; it keeps the bindings it made.
class MobBody : public QWidget {
public:
    explicit MobBody(const std::shared_ptr<BusinessOnboardingMobController>& c, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("onboardingMobBody"));
        auto* column = new QVBoxLayout(this);
        // The side margins are set on the rows instead of here, so the pages can use the full
        // width and inset their own content.
        column->setContentsMargins(0, px(8), 0, 0);
        column->setSpacing(px(8));
        auto* line =
            new kitcards::CardText(QStringLiteral("Fill all business details and save in one step \u2014 switch steps anytime."),
                                   13, 500, kit::formMutedInk());
        line->setObjectName(QStringLiteral("onboardingMobIntro"));
        line->setContentsMargins(px(12), 0, px(12), 0);
        column->addWidget(line);
        auto* barRow = new QHBoxLayout;
        barRow->setContentsMargins(px(12), 0, px(12), 0);
        // stepBar puts its subscriptions in m_bindings, which exists by now because members are
        // constructed before the constructor's body runs.
        barRow->addWidget(stepBar(c, this, m_bindings));
        column->addLayout(barRow);
        // The pages are the one item with stretch: they take the height left over, which keeps the
        // footer at the bottom of the screen.
        column->addWidget(new MobPages(c, this), 1);
        column->addWidget(footer(c, this));
    }

private:
    // As a member it is destroyed before the QWidget base deletes the child widgets, so the
    // subscriptions end while the chips they point to still exist.
    fw::SubscriptionBag m_bindings;
};

} // namespace onboarding_mob

BusinessOnboardingMobView::BusinessOnboardingMobView(std::shared_ptr<BusinessOnboardingMobController> controller, QWidget* parent)
    : QWidget(parent)
{
    using namespace onboarding_mob;
    setObjectName(QStringLiteral("BusinessOnboardingMobView"));
    auto* column = kit::flatLayout<QVBoxLayout>(this, 0);
    std::weak_ptr<BusinessOnboardingMobController> weak = controller;
    // The app bar belongs to the view and not to the loaded body, so the user can go back while
    // the form is still loading.
    auto* bar = new CustomAppBarCustom(
        [weak] {
            if (auto alive = weak.lock())
                fw::spawnHeld(alive, &CreateUpdateBusinessBaseController::onBackButtonClicked, QStringLiteral("business back"));
        },
        QStringLiteral("Create / Update Business"), {}, this);
    bar->setObjectName(QStringLiteral("onboardingMobAppBar"));
    column->addWidget(bar);
    auto* waiting = new KitSpinner(px(28), px(3), AppColors::primary(), this);
    waiting->setObjectName(QStringLiteral("onboardingMobLoading"));
    column->addWidget(waiting, 1, Qt::AlignCenter);
    // The body is made by a function because it reads the role and the form's pages as it is
    // built, which has to wait for the form. The pointer is locked when that function runs, and
    // MobBody uses the controller straight away, so the controller must still be alive then.
    showBusinessFormWhenReady(
        weak, this, waiting, [weak](QWidget* page) { return new MobBody(weak.lock(), page); },
        QStringLiteral("business mobile page"));
    controller->attachView(this);
}

AppPages::PageRow businessOnboardingMobRow()
{
    // Pairs the mobile view with its controller for this route; the first text matches the title
    // in the view's own app bar.
    return business_form_route::row<BusinessOnboardingMobView, BusinessOnboardingMobController>(
        Routes::BUSINESS_ONBOARDING_MOB, QStringLiteral("Create / Update Business"), QStringLiteral("business back"),
        business_form_route::Made::onFirstUse);
}
