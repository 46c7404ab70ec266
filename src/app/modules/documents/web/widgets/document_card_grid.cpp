/*
 * Draws a folder's documents as cards and turns taps on them into row numbers for the owner. The
 * view creates its model, its picture painter and then the delegate; setDocuments replaces the
 * rows, and the delegate looks up the document behind an index each time it paints. Painting and
 * tap handling share their geometry: documentCardBox gives the card inside a cell and menuBox the
 * button inside the card, so the drawn button and the area that reacts to a tap stay together. The
 * callbacks carry a row, not a document, so the owner has to keep its list in the order it passed
 * in.
 */
#include "app/modules/documents/web/widgets/document_card_grid.h"
#include "app/core/utils/business_date_time.h"

#include "app/custom_widgets/controls/quantity_control.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/modules/base/widgets/card_rows_model.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/status_colors.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextLayout>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>

namespace {

// Taken off each side of a cell, so two neighbouring cards stand 14 apart. It is not scaled,
// unlike the sizes inside the card.
constexpr int kDocumentCardMargin = 7; // half the gap between cards
constexpr qreal kDocumentCardWidth = 220;
constexpr double kDocumentCardRatio = 0.72;

// The painted card inside its grid cell: a cell of 250 by 350 holds a card of 236 by 336.
QRectF documentCardBox(const QRect& cell)
{
    return QRectF(cell).adjusted(kDocumentCardMargin, kDocumentCardMargin, -kDocumentCardMargin, -kDocumentCardMargin);
}

// The colour stays unset because the painting code sets the pen itself; only the scaled size and
// the weight matter here.
QFont documentCardFont(qreal size, int weight)
{
    return TextStyle{QColor(), weight, customSizeScaler(size)}.font();
}

QString documentCardCreated(const BusinessDocument& d)
{
    return d.createdAt ? BusinessDateTime::formatQt(*d.createdAt, QStringLiteral("dd.MM.yyyy, HH:mm")) : QStringLiteral("—");
}

QString documentCardUploader(const BusinessDocument& d)
{
    // Both fields are tested after trimming, so a name made of spaces falls through to the next
    // choice instead of leaving an empty line.
    if (!d.uploadedByName.trimmed().isEmpty())
        return d.uploadedByName.trimmed();
    if (!d.sourceModule.trimmed().isEmpty())
        return d.sourceModule.trimmed();
    return QStringLiteral("System");
}

// The name on at most `lines` lines inside `box`, the last one cut with an ellipsis.
void paintDocumentCardName(QPainter& painter, const QString& name, const QRectF& box, int lines)
{
    // Measures with the font already set on the painter, so the caller must set it before the
    // call.
    const QFontMetricsF metrics(painter.font());
    // The layout only finds where the lines break; the text itself is drawn with drawText below.
    QTextLayout layout(name, painter.font());
    layout.beginLayout();
    qreal y = box.top();
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        const bool last = i == lines - 1;
        // The last permitted line takes the whole rest of the name (-1), not just what fits. Only
        // then does elidedText see text that is too wide and end it with an ellipsis; a name that
        // needs fewer lines leaves the loop before this.
        const QString part = name.mid(line.textStart(), last ? -1 : line.textLength());
        painter.drawText(QRectF(box.left(), y, box.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         last ? metrics.elidedText(part, Qt::ElideRight, box.width()) : part.trimmed());
        y += metrics.height();
    }
    layout.endLayout();
}

} // namespace

class DocumentCardModel final : public CardRowsModel<BusinessDocument> {
public:
    using CardRowsModel::CardRowsModel;

protected:
    // Gives views and screen readers the name. The delegate does not paint from these roles; it
    // takes the whole document through rowAt.
    QVariant rowData(const BusinessDocument& row, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return row.name;
        return {};
    }
};

// Nested in the view so that it can reach the private model and picture painter. The view is also
// its parent, so the plain pointer stays valid for the delegate's life.
class DocumentCardGridView::Delegate final : public QStyledItemDelegate {
public:
    explicit Delegate(DocumentCardGridView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const BusinessDocument* d = m_view->m_model->rowAt(index);
        // An index without a document paints nothing. The check comes before save(), so save and
        // restore stay paired.
        if (!d)
            return;
        const QRectF card = documentCardBox(option.rect);
        const qreal radius = customSizeScaler(10);
        const kit::quantity::Colors colors = kit::quantity::currentColors();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        // Half a unit inwards on each side puts the 1 wide border on whole pixels and keeps it
        // inside the card.
        outline.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        painter->fillPath(outline, colors.surface);
        painter->setPen(QPen(colors.border, 1));
        painter->drawPath(outline);

        const qreal pad = customSizeScaler(10);
        const qreal line = customSizeScaler(18);
        // Under the preview: the time, two lines of name, the uploader and the status line.
        const qreal textHeight = line * 5 + pad * 2;
        // At scale 1 the text takes 18 * 5 + 10 * 2 = 110, so a card 336 high leaves 226 for the
        // preview. The maximum keeps one line's height when the card is too low for that, and the
        // inset of 1 leaves the border visible.
        const QRectF preview(card.left() + 1, card.top() + 1, card.width() - 2, std::max(line, card.height() - textHeight));
        // The picture painter judges the address as a server's image (https, http to this
        // machine, inline data; never a local path), as the preview does; the stricter rule of
        // links handed to the system's opener (https only) would leave every inline or local
        // picture a badge.
        const QString address = d->isImage() ? d->previewUrl() : QString();
        bool drawn = false;
        // Only an error brings up the badge; any other result of the painter counts as drawn.
        if (!address.isEmpty())
            drawn = m_view->m_images->paint(*painter, preview, address, radius) != RowImagePainter::Drawn::error;
        if (!drawn) {
            QPainterPath box;
            box.addRoundedRect(preview, radius, radius);
            painter->fillPath(box, colourAtOpacity(AppColors::primary(), 0.08));
            const QString badge = d->extension.trimmed().isEmpty() ? QStringLiteral("FILE") : d->extension.trimmed().toUpper();
            const QFont badgeFont = documentCardFont(16, 700);
            painter->setFont(badgeFont);
            // The pill is as wide as its text plus 20 (scaled), so a long extension widens it.
            const qreal w = QFontMetricsF(badgeFont).horizontalAdvance(badge) + customSizeScaler(20);
            const qreal h = customSizeScaler(30);
            const QRectF pill(preview.center() - QPointF(w / 2, h / 2), QSizeF(w, h));
            QPainterPath pillPath;
            pillPath.addRoundedRect(pill, customSizeScaler(6), customSizeScaler(6));
            painter->fillPath(pillPath, AppColors::primary());
            painter->setPen(AppColors::whiteStatic());
            painter->drawText(pill, Qt::AlignCenter, badge);
        }

        const qreal left = card.left() + pad;
        const qreal width = card.width() - 2 * pad;
        // From here y moves down by as many lines as textHeight counted: one for the time, two for
        // the name, one for the uploader, and the status on the fifth. A new line of text has to
        // be added to that count too.
        qreal y = preview.bottom() + pad;
        painter->setFont(documentCardFont(11, 500));
        painter->setPen(colourAtOpacity(colors.text, 0.65));
        painter->drawText(QRectF(left, y, width, line), Qt::AlignLeft | Qt::AlignVCenter, documentCardCreated(*d));
        y += line;
        painter->setFont(documentCardFont(13, 600));
        painter->setPen(colors.text);
        paintDocumentCardName(*painter, d->name, QRectF(left, y, width, line * 2), 2);
        y += line * 2;
        const QFont small = documentCardFont(12, 500);
        painter->setFont(small);
        painter->setPen(colourAtOpacity(colors.text, 0.7));
        painter->drawText(QRectF(left, y, width, line), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetricsF(small).elidedText(documentCardUploader(*d), Qt::ElideRight, width));
        y += line;
        const qreal dot = customSizeScaler(8);
        // Without this the dot would get an outline in the text colour.
        painter->setPen(Qt::NoPen);
        painter->setBrush(status_colors::goodDot());
        painter->drawEllipse(QRectF(left, y + (line - dot) / 2, dot, dot));
        // The dot carries the colour; the word stays readable on either theme.
        painter->setPen(colourAtOpacity(colors.text, 0.8));
        painter->drawText(QRectF(left + dot + customSizeScaler(6), y, width, line), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Ready"));
        // The same box the tap handler tests, here in view coordinates because option.rect is.
        const QRect menu = DocumentCardGridView::menuBox(option.rect);
        painter->setPen(colors.text);
        painter->setFont(documentCardFont(16, 700));
        painter->drawText(menu, Qt::AlignCenter, QStringLiteral("⋮"));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_view->gridSize(); }

private:
    DocumentCardGridView* m_view;
};

DocumentCardGridView::DocumentCardGridView(QWidget* parent) : kit::CardGridView(kDocumentCardRatio, parent)
{
    setObjectName(QStringLiteral("documentCardGrid"));
    setColumnRule(&DocumentCardGridView::columnsForWidth);
    m_model = new DocumentCardModel(this);
    setModel(m_model);
    // Made before the delegate, which uses it for image documents.
    m_images = std::make_unique<RowImagePainter>(this, QSize(360, 300));
    setItemDelegate(new Delegate(this));
    onItemClicked = [this](const QModelIndex& index, QPoint inCard) {
        const QRect cell = visualRect(index);
        // inCard is measured from the cell's corner, so the box is computed for a cell placed at
        // 0,0.
        if (menuBox(QRect(QPoint(0, 0), cell.size())).contains(inCard)) {
            // Without an onMenu handler a tap on the button does nothing; it does not fall through
            // to opening the document.
            if (onMenu)
                onMenu(index.row(), viewport()->mapToGlobal(cell.topLeft() + menuBox(QRect(QPoint(0, 0), cell.size())).bottomLeft()));
        } else if (onOpen) {
            onOpen(index.row());
        }
    };
}

// Defined here because the header only forward declares RowImagePainter, and the unique_ptr needs
// the full type to delete it.
DocumentCardGridView::~DocumentCardGridView() = default;

int DocumentCardGridView::columnsForWidth(int width)
{
    // At scale 1 a width of 1000 gives 4 columns (4.5 cut down), 200 gives 0 raised to 1, and 1600
    // gives 7 held at 6.
    return std::clamp(int(width / customSizeScaler(kDocumentCardWidth)), 1, 6);
}

void DocumentCardGridView::setDocuments(std::vector<BusinessDocument> documents)
{
    m_model->setRows(std::move(documents));
}

// At scale 1 a cell of 250 by 350 at 0,0 has its card's right edge at 243 and bottom at 343. The
// box then starts at 243 - 5 - 28 = 210 and is centred on 343 - 10 - 9 = 324, so it covers 28 by
// 28 from 210,310.
QRect DocumentCardGridView::menuBox(const QRect& cell)
{
    const QRectF card = documentCardBox(cell);
    const qreal pad = customSizeScaler(10);
    const qreal line = customSizeScaler(18);
    const qreal side = customSizeScaler(28);
    // On the status line, the card's last line of text, at its right end.
    const qreal centreY = card.bottom() - pad - line / 2;
    return QRectF(card.right() - pad / 2 - side, centreY - side / 2, side, side).toRect();
}
