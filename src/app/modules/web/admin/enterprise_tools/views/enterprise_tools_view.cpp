/*
 * Builds the Enterprise Tools page from the controller's state and sends clicks back to it. The
 * page is one scrolling column: an intro line with the refresh button, the input fields, the
 * action buttons, the last message and the snapshot cards. Parts that change sit in Regions, each
 * watching the one controller value it is drawn from, so a change there redraws that part and
 * leaves the rest alone. Widgets keep no state of their own: fields are bound to the controller's
 * form fields, and clicks spawn its coroutines.
 */
#include "app/modules/web/admin/enterprise_tools/views/enterprise_tools_view.h"

#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/cards/json_snapshot_card.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/web/admin/enterprise_tools/controllers/enterprise_tools_controller.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace enterprise_tools_view {

using Action = QCoro::Task<void> (EnterpriseToolsController::*)();

// One row of the button table. `action` must equal, letter for letter, the name the controller
// passes to runAction(), or the button will not show as busy while its action runs.
struct ActionButton {
    const char* label;
    const char* action; // the name the controller gives the action while it runs
    const char* objectName;
    MaterialIcon icon;
    // A pointer to a controller method without arguments, called on the page's controller when the
    // button is clicked.
    Action run;
};

// In the order of the actions' table.
const ActionButton kActions[] = {
    {"Run credit reminders", "Credit overdue reminders", "enterpriseRunCreditReminders", MaterialIcon::notifications,
     &EnterpriseToolsController::runCreditReminders},
    {"Run recurring now", "Recurring run-now", "enterpriseRunRecurringNow", MaterialIcon::playArrow,
     &EnterpriseToolsController::runRecurringNow},
    {"Pause recurring", "Pause recurring schedule", "enterprisePauseRecurring", MaterialIcon::pause,
     &EnterpriseToolsController::pauseRecurringSchedule},
    {"Resume recurring", "Resume recurring schedule", "enterpriseResumeRecurring", MaterialIcon::schedule,
     &EnterpriseToolsController::resumeRecurringSchedule},
    {"Quotation PDF", "Generate quotation PDF", "enterpriseQuotationPdf", MaterialIcon::pictureAsPdf,
     &EnterpriseToolsController::generateQuotationPdf},
    {"Invoice PDF", "Generate invoice PDF", "enterpriseInvoicePdf", MaterialIcon::receiptLong,
     &EnterpriseToolsController::generateInvoicePdf},
    {"Credit statement PDF", "Generate credit statement PDF", "enterpriseCreditStatementPdf", MaterialIcon::accountBalanceWallet,
     &EnterpriseToolsController::generateCreditStatementPdf},
    {"Generate DOCX", "Generate DOCX", "enterpriseGenerateDocx", MaterialIcon::description, &EnterpriseToolsController::generateDocx},
    {"Stripe checkout", "Create Stripe checkout", "enterpriseStripeCheckout", MaterialIcon::payment,
     &EnterpriseToolsController::createStripeCheckout},
    {"Send test email", "Send test email", "enterpriseSendTestEmail", MaterialIcon::email, &EnterpriseToolsController::sendTestEmail},
};

// Adding 0.5 before the cut rounds to the nearest whole pixel for sizes of zero and up: a scaled
// 15.4 gives 15, 17.5 gives 18.
int scaledSize(int size)
{
    return int(customSizeScaler(size) + 0.5);
}

// "Email logs" -> "enterpriseSnapshot_Emaillogs".
QString snapshotName(const QString& title)
{
    QString name;
    // Spaces and punctuation are dropped, so titles must differ in their letters or digits for
    // their cards to get different object names.
    for (QChar ch : title)
        if (ch.isLetterOrNumber())
            name += ch;
    return QStringLiteral("enterpriseSnapshot_") + name;
}

QWidget* header(EnterpriseToolsController* c, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QLabel* intro = kit::listing_card::muted(
        QStringLiteral("Use and verify scheduler, email, documents, PDFs, DOCX, Stripe, imports, queues, and audit APIs."),
        theme::TextRole::Body, row);
    intro->setObjectName(QStringLiteral("enterpriseToolsIntro"));
    intro->setWordWrap(true);
    line->addWidget(intro, 1);
    // The button lives in its own Region so that the intro beside it is not rebuilt each time
    // loading starts or ends.
    auto* refresh = new fw::Region([c](QVBoxLayout* into) {
        QPushButton* b = kit::toolActionButton(QStringLiteral("Refresh overview"), MaterialIcon::refresh,
                                               QStringLiteral("enterpriseRefreshOverview"), c->isLoading.value(), nullptr);
        // Disabled during a load, because each refresh clears the cards and two at once would
        // write into the same list.
        b->setEnabled(!c->isLoading.value());
        // The button is also the context object of the connection, so the connection ends when a
        // redraw deletes the button.
        QObject::connect(b, &QPushButton::clicked, b, [c] { fw::spawn(c->refreshOverview(), QStringLiteral("enterpriseTools.refresh")); });
        into->addWidget(b);
    });
    refresh->watch(c->isLoading);
    refresh->body()->setContentsMargins(0, 0, 0, 0);
    line->addWidget(refresh, 0, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

QWidget* contextPanel(EnterpriseToolsController* c, QWidget* parent)
{
    kit::ToolPanel panel = kit::toolPanel(QStringLiteral("Context"), QStringLiteral("enterpriseContextPanel"), parent);
    // The rows hold pointers to the controller's own fields, so typed text lands where the actions
    // read it. The order here is the order on screen.
    const std::pair<fw::FormField*, std::pair<const char*, const char*>> fields[] = {
        {&c->businessIdField, {"enterpriseBusinessId", "Business ID"}},
        {&c->quotationIdField, {"enterpriseQuotationId", "Quotation ID"}},
        {&c->orderIdField, {"enterpriseOrderId", "Order ID"}},
        {&c->customerIdField, {"enterpriseCustomerId", "Customer ID"}},
        {&c->recurringScheduleIdField, {"enterpriseRecurringScheduleId", "Recurring Schedule ID"}},
        {&c->docxTemplateIdField, {"enterpriseDocxTemplateId", "DOCX Template ID"}},
        {&c->stripeAmountField, {"enterpriseStripeAmount", "Stripe Amount"}},
        {&c->testEmailField, {"enterpriseTestEmail", "Test Email"}},
    };
    for (const auto& entry : fields) {
        QWidget* field = kit::formRowWidget(
            kit::textRow(*entry.first, QString::fromUtf8(entry.second.first), QString::fromUtf8(entry.second.second)), panel.frame);
        // Equal fixed widths let the flow layout wrap the fields into even columns.
        field->setFixedWidth(scaledSize(260));
        panel.flow->addWidget(field);
    }
    return panel.frame;
}

QWidget* actionsPanel(EnterpriseToolsController* c, QWidget* parent)
{
    kit::ToolPanel panel = kit::toolPanel(QStringLiteral("Actions"), QStringLiteral("enterpriseActionsPanel"), parent, theme::space::l);
    // Read once for each build; the Region around this panel builds it anew when busyAction
    // changes.
    const QString busy = c->busyAction.value();
    for (const ActionButton& a : kActions) {
        QPushButton* b = kit::toolActionButton(QString::fromUtf8(a.label), a.icon, QString::fromUtf8(a.objectName),
                                               busy == QLatin1String(a.action), panel.frame);
        // All the buttons are disabled while one action runs, in line with runAction(), which
        // drops a second one. With "Recurring run-now" in progress, just the "Run recurring now"
        // button shows as busy.
        b->setEnabled(busy.isEmpty());
        const Action run = a.run;
        // The method pointer is captured by value, and the spawned task runs on after the click
        // handler returns.
        QObject::connect(b, &QPushButton::clicked, b, [c, run] { fw::spawn((c->*run)(), QStringLiteral("enterpriseTools.action")); });
        panel.flow->addWidget(b);
    }
    return panel.frame;
}

void snapshotCards(EnterpriseToolsController* c, QVBoxLayout* into)
{
    // With no cards nothing is added, so no empty holder takes up room in the column.
    if (c->snapshots.value().empty())
        return;
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("enterpriseSnapshots"));
    const int gap = scaledSize(14);
    auto* flow = new kitcards::FlowLayout(gap, gap, holder);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const EnterpriseSnapshot& s : c->snapshots.value()) {
        kit::JsonSnapshotCardSetup setup;
        setup.title = s.title;
        setup.ok = s.ok();
        setup.preview = EnterpriseToolsController::previewOf(s.outcome);
        setup.objectName = snapshotName(s.title);
        // The title is copied for the click handler because the list it came from may be replaced
        // first. copySnapshot() then looks the card up again by this title and copies what it
        // holds at the time of the click.
        const QString title = s.title;
        setup.onCopy = [c, title] { c->copySnapshot(title); };
        flow->addWidget(kit::jsonSnapshotCard(setup, holder));
    }
    into->addWidget(holder);
}

} // namespace enterprise_tools_view

QWidget* enterpriseToolsPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<EnterpriseToolsController>();
    // The closures below capture this raw pointer; the shared one is handed to kit::holding() at
    // the end, which ties the controller to the page.
    EnterpriseToolsController* c = controller.get();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("enterpriseTools"), QStringLiteral("Enterprise Tools"), {},
                                                    QStringLiteral("EnterpriseToolsView"));
    o.searchField = false;
    // One column: the line and Refresh overview scroll away with the panels and cards under them.
    o.scrollAsOne = true;
    o.header = [c](QWidget* parent) { return enterprise_tools_view::header(c, parent); };
    // The cards stay on screen while the overview loads; each appears as its reply comes.
    o.isLoading = [] { return false; };
    // The page is not treated as empty even without snapshots, since the fields and buttons must
    // stay reachable.
    o.isEmpty = [] { return false; };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        into->setSpacing(theme::space::xxl);
        // The fields stand outside the Regions, so a change of busyAction, lastMessage or
        // snapshots does not rebuild them while someone is typing.
        into->addWidget(enterprise_tools_view::contextPanel(c, holder));
        auto* actions = new fw::Region([c](QVBoxLayout* in) { in->addWidget(enterprise_tools_view::actionsPanel(c, nullptr)); }, holder);
        actions->body()->setContentsMargins(0, 0, 0, 0);
        actions->watch(c->busyAction);
        into->addWidget(actions);
        auto* info = new fw::Region(
            [c](QVBoxLayout* in) {
                // Before the first action has finished there is no message, and no box is shown.
                if (!c->lastMessage.value().isEmpty())
                    in->addWidget(kit::infoBox(c->lastMessage.value(), QStringLiteral("enterpriseLastMessage"), nullptr));
            },
            holder);
        info->body()->setContentsMargins(0, 0, 0, 0);
        info->watch(c->lastMessage);
        into->addWidget(info);
        auto* cards = new fw::Region([c](QVBoxLayout* in) { enterprise_tools_view::snapshotCards(c, in); }, holder);
        cards->setObjectName(QStringLiteral("enterpriseSnapshotCards"));
        cards->body()->setContentsMargins(0, 0, 0, 0);
        // snapshots is set again for each reply, so during a refresh this Region is redrawn card
        // by card.
        cards->watch(c->snapshots);
        into->addWidget(cards);
        // The stretch takes up the spare height, which keeps the panels and cards at the top.
        into->addStretch(1);
    };
    return kit::holding(kit::listingPage(std::move(o), nullptr), controller);
}
