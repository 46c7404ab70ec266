#include "app/custom_widgets/pickers/kit_pick.h"

#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/list_model.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <any>

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>

namespace kit {

namespace {

constexpr int kRowHeight = 76;
constexpr int kQtyBox = 28; // one of the "−" and "+" squares of a quantity row
const QString kChooseFirst = QStringLiteral("Please select an option and then proceed");

struct PickState {
    PickMode mode = PickMode::Single;
    QStringList chosen; // in the order chosen
    QMap<QString, int> quantities;
    bool isChosen(const QString& key) const { return chosen.contains(key); }
};

// The "−" and "+" squares of a chosen row in quantity mode, inside `rect`.
std::pair<QRect, QRect> quantityBoxes(const QRect& rect)
{
    const int y = rect.center().y() - kQtyBox / 2;
    const QRect plus(rect.right() - 14 - kQtyBox, y, kQtyBox, kQtyBox);
    const QRect minus(plus.left() - 40 - kQtyBox, y, kQtyBox, kQtyBox);
    return {minus, plus};
}

class ChoiceRowDelegate final : public fw::RowDelegate<ChoiceRow> {
public:
    ChoiceRowDelegate(std::shared_ptr<const PickState> state, QObject* parent)
        : fw::RowDelegate<ChoiceRow>(kRowHeight, parent),
          m_state(std::move(state))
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
        int right = card.right() - 14;
        // The mark: a radio for one choice, a box for many.
        const QRect mark(right - 20, card.center().y() - 10, 20, 20);
        if (m_state->mode == PickMode::ManyWithQuantity && chosen) {
            const auto [minus, plus] = quantityBoxes(option.rect);
            p->setPen(QPen(AppColors::primary(), 1.5));
            p->drawRoundedRect(minus, 6, 6);
            p->drawRoundedRect(plus, 6, 6);
            p->drawText(minus, Qt::AlignCenter, QStringLiteral("−"));
            p->drawText(plus, Qt::AlignCenter, QStringLiteral("+"));
            p->setPen(text);
            p->drawText(QRect(minus.right(), minus.top(), plus.left() - minus.right(), kQtyBox), Qt::AlignCenter,
                        QString::number(m_state->quantities.value(row.key, 1)));
            right = minus.left() - 10;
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
            right = mark.left() - 10;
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
        for (const QString& badge : row.badges) {
            const int w = QFontMetrics(small).horizontalAdvance(badge) + 16;
            const QRect pill(x, card.top() + 48, w, 18);
            p->setPen(QPen(colourAtOpacity(AppColors::primary(), 0.35), 1));
            p->setBrush(colourAtOpacity(AppColors::primary(), 0.10));
            p->drawRoundedRect(pill, 9, 9);
            p->setBrush(Qt::NoBrush);
            p->setPen(AppColors::primary());
            p->drawText(pill, Qt::AlignCenter, badge);
            x += w + 6;
        }
    }

private:
    std::shared_ptr<const PickState> m_state;
};

QLabel* plainLabel(const QString& text, QWidget* parent, int px, bool strong = false)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(strong ? QFont::DemiBold : QFont::Normal);
    l->setFont(f);
    return l;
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
        m_state->chosen = m_setup.preselected;
        m_state->quantities = m_setup.preselectedQuantities;
        if (!m_setup.tabs.empty())
            m_tab = m_setup.tabs.front().key;
        for (const PickTab& tab : m_setup.tabs)
            if (!m_setup.startTab.isEmpty() && tab.key == m_setup.startTab)
                m_tab = tab.key;

        auto* root = new QVBoxLayout(this);
        root->setContentsMargins(20, 16, 20, 16);
        root->setSpacing(10);
        auto* head = new QHBoxLayout;
        head->addWidget(plainLabel(m_setup.title, this, 18, true), 1);
        auto* refresh = new QPushButton(QStringLiteral("Refresh"), this);
        refresh->setObjectName(QStringLiteral("pickRefresh"));
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("pickCancel"));
        head->addWidget(refresh);
        head->addWidget(cancel);
        root->addLayout(head);

        m_pages = new QStackedWidget(this);
        root->addWidget(m_pages, 1);
        m_pages->addWidget(buildListPage());
        if (m_setup.addNew && !m_setup.addNew->open)
            m_pages->addWidget(buildFormPage());

        connect(refresh, &QPushButton::clicked, this, [this] { reload(); });
        connect(cancel, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
        reload();
    }

private:
    QWidget* buildListPage()
    {
        auto* page = new QWidget(m_pages);
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(8);
        m_search = new QLineEdit(page);
        m_search->setObjectName(QStringLiteral("pickSearch"));
        m_search->setPlaceholderText(m_setup.searchHint);
        m_search->setClearButtonEnabled(true);
        v->addWidget(m_search);
        if (m_setup.addNew) {
            auto* add = new QPushButton(QStringLiteral("+  ") + m_setup.addNew->text, page);
            add->setObjectName(QStringLiteral("pickAddNew"));
            add->setFlat(true);
            add->setCursor(Qt::PointingHandCursor);
            add->setStyleSheet(QStringLiteral("text-align:left;color:%1;font-weight:600;").arg(AppColors::primary().name()));
            connect(add, &QPushButton::clicked, this, [this] {
                if (m_setup.addNew->open)
                    fw::spawn(openOwnScreen(), QStringLiteral("kit.pick.addNew"));
                else
                    openForm();
            });
            v->addWidget(add);
        }
        if (!m_setup.tabs.empty()) {
            m_tabs = new QTabBar(page);
            m_tabs->setObjectName(QStringLiteral("pickTabs"));
            for (size_t i = 0; i < m_setup.tabs.size(); ++i) {
                m_tabs->addTab(m_setup.tabs[i].label);
                if (m_setup.tabs[i].key == m_tab)
                    m_tabs->setCurrentIndex(int(i));
            }
            connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
                if (index < 0 || index >= int(m_setup.tabs.size()))
                    return;
                m_tab = m_setup.tabs[size_t(index)].key;
                if (m_setup.tabDropsChoice) {
                    m_state->chosen.clear();
                    m_state->quantities.clear();
                }
                if (!m_setup.tabKeepsSearch)
                    m_search->clear();
                reload();
            });
            v->addWidget(m_tabs);
        }
        m_body = new QStackedWidget(page);
        m_list = new QListView(page);
        m_list->setObjectName(QStringLiteral("pickList"));
        m_list->setFrameShape(QFrame::NoFrame);
        m_model = new fw::ListModel<ChoiceRow>([](const ChoiceRow& r) { return QVariant(r.title); }, m_list);
        fw::setUpRowView(m_list, m_model, new ChoiceRowDelegate(m_state, m_list));
        m_list->setSelectionMode(QAbstractItemView::NoSelection);
        m_list->setMouseTracking(true);
        m_list->viewport()->installEventFilter(this);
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
        m_select = new QPushButton(m_setup.selectText, page);
        m_select->setObjectName(QStringLiteral("pickSelect"));
        m_select->setDefault(true);
        m_select->setMinimumWidth(140);
        m_select->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;padding:8px 18px;"
                           "font-weight:600;}")
                .arg(AppColors::primary().name()));
        foot->addWidget(m_select);
        v->addLayout(foot);

        connect(m_search, &QLineEdit::textChanged, this, [this](const QString&) {
            if (m_setup.searchOnServer)
                m_searchDelay.run([this] { reload(); });
            else
                showRows();
        });
        connect(m_select, &QPushButton::clicked, this, [this] { fw::spawn(select(), QStringLiteral("kit.pick.select")); });
        return page;
    }

    QWidget* buildFormPage()
    {
        auto* page = new QWidget(m_pages);
        page->setObjectName(QStringLiteral("pickForm"));
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(plainLabel(m_setup.addNew->formTitle, page, 16, true));
        auto* form = new QFormLayout;
        for (const PickFormField& field : m_setup.addNew->fields) {
            auto* edit = new QLineEdit(page);
            edit->setObjectName(QStringLiteral("pickField_") + field.key);
            edit->setPlaceholderText(field.hint);
            form->addRow(field.label + (field.required ? QStringLiteral(" *") : QString()), edit);
            m_fields.push_back({field, edit});
        }
        v->addLayout(form);
        m_formError = plainLabel(QString(), page, 12);
        m_formError->setObjectName(QStringLiteral("pickFormError"));
        m_formError->setStyleSheet(QStringLiteral("color:#DC2626;"));
        m_formError->setWordWrap(true);
        v->addWidget(m_formError);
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
        connect(back, &QPushButton::clicked, this, [this] { m_pages->setCurrentIndex(0); });
        connect(save, &QPushButton::clicked, this, [this] { fw::spawn(saveForm(), QStringLiteral("kit.pick.save")); });
        return page;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            const QModelIndex index = m_list->indexAt(me->position().toPoint());
            if (const ChoiceRow* row = index.isValid() ? m_model->rowAt(index.row()) : nullptr)
                tap(*row, me->position().toPoint() - m_list->visualRect(index).topLeft(), m_list->visualRect(index).size());
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

    // A tap on a row; in quantity mode a tap on "−" or "+" of a chosen row changes its quantity.
    void tap(const ChoiceRow& row, QPoint at, QSize size)
    {
        if (!row.enabled) {
            if (!row.refusal.isEmpty())
                fw::toastError(row.refusal);
            return;
        }
        PickState& s = *m_state;
        if (s.mode == PickMode::ManyWithQuantity && s.isChosen(row.key)) {
            const auto [minus, plus] = quantityBoxes(QRect(QPoint(0, 0), size));
            int& qty = s.quantities[row.key];
            qty = std::max(qty, 1);
            // "+" adds one, "−" takes one off down to none; a tap elsewhere takes the row off.
            bool off = !plus.contains(at) && !minus.contains(at);
            if (plus.contains(at))
                ++qty;
            else if (minus.contains(at))
                off = --qty < 1;
            if (off) {
                s.chosen.removeAll(row.key);
                s.quantities.remove(row.key);
            }
        } else if (s.mode == PickMode::Single) {
            s.chosen = QStringList{row.key}; // tapping the chosen row again keeps it chosen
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
        m_model->assignKeyed(std::move(shown), [](const ChoiceRow& r) { return r.key; });
        if (m_failed) {
            // A failed load is said as such, never shown as an empty list.
            m_status->setText(m_failureText);
            m_body->setCurrentWidget(m_status);
        } else if (m_model->size() == 0) {
            m_status->setText(m_setup.emptyTitle + QStringLiteral("\n") + m_setup.emptyText);
            m_body->setCurrentWidget(m_status);
        } else {
            m_body->setCurrentWidget(m_list);
        }
        updateSummary();
    }

    QCoro::Task<> select()
    {
        if (m_confirming)
            co_return;
        if (m_state->chosen.isEmpty()) {
            fw::toastError(kChooseFirst);
            co_return;
        }
        PickChoice choice{m_state->chosen, {}};
        if (m_state->mode == PickMode::ManyWithQuantity)
            for (const QString& key : choice.keys)
                choice.quantities[key] = std::max(1, m_state->quantities.value(key, 1));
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

    void openForm()
    {
        for (auto& [field, edit] : m_fields)
            edit->clear();
        m_formError->clear();
        m_pages->setCurrentIndex(1);
        if (!m_fields.empty())
            m_fields.front().second->setFocus();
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

    void chooseCreated(const QString& key)
    {
        if (m_state->mode == PickMode::Single)
            m_state->chosen = key.isEmpty() ? QStringList{} : QStringList{key};
        else if (!key.isEmpty() && !m_state->isChosen(key))
            m_state->chosen << key;
    }

    QCoro::Task<> saveForm()
    {
        if (m_saving)
            co_return;
        QMap<QString, QString> values;
        for (const auto& [field, edit] : m_fields) {
            const QString value = edit->text().trimmed();
            if (field.required && value.isEmpty()) {
                m_formError->setText(field.label + QStringLiteral(" is required."));
                co_return;
            }
            values.insert(field.key, value);
        }
        QPointer<PickView> self(this);
        m_saving = true;
        const auto save = m_setup.addNew->save;
        auto saving = save(values);
        const PickCreated created = co_await std::move(saving);
        if (!self)
            co_return;
        m_saving = false;
        if (!created.error.isEmpty()) {
            m_formError->setText(created.error);
            co_return;
        }
        m_pages->setCurrentIndex(0);
        if (!created.key.isEmpty())
            chooseCreated(created.key);
        reload();
    }

    PickSetup m_setup;
    Finish m_finish;
    std::shared_ptr<PickState> m_state;
    fw::Debouncer m_searchDelay;
    QString m_tab;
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
    QTabBar* m_tabs = nullptr;
    QListView* m_list = nullptr;
    fw::ListModel<ChoiceRow>* m_model = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_loadingView = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_select = nullptr;
    QLabel* m_formError = nullptr;
    std::vector<std::pair<PickFormField, QLineEdit*>> m_fields;
};

} // namespace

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

} // namespace kit
