/*
 * Shows the refund types as tappable cards above the reason and the notes, and lets the user go on
 * once a reason is chosen. Data runs one way: a tap calls selectRefundType on the controller, that
 * changes refundType, and the region watching it draws the cards anew with the new choice marked.
 * A card therefore never restyles itself. Reason and notes are bound straight to the controller's
 * form fields, so nothing has to be collected before continuing.
 */
#include "app/modules/refund/refund_type_s3/refund_type_s3_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/region_part.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/refund/shared/controllers/refund_wizard_controller.h"
#include "app/modules/refund/shared/widgets/refund_step_page.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

namespace rtCard = kit::listing_card;

// The code does double duty: it is the value passed to selectRefundType and the ending of the
// card's widget names, so it must be unique among the cards.
struct RefundTypeCard {
    QString code;
    MaterialIcon icon;
    QString title;
    QString description;
};

// The four types, each with its card.
std::vector<RefundTypeCard> refundTypeCards()
{
    // Signs: a replay arrow, a crossed-out cart, two opposite arrows, a cart with a plus.
    return {{RefundFlowLogic::kFull, MaterialIcon(0xe042), TranslationKeys::textFullRefund(), TranslationKeys::textFullRefundDesc()},
            {RefundFlowLogic::kPartial, MaterialIcon(0xe928), TranslationKeys::textPartialRefund(),
             TranslationKeys::textPartialRefundDesc()},
            {RefundFlowLogic::kReplacement, MaterialIcon(0xe8d4), TranslationKeys::textPartialWithReplacement(),
             TranslationKeys::textPartialWithReplacementDesc()},
            {RefundFlowLogic::kWithAddItems, MaterialIcon(0xe854), TranslationKeys::textRefundWithAddItems(),
             TranslationKeys::textRefundWithAddItemsDesc()}};
}

// `chosen` is fixed for the life of the widget. It sets the checked state, the tile colour, the
// mark and the tint, which must all tell the same story.
QWidget* refundTypeCardWidget(RefundWizardController* c, const RefundTypeCard& t, bool chosen, QWidget* holder)
{
    QPushButton* box = rtCard::tappable(QStringLiteral("refundTypeCard_") + t.code, holder, 2);
    box->setCheckable(true);
    box->setChecked(chosen);
    // The visible wording sits in child labels, so the button is given the title as its name for
    // screen readers.
    box->setAccessibleName(t.title);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    // The chosen type's sign stands white on the primary tile, the others' on a quiet grey one.
    QLabel* sign = rtCard::iconWell(t.icon, chosen ? AppColors::primary() : AppColors::instance().shade400, box);
    sign->setObjectName(QStringLiteral("refundTypeIcon_") + t.code);
    row->addWidget(sign);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(theme::space::xxs);
    QLabel* title = rtCard::text(t.title, theme::TextRole::BodyStrong, box);
    texts->addWidget(title);
    // At most two lines of description, the rest cut with an ellipsis.
    const theme::TextToken caption = theme::text(theme::TextRole::Label);
    // The style is a function, not a value, so the grey is looked up from the current colours
    // whenever the style is asked for. Weight and size are captured once, when the card is built.
    auto* line = new CustomText(t.description,
                                {.liveStyle = [caption] { return TextStyle{AppColors::instance().shade500, caption.weight, qreal(caption.px)}; },
                                 .maxLines = 2,
                                 .overflow = TextOverflow::Ellipsis},
                                box);
    line->setObjectName(QStringLiteral("refundTypeDescription_") + t.code);
    // Without this the description would take the mouse press itself and a tap on it would not
    // reach the button.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    QLabel* mark = rtCard::text(chosen ? QStringLiteral("◉") : QStringLiteral("○"), theme::TextRole::BodyStrong, box);
    mark->setObjectName(QStringLiteral("refundTypeMark_") + t.code);
    if (chosen) {
        // The colour is passed as a function so that it can be looked up again later; a colour
        // value would stay as it was when the card was drawn.
        kitlooks::tintedText(title, &AppColors::primary, true);
        kitlooks::tintedText(mark, &AppColors::primary, true);
    }
    row->addWidget(mark);
    rtCard::passClicks(box);
    rtCard::pressWithEnter(box);
    // `t` refers to an entry of a temporary list that is gone once drawing ends, so the click
    // handler needs its own copy of the code.
    const QString code = t.code;
    // The card is also the connection's context object, so the handler is dropped together with
    // the card when the region redraws.
    QObject::connect(box, &QPushButton::clicked, box, [c, code] { c->selectRefundType(code); });
    return box;
}

} // namespace

RefundTypeS3View::RefundTypeS3View(std::shared_ptr<RefundWizardController> controller, QWidget* parent)
    : RefundStepView(std::move(controller), QStringLiteral("RefundTypeS3View"), parent)
{
    // The parameter was moved into the base above and is empty by now, so the controller comes
    // from wizard().
    RefundWizardController* c = wizard();
    kit::FormSetup f =
        stepForm(QStringLiteral("refundTypeStep"), TranslationKeys::textSelectRefundType(), QStringLiteral("refund.type.back"));
    // Drawing and watching use the same value: the card whose code equals refundType is drawn as
    // chosen, and the region watches refundType. A refundType matching no card would leave all of
    // them unmarked.
    kit::FormSection types{.rows = {kit::regionRow(
                               QStringLiteral("refundTypeCards"),
                               [c](QVBoxLayout* into, QWidget* parent) {
                                   into->setSpacing(theme::space::m);
                                   for (const RefundTypeCard& t : refundTypeCards())
                                       into->addWidget(refundTypeCardWidget(c, t, c->refundType.value() == t.code, parent));
                               },
                               [c](fw::Region& region) { region.watch(c->refundType); })},
                           .name = QStringLiteral("refundTypeSection")};
    kit::FormSection reason;
    reason.name = QStringLiteral("refundReasonSection");
    reason.title = TranslationKeys::textRefundReason();
    // The choice writes to reasonChoice, not to the reason itself. The controller's subscription
    // to that field passes the text to selectReason, which also sets hasReason.
    reason.rows = {
        kit::choiceRow(c->reasonChoice, QStringLiteral("refundReason"), QString(), TranslationKeys::textSelectReason())};
    kit::FormSection notes;
    notes.name = QStringLiteral("refundNotesSection");
    notes.title = TranslationKeys::textNotes();
    kit::FormRow notesRow =
        kit::multiLineRow(c->notes, QStringLiteral("refundNotes"), QString(), TranslationKeys::textEnterNotes());
    // Input is capped at 400 characters, while the field is three lines high.
    notesRow.maxLength = 400;
    notesRow.lines = 3;
    notes.rows = {std::move(notesRow)};
    f.sections = {std::move(types), std::move(reason), std::move(notes)};
    // Continue follows hasReason alone, since a type is preselected and the notes are optional.
    // The pointer shares ownership of the controller, so the flag lives as long as the form holds
    // it.
    f.primary = kit::FormAction{.text = TranslationKeys::textContinue(),
                                .name = QStringLiteral("refundTypeContinue"),
                                .run = [c] { fw::spawn(c->proceedFromTypeStep(), QStringLiteral("refund.type.continue")); },
                                .enabled = std::shared_ptr<fw::Rx<bool>>(m_controller, &c->hasReason)};
    fill(std::move(f));
}

// Looks the controller up in the route context and shares it with the page, which is returned
// without a parent for its caller to place.
QWidget* RefundTypeS3View::page(const fw::RouteContext& ctx)
{
    // The wizard's first step: its route's binding makes the wizard, nothing is handed on yet.
    auto controller = ctx.find<RefundWizardController>();
    return new RefundTypeS3View(controller);
}
