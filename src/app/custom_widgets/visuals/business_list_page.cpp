/*
 * Builds the page around one list view: a model follows the full list, a proxy lets through the
 * ids held in m_shownIds, and a kit listing page arranges search, placeholder, rows and footer. A
 * change of the shown list goes through filterRows, which compares the ids and refilters when they
 * differ. Mouse events of the viewport arrive in eventFilter, where CardTap pairs press and
 * release before onTap is called. The list must go before the models it shows, which the
 * destructor sees to.
 */
#include "app/custom_widgets/visuals/business_list_page.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/visuals/shimmer_business_item.h"
#include "app/models/business.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "framework/list_model.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QListView>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace business_list {

namespace {

// The list asks for the height of its rows, up to the bound a scroll area puts on its content, so
// a large-screen pop-up fits a short list without scrolling. Rows are measured at the list's
// whole width, so a scroll bar coming or going does not change what it asks for.
class RowSizedListView final : public QListView {
public:
    RowSizedListView(QWidget* parent, bool sizeToRows) : QListView(parent), m_sizeToRows(sizeToRows) {}
    // The pointer kept here serves measuring alone; while it is null, sizeHint counts no rows.
    void setRowDelegate(BusinessRowDelegate* delegate) { m_rows = delegate; }

    QSize sizeHint() const override
    {
        if (!m_sizeToRows)
            return QListView::sizeHint();
        // With a font height of 16 the bound is 384. Rows of 100 end the loop after four (400) and
        // the hint is cut to 384, so a long list is not measured to its end.
        const int bound = 24 * fontMetrics().height();
        const QAbstractItemModel* rows = model();
        const int width = this->width() - 2 * frameWidth();
        int height = 0;
        for (int r = 0; m_rows && rows && r < rows->rowCount() && height < bound; ++r)
            height += m_rows->heightAt(rows->index(r, 0), width);
        // The last row's gap is part of the list's bottom margin.
        if (height > 0)
            height += qRound(customSizeScaler(16 - business_row::kRowGap));
        return {QListView::sizeHint().width(), std::min(height + 2 * frameWidth(), bound)};
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QListView::resizeEvent(event);
        // Row heights depend on the width, so a new width needs a new hint; a change of height
        // alone does not.
        if (m_sizeToRows && event->oldSize().width() != event->size().width())
            updateGeometry();
    }

private:
    bool m_sizeToRows;
    BusinessRowDelegate* m_rows = nullptr;
};

} // namespace

// `all` and `shown` are used without a null check, and `shown` is read again on later changes, so
// it must outlive the page. `loading` may be null, which counts as not loading.
Page::Page(PageOptions options, QWidget* parent) : QWidget(parent), m_options(std::move(options))
{
    setObjectName(m_options.objectName);
    const QString& names = m_options.names;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_model = std::make_unique<fw::ListModel<Business>>([](const Business& b) { return QVariant(b.name); });
    m_model->follow(*m_options.all, [](const Business& b) { return b.id; });
    m_proxy = std::make_unique<fw::RowProxy<Business>>();
    m_proxy->setSourceModel(m_model.get());
    // The predicate reads the member set, so m_shownIds has to be replaced before refilter() runs.
    // Until the first filterRows the set is empty and no row passes.
    m_proxy->setPredicate([this](const Business& b) { return m_shownIds.contains(b.id); });

    const int side = qRound(customSizeScaler(16));
    kit::ListingPageOptions o;
    o.names = names;
    o.title = m_options.title;
    o.onBack = m_options.onBack;
    o.onRefresh = m_options.onRefresh ? m_options.onRefresh : [] {};
    o.contentMargins = QMargins(side, side, side, 0);
    o.spacing = qRound(customSizeScaler(14));
    o.searchBinding = m_options.search;
    o.searchPlaceholder = TranslationKeys::textSearch();
    o.onSearch = m_options.onSearch;
    o.isLoading = [loading = m_options.loading] { return loading && loading->value(); };
    // Asks the shown list, not the full one, so a search without a match counts as empty too.
    o.isEmpty = [shown = m_options.shown] { return shown->empty(); };
    o.skeleton = [](QWidget* holder) { return new ShimmerBusinessItem(holder); };
    o.skeletonOverRowView = true;
    o.rowView = [this, names](QWidget* holder) -> QWidget* {
        auto* listView = new RowSizedListView(holder, m_options.sizeToRows);
        m_list = listView;
        m_list->setObjectName(names + QStringLiteral("List"));
        m_delegate = new BusinessRowDelegate(m_list, m_options.isSelected, m_options.canTap, m_options.look);
        listView->setRowDelegate(m_delegate);
        fw::setUpRowView(m_list, m_proxy.get(), m_delegate);
        setUpListView(m_list, this);
        // Without tracking, moves arrive only while a button is held, and the cursor would not
        // follow a free pointer.
        if (m_options.handCursor)
            m_list->viewport()->setMouseTracking(true);
        return m_list;
    };
    o.emptyView = [](QWidget* holder) -> QWidget* {
        return new CustomNoRecord(CustomNoRecord::defaultTitle(), CustomNoRecord::defaultSubtitle(), holder);
    };
    o.sizeToRows = m_options.sizeToRows;
    o.footer = m_options.footer;
    if (o.footer)
        o.footer->margins = QMargins(side, qRound(customSizeScaler(10)), side, side);
    o.watchBody = [loading = m_options.loading, shown = m_options.shown](fw::Region& body) {
        if (loading)
            body.watch(*loading);
        body.watch(*shown);
    };
    column->addWidget(kit::listingPage(std::move(o), this));

    m_bindings += m_options.shown->subscribe([this](const std::vector<Business>&) { filterRows(); });
    m_bindings += ThemeState::instance().isDark().subscribe([this](const bool&) { restyle(); });
    // filterRows uses m_list unchecked, so the row view has to exist by now. When nothing is shown
    // yet, both orders are empty and this just repaints.
    filterRows();
}

// Members are destroyed before QWidget deletes its children, so a list left to its parent would
// outlive the proxy and the model. m_list is nulled before the delete, so eventFilter takes its
// early exit for events that arrive meanwhile.
Page::~Page()
{
    // The list goes before the models it shows.
    m_bindings.clear();
    delete std::exchange(m_list, nullptr);
}

void Page::restyle()
{
    m_list->viewport()->update();
    // canTap may answer differently by now, so the cursor is worked out again for a pointer that
    // has not moved.
    if (m_options.handCursor)
        updateCursor(m_pointer);
}

void Page::filterRows()
{
    QStringList order;
    order.reserve(qsizetype(m_options.shown->size()));
    for (const Business& business : *m_options.shown)
        order << business.id;
    // Order counts: going from a, b to b, a is a change and scrolls to the top, while new data
    // under the same ids in the same order just repaints.
    if (order == m_shownOrder) {
        m_list->viewport()->update(); // the same rows, asked to redraw
        return;
    }
    m_shownOrder = order;
    m_shownIds = QSet<QString>(order.begin(), order.end());
    m_proxy->refilter();
    m_list->scrollToTop();
    // With sizeToRows the size hint depends on the rows, so the layout has to ask for it again.
    m_list->updateGeometry();
}

void Page::updateCursor(const QPoint& point)
{
    const Business* business = businessOnCard(m_list, point);
    const bool tappable = business && (!m_options.canTap || m_options.canTap(*business));
    m_list->viewport()->setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool Page::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_list || watched != m_list->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        if (m_options.handCursor) {
            m_pointer = static_cast<QMouseEvent*>(event)->position().toPoint();
            updateCursor(m_pointer);
        }
        break;
    // This point lies outside the viewport, so a later restyle finds no card there and sets the
    // arrow.
    case QEvent::Leave: m_pointer = QPoint(-1, -1); break;
    case QEvent::MouseButtonPress: m_tap.press(m_list, static_cast<QMouseEvent*>(event)); break;
    case QEvent::MouseButtonRelease: {
        const Business* business = m_tap.release(m_list, static_cast<QMouseEvent*>(event));
        // The handler gets a copy, because it may change the list and so invalidate the row this
        // pointer refers to.
        if (business && (!m_options.canTap || m_options.canTap(*business)) && m_options.onTap)
            m_options.onTap(Business(*business));
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace business_list
