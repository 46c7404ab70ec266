/*
 * Lays the option screen out as app bar, search field, list and confirm button, and keeps it in
 * step with the controller through subscriptions. Typing goes to the controller's filter, which
 * publishes a new set of shown options, and that rebuilds the rows. A tap goes from the row to the
 * controller, which publishes new marks, and that merely repaints the rows. Rows hold no mark of
 * their own; they ask the controller each time they paint.
 */
#include "app/modules/options/shared/views/select_list_option_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/modules/options/shared/controllers/select_list_option_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_state.h"
#include "framework/route_context.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace select_list_option_view {

qreal len(qreal design)
{
    return customSizeScaler(design);
}

// One option: a card with the option icon, the label, the description under it when there is
// one, and the round marker at the end; marked, it takes a primary border and tint and a filled marker with a check.
class OptionRow final : public QWidget {
public:
    // The row keeps its own copy of the option, so it does not depend on the list in shownOptions,
    // which each search replaces, and it shares ownership of the controller it calls on a tap.
    OptionRow(DropDown option, std::shared_ptr<SelectListOptionController> controller, QWidget* parent)
        : QWidget(parent),
          m_option(std::move(option)),
          m_controller(std::move(controller))
    {
        setObjectName(QStringLiteral("selectOptionRow_") + m_option.id);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The height is fixed in advance from whether there is a description: 56 design units for
        // the label alone, 74 with the second line.
        setFixedHeight(qRound(len(m_option.description.isEmpty() ? 56 : 74)));
    }

protected:
    // Accepting the left press is what makes Qt deliver the matching release to this row. Presses
    // of other buttons are left unaccepted and pass on to the parent.
    void mousePressEvent(QMouseEvent* event) override { event->setAccepted(event->button() == Qt::LeftButton); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The tap counts on release and inside the row, so a user can cancel it by dragging off
        // before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_controller->toggleSelectedItem(m_option); // the view rebuilds the marks, not this row
    }
    void paintEvent(QPaintEvent*) override
    {
        const AppColors& colours = AppColors::instance();
        // Read at paint time, which is why a plain update() is enough to show a changed mark.
        const bool marked = m_controller->isMarked(m_option.id);
        const QColor primary = AppColors::primary();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps a one-pixel border on whole pixels and inside the widget,
        // where it would otherwise be cut at the edges.
        const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(marked ? primary : colours.borderSoft, marked ? 1.5 : 1));
        p.setBrush(marked ? colourAtOpacity(primary, 0.08) : colours.cardSurface);
        p.drawRoundedRect(card, len(12), len(12));

        const qreal side = len(22);
        const QRectF marker(card.right() - len(16) - side, card.center().y() - side / 2, side, side);
        const qreal icon = len(24);
        p.drawPixmap(QRectF(len(16), card.center().y() - icon / 2, icon, icon).toRect(),
                     materialicons::pixmap(MaterialIcon::list, int(icon), primary, devicePixelRatioF()));
        const qreal textLeft = len(16) + icon + len(12);
        // The label gets what is left between the icon and the marker. At a scale of 1 and a row
        // 360 wide, the marker starts at 321.5 and the text at 52, so the width is 321.5 - 12 - 52
        // = 257.5; longer text is elided to it.
        const qreal textWidth = marker.left() - len(12) - textLeft;
        const TextStyle labelStyle{ThemeState::instance().isDark().value() ? QColor(0xF1F5F9) : QColor(0x0F172A), 600, len(15)};
        const QFont labelFont = labelStyle.font();
        const QFontMetricsF labelMetrics(labelFont);
        const bool described = !m_option.description.isEmpty();
        const QFont descriptionFont = TextStyle{QColor(0x64748B), 400, len(13)}.font();
        const QFontMetricsF descriptionMetrics(descriptionFont);
        // Label and description are centred as one block, so a row without a description has its
        // label in the middle of the card.
        const qreal block = labelMetrics.height() + (described ? len(4) + descriptionMetrics.height() : 0);
        qreal y = card.center().y() - block / 2;
        p.setFont(labelFont);
        p.setPen(labelStyle.color);
        p.drawText(QRectF(textLeft, y, textWidth, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   labelMetrics.elidedText(m_option.label, Qt::ElideRight, textWidth));
        if (described) {
            y += labelMetrics.height() + len(4);
            p.setFont(descriptionFont);
            p.setPen(QColor(0x64748B));
            p.drawText(QRectF(textLeft, y, textWidth, descriptionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       descriptionMetrics.elidedText(m_option.description, Qt::ElideRight, textWidth));
        }

        p.setPen(QPen(marked ? primary : colours.borderStrong, 1.5));
        p.setBrush(marked ? primary : QColor(Qt::transparent));
        p.drawEllipse(marker.adjusted(1, 1, -1, -1));
        if (marked) {
            QPainterPath tick;
            // The check's points are fractions of the marker's side, so it keeps its shape at any
            // scale.
            tick.moveTo(marker.left() + side * 0.28, marker.top() + side * 0.52);
            tick.lineTo(marker.left() + side * 0.44, marker.top() + side * 0.68);
            tick.lineTo(marker.left() + side * 0.74, marker.top() + side * 0.36);
            p.setPen(QPen(Qt::white, len(2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
    }

private:
    DropDown m_option;
    std::shared_ptr<SelectListOptionController> m_controller;
};

} // namespace select_list_option_view

namespace slov = select_list_option_view;

SelectListOptionView::SelectListOptionView(std::shared_ptr<SelectListOptionController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("selectListOptionView"), parent)
{
    // The constructor's parameter has already been moved into the base, so the controller has to
    // be read back from m_controller.
    SelectListOptionController* c = m_controller.get();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new CustomAppBarCustom([c] { c->handleBack(); }, TranslationKeys::textSelectAnOption(), {}, this);
    bar->setObjectName(QStringLiteral("selectOptionAppBar"));
    column->addWidget(bar);

    auto* body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body);
    const int side = qRound(slov::len(16));
    bodyColumn->setContentsMargins(side, side, side, side);
    bodyColumn->setSpacing(qRound(slov::len(12)));
    kit::SearchFieldOptions search;
    search.name = QStringLiteral("selectOptionSearch");
    search.hintText = TranslationKeys::textSearch();
    search.onChanged = [c](const QString& text) { c->filterList(text); };
    // The field is tied to the controller's searchText, while the filtering itself runs from
    // onChanged.
    bodyColumn->addWidget(new kit::CustomSearchField(&c->searchText, std::move(search), body));

    QScrollArea* scroll = transparentScrollArea(QStringLiteral("selectOptionScroll"), body);
    m_scroll = scroll;
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget;
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, qRound(slov::len(6)), 0, qRound(slov::len(6)));
    m_rows->setSpacing(qRound(slov::len(8)));
    scroll->setWidget(m_list);
    // This has to follow setWidget, because QScrollArea turns the background fill on for the
    // widget it is given.
    m_list->setAutoFillBackground(false);
    bodyColumn->addWidget(scroll, 1);
    m_empty = new CustomNoRecord(CustomNoRecord::defaultTitle(), CustomNoRecord::defaultSubtitle(), body);
    m_empty->setObjectName(QStringLiteral("selectOptionEmpty"));
    // The empty state has the same stretch as the scroll area; rebuildRows shows one of the two at
    // a time, and that one fills the space above the button.
    bodyColumn->addWidget(m_empty, 1);

    CustomButtonOptions selectLook;
    selectLook.buttonHeight = qRound(slov::len(50));
    auto* select = new CustomButtonNew(
        TranslationKeys::textSelect(), [c] { c->handleSelection(); }, selectLook, body);
    select->setObjectName(QStringLiteral("selectOptionButton"));
    bodyColumn->addWidget(select);
    column->addWidget(body, 1);

    m_bindings += c->shownOptions.subscribe([this](const std::vector<DropDown>&) { rebuildRows(); });
    // A change of marks repaints the existing rows and keeps them in place, so the row being
    // tapped is not replaced and the scroll position is not disturbed. The search covers direct
    // children only, as rows are parented straight to m_list.
    m_bindings += c->markedIds.subscribe([this](const QStringList&) {
        for (QWidget* row : m_list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            row->update();
    });
    // Rows look up their colours while painting, so a theme change needs a repaint and no rebuild.
    m_bindings += ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    // The controller filled shownOptions in its constructor, before this view subscribed, so the
    // first set of rows is built by hand.
    rebuildRows();
}

void SelectListOptionView::rebuildRows()
{
    // takeAt hands over the layout item but not its widget, so both are disposed of separately.
    // The stretch at the end is an item without a widget, hence the null test.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // deleteLater acts only once control is back in the event loop; without hiding, the
            // old row would stay visible over the new ones until then.
            w->hide();
            w->deleteLater(); // a row may be rebuilt away from inside its own tap
        }
        delete item;
    }
    const std::vector<DropDown>& shown = m_controller->shownOptions.value();
    for (const DropDown& option : shown)
        m_rows->addWidget(new slov::OptionRow(option, m_controller, m_list));
    // The trailing stretch takes up spare height, so a short list stays at the top instead of
    // spreading out.
    m_rows->addStretch(1);
    const bool empty = shown.empty();
    m_empty->setVisible(empty);
    m_scroll->setVisible(!empty);
}
