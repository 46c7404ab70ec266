#include "framework/row_delegate.h"

#include <QtCore/QAbstractProxyModel>
#include <QtCore/QHash>
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>

namespace fw {

RowDelegateBase::RowDelegateBase(int rowHeight, QObject* parent)
    : QStyledItemDelegate(parent),
      m_rowHeight(std::max(rowHeight, 1))
{}

void RowDelegateBase::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear(); // the row paints its own text
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    // Look through proxies to the row that holds the value.
    QModelIndex source = index;
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model()))
        source = proxy->mapToSource(source);
    if (!source.isValid())
        return;

    painter->save();
    const bool selected = opt.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group = opt.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    painter->setClipRect(opt.rect);
    paintSourceRow(painter, opt, source.model(), source.row());
    painter->restore();
}

QSize RowDelegateBase::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // No width of its own: a list view then gives every row its full width and never scrolls
    // sideways (rows elide their text instead).
    return QSize(0, m_rowHeight);
}

namespace {

// Where a text is cut: its font, the resolution it is drawn at and the width it is given.
struct CutAt {
    QFont font;
    int dpi = 0;
    int width = 0;
    bool operator==(const CutAt& other) const { return dpi == other.dpi && width == other.width && font == other.font; }
};

size_t qHash(const CutAt& at, size_t seed = 0)
{
    return qHashMulti(seed, at.font, at.dpi, at.width);
}

// A row's texts cut to its width, kept per font, resolution and width: a list repaints the same
// rows at the same width frame after frame, and cutting a text shapes it. Bounded, as a long
// list's texts would otherwise all stay.
QString elidedOnce(QPainter* painter, const QString& text, int width)
{
    static QHash<CutAt, QHash<QString, QString>> byFontAndWidth;
    static constexpr qsizetype kMostWidths = 32;
    static constexpr qsizetype kMostTexts = 2048;
    const QPaintDevice* device = painter->device();
    const CutAt where{painter->font(), device ? device->logicalDpiY() : 0, width};
    auto texts = byFontAndWidth.find(where);
    if (texts == byFontAndWidth.end()) {
        if (byFontAndWidth.size() >= kMostWidths)
            byFontAndWidth.clear();
        texts = byFontAndWidth.insert(where, {});
    }
    if (const auto at = texts->constFind(text); at != texts->constEnd())
        return *at;
    if (texts->size() >= kMostTexts)
        texts->clear();
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, width);
    texts->insert(text, shown);
    return shown;
}

} // namespace

void RowDelegateBase::drawElided(QPainter* painter, const QRect& rect, const QString& text, Qt::Alignment alignment)
{
    painter->drawText(rect, int(alignment) | Qt::TextSingleLine, elidedOnce(painter, text, rect.width()));
}

void setUpRowView(QListView* view, QAbstractItemModel* model, QAbstractItemDelegate* delegate)
{
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    if (delegate)
        view->setItemDelegate(delegate);
    view->setModel(model);
}

void setUpRowView(QTableView* view, QAbstractItemModel* model, int rowHeight)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(std::max(rowHeight, 1));
    view->horizontalHeader()->setStretchLastSection(true);
    view->setModel(model);
    view->setSortingEnabled(qobject_cast<QAbstractProxyModel*>(model) != nullptr);
}

} // namespace fw
