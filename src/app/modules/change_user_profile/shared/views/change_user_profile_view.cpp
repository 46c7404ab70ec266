#include "app/modules/change_user_profile/shared/views/change_user_profile_view.h"

#include "app/shell/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/visuals/material_icon.h"
#include "app/modules/change_user_profile/shared/controllers/change_user_profile_controller.h"
#include "app/custom_widgets/visuals/business_list_parts.h"
#include "app/custom_widgets/visuals/business_row_delegate.h"
#include "app/custom_widgets/visuals/shimmer_business_item.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/list_model.h"
#include "framework/route_context.h"
#include "app/shell/theme/theme_state.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QListView>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace change_profile_view {

// Glyphs of the icon font the kit's list does not name.
constexpr auto kChangeGlyph = static_cast<MaterialIcon>(0xe2e7);

QIcon glyphIcon(MaterialIcon glyph, int size, const QColor& colour)
{
    return QIcon(materialicons::pixmap(glyph, size, colour, 2.0));
}

// The list asks for the height of its rows, up to the bound a scroll area puts on its content, so
// the large-screen pop-up fits a short list without scrolling. Rows are measured at the list's
// whole width, so a scroll bar coming or going does not change what it asks for.
class BusinessListView final : public QListView {
public:
    explicit BusinessListView(QWidget* parent) : QListView(parent) {}
    void setRowDelegate(BusinessRowDelegate* delegate) { m_rows = delegate; }

    QSize sizeHint() const override
    {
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
        if (event->oldSize().width() != event->size().width())
            updateGeometry();
    }

private:
    BusinessRowDelegate* m_rows = nullptr;
};

} // namespace change_profile_view

ChangeUserProfileView::ChangeUserProfileView(std::shared_ptr<ChangeUserProfileController> controller, bool largeScreen,
                                             QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_largeScreen(largeScreen)
{
    setObjectName(QStringLiteral("changeUserProfileView"));
    const auto c = m_controller;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = business_list::appBarWithRefresh(
        TranslationKeys::textChangeProfile(), QStringLiteral("changeProfile"),
        [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("changeProfile.back"), std::any{}); },
        [c] { fw::spawnHeld(c, &ChangeUserProfileController::fetchDataFromServer, QStringLiteral("changeProfile.refresh")); },
        this);
    column->addWidget(bar);

    auto* body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body);
    const int side = qRound(customSizeScaler(16));
    bodyColumn->setContentsMargins(side, side, side, 0);
    bodyColumn->setSpacing(qRound(customSizeScaler(14)));
    kit::SearchFieldOptions searchOptions;
    searchOptions.name = QStringLiteral("changeProfileSearch");
    searchOptions.hintText = TranslationKeys::textSearch();
    searchOptions.isLoading = c->isLoading.value();
    searchOptions.onChanged = [raw = c.get()](const QString& text) { raw->filterList(text); };
    m_search = new kit::CustomSearchField(&c->searchController, std::move(searchOptions), body);
    bodyColumn->addWidget(m_search);

    m_shimmer = new ShimmerBusinessItem(body);
    bodyColumn->addWidget(m_shimmer);

    m_model = std::make_unique<fw::ListModel<Business>>([](const Business& b) { return QVariant(b.name); });
    m_model->follow(c->profiles, [](const Business& b) { return b.id; });
    m_proxy = std::make_unique<fw::RowProxy<Business>>();
    m_proxy->setSourceModel(m_model.get());
    m_proxy->setPredicate([this](const Business& b) { return m_shownIds.contains(b.id); });
    auto* listView = new change_profile_view::BusinessListView(body);
    m_list = listView;
    m_list->setObjectName(QStringLiteral("changeProfileList"));
    const bool large = m_largeScreen;
    m_delegate = new BusinessRowDelegate(
        m_list,
        [raw = c.get()](const Business& b) {
            return !raw->selectedProfileId.value().isEmpty() && b.id == raw->selectedProfileId.value();
        },
        [raw = c.get(), large](const Business& b) { return raw->canTapItem(b, large); });
    listView->setRowDelegate(m_delegate);
    fw::setUpRowView(m_list, m_proxy.get(), m_delegate);
    business_list::setUpListView(m_list, this);
    m_list->viewport()->setMouseTracking(true);
    bodyColumn->addWidget(m_list, 1);

    m_empty = new CustomNoRecord(CustomNoRecord::defaultTitle(), CustomNoRecord::defaultSubtitle(), body);
    m_empty->setObjectName(QStringLiteral("changeProfileEmpty"));
    bodyColumn->addWidget(m_empty, 1);
    bodyColumn->addStretch(0);
    column->addWidget(body, 1);

    if (!m_largeScreen) {
        m_footer = new QWidget(this);
        m_footer->setObjectName(QStringLiteral("changeProfileFooter"));
        auto* footerRow = new QVBoxLayout(m_footer);
        footerRow->setContentsMargins(side, qRound(customSizeScaler(10)), side, side);
        CustomButtonOptions options;
        options.icon = change_profile_view::glyphIcon(change_profile_view::kChangeGlyph, qRound(customSizeScaler(20)), Qt::white);
        options.iconSize = qRound(customSizeScaler(20));
        options.iconPadding = QMargins(0, 0, 8, 0);
        options.buttonHeight = qRound(customSizeScaler(50));
        auto* button = new CustomButtonNew(
            TranslationKeys::textSetAsDefault(),
            [c] {
                fw::spawnHeld(c, &ChangeUserProfileController::handleDefaultSelection,
                              QStringLiteral("changeProfile.setAsDefault"));
            },
            options, m_footer);
        button->setObjectName(QStringLiteral("changeProfileSetAsDefault"));
        footerRow->addWidget(button);
        column->addWidget(m_footer);
    }

    m_bindings += c->isLoading.subscribe([this](const bool& loading) {
        m_search->setLoading(loading);
        showContent();
    });
    m_bindings += c->shownProfiles.subscribe([this](const std::vector<Business>&) {
        filterRows();
        showContent();
    });
    const auto restyle = [this] {
        m_list->viewport()->update();
        updateCursor(m_pointer);
    };
    m_bindings += c->selectedProfileId.subscribe([restyle](const QString&) { restyle(); });
    m_bindings += c->isSwitching.subscribe([restyle](const bool&) { restyle(); });
    m_bindings += ThemeState::instance().isDark().subscribe([restyle](const bool&) { restyle(); });
    filterRows();
    showContent();
}

QWidget* ChangeUserProfileView::page(const fw::RouteContext& ctx)
{
    return new ChangeUserProfileView(ctx.find<ChangeUserProfileController>(), AppPlateform::isWebOrDesktopPlateform);
}

ChangeUserProfileView::~ChangeUserProfileView()
{
    // The list goes before the models it shows.
    m_bindings.clear();
    delete std::exchange(m_list, nullptr);
}

void ChangeUserProfileView::showContent()
{
    const bool loading = m_controller->isLoading.value();
    const bool any = !m_controller->shownProfiles.empty();
    m_shimmer->setVisible(loading);
    m_list->setVisible(!loading && any);
    m_empty->setVisible(!loading && !any);
    if (m_footer)
        m_footer->setVisible(!loading);
}

void ChangeUserProfileView::filterRows()
{
    QStringList order;
    order.reserve(qsizetype(m_controller->shownProfiles.size()));
    for (const Business& business : m_controller->shownProfiles)
        order << business.id;
    if (order == m_shownOrder) {
        m_list->viewport()->update(); // the same rows, asked to redraw
        return;
    }
    m_shownOrder = order;
    m_shownIds = QSet<QString>(order.begin(), order.end());
    m_proxy->refilter();
    m_list->scrollToTop();
    m_list->updateGeometry();
}

void ChangeUserProfileView::updateCursor(const QPoint& point)
{
    const Business* business = business_list::businessOnCard(m_list, point);
    const bool tappable = business && m_controller->canTapItem(*business, m_largeScreen);
    m_list->viewport()->setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool ChangeUserProfileView::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_list || watched != m_list->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        m_pointer = static_cast<QMouseEvent*>(event)->position().toPoint();
        updateCursor(m_pointer);
        break;
    case QEvent::Leave: m_pointer = QPoint(-1, -1); break;
    case QEvent::MouseButtonPress: m_tap.press(m_list, static_cast<QMouseEvent*>(event)); break;
    case QEvent::MouseButtonRelease: {
        const Business* business = m_tap.release(m_list, static_cast<QMouseEvent*>(event));
        if (business && m_controller->canTapItem(*business, m_largeScreen))
            fw::spawnHeld(m_controller, &ChangeUserProfileController::tapItem, QStringLiteral("changeProfile.tap"),
                          Business(*business), m_largeScreen);
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
