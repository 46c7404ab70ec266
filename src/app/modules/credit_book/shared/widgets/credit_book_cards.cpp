#include "app/modules/credit_book/shared/widgets/credit_book_cards.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/credit_book/credit_book_controller.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace credit_book {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// The month caption above the first card and at each change of month.
void monthCaption(QVBoxLayout* into, const QDateTime& when, QString& lastMonth, QWidget* holder)
{
    const QString month = BusinessDateTime::formatDateTime(when, QStringLiteral("MMM yyyy"));
    if (month == lastMonth)
        return;
    lastMonth = month;
    into->addWidget(card::muted(month, TextRole::Caption, holder));
}

} // namespace

QString amountText(int64_t value)
{
    return AppUtils::getAmountWithCurrency(QString::number(value));
}

void settlementCards(const CreditBookController& c, QVBoxLayout* into, QWidget* holder, bool oldestFirst)
{
    std::vector<Settlement> items = c.selected.value() ? c.selected.value()->settlementsHistory : std::vector<Settlement>{};
    std::stable_sort(items.begin(), items.end(),
                     [](const Settlement& a, const Settlement& b) { return a.createdDate > b.createdDate; });
    if (oldestFirst)
        std::reverse(items.begin(), items.end());
    if (items.empty()) {
        // The kit's empty view wraps its lines, so the text is never cut at the panel's edge.
        into->addWidget(new CustomNoRecord(CustomNoRecord::defaultTitle(), CustomNoRecord::defaultSubtitle(), holder));
        return;
    }
    QString lastMonth;
    int n = 0;
    for (const Settlement& s : items) {
        monthCaption(into, s.createdDate, lastMonth, holder);
        QFrame* box = card::plain(holder);
        box->setObjectName(QStringLiteral("creditSettlement_") + QString::number(n++));
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
        h->addWidget(card::pill(BusinessDateTime::formatDateTime(s.createdDate, QStringLiteral("dd MMM")),
                                colourAtOpacity(AppColors::primary(), 0.1), AppColors::primary(), box));
        h->addWidget(card::text(QStringLiteral("I received"), TextRole::Body, box), 1);
        h->addWidget(card::text(amountText(s.settlementAmount), TextRole::Figure, box));
        into->addWidget(box);
    }
}

void orderCards(CreditBookController& c, QVBoxLayout* into, QWidget* holder)
{
    const std::vector<Order>& items = c.linkedOrders.value();
    if (items.empty()) {
        // The kit's empty view wraps its lines, so the text is never cut at the panel's edge.
        into->addWidget(new CustomNoRecord(CustomNoRecord::defaultTitle(), CustomNoRecord::defaultSubtitle(), holder));
        return;
    }
    QString lastMonth;
    for (const Order& o : items) {
        monthCaption(into, o.createdDate, lastMonth, holder);
        QPushButton* box = card::tappable(QStringLiteral("creditOrder_") + QString::number(o.serialNo), holder);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
        h->addWidget(card::pill(BusinessDateTime::formatDateTime(o.createdDate, QStringLiteral("dd MMM")),
                                colourAtOpacity(AppColors::primary(), 0.1), AppColors::primary(), box));
        h->addWidget(card::text(QStringLiteral("Order # ") + AppUtils::formatDatabaseNumber(o.serialNo), TextRole::Body, box), 1);
        h->addWidget(card::text(amountText(o.cart.cartGrandTotalAmount), TextRole::Figure, box));
        h->addWidget(card::text(QStringLiteral("›"), TextRole::Chevron, box));
        card::passClicks(box);
        card::pressWithEnter(box);
        CreditBookController* controller = &c;
        QObject::connect(box, &QPushButton::clicked, box, [controller, o] {
            fw::spawn(controller->fetchInvoiceDetails(o), QStringLiteral("creditBook.openOrder"));
        });
        into->addWidget(box);
    }
}

} // namespace credit_book
