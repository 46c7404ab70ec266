#include "app/modules/business_onboarding/web/views/business_onboarding_web_view.h"

#include "app/core/utils/status_utils.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/modules/business_onboarding/shared/widgets/business_form_when_ready.h"
#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets.h"
#include "app/custom_widgets/controls/drag_scroll.h"
#include "app/modules/business_onboarding/shared/widgets/onboarding_step_tab.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/animation.h"
#include "framework/async.h"
#include "app/theme/status_colors.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtCore/QPointer>
#include <QtCore/QVariantAnimation>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

int onbWebPx(qreal design)
{
    return int(std::lround(customSizeScaler(design)));
}

// One tab of the strip: an icon well, the label and, when selected, a bar under it, in the kit's
// chip; a tab holding the last validation error is the kit's red chip with a red bar. The phone's
// step chip takes taps and flags an error the same way but shows no bar and takes the selected
// chip for its current step.
class OnboardingTabCell : public onboardingui::StepTab {
public:
    OnboardingTabCell(int index, char16_t icon, QString label, std::function<void(int)> onTap)
        : StepTab(index, std::move(onTap), nullptr),
          m_icon(icon),
          m_label(std::move(label))
    {
        setObjectName(QStringLiteral("onboardingTab%1").arg(index));
        // Room for the label at its widest look; a tab is never narrower than that.
        const QFontMetricsF metrics(labelFont(ModernTabStyles::labelStyle(true)));
        setContentSize(QSizeF(onbWebPx(28 + 6) + metrics.horizontalAdvance(m_label) + 1, onbWebPx(28)));
    }
    void setState(bool selected, bool highlighted)
    {
        if (selected != m_selected)
            runBar(selected ? 1.0 : 0.0);
        m_selected = selected;
        // Only a flagged tab takes a chip: the selected tab shows itself by its label and its bar.
        setChipState(false, highlighted);
        update();
    }
    bool isHighlighted() const { return isChipError(); }

protected:
    void paintContent(QPainter& p, const QRectF& content) override
    {
        const QColor red = status_colors::badDot();
        const bool highlighted = isChipError();
        const QColor accent = highlighted ? red : AppColors::primary();
        const qreal well = onbWebPx(28);
        const QRectF wellRect(content.left(), content.center().y() - well / 2, well, well);
        p.setPen(Qt::NoPen);
        p.setBrush(colourAtOpacity(accent, m_selected ? 0.16 : 0.08));
        p.drawRoundedRect(wellRect, 8, 8);
        p.drawPixmap(
            wellRect.center() - QPointF(onbWebPx(14) / 2.0, onbWebPx(14) / 2.0),
            materialicons::pixmap(static_cast<MaterialIcon>(m_icon), onbWebPx(14),
                                  m_selected || highlighted ? accent : resolveColor(QColor(0x9CA3AF), QColor(0x6B7280)),
                                  devicePixelRatioF()));
        const ChipLabelStyle style = ModernTabStyles::labelStyle(m_selected);
        const QFont font = labelFont(style);
        p.setFont(font);
        p.setPen(highlighted ? red : style.text.color);
        const QRectF textRect(wellRect.right() + onbWebPx(6), content.top(), content.right() - wellRect.right() - onbWebPx(6),
                              content.height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(font).elidedText(m_label, Qt::ElideRight, textRect.width()));
        if (m_barShare > 0) {
            // The bar sits in the chip's padding under the label; it grows in when the tab is
            // chosen and shrinks away when another one is.
            const qreal barWidth = onbWebPx(28) * m_barShare;
            const qreal barTop = content.bottom() + (ModernTabStyles::chipPadding().bottom() - 2) / 2;
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawRoundedRect(QRectF(textRect.left(), barTop, barWidth, 2), 1, 1);
        }
    }

private:
    void runBar(qreal to)
    {
        if (m_barAnimation)
            m_barAnimation->stop();
        const auto duration = fw::animationDuration(std::chrono::milliseconds(200));
        if (duration.count() <= 0) {
            m_barShare = to;
            return;
        }
        // A change of tab while the bar is still moving turns it from where it stands.
        auto* animation = new QVariantAnimation(this);
        animation->setDuration(int(duration.count()));
        animation->setStartValue(m_barShare);
        animation->setEndValue(to);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        QObject::connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_barShare = value.toReal();
            update();
        });
        m_barAnimation = animation;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }

    char16_t m_icon;
    QString m_label;
    bool m_selected = false;
    qreal m_barShare = 0; // of the bar's full width
    QPointer<QVariantAnimation> m_barAnimation;
};

// The strip and the pages; the controller moves it to the tab of a failed check.
class OnboardingWebTabs : public QWidget, public OnboardingTabStrip {
public:
    explicit OnboardingWebTabs(std::shared_ptr<CreateUpdateBusinessBaseController> controller)
        : m_controller(std::move(controller))
    {
        setObjectName(QStringLiteral("onboardingTabs"));
        const bool superAdminLayout = m_controller->kind() != BusinessFormKind::systemAdmin
            && BusinessEditPolicy::isSuperAdmin(m_controller->environment().signedInRole());
        const bool fullWidth = m_controller->useFullWidthOnboardingWeb();
        m_maxWidth = fullWidth ? QWIDGETSIZE_MAX : 880;
        const int margin = onbWebPx(fullWidth ? 12 : 24);

        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, onbWebPx(12), 0, 0);
        column->setSpacing(onbWebPx(8));
        auto* barRow = new QHBoxLayout;
        barRow->setContentsMargins(margin, 0, margin, 0);
        ChipTabTrack* track = onboardingui::stepTrack();
        track->setObjectName(QStringLiteral("onboardingTabBar"));
        track->setMaximumWidth(m_maxWidth);
        QHBoxLayout* cells = track->row();
        const std::vector<std::pair<char16_t, QString>> tabs{
            {0xe873, QStringLiteral("General")},
            {0xf05b, QStringLiteral("Categories")},
            {0xe558, QStringLiteral("Delivery")},
            {0xe8b5, QStringLiteral("Hours")},
            superAdminLayout ? std::pair<char16_t, QString>{0xef6e, QStringLiteral("Tax & Config")}
                             : std::pair<char16_t, QString>{0xe429, QStringLiteral("Other")}};
        for (size_t i = 0; i < tabs.size(); ++i) {
            auto* cell = new OnboardingTabCell(int(i), tabs[i].first, tabs[i].second, [this](int index) { select(index); });
            cells->addWidget(cell);
            m_cells.push_back(cell);
        }
        cells->addStretch(1);
        barRow->addWidget(track, 1);
        column->addLayout(barRow);

        m_pages = new QStackedWidget(this);
        const auto& c = m_controller;
        const std::vector<QWidget*> contents = onboardingui::stepPages(c, superAdminLayout);
        for (size_t i = 0; i < contents.size(); ++i) {
            auto* scroll = new QScrollArea;
            scroll->setObjectName(QStringLiteral("onboardingPage%1").arg(i));
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            auto* holder = new QWidget;
            holder->setObjectName(QStringLiteral("onboardingContent%1").arg(i));
            holder->setAutoFillBackground(false);
            auto* row = new QHBoxLayout(holder);
            row->setContentsMargins(margin, onbWebPx(8), margin, onbWebPx(24));
            contents[i]->setMaximumWidth(m_maxWidth);
            row->addWidget(contents[i], 1);
            scroll->setWidget(holder);
            scroll->viewport()->setAutoFillBackground(false);
            m_pages->addWidget(scroll);
        }
        column->addWidget(m_pages, 1);
        // A sideways drag on a page turns to the tab beside it, as a tap on that tab does.
        kit::swipeBetweenPages(m_pages, [this](int index) { select(index); });
        m_highlight = m_controller->highlightedTabIndex.subscribe([this](int) { refreshCells(); });
        m_controller->attachOnboardingTabController(this);
        refreshCells();
    }
    ~OnboardingWebTabs() override { m_controller->detachOnboardingTabController(); }

    int tabCount() const override { return int(m_cells.size()); }
    void animateToTab(int index) override { select(index); }

private:
    void select(int index)
    {
        if (index < 0 || index >= m_pages->count())
            return;
        m_pages->setCurrentIndex(index);
        refreshCells();
    }
    void refreshCells()
    {
        for (size_t i = 0; i < m_cells.size(); ++i)
            m_cells[i]->setState(int(i) == m_pages->currentIndex(), int(i) == m_controller->highlightedTabIndex.value());
    }

    std::shared_ptr<CreateUpdateBusinessBaseController> m_controller;
    std::vector<OnboardingTabCell*> m_cells;
    QStackedWidget* m_pages = nullptr;
    int m_maxWidth = 880;
    fw::Subscription m_highlight;
};

// Shows the form in a window 1000 wide or more, else a note; the form is built once and kept.
// The window's width is compared, not the page's: beside the open 300-wide side menu a 1280
// window leaves the page 980, and the owner's form would give way to a note on the desktop's
// everyday size although it fits (it is at most 880 wide and stacks its pairs when narrower).
class OnboardingWidthSwitch : public QWidget {
public:
    explicit OnboardingWidthSwitch(QWidget* form) : m_form(form)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        // The form's own minimum width must not hold the page wide: below 1000 the note shows.
        m_form->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(m_form, 1);
        m_note = new kitcards::CardText(QString(), 18, 600, {QColor(0x374151), QColor(0xE5E7EB)});
        m_note->setObjectName(QStringLiteral("onboardingWidthNote"));
        m_note->setAlignment(Qt::AlignCenter);
        column->addWidget(m_note, 1);
        m_note->hide();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // The window may change width while this page keeps its own (a side menu folding).
        if (QWidget* top = window(); top != m_watched) {
            if (m_watched)
                m_watched->removeEventFilter(this);
            m_watched = top;
            m_watched->installEventFilter(this);
        }
        follow();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        follow();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_watched && event->type() == QEvent::Resize)
            follow();
        return QWidget::eventFilter(watched, event);
    }

private:
    void follow()
    {
        const int w = window()->width();
        const bool wide = w >= 1000;
        m_form->setVisible(wide);
        m_note->setVisible(!wide);
        m_note->setText(w >= 600 ? QStringLiteral("Tablet view coming soon") : QStringLiteral("Mobile view coming soon"));
    }

    QWidget* m_form;
    kitcards::CardText* m_note;
    QPointer<QWidget> m_watched;
};

} // namespace

QWidget* buildBusinessOnboardingWebPage(const std::shared_ptr<CreateUpdateBusinessBaseController>& controller,
                                        const QString& title, const QString& subtitle)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("businessOnboardingPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* waiting = new KitSpinner(onbWebPx(28), onbWebPx(3), AppColors::primary());
    waiting->setObjectName(QStringLiteral("onboardingLoading"));
    column->addWidget(waiting, 1, Qt::AlignCenter);
    std::weak_ptr<CreateUpdateBusinessBaseController> weak = controller;
    showBusinessFormWhenReady(
        weak, page, waiting,
        [weak, title, subtitle](QWidget*) -> QWidget* {
            auto alive = weak.lock();
            auto* tabs = new OnboardingWebTabs(alive);
            QWidget* frame = businessOnboardingBaseLayout(
                tabs,
                [weak] {
                    if (auto c = weak.lock())
                        fw::spawnHeld(c, &CreateUpdateBusinessBaseController::validateAndSubmitSingleScreen,
                                      QStringLiteral("business save"));
                },
                [weak] {
                    if (auto c = weak.lock())
                        fw::spawnHeld(c, &CreateUpdateBusinessBaseController::onBackButtonClicked,
                                      QStringLiteral("business back"));
                },
                subtitle, alive->isCreate ? QStringLiteral("Create Business") : title);
            return new OnboardingWidthSwitch(frame);
        },
        QStringLiteral("business form page"));
    return page;
}

BusinessOnboardingWebView::BusinessOnboardingWebView(std::shared_ptr<BusinessOnboardingWebController> controller, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BusinessOnboardingWebView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const QString subtitle = controller->isSuperAdminLimitedEdit()
        ? QStringLiteral("Update general info, categories, hours, delivery, and tax details. Other settings "
                         "are view-only.")
        : QStringLiteral("Fill all business details and save in one step - switch tabs anytime.");
    column->addWidget(buildBusinessOnboardingWebPage(controller, QStringLiteral("Update Business"), subtitle));
    controller->attachView(this);
}
