/*
 * Builds a form that shows a grid of cards to choose from together with the list of lines chosen
 * so far, side by side or one page at a time. Taps and typed text leave through the callbacks in
 * PickCardsActions, and the owner answers by changing the shared PickCardsState, whose
 * subscriptions refresh the widgets; the form never writes to that state itself. Cards and lines
 * are painted by delegates rather than made of widgets, so a tap on a line is matched against the
 * rectangles of pickLineZones, the same ones the painting uses. The widgets are built first, then
 * the subscriptions, then the first fill, because the handlers use the widgets without checking
 * most of them.
 */
#include "app/custom_widgets/pickers/kit_pick_cards.h"
#include "app/custom_widgets/pickers/pick_cards_shimmer.h"

#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/pickers/kit_card_grid.h"
#include "app/custom_widgets/pickers/kit_pick_parts.h"
#include "app/custom_widgets/text/widget_text.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/list_model.h"
#include "framework/row_delegate.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace kit {

namespace {

// Holds the lower buttons of pickLineZones, which start at 40 and are 26 tall: they end at 66 and
// leave 10 under them. A change to those zones has to be matched here.
constexpr int kStepperLineHeight = 76;
// A 44 thumbnail with 10 over and under it.
constexpr int kTypedLineHeight = 64;

// A small rounded pill of `fill` with `text` in white.
void pcPaintPill(QPainter* p, const QRect& rect, const QString& text, const QColor& fill)
{
    // A radius of half the height makes both ends full half circles. The text uses whatever font
    // the painter has, and the pen stays white afterwards, so callers set their own pen before
    // drawing on.
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), rect.height() / 2.0, rect.height() / 2.0);
    p->fillPath(path, fill);
    p->setPen(AppColors::whiteStatic());
    p->drawText(rect, Qt::AlignCenter, text);
}

// A pill on the card's surface, bordered and lettered in primary.
void pcPaintOutlinedPill(QPainter* p, const QRect& rect, const QString& text)
{
    // Drawn in by 0.75, half of the 1.5 pen, so the whole stroke stays inside `rect` instead of
    // spilling over its edge.
    const QRectF inside = QRectF(rect).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath path;
    path.addRoundedRect(inside, inside.height() / 2.0, inside.height() / 2.0);
    p->fillPath(path, AppColors::instance().cardSurface);
    p->setPen(QPen(AppColors::primary(), 1.5));
    p->drawPath(path);
    p->setPen(AppColors::primary());
    p->drawText(rect, Qt::AlignCenter, text);
}

// The tick box of a ticked card or line: filled with a white tick, or an empty outline.
void pcPaintTick(QPainter* p, const QRect& box, bool ticked)
{
    // The pen is left changed in either case; a caller sets its own before it draws more.
    const AppColors& c = AppColors::instance();
    QPainterPath path;
    path.addRoundedRect(QRectF(box), 4, 4);
    if (ticked) {
        p->fillPath(path, AppColors::primary());
        p->setPen(QPen(AppColors::whiteStatic(), 2));
        p->drawText(box, Qt::AlignCenter, QStringLiteral("✓"));
    } else {
        p->fillPath(path, c.cardSurface);
        p->setPen(QPen(c.gray400, 1.5));
        p->drawPath(path);
    }
}

// Paints one card: picture, name and price, then either a tick box with a detail line or a count
// with a "+" square, depending on the mark. The mark is fixed when the delegate is made; only the
// card's values differ between paints.
class PickCardDelegate final : public fw::RowDelegate<PickCard> {
public:
    PickCardDelegate(CardGridView* grid, PickCardMark mark, bool outlinedCount)
        : fw::RowDelegate<PickCard>(200, grid),
          m_grid(grid),
          m_mark(mark),
          m_outlinedCount(outlinedCount),
          m_images(grid, QSize(240, 240))
    {}
    // Takes the place of the 200 row height handed to the base: a cell is as large as the grid
    // says.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_grid->cardSize(); }

protected:
    // Lays the card out from the top and gives the picture what the texts leave. A 180 by 240 cell
    // makes a 168 by 228 card; with 74 kept for texts the picture is 152 by 146, with 92 (tick
    // cards, which have one more line) it is 152 by 128.
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const PickCard& card) const override
    {
        const AppColors& c = AppColors::instance();
        // The 6 taken off each side is the gap around a card, so two cells that touch show their
        // cards 12 apart.
        const QRect box = option.rect.adjusted(6, 6, -6, -6);
        const bool ticking = m_mark == PickCardMark::Tick;
        const int textsHeight = ticking ? 92 : 74;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(box), 10, 10);
        p->fillPath(outline, c.cardSurface);
        // The primary frame belongs to tick cards alone; a counted card keeps the soft border
        // whatever its count.
        p->setPen(ticking && card.ticked ? QPen(AppColors::primary(), 2) : QPen(c.borderSoft, 1));
        p->drawPath(outline);
        const QRect image(box.left() + 8, box.top() + 8, box.width() - 16, box.height() - 8 - textsHeight);
        paintThumbnail(p, &m_images, image, card.imageUrl, card.title, option.palette);
        // The width is measured before the bold font is set, with the font the pill is then drawn
        // in; the 14 added is 7 of padding at each end.
        if (!card.pill.isEmpty())
            pcPaintPill(p, QRect(image.left() + 6, image.top() + 6, p->fontMetrics().horizontalAdvance(card.pill) + 14, 20),
                        card.pill, AppColors::primary());
        // A tick box is on every card of that kind, ticked or not, while a count appears only from
        // 1 up. All of them sit at the picture's top right, the pill above at its top left.
        if (ticking)
            pcPaintTick(p, QRect(image.right() - 26, image.top() + 6, 20, 20), card.ticked);
        else if (card.count > 0 && m_outlinedCount)
            pcPaintOutlinedPill(p, QRect(image.right() - 34, image.top() + 6, 28, 22), QString::number(card.count));
        else if (card.count > 0)
            pcPaintPill(p, QRect(image.right() - 34, image.top() + 6, 28, 22), QString::number(card.count), AppColors::primary());

        QFont bold = option.font;
        bold.setBold(true);
        p->setFont(bold);
        p->setPen(c.shade900);
        const QRect name(box.left() + 10, image.bottom() + 6, box.width() - 20, 36);
        // The title is cut to about two lines of width, then wrapped into the 36 high box. At a
        // width of 148 it is cut at 276 rather than 296; the 20 makes up for room lost where the
        // first line breaks between words.
        p->drawText(name, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    p->fontMetrics().elidedText(card.title, Qt::ElideRight, name.width() * 2 - 20));
        p->setFont(option.font);
        if (ticking) {
            // Price and detail are placed from the bottom of the name's box, not of its text, so
            // they line up across cards whether a name takes one line or two.
            drawElided(p, QRect(box.left() + 10, name.bottom() + 2, box.width() - 20, 18), card.price);
            p->setPen(option.palette.color(QPalette::PlaceholderText));
            drawElided(p, QRect(box.left() + 10, name.bottom() + 20, box.width() - 20, 18), card.detail);
        } else {
            // The zone is asked for the whole cell, not the inset card: the square ends 12 from
            // the cell's edge and so 6 inside the card. The price shares its height and stops 4
            // before it.
            const QRect plus = pickCardAddZone(option.rect.size()).translated(option.rect.topLeft());
            drawElided(p, QRect(box.left() + 10, plus.top(), plus.left() - box.left() - 14, plus.height()), card.price);
            QPainterPath square;
            square.addRoundedRect(QRectF(plus), 6, 6);
            p->fillPath(square, AppColors::primary());
            p->setPen(AppColors::whiteStatic());
            p->drawText(plus, Qt::AlignCenter, QStringLiteral("+"));
        }
        // Pairs with the save above: the view goes on with the same painter for the next card, so
        // font, pen and render hints must not leak out.
        p->restore();
    }

private:
    CardGridView* m_grid;
    PickCardMark m_mark;
    bool m_outlinedCount;
    RowImagePainter m_images;
};

// Paints one chosen line in either style: with edit, remove, minus and plus buttons around a
// quantity, or with a tick and a box for a typed quantity. Nothing in a row is a widget, so the
// buttons work only through the matching tests in tapLine.
class PickLineDelegate final : public fw::RowDelegate<PickLine> {
public:
    PickLineDelegate(PickLineStyle style, QString quantityHint, ZoneListView* list)
        : fw::RowDelegate<PickLine>(style == PickLineStyle::Stepper ? kStepperLineHeight : kTypedLineHeight, list),
          m_style(style),
          m_quantityHint(std::move(quantityHint)),
          m_images(list, QSize(96, 96))
    {}

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const PickLine& line) const override
    {
        const AppColors& c = AppColors::instance();
        const QRect r = option.rect;
        // The zones count from the row's own corner, so each is moved by the row's top left before
        // it is painted.
        const PickLineZones z = pickLineZones(m_style, r.size());
        const bool stepper = m_style == PickLineStyle::Stepper;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        int left = r.left() + 10;
        if (!stepper) {
            // The tick is painted as set on every line, because a line is in this list only while
            // its item is chosen.
            pcPaintTick(p, z.untick.translated(r.topLeft()), true);
            // Clears the tick box, which covers 10 to 30, with 8 to spare.
            left = r.left() + 38;
        }
        const int thumb = stepper ? 48 : 44;
        paintThumbnail(p, &m_images, QRect(left, r.top() + (stepper ? 12 : 10), thumb, thumb), line.imageUrl, line.title,
                       option.palette);
        const int textLeft = left + thumb + 10;
        // In the stepper style the texts stop before the minus button, the leftmost of the four,
        // so title and summary both keep clear of all buttons. In a row 360 wide, minus starts at
        // 254 and the texts run from 68 to 246.
        const int textRight = (stepper ? z.minus.left() : z.box.left()) - 8;
        QFont bold = option.font;
        bold.setBold(true);
        p->setFont(bold);
        p->setPen(c.shade900);
        drawElided(p, QRect(textLeft, r.top() + 10, textRight - textLeft, 22), line.title);
        p->setFont(option.font);
        // A summary of nothing but spaces counts as none.
        if (!line.summary.trimmed().isEmpty()) {
            p->setPen(line.warning ? c.danger : option.palette.color(QPalette::PlaceholderText));
            drawElided(p, QRect(textLeft, r.top() + 34, textRight - textLeft, 20), line.summary);
        }
        if (stepper) {
            // Takes the zone by value, so moving it into place leaves `z` as it was for the
            // quantity drawn below. The button's fill is its own colour at 8 percent.
            auto icon = [&](QRect zone, const QString& text, const QColor& colour) {
                zone.translate(r.topLeft());
                QPainterPath path;
                path.addRoundedRect(QRectF(zone), 6, 6);
                p->fillPath(path, colourAtOpacity(colour, 0.08));
                p->setPen(colour);
                p->drawText(zone, Qt::AlignCenter, text);
            };
            icon(z.edit, QStringLiteral("✎"), AppColors::primary());
            icon(z.remove, QStringLiteral("🗑"), c.danger);
            icon(z.minus, QStringLiteral("−"), c.shade900);
            icon(z.plus, QStringLiteral("+"), c.shade900);
            p->setPen(c.shade900);
            // The number is centred in the gap between the two buttons, so it stays in the middle
            // however many digits it has.
            p->drawText(
                QRect(r.left() + z.minus.right(), r.top() + z.minus.top(), z.plus.left() - z.minus.right(), z.minus.height()),
                Qt::AlignCenter, QString::number(line.quantity));
        } else {
            const QRect box = z.box.translated(r.topLeft());
            QPainterPath path;
            path.addRoundedRect(QRectF(box), 6, 6);
            p->fillPath(path, c.cardSurface);
            p->setPen(QPen(c.borderStrong, 1));
            p->drawPath(path);
            // The quantity is kept as text here, so a box still empty can be told from one holding
            // 0: the first shows the hint in a paler colour, the second shows "0".
            const bool empty = line.quantityText.isEmpty();
            p->setPen(empty ? c.shade500 : c.shade900);
            p->drawText(box, Qt::AlignCenter, empty ? m_quantityHint : line.quantityText);
        }
        p->setPen(c.borderSoft);
        // The rule is drawn on the row's last pixel line, inside the row, as the view gives the
        // delegate no room between rows to paint in.
        p->drawLine(r.left() + 10, r.bottom(), r.right() - 10, r.bottom());
        p->restore();
    }

private:
    PickLineStyle m_style;
    QString m_quantityHint;
    RowImagePainter m_images;
};

// A dark veil with a word in its middle, over the whole form while the owner is busy.
class PickBusyVeil final : public QWidget {
public:
    PickBusyVeil(QString text, QWidget* parent) : QWidget(parent), m_text(std::move(text))
    {
        // Starts hidden; the `busy` subscription of the form shows it. While shown it lies on top,
        // so mouse presses land on it and not on the controls underneath.
        setObjectName(QStringLiteral("pickCardsBusy"));
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The same corner radius as the form's own background, so the veil does not show past its
        // rounded corners.
        path.addRoundedRect(QRectF(rect()), 14, 14);
        p.fillPath(path, colourAtOpacity(AppColors::blackStatic(), 0.26));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(AppColors::whiteStatic());
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// The form itself. It shares ownership of the state with the caller and keeps its own copies of
// setup and actions. An action may be left unset: each call checks for it first, except add-new,
// whose button is made only when there is one.
class PickCardsView final : public QWidget {
public:
    PickCardsView(PickCardsSetup setup, std::shared_ptr<PickCardsState> state, PickCardsActions actions, QWidget* parent)
        : QWidget(parent),
          m_setup(std::move(setup)),
          m_state(std::move(state)),
          m_actions(std::move(actions))
    {
        setObjectName(m_setup.name.isEmpty() ? QStringLiteral("kitPickCards") : m_setup.name);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(16, 14, 16, 14);
        outer->setSpacing(10);
        // Both layouts come from the same three builders. The grid has to be built before the
        // panel's first showLines, which repaints it, and in the paged layout the back button has
        // to exist before buildPanel.
        if (m_setup.onePanelAtATime) {
            buildOnePanelAtATime(outer);
        } else {
            outer->addLayout(buildHead());
            auto* panels = new QHBoxLayout;
            panels->setSpacing(12);
            outer->addLayout(panels, 1);
            // The shares are stretch factors: 3 for the grid and 2 for the panel would split the
            // width left over by the divider 3 to 2.
            panels->addLayout(buildGrid(), m_setup.gridShare);
            auto* divider = new QFrame(this);
            divider->setFrameShape(QFrame::VLine);
            divider->setForegroundRole(QPalette::Mid);
            panels->addWidget(divider);
            panels->addLayout(buildPanel(), m_setup.panelShare);
        }
        // In no layout, because it has to cover the others; its size is therefore set by hand,
        // here through `busy` and in resizeEvent.
        m_veil = new PickBusyVeil(m_setup.busyText, this);

        // Several values lead to the same refresh, as what the grid area shows depends on loading,
        // the cards and the empty text together. Each refresh reads the state afresh instead of
        // using the value it was handed, so it does not matter which of them changed.
        m_bindings += m_state->loading.subscribe([this](bool) { showGrid(); });
        m_bindings += m_state->cards.subscribe([this](const auto&) { showGrid(); });
        m_bindings += m_state->gridEmptyText.subscribe([this](const QString&) { showGrid(); });
        m_bindings += m_state->tabs.subscribe([this](const auto&) { fillTabs(); });
        m_bindings += m_state->tab.subscribe([this](int) { fillTabs(); });
        m_bindings += m_state->lines.subscribe([this](const auto&) { showLines(); });
        m_bindings += m_state->panelEmptyText.subscribe([this](const QString&) { showLines(); });
        // A repaint and nothing more: the model and the scroll position stay, for changes that
        // only alter how the cards look.
        m_bindings += m_state->revision.subscribe([this](int) { m_grid->viewport()->update(); });
        // Sized and raised at each change, since a widget made after the veil would otherwise lie
        // over it.
        m_bindings += m_state->busy.subscribe([this](bool on) {
            m_veil->setGeometry(rect());
            m_veil->setVisible(on);
            m_veil->raise();
        });
        // The first fill, from the state as it was handed in; showGrid and fillTabs can run in
        // either order because both work out the tabs' visibility alike.
        fillTabs();
        showGrid();
        showLines();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 14, 14);
        // The form paints its own rounded background in the palette's window colour, leaving the
        // corners outside the curve untouched.
        painter.fillPath(path, palette().color(QPalette::Window));
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The layouts do not manage the veil, so without this it would keep its old size when the
        // form is resized while busy.
        m_veil->setGeometry(rect());
    }

private:
    // The grid with its head and a Continue bar on one page, the chosen items with a back arrow
    // on the other.
    void buildOnePanelAtATime(QVBoxLayout* outer)
    {
        auto* pages = new QStackedWidget(this);
        auto* gridPage = new QWidget(pages);
        auto* gridColumn = new QVBoxLayout(gridPage);
        gridColumn->setContentsMargins(0, 0, 0, 0);
        gridColumn->setSpacing(10);
        gridColumn->addLayout(buildHead());
        gridColumn->addLayout(buildGrid(), 1);
        // Exists in this layout only; showLines checks for it before it writes the count of lines
        // on it.
        m_continue = pickparts::selectButton(m_setup.continueText, gridPage);
        m_continue->setObjectName(QStringLiteral("pickCardsContinue"));
        gridColumn->addWidget(m_continue);
        auto* linesPage = new QWidget(pages);
        auto* linesColumn = new QVBoxLayout(linesPage);
        linesColumn->setContentsMargins(0, 0, 0, 0);
        auto* back = new QPushButton(QStringLiteral("\u2190"), linesPage);
        back->setObjectName(QStringLiteral("pickCardsLinesBack"));
        back->setAccessibleName(QStringLiteral("Back"));
        back->setFlat(true);
        // Has to be set before buildPanel runs below: that is where the button is put into the
        // heading's row, and a null here means no back button there.
        m_linesBack = back;
        linesColumn->addLayout(buildPanel(), 1);
        pages->addWidget(gridPage);
        pages->addWidget(linesPage);
        outer->addWidget(pages, 1);
        connect(m_continue, &QPushButton::clicked, this, [this, pages, linesPage] {
            // With no lines chosen there is no page worth opening, so Continue acts as Select and
            // leaves it to the owner what an empty choice means.
            if (m_state->lines.empty()) {
                if (m_actions.select)
                    m_actions.select();
                return;
            }
            pages->setCurrentWidget(linesPage);
        });
        connect(back, &QPushButton::clicked, this, [this, pages, gridPage] {
            // The editor lives in the list on the page being left, so it is put away before the
            // switch. What was typed has already gone to the owner, key by key.
            closeQuantityEditor();
            pages->setCurrentWidget(gridPage);
        });
    }

    QLayout* buildHead()
    {
        auto* head = new QHBoxLayout;
        auto* titles = new QVBoxLayout;
        titles->setSpacing(4);
        // A long title (a customer's name in it) wraps rather than runs under the buttons at phone width.
        auto* title = pickparts::label(m_setup.title, this, 18, true);
        title->setObjectName(QStringLiteral("pickCardsTitle"));
        title->setWordWrap(true);
        titles->addWidget(title);
        if (!m_setup.contextChip.isEmpty()) {
            auto* chip = pickparts::label(m_setup.contextChip, this, 12);
            chip->setObjectName(QStringLiteral("pickCardsContext"));
            // The background is written with its alpha (HexArgb), as a plain colour name would
            // drop it and turn the 14 percent tint into solid primary behind text of the same
            // colour.
            chip->setStyleSheet(
                QStringLiteral("background:%1;color:%2;border-radius:8px;padding:3px 10px;")
                    .arg(colourAtOpacity(AppColors::primary(), 0.14).name(QColor::HexArgb), AppColors::primary().name()));
            titles->addWidget(chip, 0, Qt::AlignLeft);
        }
        if (!m_setup.hint.isEmpty()) {
            auto* hint = pickparts::label(m_setup.hint, this, 12);
            hint->setWordWrap(true);
            hint->setForegroundRole(QPalette::PlaceholderText);
            titles->addWidget(hint);
        }
        head->addLayout(titles, 1);
        if (m_setup.refreshable) {
            // Loading is checked here as well as in showGrid, which disables the button, so a
            // second refresh cannot start from this button during a load.
            const auto refresh = [this] {
                if (m_actions.refresh && !m_state->loading.value())
                    m_actions.refresh();
            };
            // A page of its own has the header's icon button; the side-by-side dialog's title bar
            // names it beside the icon. While the list loads a spinner stands in the icon's place.
            if (m_setup.onePanelAtATime) {
                m_refresh = kit::iconToolButton(MaterialIcon::refresh, 22, palette().color(QPalette::WindowText),
                                                QStringLiteral("pickCardsRefresh"), QStringLiteral("Refresh"), refresh, this);
            } else {
                auto* button = new QPushButton(QStringLiteral("Refresh"), this);
                button->setObjectName(QStringLiteral("pickCardsRefresh"));
                button->setIcon(QIcon(materialicons::pixmap(MaterialIcon::refresh, 18, palette().color(QPalette::ButtonText))));
                connect(button, &QPushButton::clicked, this, refresh);
                m_refresh = button;
            }
            // Made together with the button and hidden until showGrid finds a load running; both
            // pointers stay null when the form is not refreshable.
            m_refreshSpinner = new KitSpinner(16, 2, AppColors::primary(), this);
            m_refreshSpinner->setObjectName(QStringLiteral("pickCardsRefreshing"));
            m_refreshSpinner->hide();
            head->addWidget(m_refreshSpinner, 0, Qt::AlignTop);
            head->addWidget(m_refresh, 0, Qt::AlignTop);
        }
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("pickCardsCancel"));
        cancel->setIcon(QIcon(materialicons::pixmap(MaterialIcon::close, 18, palette().color(QPalette::ButtonText))));
        connect(cancel, &QPushButton::clicked, this, [this] {
            if (m_actions.cancel)
                m_actions.cancel();
        });
        head->addWidget(cancel, 0, Qt::AlignTop);
        return head;
    }

    QLayout* buildGrid()
    {
        auto* left = new QVBoxLayout;
        left->setSpacing(8);
        auto* searchRow = new QHBoxLayout;
        // The kit's search box; its busy spinner turns while the cards load.
        SearchFieldOptions options;
        options.name = QStringLiteral("pickCardsSearchBox");
        options.hintText = m_setup.searchHint;
        // The text goes to the owner as it is; nothing is narrowed here. The result comes back as
        // a change of the state's cards.
        options.onChanged = [this](const QString& text) {
            if (m_actions.search)
                m_actions.search(text);
        };
        m_search = new CustomSearchField(&m_searchText, std::move(options), this);
        m_search->input()->setObjectName(QStringLiteral("pickCardsSearch"));
        searchRow->addWidget(m_search, 1);
        if (!m_setup.addNewText.isEmpty() && m_actions.addNew) {
            // An outlined button with a plus icon.
            auto* add = new QPushButton(m_setup.addNewText, this);
            add->setObjectName(QStringLiteral("pickCardsAddNew"));
            kitlooks::outlinedAction(add);
            add->setIcon(QIcon(materialicons::pixmap(MaterialIcon::add, 18, AppColors::primary())));
            add->setIconSize(QSize(18, 18));
            // Needs no check of its own, since the button is made only when the action is set.
            connect(add, &QPushButton::clicked, this, [this] { m_actions.addNew(); });
            searchRow->addWidget(add);
        }
        left->addLayout(searchRow);
        m_tabs = new QTabBar(this);
        m_tabs->setObjectName(QStringLiteral("pickCardsTabs"));
        m_tabs->setExpanding(false);
        m_tabs->setUsesScrollButtons(true);
        connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
            // The tab bar reports a change when fillTabs rebuilds it too, and -1 when its last tab
            // goes. Only a change made by the user is to reach the owner, else each rebuild would
            // ask for a tab nobody chose.
            if (!m_fillingTabs && index >= 0 && m_actions.chooseTab)
                m_actions.chooseTab(index);
        });
        left->addWidget(m_tabs);
        m_gridStack = new QStackedWidget(this);
        m_grid = new CardGridView(m_setup.cardRatio, m_gridStack);
        m_grid->setObjectName(QStringLiteral("pickCardsGrid"));
        // The model tracks the state's list and tells cards apart by key, so keys have to be
        // unique within the list.
        m_cards.follow(m_state->cards, [](const PickCard& card) { return card.key; });
        m_grid->setModel(&m_cards);
        m_grid->setItemDelegate(new PickCardDelegate(m_grid, m_setup.mark, m_setup.outlinedCount));
        // The point is ignored: a tap anywhere on the card, its "+" included, means the same. The
        // owner gets the key, which stays right when the cards are reordered.
        m_grid->onItemClicked = [this](const QModelIndex& index, QPoint) {
            if (const PickCard* card = m_cards.rowAt(index.row()); card && m_actions.tapCard)
                m_actions.tapCard(card->key);
        };
        m_gridStatus = pickparts::label(QString(), m_gridStack, 14);
        m_gridStatus->setObjectName(QStringLiteral("pickCardsStatus"));
        m_gridStatus->setAlignment(Qt::AlignCenter);
        m_gridStatus->setWordWrap(true);
        // Takes the same ratio as the grid, so the placeholders have the proportions of the cards
        // that replace them.
        m_gridShimmer = new PickCardsShimmer(m_setup.cardRatio, m_gridStack);
        m_gridStack->addWidget(m_grid);
        m_gridStack->addWidget(m_gridStatus);
        m_gridStack->addWidget(m_gridShimmer);
        left->addWidget(m_gridStack, 1);
        return left;
    }

    QLayout* buildPanel()
    {
        auto* right = new QVBoxLayout;
        right->setSpacing(8);
        QLabel* heading = pickparts::label(m_setup.panelTitle, this, 16, true);
        heading->setObjectName(QStringLiteral("pickCardsPanelTitle"));
        QHBoxLayout* titleRow = nullptr;
        // Set only in the paged layout, where the back arrow shares a row with the heading; side
        // by side the heading stands alone.
        if (m_linesBack) {
            titleRow = new QHBoxLayout;
            titleRow->addWidget(m_linesBack);
            titleRow->addWidget(heading, 1);
        }
        // Called exactly once, before or after the search box is added, which is all that
        // panelSearchFirst changes.
        const auto addHeading = [&] {
            if (titleRow)
                right->addLayout(titleRow);
            else
                right->addWidget(heading);
        };
        if (!m_setup.panelSearchFirst)
            addHeading();
        // The lines' search box: the kit's, never busy (the lines are all here).
        SearchFieldOptions options;
        options.name = QStringLiteral("pickCardsLinesSearchBox");
        options.hintText = m_setup.searchHint;
        options.onChanged = [this](const QString& text) {
            if (m_actions.searchLines)
                m_actions.searchLines(text);
        };
        auto* search = new CustomSearchField(&m_linesSearchText, std::move(options), this);
        search->input()->setObjectName(QStringLiteral("pickCardsLinesSearch"));
        right->addWidget(search);
        if (m_setup.panelSearchFirst)
            addHeading();
        m_panelStack = new QStackedWidget(this);
        m_lineList = new ZoneListView(m_panelStack);
        m_lineList->setObjectName(QStringLiteral("pickCardsLines"));
        m_lines.follow(m_state->lines, [](const PickLine& line) { return line.key; });
        fw::setUpRowView(m_lineList, &m_lines, new PickLineDelegate(m_setup.lineStyle, m_setup.quantityHint, m_lineList));
        // Rows act only through their zones, so a highlighted row would mean nothing.
        m_lineList->setSelectionMode(QAbstractItemView::NoSelection);
        m_lineList->setFrameShape(QFrame::NoFrame);
        // The point is compared with zones that start at 0, 0, so it has to be relative to the
        // row, not to the list.
        m_lineList->onItemClicked = [this](const QModelIndex& index, QPoint at) { tapLine(index, at); };
        // Scrolling ends typing, which keeps the box from being left over another line. The
        // quantity is not lost, as each keystroke was already passed on.
        connect(m_lineList->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { closeQuantityEditor(); });
        m_panelEmpty = pickparts::label(QString(), m_panelStack, 13);
        m_panelEmpty->setObjectName(QStringLiteral("pickCardsEmpty"));
        m_panelEmpty->setAlignment(Qt::AlignCenter);
        m_panelEmpty->setWordWrap(true);
        m_panelStack->addWidget(m_lineList);
        m_panelStack->addWidget(m_panelEmpty);
        right->addWidget(m_panelStack, 1);
        auto* select = pickparts::selectButton(m_setup.selectText, this);
        select->setObjectName(QStringLiteral("pickCardsSelect"));
        select->setIcon(QIcon(materialicons::pixmap(MaterialIcon::checklist, 18, QColor(Qt::white)))); // as its text
        select->setIconSize(QSize(18, 18));
        connect(select, &QPushButton::clicked, this, [this] {
            // Puts the box away before the owner may close the form or keep it open for another
            // try.
            closeQuantityEditor();
            if (m_actions.select)
                m_actions.select();
        });
        right->addWidget(select);
        return right;
    }

    void tapLine(const QModelIndex& index, QPoint at)
    {
        const PickLine* line = m_lines.rowAt(index.row());
        if (!line || !m_actions.line)
            return;
        // Copied because the action may change the lines at once, and `line` points into the list
        // being changed.
        const QString key = line->key;
        // The zones come from the row's present size, as in paintRow, so what can be tapped is
        // what is painted even after the list changed its width.
        const PickLineZones z = pickLineZones(m_setup.lineStyle, m_lineList->visualRect(index).size());
        if (m_setup.lineStyle == PickLineStyle::TypedQuantity) {
            if (z.box.contains(at))
                openQuantityEditor(index.row());
            else if (z.untick.adjusted(-8, -8, 8, 8).contains(at))
                m_actions.line(key, PickLineAction::Untick);
            return;
        }
        // The four buttons do not overlap, so the order of these tests does not matter; a tap
        // between them does nothing.
        if (z.edit.contains(at))
            m_actions.line(key, PickLineAction::Edit);
        else if (z.remove.contains(at))
            m_actions.line(key, PickLineAction::Remove);
        else if (z.minus.contains(at))
            m_actions.line(key, PickLineAction::Less);
        else if (z.plus.contains(at))
            m_actions.line(key, PickLineAction::More);
    }

    // One box editor, put over the line being typed into; the lines stay painted.
    void openQuantityEditor(int row)
    {
        const PickLine* line = m_lines.rowAt(row);
        if (!line)
            return;
        // Keeps it to one editor at a time: the one over another line goes before the new one is
        // made.
        closeQuantityEditor();
        const QRect rect = m_lineList->visualRect(m_lines.index(row, 0));
        // A child of the viewport, not of the list, because visualRect answers in the viewport's
        // coordinates.
        auto* editor = new QLineEdit(m_lineList->viewport());
        editor->setObjectName(QStringLiteral("pickCardsQuantity"));
        editor->setAlignment(Qt::AlignCenter);
        editor->setPlaceholderText(m_setup.quantityHint);
        editor->setInputMethodHints(Qt::ImhDigitsOnly);
        editor->setText(line->quantityText);
        editor->setGeometry(pickLineZones(m_setup.lineStyle, rect.size()).box.translated(rect.topLeft()));
        // The key and not the row is remembered, as typing changes the lines and may move this
        // one. It is also copied for the handler, which outlives `line`.
        const QString key = line->key;
        m_editingKey = key;
        // Each keystroke goes through the owner's rule; a refused one leaves the box as it was.
        connect(editor, &QLineEdit::textEdited, editor, [this, editor, key](const QString& typed) {
            if (!m_actions.typeQuantity)
                return;
            // Say the box holds "12" and an "a" is typed: the owner gets "12a", and if it answers
            // "12" the box is set back to that. The setText does not come round again, because
            // textEdited is sent for the user's edits only.
            const QString kept = m_actions.typeQuantity(key, typed);
            if (kept != typed)
                editor->setText(kept);
        });
        // Comes on Enter and when the focus leaves. The editor is in the middle of its own signal
        // here, so it is deleted later rather than at once; m_editor then turns null by itself.
        connect(editor, &QLineEdit::editingFinished, editor, [editor] { editor->deleteLater(); });
        m_editor = editor;
        editor->show();
        editor->setFocus(Qt::MouseFocusReason);
        // With the old quantity selected, the first digit typed replaces it instead of being added
        // to it.
        editor->selectAll();
    }

    void closeQuantityEditor()
    {
        if (m_editor)
            m_editor->deleteLater();
        // Cleared at once, though the widget lives until the event loop comes round, so showLines
        // no longer moves a box that is on its way out. Calling this with no editor open does
        // nothing.
        m_editor = nullptr;
    }

    void fillTabs()
    {
        // Raised for the whole rebuild, since removing, adding and selecting tabs each can report
        // a change of the current tab.
        m_fillingTabs = true;
        while (m_tabs->count() > 0)
            m_tabs->removeTab(0);
        // A tab reads "&" as the mark of its shortcut: "Karahi & BBQ" is written doubled to show it.
        for (const QString& label : m_state->tabs)
            m_tabs->addTab(kit::asWrittenInWidget(label));
        // An index outside the tabs is passed over and the bar keeps the tab it picked itself; the
        // owner is not told of that.
        if (m_state->tab.value() >= 0 && m_state->tab.value() < m_tabs->count())
            m_tabs->setCurrentIndex(m_state->tab.value());
        m_fillingTabs = false;
        // The same rule as in showGrid, and it has to stay so: either method may be the last to
        // run.
        m_tabs->setVisible(!m_state->loading.value() && !m_state->tabs.empty());
    }

    void showGrid()
    {
        const bool loading = m_state->loading.value();
        const bool none = m_state->cards.empty();
        // While the catalogue loads, its placeholder cards stand in the grid's place.
        m_gridStatus->setText(m_state->gridEmptyText.value());
        // Loading wins over an empty list, so a first load does not flash the empty text; the
        // status line stands in only when loading is over and there are no cards.
        m_gridStack->setCurrentWidget(loading ? static_cast<QWidget*>(m_gridShimmer)
                                      : none  ? static_cast<QWidget*>(m_gridStatus)
                                              : static_cast<QWidget*>(m_grid));
        m_tabs->setVisible(!loading && !m_state->tabs.empty());
        m_search->setLoading(loading);
        if (m_refresh) {
            m_refresh->setEnabled(!loading);
            if (m_setup.onePanelAtATime) {
                // In this layout the spinner takes the button's place, so one is hidden as the
                // other shows.
                m_refresh->setVisible(!loading);
                m_refreshSpinner->setVisible(loading);
            } else {
                // The named button stays where it is; its icon gives way to the spinner.
                m_refreshSpinner->setVisible(loading);
                // Holds because buildHead makes a QPushButton in just this layout; the paged
                // layout, handled above, has another kind of button.
                auto* button = static_cast<QPushButton*>(m_refresh);
                button->setIcon(loading ? QIcon()
                                        : QIcon(materialicons::pixmap(MaterialIcon::refresh, 18,
                                                                      palette().color(QPalette::ButtonText))));
            }
        }
    }

    void showLines()
    {
        // The box follows its line (a keystroke changes the lines too), and goes with it.
        if (m_editor) {
            const auto& lines = m_state->lines.value();
            // Looked up by key, because lines added, removed or narrowed by the search may have
            // shifted the row since the box was opened.
            const auto at =
                std::find_if(lines.begin(), lines.end(), [this](const PickLine& line) { return line.key == m_editingKey; });
            if (at == lines.end()) {
                closeQuantityEditor();
            } else {
                const QRect rect = m_lineList->visualRect(m_lines.index(int(at - lines.begin()), 0));
                m_editor->setGeometry(pickLineZones(m_setup.lineStyle, rect.size()).box.translated(rect.topLeft()));
            }
        }
        if (m_continue) {
            const size_t chosen = m_state->lines.size();
            // With three lines a text of "Next" becomes "Next (3)"; with none it stands alone,
            // matching the click that then selects directly.
            m_continue->setText(chosen ? QStringLiteral("%1 (%2)").arg(m_setup.continueText).arg(chosen) : m_setup.continueText);
        }
        m_panelEmpty->setText(m_state->panelEmptyText.value());
        m_panelStack->setCurrentWidget(m_state->lines.empty() ? static_cast<QWidget*>(m_panelEmpty) : m_lineList);
        m_grid->viewport()->update(); // the cards' counts and ticks
    }

    PickCardsSetup m_setup;
    std::shared_ptr<PickCardsState> m_state;
    PickCardsActions m_actions;
    // Made without a parent, as a member is destroyed with the form and must not be deleted by a
    // parent as well.
    fw::ListModel<PickCard> m_cards{nullptr};
    fw::ListModel<PickLine> m_lines{nullptr};
    // Declared after the state and both models, so it is destroyed before any of them.
    fw::SubscriptionBag m_bindings;
    // Typed by the common base, since the two layouts use different kinds of button.
    QAbstractButton* m_refresh = nullptr;
    KitSpinner* m_refreshSpinner = nullptr;
    fw::FormField m_searchText;
    fw::FormField m_linesSearchText;
    CustomSearchField* m_search = nullptr;
    QTabBar* m_tabs = nullptr;
    bool m_fillingTabs = false;
    QStackedWidget* m_gridStack = nullptr;
    CardGridView* m_grid = nullptr;
    QLabel* m_gridStatus = nullptr;
    PickCardsShimmer* m_gridShimmer = nullptr;
    QStackedWidget* m_panelStack = nullptr;
    QPushButton* m_continue = nullptr;
    QPushButton* m_linesBack = nullptr;
    ZoneListView* m_lineList = nullptr;
    QLabel* m_panelEmpty = nullptr;
    // Turns null when the editor deletes itself after editingFinished, so a later showLines or
    // close does not touch a dead widget.
    QPointer<QLineEdit> m_editor;
    // Means something only while m_editor is set; it keeps its last value after the box closes.
    QString m_editingKey;
    PickBusyVeil* m_veil = nullptr;
};

} // namespace

// Works out the zones of one row, counted from the row's top left; only those of the given style
// are set. For a stepper row 360 wide, `right` is 350: edit starts at 286, remove at 320, and
// below them minus at 254 and plus at 320.
PickLineZones pickLineZones(PickLineStyle style, QSize size)
{
    const int right = size.width() - 10;
    PickLineZones z;
    if (style == PickLineStyle::Stepper) {
        z.edit = QRect(right - 64, 8, 28, 26);
        z.remove = QRect(right - 30, 8, 28, 26);
        z.minus = QRect(right - 96, 40, 26, 26);
        z.plus = QRect(right - 30, 40, 26, 26);
    } else {
        // Both are centred in the height: in a row of 360 by 64 the tick is at 10, 22 and the box
        // at 264, 16, ending 12 before the right edge.
        z.untick = QRect(10, (size.height() - 20) / 2, 20, 20);
        z.box = QRect(size.width() - 96, (size.height() - 32) / 2, 84, 32);
    }
    return z;
}

// Counted from the corner of the whole cell, gap included: a cell of 180 by 240 gives a 28 square
// at 140, 200.
QRect pickCardAddZone(QSize size)
{
    return QRect(size.width() - 40, size.height() - 40, 28, 28);
}

// The state must not be null, as it is subscribed to at once. The caller keeps its own pointer and
// changes the state through it to update the form. With a parent, the widget is deleted along with
// it; without one, deleting it is up to the caller.
QWidget* pickCards(PickCardsSetup setup, std::shared_ptr<PickCardsState> state, PickCardsActions actions, QWidget* parent)
{
    return new PickCardsView(std::move(setup), std::move(state), std::move(actions), parent);
}

} // namespace kit
