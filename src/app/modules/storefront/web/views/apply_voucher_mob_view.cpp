/*
 * Lists the customer's vouchers as painted cards and lets one be chosen by a tap or by typing its
 * code. The view copies the controller's vouchers into a list model, which the delegate paints;
 * while they load, the model holds blank vouchers that come out as grey bars. A typed code and a
 * tapped card both go to the controller, and the view calls closeWith only once the controller's
 * `chosen` holds a voucher. page() supplies a closeWith that navigates back with that voucher.
 */
#include "app/modules/storefront/web/views/apply_voucher_mob_view.h"

#include "app/core/constants/form_field_constants.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/storefront/shared/controllers/apply_voucher_mob_controller.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"
#include "framework/ui_text.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kPlaceholderCards = 10;

// One voucher as a ticket: what it gives and its code above a dashed line, its minimum spend
// and dates below; an active voucher in the page's colours with "Apply", any other one muted.
// While the list loads, rows with an empty code are drawn as grey bars of the same shape.
class VoucherCardDelegate final : public fw::RowDelegate<PromoCode> {
public:
    // The controller is not owned here: the view holds it in m_controller and must keep it for as
    // long as the delegate paints.
    explicit VoucherCardDelegate(const ApplyVoucherMobController* controller)
        : fw::RowDelegate<PromoCode>(112),
          m_controller(controller)
    {}

protected:
    // Everything is placed from the card's top left corner, and widths are measured with the
    // painter's present font, so each setFont() must come before the measuring that depends on it.
    // The painter is shared with the list's other rows, so both ways out restore it.
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const PromoCode& v) const override
    {
        const AppColors& c = AppColors::instance();
        // The 12 pixels taken from the bottom are the gap between cards: a row 112 high gives a
        // card of 100, and the lowest pill ends at 62 + 10 + 22 = 94.
        const QRect r = option.rect.adjusted(2, 0, -2, -12);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (v.code.isEmpty()) {
            paintPlaceholder(p, r, c);
            p->restore();
            return;
        }
        // The click handler asks the same question, so "Apply" stands on exactly the cards that
        // react to a tap.
        const bool active = ApplyVoucherMobController::isActive(v);
        // An active card is its border alone over the page; any other one is filled muted.
        p->setPen(active ? c.borderSoft : c.borderStrong);
        p->setBrush(active ? QBrush(Qt::NoBrush) : QBrush(c.shade100));
        p->drawRoundedRect(r, 10, 10);

        const QRect icon(r.left() + 12, r.top() + 12, 36, 36);
        p->setPen(Qt::NoPen);
        p->setBrush(active ? colourAtOpacity(AppColors::primary(), 0.12) : c.shade200);
        p->drawRoundedRect(icon, 8, 8);
        p->setPen(active ? AppColors::primary() : c.shade600);
        // Copied from the row's own font before the icon font goes on the painter; the texts below
        // change this copy and never inherit the icon font.
        QFont f = option.font;
        p->setFont(materialicons::font(20));
        p->drawText(icon, Qt::AlignCenter, QString(QChar(char16_t(MaterialIcon::confirmationNumber))));

        const PromoStatusConfig status = PromoStatusConfig::getConfig(v.status());
        // A status with a label key is shown by the text looked up for it, one without a key by
        // its own label.
        const QString statusText = status.labelKey.isEmpty() ? status.label : fw::text(status.labelKey);
        f.setPointSize(9);
        p->setFont(f);
        // The 28 is 20 on the left for the dot, 6 on the right and 2 to spare: a text 40 wide gets
        // a pill of 68 and 42 pixels to be drawn in.
        const int pillWidth = p->fontMetrics().horizontalAdvance(statusText) + 28;
        const QRect pill(r.right() - 12 - pillWidth, r.top() + 12, pillWidth, 22);
        // The status's own colours for the look in force: its light ink is the dark card's ground.
        const bool dark = appThemeIsDarkMode().value();
        p->setPen(Qt::NoPen);
        p->setBrush(
            colourAtOpacity(dark ? status.backgroundDark : status.backgroundLight, PromoStatusConfig::kBackgroundOpacity));
        p->drawRoundedRect(pill, 11, 11);
        p->setBrush(dark ? status.dotDark : status.dotLight);
        p->drawEllipse(QRect(pill.left() + 8, pill.center().y() - 3, 6, 6));
        p->setPen(dark ? status.textDark : status.textLight);
        p->drawText(pill.adjusted(20, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, statusText);

        // QRect::right() is left + width - 1, so the text starts 12 + 35 + 12 = 59 pixels into the
        // card; the placeholder's bars start at 60.
        const int textLeft = icon.right() + 12;
        f.setPointSize(10);
        p->setFont(f);
        p->setPen(c.shade700);
        // The description gets the room between the icon and the status pill, less 8 pixels, and
        // is shortened there so it does not run under the pill.
        drawElided(p, QRect(textLeft, r.top() + 10, pill.left() - textLeft - 8, 18), v.description);
        f.setPointSize(12);
        f.setBold(true);
        p->setFont(f);
        p->setPen(c.black);
        const QString discount = ApplyVoucherMobController::getVoucherDiscountText(v);
        const int discountWidth = p->fontMetrics().horizontalAdvance(discount);
        p->drawText(QRect(textLeft, r.top() + 30, discountWidth + 2, 22), Qt::AlignLeft | Qt::AlignVCenter, discount);
        // Only the size changes: the font is still bold from the discount, and the code is
        // measured and drawn that way.
        f.setPointSize(10);
        p->setFont(f);
        p->setPen(c.shade600);
        // The code follows the discount on the same line: a discount 50 wide puts it at textLeft +
        // 56.
        const int codeLeft = textLeft + discountWidth + 6;
        const int codeWidth = p->fontMetrics().horizontalAdvance(v.code);
        p->drawText(QRect(codeLeft, r.top() + 30, codeWidth + 2, 22), Qt::AlignLeft | Qt::AlignVCenter, v.code);
        // A voucher missing from the map counts as 0 and gets no badge, just like one whose count
        // is 0.
        const int64_t left = m_controller->remainingUses.value().value(v.code, 0);
        if (left > 0) {
            f.setBold(false);
            f.setPointSize(8);
            p->setFont(f);
            const QString badge = QString::number(left) + QStringLiteral(" left");
            const QRect b(codeLeft + codeWidth + 6, r.top() + 33, p->fontMetrics().horizontalAdvance(badge) + 14, 16);
            p->setPen(Qt::NoPen);
            p->setBrush(colourAtOpacity(AppColors::primary(), 0.12));
            p->drawRoundedRect(b, 8, 8);
            p->setPen(AppColors::primary());
            p->drawText(b, Qt::AlignCenter, badge);
        }

        // The dashed line: as many dashes (5 wide, 4 apart) as fit between the insets.
        const int lineY = r.top() + 62;
        const int inset = 14;
        const int width = r.width() - 2 * inset;
        const int dashes = width / (5 + 4);
        p->setPen(Qt::NoPen);
        p->setBrush(c.borderStrong);
        if (dashes > 1) {
            // The space left over is shared among the gaps, so the last dash ends at the inset. A
            // card 348 wide leaves 320: 320 / 9 gives 35 dashes, the step is 315 / 34 = 9.26, and
            // the last dash runs from 315 to 320. One dash alone would divide by zero, hence the
            // check above.
            const double step = double(width - 5) / double(dashes - 1);
            for (int i = 0; i < dashes; ++i)
                p->drawRect(QRectF(r.left() + inset + i * step, lineY, 5, 1));
        }

        f.setBold(false);
        f.setPointSize(9);
        p->setFont(f);
        const QString minSpend = ApplyVoucherMobController::minSpendText(v);
        const QString expiry = ApplyVoucherMobController::expiryText(v);
        const QFontMetrics fm = p->fontMetrics();
        // The sum must match the steps of x below: 10 at each end, and 6 + 10 around the dot when
        // there is a minimum spend. Texts of 80 and 70 give 96 + 70 + 20 = 186; the date then
        // starts at 106 and ends at 176, 10 before the edge.
        const int lowerWidth = (minSpend.isEmpty() ? 0 : fm.horizontalAdvance(minSpend) + 16) + fm.horizontalAdvance(expiry) + 20;
        const QRect lower(r.left() + 12, lineY + 10, lowerWidth, 22);
        // The pen is still off from the dashes, so the pill has no outline.
        p->setBrush(c.shade100);
        p->drawRoundedRect(lower, 11, 11);
        int x = lower.left() + 10;
        if (!minSpend.isEmpty()) {
            p->setPen(c.shade700);
            p->drawText(QRect(x, lower.top(), fm.horizontalAdvance(minSpend) + 2, lower.height()), Qt::AlignVCenter, minSpend);
            x += fm.horizontalAdvance(minSpend) + 6;
            p->setPen(Qt::NoPen);
            p->setBrush(c.shade500);
            p->drawEllipse(QRect(x, lower.center().y() - 2, 4, 4));
            x += 10;
        }
        // On a voucher that can still be used, its end is the date to watch.
        p->setPen(active ? c.danger : c.shade500);
        p->drawText(QRect(x, lower.top(), fm.horizontalAdvance(expiry) + 2, lower.height()), Qt::AlignVCenter, expiry);
        if (active) {
            f.setBold(true);
            f.setPointSize(10);
            p->setFont(f);
            p->setPen(AppColors::primary());
            // "Apply" is painted text and no button: the list's click handler takes a tap anywhere
            // on the row.
            p->drawText(QRect(r.right() - 80, lower.top(), 68, lower.height()), Qt::AlignRight | Qt::AlignVCenter,
                        QStringLiteral("Apply"));
        }
        p->restore();
    }

private:
    // The positions repeat those of paintRow by hand (icon at 12, line at 62, lower pill at 72),
    // so that nothing jumps when the vouchers arrive; a change to the card has to be made here
    // too. The caller saves and restores the painter.
    static void paintPlaceholder(QPainter* p, const QRect& r, const AppColors& c)
    {
        p->setPen(c.borderSoft);
        p->setBrush(c.cardSurface);
        p->drawRoundedRect(r, 10, 10);
        p->setPen(Qt::NoPen);
        p->setBrush(c.shimmerBase);
        p->drawRoundedRect(QRect(r.left() + 12, r.top() + 12, 36, 36), 8, 8);
        p->drawRoundedRect(QRect(r.left() + 60, r.top() + 12, 180, 12), 6, 6);
        // Three bars 52 wide, starting at 60, 122 and 184, stand for the line with the discount
        // and the code.
        for (int i = 0; i < 3; ++i)
            p->drawRoundedRect(QRect(r.left() + 60 + i * 62, r.top() + 34, 52, 12), 6, 6);
        p->drawRoundedRect(QRect(r.right() - 87, r.top() + 12, 75, 22), 11, 11);
        p->drawRect(QRect(r.left() + 14, r.top() + 62, r.width() - 28, 1));
        p->drawRoundedRect(QRect(r.left() + 12, r.top() + 72, 200, 22), 11, 11);
        // The lower pill holds the minimum spend and the date with a dot between them.
        p->setBrush(c.shade200);
        p->drawRoundedRect(QRect(r.left() + 22, r.top() + 77, 80, 12), 6, 6);
        p->drawEllipse(QRect(r.left() + 108, r.top() + 81, 4, 4));
        p->drawRoundedRect(QRect(r.left() + 118, r.top() + 77, 84, 12), 6, 6);
        p->setBrush(c.shimmerBase);
        p->drawRoundedRect(QRect(r.right() - 60, r.top() + 77, 48, 12), 6, 6);
    }

    const ApplyVoucherMobController* m_controller;
};

} // namespace

// The list is given bare pointers to the model and the delegate, so both are held here for as long
// as the view lives. Rows are identified by their voucher code.
struct ApplyVoucherMobView::Parts {
    fw::ListModel<PromoCode> model{[](const PromoCode& v) { return QVariant(v.code); }};
    std::unique_ptr<VoucherCardDelegate> delegate;
};

ApplyVoucherMobView::ApplyVoucherMobView(std::shared_ptr<ApplyVoucherMobController> controller,
                                         std::function<void(const PromoCode&)> closeWith, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("ApplyVoucherMobView"), parent),
      m_parts(std::make_unique<Parts>())
{
    sfui::stylePage(this);
    Parts& p = *m_parts;
    auto c = m_controller;
    p.delegate = std::make_unique<VoucherCardDelegate>(c.get());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The app bar's back goes to the opener with an empty result: no voucher was chosen.
    outer->addWidget(new CustomAppBarCustom(
        [] {
            if (auto* navigator = fw::Navigator::root())
                navigator->back(std::any(fw::ArgMap{}));
        },
        QStringLiteral("Apply a voucher"), {}, this));
    auto* page = new QWidget(this);
    outer->addWidget(page, 1);
    auto* root = sfui::pageColumn(page);
    root->addWidget(sfui::label(QStringLiteral("Add voucher code"), this, 13, true));
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("voucherField"));
    field->setPlaceholderText(QStringLiteral("Enter voucher code"));
    // The entry's text is kept for the whole run: a code typed at an earlier opening is still there.
    const auto kept = FormFieldConstants::instance().getController(QStringLiteral("ApplyVoucherMobViewvoucherField"));
    field->setText(kept->text());
    // Connected after the kept text is put in, so restoring it is not written straight back.
    connect(field, &QLineEdit::textChanged, this, [kept](const QString& text) { kept->setText(text); });
    root->addWidget(field);
    auto* apply = sfui::primaryButton(QStringLiteral("Apply Voucher"), this, "applyVoucherButton");
    auto* applyPlaceholder = new QFrame(this);
    applyPlaceholder->setObjectName(QStringLiteral("applyVoucherPlaceholder"));
    // As high as the button it stands in for. Both are in the layout, where a hidden widget takes
    // no room, so swapping them does not move what lies below.
    applyPlaceholder->setFixedHeight(apply->sizeHint().height());
    applyPlaceholder->setStyleSheet(QStringLiteral("QFrame#applyVoucherPlaceholder { background: %1; border-radius: 8px; }")
                                        .arg(AppColors::instance().shimmerBase.name()));
    root->addWidget(apply);
    root->addWidget(applyPlaceholder);
    auto* heading = sfui::label(QStringLiteral("Available promo codes"), this, 13, true, "vouchersHeading");
    root->addWidget(heading);
    // While the list loads, a bar holds the heading's place.
    auto* headingPlaceholder = new ShimmerBox(180, heading->sizeHint().height(), 6, this);
    headingPlaceholder->setObjectName(QStringLiteral("vouchersHeadingPlaceholder"));
    root->addWidget(headingPlaceholder);
    auto* list = sfui::listOnPage(QStringLiteral("voucherCards"), this);
    fw::setUpRowView(list, &p.model, p.delegate.get());
    // A tap chooses a voucher or, on one that cannot be used, does nothing: no row is ever marked.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    root->addWidget(list, 1);
    auto* empty = new QWidget(this);
    empty->setObjectName(QStringLiteral("noPromoCodes"));
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch();
    for (auto* l : {sfui::label(QStringLiteral("No Promo Codes"), empty, 14, true),
                    sfui::label(QStringLiteral("No promo codes available at the moment"), empty, 10)}) {
        l->setAlignment(Qt::AlignCenter);
        emptyLayout->addWidget(l);
    }
    emptyLayout->addStretch();
    // The list and this message have the same stretch, and show() makes exactly one of them
    // visible, so one fills the place of the other.
    root->addWidget(empty, 1);

    const auto show = [this, c, apply, applyPlaceholder, heading, headingPlaceholder, list, empty] {
        const bool loading = c->isLoading.value();
        // Counts only once loading is over; otherwise the empty message would appear while the
        // vouchers are still on their way.
        const bool none = !loading && c->vouchers.empty();
        apply->setVisible(!loading);
        applyPlaceholder->setVisible(loading);
        heading->setVisible(!loading && !none);
        headingPlaceholder->setVisible(loading);
        list->setVisible(!none);
        empty->setVisible(none);
        // Ten blank vouchers while loading: their empty code makes paintRow draw bars and the
        // click handler ignore them.
        m_parts->model.assign(loading ? std::vector<PromoCode>(kPlaceholderCards, PromoCode{}) : c->vouchers.value());
    };
    // What show() displays depends on both the loading flag and the vouchers, so a change of
    // either runs it again.
    m_bindings += c->isLoading.subscribe([show](bool) { show(); });
    m_bindings += c->vouchers.onChange([show](const auto&) { show(); });
    // The delegate reads the remaining uses while painting and the model does not hold them, so a
    // repaint is enough and the rows stay as they are.
    m_bindings += c->remainingUses.subscribe([list](const auto&) { list->viewport()->update(); });
    // An empty `chosen` is passed over, so clearing it does not close the page.
    m_bindings += c->chosen.subscribe([closeWith = std::move(closeWith)](const std::optional<PromoCode>& voucher) {
        if (voucher && closeWith)
            closeWith(*voucher);
    });
    show();

    // The text is handed over as typed, even when empty; judging it is left to the controller.
    connect(apply, &QPushButton::clicked, this, [c, field] { c->applyVoucherFromField(field->text()); });
    // Enter goes through the button's click(), so both take the same path, and Enter does nothing
    // if the button is disabled.
    connect(field, &QLineEdit::returnPressed, apply, &QPushButton::click);
    Parts* parts = &p;
    connect(list, &QListView::clicked, this, [parts, c](const QModelIndex& at) {
        // The pointer is used within this call only, since the next assign() replaces the rows it
        // points into.
        const PromoCode* v = parts->model.rowAt(at.row());
        // An inactive card does not react; a placeholder is no voucher.
        if (v && !v->code.isEmpty() && ApplyVoucherMobController::isActive(*v))
            c->returnSelectedVoucher(*v);
    });
}

// Defined after Parts, because unique_ptr needs the complete type to delete it.
ApplyVoucherMobView::~ApplyVoucherMobView() = default;

QWidget* ApplyVoucherMobView::page(const fw::RouteContext& ctx)
{
    // The route's page goes back to its opener with the voucher.
    return new ApplyVoucherMobView(ctx.find<ApplyVoucherMobController>(), [](const PromoCode& voucher) {
        // The opener can tell the outcomes apart by the keys: a chosen voucher comes with "result"
        // and "promoCode", while the app bar's back sends an empty map.
        if (auto* navigator = fw::Navigator::root())
            navigator->back(std::any(
                fw::ArgMap{{QStringLiteral("result"), std::any(true)}, {QStringLiteral("promoCode"), std::any(voucher)}}));
    });
}
