#include "app/shell/location/address_suggestion_list.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace kit {

namespace {

// `hover` fills the row under the pointer (the floating card and the place search box); the
// sheet's rows light up only while pressed, in `press` (a tap ripple over the orange).
struct SuggestionRowColors {
    QColor main, second, hover, press;
};

SuggestionRowColors suggestionRowColors(SuggestionLook look)
{
    if (look == SuggestionLook::Sheet) {
        QColor main = AppColors::whiteStatic(), second = AppColors::whiteStatic(), press = AppColors::whiteStatic();
        main.setAlphaF(0.96);
        second.setAlphaF(0.55);
        press.setAlphaF(0.12);
        return {main, second, QColor(), press};
    }
    const bool dark = appThemeIsDarkMode().value();
    return {QColor::fromRgb(dark ? 0xFFFFFF : 0x020617), QColor::fromRgb(dark ? 0xE2E8F0 : 0x334155),
            QColor::fromRgb(dark ? 0x334155 : 0xE2E8F0), QColor()};
}

// Padding around a row's content: 8 × 6 in the floating card, 12 × 10 in the sheet.
QMargins suggestionRowPadding(SuggestionLook look)
{
    const int h = int(customSizeScaler(look == SuggestionLook::Sheet ? 12 : 8));
    const int v = int(customSizeScaler(look == SuggestionLook::Sheet ? 10 : 6));
    return {h, v, h, v};
}

QFont suggestionMainFont()
{
    return TextStyle{QColor(), 600, customSizeScaler(15)}.font();
}

QFont suggestionSecondFont()
{
    return TextStyle{QColor(), 400, customSizeScaler(12)}.font();
}

// As tall as the row's content: the taller of the circle and its text lines (the second line
// only when the description goes on after its first comma).
int suggestionRowHeight(SuggestionLook look, const PlacePrediction* row)
{
    if (look == SuggestionLook::Tile)
        return int(customSizeScaler(56));
    const QMargins pad = suggestionRowPadding(look);
    int lines = QFontMetrics(suggestionMainFont()).height();
    if (row && !row->secondLine().isEmpty())
        lines += int(customSizeScaler(2)) + QFontMetrics(suggestionSecondFont()).height();
    return pad.top() + std::max(int(customSizeScaler(32)), lines) + pad.bottom();
}

// Only the sheet's scrolling list has space of its own above and below its rows.
int suggestionListPadding(SuggestionLook look)
{
    return look == SuggestionLook::Sheet ? int(customSizeScaler(8)) : 0;
}

// A list row: the pin, then the description's runs at 16 in the body text colour, the last one
// cut short with an ellipsis where the row ends.
void paintTileRow(QPainter* painter, const QStyleOptionViewItem& option, const PlacePrediction& row, QColor text)
{
    // The rows stand on a surface of the card colour, over whatever lies under the box.
    painter->fillRect(option.rect, AppColors::instance().cardSurface);
    const int side = int(customSizeScaler(16));
    const QRect inner = option.rect.adjusted(side, 0, -side, 0);
    const int pin = int(customSizeScaler(24));
    painter->drawPixmap(QRect(inner.left(), inner.center().y() - pin / 2, pin, pin),
                        materialicons::pixmap(MaterialIcon::locationOn, pin, text, painter->device()->devicePixelRatioF()));
    int x = inner.left() + pin + int(customSizeScaler(16));
    const QString description = row.description.value_or(QString());
    painter->setPen(text);
    for (const TextRun& run : titleRuns(row)) {
        const int room = inner.right() - x;
        if (room <= 0)
            break;
        const QFont font = TextStyle{text, run.weight, customSizeScaler(16)}.font();
        const QFontMetrics metrics(font);
        const QString piece = description.mid(run.start, run.length);
        const QString shown = metrics.horizontalAdvance(piece) <= room ? piece : metrics.elidedText(piece, Qt::ElideRight, room);
        painter->setFont(font);
        painter->drawText(QRect(x, inner.top(), room, inner.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
        x += metrics.horizontalAdvance(shown);
        if (shown != piece)
            break;
    }
}

} // namespace

AddressSuggestionDelegate::AddressSuggestionDelegate(SuggestionLook look, QObject* parent)
    : fw::RowDelegate<PlacePrediction>(suggestionRowHeight(look, nullptr), parent),
      m_look(look)
{}

QSize AddressSuggestionDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* rows = dynamic_cast<const fw::RowSource<PlacePrediction>*>(index.model());
    const PlacePrediction* row = rows ? rows->rowAt(index.row()) : nullptr;
    return {fw::RowDelegate<PlacePrediction>::sizeHint(option, index).width(), rowHeight(row)};
}

int AddressSuggestionDelegate::rowHeight(const PlacePrediction* row) const
{
    return suggestionRowHeight(m_look, row);
}

void AddressSuggestionDelegate::paintRow(QPainter* painter, const QStyleOptionViewItem& option, const PlacePrediction& row) const
{
    const SuggestionRowColors colors = suggestionRowColors(m_look);
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fill;
    if (colors.press.isValid() && m_pressedRow >= 0 && option.index.row() == m_pressedRow)
        fill = colors.press;
    else if (colors.hover.isValid() && option.state.testFlag(QStyle::State_MouseOver))
        fill = colors.hover;
    if (fill.isValid()) {
        QPainterPath shape;
        const qreal radius = customSizeScaler(10);
        shape.addRoundedRect(QRectF(option.rect), radius, radius);
        painter->fillPath(shape, fill);
    }
    if (m_look == SuggestionLook::Tile) {
        paintTileRow(painter, option, row, colors.main);
        return;
    }
    const QRect inner = option.rect.marginsRemoved(suggestionRowPadding(m_look));
    const int circle = int(customSizeScaler(32));
    const QRect well(inner.left(), inner.center().y() - circle / 2, circle, circle);
    QColor soft = AppColors::primary();
    soft.setAlphaF(0.08);
    painter->setPen(Qt::NoPen);
    painter->setBrush(soft);
    painter->drawEllipse(well);
    const int pin = int(customSizeScaler(18));
    painter->drawPixmap(
        QRect(well.center().x() - pin / 2 + 1, well.center().y() - pin / 2 + 1, pin, pin),
        materialicons::outlinedPixmap(MaterialIcon::locationOn, pin, AppColors::primary(), painter->device()->devicePixelRatioF()));

    const int textLeft = well.right() + 1 + int(customSizeScaler(10));
    const QRect text(textLeft, inner.top(), inner.right() - textLeft, inner.height());
    const QFont mainFont = suggestionMainFont();
    const QFont secondFont = suggestionSecondFont();
    const QString main = row.mainLine();
    const QString second = row.secondLine();
    const int mainHeight = QFontMetrics(mainFont).height();
    const int secondHeight = second.isEmpty() ? 0 : int(customSizeScaler(2)) + QFontMetrics(secondFont).height();
    int top = text.center().y() - (mainHeight + secondHeight) / 2;
    painter->setFont(mainFont);
    painter->setPen(colors.main);
    drawElided(painter, QRect(text.left(), top, text.width(), mainHeight), main);
    if (!second.isEmpty()) {
        top += mainHeight + int(customSizeScaler(2));
        painter->setFont(secondFont);
        painter->setPen(colors.second);
        drawElided(painter, QRect(text.left(), top, text.width(), QFontMetrics(secondFont).height()), second);
    }
}

AddressSuggestionList::AddressSuggestionList(SuggestionLook look, const fw::RxList<PlacePrediction>& suggestions,
                                             std::function<void(const PlacePrediction&)> onTap, QWidget* parent)
    : QListView(parent),
      m_look(look),
      m_model([](const PlacePrediction& p) { return QVariant(p.description.value_or(QString())); }),
      m_delegate(look),
      m_onTap(std::move(onTap))
{
    m_model.follow(suggestions);
    fw::setUpRowView(this, &m_model, &m_delegate);
    setUniformItemSizes(look == SuggestionLook::Tile); // rows with one line are lower
    setSelectionMode(QAbstractItemView::NoSelection);
    // A tap on a row must not take the focus from the address field: the field's focus decides
    // whether the list stays.
    setFocusPolicy(Qt::NoFocus);
    if (look != SuggestionLook::Sheet) {
        setMouseTracking(true);
        viewport()->setAttribute(Qt::WA_Hover); // rows light up under the pointer
    }
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int pad = suggestionListPadding(look);
    setViewportMargins(0, pad, 0, pad);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const PlacePrediction* row = m_model.rowAt(index.row()); row && m_onTap)
            m_onTap(*row);
    });
}

void AddressSuggestionList::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    m_delegate.setPressedRow(index.isValid() ? index.row() : -1);
    viewport()->update();
}

void AddressSuggestionList::mouseReleaseEvent(QMouseEvent* event)
{
    m_delegate.setPressedRow(-1);
    viewport()->update();
    QListView::mouseReleaseEvent(event);
}

int AddressSuggestionList::contentHeight() const
{
    int rows = 0;
    for (int i = 0; i < m_model.rowCount(); ++i)
        rows += m_delegate.rowHeight(m_model.rowAt(i));
    return rows + 2 * suggestionListPadding(m_look);
}

QRect AddressSuggestionList::rowRect(int row) const
{
    return visualRect(m_model.index(row, 0));
}

} // namespace kit
