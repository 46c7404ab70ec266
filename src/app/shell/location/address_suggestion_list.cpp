#include "app/shell/location/address_suggestion_list.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace kit {

namespace {

struct SuggestionRowColors {
    QColor main, second, hover;
};

SuggestionRowColors suggestionRowColors(SuggestionLook look)
{
    if (look == SuggestionLook::Sheet) {
        QColor main = AppColors::whiteStatic(), second = AppColors::whiteStatic(), hover = AppColors::whiteStatic();
        main.setAlphaF(0.96);
        second.setAlphaF(0.55);
        hover.setAlphaF(0.12);
        return {main, second, hover};
    }
    const bool dark = appThemeIsDarkMode().value();
    return {QColor::fromRgb(dark ? 0xFFFFFF : 0x020617), QColor::fromRgb(dark ? 0xE2E8F0 : 0x334155),
            QColor::fromRgb(dark ? 0x334155 : 0xE2E8F0)};
}

// Padding around a row's content: 8 × 6 in the floating card, 12 × 10 in the sheet.
QMargins suggestionRowPadding(SuggestionLook look)
{
    const int h = int(customSizeScaler(look == SuggestionLook::Sheet ? 12 : 8));
    const int v = int(customSizeScaler(look == SuggestionLook::Sheet ? 10 : 6));
    return {h, v, h, v};
}

int suggestionRowHeight(SuggestionLook look)
{
    if (look == SuggestionLook::Tile)
        return int(customSizeScaler(56));
    const QMargins pad = suggestionRowPadding(look);
    // The taller of the circle and the two text lines (15 and 12 with 2 between, at line height).
    const int lines = int(customSizeScaler(15 * 1.35 + 2 + 12 * 1.35));
    return pad.top() + std::max(int(customSizeScaler(32)), lines) + pad.bottom();
}

int suggestionListPadding(SuggestionLook look)
{
    return look == SuggestionLook::Tile ? 0 : int(customSizeScaler(8));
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
    : fw::RowDelegate<PlacePrediction>(suggestionRowHeight(look), parent),
      m_look(look)
{}

void AddressSuggestionDelegate::paintRow(QPainter* painter, const QStyleOptionViewItem& option, const PlacePrediction& row) const
{
    const SuggestionRowColors colors = suggestionRowColors(m_look);
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state.testFlag(QStyle::State_MouseOver)) {
        QPainterPath hover;
        const qreal radius = customSizeScaler(10);
        hover.addRoundedRect(QRectF(option.rect), radius, radius);
        painter->fillPath(hover, colors.hover);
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
        materialicons::pixmap(MaterialIcon::locationOn, pin, AppColors::primary(), painter->device()->devicePixelRatioF()));

    const int textLeft = well.right() + 1 + int(customSizeScaler(10));
    const QRect text(textLeft, inner.top(), inner.right() - textLeft, inner.height());
    QFont mainFont = TextStyle{colors.main, 600, customSizeScaler(15)}.font();
    QFont secondFont = TextStyle{colors.second, 400, customSizeScaler(12)}.font();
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
    setSelectionMode(QAbstractItemView::NoSelection);
    // A tap on a row must not take the focus from the address field: the field's focus decides
    // whether the list stays.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover); // rows light up under the pointer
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

int AddressSuggestionList::contentHeight() const
{
    return m_model.rowCount() * m_delegate.rowHeight() + 2 * suggestionListPadding(m_look);
}

QRect AddressSuggestionList::rowRect(int row) const
{
    return visualRect(m_model.index(row, 0));
}

} // namespace kit
