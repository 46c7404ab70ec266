/*
 * Walks the visible widget tree below a root and collects one line of text for each layout fault
 * it finds. The recursion judges each shown child against its direct parent, asks for the height
 * the child needs, descends into it, and then compares the siblings in pairs. Nothing is kept
 * between calls. The result depends on the geometry at that moment, so the root must be shown and
 * laid out first: hidden widgets are passed over, and a hidden root gives an empty list.
 */
#include "support/layout_checks.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

namespace testsupport {

namespace {

// The rectangle is in the parent's coordinates, not the window's.
QString nameOf(const QWidget* w)
{
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    const QRect g = w->geometry();
    return QStringLiteral("%1 (%2,%3 %4x%5)").arg(name).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
}

bool isInput(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// What a user reads or types into: the inputs, the buttons and the texts.
bool isContent(const QWidget* w)
{
    if (isInput(w) || qobject_cast<const QAbstractButton*>(w))
        return true;
    const auto* label = qobject_cast<const QLabel*>(w);
    // An empty label draws no text, so it may lie under other content without counting as an
    // overlap.
    return label && !label->text().isEmpty();
}

// The height a widget needs at its width: a wrapped text its lines, an input its smallest height.
int neededHeight(const QWidget* w)
{
    // Zero means no demand, since no height is below it.
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (!label->wordWrap() || label->text().isEmpty())
            return 0;
        const QMargins m = label->contentsMargins();
        return label->heightForWidth(w->width()) > 0 ? label->heightForWidth(w->width()) : m.top() + m.bottom();
    }
    // Multi-line text edits are scroll areas and can scroll to their text, so they are left out
    // here.
    if (isInput(w) && !qobject_cast<const QAbstractScrollArea*>(w))
        return w->minimumSizeHint().height();
    return 0;
}

// A viewport's content holder scrolls: only its children are judged, inside it.
bool isScrolledContent(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    const QWidget* area = parent ? parent->parentWidget() : nullptr;
    const auto* scroll = qobject_cast<const QAbstractScrollArea*>(area);
    // Comparing with the viewport keeps the area's scroll bars, which also sit inside it, under
    // the normal check.
    return scroll && scroll->viewport() == parent;
}

void check(const QWidget* parent, QStringList& faults)
{
    QList<const QWidget*> shown;
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        shown << w;
        // Both rectangles start from the parent's top left corner: in a parent 200 wide, a child
        // at x 150 and 60 wide ends at 210 and is reported.
        if (!isScrolledContent(w) && !parent->rect().contains(w->geometry()))
            faults << QStringLiteral("%1 sticks out of %2").arg(nameOf(w), nameOf(parent));
        if (const int needed = neededHeight(w); w->height() < needed)
            faults << QStringLiteral("%1 is %2 high but needs %3").arg(nameOf(w)).arg(w->height()).arg(needed);
        check(w, faults);
    }
    // Each pair is compared once. Widgets that only touch pass: one at x 0 and 100 wide does not
    // intersect a neighbour at x 100.
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (isContent(shown[i]) && isContent(shown[j]) && shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << QStringLiteral("%1 and %2 overlap").arg(nameOf(shown[i]), nameOf(shown[j]));
}

} // namespace

// The root itself is not judged, only what it holds; a null root gives no faults.
QStringList layoutFaults(QWidget* root)
{
    QStringList faults;
    if (root)
        check(root, faults);
    return faults;
}

std::string layoutFaultText(QWidget* root)
{
    return layoutFaults(root).join(u'\n').toStdString();
}

} // namespace testsupport
