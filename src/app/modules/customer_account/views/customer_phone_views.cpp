/*
 * Builds the widgets of the customer's account, settings, picture viewer, profile and the two
 * steps that add a phone number. Each page function finds its route's controller, lays out the
 * widgets once and then follows the controller's observable fields through subscriptions kept in
 * the page's `bindings`. Taps go the other way, into the controller: work that takes time is
 * started with fw::spawnHeld under a task name, and the rest is called directly. Where a field is
 * shown by a subscription, the function also fills the widget from its present value, so that the
 * page is right before the first change. The small helpers at the top give the pages their shared
 * sizes, buttons, scrolling bodies and phone-step frame.
 */
#include "app/modules/customer_account/views/customer_phone_views.h"
#include "app/custom_widgets/layout/flat_layout.h"


#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/outlined_options.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/layout/held_page.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/text/plain_label.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/modules/customer_account/controllers/customer_account_mob_controller.h"
#include "app/modules/customer_account/controllers/customer_phone_controllers.h"
#include "app/modules/customer_account/widgets/customer_bottom_nav_bar.h"
#include "app/modules/customer_account/widgets/picture_carousel.h"
#include "app/modules/customer_account/widgets/zoomable_picture.h"
#include "app/modules/customer_account/controllers/customer_settings_mob_controller.h"
#include "app/modules/customer_account/controllers/image_viewer_mob_controller.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/images/image_fit.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/finger_print_controller.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/visuals/business_profile_list_avatar.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/custom_widgets/visuals/ring_avatar.h"
#include "app/custom_widgets/layout/filled_shapes.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "framework/navigator.h"
#include "app/custom_widgets/layout/mobile_account_page_layout.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/ui_text.h"
#include "framework/route_context.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <memory>
#include <optional>

namespace {

// Turns a design size into whole pixels. Each size is rounded by itself, so sums can differ from a
// rounded total: were 8 to scale to 10.4 and 16 to 20.8, px(8) would be 10 and px(16) 21, not 20.
// Sizes that must line up should be built from the same px() terms.
int px(qreal design)
{
    return qRound(customSizeScaler(design));
}

// `loading` is the controller's own flag, shared and not copied, so the button follows a running
// task without a subscription in the page. The object name is what the widget is found by later,
// so it should stay unique within a page.
CustomButtonNew* button(const QString& name, const QString& text, std::function<void()> onTap,
                        std::shared_ptr<fw::Rx<bool>> loading, QWidget* parent)
{
    CustomButtonOptions options;
    options.buttonHeight = px(50);
    options.isLoading = std::move(loading);
    auto* b = new CustomButtonNew(text, std::move(onTap), options, parent);
    b->setObjectName(name);
    return b;
}

// The sign-in page layout (logo header, title, subtitle, back button, scrolling body) that the
// phone steps share with the program's sign-in; the header stays dark in both themes.
QWidget* accountStepLayout(const QString& title, const QString& subtitle, QWidget* body, std::function<void()> onBack,
                           QWidget* parent)
{
    // The text is white by its own palette and not by the theme's, since the header behind it is
    // dark in either theme. An opacity of 0.78 gives an alpha of about 199 out of 255. The label
    // is made without a parent and is handed to the layout below at once.
    const auto headerText = [](const QString& text, const QString& name, int weight, qreal size, qreal opacity) {
        auto* label = kit::plainLabel(name, text, size, weight, nullptr);
        QPalette palette = label->palette();
        QColor white(Qt::white);
        white.setAlphaF(opacity);
        palette.setColor(QPalette::WindowText, white);
        label->setPalette(palette);
        return label;
    };
    MobileAccountPageLayout::Options options;
    // The names are matched by position, so their order must stay as it is; the last place is left
    // empty on purpose of the list's shape, not skipped.
    options.names = {QStringLiteral("customerPhoneLayout"),
                     QStringLiteral("customerPhoneHeader"),
                     QStringLiteral("customerPhoneLogo"),
                     QStringLiteral("customerPhoneSidePicture"),
                     QStringLiteral("customerPhoneBackButton"),
                     QStringLiteral("customerPhoneBody"),
                     QString()};
    options.headerHeight = 380;
    return new MobileAccountPageLayout(headerText(title, QStringLiteral("customerPhoneTitle"), QFont::Bold, 26, 1.0),
                                       headerText(subtitle, QStringLiteral("customerPhoneSubtitle"), QFont::Normal, 14, 0.78),
                                       body, std::move(onBack), options, parent);
}

// The viewer's position dots: one circle of 8 by 8 per picture with 4 on each side, the one on
// show white and the others white at 40 per cent.
class ViewerDots final : public QWidget {
public:
    // The row is 16 wide for each picture, which is the 8 of the circle and 4 on either side:
    // three pictures take 48 by 8 before scaling. A count of 0 still gets the width of one dot, so
    // the widget never has an empty width.
    ViewerDots(int count, int current, QWidget* parent) : QWidget(parent), m_count(count), m_current(current)
    {
        setFixedSize(px(16) * std::max(count, 1), px(8));
    }
    int current() const { return m_current; }
    // The index is taken as it comes. The controller clamps it beforehand; one outside the count
    // would simply leave every dot faded, because no circle would match it in paintEvent().
    void setCurrent(int index)
    {
        m_current = index;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Before scaling, the circles of three pictures start at 4, 20 and 36, and the last one
        // ends at 44, leaving its 4 at the right edge. The step is the same px(16) that the fixed
        // width is built from, so the last circle stays inside the widget at other scales too.
        for (int i = 0; i < m_count; ++i) {
            p.setBrush(i == m_current ? AppColors::whiteStatic() : colourAtOpacity(AppColors::whiteStatic(), 0.4));
            p.drawEllipse(QRectF(px(4) + i * px(16), 0, px(8), px(8)));
        }
    }

private:
    int m_count;
    int m_current;
};

// A page's scrolling body under its bar, taking the rest of `outer`: its fields go in `column`
// (16 around them, `spacing` between).
struct ScrollBody {
    // Plain pointers for the caller's use while it builds the page. The scroll area owns the body
    // and the body owns its layout, so nothing here is to be deleted.
    QWidget* body;
    QVBoxLayout* column;
};

// `spacing` is expected in pixels that are already scaled, as in px(10), whereas the margins of 16
// are scaled in here. Passing a bare design number would leave the gaps unscaled.
ScrollBody scrollBody(QWidget* page, QVBoxLayout* outer, int spacing)
{
    auto* scroll = new QScrollArea(page);
    // Lets the body grow to the width and height of the view. Without it the body would stay at
    // its own size hint, and the stretch that the pages add at the foot of their column would have
    // no room to fill.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    ScrollBody made{new QWidget, nullptr};
    made.column = new QVBoxLayout(made.body);
    made.column->setContentsMargins(px(16), px(16), px(16), px(16));
    made.column->setSpacing(spacing);
    // The body gets its layout before it is handed over, as QScrollArea needs in order to show and
    // size it properly. From here on the scroll area owns the body.
    scroll->setWidget(made.body);
    // The stretch of 1 gives the scroll area the height left over by the bar above and by whatever
    // the page adds below it, so those stay in view while the body scrolls.
    outer->addWidget(scroll, 1);
    return made;
}

// A phone step being made: its page, and the column its fields go in (no margins, the steps' gap).
template <typename Controller>
struct StepPage {
    // `page` already holds the controller, but `content` has no parent until finishStep() places
    // it in the page. A step that is started must therefore also be finished, or its fields would
    // neither be shown nor be deleted with the page.
    kit::HeldPage<Controller>* page;
    QWidget* content;
    QVBoxLayout* column;
};

// First half of making a phone step: the caller adds its fields to the returned column and then
// calls finishStep(). Fields added after that call would land below its stretch, at the foot of
// the page.
template <typename Controller>
StepPage<Controller> startStep(std::shared_ptr<Controller> c, const QString& name)
{
    // `c` is this function's own copy of the shared pointer and can be moved on; the caller keeps
    // its own for the handlers it connects.
    StepPage<Controller> step{new kit::HeldPage<Controller>(std::move(c), name), new QWidget, nullptr};
    step.column = new QVBoxLayout(step.content);
    step.column->setContentsMargins(0, 0, 0, 0);
    step.column->setSpacing(px(16));
    return step;
}

// Sets the step's fields in the sign-in layout, filling its page; back goes to the screen before.
template <typename Controller>
void finishStep(const StepPage<Controller>& step, const QString& title, const QString& subtitle, const QString& backTask)
{
    // The fields keep their own heights at the top of a tall body.
    step.column->addStretch(1);
    auto* layout = new QVBoxLayout(step.page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The back handler keeps its own shared pointer to the controller instead of reaching through
    // the page, so it does not depend on the page when it runs. The empty std::any closes the step
    // without a result, unlike a saved number, which closes it with true.
    layout->addWidget(accountStepLayout(
        title, subtitle, step.content,
        [c = step.page->controller, backTask] { fw::spawnHeld(c, &BaseController::handleBackClicked, backTask, std::any{}); },
        step.page));
}

} // namespace

namespace customer_phone_views {

// The profile: a picture that is rebuilt whenever its address changes, and a card with the name to
// edit above the phone number and e-mail address to read. The name is written through the form
// field and saved by the button; the phone and e-mail texts come from the controller's display
// fields, so a number saved in the add-phone step appears here without the page being made again.
QWidget* profilePage(const fw::RouteContext& ctx)
{
    auto c = ctx.find<CustomerViewProfileMobController>();
    auto* page = new kit::HeldPage<CustomerViewProfileMobController>(c, QStringLiteral("customerViewProfileMobView"));
    auto* outer = kit::flatLayout<QVBoxLayout>(page, 0);
    CustomAppBarOptions bar;
    bar.description = QStringLiteral("Name, phone & email");
    bar.primary = true;
    bar.backGlyph = CustomAppBarOptions::BackGlyph::Close;
    // Closing from the bar gives the opener the result true, the same as closing after a saved
    // name. The opener can therefore take true as a sign to read the user again, but not as proof
    // that the name was changed.
    outer->addWidget(new CustomAppBarCustom(
        [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("customerProfile.back"), std::any(true)); },
        QStringLiteral("View Profile"), bar, page));

    const ScrollBody scrolled = scrollBody(page, outer, px(10));
    QWidget* body = scrolled.body;
    QVBoxLayout* column = scrolled.column;

    // The picture in a white ring; a tap shows it full screen (or, with none yet, changes it) and
    // the camera badge at its lower right always changes it.
    const int side = px(88);
    const int badgeSide = px(30);
    // A fixed square in which the badge can lie over the picture. The picture goes in the layout,
    // while the badge is a plain child placed by hand, since a box layout would set the two side
    // by side.
    auto* hero = new QWidget(body);
    hero->setObjectName(QStringLiteral("profileHero"));
    hero->setFixedSize(side, side);
    auto* pictureLayout = new QVBoxLayout(hero);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    auto* badge = new QPushButton(QString(QChar(char16_t(MaterialIcon::photoCamera))), hero);
    badge->setObjectName(QStringLiteral("profileCameraBadge"));
    badge->setFont(materialicons::font(px(16)));
    badge->setCursor(Qt::PointingHandCursor);
    badge->setFixedSize(badgeSide, badgeSide);
    kitlooks::filledDisc(badge);
    QObject::connect(badge, &QPushButton::clicked, badge, [c] { c->handleImageCapture(); });
    // Throws the old picture away and builds a new one for the address. Everything is captured by
    // value because the same function is kept as a subscription and runs long after profilePage()
    // has returned. The pointers it holds are all to widgets within this page.
    const auto showPicture = [c, hero, pictureLayout, badge, side, badgeSide](const QString& address) {
        // takeAt() only takes the item out of the layout. The button and the item must then both
        // be deleted here, and the avatar goes with the button as its child. Without this, each
        // new address would leave another button in the square.
        while (QLayoutItem* item = pictureLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        auto* tap = new QPushButton(hero);
        tap->setObjectName(QStringLiteral("profilePictureTap"));
        tap->setAccessibleName(QStringLiteral("Profile picture"));
        tap->setFlat(true);
        tap->setCursor(Qt::PointingHandCursor);
        auto* inside = new QVBoxLayout(tap);
        inside->setContentsMargins(0, 0, 0, 0);
        // The avatar takes its size in design units, so 88 is passed bare while the square around
        // it uses px(88). With no address in the controller's field, the picture of the stored
        // user is shown instead.
        auto* avatar = new RingAvatar(88, address.isEmpty() ? CustomerViewProfileMobController::user().imageUrl : address, tap);
        avatar->setObjectName(QStringLiteral("profileAvatar"));
        avatar->setRingColour(AppColors::whiteStatic());
        // The avatar covers the whole button, so it lets the mouse through; otherwise it could
        // take the press that should open the viewer.
        avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(avatar);
        tap->setFixedSize(side, side);
        QObject::connect(tap, &QPushButton::clicked, tap, [c] { c->openImageViewer(); });
        pictureLayout->addWidget(tap);
        // Before scaling this puts the badge at 58, 58, which is 88 less 30, so that it touches
        // the lower right corner. It must be raised again each time: the new picture button is a
        // later sibling and would otherwise cover it and take its taps.
        badge->move(side - badgeSide, side - badgeSide);
        badge->raise();
    };
    // The first picture is built by hand and later ones through the subscription, by the same
    // function, so both look alike.
    showPicture(c->profileImageUrl.value());
    page->bindings += c->profileImageUrl.subscribe(showPicture);
    column->addWidget(hero, 0, Qt::AlignHCenter);

    // The details card: the name, then the contact details.
    QFrame* details = kit::listing_card::plain(body);
    details->setObjectName(QStringLiteral("profileDetailsCard"));
    auto* card = new QVBoxLayout(details);
    card->setContentsMargins(px(14), px(14), px(14), px(14));
    card->setSpacing(px(10));
    column->addWidget(details);
    card->addWidget(kit::plainLabel(QStringLiteral("profilePersonalTitle"), QStringLiteral("Personal information"), 15, 700, details));
    kit::TextInputOptions nameOptions =
        kit::outlinedOptions(QStringLiteral("profileNameField"), QStringLiteral("Full name"), QStringLiteral("Enter your name"));
    card->addWidget(new kit::TextInputField(c->nameController, nameOptions, details));
    // The button shows the controller's isSaving flag while the save runs. Blank and unchanged
    // names are dealt with in saveName(), so the button itself checks nothing.
    card->addWidget(button(
        QStringLiteral("profileSaveButton"), QStringLiteral("Save changes"),
        [c] { fw::spawnHeld(c, &CustomerViewProfileMobController::saveName, QStringLiteral("customerProfile.saveName")); },
        c->isSaving, details));
    card->addWidget(kit::hairline(AppColors::instance().borderSoft, details));
    card->addWidget(kit::plainLabel(QStringLiteral("profileContactTitle"), QStringLiteral("Contact details"), 15, 700, details));
    // An information row: its icon, its label over its value, and an action at the right.
    const auto infoRow = [details, card](const QString& name, MaterialIcon icon, const QString& label) {
        // Returns the row and its value label, so that the caller can add an action at the right
        // and fill in the text. The value starts empty and is set at the end of profilePage(). The
        // icon and labels are children of `details` from the start, while the nested layouts get
        // their place when they are added.
        auto* row = new QHBoxLayout;
        row->setSpacing(px(12));
        row->addWidget(kit::listing_card::icon(icon, AppColors::primary(), px(20), details), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(px(2));
        texts->addWidget(kit::plainLabel(name + QStringLiteral("Label"), label, 12, 500, details));
        QLabel* value = kit::plainLabel(name + QStringLiteral("Value"), QString(), 14, 600, details);
        texts->addWidget(value);
        // The stretch of 1 gives the texts the free width, which pushes whatever the caller adds
        // later to the right edge.
        row->addLayout(texts, 1);
        card->addLayout(row);
        return std::pair{row, value};
    };
    const auto phoneParts = infoRow(QStringLiteral("profilePhone"), MaterialIcon::phone, QStringLiteral("Phone number"));
    QHBoxLayout* phoneRow = phoneParts.first;
    QLabel* phone = phoneParts.second;
    auto* addPhone = new QPushButton(QStringLiteral("Add your phone number"), details);
    addPhone->setObjectName(QStringLiteral("profileAddPhoneButton"));
    addPhone->setFlat(true);
    addPhone->setCursor(Qt::PointingHandCursor);
    kitlooks::linkButton(addPhone);
    QObject::connect(addPhone, &QPushButton::clicked, addPhone, [c] {
        fw::spawnHeld(c, &CustomerViewProfileMobController::handleAddPhoneNumber, QStringLiteral("customerProfile.addPhone"));
    });
    // Added after infoRow() has put the row in the card. The e-mail row gets no such button, so
    // only its value label is kept from the returned pair.
    phoneRow->addWidget(addPhone, 0, Qt::AlignVCenter);
    card->addWidget(kit::hairline(AppColors::instance().borderSoft, details));
    QLabel* email = infoRow(QStringLiteral("profileEmail"), MaterialIcon::email, QStringLiteral("Email address")).second;
    column->addStretch(1);

    // The labels and the button are captured as plain pointers, which holds because the
    // subscriptions belong to the page that also owns those widgets.
    page->bindings += c->phoneDisplay.subscribe([phone](const QString& text) { phone->setText(text); });
    // The link is there only while no usable number is stored. Once a number is saved, the
    // controller clears phoneMissing and the link disappears while the number takes its place in
    // the value label.
    page->bindings += c->phoneMissing.subscribe([addPhone](const bool& missing) { addPhone->setVisible(missing); });
    page->bindings += c->emailDisplay.subscribe([email](const QString& text) { email->setText(text); });
    // Passes the controller's message on to the form field, which is what the text field shows
    // under the input. An empty text clears the message again.
    page->bindings += c->nameError.subscribe([c](const QString& text) { c->nameController.error.set(text); });
    phone->setText(c->phoneDisplay.value());
    email->setText(c->emailDisplay.value());
    addPhone->setVisible(c->phoneMissing.value());
    return page;
}

// The first phone step: a number and a button that asks for a code. Checking the number, asking
// whether someone else holds it and opening the next step all happen in
// requestOtpForPhoneNumber(), so the page has nothing of its own to keep or to subscribe to.
QWidget* addPhonePage(const fw::RouteContext& ctx)
{
    auto c = ctx.find<CustomerAddPhoneNumberMobController>();
    const auto step = startStep(c, QStringLiteral("customerAddPhoneNumberMobView"));
    QWidget* content = step.content;
    QVBoxLayout* column = step.column;
    // The field writes straight into the controller's form field, so the task reads the number
    // from there and the button needs to pass nothing along.
    column->addWidget(new kit::TextInputField(
        c->phoneNumberField,
        kit::outlinedOptions(QStringLiteral("addPhoneField"), TranslationKeys::textLabelPhone(), QStringLiteral("3001234567")),
        content));
    column->addWidget(button(
        QStringLiteral("addPhoneSendButton"), QStringLiteral("Send OTP"),
        [c] {
            fw::spawnHeld(c, &CustomerAddPhoneNumberMobController::requestOtpForPhoneNumber,
                          QStringLiteral("customerAddPhone.send"));
        },
        c->isSendingOtp, content));
    // Called last, because it closes the column with a stretch and only then puts the content into
    // the page.
    finishStep(step, QStringLiteral("Add Phone Number"), QStringLiteral("Add your phone number and verify it with OTP."),
               QStringLiteral("customerAddPhone.back"));
    return step.page;
}

// The second phone step: the code, the time left to wait for another one, and the button that
// verifies. The controller owns the countdown and says when a code may be asked for again; the
// page only turns these into a text and an opacity.
QWidget* verificationPage(const fw::RouteContext& ctx)
{
    auto c = ctx.find<CustomerAddPhoneOtpVerificationMobController>();
    const auto step = startStep(c, QStringLiteral("customerAddPhoneOtpVerificationMobView"));
    auto* page = step.page;
    QWidget* content = step.content;
    QVBoxLayout* column = step.column;
    kit::TextInputOptions otp =
        kit::outlinedOptions(QStringLiteral("addPhoneOtpField"), QString(), QStringLiteral("Enter 6 digit code"));
    otp.showLabel = false;
    // Input stops at the length the controller expects. The hint above is a fixed text with the
    // number 6 in it, so a change of kCodeLength has to be made there as well.
    otp.maxLength = CustomerAddPhoneOtpVerificationMobController::kCodeLength;
    column->addWidget(new kit::TextInputField(c->otpField, otp, content));

    // "OTP is valid till:" (one line, cut when the row is narrow), a clock, the time left, and
    // RESEND: a text in the brand colour once the time is up, faded until then; every tap reaches
    // the controller, which sends nothing before its time.
    auto* validity = new QHBoxLayout;
    validity->setSpacing(px(6));
    CustomTextOptions validOptions;
    validOptions.maxLines = 1;
    validOptions.overflow = TextOverflow::Ellipsis;
    // A function and not a finished style, so that the colour is looked up when the style is asked
    // for and does not stay at the theme that was in force when the page was built.
    validOptions.liveStyle = [] { return TextStyle{AppColors::instance().shade600, 500, customSizeScaler(13)}; };
    auto* valid = new CustomText(TranslationKeys::textOTPValid(), validOptions, content);
    valid->setObjectName(QStringLiteral("addPhoneOtpValidText"));
    // The label's own width hint is ignored, and it takes only what is left over. On a narrow row
    // this text is the one that shrinks and gets the ellipsis, while the clock, the time and
    // RESEND keep their full width.
    valid->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    validity->addWidget(valid, 1);
    auto* clock = new QLabel(QString(QChar(char16_t(MaterialIcon::accessTime))), content);
    clock->setObjectName(QStringLiteral("addPhoneOtpClock"));
    clock->setFont(materialicons::font(px(16)));
    kitlooks::tintedText(clock, [] { return AppColors::instance().shade600; });
    validity->addWidget(clock);
    auto* countdown = kit::plainLabel(QStringLiteral("addPhoneOtpCountdown"), QString(), 13, 600, content);
    // The time must stay on one line; a label that wraps could report a smaller width and break
    // the text in a tight row.
    countdown->setWordWrap(false);
    kitlooks::tintedText(countdown, [] { return AppColors::instance().shade900; }, true);
    validity->addWidget(countdown);
    auto* resend = new QPushButton(TranslationKeys::textResend(), content);
    resend->setObjectName(QStringLiteral("addPhoneOtpResend"));
    resend->setFlat(true);
    resend->setCursor(Qt::PointingHandCursor);
    kitlooks::linkButton(resend);
    // Only the look changes with the effect: the button stays enabled, and handleResend() decides
    // whether a tap counts. The button owns the effect once it is set, and the pointer is kept to
    // change the opacity below.
    auto* faded = new QGraphicsOpacityEffect(resend);
    resend->setGraphicsEffect(faded);
    QObject::connect(resend, &QPushButton::clicked, resend, [c] {
        fw::spawnHeld(c, &CustomerAddPhoneOtpVerificationMobController::handleResend, QStringLiteral("customerOtp.resend"));
    });
    validity->addWidget(resend);
    column->addLayout(validity);
    column->addWidget(button(
        QStringLiteral("addPhoneOtpVerifyButton"), QStringLiteral("Verify"),
        [c] {
            fw::spawnHeld(c, &CustomerAddPhoneOtpVerificationMobController::verifyOtpAndUpdatePhone,
                          QStringLiteral("customerOtp.verify"));
        },
        c->isVerifying, content));

    // The number is put into the subtitle once. That is enough, because phoneNoToVerify is const
    // for the whole life of the controller.
    finishStep(step, QStringLiteral("Verification"),
               QStringLiteral("Enter the OTP sent to ") + c->phoneNoToVerify + QStringLiteral("."),
               QStringLiteral("customerOtp.back"));

    // Each change of the seconds left rewrites the label through ResendCountdown::text(), the same
    // call that fills it first below, so the format is kept in one place.
    page->bindings += c->countdownController.secondsLeft.subscribe(
        [countdown](const int& left) { countdown->setText(ResendCountdown::text(left)); });
    // Full strength when a new code may be asked for, 0.4 while the countdown runs. The same rule
    // is applied by hand below for the state in which the page opens.
    page->bindings += c->canResend.subscribe([faded](const bool& can) { faded->setOpacity(can ? 1.0 : 0.4); });
    countdown->setText(ResendCountdown::text(c->countdownController.secondsLeft.value()));
    faded->setOpacity(c->canResend.value() ? 1.0 : 0.4);
    return page;
}

} // namespace customer_phone_views

namespace customer_account_views {

namespace {

// A glyph of the icon font in the brand colour, named after its entry.
QLabel* entryIcon(const QString& name, MaterialIcon icon, int size, QWidget* parent)
{
    // The icon's value is used as a single UTF-16 unit, so it must be a code point of at most
    // 0xFFFF; a higher one would be cut and show another glyph. `size` is in design units and
    // scaled here.
    auto* glyph = new QLabel(QString(QChar(char16_t(icon))), parent);
    glyph->setObjectName(name + QStringLiteral("Icon"));
    glyph->setFont(materialicons::font(px(size)));
    glyph->setAlignment(Qt::AlignCenter);
    kit::inkLabel(glyph, AppColors::primary(), false);
    return glyph;
}

// A flat button without a text of its own: the callers lay labels and icons inside it, and the
// accessible name stands in for the missing text. `onTap` must hold a function, since calling an
// empty std::function throws.
QPushButton* tappable(const QString& name, const QString& text, std::function<void()> onTap, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] { onTap(); });
    return button;
}

// A whole-row entry of the account's list: its icon, its label and a chevron; the row opens its
// page.
QPushButton* entry(const QString& name, const QString& text, std::optional<MaterialIcon> icon, std::function<void()> onTap,
                   QWidget* parent)
{
    QPushButton* row = tappable(name, text, std::move(onTap), parent);
    // A QPushButton takes its size hint from its own text and icon, not from a layout set inside
    // it. With neither present the row could end up lower than its contents, hence the minimum
    // height.
    row->setMinimumHeight(px(44));
    auto* inside = new QHBoxLayout(row);
    inside->setContentsMargins(px(8), 0, px(8), 0);
    inside->setSpacing(px(12));
    // Without an icon the label moves to the left edge; no gap is kept in its place.
    if (icon)
        inside->addWidget(entryIcon(name, *icon, 22, row));
    inside->addWidget(kit::plainLabel(name + QStringLiteral("Label"), text, 14, 500, row), 1);
    inside->addWidget(kit::plainLabel(name + QStringLiteral("Chevron"), QStringLiteral("\u203A"), 16, 600, row));
    return row;
}

// A settings card: a rounded card, tappable over its whole area, with its label and a chevron.
QPushButton* entry(const QString& name, const QString& text, std::function<void()> onTap, QWidget* parent)
{
    // Shares its name with the list row above and is chosen by leaving out the icon argument. It
    // is built on the listing card instead of the flat button, and so connects its own click and
    // has its contents pass theirs on to the card.
    QPushButton* card = kit::listing_card::tappable(name, parent);
    card->setAccessibleName(text);
    card->setMinimumHeight(px(48));
    auto* inside = new QHBoxLayout(card);
    inside->setContentsMargins(px(14), 0, px(14), 0);
    inside->addWidget(kit::plainLabel(name + QStringLiteral("Label"), text, 14, 500, card), 1);
    inside->addWidget(kit::plainLabel(name + QStringLiteral("Chevron"), QStringLiteral("\u203A"), 16, 600, card));
    kit::listing_card::passClicks(card);
    QObject::connect(card, &QPushButton::clicked, card, [onTap = std::move(onTap)] { onTap(); });
    return card;
}

// One of the shortcuts over the list: an icon above a one-line label; the whole card opens its page.
QPushButton* quickCard(const QString& name, const QString& text, MaterialIcon icon, std::function<void()> onTap, QWidget* parent)
{
    // The minimum height is needed for the same reason as in the list rows. The callers add each
    // card with a stretch of 1, so the shortcuts share the width of their row.
    QPushButton* card = tappable(name, text, std::move(onTap), parent);
    card->setMinimumHeight(px(76));
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(px(6), px(10), px(6), px(10));
    inside->setSpacing(px(6));
    inside->addWidget(entryIcon(name, icon, 26, card));
    QLabel* label = kit::plainLabel(name + QStringLiteral("Label"), text, 13, 600, card);
    label->setAlignment(Qt::AlignHCenter);
    inside->addWidget(label);
    return card;
}

} // namespace

// The account page; once on the stack it takes the system back for the double-press rule.
class CustomerAccountPage final : public QWidget {
public:
    // In the initialiser list, `controller` inside the brackets is the parameter and the one
    // outside is the member, so the pointer is moved into the page. A route of 0 means there is no
    // route to guard.
    CustomerAccountPage(std::shared_ptr<CustomerAccountMobController> controller, fw::Navigator* navigator, fw::RouteId route)
        : controller(std::move(controller)),
          m_navigator(navigator),
          m_route(route)
    {}
    std::shared_ptr<CustomerAccountMobController> controller;
    // Destroyed together with the page's other members, before QWidget's own destructor deletes
    // the child widgets that the handlers point to.
    fw::SubscriptionBag bindings;

protected:
    // Puts the back guard on the route at the first show. The page can be shown again, for
    // instance after a screen above it closes, and m_tookBack keeps the guard from being set a
    // second time.
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (m_tookBack || !m_navigator || m_route == 0)
            return;
        m_tookBack = true;
        // The navigator keeps the guard, so a shared pointer in it would keep the controller alive
        // for as long as the guard is there. With a weak one, a controller that is gone simply
        // lets the back go through.
        std::weak_ptr<CustomerAccountMobController> weak = controller;
        m_navigator->setBackGuard(m_route, [weak]() -> QCoro::Task<bool> {
            // Read before the coroutine can suspend: captures live in the lambda and not in the
            // coroutine's frame, while the local `c` does live in the frame and holds the
            // controller from here on.
            auto c = weak.lock();
            if (!c)
                co_return true;
            // Opened from elsewhere than the tabs bar, the system back does the same as the bar's
            // arrow. onBack() does the leaving, so false is returned to keep the navigator from
            // going back as well.
            if (!c->fromBottomNav) {
                fw::spawnHeld(c, &CustomerAccountMobController::onBack, QStringLiteral("customerAccount.systemBack"));
                co_return false;
            }
            // As a tab, the answer is left to the double-press rule in the controller.
            co_return c->handleDoubleBackPress();
        });
    }

private:
    QPointer<fw::Navigator> m_navigator;
    fw::RouteId m_route;
    bool m_tookBack = false;
};

// The account hub: picture and name, three shortcuts, the list of entries, the logout and the
// version, all in a scrolling body between the bar and the tabs. It has its own page class instead
// of the held page of the others, because it must also guard the system back, for which it needs
// the navigator and the route's id.
QWidget* accountPage(const fw::RouteContext& ctx)
{
    auto c = ctx.find<CustomerAccountMobController>();
    auto* page = new CustomerAccountPage(c, ctx.navigator(), ctx.id);
    page->setObjectName(QStringLiteral("customerAccountMobView"));
    auto* outer = kit::flatLayout<QVBoxLayout>(page, 0);
    CustomAppBarOptions bar;
    bar.description = QStringLiteral("Your profile & settings");
    bar.primary = true;
    // Opened from the tabs bar the screen is a tab: a cross that leads to the restaurants.
    bar.backGlyph = c->fromBottomNav ? CustomAppBarOptions::BackGlyph::Close : CustomAppBarOptions::BackGlyph::Arrow;
    auto* appBar = new CustomAppBarCustom(
        [c] { fw::spawnHeld(c, &CustomerAccountMobController::onBack, QStringLiteral("customerAccount.back")); },
        QStringLiteral("Account"), bar, page);
    appBar->setObjectName(QStringLiteral("accountAppBar"));
    outer->addWidget(appBar);

    const ScrollBody scrolled = scrollBody(page, outer, px(8));
    QWidget* body = scrolled.body;
    QVBoxLayout* column = scrolled.column;

    // The header: the picture, the name, and the way to the profile.
    auto* header = new QHBoxLayout;
    header->setSpacing(px(12));
    // A lasting slot for the avatar, which is itself replaced whenever the address changes. The
    // header's layout keeps the slot, so a new picture needs no change there.
    auto* avatarSlot = new QWidget(body);
    avatarSlot->setObjectName(QStringLiteral("accountAvatarSlot"));
    auto* avatarLayout = new QVBoxLayout(avatarSlot);
    avatarLayout->setContentsMargins(0, 0, 0, 0);
    header->addWidget(avatarSlot, 0, Qt::AlignTop);
    auto* nameColumn = new QVBoxLayout;
    auto* name = kit::plainLabel(QStringLiteral("accountUserName"), QString(), 18, 700, body);
    nameColumn->addWidget(name);
    // "View profile": a link in the brand colour under the name.
    QPushButton* profileLink = tappable(
        QStringLiteral("accountViewProfile"), QStringLiteral("View profile"),
        [c] { fw::spawnHeld(c, &CustomerAccountMobController::openProfile, QStringLiteral("customerAccount.profile")); }, body);
    auto* linkRow = kit::flatLayout<QHBoxLayout>(profileLink, 0);
    QLabel* linkText = kit::plainLabel(QStringLiteral("accountViewProfileLabel"), QStringLiteral("View profile"), 14, 600, profileLink);
    kit::inkLabel(linkText, AppColors::primary(), false);
    linkText->setWordWrap(false);
    linkRow->addWidget(linkText);
    // The button's size hint does not count the label laid inside it, so the label's own size is
    // set as the minimum. It is read after wrapping is turned off, so that it is the width of the
    // whole text on one line.
    profileLink->setMinimumSize(linkText->sizeHint());
    nameColumn->addWidget(profileLink, 0, Qt::AlignLeft);
    header->addLayout(nameColumn, 1);
    column->addLayout(header);

    auto* quick = new QHBoxLayout;
    quick->setSpacing(px(8));
    quick->addWidget(quickCard(
        QStringLiteral("accountOrders"), QStringLiteral("Orders"), MaterialIcon::receiptLong,
        [c] { fw::spawnHeld(c, &CustomerAccountMobController::openOrders, QStringLiteral("customerAccount.orders")); }, body), 1);
    quick->addWidget(quickCard(
        QStringLiteral("accountFavourites"), QStringLiteral("Favourites"), MaterialIcon::favorite,
        [c] { fw::spawnHeld(c, &CustomerAccountMobController::openFavourites, QStringLiteral("customerAccount.favourites")); },
        body), 1);
    quick->addWidget(quickCard(
        QStringLiteral("accountAddresses"), QStringLiteral("Addresses"), MaterialIcon::locationOn,
        [c] { fw::spawnHeld(c, &CustomerAccountMobController::openAddresses, QStringLiteral("customerAccount.addresses")); },
        body), 1);
    column->addLayout(quick);

    column->addSpacing(px(8));
    column->addWidget(kit::plainLabel(QStringLiteral("accountGeneralTitle"), QStringLiteral("General"), 15, 700, body));
    column->addWidget(entry(
        QStringLiteral("accountAppTheme"), QStringLiteral("App Theme"), MaterialIcon::palette, [c] { c->showThemePicker(); }, body));
    column->addWidget(entry(
        QStringLiteral("accountDeleteAccount"), TranslationKeys::textDeleteAccount(), MaterialIcon::deleteOutline,
        [c] {
            fw::spawnHeld(c, &CustomerAccountMobController::navigateToDeleteAccount, QStringLiteral("customerAccount.delete"));
        },
        body));
    column->addWidget(entry(
        QStringLiteral("accountHelpCenter"), QStringLiteral("Help center"), MaterialIcon::headsetMic,
        [c] { fw::spawnHeld(c, &CustomerAccountMobController::openSupport, QStringLiteral("customerAccount.support")); }, body));
    column->addWidget(entry(
        QStringLiteral("accountFaqs"), fw::text(QStringLiteral("FAQs")), MaterialIcon::helpOutline,
        [c] { fw::spawnHeld(c, &CustomerAccountMobController::openFaqs, QStringLiteral("customerAccount.faqs")); }, body));
    column->addWidget(entry(
        QStringLiteral("accountComplaints"), fw::text(QStringLiteral("Complaint & Suggestions")), MaterialIcon::chat,
        [c] {
            fw::spawnHeld(c, &CustomerAccountMobController::openComplaintSuggestions, QStringLiteral("customerAccount.feedback"));
        },
        body));
    column->addWidget(entry(
        QStringLiteral("accountTerms"), QStringLiteral("Terms & policies"), MaterialIcon::description,
        [c] { c->handlePrivacyPolicyClick(); }, body));
    column->addSpacing(px(12));
    // Outlined in the brand colour: signing out is not the page's main action.
    CustomButtonOptions logout = actionButtonLook(false);
    logout.buttonHeight = px(46);
    // The dialog's function is static, so this handler captures no controller, unlike the others
    // on the page.
    auto* logoutButton = new CustomButtonNew(
        TranslationKeys::textLogout(), [] { CustomerAccountMobController::showLogoutDialog(); }, logout, body);
    logoutButton->setObjectName(QStringLiteral("accountLogout"));
    column->addWidget(logoutButton);
    auto* version = kit::plainLabel(QStringLiteral("accountVersion"), CustomerAccountMobController::versionText(), 11, 400, body);
    version->setAlignment(Qt::AlignHCenter);
    column->addWidget(version);
    column->addStretch(1);
    // 3 marks the account as the tab in force. The bar goes in the outer layout and not in the
    // scrolling column, so it stays at the foot of the page.
    outer->addWidget(new CustomerBottomNavBar(3, page));

    // Empties the slot before filling it, deleting both the old avatar and its layout item,
    // because takeAt() leaves the two to the caller. The 56 is passed in design units, and the
    // transparent ring colour leaves the picture plain.
    const auto showAvatar = [avatarSlot, avatarLayout](const QString& address) {
        while (QLayoutItem* item = avatarLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // The picture clipped to a circle, with no ring of its own.
        auto* avatar = new RingAvatar(56, address, avatarSlot);
        avatar->setObjectName(QStringLiteral("accountAvatar"));
        avatar->setRingColour(QColor(Qt::transparent));
        avatarLayout->addWidget(avatar);
    };
    // The new value is only a signal here: the text is asked from shownName(), as in the first
    // fill below, so that both follow the same rule for what to show.
    page->bindings += c->userName.subscribe([name, c](const QString&) { name->setText(c->shownName()); });
    page->bindings += c->userImageUrl.subscribe(showAvatar);
    name->setText(c->shownName());
    showAvatar(c->userImageUrl.value());
    return page;
}

// The settings: cards in one scrolling column, with the version below it. Most of them are laid
// out once and stay as they are; only the fingerprint switch follows later changes, both of its
// own state and of whether the device supports it.
QWidget* settingsPage(const fw::RouteContext& ctx)
{
    auto c = ctx.find<CustomerSettingsMobController>();
    auto* page = new kit::HeldPage<CustomerSettingsMobController>(c, QStringLiteral("customerSettingsMobView"));
    auto* outer = kit::flatLayout<QVBoxLayout>(page, 0);
    outer->addWidget(new CustomAppBarCustom(
        [c] { fw::spawnHeld(c, &CustomerSettingsMobController::onBack, QStringLiteral("customerSettings.back")); },
        QStringLiteral("Settings"), {.centreTitle = true}, page));

    const ScrollBody scrolled = scrollBody(page, outer, px(10));
    QWidget* body = scrolled.body;
    QVBoxLayout* column = scrolled.column;

    // A rounded card with a caption over the value in force and the text button "Edit" at the
    // right; the card itself takes no tap.
    const auto editCard = [body, column](const QString& name, const QString& caption, const QString& value,
                                         std::function<void()> onEdit) {
        // The value is a fixed text with no subscription behind it. This does for the theme, whose
        // change rebuilds the whole window, and for the language, which cannot be changed yet; a
        // value that can change while the page is open would need a binding.
        QFrame* card = kit::listing_card::plain(body);
        card->setObjectName(name);
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(px(14), px(10), px(8), px(10));
        auto* texts = new QVBoxLayout;
        texts->addWidget(kit::plainLabel(name + QStringLiteral("Caption"), caption, 12, 500, card));
        texts->addWidget(kit::plainLabel(name + QStringLiteral("Value"), value, 14, 700, card));
        row->addLayout(texts, 1);
        auto* edit = new QPushButton(QStringLiteral("Edit"), card);
        edit->setObjectName(name + QStringLiteral("Edit"));
        edit->setFlat(true);
        edit->setCursor(Qt::PointingHandCursor);
        kitlooks::linkButton(edit);
        QObject::connect(edit, &QPushButton::clicked, edit, [onEdit = std::move(onEdit)] { onEdit(); });
        row->addWidget(edit, 0, Qt::AlignVCenter);
        column->addWidget(card);
    };
    editCard(QStringLiteral("settingsTheme"), QStringLiteral("App Theme"),
             AppSettings::isDarkMode().value() ? QStringLiteral("Dark Mode") : QStringLiteral("Light Mode"),
             [c] { c->showThemePicker(); });
    column->addWidget(entry(
        QStringLiteral("settingsMyBookings"), QStringLiteral("My Bookings"),
        [c] {
            fw::spawnHeld(c, &CustomerSettingsMobController::navigateToMyBookings, QStringLiteral("customerSettings.bookings"));
        },
        body));
    column->addWidget(entry(
        QStringLiteral("settingsDeleteAccount"), TranslationKeys::textDeleteAccount(),
        [c] {
            fw::spawnHeld(c, &CustomerSettingsMobController::navigateToDeleteAccount, QStringLiteral("customerSettings.delete"));
        },
        body));
    editCard(QStringLiteral("settingsLanguage"), QStringLiteral("Language"), QStringLiteral("English"),
             [c] { c->showLanguageComingSoon(); });
    // Only where the device can recognise a fingerprint.
    auto* fingerprint = new SwitchTile(
        QStringLiteral("Fingerprint"), QString(), c->isFingerprintEnabled.value(), [c](bool) { c->toggleFingerprint(); }, body);
    // The tile's new position is dropped by its handler, because toggleFingerprint() goes by what
    // is stored. The binding at the end of this function brings the controller's state back to the
    // tile.
    fingerprint->setObjectName(QStringLiteral("settingsFingerprint"));
    column->addWidget(fingerprint);
    // One line for each plain link card, shown in this order. The functions are inherited from the
    // links controller, and pointers to them convert to pointers to members of the settings
    // controller. `name` and `task` are string literals, which last for the whole run of the
    // program.
    const struct {
        const char* name;
        QString label;
        QCoro::Task<void> (CustomerSettingsMobController::*open)();
        const char* task;
    } links[] = {
        {"settingsAddresses", fw::text(QStringLiteral("Manage Shipping Addresses")),
         &CustomerSettingsMobController::openAddresses, "customerSettings.addresses"},
        {"settingsSupport", TranslationKeys::textSupport(), &CustomerSettingsMobController::openSupport,
         "customerSettings.support"},
        {"settingsFaqs", TranslationKeys::textFaqs(), &CustomerSettingsMobController::openFaqs, "customerSettings.faqs"},
        {"settingsComplaints", TranslationKeys::textComplaintAndSuggestions(),
         &CustomerSettingsMobController::openComplaintSuggestions, "customerSettings.feedback"},
    };
    for (const auto& link : links) {
        // The handler copies the function and the task name out of the entry, because `link`
        // refers to a local array that is gone by the time of a tap. Copying the `task` pointer is
        // enough, since it points to a literal.
        column->addWidget(entry(
            QString::fromLatin1(link.name), link.label,
            [c, open = link.open, task = link.task] { fw::spawnHeld(c, open, QString::fromLatin1(task)); }, body));
    }
    column->addSpacing(px(8));
    // The last card: "Logout", centred.
    QPushButton* logoutCard = kit::listing_card::tappable(QStringLiteral("settingsLogout"), body);
    // The button has no text of its own, only a label laid inside it, so a screen reader needs the
    // name set here.
    logoutCard->setAccessibleName(TranslationKeys::textLogout());
    logoutCard->setMinimumHeight(px(48));
    auto* logoutRow = new QHBoxLayout(logoutCard);
    QLabel* logoutLabel = kit::listing_card::text(TranslationKeys::textLogout(), theme::TextRole::BodyStrong, logoutCard);
    logoutLabel->setObjectName(QStringLiteral("settingsLogoutLabel"));
    logoutLabel->setAlignment(Qt::AlignCenter);
    logoutRow->addWidget(logoutLabel, 1);
    kit::listing_card::passClicks(logoutCard);
    QObject::connect(logoutCard, &QPushButton::clicked, logoutCard, [c] { c->showLogoutDialog(); });
    column->addWidget(logoutCard);
    column->addStretch(1);
    // The version stays in view while the cards scroll.
    auto* version =
        kit::plainLabel(QStringLiteral("settingsVersion"), CustomerAccountMobController::settingsVersionText(), 11, 400, page);
    version->setAlignment(Qt::AlignHCenter);
    outer->addWidget(version);

    FingerPrintController& service = FingerPrintController::instance();
    // Support may become known after the page has opened, so the tile is made in any case and then
    // shown or hidden, now and on each later change. A hidden widget takes no room in the column.
    fingerprint->setVisible(service.fingerprintSupported.value());
    page->bindings += service.fingerprintSupported.subscribe([fingerprint](const bool& on) { fingerprint->setVisible(on); });
    // Moves the switch once the controller has settled: back to off at once when it is turned off,
    // and to on only after the fingerprint has been recognised.
    page->bindings += c->isFingerprintEnabled.subscribe([fingerprint](const bool& on) { fingerprint->setValue(on); });
    return page;
}

// The viewer has three forms, chosen once from the list as it is on opening: a "No image" text, a
// single picture to zoom, or a carousel with dots. In the last one the controller's currentIndex
// is the single source of the page on show; swipes and the timer both change it there, and the
// carousel and dots follow.
QWidget* imageViewerPage(const fw::RouteContext& ctx)
{
    auto c = ctx.find<ImageViewerMobController>();
    auto* page = new kit::HeldPage<ImageViewerMobController>(c, QStringLiteral("imageViewerMobView"));
    // A plain widget does not paint its own background inside a parent, so without this the black
    // of the palette set below would not show. The colours are fixed and do not follow the theme.
    page->setAutoFillBackground(true);
    QPalette black = page->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    black.setColor(QPalette::ButtonText, Qt::white);
    black.setColor(QPalette::Button, Qt::black);
    page->setPalette(black);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(px(12), px(12), px(12), px(12));
    auto* close = new QPushButton(QStringLiteral("\u2715"), page);
    close->setObjectName(QStringLiteral("imageViewerClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setFlat(true);
    close->setFont(TextStyle{QColor(), QFont::Bold, customSizeScaler(20)}.font());
    close->setPalette(black);
    QObject::connect(close, &QPushButton::clicked, page, [c] { c->onBack(); });
    outer->addWidget(close, 0, Qt::AlignLeft);
    // A copy taken once. The form chosen below and the number of dots depend on it, so a later
    // change of the list would not reach this page.
    const QStringList urls = c->imageUrls.value();
    // One picture (or none): zoomed and panned in place. Several: the carousel, with its dots.
    const auto pictureOf = [](const QString& address, QWidget* parent) -> QWidget* {
        // The loader fetches the picture and calls imageBuilder for the widget that shows it,
        // which is how the zooming view gets the image itself. The `contain` fit keeps the whole
        // picture in view with its proportions.
        CachedNetworkImageCustomer::Options options;
        options.source = address;
        options.fit = ImageFit::contain;
        options.imageBuilder = [](const QImage& image, QWidget* into) -> QWidget* {
            auto* zoomable = new ZoomablePicture(image, into);
            zoomable->setObjectName(QStringLiteral("imageViewerZoom"));
            return zoomable;
        };
        auto* picture = new CachedNetworkImageCustomer(options, parent);
        picture->setObjectName(QStringLiteral("imageViewerPicture"));
        return picture;
    };
    auto* row = new QHBoxLayout;
    const bool several = c->hasMultipleImages();
    // The controller turns a missing or empty list into one empty address, which ends here.
    // value(0) also gives an empty string for an empty list, where at(0) would not be allowed. In
    // a set of several, an empty address still gets its own page, so that the indexes match the
    // dots.
    if (!several && urls.value(0).isEmpty()) {
        QLabel* none = kit::plainLabel(QStringLiteral("imageViewerNoImage"), QStringLiteral("No image"), 16, 600, page);
        none->setAlignment(Qt::AlignCenter);
        row->addWidget(none, 1);
        outer->addLayout(row, 1);
    } else if (!several) {
        row->addWidget(pictureOf(urls.value(0), page), 1);
        outer->addLayout(row, 1);
    } else {
        // The pages are in the order of the addresses, so the same index fits the list, the
        // carousel and the dots.
        std::vector<QWidget*> pages;
        for (const QString& address : urls)
            pages.push_back(pictureOf(address, page));
        PictureCarousel::Hooks hooks;
        // The carousel reports a hold or a swipe and leaves the paging to the controller. A hold
        // sets the flag that makes the timer skip its ticks.
        hooks.held = [c](bool held) { c->setHeld(held); };
        hooks.step = [c](int by) { c->step(by); };
        auto* carousel = new PictureCarousel(std::move(pages), c->currentIndex.value(), std::move(hooks), page);
        carousel->setObjectName(QStringLiteral("imageViewerCarousel"));
        row->addWidget(carousel, 1);
        outer->addLayout(row, 1);
        auto* dots = new ViewerDots(int(urls.size()), c->currentIndex.value(), page);
        dots->setObjectName(QStringLiteral("imageViewerDots"));
        outer->addSpacing(px(8));
        outer->addWidget(dots, 0, Qt::AlignHCenter);
        outer->addSpacing(px(16));
        // Carousel and dots change together, whatever moved the index. With three pictures and the
        // last one on show, a step of 1 makes the index 0; the carousel then shows page 0 and the
        // first dot turns white.
        page->bindings += c->currentIndex.subscribe([carousel, dots](const int& index) {
            carousel->showPage(index);
            dots->setCurrent(index);
        });
    }
    QPointer<fw::Navigator> navigator = ctx.navigator();
    const fw::RouteId id = ctx.id;
    // Asked at each tick, possibly after the navigator is gone, hence the QPointer and the test
    // for an empty stack. The id of the top route differs from this one while another screen lies
    // above, and the pictures then wait. With a single picture startAdvance() starts no timer.
    c->startAdvance([navigator, id] { return navigator && navigator->top() && navigator->top()->id == id; });
    return page;
}

} // namespace customer_account_views
