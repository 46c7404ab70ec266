#include "app/modules/reviews/web/views/add_new_business_review_view.h"

#include "app/base/json/json_map.h"
#include "app/custom_widgets/controls/star_rating_bar.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/modules/reviews/shared/controllers/add_new_business_review_controller.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <boost/json.hpp>

#include <any>

namespace {

// What the screen answers its opener once the review is in: {"result": true}.
std::any savedResult()
{
    boost::json::object result;
    result["result"] = true;
    return std::any(jsonio::JsonMap(std::move(result)));
}

QCoro::Task<void> sendReview(std::shared_ptr<AddNewBusinessReviewController> c, fw::Navigator* navigator)
{
    auto sending = c->handleAddFeedBackClick();
    const bool saved = co_await std::move(sending);
    if (!saved || !navigator)
        co_return;
    // "Continue" leaves the screen saying the review was saved, so its opener reads it again.
    QPointer<fw::Navigator> nav(navigator);
    (void)PopDialog::successDialog(
        fw::text("textReviewAddedSuccessfully"),
        [nav] {
            if (nav)
                nav->back(savedResult());
        },
        fw::text("textContinue"));
}

QWidget* header(std::shared_ptr<AddNewBusinessReviewController> c, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel(c->businessName.value(), box);
    name->setObjectName(QStringLiteral("reviewBusinessName"));
    name->setTextFormat(Qt::PlainText);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    name->setFont(bold);
    auto* address = new QLabel(c->businessAddress.value(), box);
    address->setObjectName(QStringLiteral("reviewBusinessAddress"));
    address->setTextFormat(Qt::PlainText);
    address->setWordWrap(true);
    column->addWidget(name);
    column->addWidget(address);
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
    stars.rows = {kit::customRow(QStringLiteral("reviewRating"), [c](QWidget* parent) {
        auto* bar = new StarRatingBar(c->rating, 32, parent);
        bar->setObjectName(QStringLiteral("reviewRatingStars"));
        return bar;
    })};
    kit::FormSection opinion;
    opinion.name = QStringLiteral("reviewOpinion");
    opinion.title = ofProduct ? fw::text("textPleaseShareYourOpenion") : QStringLiteral("Please share your opinion");
    kit::FormRow text = kit::multiLineRow(c->reviewText, QStringLiteral("reviewText"), fw::text("textYourReview"));
    text.maxLength = AddNewBusinessReviewController::kMaxText;
    opinion.rows = {text};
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
