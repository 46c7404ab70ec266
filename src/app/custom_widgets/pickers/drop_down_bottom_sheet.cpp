/*
 * Lets the user choose from a list of options and hands the choice to the caller's callback. A
 * request's type code leads either to the option-list route, whose result is awaited and unpacked
 * here, or to a compact sheet, which reports through a row callback with nothing awaited. The
 * sheet's panel owns the model, a list view shows it, and a delegate measures and paints the rows.
 * Row heights depend on the card's width and the sheet's height on the rows, so both are worked
 * out again on a resize.
 */
#include "app/custom_widgets/pickers/drop_down_bottom_sheet.h"

#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/dialogs/dialog_observers.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/pickers/picker_style.h"
#include "framework/animation.h"
#include "framework/list_model.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace kit {

using pickers::Glyph;
using pickers::pick;

namespace {

// Each length is rounded on its own, so a sum has to be scaled as a whole: if the scale were 1.3,
// 22 + 16 gives 49, but 22 and 16 scaled apart give 29 + 21 = 50.
int sheetPx(qreal design)
{
    return int(std::lround(customSizeScaler(design)));
}

QFont sheetFont(qreal size, QFont::Weight weight)
{
    QFont font(QStringLiteral("CustomFont"));
    font.setPixelSize(sheetPx(size));
    font.setWeight(weight);
    return font;
}

// The option-list screen shown in a pop-up: the route's own bindings and page, built in the
// pop-up's scope (so each pop-up gets a fresh controller) with the options as its arguments, laid
// out as every screen shown in a pop-up is (a side panel from the right on the desktop).
QCoro::Task<std::any> openOptionListInPopup(fw::Navigator& navigator, std::vector<DropDown> options)
{
    const auto match = navigator.routes().match(kSelectListOptionRoute);
    if (!match || !match->entry) {
        qCWarning(lcUi) << "CustomDropDownBottomSheet: no option-list screen is registered";
        co_return std::any{};
    }
    fw::ArgMap arguments{{kDropDownOptionsArg, std::move(options)}};
    auto withArguments = [arguments](const fw::RouteContext& ctx) {
        fw::RouteContext inner = ctx;
        inner.arguments = arguments;
        return inner;
    };
    ScreenPopupOptions popup;
    popup.name = kSelectListOptionRoute;
    // The factory owns copies of the bindings and the page builder, so it does not lean on the
    // local route match. Bindings run first, with the same arguments, so what they set up is there
    // for the page.
    fw::PageFactory page = [bindings = match->entry->bindings, build = match->entry->page,
                            withArguments](const fw::RouteContext& ctx) -> QWidget* {
        const fw::RouteContext inner = withArguments(ctx);
        for (const fw::Binding& binding : bindings)
            binding(inner);
        return build(inner);
    };
    const fw::DialogHandle handle = showScreenDesignInPopup(std::move(page), std::move(popup));
    const fw::RouteResult result = handle.result();
    std::any value = co_await result;
    co_return value;
}

// The compact sheet, opened without waiting for it.
void openCompactSheet(fw::Navigator& navigator, std::vector<DropDown> options, std::function<void(const DropDown&)> choose,
                      bool largeScreen, bool largeLayout, OptionSheetLook look)
{
    fw::PopupOptions popup;
    popup.name = QStringLiteral("/options/sheet");
    popup.placement = largeScreen ? fw::Placement::BottomRight : fw::Placement::Bottom;
    // The foreground colour at 30 % (black over light pages, white over dark ones), clear while
    // the dialog observer has a pop-up open.
    popup.barrierColor = DialogObserver::barrierColor();
    navigator.openSheet(
        [options = std::move(options), choose = std::move(choose), largeScreen, largeLayout,
         look = std::move(look)](const fw::RouteContext& ctx) -> QWidget* {
            const fw::DialogHandle handle = ctx.dialog();
            return new OptionSheetPanel(
                options,
                [choose, handle](const DropDown& option) {
                    if (choose)
                        choose(option);
                    handle.close();
                },
                [handle] { handle.close(); }, largeScreen, largeLayout, nullptr, look);
        },
        std::move(popup));
}

} // namespace

// largeLayout counts only on a large-screen platform. A window 1000 wide gives 300 with it, 920
// without it, and 1000 on other platforms whatever its value.
qreal CustomDropDownBottomSheet::compactCardWidth(qreal windowWidth, bool largeScreenPlatform, bool largeLayout)
{
    if (!largeScreenPlatform)
        return windowWidth;
    return windowWidth * (largeLayout ? 0.3 : 0.92);
}

void CustomDropDownBottomSheet::showChoiceSheet(std::vector<DropDown> options, OptionSheetLook look,
                                                std::function<void(const DropDown&)> onChosen, fw::Navigator* navigator)
{
    if (!navigator)
        navigator = fw::Navigator::root();
    if (navigator)
        openCompactSheet(*navigator, std::move(options), std::move(onChosen), false, false, std::move(look));
}

// The request is taken by value, so its callbacks live in the coroutine's frame and are still
// there when the awaited screen closes.
QCoro::Task<> CustomDropDownBottomSheet::showBottomSheet(DropDownSheetRequest request, fw::Navigator* navigator)
{
    if (!navigator)
        navigator = fw::Navigator::root();
    // Codes are checked before anything opens, so the final else below can only mean "04".
    const QString type = request.type;
    if (!navigator || (type != u"01" && type != u"02" && type != u"03" && type != u"04"))
        co_return;

    if (type == u"02") {
        openCompactSheet(*navigator, std::move(request.options), request.onSingleSelection, request.largeScreen,
                         request.largeLayout, {});
        co_return;
    }

    std::any result;
    if (type == u"01" && request.inPopup) {
        auto opened = openOptionListInPopup(*navigator, std::move(request.options));
        result = co_await std::move(opened);
    } else {
        fw::ArgMap arguments;
        if (type == u"01") {
            arguments[kDropDownOptionsArg] = std::move(request.options);
        } else if (type == u"03") {
            arguments[kSearchActionArg] = DropDownSearchAction{};
        } else {
            arguments[kDropDownOptionsArg] = std::move(request.options);
            arguments[kMultipleSelectionArg] = true;
            arguments[kAlreadySelectedArg] = std::move(request.alreadySelectedOptions);
        }
        const fw::RouteResult opened = navigator->toNamed(kSelectListOptionRoute, std::move(arguments));
        result = co_await opened;
    }

    // Multiple choice looks for a whole vector under its own key. What counts is that the list is
    // there, not that it has entries, so an empty list still reaches the callback.
    if (type == u"04") {
        if (auto chosen = fw::argValue<std::vector<DropDown>>(result, kSelectedOptionsKey); chosen && request.onMultipleSelection)
            request.onMultipleSelection(*chosen);
        co_return;
    }
    if (auto chosen = fw::argValue<DropDown>(result, kSelectedOptionKey); chosen && request.onSingleSelection)
        request.onSingleSelection(*chosen);
}

// The rounded surface of the sheet.
class OptionSheetPanel::Card : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(pick(0xFFFFFF, 0x1E293B));
        const qreal radius = customSizeScaler(25);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

// One option row: a bordered, half-transparent box with the label (wrapped, no line limit) and a
// forward chevron, 12 of space under it; hovered and pressed rows take the ink colour.
class OptionSheetPanel::RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static int padH() { return sheetPx(12); }
    static int padV() { return sheetPx(14); }
    static int chevron() { return sheetPx(14); }
    static int gap() { return sheetPx(8); }
    static int below() { return sheetPx(12); }

    // At scale 1 a row 360 wide leaves 360 - 24 - 14 - 8 = 314 for the label. The floor of 1 keeps
    // the wrap width positive in a very narrow row.
    static int textWidth(int rowWidth) { return std::max(1, rowWidth - 2 * padH() - chevron() - gap()); }

    // Static, so the panel can add up heights without asking the view. The 100000 is ample height
    // for wrapping. At scale 1 a label 20 high gives max(20, 14) + 28 + 12 = 60.
    static int rowHeight(const QString& label, int rowWidth)
    {
        const QFontMetrics metrics(sheetFont(14, QFont::Medium));
        const QRect text = metrics.boundingRect(QRect(0, 0, textWidth(rowWidth), 100000), Qt::TextWordWrap, label);
        return std::max(text.height(), chevron()) + 2 * padV() + below();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Before layout the option may carry no width; m_width, set by the panel's sizeHint, then
        // stands in so that labels wrap as they will in the sheet.
        const int width = option.rect.width() > 0 ? option.rect.width() : m_width;
        return {width, rowHeight(index.data().toString(), width)};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The space below is cut off first, then half a pixel on each side, which centres the
        // one-pixel border on whole pixels and keeps it sharp.
        const QRectF box = QRectF(option.rect.adjusted(0, 0, 0, -below())).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = customSizeScaler(12);
        const QColor ink = pick(0xCBD5E1, 0x475569);
        const bool inked = option.state & (QStyle::State_MouseOver | QStyle::State_Sunken);
        // The ink goes under the half-transparent fill, so an inked row shows a blend of both
        // colours, while the border stays the same.
        if (inked) {
            p->setPen(Qt::NoPen);
            p->setBrush(ink);
            p->drawRoundedRect(box, radius, radius);
        }
        QColor fill = pick(0xF8FAFC, 0x0F172A);
        fill.setAlphaF(0.5);
        p->setPen(QPen(ink, 1));
        p->setBrush(fill);
        p->drawRoundedRect(box, radius, radius);

        const QColor text = pick(0x1E293B, 0xF1F5F9);
        // Leaving out the space below centres the label in the visible box. The label's width
        // comes from textWidth, as in rowHeight, so the lines break where they were measured.
        const QRect inner = option.rect.adjusted(padH(), padV(), -padH(), -padV() - below());
        const QRect label(inner.left(), inner.top(), textWidth(option.rect.width()), inner.height());
        p->setFont(sheetFont(14, QFont::Medium));
        p->setPen(text);
        p->drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, index.data().toString());
        const bool chosen = index.row() == m_chosenRow;
        // QRect::right() is the last pixel inside, hence the + 1: at scale 1 in a row 360 wide it
        // is 347, so the glyph spans 334 to 348, 8 past the label's end at 326.
        pickers::drawGlyph(*p, QRectF(inner.right() - chevron() + 1, inner.top(), chevron(), inner.height()),
                           chosen ? Glyph::check : Glyph::chevronRight, chevron(), chosen ? AppColors::primary() : text);
        p->restore();
    }

    int m_width = 0; // the row width used to measure before the view has laid out
    int m_chosenRow = -1; // the row that carries the check mark; none when -1
};

OptionSheetPanel::OptionSheetPanel(std::vector<DropDown> options, std::function<void(const DropDown&)> choose,
                                   std::function<void()> close, bool largeScreen, bool largeLayout, QWidget* parent,
                                   OptionSheetLook look)
    : QWidget(parent),
      m_model(std::make_unique<fw::ListModel<DropDown>>([](const DropDown& d) { return QVariant(d.label); })),
      m_largeScreen(largeScreen),
      m_largeLayout(largeLayout),
      m_halfWindowList(look.halfWindowList)
{
    setObjectName(QStringLiteral("optionSheet"));
    m_card = new Card(this);
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(sheetPx(20), sheetPx(15), sheetPx(20), sheetPx(15));
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(look.title.isEmpty() ? QStringLiteral("Select an option") : look.title, m_card);
    title->setObjectName(QStringLiteral("optionSheetTitle"));
    // A title from the caller is shown as written; without this QLabel would guess the format and
    // could read it as rich text.
    title->setTextFormat(Qt::PlainText);
    title->setFont(sheetFont(16, QFont::DemiBold));
    header->addWidget(title, 1);
    auto* closeButton = new QToolButton(m_card);
    closeButton->setObjectName(QStringLiteral("optionSheetClose"));
    closeButton->setAutoRaise(true);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setText(pickers::glyphText(Glyph::close));
    closeButton->setFont(materialicons::font(sheetPx(22)));
    closeButton->setFixedSize(sheetPx(22 + 16), sheetPx(22 + 16));
    connect(closeButton, &QToolButton::clicked, this, [close = std::move(close)] {
        if (close)
            close();
    });
    header->addWidget(closeButton);
    column->addLayout(header);
    column->addSpacing(sheetPx(10));

    m_list = new QListView(m_card);
    m_list->setObjectName(QStringLiteral("optionSheetList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->viewport()->setAttribute(Qt::WA_Hover);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    m_delegate = new RowDelegate(m_list);
    // Must run before the options are moved into the model below. An empty id marks nothing, and
    // with duplicate ids the last match wins: a, b, a with chosenId a marks row 2.
    if (!look.chosenId.isEmpty())
        for (std::size_t row = 0; row < options.size(); ++row)
            if (options[row].id == look.chosenId)
                m_delegate->m_chosenRow = int(row);
    m_list->setItemDelegate(m_delegate);
    m_model->assign(std::move(options));
    m_list->setModel(m_model.get());
    connect(m_list, &QListView::clicked, this, [this, choose = std::move(choose)](const QModelIndex& index) {
        const DropDown* option = m_model->rowAt(index.row());
        if (option && choose)
            choose(DropDown(*option)); // a copy: choosing closes the sheet and this model with it
    });
    column->addWidget(m_list);

    // Colours are read when painting; the title's colour follows the theme.
    auto restyle = [title, closeButton](const bool&) {
        title->setStyleSheet(QStringLiteral("color: %1;").arg(pickers::cssColor(pick(0x1E293B, 0xF1F5F9))));
        closeButton->setStyleSheet(
            QStringLiteral("QToolButton { border: none; border-radius: %1px; color: %2; background: transparent; }"
                           " QToolButton:hover { background: %3; }")
                .arg(sheetPx(19))
                .arg(pickers::cssColor(pick(0x0F172A, 0xF8FAFC)), pickers::cssColor(pick(0xE2E8F0, 0x334155))));
        title->update();
    };
    // Sets the starting colours; the subscription repeats it on a change. The flag passed in is
    // ignored.
    restyle(true);
    m_themeSubscription = ThemeState::instance().isDark().subscribe([this, restyle](const bool& dark) {
        restyle(dark);
        update();
    });
}

// Members are destroyed before QWidget deletes its children, so the model would go while the list
// still uses it; detaching first avoids that. The destructor is defined here because unique_ptr
// needs the complete ListModel type, which the header only declares.
OptionSheetPanel::~OptionSheetPanel()
{
    m_list->setModel(nullptr);
}

int OptionSheetPanel::chosenRow() const
{
    return m_delegate->m_chosenRow;
}

QWidget* OptionSheetPanel::card() const
{
    return m_card;
}

qreal OptionSheetPanel::cardWidth() const
{
    const QWidget* area = parentWidget();
    const qreal window = area ? area->width() : customSizeScaler(400);
    return CustomDropDownBottomSheet::compactCardWidth(window, m_largeScreen, m_largeLayout);
}

// Measuring stops once the cap is reached, so a long list does not cost a text layout per row. At
// scale 1 with rows 60 high, three give 180, while ten stop after the seventh (420) and give 400.
// An empty list gives 0. The width taken off must match the card's side margins of 20.
int OptionSheetPanel::listHeightFor(int cardWidth) const
{
    const int rowWidth = std::max(1, cardWidth - 2 * sheetPx(20));
    int cap = sheetPx(400);
    // Half the window at most where asked, so a long list scrolls under a sheet that leaves the
    // screen behind it in sight.
    if (m_halfWindowList)
        if (const QWidget* area = parentWidget(); area && area->height() > 0)
            cap = std::min(cap, area->height() / 2);
    int total = 0;
    for (int row = 0; row < m_model->rowCount() && total < cap; ++row)
        total += RowDelegate::rowHeight(m_model->index(row, 0).data().toString(), rowWidth);
    return std::min(total, cap);
}

// Though const, this sets the list's height and the delegate's width, and does so before asking
// the card's layout, whose hint counts the list at its fixed height. The result adds the 10 at
// each side and the 30 below that cardGeometry takes off again: a card 300 wide asks for 320 at
// scale 1.
QSize OptionSheetPanel::sizeHint() const
{
    const int width = int(std::lround(cardWidth()));
    m_delegate->m_width = std::max(1, width - 2 * sheetPx(20));
    m_list->setFixedHeight(listHeightFor(width));
    const int cardHeight = m_card->layout()->sizeHint().height();
    return {width + 2 * sheetPx(10), cardHeight + sheetPx(30)};
}

// Works from the panel's real size, not from cardWidth: a panel 400 wide leaves 380 at scale 1.
// The floor of 0 covers a panel smaller than its margins.
QRect OptionSheetPanel::cardGeometry() const
{
    return {sheetPx(10), 0, std::max(0, width() - 2 * sheetPx(10)), std::max(0, height() - sheetPx(30))};
}

void OptionSheetPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QRect target = cardGeometry();
    // A narrower card wraps labels onto more lines, so the list's height is worked out again from
    // the real width, before the card is laid out in its new place.
    m_list->setFixedHeight(listHeightFor(target.width()));
    m_card->setGeometry(target);
}

void OptionSheetPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_slid)
        return;
    m_slid = true;
    // Slides up from one full height below its place.
    const QRect target = cardGeometry();
    // At y = height() the card lies wholly below the panel's edge and is clipped, so it starts
    // unseen and moves up to y = 0.
    m_card->move(target.left(), height());
    fw::tween(m_card, "pos", target.topLeft(), fw::animationDuration(fw::Millis(300)), QEasingCurve::OutCubic);
}

} // namespace kit
