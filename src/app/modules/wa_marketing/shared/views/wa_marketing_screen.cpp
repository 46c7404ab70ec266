#include "app/modules/wa_marketing/shared/views/wa_marketing_screen.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/wa_marketing/shared/controllers/wa_marketing_controller.h"
#include "app/shell/theme/status_colors.h"
#include "app/shell/theme/theme_state.h"
#include "app/shell/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace wa_marketing_view {

using C = WhatsAppMarketingController;
using theme::TextRole;
namespace card = kit::listing_card;

QLabel* wrapped(QLabel* label, const QString& name = {})
{
    label->setWordWrap(true);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// How far Meta's review has come, in the signal colours: approved good, rejected bad.
QColor statusInk(const QString& status)
{
    if (status == QStringLiteral("APPROVED"))
        return status_colors::goodDot();
    if (status == QStringLiteral("REJECTED"))
        return status_colors::badDot();
    return kit::formMutedInk().now();
}

QWidget* draftForm(C* c, QWidget* parent)
{
    QFrame* box = card::plain(parent);
    box->setObjectName(QStringLiteral("waTemplateDraft"));
    auto* column = new QVBoxLayout(box);
    column->addWidget(card::text(QStringLiteral("Create template draft"), TextRole::BodyStrong, box));
    column->addWidget(kit::formRowWidget(kit::textRow(c->templateDraftNameInput, QStringLiteral("waTemplateDraftName"),
                                                      QStringLiteral("Template name (lowercase_underscore)")),
                                         box));
    column->addWidget(kit::formRowWidget(kit::multiLineRow(c->templateDraftBodyInput, QStringLiteral("waTemplateDraftBody"),
                                                           QStringLiteral("Body text (use {{1}} for variables)")),
                                         box));
    auto* save = kit::primaryButton(QStringLiteral("Save draft"), QStringLiteral("waTemplateSaveDraft"), box);
    QObject::connect(save, &QPushButton::clicked, save, [c] { fw::spawn(c->createTemplate(), QStringLiteral("wa_mkt.templates.create")); });
    column->addWidget(save, 0, Qt::AlignLeft);
    column->addWidget(wrapped(card::muted(QStringLiteral("Only a template Meta has approved can be used in a campaign."), TextRole::Label, box)));
    return box;
}

QWidget* templateCard(C* c, const WaTemplate& t, int index, QWidget* holder)
{
    QFrame* box = card::plain(holder);
    box->setObjectName(QStringLiteral("waTemplate_%1").arg(index));
    auto* row = new QHBoxLayout(box);
    auto* text = new QVBoxLayout();
    text->addWidget(wrapped(card::text(t.name, TextRole::BodyStrong, box), QStringLiteral("waTemplateName_%1").arg(index)));
    text->addWidget(wrapped(card::muted(QStringLiteral("%1 · %2 · %3\n%4").arg(t.category, t.language, t.status, t.bodyText), TextRole::Label, box),
                            QStringLiteral("waTemplateDetails_%1").arg(index)));
    row->addLayout(text, 1);
    if (t.submittable() && c->canManage()) {
        auto* submit = kit::outlinedButton(QStringLiteral("Submit"), QStringLiteral("waTemplateSubmit_%1").arg(index), box);
        QObject::connect(submit, &QPushButton::clicked, submit,
                         [c, t] { fw::spawn(c->submitTemplate(t), QStringLiteral("wa_mkt.templates.submit")); });
        row->addWidget(submit);
    } else {
        row->addWidget(card::inked(t.status, TextRole::BodyStrong, statusInk(t.status), box));
    }
    return box;
}

QWidget* templatesPage(C* c, const std::function<void()>& leave, QWidget* parent)
{
    kit::ListingPageOptions o;
    o.onBack = leave;
    o.objectName = QStringLiteral("waTemplatesPage");
    o.names = QStringLiteral("waTemplates");
    o.title = QStringLiteral("WhatsApp Marketing · Templates");
    o.searchField = false;
    o.actions = {{QStringLiteral("Refresh"), QStringLiteral("waTemplatesRefresh"),
                  [c] { fw::spawn(c->refreshTemplates(), QStringLiteral("wa_mkt.templates")); }}};
    if (c->canManage())
        o.header = [c](QWidget* p) { return draftForm(c, p); };
    o.isLoading = [c] { return c->isLoading.value() && c->templates.value().empty(); };
    o.isEmpty = [c] { return c->templates.value().empty(); };
    o.emptyText = QStringLiteral("No templates yet\nSave a draft above, then submit it for Meta approval.");
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        int index = 0;
        for (const WaTemplate& t : c->templates.value())
            into->addWidget(templateCard(c, t, index++, holder));
    };
    o.watchBody = [c](fw::Region& body) { body.watch(c->templates).watch(c->isLoading); };
    return kit::listingPage(std::move(o), parent);
}

} // namespace wa_marketing_view

WhatsAppMarketingScreen::WhatsAppMarketingScreen(std::shared_ptr<WhatsAppMarketingController> controller, std::function<void()> leave,
                                                 QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("WhatsAppMarketingScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    std::weak_ptr<WhatsAppMarketingController> weak = m_controller;
    // Every colour is drawn anew when the look changes.
    auto* page = new fw::Region(
        [weak, leave](QVBoxLayout* into) {
            if (auto c = weak.lock())
                into->addWidget(wa_marketing_view::templatesPage(c.get(), leave, nullptr));
        },
        this);
    page->setObjectName(QStringLiteral("waMarketingPage"));
    page->watch(ThemeState::instance().isDark());
    layout->addWidget(page);
}

WhatsAppMarketingScreen::~WhatsAppMarketingScreen() = default;

QWidget* WhatsAppMarketingWebView::page(const fw::RouteContext& ctx)
{
    auto* screen = new WhatsAppMarketingScreen(ctx.find<WhatsAppMarketingController>());
    screen->setObjectName(QStringLiteral("WhatsAppMarketingWebView"));
    return screen;
}

QWidget* WhatsAppMarketingMobView::page(const fw::RouteContext& ctx)
{
    auto* screen = new WhatsAppMarketingScreen(ctx.find<WhatsAppMarketingController>(), [] {
        if (fw::Navigator* navigator = fw::Navigator::root())
            navigator->back();
    });
    screen->setObjectName(QStringLiteral("WhatsAppMarketingMobView"));
    return screen;
}
