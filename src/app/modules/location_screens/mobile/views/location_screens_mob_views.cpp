/*
 * Builds the two location pages, the intro and the permission-denied one, from shared pieces: an
 * illustration, themed texts, reason rows and wide buttons. Each builder finds its controller,
 * hands it to a LocationPage that keeps it alive, and fills one column from top to bottom. Taps go
 * to the controller, and its busy and canRetry observables come back through subscriptions held in
 * the page's bag, so they end with the page. Theme changes take the same way and recolour the page
 * and the texts it made.
 */
#include "app/modules/location_screens/mobile/views/location_screens_mob_views.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/theme/material_icon.h"
#include "app/modules/location_screens/shared/controllers/location_screens_controllers.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "framework/subscription.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <memory>
#include <vector>

namespace {

// Scales a design size to whole pixels. The cast cuts off the fraction, so a scaled 19.8 becomes
// 19.
int locUnits(int n)
{
    return int(customSizeScaler(n));
}

// A large outlined map, faint in the brand colour, with the brand's location pin over it.
class LocationIllustration final : public QWidget {
public:
    LocationIllustration(int height, int mapSize, int pinSize, QWidget* parent)
        : QWidget(parent),
          m_map(mapSize),
          m_pin(pinSize)
    {
        setObjectName(QStringLiteral("locationIllustration"));
        setFixedHeight(locUnits(height));
    }

protected:
    // Draws both icons around the widget's centre, the map first so that the pin lies on top.
    // Sizes and colours are worked out again at each paint, so a repaint picks up the brand colour
    // then in force.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const qreal ratio = devicePixelRatioF();
        const int map = locUnits(m_map);
        const int pin = locUnits(m_pin);
        const QPoint centre = rect().center();
        p.drawPixmap(QPoint(centre.x() - map / 2, centre.y() - map / 2),
                     materialicons::pixmap(MaterialIcon::map, map, colourAtOpacity(AppColors::primary(), 0.2), ratio));
        // The pin stands on the map's middle, its point a little below the centre.
        p.drawPixmap(QPoint(centre.x() - pin / 2, centre.y() - pin + pin / 4),
                     materialicons::pixmap(MaterialIcon::locationOn, pin, AppColors::primary(), ratio));
    }

private:
    // Both sizes are kept in design units and scaled when painting.
    int m_map;
    int m_pin;
};

// The page's own background and text colours, in the theme in force.
class LocationPage final : public QWidget {
public:
    explicit LocationPage(std::shared_ptr<fw::Controller> controller) : m_controller(std::move(controller))
    {
        // A plain child widget does not paint its palette's Window colour by itself; without this
        // the background set in applyTheme would not show.
        setAutoFillBackground(true);
        m_bindings += ThemeState::instance().isDark().subscribe([this](bool) { applyTheme(); });
    }

    // Makes a label that follows the theme: it is remembered with its quiet flag, so applyTheme
    // can choose between grey and black again later. It is also painted at once, so a label added
    // after the last theme change starts with the right colour. The label is a child of the page,
    // which is why m_texts can hold a plain pointer.
    QLabel* text(const QString& name, const QString& text, int size, bool bold, bool quiet)
    {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        // Keeps QLabel from guessing at rich text, so the words appear exactly as given.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        QFont font = label->font();
        font.setPixelSize(locUnits(size));
        font.setBold(bold);
        label->setFont(font);
        m_texts.push_back({label, quiet});
        paintText(label, quiet);
        return label;
    }

    void applyTheme()
    {
        QPalette page = palette();
        page.setColor(QPalette::Window, AppColors::instance().pageBackground);
        setPalette(page);
        for (const auto& [label, quiet] : m_texts)
            paintText(label, quiet);
    }

    // Page builders add their controller subscriptions here, so that these last no longer than the
    // page.
    fw::SubscriptionBag& bindings() { return m_bindings; }

private:
    static void paintText(QLabel* label, bool quiet)
    {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, quiet ? AppColors::instance().shade600 : AppColors::instance().black);
        label->setPalette(palette);
    }

    std::shared_ptr<fw::Controller> m_controller; // lives as long as the page
    std::vector<std::pair<QLabel*, bool>> m_texts;
    // Declared last and therefore destroyed first: the callbacks go while m_texts, the controller
    // and the child widgets they use still exist. Members added later belong above it.
    fw::SubscriptionBag m_bindings;
};

// A full-width button 52 high: filled in the brand colour, or outlined in it.
CustomButtonNew* locWideButton(const QString& label, std::function<void()> onTap, bool outlined, std::shared_ptr<fw::Rx<bool>> loading,
                            const char* name, QWidget* parent)
{
    CustomButtonOptions options;
    options.buttonHeight = locUnits(52);
    // May be null, for a button whose action has no busy state.
    options.isLoading = std::move(loading);
    if (outlined) {
        options.buttonColor = QColor(Qt::transparent);
        options.borderColor = AppColors::primary();
        TextStyle style;
        style.color = AppColors::primary();
        style.weight = 600;
        style.size = customSizeScaler(16);
        options.textStyle = style;
    } else {
        options.buttonColor = AppColors::primary();
    }
    auto* button = new CustomButtonNew(label, std::move(onTap), options, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QHBoxLayout* locReasonRow(LocationPage* page, MaterialIcon icon, const QString& text, const char* name)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(locUnits(12));
    auto* glyph = new QLabel(page);
    glyph->setPixmap(materialicons::pixmap(icon, locUnits(24), AppColors::primary(), page->devicePixelRatioF()));
    glyph->setFixedSize(locUnits(24), locUnits(24));
    // Aligned to the top, so the icon stays beside the first line when the text wraps.
    row->addWidget(glyph, 0, Qt::AlignTop);
    // The text comes from the page rather than from a label made here, so that it is recoloured
    // with the theme. The stretch of 1 gives it all the width the fixed-size icon leaves.
    row->addWidget(page->text(QLatin1String(name), text, 15, false, false), 1);
    return row;
}

// The page's column: the page named `name`, 24 around the column, `spacing` between its parts,
// which start under a stretch of room.
QVBoxLayout* locColumn(QWidget* page, const QString& name, int spacing)
{
    page->setObjectName(name);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(locUnits(24), locUnits(24), locUnits(24), locUnits(24));
    // Unlike the margins, spacing is used as it comes, so callers scale it themselves: the intro
    // page passes locUnits(16), the denied page 0.
    column->setSpacing(spacing);
    column->addStretch(1);
    return column;
}

} // namespace

namespace location_screens_view {

// Takes the controller from the route's context. The page and the button's callback each hold a
// share of it, so it stays alive while either does.
QWidget* introPage(const fw::RouteContext& ctx)
{
    auto c = ctx.find<LocationIntroMobController>();
    auto* page = new LocationPage(c);
    QVBoxLayout* column = locColumn(page, QStringLiteral("LocationIntroMobView"), locUnits(16));
    column->addWidget(new LocationIllustration(180, 120, 64, page));
    QLabel* title =
        page->text(QStringLiteral("locationIntroTitle"), QStringLiteral("Allow location access on the next screen for:"), 18, true, false);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addLayout(locReasonRow(page, MaterialIcon::tableRestaurant, QStringLiteral("Finding the best restaurants and shops near you"),
                                "locationIntroReasonRestaurants"));
    column->addLayout(locReasonRow(page, MaterialIcon::deliveryDining, QStringLiteral("Faster and more accurate delivery"),
                                "locationIntroReasonDelivery"));
    // With the stretch of 1 that locColumn puts at the top, spare height is split one to two: of
    // 300 spare pixels, 100 go above the content and 200 between the reasons and the button.
    column->addStretch(2);
    // The button takes a shared pointer to an observable, which the controller's busy member is
    // not. So a separate one starts from the present value and is kept in step by the
    // subscription, in that direction only.
    auto busy = std::make_shared<fw::Rx<bool>>(c->busy.value());
    page->bindings() += c->busy.subscribe([busy](const bool& b) { busy->set(b); });
    column->addWidget(locWideButton(
        QStringLiteral("Continue"),
        [c] { fw::spawnHeld(c, &LocationIntroMobController::onContinue, QStringLiteral("location.intro.continue")); }, false, busy,
        "locationIntroContinue", page));
    return page;
}

// Like the intro page, but which buttons appear depends on the controller: Continue comes and goes
// with canRetry, the settings button is decided once while building, and manual entry is always
// there.
QWidget* deniedPage(const fw::RouteContext& ctx)
{
    auto c = ctx.find<LocationPermissionDeniedMobController>();
    auto* page = new LocationPage(c);
    // No spacing of the column's own: the gaps are added one by one, so that a part left out or
    // hidden takes its gap with it.
    QVBoxLayout* column = locColumn(page, QStringLiteral("LocationPermissionDeniedMobView"), 0);
    column->addWidget(new LocationIllustration(160, 100, 56, page));
    column->addSpacing(locUnits(16));
    QLabel* title = page->text(QStringLiteral("locationDeniedTitle"), QStringLiteral("Share your location to order with ease"), 20,
                               true, false);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addSpacing(locUnits(12));
    QLabel* said = page->text(QStringLiteral("locationDeniedText"),
                              QStringLiteral("Turn on Location Services in Settings or enter your address manually to find the "
                                             "best restaurants, shops, and deals near you"),
                              15, false, true);
    said->setAlignment(Qt::AlignHCenter);
    column->addWidget(said);
    column->addStretch(2);

    // Continue and its gap, while another try is offered.
    auto* retry = new QWidget(page);
    retry->setObjectName(QStringLiteral("locationDeniedRetry"));
    auto* retryColumn = kit::flatLayout<QVBoxLayout>(retry, 0);
    auto busy = std::make_shared<fw::Rx<bool>>(c->busy.value());
    page->bindings() += c->busy.subscribe([busy](const bool& b) { busy->set(b); });
    retryColumn->addWidget(locWideButton(
        QStringLiteral("Continue"),
        [c] { fw::spawnHeld(c, &LocationPermissionDeniedMobController::onContinue, QStringLiteral("location.denied.continue")); },
        false, busy, "locationDeniedContinue", retry));
    // The gap sits inside the retry widget, because a hidden widget takes no room in the layout.
    // In the outer column it would remain as an empty 16 above the next button.
    retryColumn->addSpacing(locUnits(16));
    column->addWidget(retry);
    page->bindings() += c->canRetry.subscribe([retry](const bool& can) { retry->setVisible(can); });
    // Sets the starting state, while the subscription follows later changes. retry already has the
    // page as its parent, so showing it here does not open a window of its own.
    retry->setVisible(c->canRetry.value());

    // The settings page only where the platform has one to open; the desktop has none.
    if (c->canOpenSettings()) {
        // Calls the controller directly instead of spawning a task, and passes no busy observable,
        // as there is nothing to wait for.
        column->addWidget(locWideButton(
            QStringLiteral("Go to Settings"), [c] { c->onGoToSettings(); }, false, nullptr, "locationDeniedSettings", page));
        column->addSpacing(locUnits(16));
    }
    // Outlined, to set it apart from the filled buttons above. It closes the column, so no gap
    // follows and the page's bottom margin ends it.
    column->addWidget(locWideButton(
        QStringLiteral("Enter address manually"), [c] { c->onEnterAddressManually(); }, true, nullptr, "locationDeniedManual", page));
    return page;
}

} // namespace location_screens_view
