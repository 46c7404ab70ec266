#include "app/custom_widgets/tables/pagination_bar.h"

#include "app/custom_widgets/visuals/focus_ring.h"

#include "app/custom_widgets/controls/sideways_scroll.h"
#include "app/custom_widgets/menus/popup_menu.h"

#include "app/custom_widgets/tables/pagination_window.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/async.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace grid {

namespace {

constexpr auto kDoubleChevronLeft = MaterialIcon(0xeac3);
constexpr auto kDoubleChevronRight = MaterialIcon(0xeac9);
constexpr auto kArrowDropDown = MaterialIcon(0xe5c5);

constexpr QRgb kBarBorderLight = 0xCBD5E1, kBarBorderDark = 0x475569;
constexpr QRgb kBarFillLight = 0xF1F5F9, kBarFillDark = 0x1E293B;
constexpr QRgb kInkLight = 0x1E293B, kInkDark = 0xF1F5F9;
constexpr QRgb kDisabledLight = 0x94A3B8, kDisabledDark = 0x64748B;

// One painted button of the bar: a rounded fill with an icon, a label or a spinner.
class PaginationBarButton : public QAbstractButton {
public:
    struct Look {
        QColor fill;
        QColor ink;
        QColor border; // invalid: none
        QFont font;
        qreal radius = 6;
        std::optional<MaterialIcon> icon;
        bool iconAfter = false;
        qreal iconSize = 16;
        qreal gap = 3;
        qreal sideInset = 0;
        bool spinner = false;
        qreal spinnerSize = 16;
    };

    PaginationBarButton(const QString& text, Look look, QWidget* parent) : QAbstractButton(parent), m_look(std::move(look))
    {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(m_look.font);
        qreal width = 2 * m_look.sideInset;
        if (m_look.spinner)
            width += m_look.spinnerSize;
        else {
            if (m_look.icon)
                width += m_look.iconSize;
            if (!text().isEmpty())
                width += metrics.horizontalAdvance(text()) + (m_look.icon ? 2 * m_look.gap : 0);
        }
        return {qCeil(width), height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(m_look.border.isValid() ? QPen(m_look.border, 1) : Qt::NoPen);
        painter.setBrush(m_look.fill);
        painter.drawRoundedRect(box, m_look.radius, m_look.radius);
        if (m_look.spinner) {
            KitSpinner::paint(painter, rect(), m_look.spinnerSize, 2, m_look.ink);
            return;
        }
        const QFontMetricsF metrics(m_look.font);
        const qreal textWidth = text().isEmpty() ? 0 : metrics.horizontalAdvance(text());
        const qreal iconWidth = m_look.icon ? m_look.iconSize : 0;
        const qreal gaps = (m_look.icon && textWidth > 0) ? 2 * m_look.gap : 0;
        qreal x = (width() - textWidth - iconWidth - gaps) / 2;
        const auto drawIcon = [&] {
            const QPixmap glyph = materialicons::pixmap(*m_look.icon, qRound(m_look.iconSize), m_look.ink, devicePixelRatioF());
            painter.drawPixmap(QPointF(x, (height() - m_look.iconSize) / 2), glyph);
            x += iconWidth + gaps / 2;
        };
        if (m_look.icon && !m_look.iconAfter)
            drawIcon();
        if (textWidth > 0) {
            painter.setPen(m_look.ink);
            painter.setFont(m_look.font);
            painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
            x += textWidth + gaps / 2;
        }
        if (m_look.icon && m_look.iconAfter)
            drawIcon();
        kit::paintFocusRingIfFocused(painter, this, m_look.radius);
    }

private:
    Look m_look;
};

// The strip of page buttons shows whole buttons only: every button and ellipsis takes one step
// (its 28 and the margins either side), and the strip's view is cut to a whole number of steps,
// so no half button stands at its edge beside "Next" (the last page of the till's catalogue).
// The pages past its edge are reached by Next and Previous, and by the wheel as every row of the kit.
class PageStrip : public SidewaysScrollArea {
public:
    PageStrip(int step, QWidget* parent) : SidewaysScrollArea(parent), m_step(std::max(1, step)) {}
    int step() const { return m_step; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        const int content = widget() ? widget()->width() : 0;
        const int room = width();
        const int spare = content > room ? room % m_step : 0;
        setViewportMargins(0, 0, spare, 0);
        SidewaysScrollArea::resizeEvent(event);
    }

private:
    int m_step;
};

} // namespace

QdPaginationBar::QdPaginationBar(fw::Rx<int>& currentPage, const fw::Rx<int>& rowsPerPage, std::function<int()> totalPages,
                                 std::function<void(int)> onRowsPerPageChanged, Options options, QWidget* parent)
    : QWidget(parent),
      m_currentPage(currentPage),
      m_rowsPerPage(rowsPerPage),
      m_totalPages(std::move(totalPages)),
      m_onRowsPerPageChanged(std::move(onRowsPerPageChanged)),
      m_options(std::move(options))
{
    setObjectName(QStringLiteral("paginationBar"));
    setFixedHeight(qRound(totalHeight(m_options.look)));
    m_bindings += m_currentPage.subscribe([this](const int&) {
        rebuild();
        fw::afterFrame(this, [this] { scrollToCurrentPage(); });
    });
    m_bindings += m_rowsPerPage.subscribe([this](const int&) { rebuild(); });
    // The label and the page-size button take their colours when built; a new theme builds them again.
    m_bindings += appThemeIsDarkMode().subscribe([this](const bool&) { rebuild(); });
    reportUnofferedRowsPerPage();
    build();
}

QdPaginationBar::~QdPaginationBar() = default;

qreal QdPaginationBar::totalHeight(const TableLook& look)
{
    return look.scaled(10) + 2 * look.scaled(10) + 2 * look.scaled(1) + look.scaled(28);
}

void QdPaginationBar::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    rebuild();
}

bool QdPaginationBar::compact() const
{
    if (m_options.compact)
        return *m_options.compact;
    if (window()->width() < 1000)
        return true;
    return m_fullWidth > 0 && m_fullWidth > contentRoom();
}

int QdPaginationBar::contentRoom() const
{
    const int inset = qRound(m_options.look.scaled(10) + m_options.look.scaled(1));
    return qMax(0, width() - 2 * inset);
}

void QdPaginationBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (compact() != m_builtCompact)
        rebuild();
    else
        placeContent();
}

void QdPaginationBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_stale)
        return;
    m_stale = false;
    const bool moved = !m_built || m_built->page != m_currentPage.value();
    rebuild();
    if (moved)
        fw::afterFrame(this, [this] { scrollToCurrentPage(); });
}

QdPaginationBar::Shown QdPaginationBar::wanted() const
{
    Shown shown;
    shown.pages = m_totalPages ? m_totalPages() : 0;
    shown.page = m_currentPage.value();
    shown.rowsPerPage = m_rowsPerPage.value();
    shown.loading = m_loading;
    shown.compact = compact();
    shown.dark = m_options.look.isDark();
    shown.primary = AppColors::primary().rgba();
    shown.scale = m_options.look.scaled(28);
    return shown;
}

void QdPaginationBar::placeContent()
{
    const int inset = qRound(m_options.look.scaled(10) + m_options.look.scaled(1));
    m_content->setGeometry(inset, inset, contentRoom(), qRound(m_options.look.scaled(28)));
}

void QdPaginationBar::paintEvent(QPaintEvent*)
{
    const TableLook& look = m_options.look;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, width(), height() - look.scaled(10));
    const QColor border = look.pick(kBarBorderLight, kBarBorderDark);
    const QColor fill = look.pick(kBarFillLight, kBarFillDark);
    const qreal line = look.scaled(1);
    if (m_empty) {
        painter.fillRect(box, fill);
        painter.fillRect(QRectF(box.left(), box.top(), box.width(), line), border);
        return;
    }
    const qreal radius = look.scaled(5);
    painter.setPen(QPen(border, line));
    painter.setBrush(fill);
    painter.drawRoundedRect(box.adjusted(line / 2, line / 2, -line / 2, -line / 2), radius, radius);
}

void QdPaginationBar::rebuild()
{
    reportUnofferedRowsPerPage();
    // A bar out of sight (the list's table behind the till's grid, a bar hidden until its rows
    // arrive) is built once it shows: a catalogue pass would otherwise build it several times
    // over for nobody.
    if (m_content && !isVisible()) {
        m_stale = true;
        return;
    }
    // A pass changes the loading flag, the rows and the opening state one after the other, and
    // each tells the bar: what it shows already is not built again.
    if (m_built && *m_built == wanted())
        return;
    build();
}

void QdPaginationBar::reportUnofferedRowsPerPage()
{
    const int rows = m_rowsPerPage.value();
    if (effectiveRowsPerPage(rows) == rows || (m_totalPages ? m_totalPages() : 0) < 1)
        return;
    // A size the menu does not offer: the drop-down shows the fallback, and after this frame
    // the owner is told to use it, unless the size changed meanwhile.
    fw::afterFrame(this, [this] {
        const int now = m_rowsPerPage.value();
        if (effectiveRowsPerPage(now) != now && m_onRowsPerPageChanged)
            m_onRowsPerPageChanged(kFallbackRowsPerPage);
    });
}

void QdPaginationBar::build()
{
    const TableLook& look = m_options.look;
    m_stale = false;
    // The old content may hold the button whose click led here: hide it now, delete it later.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_strip = nullptr;
    m_content = new QWidget(this);
    m_builtCompact = compact();
    placeContent();
    auto* row = new QHBoxLayout(m_content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    const int pages = m_totalPages ? m_totalPages() : 0;
    m_empty = pages < 1;
    if (m_empty) {
        auto* text = new QLabel(QStringLiteral("No data to paginate"), m_content);
        text->setObjectName(QStringLiteral("paginationEmpty"));
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(Qt::AlignCenter);
        text->setFont(look.font(14, 400));
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, look.pick(kInkLight, kInkDark));
        text->setPalette(palette);
        row->addWidget(text);
    } else {
        const int page = m_currentPage.value();
        row->addWidget(navButton(false, page > 0));
        row->addSpacing(qRound(look.scaled(6)));
        auto* numbers = new QWidget;
        auto* numbersRow = new QHBoxLayout(numbers);
        numbersRow->setContentsMargins(0, 0, 0, 0);
        numbersRow->setSpacing(0);
        const std::vector<int> window = pageWindow(page, pages);
        for (int index : window)
            numbersRow->addWidget(index == kPageEllipsis ? ellipsis() : pageButton(index, index == page));
        // From five pages on the buttons scroll sideways instead of pushing the drop-down out; on a
        // narrow bar too, whatever the count: a narrow bar can be narrower than four buttons with
        // the arrows and the drop-down, and buttons squeezed below their size run into each other.
        if (pages >= 5 || m_builtCompact) {
            m_strip = new PageStrip(qRound(look.scaled(28)) + 2 * qRound(look.scaled(4)), m_content);
            m_strip->setObjectName(QStringLiteral("paginationStrip"));
            m_strip->setFrameShape(QFrame::NoFrame);
            m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_strip->setWidgetResizable(false);
            numbers->setFixedSize(numbers->sizeHint().width(), qRound(look.scaled(28)));
            m_strip->setWidget(numbers);
            // The strip shows the bar's own surface: neither its viewport nor the numbers it
            // scrolls (which the scroll area sets to fill) paint a background. Said without a style
            // sheet, which would restyle every button of the strip each time the pages change.
            m_strip->viewport()->setAutoFillBackground(false);
            numbers->setAutoFillBackground(false);
            m_strip->setMaximumWidth(numbers->width());
            // However narrow, the strip keeps room for one whole page button (the current one is
            // scrolled into view), so the arrows never cover a number.
            m_strip->setMinimumWidth(std::min(numbers->width(), qRound(look.scaled(28) + 2 * look.scaled(4))));
            m_strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            m_strip->setFixedHeight(qRound(look.scaled(28)));
            // A strip starts at its first button, and a narrower one shows fewer: each time it is
            // laid out at a new width the current page is brought into it (a bar built on the
            // till's last page shows that page, not the first ones).
            connect(m_strip->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
                    [this] { fw::afterFrame(this, [this] { scrollToCurrentPage(); }); });
            // Beside the words of "Previous" and "Next" the room is short: the strip takes what
            // its buttons need before the space that holds the drop-down at the end.
            row->addWidget(m_strip, m_builtCompact && m_options.wordsWhenCompact.value_or(false) ? 100 : 1);
        } else {
            numbers->setParent(m_content);
            row->addWidget(numbers);
        }
        row->addSpacing(qRound(look.scaled(6)));
        row->addWidget(navButton(true, page + 1 < pages));
        row->addStretch(1);
        row->addSpacing(qRound(look.scaled(16)));
        if (!m_builtCompact) {
            auto* label = new QLabel(QStringLiteral("Rows per page"), m_content);
            label->setObjectName(QStringLiteral("paginationRowsLabel"));
            label->setTextFormat(Qt::PlainText);
            label->setFont(look.font(14, 400));
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, look.pick(kInkLight, kInkDark));
            label->setPalette(palette);
            row->addWidget(label);
            row->addSpacing(qRound(look.scaled(8)));
        }
        row->addWidget(rowsPerPageButton());
    }
    m_content->show();
    update();
    if (!m_empty && !m_builtCompact) {
        // The whole layout squeezed below what it needs cuts "Rows per page" and runs the buttons
        // into each other: such a bar takes the narrow layout instead.
        // The page strip scrolls, so it counts with its least; every other part with its own size.
        int need = 0;
        for (int i = 0; i < row->count(); ++i) {
            QLayoutItem* item = row->itemAt(i);
            need += m_strip && item->widget() == m_strip ? m_strip->minimumSizeHint().width() : item->sizeHint().width();
        }
        m_fullWidth = need;
        if (width() > 0 && compact()) {
            build();
            return;
        }
    }
    m_built = wanted();
}

QWidget* QdPaginationBar::navButton(bool next, bool enabled)
{
    const TableLook& look = m_options.look;
    const QString label = next ? QStringLiteral("Next") : QStringLiteral("Previous");
    PaginationBarButton::Look style;
    const bool usable = enabled && !m_loading;
    style.fill = usable ? AppColors::primary() : look.pick(kDisabledLight, kDisabledDark);
    style.ink = Qt::white;
    style.font = look.font(14, 600);
    style.radius = look.scaled(6);
    style.icon = next ? kDoubleChevronRight : kDoubleChevronLeft;
    style.iconAfter = next;
    style.iconSize = look.scaled(16);
    style.gap = look.scaled(3);
    const bool words = !m_builtCompact || m_options.wordsWhenCompact.value_or(false);
    style.sideInset = look.scaled(words ? 10 : 6);
    style.spinner = m_loading;
    style.spinnerSize = look.scaled(16);
    auto* button = new PaginationBarButton(words ? label : QString(), style, m_content);
    button->setObjectName(next ? QStringLiteral("paginationNext") : QStringLiteral("paginationPrevious"));
    button->setAccessibleName(label + QStringLiteral(" button"));
    button->setFixedHeight(qRound(look.scaled(28)));
    button->setFixedWidth(button->sizeHint().width());
    button->setEnabled(usable);
    connect(button, &QAbstractButton::clicked, this, [this, next] { goTo(m_currentPage.value() + (next ? 1 : -1)); });
    return button;
}

QWidget* QdPaginationBar::pageButton(int index, bool current)
{
    const TableLook& look = m_options.look;
    PaginationBarButton::Look style;
    if (current)
        style.fill = AppColors::primary();
    else
        style.fill = m_loading ? look.pick(kDisabledLight, kDisabledDark) : look.pick(kBarBorderLight, kBarBorderDark);
    style.ink = current ? QColor(Qt::white) : m_loading ? look.pick(0x475569, 0xCBD5E1) : look.pick(0x020617, 0xFFFFFF);
    style.font = look.font(14, current ? 600 : 500);
    style.radius = look.scaled(6);
    style.spinner = current && m_loading;
    style.spinnerSize = look.scaled(16);
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    const int margin = qRound(look.scaled(4));
    layout->setContentsMargins(margin, 0, margin, 0);
    auto* button = new PaginationBarButton(QString::number(index + 1), style, holder);
    button->setObjectName(QStringLiteral("paginationPage_%1").arg(index + 1));
    button->setAccessibleName(QStringLiteral("Go to page %1").arg(index + 1));
    button->setFixedSize(qRound(look.scaled(28)), qRound(look.scaled(28)));
    button->setEnabled(!m_loading);
    // The page numbers are clicked, not tabbed through: a catalogue of many pages would hold the
    // keyboard for a stop per page on its way past the table. The arrows move page by page.
    button->setFocusPolicy(Qt::ClickFocus);
    connect(button, &QAbstractButton::clicked, this, [this, index] { goTo(index); });
    layout->addWidget(button);
    return holder;
}

QWidget* QdPaginationBar::ellipsis()
{
    const TableLook& look = m_options.look;
    auto* label = new QLabel(QStringLiteral("..."));
    label->setObjectName(QStringLiteral("paginationEllipsis"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(look.font(14, 500));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, look.pick(kInkLight, kInkDark));
    label->setPalette(palette);
    const int margin = qRound(look.scaled(4));
    label->setFixedSize(qRound(look.scaled(28)) + 2 * margin, qRound(look.scaled(28)));
    return label;
}

QWidget* QdPaginationBar::rowsPerPageButton()
{
    const TableLook& look = m_options.look;
    PaginationBarButton::Look style;
    style.fill = look.pick(0xFFFFFF, 0x1E293B);
    style.ink = look.pick(kInkLight, kInkDark);
    style.border = look.pick(kDisabledLight, kDisabledDark);
    style.font = look.font(14, 400);
    style.radius = look.scaled(6);
    style.icon = kArrowDropDown;
    style.iconAfter = true;
    style.iconSize = look.scaled(18);
    style.gap = 0;
    style.sideInset = look.scaled(8);
    auto* button = new PaginationBarButton(QString::number(effectiveRowsPerPage(m_rowsPerPage.value())), style, m_content);
    button->setObjectName(QStringLiteral("paginationRowsPerPage"));
    button->setAccessibleName(QStringLiteral("Rows per page"));
    button->setFixedHeight(qRound(look.scaled(28)));
    button->setFixedWidth(button->sizeHint().width());
    connect(button, &QAbstractButton::clicked, this, [this, button] { openRowsMenu(button); });
    return button;
}

void QdPaginationBar::openRowsMenu(QWidget* anchor)
{
    const TableLook& look = m_options.look;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("paginationRowsMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(look.font(14, 400));
    menu->setStyleSheet(QStringLiteral("QMenu { background: %1; color: %2; } QMenu::item { min-height: %3px; padding: 0 %4px; }")
                            .arg(look.pick(kBarFillLight, kBarFillDark).name(), look.pick(kInkLight, kInkDark).name())
                            .arg(qRound(look.scaled(36)))
                            .arg(qRound(look.scaled(12))));
    for (int size : kRowsPerPageChoices) {
        QAction* action = menu->addAction(QString::number(size));
        action->setObjectName(QStringLiteral("paginationRows_%1").arg(size));
        // Also for the size already chosen: the owner decides what a repeat means.
        connect(action, &QAction::triggered, this, [this, size] {
            if (m_onRowsPerPageChanged)
                m_onRowsPerPageChanged(size);
        });
    }
    kit::popupInWindow(menu, anchor, anchor->rect());
}

void QdPaginationBar::goTo(int page)
{
    if (m_loading)
        return;
    if (m_options.onPage) {
        m_options.onPage(page);
        return;
    }
    m_currentPage.set(page);
}

void QdPaginationBar::scrollToCurrentPage()
{
    if (!m_strip || !m_strip->widget())
        return;
    // Measured on the button itself: pages hidden behind an ellipsis take no room in the strip.
    auto* button = m_strip->widget()->findChild<QWidget*>(QStringLiteral("paginationPage_%1").arg(m_currentPage.value() + 1));
    if (!button)
        return;
    QScrollBar* bar = m_strip->horizontalScrollBar();
    const int x = button->parentWidget()->x();
    const int visible = m_strip->viewport()->width();
    if (x >= bar->value() && x + button->parentWidget()->width() <= bar->value() + visible)
        return;
    // The button is centred, so a strip with room for one shows all of it; the offset is a whole
    // number of steps, so the buttons at both edges are whole too.
    const int step = static_cast<PageStrip*>(m_strip)->step();
    int target = x + button->parentWidget()->width() / 2 - visible / 2;
    target = (target + step / 2) / step * step;
    if (x < target)
        target -= step;
    if (x + button->parentWidget()->width() > target + visible)
        target += step;
    target = std::clamp(target, 0, bar->maximum());
    fw::tween(bar, "value", target, fw::Millis(200), QEasingCurve::InOutQuad);
}

} // namespace grid
