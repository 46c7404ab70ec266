/*
 * Builds the main area screen as a form page with a heading, three drop-downs, an error line and
 * the continue action. The drop-downs read their lists from the controller's observables and send
 * each choice back to the matching handler, which sets the field texts and may change the lists of
 * the fields below. The page widget holds the controller and, on its first show, puts a guard on
 * its route so that the system back and the app bar's back end in the same controller method.
 */
#include "app/modules/select_main_area/views/select_main_area_view.h"

#include "app/core/constants/assets_constants.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/visuals/svg_color_changer.h"
#include "app/modules/select_main_area/controllers/select_main_area_controller.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace select_main_area_view {
namespace {

// The cast cuts off the fraction instead of rounding: a scaled 12.8 becomes 12.
int mainAreaUnits(qreal design)
{
    return int(customSizeScaler(design));
}

QWidget* mainAreaHeading(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, mainAreaUnits(8));
    v->setSpacing(mainAreaUnits(6));
    auto* logo = new SvgColorChanger({.assetPath = AssetsConstants::ic_logo_dark,
                                      .width = mainAreaUnits(200),
                                      .height = mainAreaUnits(150)},
                                     holder);
    logo->setObjectName(QStringLiteral("selectMainAreaLogo"));
    v->addWidget(logo, 0, Qt::AlignHCenter);
    QLabel* title = kit::listing_card::text(TranslationKeys::textSelectLocation(), theme::TextRole::PageTitle, holder);
    title->setObjectName(QStringLiteral("selectMainAreaTitle"));
    title->setAlignment(Qt::AlignHCenter);
    v->addWidget(title);
    QLabel* line = kit::listing_card::muted(TranslationKeys::textSelectCityAndCity(), theme::TextRole::Body, holder);
    line->setObjectName(QStringLiteral("selectMainAreaLine"));
    line->setAlignment(Qt::AlignHCenter);
    line->setWordWrap(true);
    v->addWidget(line);
    return holder;
}

// What sets one drop-down apart from the others. The pointers lead into the controller, so a row
// is usable only while the controller lives, though the row itself may be copied freely.
struct MainAreaFieldRow {
    fw::FormField* field;
    const fw::Rx<std::vector<DropDown>>* options;
    const char* name;
    QString label;
    QString hint;
    void (SelectMainAreaController::*chosen)(const DropDown&);
};

// The three drop-downs. Each is drawn again only when what it offers changes: a list that
// arrives for one field never takes away another field whose option list is open, which would
// lose the choice made there.
QWidget* mainAreaFields(const std::shared_ptr<SelectMainAreaController>& c, QWidget* parent)
{
    SelectMainAreaController* raw = c.get();
    // The selection callbacks hold the controller weakly, so a field does not keep it alive, and a
    // choice that arrives after its end does nothing.
    std::weak_ptr<SelectMainAreaController> weak = c;
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(mainAreaUnits(12));
    const MainAreaFieldRow rows[] = {
        {&raw->cityField, &raw->cityOptions, "selectMainAreaCity", QStringLiteral("City"),
         TranslationKeys::textSelectCityHint(), &SelectMainAreaController::handleCitySelection},
        {&raw->mainAreaField, &raw->mainAreaOptions, "selectMainAreaMainArea", QStringLiteral("Main Area"),
         TranslationKeys::textSelectMainAreaHint(), &SelectMainAreaController::handleMainAreaSelection},
        {&raw->subAreaField, &raw->subAreaOptions, "selectMainAreaSubArea", QStringLiteral("Sub Area"),
         TranslationKeys::textSelectSubAreaHint(), &SelectMainAreaController::handleSubAreaSelection},
    };
    for (const MainAreaFieldRow& row : rows) {
        auto* region = new fw::Region(
            [row, weak](QVBoxLayout* into) {
                kit::TextInputOptions options;
                options.name = QString::fromLatin1(row.name);
                options.labelText = row.label;
                options.hintText = row.hint;
                // Typing is off, so a value gets in through the list alone; the handler then sets
                // the field's text.
                options.readOnly = true;
                options.isDropDown = true;
                // The items are read when the region is drawn. A list that arrives later shows up
                // only because the region watches it and draws the field anew.
                options.items = row.options->value();
                // Copied out of the row so that the callback carries just the handler it calls,
                // not the whole row.
                const auto chosen = row.chosen;
                options.onItemSelected = [weak, chosen](const DropDown& choice) {
                    if (auto held = weak.lock())
                        (held.get()->*chosen)(choice);
                };
                // The form field belongs to the controller, not to this widget, so the chosen text
                // outlives a redraw of the region.
                into->addWidget(new kit::TextInputField(*row.field, std::move(options)));
            },
            holder);
        region->watch(*row.options);
        column->addWidget(region);
    }
    // Options that could not be read are said, never shown as a field with nothing in it.
    auto* failure = new fw::Region(
        [raw](QVBoxLayout* into) {
            // An empty error adds no label, so a later successful read, which sets the error to
            // empty, also takes the message away.
            if (const QString error = raw->optionsError.value(); !error.isEmpty()) {
                QLabel* said = kit::listing_card::muted(error, theme::TextRole::Label, nullptr);
                said->setObjectName(QStringLiteral("selectMainAreaError"));
                said->setWordWrap(true);
                into->addWidget(said);
            }
        },
        holder);
    failure->watch(raw->optionsError);
    column->addWidget(failure);
    return holder;
}

// The page: the system back never closes it by itself, it asks the controller's back.
class MainAreaPage final : public QWidget {
public:
    MainAreaPage(std::shared_ptr<SelectMainAreaController> controller, fw::Navigator* navigator, fw::RouteId route)
        : m_controller(std::move(controller)),
          m_navigator(navigator),
          m_route(route)
    {
        setObjectName(QStringLiteral("selectMainAreaView"));
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // A widget can be shown many times, but the guard is set once. Without a navigator or with
        // route id 0 there is nothing to guard, and `m_guarded` stays false.
        if (m_guarded || !m_navigator || m_route == 0)
            return;
        m_guarded = true;
        // The guard is handed to the navigator, so a strong pointer in it would tie the
        // controller's life to the guard's.
        std::weak_ptr<SelectMainAreaController> weak = m_controller;
        m_navigator->setBackGuard(m_route, [weak]() -> QCoro::Task<bool> {
            if (auto held = weak.lock())
                fw::spawnHeld(held, &SelectMainAreaController::handleBackClicked, QStringLiteral("mainArea.systemBack"),
                              std::any{});
            // The answer is given without waiting for the controller's back, which runs as its own
            // task and decides by itself whether to leave.
            co_return false;
        });
    }

private:
    std::shared_ptr<SelectMainAreaController> m_controller;
    // Turns null when the navigator is destroyed, which the test in showEvent then sees.
    QPointer<fw::Navigator> m_navigator;
    fw::RouteId m_route;
    bool m_guarded = false;
};

} // namespace

QWidget* page(const fw::RouteContext& ctx)
{
    auto c = ctx.find<SelectMainAreaController>();
    kit::FormSetup setup;
    setup.names = QStringLiteral("selectMainArea");
    setup.look = kit::FormLook::Page;
    // Read once, while the page is built: changing `showBackButton` afterwards does not add or
    // remove the app bar's back.
    if (c->showBackButton.value())
        setup.back = [c] { fw::spawnHeld(c, &SelectMainAreaController::handleBackClicked, QStringLiteral("mainArea.back"), std::any{}); };
    kit::FormSection section;
    section.rows = {kit::customRow(QStringLiteral("selectMainAreaHeading"), [](QWidget* parent) { return mainAreaHeading(parent); }),
                    kit::customRow(QStringLiteral("selectMainAreaFields"),
                                   [c](QWidget* parent) { return mainAreaFields(c, parent); })};
    setup.sections = {section};
    kit::FormAction next;
    next.text = TranslationKeys::textContinue();
    next.name = QStringLiteral("selectMainAreaContinue");
    next.run = [c] { fw::spawnHeld(c, &SelectMainAreaController::handleNextClick, QStringLiteral("mainArea.next")); };
    setup.primary = next;
    // The route's own id goes along, so the guard applies to this screen's route and not to
    // another one in the same navigator.
    auto* page = new MainAreaPage(c, ctx.navigator(), ctx.id);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kit::form(std::move(setup), page));
    return page;
}

} // namespace select_main_area_view
