#include "support/layout_check.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/sideways_scroll.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/text/custom_text.h"
#include "support/widget_probes.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtGui/QFontMetrics>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace testsupport {
namespace {

// A pixel of slack for rounding between text metrics and geometry.
constexpr int kSlack = 1;

QString shortText(QString text)
{
    text = text.simplified();
    return text.size() > 60 ? text.left(57) + QStringLiteral("...") : text;
}

bool shownIn(const QWidget* w, const QWidget* window)
{
    return w->isVisible() && w->width() > 0 && w->height() > 0 && w->window() == window;
}

// Widgets that show a text or take one: the ones a person reads and presses.
bool isTextWidget(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || dynamic_cast<const CustomText*>(w)
        || dynamic_cast<const CustomButtonNew*>(w);
}

// Widgets a person types into or picks from, which have a smallest height to show their text.
bool isInput(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

bool isViewport(const QWidget* w)
{
    const auto* area = w->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

bool isRichLabel(const QLabel* label)
{
    return label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

QString labelTextCut(const QLabel* label)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty() || isRichLabel(label))
        return {};
    const QRect room =
        label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height() + kSlack)
            return QStringLiteral("wrapped text needs %1 px of height, has %2").arg(needed).arg(label->height());
        return {};
    }
    const QFontMetrics metrics = label->fontMetrics();
    int indent = label->indent() > 0 ? label->indent() : 0;
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest + indent > room.width() + kSlack)
        return QStringLiteral("text needs %1 px, has %2").arg(widest + indent).arg(room.width());
    const int lines = int(text.count(u'\n')) + 1;
    if (lines * metrics.lineSpacing() - metrics.leading() > room.height() + metrics.descent())
        return QStringLiteral("%1 lines need %2 px of height, have %3")
            .arg(lines)
            .arg(lines * metrics.lineSpacing())
            .arg(room.height());
    return {};
}

// A label the program shortened itself: it shows the start of its tooltip and an ellipsis.
bool labelElided(const QLabel* label)
{
    const QString text = label->text().trimmed();
    if (!text.endsWith(QChar(0x2026)) && !text.endsWith(QLatin1String("...")))
        return false;
    const QString start = text.left(text.endsWith(QChar(0x2026)) ? text.size() - 1 : text.size() - 3).trimmed();
    const QString whole = label->toolTip().trimmed();
    return !start.isEmpty() && whole.size() > start.size() && whole.startsWith(start);
}

// A button's text as drawn: "&&" is one ampersand, a lone "&" marks the shortcut key.
QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove(u'&');
    text.replace(QChar(0xE000), u'&');
    return text;
}

QString buttonTextCut(const QAbstractButton* button)
{
    const QString text = withoutMnemonic(button->text());
    if (text.trimmed().isEmpty())
        return {};
    const QFontMetrics metrics = button->fontMetrics();
    // A text of several lines is drawn a line under another: its widest line is what it needs.
    int needed = 0;
    for (const QString& line : text.split(u'\n'))
        needed = std::max(needed, metrics.horizontalAdvance(line));
    int room = 0;
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = text;
        option.icon = push->icon();
        option.iconSize = push->iconSize();
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
        if (!push->icon().isNull())
            needed += push->iconSize().width() + 4;
    } else if (const auto* tool = qobject_cast<const QToolButton*>(button)) {
        // The text beside its icon, or alone, inside the button's frame.
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return {};
        if (!tool->icon().isNull() && tool->toolButtonStyle() != Qt::ToolButtonTextOnly)
            needed += tool->iconSize().width() + 4;
        room = tool->contentsRect().width();
    } else if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        // These are never laid out narrower than their own minimum unless squeezed.
        needed = button->minimumSizeHint().width();
        room = button->width();
    } else {
        // A button of the program's own that paints itself: its size hint is what it needs.
        needed = button->sizeHint().width();
        room = button->width();
    }
    if (needed > room + kSlack)
        return QStringLiteral("text needs %1 px, has %2").arg(needed).arg(room);
    return {};
}

// Where the text of a text widget is drawn inside it (its whole rectangle for the rest): a box
// cut only in its empty padding still reads whole.
QRect inkRect(const QWidget* w)
{
    const auto aligned = [&](const QString& text, const QFontMetrics& metrics, Qt::Alignment alignment, const QRect& room) {
        int widest = 0;
        const QStringList lines = text.split(u'\n');
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const QSize size(std::min(widest, room.width()), std::min(int(lines.size()) * metrics.height(), room.height()));
        return QStyle::alignedRect(w->layoutDirection(), alignment, size, room);
    };
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().trimmed().isEmpty())
            return {};
        if (isRichLabel(label))
            return w->rect();
        if (label->wordWrap()) {
            // The wrapped lines at the label's width, placed as the label aligns them.
            const QRect room = label->contentsRect();
            const QRect text = label->fontMetrics().boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, label->text());
            const int lines = std::min(text.height(), room.height());
            return QStyle::alignedRect(w->layoutDirection(), label->alignment(), QSize(room.width(), lines), room);
        }
        return aligned(label->text(), label->fontMetrics(), label->alignment(), label->contentsRect());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().trimmed().isEmpty() && button->icon().isNull())
            return {};
        if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
            return aligned(withoutMnemonic(button->text()), button->fontMetrics(), Qt::AlignCenter, button->contentsRect());
        return w->rect();
    }
    if (const auto* text = dynamic_cast<const CustomText*>(w))
        return text->shownText().trimmed().isEmpty() ? QRect() : w->rect();
    if (dynamic_cast<const CustomButtonNew*>(w))
        return w->rect().adjusted(4, 4, -4, -4);
    return w->rect();
}

// How `w`'s text is cut by the boxes it sits in, up to the window: empty when it shows whole.
QString clippedBy(const QWidget* w, const QWidget* window)
{
    const QRect ink = inkRect(w);
    if (ink.isEmpty())
        return {};
    QRect rect = ink;
    const QWidget* child = w;
    for (const QWidget* parent = w->parentWidget(); parent; parent = parent->parentWidget()) {
        rect.translate(child->pos());
        const QRect box = parent->rect();
        if (isViewport(parent)) {
            // Below the fold is reached by scrolling; sideways, only a shown scroll bar or a row
            // that scrolls by the wheel reaches.
            const auto* area = static_cast<const QAbstractScrollArea*>(parent->parentWidget());
            if (!area->horizontalScrollBar()->isVisible() && !dynamic_cast<const SidewaysScrollArea*>(area)
                && (rect.left() < box.left() - kSlack || rect.right() > box.right() + kSlack))
                return QStringLiteral("cut sideways by the scroll area %1").arg(area->objectName());
            return {};
        }
        if (!box.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(rect)) {
            const QRect inside = rect.intersected(box);
            return QStringLiteral("%1 of its %2x%3 text shown inside %4 (%5)")
                .arg(inside.isEmpty() ? QStringLiteral("nothing")
                                      : QStringLiteral("%1x%2").arg(inside.width()).arg(inside.height()))
                .arg(rect.width())
                .arg(rect.height())
                .arg(parent->objectName().isEmpty() ? QString::fromLatin1(parent->metaObject()->className())
                                                    : parent->objectName())
                .arg(parent == window ? QStringLiteral("the window") : QStringLiteral("its box"));
        }
        if (parent == window)
            break;
        child = parent;
    }
    return {};
}

QString textOf(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text().isEmpty() ? edit->placeholderText() : edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (const auto* text = dynamic_cast<const CustomText*>(w))
        return text->shownText();
    if (const auto* button = dynamic_cast<const CustomButtonNew*>(w))
        return button->label();
    return {};
}

bool exemptUp(const QWidget* w, const QWidget* page, const LayoutCheckOptions& options)
{
    if (!options.exempt)
        return false;
    for (const QWidget* at = w; at; at = at->parentWidget()) {
        if (options.exempt(at))
            return true;
        if (at == page)
            break;
    }
    return false;
}

} // namespace

QString hintTextCut(const QLineEdit* edit)
{
    if (!edit->text().isEmpty() || edit->placeholderText().trimmed().isEmpty())
        return {};
    // The editor's own room: its frame's contents less its text margins and the two pixels Qt
    // keeps on each side of the text.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(edit->textMargins());
    const int room = contents.width() - 2 * 2;
    const int needed = edit->fontMetrics().horizontalAdvance(edit->placeholderText());
    if (needed > room + kSlack)
        return QStringLiteral("hint needs %1 px, has %2").arg(needed).arg(room);
    return {};
}

QString widgetPath(const QWidget* w, const QWidget* root)
{
    QStringList names;
    for (const QWidget* at = w; at; at = at->parentWidget()) {
        if (!at->objectName().isEmpty() && !at->objectName().startsWith(QLatin1String("qt_")))
            names.prepend(at->objectName());
        if (at == root)
            break;
    }
    if (names.isEmpty() || w->objectName().isEmpty())
        names << QString::fromLatin1(w->metaObject()->className());
    return names.join(u'/');
}

QStringList layoutFaults(QWidget* page, QWidget* window, const LayoutCheckOptions& options)
{
    // The page as it will be painted: a text set a moment ago (a late reply) has its layout
    // request still queued, and the screen lays it out before it paints.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList faults;
    const auto fault = [&](const char* kind, const QWidget* w, const QString& detail) {
        faults << QStringLiteral("%1: %2 \"%3\": %4")
                      .arg(QString::fromLatin1(kind), widgetPath(w, page), shortText(textOf(w)), detail);
    };
    QList<QWidget*> widgets = page->findChildren<QWidget*>();
    widgets.prepend(page);
    for (QWidget* w : widgets) {
        if (!shownIn(w, window) || exemptUp(w, page, options))
            continue;

        // Texts wider or taller than their room.
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (const QString cut = labelTextCut(label); !cut.isEmpty())
                fault("cut text", w, cut);
            else if (labelElided(label))
                fault("elided text", w,
                      QStringLiteral("the whole text is only in its tooltip: \"%1\"").arg(shortText(label->toolTip())));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (const QString cut = buttonTextCut(button); !cut.isEmpty())
                fault("cut button", w, cut);
        } else if (const auto* text = dynamic_cast<const CustomText*>(w)) {
            if (text->options().overflow != TextOverflow::Visible && !text->shownText().trimmed().isEmpty()) {
                if (text->isTruncated())
                    fault("cut text", w, QStringLiteral("its last shown line is cut short"));
                else if (text->hasHeightForWidth() && text->heightForWidth(text->width()) > text->height() + kSlack)
                    fault("cut text", w,
                          QStringLiteral("needs %1 px of height, has %2")
                              .arg(text->heightForWidth(text->width()))
                              .arg(text->height()));
            }
        } else if (const auto* kit = dynamic_cast<const CustomButtonNew*>(w)) {
            if (kit->labelShown() && kit->labelCut())
                fault("cut button", w, QStringLiteral("its label is drawn cut with an ellipsis"));
        }

        // Inputs squeezed below the height their text needs: cut at their bottom edge.
        if (isInput(w) && w->height() + kSlack < w->minimumSizeHint().height())
            fault("squeezed input", w,
                  QStringLiteral("%1 px high, needs %2").arg(w->height()).arg(w->minimumSizeHint().height()));

        // Text widgets clipped by a box they sit in.
        if (isTextWidget(w) && w != page)
            if (const QString clip = clippedBy(w, window); !clip.isEmpty())
                fault("clipped", w, clip);

        // Tables and scroll areas: no sideways scroll, no column out of reach, whole headers.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w); area && !dynamic_cast<SidewaysScrollArea*>(area)) {
            QScrollBar* sideways = area->horizontalScrollBar();
            if (sideways->isVisible() && sideways->maximum() > 0)
                fault("sideways scroll", w, QStringLiteral("%1 px past its width").arg(sideways->maximum()));
            else if (qobject_cast<QAbstractItemView*>(w) && sideways->maximum() > kSlack)
                fault("columns out of reach", w,
                      QStringLiteral("%1 px of columns past its right edge and no scroll bar").arg(sideways->maximum()));
        }
        // A table whose design columns are wider than its frame scrolls sideways as soon as it
        // has rows: told while its skeleton or its empty view stands in for it, too.
        if (auto* area = dynamic_cast<grid::DataTableArea*>(w);
            area && (grid::DataTableAreaProbe::showsSkeleton(*area) || grid::DataTableAreaProbe::showsEmptyView(*area)))
            if (const int past = grid::DataTableAreaProbe::designOverflow(*area); past > kSlack)
                fault("sideways scroll", w, QStringLiteral("its columns reach %1 px past its width once it has rows").arg(past));
        if (auto* header = qobject_cast<QHeaderView*>(w); header && header->orientation() == Qt::Horizontal && header->model()) {
            const QFontMetrics metrics = header->fontMetrics();
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i) || header->sectionSize(i) <= 0)
                    continue;
                const QString title = header->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
                if (title.trimmed().isEmpty())
                    continue;
                // The style's padding on both sides of a section's title.
                const int padding = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                if (metrics.horizontalAdvance(title) + padding > header->sectionSize(i) + kSlack)
                    faults << QStringLiteral("cut header: %1 column \"%2\": needs %3 px, has %4")
                                  .arg(widgetPath(header, page), title)
                                  .arg(metrics.horizontalAdvance(title) + padding)
                                  .arg(header->sectionSize(i));
            }
        }

        // Texts and inputs side by side in one box never cover each other, whether a layout or the
        // screen placed them.
        std::vector<QWidget*> items;
        for (QObject* child : w->children())
            if (auto* item = qobject_cast<QWidget*>(child);
                item && !item->isWindow() && isTextWidget(item) && shownIn(item, window) && !exemptUp(item, page, options))
                items.push_back(item);
        for (size_t a = 0; a < items.size(); ++a)
            for (size_t b = a + 1; b < items.size(); ++b) {
                const QRect inkA = inkRect(items[a]).translated(items[a]->pos());
                const QRect inkB = inkRect(items[b]).translated(items[b]->pos());
                if (inkA.isEmpty() || inkB.isEmpty())
                    continue;
                const QRect both = inkA.intersected(inkB);
                if (both.width() > kSlack && both.height() > kSlack)
                    faults << QStringLiteral("overlap: %1 and %2 share %3x%4 px")
                                  .arg(widgetPath(items[a], page), widgetPath(items[b], page))
                                  .arg(both.width())
                                  .arg(both.height());
            }
    }
    return faults;
}

std::string layoutFaultText(QWidget* root)
{
    return layoutFaults(root, root->window()).join(u'\n').toStdString();
}

QStringList popupsOutside(QWidget* window)
{
    QStringList outside;
    const QRect frame = window->frameGeometry().adjusted(-kSlack, -kSlack, kSlack, kSlack);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == window || !top->isVisible() || top->width() <= 0 || top->height() <= 0)
            continue;
        // Only what the window opened: a tooltip is placed by the style at the pointer.
        if (top->windowType() == Qt::ToolTip)
            continue;
        const QRect shown = top->frameGeometry();
        if (!frame.contains(shown))
            outside << QStringLiteral("pop-up %1 at %2,%3 %4x%5 reaches past the window's %6,%7 %8x%9")
                           .arg(widgetPath(top, top))
                           .arg(shown.x())
                           .arg(shown.y())
                           .arg(shown.width())
                           .arg(shown.height())
                           .arg(frame.x() + kSlack)
                           .arg(frame.y() + kSlack)
                           .arg(frame.width() - 2 * kSlack)
                           .arg(frame.height() - 2 * kSlack);
    }
    return outside;
}

} // namespace testsupport
