#include "app/custom_widgets/visuals/business_list_parts.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/visuals/business_row_delegate.h"
#include "app/custom_widgets/visuals/material_icon.h"
#include "app/shell/theme/custom_font_style.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QListView>

#include <utility>

namespace business_list {

namespace {
constexpr auto kRefreshGlyph = static_cast<MaterialIcon>(0xe5d5);
}

CustomAppBarCustom* appBarWithRefresh(const QString& title, const QString& namePrefix, std::function<void()> onBack,
                                      std::function<void()> onRefresh, QWidget* parent)
{
    const int iconSize = qRound(customSizeScaler(18));
    CustomButtonOptions refreshOptions;
    refreshOptions.buttonPadding = QMargins(12, 6, 12, 6);
    refreshOptions.icon = QIcon(materialicons::pixmap(kRefreshGlyph, iconSize, Qt::white, 2.0));
    refreshOptions.iconSize = iconSize;
    refreshOptions.iconPadding = QMargins(0, 0, 6, 0);
    refreshOptions.expandWidth = false;
    auto* refresh = new CustomButtonNew(TranslationKeys::textRestart(), std::move(onRefresh), refreshOptions);
    refresh->setObjectName(namePrefix + QStringLiteral("Refresh"));
    CustomAppBarOptions barOptions;
    barOptions.actions = {refresh};
    auto* bar = new CustomAppBarCustom(std::move(onBack), title, std::move(barOptions), parent);
    bar->setObjectName(namePrefix + QStringLiteral("AppBar"));
    return bar;
}

void setUpListView(QListView* list, QObject* viewportFilter)
{
    list->setUniformItemSizes(false);
    list->setResizeMode(QListView::Adjust);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->viewport()->setAutoFillBackground(false);
    list->viewport()->setAttribute(Qt::WA_Hover);
    list->viewport()->installEventFilter(viewportFilter);
}

const Business* businessOnCard(const QListView* list, const QPoint& point, QModelIndex* index)
{
    const QModelIndex at = list->indexAt(point);
    if (!at.isValid() || !BusinessRowDelegate::cardRect(list->visualRect(at)).contains(point))
        return nullptr;
    if (index)
        *index = at;
    return BusinessRowDelegate::businessAt(at);
}

void CardTap::press(const QListView* list, const QMouseEvent* event)
{
    QModelIndex index;
    m_pressed = event->button() == Qt::LeftButton && businessOnCard(list, event->position().toPoint(), &index)
        ? QPersistentModelIndex(index)
        : QPersistentModelIndex();
}

const Business* CardTap::release(const QListView* list, const QMouseEvent* event)
{
    const QPersistentModelIndex pressed = std::exchange(m_pressed, QPersistentModelIndex());
    if (event->button() != Qt::LeftButton || !pressed.isValid())
        return nullptr;
    QModelIndex index;
    const Business* business = businessOnCard(list, event->position().toPoint(), &index);
    return business && index == QModelIndex(pressed) ? business : nullptr;
}

} // namespace business_list
