/*
 * Builds the bar from nested Qt widgets: a hairline on top, then a row with one item per entry of
 * the vector. An item is a button only when it can be pressed, and both kinds get the same
 * icon-over-label column. The card surface and the ink are set through followTheme and so are
 * worked out again from the colours in force, while the weights and the selected state are fixed
 * at build time: nothing here moves the selection afterwards.
 */
#include "app/custom_widgets/layout/bottom_tab_bar.h"

#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kit {

namespace {

// The label's ink, drawn again in the look in force whenever the theme changes.
void tint(QLabel* label, bool selected)
{
    kitlooks::followTheme(label, [label, selected] {
        const QColor colour = selected ? AppColors::primary() : AppColors::instance().shade500;
        label->setStyleSheet(QStringLiteral("color:%1").arg(colour.name()));
    });
}

} // namespace

QWidget* bottomTabBar(const QString& name, const std::vector<BottomTab>& tabs, QWidget* parent)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(name);
    // The fill comes from the palette's Window role, which is the one role the callback below
    // replaces.
    bar->setAutoFillBackground(true);
    kitlooks::followTheme(bar, [bar] {
        QPalette surface = bar->palette();
        surface.setColor(QPalette::Window, AppColors::instance().cardSurface);
        bar->setPalette(surface);
    });
    auto* outer = new QVBoxLayout(bar);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* line = new QFrame(bar);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    outer->addWidget(line);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(theme::space::m, theme::space::xs, theme::space::m, theme::space::xs);
    row->setSpacing(theme::space::s);
    for (const BottomTab& tab : tabs) {
        // The page's own tab marks where the user is and is no control: nothing to press there.
        const bool pressable = !tab.selected && tab.onTap;
        // An unselected tab with an empty onTap also becomes a plain widget, though in the
        // unselected colours.
        QWidget* item = pressable ? new QPushButton(bar) : new QWidget(bar);
        item->setObjectName(tab.name);
        // The button has no text of its own, its words being in a child label, so the name is
        // given here.
        item->setAccessibleName(tab.label);
        if (auto* button = qobject_cast<QPushButton*>(item)) {
            button->setFlat(true);
            button->setCursor(Qt::PointingHandCursor);
            // The connection keeps its own copy of onTap, so the vector may go once the bar is
            // built.
            QObject::connect(button, &QPushButton::clicked, bar, tab.onTap);
        }
        item->setProperty("selected", tab.selected);
        auto* inside = new QVBoxLayout(item);
        inside->setContentsMargins(0, theme::space::xs, 0, theme::space::xs);
        inside->setSpacing(0);
        // One UTF-16 unit holds the glyph, so the icon's code point has to be at most U+FFFF.
        auto* icon = new QLabel(QString(QChar(char16_t(tab.icon))), item);
        icon->setObjectName(tab.name + QStringLiteral("Icon"));
        icon->setFont(materialicons::font(theme::space::xxl + theme::space::s));
        QLabel* label = listing_card::text(tab.label, theme::TextRole::Caption, item);
        label->setObjectName(tab.name + QStringLiteral("Label"));
        QFont font = label->font();
        font.setWeight(tab.selected ? QFont::Bold : QFont::Medium);
        label->setFont(font);
        for (QLabel* part : {icon, label}) {
            part->setAlignment(Qt::AlignHCenter);
            tint(part, tab.selected);
            inside->addWidget(part);
        }
        // The item's height follows what it holds: an icon over one line of text.
        item->setMinimumHeight(inside->sizeHint().height());
        if (pressable)
            listing_card::passClicks(item);
        // Equal stretch: four tabs get a quarter each of the width left after margins and spacing.
        row->addWidget(item, 1);
    }
    outer->addLayout(row);
    return bar;
}

} // namespace kit
