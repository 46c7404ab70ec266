/*
 * Shows the products of a stock-in as pages of cards with one field per input column. Typing goes
 * to the controller under the product's id and the column's key, and the cost it works out is read
 * back into the card. The view's own state is the current page and m_lists, a counter raised for
 * each new list so that the cards are redrawn then but not after a typed cell. "Continue"
 * validates the items, opens the supplier step on the same controller and closes this page once
 * that step reports success.
 */
#include "app/modules/inventory/mobile/views/phone_stock_in_view.h"

#include "app/core/constants/routes.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/tables/table_skeleton.h"
#include "app/theme/material_icon.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/modules/inventory/shared/views/stock_in_expiry_picker.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QIntValidator>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// The card field of one input column: its object name prefix, hint and whether it takes digits only.
struct PhoneStockInFieldKind {
    // Joined with the product id to form the field's object name: "phoneQty_" and id 42 give
    // "phoneQty_42". Both members point at string literals, which live as long as the program, so
    // copies of the struct are fine.
    const char* prefix;
    const char* hint;
};

// Also decides which columns the phone shows: fillCards leaves out an input column for which this
// returns nothing.
std::optional<PhoneStockInFieldKind> phoneStockInFieldFor(const QString& key)
{
    if (key == QLatin1String("addNewQty"))
        return PhoneStockInFieldKind{"phoneQty_", "Qty"};
    if (key == QLatin1String("purchaseUnitCost"))
        return PhoneStockInFieldKind{"phoneUnitCost_", "Unit cost"};
    if (key == QLatin1String("totalPrice"))
        return PhoneStockInFieldKind{"phoneTotal_", "Total"};
    if (key == QLatin1String("newProductPrice"))
        return PhoneStockInFieldKind{"phoneSelling_", "Selling"};
    if (key == QLatin1String("batchNumber"))
        return PhoneStockInFieldKind{"phoneBatch_", "Batch"};
    if (key == QLatin1String("expiryDate"))
        return PhoneStockInFieldKind{"phoneExpiry_", "Select date"};
    return std::nullopt;
}

// Knows the same keys as phoneStockInFieldFor. A key without a branch of its own ends up as the
// expiry text, so a column added there needs a branch here too.
QString phoneStockInCellText(const StockInGridRow& r, const QString& key)
{
    // A quantity of zero is shown as an empty field, so the "Qty" hint is visible and the user
    // does not have to delete a 0 first.
    if (key == QLatin1String("addNewQty"))
        return r.quantity > 0 ? QString::number(r.quantity) : QString();
    if (key == QLatin1String("purchaseUnitCost"))
        return r.unitCost;
    if (key == QLatin1String("totalPrice"))
        return r.totalCost;
    if (key == QLatin1String("newProductPrice"))
        return r.sellingPrice;
    if (key == QLatin1String("batchNumber"))
        return r.batchNumber;
    return stock_in::expiryCellText(r.expiry);
}

// The expiry box is picked, never typed: a tap, or Space while it has focus, opens the calendar.
class TapToPick : public QObject {
public:
    // Owned by the field it filters, so it goes away with the field and the caller need not keep
    // the pointer.
    TapToPick(QLineEdit* field, std::function<void()> pick) : QObject(field), m_pick(std::move(pick))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool tap =
            event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        // Returning true keeps the event from the line edit; other events pass through, so focus
        // changes and the Tab key work as usual.
        if (tap || space) {
            m_pick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_pick;
};

} // namespace

PhoneStockInView::PhoneStockInView(std::shared_ptr<StockInController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("PhoneStockInView"), parent)
{
    // The view's shared m_controller keeps this plain pointer valid for the page's callbacks,
    // which belong to a child of the view.
    StockInController* c = m_controller.get();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 8, 12, 8);

    kit::ListingPageOptions o = kit::listingOptions(
        QStringLiteral("phoneStockIn"), QStringLiteral("Add Product Quantity"),
        [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("stockIn.phone.back")); }, QStringLiteral("phoneStockInPage"));
    o.searchText = &c->search.text;
    o.onSearch = [c](const QString& t) { c->filter(t); };
    o.tabs = [c] {
        std::vector<kit::ListingTab> tabs;
        for (const SubCategory& tab : c->tabs())
            tabs.push_back({tab.id, tab.name});
        return tabs;
    };
    o.selectedTab = [c] { return c->selectedTabId.value(); };
    QPointer<PhoneStockInView> self(this);
    // Deferred: the tap comes from a tab of the strip this redraws.
    o.onTab = [self, c](const QString& id) {
        // `self` is checked when the tab is tapped and is also the context of the queued call: Qt
        // drops the call if the view is destroyed before it is delivered, so `c` is not used after
        // that.
        if (self)
            QMetaObject::invokeMethod(
                self, [c, id] { c->selectTab(id); }, Qt::QueuedConnection);
    };
    // A search that matches nothing hides the tabs with the cards.
    o.tabsShown = [c] { return !c->isLoading.value() && !c->visibleRows.value().empty(); };
    o.watchTabs = [this, c](fw::Region& tabs) { tabs.watch(c->selectedTabId).watch(c->isLoading).watch(m_lists); };
    o.isLoading = [c] { return c->isLoading.value(); };
    o.isEmpty = [c] { return c->visibleRows.value().empty(); };
    // Ten skeleton rows on the stock-in grid's columns (a header and rows 50 high) stand in the
    // list's place while the products load.
    o.skeleton = [c](QWidget* parent) -> QWidget* {
        // Takes the widths from the controller's own columns, so the placeholder follows the
        // inventory profile as the cards do.
        grid::ColumnWidthMap widths;
        for (const StockInColumnDef& col : c->columns())
            widths.push_back({col.key, customSizeScaler(col.baseWidth)});
        auto* skeleton = new grid::TableSkeleton(parent);
        skeleton->setObjectName(QStringLiteral("phoneStockInSkeleton"));
        const int band = qRound(customSizeScaler(50));
        skeleton->setSkeleton(std::move(widths), 10, band, band, true);
        // Ten rows and the header make eleven bands: at a scale of 1 that is 11 * 50 = 550 high.
        skeleton->setMinimumHeight(band * 11);
        return skeleton;
    };
    o.emptyText = QStringLiteral("No Record Found");
    o.cards = [this](QVBoxLayout* into, QWidget* holder) { fillCards(into, holder); };
    // The page count is rounded up: with ten to a page, 10 rows give (10 - 1) / 10 + 1 = 1 page
    // and 11 rows give 2. Zero rows is handled apart because `rows` is unsigned and 0 - 1 would
    // wrap round to a huge number.
    o.pager = [this, c] {
        const size_t rows = c->visibleRows.value().size();
        return kit::ListingPager{true, m_page.value(), rows == 0 ? 1 : int((rows - 1) / kPageSize) + 1, QString()};
    };
    // Paging happens within rows already loaded: setting m_page only redraws the body, and no
    // fetch is made.
    o.onPage = [this](int page) { m_page.set(page); };
    // Only a new list redraws the cards: a typed cell replaces its own row, and redrawing then
    // would take the field away from under the typing.
    o.watchBody = [this, c](fw::Region& body) { body.watch(m_page).watch(c->isLoading).watch(m_lists); };
    // The way on to the supplier step is the bar's one action.
    o.actions = {kit::ListingAction{QStringLiteral("\u2611  Continue"), QStringLiteral("phoneStockInContinue"),
                                    [self] {
                                        if (self)
                                            self->goToSupplierStep();
                                    },
                                    true}};
    root->addWidget(kit::listingPage(std::move(o), this), 1);

    // A whole new list arrives as a Reset; other kinds of change, such as one replaced row, are
    // ignored so that the field being typed in survives. Kept in m_bindings, the observer ends
    // with the view.
    m_bindings += c->visibleRows.onChange([this](const auto& change) {
        if (change.kind != fw::RxChangeKind::Reset)
            return;
        // The new list may be shorter, so it starts at its first page. Setting 0 on page 0 changes
        // nothing, which is why the counter is raised as well: its value differs each time and
        // brings the redraw.
        m_page.set(0);
        m_lists.set(m_lists.value() + 1);
    });
}

PhoneStockInView::~PhoneStockInView() = default;

void PhoneStockInView::fillCards(QVBoxLayout* into, QWidget* holder)
{
    StockInController* c = m_controller.get();
    const auto& rows = c->visibleRows.value();
    const int pages = rows.empty() ? 1 : int((rows.size() - 1) / kPageSize) + 1;
    // Keeps the page inside the rows that exist now, whatever m_page still holds; `pages` is at
    // least 1, so the upper bound is never negative.
    const int page = std::clamp(m_page.value(), 0, pages - 1);
    // The same columns as the desktop grid, so one inventory profile decides both.
    std::vector<StockInColumnDef> inputs;
    // Only columns with a field kind get through, which is what allows the optional from
    // phoneStockInFieldFor to be dereferenced unchecked further down.
    for (const auto& col : c->columns())
        if (col.isInput && phoneStockInFieldFor(col.key))
            inputs.push_back(col);
    const bool prices = c->mayChangeSellingPrices();
    // The last page may be short: with ten to a page, page 2 of 27 rows runs from index 20 up to
    // min(27, 30), so 20 to 26.
    for (size_t i = size_t(page * kPageSize); i < std::min(rows.size(), size_t((page + 1) * kPageSize)); ++i) {
        const StockInGridRow& r = rows[i];
        QFrame* card = kit::listing_card::plain(holder);
        card->setObjectName(QStringLiteral("phoneStockInCard"));
        auto* g = new QGridLayout(card);
        g->setContentsMargins(12, 10, 12, 10);
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(6);
        g->addWidget(kit::listing_card::text(r.name, theme::TextRole::BodyStrong, card), 0, 0, 1, 3);
        g->addWidget(kit::listing_card::muted(QStringLiteral("In stock: %1 %2").arg(r.availableQty).arg(r.unit),
                                              theme::TextRole::Label, card),
                     1, 0, 1, 3);
        // Copied for the closures below: `r` refers into the controller's list, whose rows are
        // replaced while the card is in use, so handlers look the row up again by id.
        const QString id = r.productId;
        QHash<QString, QLineEdit*> fields;
        // Counts the fields placed, not the columns passed, so a skipped batch field leaves no
        // gap. Three go in a row below the two text lines: at = 4 lands in grid row 2 + 4 / 3 = 3,
        // column 4 % 3 = 1.
        int at = 0;
        for (const auto& col : inputs) {
            // A product whose type takes no batch number has no batch field.
            if (col.key == QLatin1String("batchNumber") && !r.takesBatch)
                continue;
            const PhoneStockInFieldKind kind = *phoneStockInFieldFor(col.key);
            auto* field = new QLineEdit(phoneStockInCellText(r, col.key), card);
            field->setObjectName(QString::fromLatin1(kind.prefix) + id);
            field->setPlaceholderText(QString::fromUtf8(kind.hint));
            field->setMinimumHeight(36);
            if (col.key == QLatin1String("addNewQty"))
                field->setValidator(new QIntValidator(0, 999999, field));
            // Without the right to change selling prices the field still shows the price but takes
            // no typing.
            if (col.key == QLatin1String("newProductPrice"))
                field->setReadOnly(!prices);
            if (col.key == QLatin1String("expiryDate")) {
                field->setReadOnly(true);
                field->setCursor(Qt::PointingHandCursor);
                // The calendar is open for a while, and a redraw in that time deletes this field;
                // the guarded pointer then turns null and the text is not written.
                QPointer<QLineEdit> shown(field);
                // The coroutine takes its values as parameters and captures nothing: parameters
                // are copied into the coroutine's frame, while the captures of a temporary lambda
                // would be gone after the first suspension. The shared controller pointer keeps
                // the controller alive until the pick is over.
                auto pick = [this, id, shown] {
                    fw::spawn(
                        [](std::shared_ptr<StockInController> c, QString id, QPointer<QLineEdit> shown) -> QCoro::Task<void> {
                            co_await stock_in::pickExpiry(c, id);
                            // Shows whatever the row holds after the pick. If the date was left as
                            // it was, the same text is simply set again.
                            for (const auto& row : c->visibleRows.value())
                                if (shown && row.productId == id)
                                    shown->setText(stock_in::expiryCellText(row.expiry));
                        }(m_controller, id, shown),
                        QStringLiteral("stockIn.phone.expiry"));
                };
                // The icon is a second way to the same pick, beside the tap and Space handled by
                // TapToPick. The connection has the field as its context and ends with it.
                QAction* calendar = field->addAction(
                    QIcon(materialicons::pixmap(MaterialIcon::calendarToday, 18, AppColors::instance().shade600)),
                    QLineEdit::TrailingPosition);
                connect(calendar, &QAction::triggered, field, pick);
                new TapToPick(field, pick);
            } else {
                // The expiry field stays out of this map, so it gets no typing handler; its value
                // goes through pickExpiry alone.
                fields.insert(col.key, field);
            }
            // The caption stays when the field is filled.
            auto* box = new QWidget(card);
            auto* v = new QVBoxLayout(box);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(2);
            QLabel* caption = kit::listing_card::muted(col.label, theme::TextRole::Caption, box, 600);
            caption->setObjectName(QStringLiteral("caption_") + field->objectName());
            v->addWidget(caption);
            v->addWidget(field);
            g->addWidget(box, 2 + at / 3, at % 3);
            ++at;
        }
        // The typed cost is kept; the other one follows for display only.
        auto follow = [c, id, fields] {
            for (const auto& row : c->visibleRows.value())
                if (row.productId == id) {
                    // A cost column the profile leaves out is missing from the map, and value()
                    // then gives a null pointer, which is skipped.
                    if (QLineEdit* unit = fields.value(QStringLiteral("purchaseUnitCost")))
                        unit->setText(row.unitCost);
                    if (QLineEdit* total = fields.value(QStringLiteral("totalPrice")))
                        total->setText(row.totalCost);
                }
        };
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            const QString key = it.key();
            QLineEdit* field = it.value();
            // textEdited fires for the user's typing only, not for setText. With textChanged, the
            // texts written by follow() would come back into setCell as if they had been typed.
            connect(field, &QLineEdit::textEdited, this, [c, id, key, field, follow](const QString& t) {
                // Comes first, because follow() reads the cost the controller has worked out from
                // this very text.
                c->setCell(id, key, t);
                // The field being typed in keeps its text; only the worked-out cost changes.
                const QString kept = field->text();
                // follow() may rewrite the field being typed in, and setText moves the cursor to
                // the end. Text and cursor are therefore saved and put back, so that typing in the
                // middle of "1234" goes on in the middle.
                const int cursor = field->cursorPosition();
                follow();
                field->setText(kept);
                field->setCursorPosition(cursor);
            });
        }
        into->addWidget(card);
    }
}

void PhoneStockInView::goToSupplierStep()
{
    // validateItems gives the text of the refusal or nothing; a refusal is shown as a toast and
    // leaves the page with its typed values as it is.
    if (const auto refusal = m_controller->validateItems()) {
        fw::toastError(*refusal);
        return;
    }
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    QPointer<PhoneStockInView> self(this);
    // The shared controller itself is passed, not a copy of the items, so both pages work on one
    // stock-in. The argument holds a std::shared_ptr<StockInController>, and its reader has to ask
    // for exactly that type.
    auto opened =
        navigator->toNamed(Routes::CREATE_UPDATE_INVENTORY_SELECT_VENDOR, fw::ArgMap{{QStringLiteral("stockIn"), m_controller}});
    // Runs on after this function has returned, so view and result go in as parameters that the
    // coroutine keeps; the view is a guarded pointer since it may be closed while the supplier
    // step is open.
    fw::spawn(
        [](QPointer<PhoneStockInView> view, fw::RouteResult result) -> QCoro::Task<void> {
            const std::any value = co_await std::move(result);
            // The pointer form of any_cast gives null for an empty value or another type instead
            // of throwing, so leaving the supplier step without a result counts as not stored.
            const bool* stored = std::any_cast<bool>(&value);
            // Going back from the supplier step keeps every typed value here.
            if (!view || !stored || !*stored)
                co_return;
            // Passes the success on as this page's own result, and only where there is a page
            // underneath to return to.
            if (fw::Navigator* nav = fw::Navigator::root(); nav && nav->canPop())
                nav->back(std::any(true));
        }(self, std::move(opened)),
        QStringLiteral("stockIn.phone.supplierStep"));
}
