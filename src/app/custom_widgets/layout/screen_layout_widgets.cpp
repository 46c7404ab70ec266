/*
 * Chooses a page for a width, and builds and paints the onboarding frame. In the page chooser,
 * resizing and showing both lead to buildFor(), which replaces the page when the variant changes
 * or no page exists yet. The onboarding frame builds its widgets once; applyTheme() then recolours
 * them in place, at construction and on a change of the dark-mode value, except for the Cancel
 * button, which it replaces. The card and banner backgrounds are drawn by the frame's paintEvent()
 * from the current palette, so a theme change has to end in a repaint.
 */
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "app/custom_widgets/layout/screen_layout_widgets_parts.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

// ---------------------------------------------------------------------------------------------
// Breakpoints

ScreenLayoutVariant screenLayoutVariantFor(double width)
{
    // NaN fails both comparisons below and would reach phone as well; the test makes that result
    // explicit.
    if (std::isnan(width))
        return ScreenLayoutVariant::phone;
    if (width >= 1000)
        return ScreenLayoutVariant::large;
    if (width >= 600)
        return ScreenLayoutVariant::tablet;
    return ScreenLayoutVariant::phone;
}

CustomLayoutBuilder::CustomLayoutBuilder(LayoutPageBuilder phone, LayoutPageBuilder tablet, LayoutPageBuilder large,
                                         QWidget* parent)
    : QWidget(parent),
      m_builders{std::move(phone), std::move(tablet), std::move(large)}
{
    setObjectName(QStringLiteral("customLayoutBuilder"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void CustomLayoutBuilder::buildFor(double width)
{
    const ScreenLayoutVariant wanted = screenLayoutVariantFor(width);
    // m_variant starts as phone, so it can't tell by itself whether a page was built: without the
    // m_page test a first width of 400 would build nothing.
    if (m_page && wanted == m_variant)
        return;
    m_variant = wanted;
    // The old page goes at once, with its state, before the builder runs. The pointer is cleared
    // because the builder may be empty or return null.
    delete m_page;
    m_page = nullptr;
    const LayoutPageBuilder& builder = m_builders[int(wanted)];
    if (builder)
        m_page = builder(width);
    // With no page made, m_page stays null, so the next resize or show tries again even within the
    // same variant.
    if (m_page)
        layout()->addWidget(m_page);
}

void CustomLayoutBuilder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    buildFor(width());
}

void CustomLayoutBuilder::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Covers a widget that is shown while it still has no page; an existing page is left to
    // resizeEvent().
    if (!m_page)
        buildFor(width());
}

QWidget* customLayoutBuilder(LayoutPageBuilder phone, LayoutPageBuilder tablet, LayoutPageBuilder large)
{
    // Returned without a parent: the caller has to place it in a layout or under a parent, or
    // delete it.
    return new CustomLayoutBuilder(std::move(phone), std::move(tablet), std::move(large));
}

namespace screenlayout {

// The onboarding page's outer card and header banner, painted in the palette of the theme in force.
class OnboardingFrame final : public QWidget {
public:
    OnboardingFrame(QWidget* tabs, std::function<void()> onSave, std::function<void()> onCancel, const QString& subtitle,
                    const QString& title)
    {
        setObjectName(QStringLiteral("businessOnboardingFrame"));
        auto* column = new QVBoxLayout(this);
        const int pad = int(s(16));
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(int(s(14)));

        m_banner = new QWidget(this);
        m_banner->setObjectName(QStringLiteral("onboardingHeaderBanner"));
        auto* row = new QHBoxLayout(m_banner);
        row->setContentsMargins(int(s(18)), int(s(16)), int(s(18)), int(s(16)));
        row->setSpacing(int(s(14)));
        m_iconWell = new QLabel(m_banner);
        m_iconWell->setObjectName(QStringLiteral("onboardingHeaderIcon"));
        m_iconWell->setFixedSize(int(s(48)), int(s(48)));
        m_iconWell->setAlignment(Qt::AlignCenter);
        row->addWidget(m_iconWell);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(int(s(4)));
        m_title = plainLabel(title, interFont(22, QFont::Bold), m_banner);
        m_title->setObjectName(QStringLiteral("onboardingTitle"));
        m_subtitle = plainLabel(subtitle, interFont(13.5, QFont::Normal), m_banner);
        m_subtitle->setObjectName(QStringLiteral("onboardingSubtitle"));
        texts->addWidget(m_title);
        texts->addWidget(m_subtitle);
        row->addLayout(texts, 1);

        // Stored before makeCancel() runs, since makeCancel() copies m_onCancel into the button;
        // set later, the first Cancel button would do nothing.
        m_onCancel = std::move(onCancel);
        m_cancelRow = row;
        m_cancel = makeCancel(ThemeState::instance().isDark().value());
        CustomButtonOptions saveOptions;
        saveOptions.expandWidth = false;
        saveOptions.buttonColor = QColor::fromRgb(0x16A34A);
        saveOptions.buttonPadding = QMargins(int(s(22)), int(s(10)), int(s(22)), int(s(10)));
        saveOptions.textStyle = TextStyle{Qt::white, 600, s(15)};
        m_save = new CustomButtonNew(QStringLiteral("Save"), std::move(onSave), saveOptions, m_banner);
        m_save->setObjectName(QStringLiteral("onboardingSaveButton"));
        row->addWidget(m_cancel, 0, Qt::AlignVCenter);
        row->addWidget(m_save, 0, Qt::AlignVCenter);
        column->addWidget(m_banner);

        m_divider = new QWidget(this);
        m_divider->setObjectName(QStringLiteral("onboardingDivider"));
        m_divider->setFixedHeight(1);
        m_divider->setAutoFillBackground(true);
        column->addWidget(m_divider);

        // The tabs become the frame's child and take the height left under the divider. Without
        // tabs the stretch takes that height, so the banner stays at the top.
        if (tabs) {
            tabs->setParent(this);
            column->addWidget(tabs, 1);
        } else {
            column->addStretch(1);
        }
        m_subscription = ThemeState::instance().isDark().subscribe([this](const bool&) { applyTheme(); });
        // Gives the labels, the icon and the divider their first colours without waiting for a
        // change of mode. m_cancelDark already matches the mode here, so the Cancel button just
        // made is kept.
        applyTheme();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& colors = AppColors::instance();
        // Half a pixel in on each side centres the 1-pixel pen on whole pixels; on the bare
        // rectangle half of the outline would fall outside the widget and be cut.
        const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(colors.borderSoft, 1));
        p.setBrush(colors.cardSurface);
        p.drawRoundedRect(card, s(16), s(16));
        // The banner is a direct child, so its geometry is already in this widget's coordinates,
        // and its background can be drawn here underneath it.
        const QRectF banner = QRectF(m_banner->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The banner's tint: the palette's lightest slate in light mode, its deepest in dark mode.
        p.setPen(QPen(colors.borderSoft, 1));
        p.setBrush(colors.shade50);
        p.drawRoundedRect(banner, s(14), s(14));
    }

private:
    // The outlined button's label takes the mode's ink; the button has no live colour of its
    // own, so a change of mode makes a new one in its place.
    CustomButtonNew* makeCancel(bool dark)
    {
        CustomButtonOptions cancelOptions;
        cancelOptions.expandWidth = false;
        cancelOptions.buttonColor = QColor(Qt::transparent);
        cancelOptions.borderColor = AppColors::instance().borderStrong;
        cancelOptions.buttonPadding = QMargins(int(s(18)), int(s(10)), int(s(18)), int(s(10)));
        cancelOptions.textStyle = TextStyle{dark ? QColor::fromRgb(0xF1F5F9) : QColor::fromRgb(0x0F172A), 600, s(15)};
        // A copy for the button to own, so it needs nothing from the frame when pressed, and
        // m_onCancel stays filled for the next replacement.
        auto onCancel = m_onCancel;
        auto* button = new CustomButtonNew(
            QStringLiteral("Cancel"),
            [onCancel] {
                if (onCancel)
                    onCancel();
            },
            cancelOptions, m_banner);
        button->setObjectName(QStringLiteral("onboardingCancelButton"));
        // Records the mode this button was made for; applyTheme() compares it with the current one
        // to decide whether to replace the button.
        m_cancelDark = dark;
        return button;
    }

    void applyTheme()
    {
        const AppColors& colors = AppColors::instance();
        const bool dark = ThemeState::instance().isDark().value();
        if (m_cancel && m_cancelDark != dark) {
            CustomButtonNew* fresh = makeCancel(dark);
            // replaceWidget() puts the new button in the old one's place and hands back the old
            // layout item, which the caller must delete. The old button is a separate object and
            // goes through deleteLater(), so it survives until control is back in the event loop,
            // even if its own click led here.
            delete m_cancelRow->replaceWidget(m_cancel, fresh);
            m_cancel->deleteLater();
            m_cancel = fresh;
        }
        const QColor ink = dark ? QColor::fromRgb(0xF1F5F9) : QColor::fromRgb(0x0F172A);
        setLabelColor(m_title, ink);
        setLabelColor(m_subtitle, dark ? QColor::fromRgb(0x94A3B8) : QColor::fromRgb(0x64748B));
        m_iconWell->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                      .arg(colorCss(colourAtOpacity(AppColors::primary(), dark ? 0.18 : 0.12)))
                                      .arg(int(s(12))));
        // The colour is baked into the pixmap, so the icon has to be made again for each theme
        // change.
        m_iconWell->setPixmap(
            materialicons::pixmap(MaterialIcon::storefront, int(s(26)), AppColors::primary(), devicePixelRatioF()));
        // The divider fills itself from its palette's Window role (see setAutoFillBackground), so
        // its colour is changed there and not in paintEvent().
        QPalette palette = m_divider->palette();
        palette.setColor(QPalette::Window, colors.borderSoft);
        m_divider->setPalette(palette);
        update();
    }

    QWidget* m_banner = nullptr;
    QLabel* m_iconWell = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    CustomButtonNew* m_cancel = nullptr;
    CustomButtonNew* m_save = nullptr;
    // The banner's row, kept so that applyTheme() can swap the Cancel button inside it.
    QHBoxLayout* m_cancelRow = nullptr;
    std::function<void()> m_onCancel;
    bool m_cancelDark = false;
    QWidget* m_divider = nullptr;
    fw::Subscription m_subscription;
};

} // namespace screenlayout

QWidget* businessOnboardingBaseLayout(QWidget* tabs, std::function<void()> onSave, std::function<void()> onCancel,
                                      const QString& subtitle, const QString& title)
{
    return new screenlayout::OnboardingFrame(tabs, std::move(onSave), std::move(onCancel), subtitle, title);
}
