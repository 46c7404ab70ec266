/*
 * Provides a painted dialog shell and three dialogs on top of it: a choice between a new business
 * and a branch, a form for two codes, and a search for a head office. Each dialog closes through
 * its DialogHandle; the value given to close is the answer, and a close without one is a cancel.
 * Checking and searching are left to shared form and search objects, whose observable values drive
 * the list, the spinner and the busy buttons. The search dialog stays open while a callback asks
 * for the codes, then joins both answers into one result.
 */
#include "app/modules/manage_business/shared/widgets/create_flow_dialogs.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/modules/manage_business/shared/controllers/business_create_flow_forms.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/list_model.h"
#include "framework/row_delegate.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace create_flow_view {

constexpr auto kAddBusinessGlyph = static_cast<MaterialIcon>(0xe729);
constexpr auto kBranchTreeGlyph = static_cast<MaterialIcon>(0xe97a);

int px(qreal design)
{
    return qRound(customSizeScaler(design));
}

// PlainText makes the label show characters such as < and & literally instead of reading the text
// as markup.
QLabel* plainLabel(const QString& name, const QString& text, qreal size, int weight, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(dialog_parts::dialogFont(size, weight));
    label->setText(text);
    return label;
}

// Returns a factory and not a widget, because the icon's parent is only known when the input field
// builds it. Colour and pixel ratio are read at that moment.
std::function<QWidget*(QWidget*)> fieldIcon(MaterialIcon glyph)
{
    return [glyph](QWidget* parent) -> QWidget* {
        auto* icon = new QLabel(parent);
        const int side = px(18);
        icon->setFixedSize(side, side);
        icon->setPixmap(materialicons::pixmap(glyph, side, AppColors::instance().shade600, parent->devicePixelRatioF()));
        return icon;
    };
}

// One head office of the search: its name over "Orga: … · Phone: …", a check mark and a brand
// border when selected, the storefront glyph otherwise.
class HeadOfficeRowDelegate final : public fw::RowDelegate<Business> {
public:
    // The predicate is asked at each paint, so the rows store no selection of their own and a
    // repaint is enough to show a new choice.
    HeadOfficeRowDelegate(QObject* parent, std::function<bool(const Business&)> isSelected)
        : fw::RowDelegate<Business>(px(60), parent),
          m_isSelected(std::move(isSelected))
    {}

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const Business& row) const override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        const bool selected = m_isSelected(row);
        const QColor primary = AppColors::primary();
        // The half pixels put a border one pixel wide on whole pixels, and the 2.5 above and below
        // leave a gap of 5 between neighbouring cards.
        const QRectF card = QRectF(option.rect).adjusted(0.5, 2.5, -0.5, -2.5);
        painter->setPen(QPen(selected ? primary : dialog_parts::themed(0xFFE2E8F0, 0xFF334155), selected ? 1.5 : 1.0));
        painter->setBrush(selected ? dialog_parts::withOpacity(primary, 0.07) : AppColors::instance().cardSurface);
        painter->drawRoundedRect(card, px(10), px(10));
        const int side = px(20);
        const QRect icon(card.left() + px(12), int(card.center().y()) - side / 2, side, side);
        painter->drawPixmap(icon,
                            materialicons::pixmap(selected ? MaterialIcon::checkCircle : MaterialIcon::storefront, side, primary,
                                                  painter->device()->devicePixelRatioF()));
        const int left = icon.right() + px(12);
        // The box is split into two lines by integer halves. At scale 1 a row 60 high has a card
        // of 55 and a text box of 55 - 16 = 39; 39 / 2 is 19, so each line gets 20 and they share
        // one pixel.
        const QRect text(left, int(card.top()) + px(8), int(card.right()) - left - px(12), int(card.height()) - px(16));
        painter->setFont(dialog_parts::dialogFont(14, 600));
        painter->setPen(dialog_parts::foreground());
        drawElided(painter, text.adjusted(0, 0, 0, -text.height() / 2), row.name);
        painter->setFont(dialog_parts::dialogFont(12, 500));
        painter->setPen(AppColors::instance().shade600);
        drawElided(painter, text.adjusted(0, text.height() / 2, 0, 0),
                   QStringLiteral("Orga: ") + row.orgaCode + QStringLiteral(" \u00B7 Phone: ") + row.phoneNo);
    }

private:
    std::function<bool(const Business&)> m_isSelected;
};

} // namespace create_flow_view

// ---- the shell ----

CreateFlowDialogFrame::CreateFlowDialogFrame(QString title, QString subtitle, MaterialIcon icon, int maxWidth,
                                             std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      m_maxWidth(maxWidth)
{
    using namespace create_flow_view;
    // paintEvent draws the card itself, so no style sheet background is wanted beneath it.
    setAttribute(Qt::WA_StyledBackground, false);
    auto* column = new QVBoxLayout(this);
    // The brand bar (painted) takes the top 3 units.
    column->setContentsMargins(px(20), px(3) + px(18), px(20), px(16));
    column->setSpacing(px(14));

    auto* header = new QHBoxLayout;
    header->setSpacing(px(12));
    auto* badge = new QLabel(this);
    badge->setObjectName(QStringLiteral("createFlowDialogBadge"));
    badge->setFixedSize(px(48), px(48));
    badge->setAlignment(Qt::AlignCenter);
    header->addWidget(badge, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(px(4));
    auto* titleLabel = plainLabel(QStringLiteral("createFlowDialogTitle"), title, 18, 700, this);
    titles->addWidget(titleLabel);
    auto* subtitleLabel = plainLabel(QStringLiteral("createFlowDialogSubtitle"), subtitle, 13, 500, this);
    titles->addWidget(subtitleLabel);
    header->addLayout(titles, 1);
    QToolButton* close = nullptr;
    // Without a callback there is no cross and `close` stays null, which recolour has to check.
    // The mode question passes a callback; the codes and search dialogs pass none.
    if (onClose) {
        close = new QToolButton(this);
        close->setObjectName(QStringLiteral("createFlowDialogClose"));
        close->setAutoRaise(true);
        close->setIconSize(QSize(px(20), px(20)));
        connect(close, &QToolButton::clicked, this, [onClose] { onClose(); });
        header->addWidget(close, 0, Qt::AlignTop);
    }
    column->addLayout(header);

    // Left empty here: the derived dialogs add their fields through content(). The stretch gives
    // this part the spare height, keeping the divider and the buttons at the bottom.
    m_content = new QVBoxLayout;
    m_content->setSpacing(px(12));
    column->addLayout(m_content, 1);

    auto* divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("createFlowDialogDivider"));
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    column->addWidget(divider);

    m_actions = new QWidget(this);
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(px(10));
    // The leading stretch pushes the buttons added later to the far end of the row.
    actions->addStretch(1);
    column->addWidget(m_actions);

    // Gathers everything that depends on the theme, so the first drawing and each later change run
    // the same code. The closing update() is needed because the card and the brand bar are
    // painted, not styled.
    const auto recolour = [this, badge, icon, close, titleLabel, subtitleLabel, divider] {
        const QColor primary = AppColors::primary();
        QPixmap glyph = materialicons::pixmap(icon, px(24), primary, devicePixelRatioF());
        badge->setPixmap(glyph);
        badge->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: %2px; }")
                                 .arg(dialog_parts::withOpacity(primary, 0.12).name(QColor::HexArgb))
                                 .arg(px(12)));
        if (close)
            close->setIcon(QIcon(materialicons::pixmap(MaterialIcon::close, px(20), AppColors::instance().shade600, 2.0)));
        QPalette ink = titleLabel->palette();
        ink.setColor(QPalette::WindowText, dialog_parts::foreground());
        titleLabel->setPalette(ink);
        QPalette muted = subtitleLabel->palette();
        muted.setColor(QPalette::WindowText, AppColors::instance().shade600);
        subtitleLabel->setPalette(muted);
        QPalette line = divider->palette();
        line.setColor(QPalette::Window, dialog_parts::themed(0xFFE2E8F0, 0xFF334155));
        divider->setPalette(line);
        update();
    };
    recolour();
    // The callback uses this frame and its child widgets. Held as a member, the subscription goes
    // before QWidget deletes those children.
    m_theme = ThemeState::instance().isDark().subscribe([recolour](const bool&) { recolour(); });
}

// Appends the button after the earlier ones, so the order of the calls is the order in the row.
// `busy` is shared with the dialog, which can switch the button's loading state later by setting
// it.
QWidget* CreateFlowDialogFrame::addAction(const QString& name, const QString& label, bool filled, std::function<void()> onTap,
                                          std::shared_ptr<fw::Rx<bool>> busy)
{
    CustomButtonOptions options;
    options.expandWidth = false;
    options.buttonPadding =
        QMargins(create_flow_view::px(16), create_flow_view::px(10), create_flow_view::px(16), create_flow_view::px(10));
    options.isLoading = std::move(busy);
    if (!filled) {
        options.buttonColor = QColor(Qt::transparent);
        options.borderColor = AppColors::primary();
        options.textStyle = TextStyle{AppColors::primary(), 600, customSizeScaler(15)};
    } else {
        options.textStyle = TextStyle{Qt::white, 600, customSizeScaler(15)};
    }
    auto* button = new CustomButtonNew(label, std::move(onTap), options, m_actions);
    button->setObjectName(name);
    m_actions->layout()->addWidget(button);
    return button;
}

// Asks for 90% of the window's width, or more if the content needs it, but never more than the
// maximum; the height stops at 88% of the window. At scale 1 with a maximum of 520, a window 1200
// wide gives min(520, 1080) = 520, and one 400 wide gives 360, or 380 if the content needs 380.
QSize CreateFlowDialogFrame::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    const int widest = qRound(customSizeScaler(m_maxWidth));
    // window() returns the widget itself when it is top-level. Measuring against that would tie
    // the hint to the dialog's own current size, so the maximum width and the content's height
    // stand in.
    QWidget* window = this->window();
    const int windowWidth = window && window != this ? window->width() : widest;
    const int windowHeight = window && window != this ? window->height() : hint.height();
    hint.setWidth(std::min(widest, std::max(hint.width(), int(windowWidth * 0.9))));
    hint.setWidth(std::min(hint.width(), widest));
    hint.setHeight(std::min(hint.height(), int(windowHeight * 0.88)));
    return hint;
}

void CreateFlowDialogFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = customSizeScaler(16);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(card, AppColors::instance().cardSurface);
    // The clip must be set before the bar is filled, otherwise its square ends would stick out of
    // the rounded top corners.
    painter.setClipPath(card);
    painter.fillRect(QRectF(0, 0, width(), customSizeScaler(3)), AppColors::primary());
}

// ---- the mode question ----

CreateModeDialog::CreateModeDialog(const fw::RouteContext& ctx)
    : CreateFlowDialogFrame(
        QStringLiteral("Create business"),
        QStringLiteral("Is this a completely new business (head office), or a branch of an existing business?"),
        create_flow_view::kAddBusinessGlyph, 520, [handle = ctx.dialog()] { handle.close(); })
{
    setObjectName(QStringLiteral("createModeDialog"));
    // The handle is copied into the callbacks, so they do not need the dialog object. The cross
    // closes without a value, which keeps a dismissal apart from the two answers.
    const fw::DialogHandle handle = ctx.dialog();
    addAction(QStringLiteral("createModeBranch"), QStringLiteral("Branch of existing"), false,
              [handle] { handle.close(BusinessCreatePrefill::kBranch); });
    addAction(QStringLiteral("createModeNewBusiness"), QStringLiteral("New business"), true,
              [handle] { handle.close(BusinessCreatePrefill::kNewBusiness); });
}

// ---- the codes ----

OrgaLocaCodesDialog::OrgaLocaCodesDialog(const fw::RouteContext& ctx, std::shared_ptr<OrgaLocaCodesForm> form)
    : CreateFlowDialogFrame(form->title(), form->subtitle(), MaterialIcon::sell, 520, {}),
      m_form(std::move(form)),
      m_handle(ctx.dialog()),
      m_busy(std::make_shared<fw::Rx<bool>>(false))
{
    using namespace create_flow_view;
    // The base class read title and subtitle from `form` before m_form took it over, as bases are
    // initialised first. In this body `form` is already empty, so only m_form may be used.
    setObjectName(QStringLiteral("orgaLocaCodesDialog"));
    kit::TextInputOptions orga;
    orga.name = QStringLiteral("orgaLocaDialogOrga");
    orga.labelText = QStringLiteral("Organization code");
    orga.hintText = QStringLiteral("e.g. fastFood-00000");
    orga.readOnly = m_form->orgaReadOnly();
    orga.prefixIcon = fieldIcon(MaterialIcon::sell);
    // The field edits the form's own value, so submit() has nothing to collect from the widgets.
    auto* orgaField = new kit::TextInputField(m_form->orga, orga, this);
    content()->addWidget(orgaField);
    kit::TextInputOptions loca;
    loca.name = QStringLiteral("orgaLocaDialogLoca");
    loca.labelText = QStringLiteral("Location code");
    loca.hintText = m_form->locaHint();
    loca.prefixIcon = fieldIcon(MaterialIcon::locationOn);
    // Submitting from this last field does the same as Continue; the organization field has no
    // such shortcut.
    loca.onSubmitted = [this](const QString&) { submit(); };
    auto* locaField = new kit::TextInputField(m_form->loca, loca, this);
    content()->addWidget(locaField);
    // input() may return null, hence the test. The hint only suggests upper case to an on-screen
    // keyboard and does not change what is typed.
    for (auto* field : {orgaField, locaField})
        if (QLineEdit* edit = field->input())
            edit->setInputMethodHints(Qt::ImhPreferUppercase);
    addAction(QStringLiteral("orgaLocaCancel"), QStringLiteral("Cancel"), false, [handle = m_handle] { handle.close(); });
    addAction(
        QStringLiteral("orgaLocaContinue"), QStringLiteral("Continue"), true, [this] { submit(); }, m_busy);
}

OrgaLocaCodesDialog::~OrgaLocaCodesDialog() = default;

// Reached from the Continue button and from the location field, so the busy flag is tested here
// and not left to the button. It is set before the task starts, which makes a second call during
// the check return at once.
void OrgaLocaCodesDialog::submit()
{
    if (m_busy->value())
        return;
    m_busy->set(true);
    // The lambda captures nothing on purpose: its parameters are copied into the coroutine's
    // frame, while captures would live in the lambda object, which is gone when submit() returns.
    // With its own form, handle and flag the task can also finish after the dialog has been
    // destroyed.
    auto run = [](std::shared_ptr<OrgaLocaCodesForm> form, fw::DialogHandle handle,
                  std::shared_ptr<fw::Rx<bool>> busy) -> QCoro::Task<void> {
        auto checking = form->submit();
        std::optional<OrgaLocaCodesDialogResult> accepted = co_await std::move(checking);
        // Cleared for a refusal too, so that the user can correct the codes and try again.
        busy->set(false);
        // The dialog may have been closed while the check was running. A result without a value
        // leaves it open.
        if (accepted && handle.isOpen())
            handle.close(*accepted);
    };
    fw::spawn(run(m_form, m_handle, m_busy), QStringLiteral("createFlow.codes"));
}

// ---- the head-office search ----

BranchParentSearchDialog::BranchParentSearchDialog(const fw::RouteContext& ctx, std::shared_ptr<BranchParentSearch> search,
                                                   CodesStep codes)
    : CreateFlowDialogFrame(QStringLiteral("Branch of existing business"),
                            QStringLiteral("Find the head office / main branch, then continue to enter orga and loca codes."),
                            create_flow_view::kBranchTreeGlyph, 560, {}),
      m_search(std::move(search)),
      m_codes(std::move(codes)),
      m_handle(ctx.dialog()),
      m_busy(std::make_shared<fw::Rx<bool>>(false))
{
    using namespace create_flow_view;
    setObjectName(QStringLiteral("branchParentSearchDialog"));
    content()->addWidget(plainLabel(QStringLiteral("branchSearchLabel"), QStringLiteral("Search head office"), 14, 600, this));
    // `field` points into m_search, which the dialog keeps alive, and its address also serves
    // below to tell the rows apart.
    struct FieldRow {
        const char* name;
        QString label;
        QString hint;
        fw::FormField* field;
    };
    const FieldRow rows[] = {
        {"branchSearchOwnerPhone", QStringLiteral("Owner phone number"), QStringLiteral("Search by owner phone"),
         &m_search->ownerPhone},
        {"branchSearchName", QStringLiteral("Business name"), QStringLiteral("Filter as you type"), &m_search->name},
        {"branchSearchOrgaCode", QStringLiteral("Organization code"), QStringLiteral("Optional filter"), &m_search->orgaCode},
    };
    for (const FieldRow& row : rows) {
        kit::TextInputOptions options;
        options.name = QString::fromLatin1(row.name);
        options.labelText = row.label;
        options.hintText = row.hint;
        // All three fields share this handler, so a change in any of them asks for a new search
        // over the same search object.
        options.onChanged = [search = m_search](const QString&) { search->scheduleSearch(); };
        auto* field = new kit::TextInputField(*row.field, options, this);
        // Chosen by the field's address: dialable characters for the phone, upper case for the
        // organization code, no hint for the name.
        if (QLineEdit* edit = field->input())
            edit->setInputMethodHints(row.field == &m_search->ownerPhone
                                          ? Qt::ImhDialableCharactersOnly
                                          : (row.field == &m_search->orgaCode ? Qt::ImhPreferUppercase : Qt::ImhNone));
        content()->addWidget(field);
    }

    m_spinner = new KitSpinner(px(22), px(2.5), AppColors::primary(), this);
    m_spinner->setObjectName(QStringLiteral("branchSearchSpinner"));
    content()->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_model = std::make_unique<fw::ListModel<Business>>([](const Business& b) { return QVariant(b.name); });
    // Gives the id as the key of a row, since two businesses may have the same name.
    m_model->follow(m_search->results, [](const Business& b) { return b.id; });
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("branchSearchResults"));
    auto* delegate = new HeadOfficeRowDelegate(m_list, [search = m_search](const Business& b) { return search->isSelected(b); });
    fw::setUpRowView(m_list, m_model.get(), delegate);
    // The choice is kept in m_search->selected and painted by the delegate; a selection in the
    // view as well would be a second state to keep in step.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    // Room for four rows of 60; a longer list scrolls.
    m_list->setMaximumHeight(px(240));
    m_list->viewport()->setAutoFillBackground(false);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        // rowAt is tested for null, so a click without a matching row selects nothing.
        if (const Business* b = m_model->rowAt(index.row()))
            m_search->select(*b);
    });
    content()->addWidget(m_list);
    auto* hint = new QWidget(this);
    hint->setObjectName(QStringLiteral("branchSearchHint"));
    auto* hintRow = new QHBoxLayout(hint);
    auto* hintIcon = new QLabel(hint);
    hintIcon->setPixmap(materialicons::pixmap(MaterialIcon::search, px(18), AppColors::instance().shade600, devicePixelRatioF()));
    hintRow->addWidget(hintIcon);
    hintRow->addWidget(plainLabel(QStringLiteral("branchSearchHintText"),
                                  QStringLiteral("Enter owner phone, business name, or orga code to search."), 13, 500, hint),
                       1);
    m_hint = hint;
    content()->addWidget(m_hint);

    // The search is closed before the dialog. The destructor closes it once more, as it does after
    // a successful confirm(), so BranchParentSearch::close() has to bear repeated calls.
    addAction(QStringLiteral("branchSearchCancel"), QStringLiteral("Cancel"), false, [this] {
        m_search->close();
        m_handle.close();
    });
    addAction(
        QStringLiteral("branchSearchContinue"), QStringLiteral("Continue"), true,
        [this] { fw::spawn(confirm(), QStringLiteral("createFlow.branchConfirm")); }, m_busy);

    // Both the results and the searching flag call showResults(), because what is visible depends
    // on the two together.
    m_bindings += m_search->results.subscribe([this](const std::vector<Business>&) { showResults(); });
    m_bindings += m_search->searching.subscribe([this](const bool&) { showResults(); });
    // A repaint is enough here: the delegate asks isSelected again for each row it draws.
    m_bindings += m_search->selected.subscribe([this](const std::optional<Business>&) { m_list->viewport()->update(); });
    // The button listens to m_busy, so the search's confirming flag is copied into it. Setting
    // confirming in confirm() therefore also switches the Continue button.
    m_bindings += m_search->confirming.subscribe([this](const bool& on) { m_busy->set(on); });
    // Sets the visibility for the starting state, before any of the values has changed.
    showResults();
}

BranchParentSearchDialog::~BranchParentSearchDialog()
{
    // The order matters. The bindings go first, so that closing the search cannot call back into a
    // dialog being destroyed. The list is deleted by hand because m_model, a member, would
    // otherwise be gone before QWidget deletes its children.
    m_bindings.clear();
    m_search->close();
    delete std::exchange(m_list, nullptr);
}

// With no results and no search running only the hint shows. A search started over earlier results
// shows the spinner above the list, and one that ends with nothing brings the hint back.
void BranchParentSearchDialog::showResults()
{
    const bool searching = m_search->searching.value();
    const bool any = !m_search->results.empty();
    m_spinner->setVisible(searching);
    m_list->setVisible(any);
    m_hint->setVisible(!any && !searching);
}

QCoro::Task<void> BranchParentSearchDialog::confirm()
{
    // Takes a copy, so the id returned at the end belongs to the same head office whose code was
    // passed to the codes step, even if the selection changes meanwhile.
    const std::optional<Business> chosen = m_search->selected.value();
    if (!chosen) {
        fw::toastError(BranchParentSearch::kSelectHeadOffice);
        co_return;
    }
    // Stops a second codes step from starting while the first is still open.
    if (m_search->confirming.value())
        co_return;
    // After the co_await the code uses only these copies and no members, as the dialog may have
    // been destroyed while the codes were being asked for.
    const std::shared_ptr<BranchParentSearch> search = m_search;
    const fw::DialogHandle handle = m_handle;
    search->confirming.set(true);
    auto asking = m_codes(chosen->orgaCode.trimmed());
    std::optional<OrgaLocaCodesDialogResult> codes = co_await std::move(asking);
    // Reset before the answer is looked at, so that Continue works again after a cancel.
    search->confirming.set(false);
    // Cancelled codes: back to the search with the head office still selected.
    if (!codes || !handle.isOpen())
        co_return;
    // Reached only with accepted codes and an open dialog. The answer joins the codes as the codes
    // step returned them with the id of the chosen head office.
    search->close();
    handle.close(BusinessCreatePrefill(BusinessCreatePrefill::kBranch, codes->orgaCode, codes->locaCode, chosen->id));
}
