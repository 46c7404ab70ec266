/*
 * Builds the review form over one AddNewBusinessReviewController: page() finds it through the
 * route and lets its product decide between a product's form and the restaurant's. The send button
 * runs sendReview, which awaits the controller and, once the review is saved, shows a dialog whose
 * button goes back with a true "result". The form's own back action answers with an empty map, so
 * the opener can tell the two ways out apart. The row builders and the send action share ownership
 * of the controller.
 */
#include "app/modules/reviews/web/views/add_new_business_review_view.h"

#include "app/base/json/json_map.h"
#include "app/custom_widgets/controls/star_rating_bar.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/fields/length_counter.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/text/cut_lines.h"
#include "app/theme/theme_tokens.h"
#include "app/modules/reviews/shared/controllers/add_new_business_review_controller.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <QtWidgets/QWidget>

#include <boost/json.hpp>

#include <any>

namespace {

// The side of the restaurant's picture beside its name.
constexpr int kPictureSide = 56;

// What the screen answers its opener once the review is in: {"result": true}.
std::any savedResult()
{
    boost::json::object result;
    result["result"] = true;
    // A std::any gives its value back only to a cast to the exact type held, so both ways out of
    // the page hand over a JsonMap.
    return std::any(jsonio::JsonMap(std::move(result)));
}

// The controller comes by value because a coroutine keeps such parameters in its own frame: it
// stays alive across the await even when the button's handler has long returned.
QCoro::Task<void> sendReview(std::shared_ptr<AddNewBusinessReviewController> c, fw::Navigator* navigator)
{
    auto sending = c->handleAddFeedBackClick();
    const bool saved = co_await std::move(sending);
    // A send that did not save ends here: the form stays open and this function shows no dialog.
    if (!saved || !navigator)
        co_return;
    // "Continue" leaves the screen saying the review was saved, so its opener reads it again.
    QPointer<fw::Navigator> nav(navigator);
    (void)PopDialog::successDialog(
        fw::text("textReviewAddedSuccessfully"),
        [nav] {
            // The dialog's button may be pressed after the navigator is gone; the QPointer then
            // reads null and nothing is called.
            if (nav)
                nav->back(savedResult());
        },
        fw::text("textContinue"));
}

// Shows the restaurant's values as they are when the header is built. Nothing here subscribes to
// them, so a later change needs a new header.
QWidget* header(std::shared_ptr<AddNewBusinessReviewController> c, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(theme::space::l);
    CachedNetworkImageCustomer::Options picture;
    picture.source = c->businessPicture.value();
    picture.width = kPictureSide;
    picture.height = kPictureSide;
    picture.radius = CornerRadii::all(theme::space::m);
    auto* image = new CachedNetworkImageCustomer(picture, box);
    image->setObjectName(QStringLiteral("reviewBusinessPicture"));
    image->setFixedSize(kPictureSide, kPictureSide);
    row->addWidget(image, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    row->addLayout(column, 1);
    auto* name = new QLabel(c->businessName.value(), box);
    name->setObjectName(QStringLiteral("reviewBusinessName"));
    // By default a QLabel guesses whether its text is rich text; plain format shows a name holding
    // angle brackets as it was typed.
    name->setTextFormat(Qt::PlainText);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    name->setFont(bold);
    auto* address = new QLabel(c->businessAddress.value(), box);
    address->setObjectName(QStringLiteral("reviewBusinessAddress"));
    address->setTextFormat(Qt::PlainText);
    address->setWordWrap(true);
    // At most two lines of the address; a longer one is cut with an ellipsis.
    const QString full = c->businessAddress.value();
    // The width left for the address once the picture and three gaps are taken off, but at least
    // 120. If the gap were 12, a parent 400 wide would leave 400 - 56 - 36 = 308, and one 200 wide
    // would leave 108, raised to 120. It is measured once, so the cut does not follow a later
    // resize.
    const int width = std::max(120, parent ? parent->width() - kPictureSide - 3 * theme::space::l : 240);
    address->setText(kit::cutToLines(full, address->font(), width, 2).join(QLatin1Char('\n')));
    address->setToolTip(full);
    column->addWidget(name);
    column->addWidget(address);
    column->addStretch(1);
    return box;
}

} // namespace

namespace business_review_view {

QWidget* page(const fw::RouteContext& ctx)
{
    auto c = ctx.find<AddNewBusinessReviewController>();
    fw::Navigator* navigator = ctx.navigator();
    // A product's review is headed by the product's name and asks about the product; the
    // restaurant's review is headed "Add Review" over the restaurant it rates.
    const bool ofProduct = c->product.has_value();
    kit::FormSetup f = kit::pageForm(QStringLiteral("businessReview"),
                                     ofProduct ? c->product->productName : QStringLiteral("Add Review"));
    f.back = [navigator] {
        if (navigator)
            navigator->back(std::any(jsonio::JsonMap()));
    };
    kit::FormSection who;
    who.rows = {kit::customRow(QStringLiteral("reviewBusiness"), [c](QWidget* parent) { return header(c, parent); })};
    kit::FormSection stars;
    stars.name = QStringLiteral("reviewStars");
    stars.title = ofProduct ? fw::text("textWhatIsYourRate") : QStringLiteral("How was your experience?");
    // The product's question stands centred over its stars.
    if (ofProduct)
        stars.titleAlignment = Qt::AlignHCenter;
    stars.rows = {kit::customRow(QStringLiteral("reviewRating"), [c](QWidget* parent) {
        auto* bar = new StarRatingBar(c->rating, 32, parent);
        bar->setObjectName(QStringLiteral("reviewRatingStars"));
        return bar;
    })};
    kit::FormSection opinion;
    opinion.name = QStringLiteral("reviewOpinion");
    opinion.title = ofProduct ? fw::text("textPleaseShareYourOpenion") : QStringLiteral("Please share your opinion");
    // The box is hinted "Your review", shows four lines and counts towards its limit under it.
    kit::FormRow text = kit::multiLineRow(c->reviewText, QStringLiteral("reviewText"), QString(), fw::text("textYourReview"));
    text.maxLength = AddNewBusinessReviewController::kMaxText;
    text.lines = 4;
    // The counter takes the same text and the same limit as the box above, so a change of kMaxText
    // reaches both.
    kit::FormRow counter = kit::customRow(QStringLiteral("reviewTextCount"), [c](QWidget* parent) -> QWidget* {
        // The destroyed handler below shares this bag and keeps it alive after the builder
        // returns; held by the builder alone, it would go at once and take the counter's
        // subscriptions with it.
        auto bindings = std::make_shared<fw::SubscriptionBag>();
        QLabel* shown = kit::lengthCounter(c->reviewText, AddNewBusinessReviewController::kMaxText,
                                           QStringLiteral("reviewTextCounter"), *bindings, parent);
        // The counter follows the text while it is on the page.
        QObject::connect(shown, &QObject::destroyed, [bindings]() mutable { bindings.reset(); });
        return shown;
    });
    opinion.rows = {text, counter};
    if (ofProduct)
        f.sections = {stars, opinion};
    else
        f.sections = {who, stars, opinion};
    kit::FormAction add;
    add.text = fw::text("textAddReview");
    add.name = QStringLiteral("sendReviewButton");
    add.busy = c->isSending;
    add.run = [c, navigator] { fw::spawn(sendReview(c, navigator), QStringLiteral("reviews.business.send")); };
    f.primary = add;
    return kit::form(std::move(f));
}

} // namespace business_review_view
