#include "app/modules/vendor_modules/views/product_form_configurations_view.h"

#include "app/custom_widgets/cards/expansion_tile.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/layout/listing_back.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/vendor_modules/shared/product_form_configurations_controller.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

namespace product_form_config_view {
namespace {

using Field = ProductFormConfigurationsController::Field;

QWidget* fieldCard(ProductFormConfigurationsController* c, const Field& field,
                   const std::shared_ptr<kitcards::ExpansionMemory>& memory, QWidget* holder)
{
    QFrame* card = kit::listing_card::plain(holder);
    card->setObjectName(QStringLiteral("formFieldCard_") + field.id);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    QLabel* title = kit::listing_card::text(ProductFormConfigurationsController::labelOf(field), theme::TextRole::Label, nullptr);
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    auto* switches = new QHBoxLayout;
    switches->setSpacing(theme::space::l);
    for (const auto& [flag, label] : {std::pair{QStringLiteral("isAvailable"), fw::text("Available")},
                                      std::pair{QStringLiteral("isRequired"), fw::text("Required")}}) {
        const QString id = field.id;
        const QString f = flag;
        auto* tile = new SwitchTile(
            label, QString(), ProductFormConfigurationsController::isOn(field, flag),
            [c, id, f](bool) { c->toggleFieldValue(id, f); }, body);
        tile->setObjectName(QStringLiteral("formField_%1_%2").arg(field.id, flag));
        tile->setBoxed(true);
        tile->setDisabled(!ProductFormConfigurationsController::canToggle(field, flag));
        switches->addWidget(tile, 1);
    }
    bodyColumn->addLayout(switches);
    const auto* modifiable = field.settings.if_contains("isModifiable");
    if (modifiable && modifiable->is_bool() && !modifiable->as_bool()) {
        QLabel* note = kit::listing_card::muted(fw::text("Field is not modifiable"), theme::TextRole::Caption, body, 600);
        note->setObjectName(QStringLiteral("formFieldNote_") + field.id);
        bodyColumn->addWidget(note);
    }
    column->addWidget(
        new kitcards::CustomExpansionTile(title, body,
                                          {.name = QStringLiteral("formField_") + field.id,
                                           .childrenPadding = QMargins(theme::space::xl, 0, theme::space::xl, theme::space::l),
                                           .memory = memory,
                                           .memoryKey = field.id}));
    return card;
}

} // namespace
} // namespace product_form_config_view

QWidget* productFormConfigurationsPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<ProductFormConfigurationsController>();
    ProductFormConfigurationsController* c = controller.get();
    auto memory = std::make_shared<kitcards::ExpansionMemory>();
    kit::ListingPageOptions o = kit::listingBackToController(c, QStringLiteral("formConfig"), fw::text("Product Form Config"),
                                                             QStringLiteral("ProductFormConfigurationsView"));
    o.searchField = false;
    o.actions = {{fw::text("Save"), QStringLiteral("formConfigSave"),
                  [c] { fw::spawn(c->sendUpdateRequest(), QStringLiteral("formConfig.save")); }, true}};
    o.isLoading = [] { return false; };
    o.error = [] { return QString(); };
    o.isEmpty = [c] { return c->formFields.value().empty(); };
    o.cards = [c, memory](QVBoxLayout* into, QWidget* holder) {
        for (const auto& field : c->formFields.value())
            into->addWidget(product_form_config_view::fieldCard(c, field, memory, holder));
    };
    o.watchBody = [c](fw::Region& body) { body.watch(c->formFields); };
    return kit::holding(kit::listingPage(std::move(o), nullptr), controller);
}
