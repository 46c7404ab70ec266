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
#include "app/modules/change_user_profile/shared/widgets/business_item.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "app/shell/theme/theme_state.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace change_profile_view {

// Glyphs of the icon font the kit's list does not name.
constexpr auto kRefreshGlyph = static_cast<MaterialIcon>(0xe5d5);
constexpr auto kChangeGlyph = static_cast<MaterialIcon>(0xe2e7);

QIcon glyphIcon(MaterialIcon glyph, int size, const QColor& colour)
{
    return QIcon(materialicons::pixmap(glyph, size, colour, 2.0));
}

// What a row shows of a business: a row is made again only when this changes.
QString rowKey(const Business& b)
{
    return QStringList{b.id, b.name, b.imageUrl, b.status, b.addressInfo.address, b.orgaCode, b.locaCode}.join(QChar(0x1F));
}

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

    const int iconSize = qRound(customSizeScaler(18));
    CustomButtonOptions refreshOptions;
    refreshOptions.buttonPadding = QMargins(12, 6, 12, 6);
    refreshOptions.icon = change_profile_view::glyphIcon(change_profile_view::kRefreshGlyph, iconSize, Qt::white);
    refreshOptions.iconSize = iconSize;
    refreshOptions.iconPadding = QMargins(0, 0, 6, 0);
    refreshOptions.expandWidth = false;
    auto* refresh = new CustomButtonNew(
        TranslationKeys::textRestart(),
        [c] { fw::spawnHeld(c, &ChangeUserProfileController::fetchDataFromServer, QStringLiteral("changeProfile.refresh")); },
        refreshOptions);
    refresh->setObjectName(QStringLiteral("changeProfileRefresh"));
    CustomAppBarOptions barOptions;
    barOptions.actions = {refresh};
    auto* bar = new CustomAppBarCustom(
        [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("changeProfile.back"), std::any{}); },
        TranslationKeys::textChangeProfile(), std::move(barOptions), this);
    bar->setObjectName(QStringLiteral("changeProfileAppBar"));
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

    m_scroll = new QScrollArea(body);
    m_scroll->setObjectName(QStringLiteral("changeProfileList"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_list = new QWidget;
    m_list->setAutoFillBackground(false);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, side);
    m_listLayout->setSpacing(qRound(customSizeScaler(10)));
    m_listLayout->addStretch();
    m_scroll->setWidget(m_list);
    // More rows as the list nears its end; the range changes once a batch is laid out, which
    // makes the next one while the rows still do not fill the viewport.
    QObject::connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, m_scroll, [this](int) { growRowsIfNeeded(); });
    QObject::connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, m_scroll,
                     [this](int, int) { growRowsIfNeeded(); });
    bodyColumn->addWidget(m_scroll, 1);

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
        rebuildRowsIfChanged();
        showContent();
    });
    m_bindings += c->selectedProfileId.subscribe([this](const QString&) { restyleRows(); });
    m_bindings += c->isSwitching.subscribe([this](const bool&) { restyleRows(); });
    rebuildRowsIfChanged();
    showContent();
}

QWidget* ChangeUserProfileView::page(const fw::RouteContext& ctx)
{
    return new ChangeUserProfileView(ctx.find<ChangeUserProfileController>(), AppPlateform::isWebOrDesktopPlateform);
}

void ChangeUserProfileView::showContent()
{
    const bool loading = m_controller->isLoading.value();
    const bool any = !m_controller->shownProfiles.empty();
    m_shimmer->setVisible(loading);
    m_scroll->setVisible(!loading && any);
    growRowsIfNeeded();
    m_empty->setVisible(!loading && !any);
    if (m_footer)
        m_footer->setVisible(!loading);
}

void ChangeUserProfileView::rebuildRowsIfChanged()
{
    QStringList keys;
    keys.reserve(int(m_controller->shownProfiles.size()));
    for (const Business& business : m_controller->shownProfiles)
        keys << change_profile_view::rowKey(business);
    if (keys == m_rowKeys) {
        restyleRows(); // the same rows, asked to redraw
        return;
    }
    m_rowKeys = keys;
    for (ChangeProfileBusinessItem* row : m_rows) {
        m_listLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    appendRows(kRowBatch);
    m_scroll->verticalScrollBar()->setValue(0);
}

void ChangeUserProfileView::appendRows(int count)
{
    const auto c = m_controller;
    const bool large = m_largeScreen;
    const auto& shown = c->shownProfiles.value();
    const size_t end = std::min(shown.size(), m_rows.size() + size_t(std::max(count, 0)));
    for (size_t i = m_rows.size(); i < end; ++i) {
        const Business& business = shown[i];
        auto* row = new ChangeProfileBusinessItem(
            business,
            [c, business, large] {
                fw::spawnHeld(c, &ChangeUserProfileController::tapItem, QStringLiteral("changeProfile.tap"), business, large);
            },
            m_list);
        m_listLayout->insertWidget(int(i), row);
        m_rows.push_back(row);
    }
    restyleRows();
}

void ChangeUserProfileView::growRowsIfNeeded()
{
    if (m_rows.size() >= m_controller->shownProfiles.size() || !m_scroll->isVisible())
        return;
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    // Within one viewport of the end (or nothing to scroll yet): make the next batch.
    if (bar->maximum() - bar->value() <= m_scroll->viewport()->height())
        appendRows(kRowBatch);
}

void ChangeUserProfileView::restyleRows()
{
    const QString selected = m_controller->selectedProfileId.value();
    const auto& shown = m_controller->shownProfiles.value();
    for (size_t i = 0; i < m_rows.size() && i < shown.size(); ++i)
        m_rows[i]->setState(!selected.isEmpty() && shown[i].id == selected, m_controller->canTapItem(shown[i], m_largeScreen));
}
