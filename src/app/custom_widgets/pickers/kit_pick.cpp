#include "app/custom_widgets/pickers/kit_pick.h"

#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/pickers/kit_pick_parts.h"
#include "app/custom_widgets/text/widget_text.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/list_model.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <algorithm>
#include <any>

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>

namespace kit {

namespace {

constexpr int kRowHeight = 76;
constexpr int kQtyBox = 28;         // one of the "−" and "+" squares of a quantity row
constexpr int kTypedBoxWidth = 120; // the box a typed quantity is written in
constexpr int kActionWidth = 64;    // a row's own action button
const QString kChooseFirst = QStringLiteral("Please select an option and then proceed");

struct PickState {
    PickMode mode = PickMode::Single;
    QStringList chosen; // in the order chosen
    // Counted quantities; in TypedQuantity mode what each box holds (a key without a box value
    // is absent, a box at 0 is kept as 0 and chosen only from 1 up).
    QMap<QString, int64_t> quantities;
    QString quantityHint;
    bool isChosen(const QString& key) const { return chosen.contains(key); }
};

// Where the parts of a row sit inside its rectangle `rect` (in the rectangle's own coordinates when
// it starts at 0,0): the "−" and "+" of a counted row, the box of a typed one, the radio or tick
// mark, the row's action button, and how far right its texts may run.
struct RowZones {
    QRect minus, plus, box, mark, action;
    int textRight = 0;
};

RowZones zonesOf(const QRect& rect, const PickState& state, const ChoiceRow& row)
{
    RowZones z;
    const QRect card = rect.adjusted(2, 4, -2, -4);
    const int middle = card.center().y();
    int right = card.right() - 14;
    if (state.mode == PickMode::TypedQuantity) {
        z.box = QRect(right - kTypedBoxWidth, middle - 16, kTypedBoxWidth, 32);
        right = z.box.left() - 10;
    } else if (state.mode == PickMode::ManyWithQuantity && state.isChosen(row.key)) {
        const int y = rect.center().y() - kQtyBox / 2;
        z.plus = QRect(rect.right() - 14 - kQtyBox, y, kQtyBox, kQtyBox);
        z.minus = QRect(z.plus.left() - 40 - kQtyBox, y, kQtyBox, kQtyBox);
        right = z.minus.left() - 10;
    } else if (row.enabled) {
        z.mark = QRect(right - 20, middle - 10, 20, 20);
        right = z.mark.left() - 10;
    }
    if (row.hasAction) {
        z.action = QRect(right - kActionWidth, middle - 14, kActionWidth, 28);
        right = z.action.left() - 10;
    }
    z.textRight = right;
    return z;
}

class ChoiceRowDelegate final : public fw::RowDelegate<ChoiceRow> {
public:
    ChoiceRowDelegate(std::shared_ptr<const PickState> state, QString actionText, QObject* parent)
        : fw::RowDelegate<ChoiceRow>(kRowHeight, parent),
          m_state(std::move(state)),
          m_actionText(std::move(actionText))
    {}

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const ChoiceRow& row) const override
    {
        const AppColors& c = AppColors::instance();
        const bool chosen = m_state->isChosen(row.key);
        const QRect card = option.rect.adjusted(2, 4, -2, -4);
        p->setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(card), 12, 12);
        QColor fill = chosen ? colourAtOpacity(AppColors::primary(), 0.08) : (row.enabled ? c.cardSurface : c.gray200);
        p->fillPath(path, fill);
        p->setPen(QPen(chosen ? AppColors::primary() : c.borderSoft, 2));
        p->drawPath(path);

        const QColor text = row.enabled ? c.shade900 : c.shade500;
        const RowZones z = zonesOf(option.rect, *m_state, row);
        int right = z.textRight;
        // The mark: a radio for one choice, a box for many.
        const QRect mark = z.mark;
        if (m_state->mode == PickMode::TypedQuantity) {
            QPainterPath box;
            box.addRoundedRect(QRectF(z.box), 8, 8);
            p->fillPath(box, c.cardSurface);
            const bool typed = m_state->quantities.contains(row.key);
            p->setPen(QPen(chosen ? AppColors::primary() : c.gray400, chosen ? 2 : 1));
            p->drawPath(box);
            p->setPen(typed ? text : c.shade500);
            p->drawText(z.box, Qt::AlignCenter,
                        typed ? QString::number(m_state->quantities.value(row.key)) : m_state->quantityHint);
        } else if (m_state->mode == PickMode::ManyWithQuantity && chosen) {
            const QRect minus = z.minus;
            const QRect plus = z.plus;
            p->setPen(QPen(AppColors::primary(), 1.5));
            p->drawRoundedRect(minus, 6, 6);
            p->drawRoundedRect(plus, 6, 6);
            p->drawText(minus, Qt::AlignCenter, QStringLiteral("−"));
            p->drawText(plus, Qt::AlignCenter, QStringLiteral("+"));
            p->setPen(text);
            p->drawText(QRect(minus.right(), minus.top(), plus.left() - minus.right(), kQtyBox), Qt::AlignCenter,
                        QString::number(m_state->quantities.value(row.key, 1)));
        } else if (row.enabled) {
            p->setPen(QPen(chosen ? AppColors::primary() : c.gray400, 2));
            if (m_state->mode == PickMode::Single) {
                p->drawEllipse(mark);
                if (chosen) {
                    p->setBrush(AppColors::primary());
                    p->drawEllipse(mark.adjusted(5, 5, -5, -5));
                    p->setBrush(Qt::NoBrush);
                }
            } else {
                p->drawRoundedRect(mark, 4, 4);
                if (chosen)
                    p->fillRect(mark.adjusted(5, 5, -4, -4), AppColors::primary());
            }
        }
        if (row.hasAction) {
            QPainterPath pill;
            pill.addRoundedRect(QRectF(z.action), 8, 8);
            p->fillPath(pill, colourAtOpacity(AppColors::primary(), 0.10));
            p->setPen(AppColors::primary());
            QFont f = option.font;
            f.setWeight(QFont::DemiBold);
            f.setPixelSize(12);
            p->setFont(f);
            p->drawText(z.action, Qt::AlignCenter, m_actionText);
        }
        if (!row.trailing.isEmpty()) {
            QFont f = option.font;
            f.setWeight(QFont::DemiBold);
            p->setFont(f);
            const int w = std::min(140, QFontMetrics(f).horizontalAdvance(row.trailing) + 4);
            p->setPen(row.enabled ? AppColors::primary() : c.shade600);
            drawElided(p, QRect(right - w, card.top(), w, card.height()), row.trailing, Qt::AlignRight | Qt::AlignVCenter);
            right -= w + 10;
        }
        const int left = card.left() + 16;
        QFont title = option.font;
        title.setWeight(QFont::DemiBold);
        title.setPixelSize(14);
        p->setFont(title);
        p->setPen(text);
        drawElided(p, QRect(left, card.top() + 8, right - left, 20), row.title);
        QFont small = option.font;
        small.setPixelSize(12);
        p->setFont(small);
        p->setPen(c.shade600);
        drawElided(p, QRect(left, card.top() + 28, right - left, 18), row.subtitle);
        int x = left;
        for (int i = 0; i < row.badges.size(); ++i) {
            const QString& badge = row.badges.at(i);
            const int w = QFontMetrics(small).horizontalAdvance(badge) + 16;
            const QRect pill(x, card.top() + 48, w, 18);
            const BadgeTone tone = size_t(i) < row.badgeTones.size() ? row.badgeTones[size_t(i)] : BadgeTone::primary;
            const QColor colour = badgeToneColour(tone);
            if (tone == BadgeTone::primary) {
                p->setPen(QPen(colourAtOpacity(colour, 0.35), 1));
                p->setBrush(colourAtOpacity(colour, 0.10));
            } else {
                // A state badge: its colour at the tone's opacity behind its text, no outline.
                p->setPen(Qt::NoPen);
                p->setBrush(colourAtOpacity(colour, kBadgeToneFillOpacity));
            }
            p->drawRoundedRect(pill, 9, 9);
            p->setBrush(Qt::NoBrush);
            p->setPen(colour);
            p->drawText(pill, Qt::AlignCenter, badge);
            x += w + 6;
        }
    }

private:
    std::shared_ptr<const PickState> m_state;
    QString m_actionText;
};

// The card grid: headings across the whole width, cards `kCardGap` apart in as many columns as
// the width holds. A card's cell carries the gap at its right (but the last column's) and below,
// so the view's own flow lays the cells out without spacing of its own.
constexpr int kCardGap = 10;
constexpr int kCardMinWidth = 82;
constexpr int kCardHeight = 149;
constexpr int kHeadingHeight = 30;
constexpr int kHeadingGapAbove = 14; // between one group's last cards and the next heading

class ChoiceCardDelegate final : public QStyledItemDelegate {
public:
    ChoiceCardDelegate(std::shared_ptr<const PickState> state, QListView* view)
        : QStyledItemDelegate(view),
          m_state(std::move(state)),
          m_view(view)
    {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const int width = std::max(1, m_view->viewport()->width() - 1);
        const ChoiceRow* row = rowOf(index);
        if (!row)
            return {};
        if (row->heading)
            return {width, kHeadingHeight + (index.row() > 0 ? kHeadingGapAbove : 0)};
        const int columns = pickCardColumns(width);
        const int cardWidth = (width - (columns - 1) * kCardGap) / columns;
        const bool last = columnOf(index) % columns == columns - 1;
        return {cardWidth + (last ? 0 : kCardGap), kCardHeight + kCardGap};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const ChoiceRow* row = rowOf(index);
        if (!row)
            return;
        const AppColors& c = AppColors::instance();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (row->heading) {
            QFont f = option.font;
            f.setPixelSize(18);
            f.setWeight(QFont::DemiBold);
            f.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
            p->setFont(f);
            p->setPen(c.shade900);
            const QRect text = option.rect.adjusted(0, option.rect.height() - kHeadingHeight, 0, -6);
            fw::RowDelegateBase::drawElided(p, text, row->title, Qt::AlignLeft | Qt::AlignBottom);
            p->restore();
            return;
        }
        const int width = std::max(1, m_view->viewport()->width() - 1);
        const int columns = pickCardColumns(width);
        const int cardWidth = (width - (columns - 1) * kCardGap) / columns;
        const QRectF card(option.rect.left() + 0.5, option.rect.top() + 0.5, cardWidth - 1, kCardHeight - 1);
        const bool chosen = m_state->isChosen(row->key);
        const QColor accent = chosen || !row->accent.isValid() ? AppColors::primary() : row->accent;
        QPainterPath frame;
        frame.addRoundedRect(card, 14, 14);
        if (row->enabled)
            p->fillPath(frame.translated(0, 3), colourAtOpacity(c.shade900, 0.05));
        p->fillPath(frame, c.cardSurface);
        p->save();
        p->setClipPath(frame);
        // The strip, then the header in the card's colour.
        p->fillRect(QRectF(card.left(), card.top(), card.width(), 3), accent);
        const QRectF header(card.left(), card.top() + 3, card.width(), 66);
        p->fillRect(header, colourAtOpacity(accent, chosen ? 0.08 : 0.14));
        p->restore();
        const QRectF tile(header.left() + 10, header.top() + 10, 28, 28);
        QPainterPath tilePath;
        tilePath.addRoundedRect(tile, 8, 8);
        p->fillPath(tilePath, colourAtOpacity(accent, 0.12));
        p->setPen(QPen(colourAtOpacity(accent, 0.20), 1));
        p->drawPath(tilePath);
        p->setPen(QPen(accent, 2));
        p->drawRect(tile.adjusted(8, 10, -8, -12)); // a table top on its legs
        p->drawLine(QPointF(tile.left() + 10, tile.bottom() - 12), QPointF(tile.left() + 10, tile.bottom() - 7));
        p->drawLine(QPointF(tile.right() - 10, tile.bottom() - 12), QPointF(tile.right() - 10, tile.bottom() - 7));
        QFont name = option.font;
        name.setPixelSize(14);
        name.setWeight(QFont::DemiBold);
        p->setFont(name);
        p->setPen(row->enabled ? c.shade900 : c.shade500);
        const int textLeft = int(tile.right()) + 8;
        const int textRight = int(card.right()) - (chosen && row->enabled ? 30 : 8);
        fw::RowDelegateBase::drawElided(p, QRect(textLeft, int(header.top()) + 8, textRight - textLeft, 20), row->title);
        QFont small = option.font;
        small.setPixelSize(11);
        p->setFont(small);
        int x = textLeft;
        for (int i = 0; i < row->badges.size(); ++i) {
            const QString& badge = row->badges.at(i);
            const int room = int(card.right()) - 8 - x;
            if (room < 24)
                break;
            // The text's own width and a little more, so a pill that has the room never elides.
            const int w = std::min(room, QFontMetrics(small).horizontalAdvance(badge) + 18);
            const QRect pill(x, int(header.top()) + 34, w, 18);
            const BadgeTone tone = size_t(i) < row->badgeTones.size() ? row->badgeTones[size_t(i)] : BadgeTone::primary;
            const QColor colour = size_t(i) < row->badgeTones.size() ? badgeToneColour(tone) : accent;
            p->setPen(Qt::NoPen);
            p->setBrush(colourAtOpacity(colour, kBadgeToneFillOpacity));
            p->drawRoundedRect(pill, 9, 9);
            p->setBrush(Qt::NoBrush);
            p->setPen(colour);
            fw::RowDelegateBase::drawElided(p, pill.adjusted(7, 0, -7, 0), badge, Qt::AlignCenter);
            x += w + 6;
        }
        // The body: two figures in a soft box, a thin line between them.
        const QRectF body(card.left() + 10, header.bottom() + 6, card.width() - 20, 44 - 12);
        QPainterPath bodyPath;
        bodyPath.addRoundedRect(body, 8, 8);
        p->fillPath(bodyPath, colourAtOpacity(accent, 0.06));
        p->setPen(QPen(colourAtOpacity(accent, 0.12), 1));
        p->drawPath(bodyPath);
        p->drawLine(QPointF(body.center().x(), body.top() + 6), QPointF(body.center().x(), body.bottom() - 6));
        QFont stat = option.font;
        stat.setPixelSize(13);
        stat.setWeight(QFont::DemiBold);
        p->setFont(stat);
        p->setPen(accent);
        const int half = int(body.width() / 2);
        if (!row->stats.isEmpty())
            fw::RowDelegateBase::drawElided(p, QRect(int(body.left()) + 10, int(body.top()), half - 14, int(body.height())),
                                            row->stats.at(0));
        if (row->stats.size() > 1)
            fw::RowDelegateBase::drawElided(p, QRect(int(body.center().x()) + 4, int(body.top()), half - 14, int(body.height())),
                                            row->stats.at(1), Qt::AlignRight | Qt::AlignVCenter);
        // The footer: up to two lines.
        QFont foot = option.font;
        foot.setPixelSize(12);
        p->setFont(foot);
        p->setPen(row->enabled ? c.shade600 : QColor(0xC4, 0x33, 0x08));
        const QRect footer(int(card.left()) + 10, int(body.bottom()) + 4, int(card.width()) - 20,
                           int(card.bottom() - body.bottom()) - 6);
        const QString footerText = QFontMetrics(foot).elidedText(row->subtitle, Qt::ElideRight, footer.width() * 2 - 8);
        p->drawText(footer, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, footerText);
        // A table in use by someone else: under a veil, without a frame of its colour.
        if (!row->enabled)
            p->fillPath(frame, colourAtOpacity(c.gray200, 0.45));
        p->setPen(QPen(chosen ? accent : c.borderSoft, chosen ? 2 : 1));
        p->drawPath(frame);
        if (chosen && row->enabled) {
            const QRectF badge(card.right() - 28, card.top() + 6, 22, 22);
            p->setPen(QPen(Qt::white, 2));
            p->setBrush(AppColors::primary());
            p->drawEllipse(badge);
            p->setBrush(Qt::NoBrush);
            p->drawPolyline(
                QPolygonF({QPointF(badge.left() + 6, badge.center().y()), QPointF(badge.left() + 10, badge.bottom() - 7),
                           QPointF(badge.right() - 5, badge.top() + 7)}));
        }
        p->restore();
    }

private:
    const ChoiceRow* rowOf(const QModelIndex& index) const
    {
        const auto* rows = dynamic_cast<const fw::RowSource<ChoiceRow>*>(index.model());
        return rows ? rows->rowAt(index.row()) : nullptr;
    }
    // The card's place among its group's cards, from 0.
    int columnOf(const QModelIndex& index) const
    {
        int n = 0;
        for (int r = index.row() - 1; r >= 0; --r) {
            const ChoiceRow* before = rowOf(index.model()->index(r, 0));
            if (!before || before->heading)
                break;
            ++n;
        }
        return n;
    }

    std::shared_ptr<const PickState> m_state;
    QListView* m_view;
};

// The box's value kept of what was typed: its digits, never past what a whole quantity holds.
QString digitsOf(const QString& typed)
{
    QString digits;
    for (QChar ch : typed)
        if (ch.isDigit())
            digits.append(ch);
    return digits.left(12);
}

QLabel* plainLabel(const QString& text, QWidget* parent, int px, bool strong = false)
{
    return pickparts::label(text, parent, px, strong);
}

class PickView final : public QWidget {
public:
    using Finish = std::function<void(std::optional<PickChoice>)>;

    PickView(PickSetup setup, Finish onFinish)
        : m_setup(std::move(setup)),
          m_finish(std::move(onFinish)),
          m_state(std::make_shared<PickState>()),
          m_searchDelay(fw::Millis(350), this)
    {
        setObjectName(m_setup.name.isEmpty() ? QStringLiteral("kitPicker") : m_setup.name);
        setProperty("dialogKind", objectName());
        m_state->mode = m_setup.mode;
        m_state->quantityHint = m_setup.quantityHint;
        m_state->quantities = m_setup.preselectedQuantities;
        if (m_setup.mode == PickMode::TypedQuantity) {
            // The choice is the boxes holding 1 or more, in the order given.
            for (const QString& key : m_setup.preselected)
                if (m_state->quantities.value(key) >= 1)
                    m_state->chosen << key;
        } else {
            m_state->chosen = m_setup.preselected;
        }
        m_tabSet = m_setup.tabs;
        if (!m_tabSet.empty())
            m_tab = m_tabSet.front().key;
        for (const PickTab& tab : m_tabSet)
            if (!m_setup.startTab.isEmpty() && tab.key == m_setup.startTab)
                m_tab = tab.key;

        auto* root = new QVBoxLayout(this);
        root->setContentsMargins(20, 16, 20, 16);
        root->setSpacing(10);
        auto* head = new QHBoxLayout;
        // A long title ("Select Preparing Person") beside Refresh and Cancel on a phone's width
        // goes on to a second line rather than lose its end.
        QLabel* title = plainLabel(m_setup.title, this, 18, true);
        title->setObjectName(QStringLiteral("pickTitle"));
        title->setWordWrap(true);
        head->addWidget(title, 1);
        auto* refresh = new QPushButton(QStringLiteral("Refresh"), this);
        refresh->setObjectName(QStringLiteral("pickRefresh"));
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("pickCancel"));
        head->addWidget(refresh);
        head->addWidget(cancel);
        root->addLayout(head);

        m_pages = new QStackedWidget(this);
        if (m_setup.side && m_setup.side->build) {
            auto* split = new QWidget(this);
            split->setObjectName(QStringLiteral("pickSplit"));
            auto* h = new QHBoxLayout(split);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(theme::space::l);
            m_pages->setParent(split);
            h->addWidget(m_pages, 38);
            auto* rule = new QFrame(split);
            rule->setObjectName(QStringLiteral("pickSideRule"));
            rule->setFrameShape(QFrame::VLine);
            rule->setFixedWidth(1);
            h->addWidget(rule);
            QPointer<PickView> self(this);
            QWidget* pane = m_setup.side->build(split, [self](const QString& key) {
                if (!self)
                    return;
                self->chooseCreated(key);
                self->reload();
            });
            pane->setParent(split);
            h->addWidget(pane, 62);
            root->addWidget(split, 1);
        } else {
            root->addWidget(m_pages, 1);
        }
        m_pages->addWidget(buildListPage());
        if (m_setup.addNew && !m_setup.addNew->open)
            m_addForm = buildFormPage(m_setup.addNew->formTitle, m_setup.addNew->fields);
        if (m_setup.rowAction)
            m_editForm = buildFormPage(m_setup.rowAction->formTitle, m_setup.rowAction->fields);

        connect(refresh, &QPushButton::clicked, this, [this] { reload(); });
        connect(cancel, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
        reload();
    }

private:
    // One of the small forms the pop-up shows instead of its list: the add-new form or the form of
    // a row's action.
    struct FormPage {
        QWidget* page = nullptr;
        QLabel* error = nullptr;
        std::vector<std::pair<PickFormField, QLineEdit*>> fields;
    };

    QWidget* buildListPage()
    {
        auto* page = new QWidget(m_pages);
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(8);
        if (m_setup.side && !m_setup.side->listHeading.isEmpty()) {
            QLabel* heading = plainLabel(m_setup.side->listHeading, page, 15, true);
            heading->setObjectName(QStringLiteral("pickListHeading"));
            v->addWidget(heading);
        }
        m_search = new QLineEdit(page);
        m_search->setObjectName(QStringLiteral("pickSearch"));
        m_search->setPlaceholderText(m_setup.searchHint);
        m_search->setClearButtonEnabled(true);
        v->addWidget(m_search);
        if (m_setup.addNew) {
            m_add = new QPushButton(QStringLiteral("+  ") + m_setup.addNew->text, page);
            m_add->setObjectName(QStringLiteral("pickAddNew"));
            m_add->setFlat(true);
            m_add->setCursor(Qt::PointingHandCursor);
            m_add->setStyleSheet(QStringLiteral("text-align:left;color:%1;font-weight:600;").arg(AppColors::primary().name()));
            connect(m_add, &QPushButton::clicked, this, [this] {
                if (m_setup.addNew->open)
                    fw::spawn(openOwnScreen(), QStringLiteral("kit.pick.addNew"));
                else
                    openForm(m_addForm, {});
            });
            v->addWidget(m_add);
        }
        m_tabs = new QTabBar(page);
        m_tabs->setObjectName(QStringLiteral("pickTabs"));
        connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
            if (m_fillingTabs || index < 0 || index >= int(m_tabSet.size()))
                return;
            m_tab = m_tabSet[size_t(index)].key;
            if (m_setup.tabDropsChoice) {
                m_state->chosen.clear();
                m_state->quantities.clear();
            }
            if (!m_setup.tabKeepsSearch)
                m_search->clear();
            showAddNew();
            reload();
        });
        v->addWidget(m_tabs);
        fillTabs();
        m_body = new QStackedWidget(page);
        m_list = new QListView(page);
        m_list->setObjectName(QStringLiteral("pickList"));
        m_list->setFrameShape(QFrame::NoFrame);
        m_model = new fw::ListModel<ChoiceRow>([](const ChoiceRow& r) { return QVariant(r.title); }, m_list);
        const QString actionText = m_setup.rowAction ? m_setup.rowAction->text : QString();
        fw::setUpRowView(m_list, m_model, new ChoiceRowDelegate(m_state, actionText, m_list));
        if (m_setup.cardGrid) {
            m_list->setItemDelegate(new ChoiceCardDelegate(m_state, m_list));
            m_list->setUniformItemSizes(false);
            m_list->setViewMode(QListView::IconMode);
            m_list->setMovement(QListView::Static);
            m_list->setFlow(QListView::LeftToRight);
            m_list->setWrapping(true);
            m_list->setResizeMode(QListView::Adjust);
            m_list->setSpacing(0);
            m_list->setDragEnabled(false);
            m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        m_list->setSelectionMode(QAbstractItemView::NoSelection);
        m_list->setMouseTracking(true);
        m_list->viewport()->installEventFilter(this);
        if (m_setup.mode == PickMode::TypedQuantity) {
            // One box editor, moved onto the row being typed into; the rows stay painted.
            m_quantityEditor = new QLineEdit(m_list->viewport());
            m_quantityEditor->setObjectName(QStringLiteral("pickQuantityEditor"));
            m_quantityEditor->setAlignment(Qt::AlignCenter);
            m_quantityEditor->setPlaceholderText(m_setup.quantityHint);
            m_quantityEditor->setInputMethodHints(Qt::ImhDigitsOnly);
            m_quantityEditor->hide();
            connect(m_quantityEditor, &QLineEdit::textEdited, this, [this](const QString& typed) { typeQuantity(typed); });
            connect(m_quantityEditor, &QLineEdit::editingFinished, this, [this] { closeQuantityEditor(); });
            connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { closeQuantityEditor(); });
        }
        m_status = plainLabel(QString(), page, 14);
        m_status->setObjectName(QStringLiteral("pickStatus"));
        m_status->setAlignment(Qt::AlignCenter);
        m_status->setWordWrap(true);
        m_body->addWidget(m_list);
        m_body->addWidget(m_status);
        if (m_setup.loadingView) {
            m_loadingView = m_setup.loadingView(m_body);
            m_body->addWidget(m_loadingView);
        }
        v->addWidget(m_body, 1);
        auto* foot = new QHBoxLayout;
        m_summary = plainLabel(QString(), page, 12);
        m_summary->setObjectName(QStringLiteral("pickSummary"));
        foot->addWidget(m_summary, 1);
        m_select = pickparts::selectButton(m_setup.selectText, page);
        m_select->setObjectName(QStringLiteral("pickSelect"));
        m_select->setMinimumWidth(140);
        foot->addWidget(m_select);
        v->addLayout(foot);

        connect(m_search, &QLineEdit::textChanged, this, [this](const QString&) {
            if (m_setup.searchOnServer)
                m_searchDelay.run([this] { reload(); });
            else
                showRows();
        });
        connect(m_select, &QPushButton::clicked, this, [this] { fw::spawn(select(), QStringLiteral("kit.pick.select")); });
        showAddNew();
        return page;
    }

    // The tab bar over the current tab set, the current tab highlighted; hidden without tabs.
    void fillTabs()
    {
        m_fillingTabs = true;
        while (m_tabs->count() > 0)
            m_tabs->removeTab(0);
        for (size_t i = 0; i < m_tabSet.size(); ++i) {
            m_tabs->addTab(kit::asWrittenInWidget(m_tabSet[i].label));
            if (m_tabSet[i].key == m_tab)
                m_tabs->setCurrentIndex(int(i));
        }
        m_fillingTabs = false;
        m_tabs->setVisible(!m_tabSet.empty());
    }

    // A load brought the tab set as it is now: the current tab stays when it is still offered;
    // otherwise the first is shown, loaded afresh. True when that second load was started.
    bool takeTabs(std::vector<PickTab> tabs)
    {
        const bool same = tabs.size() == m_tabSet.size()
            && std::equal(tabs.begin(), tabs.end(), m_tabSet.begin(),
                          [](const PickTab& a, const PickTab& b) { return a.key == b.key && a.label == b.label; });
        if (same)
            return false;
        m_tabSet = std::move(tabs);
        const bool kept = std::any_of(m_tabSet.begin(), m_tabSet.end(), [this](const PickTab& t) { return t.key == m_tab; });
        const QString before = m_tab;
        if (!kept)
            m_tab = m_tabSet.empty() ? QString() : m_tabSet.front().key;
        fillTabs();
        showAddNew();
        if (kept || m_tab == before)
            return false;
        reload();
        return true;
    }

    void showAddNew()
    {
        if (m_add)
            m_add->setVisible(!m_setup.addNew->shownOn || m_setup.addNew->shownOn(m_tab));
    }

    FormPage buildFormPage(const QString& title, const std::vector<PickFormField>& fields)
    {
        FormPage form;
        auto* page = new QWidget(m_pages);
        page->setObjectName(QStringLiteral("pickForm"));
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(plainLabel(title, page, 16, true));
        auto* layout = new QFormLayout;
        for (const PickFormField& field : fields) {
            auto* edit = new QLineEdit(page);
            edit->setObjectName(QStringLiteral("pickField_") + field.key);
            edit->setPlaceholderText(field.hint);
            if (field.maxLength > 0)
                edit->setMaxLength(field.maxLength);
            layout->addRow(field.label + (field.required ? QStringLiteral(" *") : QString()), edit);
            form.fields.push_back({field, edit});
        }
        v->addLayout(layout);
        form.error = plainLabel(QString(), page, 12);
        form.error->setObjectName(QStringLiteral("pickFormError"));
        form.error->setStyleSheet(QStringLiteral("color:#DC2626;"));
        form.error->setWordWrap(true);
        v->addWidget(form.error);
        v->addStretch();
        auto* foot = new QHBoxLayout;
        auto* back = new QPushButton(QStringLiteral("Back"), page);
        back->setObjectName(QStringLiteral("pickFormBack"));
        auto* save = new QPushButton(QStringLiteral("Save"), page);
        save->setObjectName(QStringLiteral("pickFormSave"));
        save->setStyleSheet(m_select->styleSheet());
        foot->addWidget(back);
        foot->addStretch();
        foot->addWidget(save);
        v->addLayout(foot);
        form.page = page;
        m_pages->addWidget(page);
        connect(back, &QPushButton::clicked, this, [this] { m_pages->setCurrentIndex(0); });
        connect(save, &QPushButton::clicked, this, [this] { fw::spawn(saveForm(), QStringLiteral("kit.pick.save")); });
        return form;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            const QModelIndex index = m_list->indexAt(me->position().toPoint());
            if (const ChoiceRow* row = index.isValid() ? m_model->rowAt(index.row()) : nullptr)
                tap(*row, me->position().toPoint() - m_list->visualRect(index).topLeft(), m_list->visualRect(index));
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

    // A tap on a row; in quantity mode a tap on "−" or "+" of a chosen row changes its quantity,
    // in typed mode it opens the row's box; a tap on the row's action opens its form.
    void tap(const ChoiceRow& row, QPoint at, QRect rect)
    {
        const RowZones z = zonesOf(QRect(QPoint(0, 0), rect.size()), *m_state, row);
        if (row.hasAction && m_setup.rowAction && z.action.contains(at)) {
            openForm(m_editForm, row.key);
            return;
        }
        if (!row.enabled) {
            if (!row.refusal.isEmpty())
                fw::toastError(row.refusal);
            return;
        }
        PickState& s = *m_state;
        if (s.mode == PickMode::TypedQuantity) {
            openQuantityEditor(row.key, z.box.translated(rect.topLeft()));
            return;
        }
        if (s.mode == PickMode::ManyWithQuantity && s.isChosen(row.key)) {
            int64_t& qty = s.quantities[row.key];
            qty = std::max<int64_t>(qty, 1);
            // "+" adds one, "−" takes one off down to none; a tap elsewhere takes the row off.
            bool off = !z.plus.contains(at) && !z.minus.contains(at);
            if (z.plus.contains(at))
                ++qty;
            else if (z.minus.contains(at))
                off = --qty < 1;
            if (off) {
                s.chosen.removeAll(row.key);
                s.quantities.remove(row.key);
            }
        } else if (s.mode == PickMode::Single) {
            s.chosen = QStringList{row.key}; // tapping the chosen row again keeps it chosen
            if (m_setup.side && m_setup.side->chosen)
                m_setup.side->chosen(row.key);
        } else if (s.isChosen(row.key)) {
            s.chosen.removeAll(row.key);
        } else {
            s.chosen << row.key;
            if (s.mode == PickMode::ManyWithQuantity)
                s.quantities[row.key] = 1;
        }
        m_list->viewport()->update();
        updateSummary();
    }

    void openQuantityEditor(const QString& key, QRect box)
    {
        closeQuantityEditor();
        m_typingKey = key;
        m_quantityEditor->setGeometry(box);
        m_quantityEditor->setText(m_state->quantities.contains(key) ? QString::number(m_state->quantities.value(key))
                                                                    : QString());
        m_quantityEditor->show();
        m_quantityEditor->setFocus(Qt::MouseFocusReason);
        m_quantityEditor->selectAll();
    }

    // What the box keeps of the typed text (the owner's filter, else its digits) becomes the row's
    // quantity; an empty box is none, and 1 or more makes the row part of the choice.
    void typeQuantity(const QString& typed)
    {
        if (m_typingKey.isEmpty())
            return;
        const QString kept = m_setup.quantityFilter ? m_setup.quantityFilter(m_typingKey, typed) : digitsOf(typed);
        if (kept != typed)
            m_quantityEditor->setText(kept);
        PickState& s = *m_state;
        bool ok = false;
        const int64_t value = kept.toLongLong(&ok);
        if (kept.isEmpty() || !ok)
            s.quantities.remove(m_typingKey);
        else
            s.quantities[m_typingKey] = value;
        const bool chosen = ok && value >= 1;
        if (chosen && !s.isChosen(m_typingKey))
            s.chosen << m_typingKey;
        else if (!chosen)
            s.chosen.removeAll(m_typingKey);
        m_list->viewport()->update();
        updateSummary();
    }

    void closeQuantityEditor()
    {
        if (!m_quantityEditor || m_typingKey.isEmpty())
            return;
        m_typingKey.clear();
        m_quantityEditor->hide();
        m_list->viewport()->update();
    }

    void updateSummary()
    {
        if (m_state->mode == PickMode::Single) {
            m_summary->clear();
            return;
        }
        m_summary->setText(QString::number(m_state->chosen.size()) + QStringLiteral(" selected"));
    }

    void reload()
    {
        if (!m_setup.load)
            return;
        closeQuantityEditor();
        const uint64_t ticket = ++m_ticket;
        m_loading = true;
        m_select->setVisible(false);
        m_status->setText(QStringLiteral("Loading…"));
        m_body->setCurrentWidget(m_loadingView ? m_loadingView : m_status);
        const QString search = m_setup.searchOnServer ? m_search->text().trimmed() : QString();
        fw::spawn(loadRows(ticket, search, m_tab), QStringLiteral("kit.pick.load"));
    }

    QCoro::Task<> loadRows(uint64_t ticket, QString search, QString tab)
    {
        QPointer<PickView> self(this);
        const auto load = m_setup.load; // kept in this frame, should the picker close meanwhile
        auto loading = load(search, tab);
        PickLoad loaded = co_await std::move(loading);
        if (!self || ticket != m_ticket)
            co_return; // closed, or a newer load is on its way
        if (!loaded.error && loaded.tabs && takeTabs(std::move(*loaded.tabs)))
            co_return; // the tab shown went: the first tab's own load follows
        m_loading = false;
        m_select->setVisible(true);
        if (loaded.error) {
            fw::toastError(*loaded.error);
            m_failed = m_rows.empty();
            if (m_failed)
                m_failureText = *loaded.error;
        } else {
            m_failed = false;
            m_rows = std::move(loaded.rows);
        }
        showRows();
    }

    void showRows()
    {
        if (m_loading)
            return;
        closeQuantityEditor();
        const QString typed = m_setup.searchOnServer ? QString() : m_search->text();
        const QString query = typed.trimmed().toLower();
        std::vector<ChoiceRow> shown;
        for (const ChoiceRow& row : m_rows) {
            const bool hit = m_setup.matches
                ? m_setup.matches(row, typed)
                : query.isEmpty() || row.title.toLower().contains(query) || row.subtitle.toLower().contains(query);
            if (hit)
                shown.push_back(row);
        }
        const bool any = !shown.empty();
        if (m_setup.cardGrid)
            shown = withHeadings(std::move(shown));
        m_model->assignKeyed(std::move(shown), [](const ChoiceRow& r) { return r.key; });
        if (m_failed) {
            // A failed load is said as such, never shown as an empty list.
            m_status->setText(m_failureText);
            m_body->setCurrentWidget(m_status);
        } else if (!any) {
            m_status->setText(m_setup.emptyTitle + QStringLiteral("\n") + m_setup.emptyText);
            m_body->setCurrentWidget(m_status);
        } else {
            m_body->setCurrentWidget(m_list);
        }
        updateSummary();
    }

    // The card grid's rows: each group's heading before its first card.
    static std::vector<ChoiceRow> withHeadings(std::vector<ChoiceRow> cards)
    {
        std::vector<ChoiceRow> out;
        out.reserve(cards.size() + 4);
        for (size_t i = 0; i < cards.size(); ++i) {
            if (i == 0 || cards[i].group != out.back().group) {
                ChoiceRow heading;
                heading.key = QStringLiteral("\x01heading:") + QString::number(i) + cards[i].group;
                heading.title = cards[i].group;
                heading.group = cards[i].group;
                heading.heading = true;
                heading.enabled = false;
                out.push_back(std::move(heading));
            }
            out.push_back(std::move(cards[i]));
        }
        return out;
    }

    QCoro::Task<> select()
    {
        if (m_confirming)
            co_return;
        closeQuantityEditor();
        if (m_state->chosen.isEmpty() && !m_setup.selectWithoutChoice) {
            fw::toastError(kChooseFirst);
            co_return;
        }
        PickChoice choice{m_state->chosen, {}};
        if (m_state->mode == PickMode::ManyWithQuantity || m_state->mode == PickMode::TypedQuantity)
            for (const QString& key : choice.keys)
                choice.quantities[key] = std::max<int64_t>(1, m_state->quantities.value(key, 1));
        if (m_setup.confirm) {
            QPointer<PickView> self(this);
            m_confirming = true;
            const auto confirm = m_setup.confirm;
            auto asking = confirm(choice);
            const bool ok = co_await std::move(asking);
            if (!self)
                co_return;
            m_confirming = false;
            if (!ok)
                co_return;
        }
        finish(choice);
    }

    // Answers once: a second press while the owner closes the picker answers nothing more.
    void finish(std::optional<PickChoice> choice)
    {
        if (!m_finish)
            return;
        const Finish done = std::exchange(m_finish, {});
        done(std::move(choice));
    }

    // The form, empty for a new record or filled with the row's values for its action.
    void openForm(FormPage& form, const QString& rowKey)
    {
        if (!form.page)
            return;
        closeQuantityEditor();
        m_openForm = &form;
        m_formKey = rowKey;
        const QMap<QString, QString> values = !rowKey.isEmpty() && m_setup.rowAction && m_setup.rowAction->values
            ? m_setup.rowAction->values(rowKey)
            : QMap<QString, QString>();
        for (auto& [field, edit] : form.fields)
            edit->setText(values.value(field.key));
        form.error->clear();
        m_pages->setCurrentWidget(form.page);
        if (!form.fields.empty())
            form.fields.front().second->setFocus();
    }

    QCoro::Task<> openOwnScreen()
    {
        if (m_saving)
            co_return;
        QPointer<PickView> self(this);
        m_saving = true;
        const auto open = m_setup.addNew->open; // kept in this frame, should the picker close meanwhile
        auto opening = open();
        const std::optional<PickCreated> created = co_await std::move(opening);
        if (!self)
            co_return;
        m_saving = false;
        if (!created)
            co_return;
        chooseCreated(created->key);
        reload();
    }

    // A save that names no row leaves the choice as it was.
    void chooseCreated(const QString& key)
    {
        if (key.isEmpty())
            return;
        if (m_state->mode == PickMode::Single)
            m_state->chosen = QStringList{key};
        else if (!m_state->isChosen(key))
            m_state->chosen << key;
    }

    QCoro::Task<> saveForm()
    {
        if (m_saving || !m_openForm)
            co_return;
        FormPage& form = *m_openForm;
        const bool editing = &form == &m_editForm;
        QMap<QString, QString> values;
        for (const auto& [field, edit] : form.fields) {
            const QString value = edit->text().trimmed();
            if (field.required && value.isEmpty()) {
                form.error->setText(field.label + QStringLiteral(" is required."));
                co_return;
            }
            values.insert(field.key, value);
        }
        QPointer<PickView> self(this);
        m_saving = true;
        PickCreated created;
        if (editing) {
            const auto save = m_setup.rowAction->save;
            auto saving = save(m_formKey, values);
            created = co_await std::move(saving);
        } else {
            const auto save = m_setup.addNew->save;
            auto saving = save(values);
            created = co_await std::move(saving);
        }
        if (!self)
            co_return;
        m_saving = false;
        if (!created.error.isEmpty()) {
            form.error->setText(created.error);
            co_return;
        }
        m_pages->setCurrentIndex(0);
        m_openForm = nullptr;
        if (!created.key.isEmpty() && m_state->mode != PickMode::TypedQuantity)
            chooseCreated(created.key);
        reload();
    }

    PickSetup m_setup;
    Finish m_finish;
    std::shared_ptr<PickState> m_state;
    fw::Debouncer m_searchDelay;
    QString m_tab;
    std::vector<PickTab> m_tabSet;
    bool m_fillingTabs = false;
    std::vector<ChoiceRow> m_rows;
    uint64_t m_ticket = 0;
    bool m_loading = false;
    bool m_failed = false;
    bool m_confirming = false;
    bool m_saving = false;
    QString m_failureText;
    QStackedWidget* m_pages = nullptr;
    QStackedWidget* m_body = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_add = nullptr;
    QTabBar* m_tabs = nullptr;
    QListView* m_list = nullptr;
    fw::ListModel<ChoiceRow>* m_model = nullptr;
    QLineEdit* m_quantityEditor = nullptr;
    QString m_typingKey;
    QLabel* m_status = nullptr;
    QWidget* m_loadingView = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_select = nullptr;
    FormPage m_addForm;
    FormPage m_editForm;
    FormPage* m_openForm = nullptr;
    QString m_formKey;
};

} // namespace

int pickCardColumns(int width)
{
    for (int n = 4; n > 1; --n)
        if (width - (n - 1) * kCardGap >= n * kCardMinWidth)
            return n;
    return 1;
}

QCoro::Task<std::optional<PickChoice>> pickKeys(fw::Navigator* navigator, PickSetup setup)
{
    Q_UNUSED(navigator); // the pop-up sits on the window's root navigator, above every page
    ScreenPopupOptions options;
    options.showCenter = true;
    options.disableAnimation = true;
    options.addPadding = false;
    options.desktopWebPopupWidthFraction = 0.62;
    options.desktopWebPopupMaxHeightFraction = 0.88;
    options.name = setup.name;
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [setup = std::move(setup)](const fw::RouteContext& ctx) -> QWidget* {
            auto* view = new PickView(setup, [handle = ctx.dialog()](std::optional<PickChoice> choice) {
                if (choice)
                    handle.close(std::any(std::move(*choice)));
                else
                    handle.close();
            });
            view->setMinimumHeight(520);
            return view;
        },
        options);
    const auto closed = handle.outcome<PickChoice>();
    const fw::RouteOutcome<PickChoice> outcome = co_await closed;
    if (!outcome.hasValue() || !outcome.value)
        co_return std::nullopt;
    co_return *outcome.value;
}

QWidget* pickKeysPage(PickSetup setup, std::function<void(std::optional<PickChoice>)> done)
{
    return new PickView(std::move(setup), std::move(done));
}

namespace pickparts {

QLabel* label(const QString& text, QWidget* parent, int px, bool strong)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(strong ? QFont::DemiBold : QFont::Normal);
    l->setFont(f);
    return l;
}

QPushButton* selectButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setDefault(true);
    button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;padding:8px 18px;"
                                         "font-weight:600;}")
                              .arg(AppColors::primary().name()));
    return button;
}

} // namespace pickparts

} // namespace kit
