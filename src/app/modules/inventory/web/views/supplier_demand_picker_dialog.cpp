/*
 * Builds the modal list of supplier demands and hands the chosen one back to a waiting coroutine.
 * The view owns a SupplierDemandPicker that holds the pages, the search and the loading flags;
 * each change of its observables redraws the whole list from the picker's current state. Typing
 * and "Load more" only call the picker, so the results come back through those same observables. A
 * click on a card closes the dialog with a copy of its demand, which show() unwraps into an
 * optional for its caller, directly or through the SupplierDemandChoice adapter at the end.
 */
#include "app/modules/inventory/web/views/supplier_demand_picker_dialog.h"

#include "app/custom_widgets/layout/scrolled_column.h"
#include "app/modules/inventory/shared/controllers/supplier_demand_choice.h"

#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/text/pixel_label.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/modules/inventory/shared/controllers/supplier_demand_picker.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "framework/subscription.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

namespace {

QLabel* demandPickerLabel(const QString& text, QWidget* parent, int px, bool strong = false)
{
    return kit::pixelLabel(text, px, strong ? QFont::DemiBold : QFont::Normal, parent);
}

// Any status other than the two tested falls through to grey, so a new status still gets a
// readable pill without a change here.
QColor demandStatusColor(const QString& status)
{
    if (status == QLatin1String("partially_fulfilled"))
        return QColor(QStringLiteral("#F9A825"));
    if (status == QLatin1String("submitted"))
        return AppColors::primary();
    return AppColors::instance().shade600;
}

// Shows one picker's state and keeps no copy of the demands itself. The picker lives exactly as
// long as the view, while the dialog handle is only used to close the pop-up.
class SupplierDemandPickerView : public QWidget {
public:
    SupplierDemandPickerView(QString businessId, fw::DialogHandle dialog)
        : m_picker(std::make_unique<SupplierDemandPicker>(std::move(businessId))),
          m_dialog(std::move(dialog))
    {
        setObjectName(QStringLiteral("SupplierDemandPickerView"));
        auto* root = new QVBoxLayout(this);
        root->setContentsMargins(20, 16, 20, 16);
        root->setSpacing(10);
        auto* head = new QHBoxLayout;
        QLabel* symbol = demandPickerLabel(QStringLiteral("📋"), this, 20);
        symbol->setObjectName(QStringLiteral("demandPickerSymbol"));
        head->addWidget(symbol, 0, Qt::AlignTop);
        auto* titles = new QVBoxLayout;
        titles->addWidget(demandPickerLabel(QStringLiteral("Select Supplier Demand"), this, 18, true));
        QLabel* sub = demandPickerLabel(QStringLiteral("Search by demand number and load products with quantities"), this, 12);
        sub->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::instance().shade600.name()));
        titles->addWidget(sub);
        head->addLayout(titles, 1);
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("closeDemandPicker"));
        close->setText(QStringLiteral("✕"));
        close->setAutoRaise(true);
        head->addWidget(close, 0, Qt::AlignTop);
        root->addLayout(head);
        auto* search = new QLineEdit(this);
        search->setObjectName(QStringLiteral("demandSearchField"));
        search->setPlaceholderText(QStringLiteral("Search demand number..."));
        root->addWidget(search);
        // The call fills in m_list, the column layout inside the scroll area. It has to come
        // before the subscriptions below, because rebuild() uses m_list without a null check.
        QScrollArea* scroll = kit::scrolledColumn(this, {}, 8, m_list);
        scroll->setMinimumHeight(360);
        root->addWidget(scroll, 1);

        connect(close, &QToolButton::clicked, this, [this] { m_dialog.close(); });
        SupplierDemandPicker* p = m_picker.get();
        // textEdited fires for the user's typing but not for a setText() from code, so filling the
        // field in code would not start a search.
        connect(search, &QLineEdit::textEdited, this, [p](const QString& t) { p->onSearchChanged(t); });
        // The three observables share one handler, since rebuild() reads the full state each time
        // and does not depend on which of them changed.
        m_bindings += p->isLoading.subscribe([this](bool) { rebuild(); });
        m_bindings += p->isLoadingMore.subscribe([this](bool) { rebuild(); });
        m_bindings += p->demands.subscribe([this](const auto&) { rebuild(); });
        // Started after the bindings are in place, so that the changes the first page makes to the
        // picker reach rebuild().
        fw::spawn(p->fetch(1), QStringLiteral("stockIn.demandPicker"));
    }

private:
    // Empties the column and fills it again with one of three contents: the spinner, the empty
    // notice, or the cards with an optional "Load more". The order of the tests matters: loading
    // comes first, so an empty list is not reported as "No open demands" while a fetch is still
    // running.
    void rebuild()
    {
        // takeAt() passes ownership of the layout item but not of its widget, so both are released
        // here; stretches have no widget and need only the item deleted. The widgets go through
        // deleteLater() because a rebuild can be set off by a click on the very button being
        // removed.
        while (QLayoutItem* item = m_list->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        QWidget* holder = m_list->parentWidget();
        const SupplierDemandPicker& p = *m_picker;
        if (p.isLoading.value()) {
            auto* busy = new KitSpinner(customSizeScaler(36), 2, AppColors::primary(), holder);
            busy->setObjectName(QStringLiteral("demandsLoading"));
            m_list->addStretch();
            m_list->addWidget(busy, 0, Qt::AlignCenter);
            m_list->addStretch();
            return;
        }
        if (p.demands.value().empty()) {
            auto* box = new NoRecordBody(QStringLiteral("No open demands"),
                                         QStringLiteral("Submitted or partially fulfilled demands will appear here."), nullptr,
                                         std::nullopt, holder);
            box->setObjectName(QStringLiteral("noOpenDemands"));
            m_list->addWidget(box);
            m_list->addStretch();
            return;
        }
        for (const SupplierDemand& d : p.demands.value())
            m_list->addWidget(card(d, holder));
        // The cards already loaded stay in place while another page is fetched; only this button
        // changes. It is disabled for that time, so a second click cannot ask for a further page.
        if (p.hasMore()) {
            // While the next page loads the button waits, a small spinner in place of its text.
            auto* more = new QPushButton(p.isLoadingMore.value() ? QString() : QStringLiteral("Load more"), holder);
            more->setObjectName(QStringLiteral("loadMoreDemands"));
            more->setFlat(true);
            more->setEnabled(!p.isLoadingMore.value());
            if (p.isLoadingMore.value()) {
                auto* inside = new QHBoxLayout(more);
                inside->setContentsMargins(0, 0, 0, 0);
                auto* spinner = new KitSpinner(customSizeScaler(16), 2, AppColors::primary(), more);
                spinner->setObjectName(QStringLiteral("loadMoreDemandsBusy"));
                inside->addWidget(spinner, 0, Qt::AlignCenter);
            }
            SupplierDemandPicker* picker = m_picker.get();
            connect(more, &QPushButton::clicked, more,
                    [picker] { fw::spawn(picker->loadMore(), QStringLiteral("stockIn.demandMore")); });
            m_list->addWidget(more);
        }
        m_list->addStretch();
    }

    // Makes one demand a single large button with the labels laid out inside it. The object name
    // carries the demand's id, which tells the cards apart.
    QWidget* card(const SupplierDemand& d, QWidget* parent)
    {
        auto* b = new QPushButton(parent);
        b->setObjectName(QStringLiteral("demandCard_") + d.id);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(64);
        b->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:10px;background:%2;text-align:left;}"
                                        "QPushButton:hover{border-color:%3;}")
                             .arg(AppColors::instance().borderSoft.name(), AppColors::instance().cardSurface.name(),
                                  AppColors::primary().name()));
        auto* row = new QHBoxLayout(b);
        row->setContentsMargins(14, 8, 14, 8);
        row->addWidget(demandPickerLabel(QStringLiteral("🧾"), b, 18));
        auto* left = new QVBoxLayout;
        left->addWidget(demandPickerLabel(SupplierDemandPicker::titleOf(d), b, 14, true));
        left->addWidget(demandPickerLabel(SupplierDemandPicker::supplierOf(d), b, 12));
        row->addLayout(left, 1);
        auto* right = new QVBoxLayout;
        QLabel* pill = demandPickerLabel(d.statusLabel(), b, 11, true);
        const QColor colour = demandStatusColor(d.status);
        // The pill's background is its text colour at 12% opacity: a partially fulfilled demand
        // gets #F9A825 text on a faint tint of the same amber. The fill is written as HexArgb
        // because the plain name() leaves the alpha out and would give a solid block.
        QColor fill = colour;
        fill.setAlphaF(0.12);
        pill->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:8px;padding:2px 8px;")
                                .arg(colour.name(), fill.name(QColor::HexArgb)));
        right->addWidget(pill, 0, Qt::AlignRight);
        right->addWidget(demandPickerLabel(SupplierDemandPicker::countsOf(d), b, 11), 0, Qt::AlignRight);
        row->addLayout(right);
        // The labels cover most of the button, so they let mouse events through; the press, the
        // hover border and the click then belong to the button wherever the pointer is.
        for (QLabel* l : b->findChildren<QLabel*>())
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A copy, because d refers into the picker's list, which may be replaced before the click.
        // The std::any has to hold a SupplierDemand exactly, the type show() asks the outcome for.
        const SupplierDemand chosen = d;
        connect(b, &QPushButton::clicked, this, [this, chosen] { m_dialog.close(std::any(chosen)); });
        return b;
    }

    std::unique_ptr<SupplierDemandPicker> m_picker;
    fw::DialogHandle m_dialog;
    // Set by scrolledColumn() in the constructor; the Qt widget tree owns it.
    QVBoxLayout* m_list = nullptr;
    // Declared last so that it is destroyed first: the subscriptions, whose handlers use the
    // picker and the list, end before the picker does.
    fw::SubscriptionBag m_bindings;
};

} // namespace

// Opens the pop-up and suspends until it closes. The id is taken by value, so it stays valid
// whatever the caller does with its own string meanwhile.
QCoro::Task<std::optional<SupplierDemand>> SupplierDemandPickerDialog::show(QString businessId)
{
    ScreenPopupOptions options;
    options.showCenter = true;
    options.addPadding = false;
    options.desktopWebPopupWidthFraction = 0.52;
    options.desktopWebPopupMaxHeightFraction = 0.82;
    // The builder keeps its own businessId and copies it into the view, so it depends on nothing
    // in this coroutine's frame.
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [businessId = std::move(businessId)](const fw::RouteContext& ctx) -> QWidget* {
            return new SupplierDemandPickerView(businessId, ctx.dialog());
        },
        options);
    const auto closed = handle.outcome<SupplierDemand>();
    const fw::RouteOutcome<SupplierDemand> outcome = co_await closed;
    // The close button ends the dialog without a value, and that arrives here as nullopt, so
    // callers need to handle just two results: a demand or none.
    if (!outcome.hasValue() || !outcome.value)
        co_return std::nullopt;
    co_return *outcome.value;
}

namespace {
// Adapts the free function to the SupplierDemandChoice interface, so code that needs a demand can
// ask for one without depending on this dialog. It holds no state.
class DemandPickerDialog final : public SupplierDemandChoice {
public:
    QCoro::Task<std::optional<SupplierDemand>> choose(QString businessId) override
    {
        return SupplierDemandPickerDialog::show(std::move(businessId));
    }
};
} // namespace

std::shared_ptr<SupplierDemandChoice> supplierDemandPickerDialog()
{
    return std::make_shared<DemandPickerDialog>();
}
