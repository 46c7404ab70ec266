/*
 * Lays the sign-up country page out as a single column of pictures, country field and button,
 * above a background picture that stays outside the layout and is sized by hand. The pill and the
 * arrow are small painters that read the theme's colours at each paint, so a theme change only has
 * to trigger a repaint. The text state and form key are fetched by name before the constructor
 * body runs. The key is attached once the field exists and detached in the destructor, so the
 * shared entry outlives the page. A tap on the button goes straight to the controller.
 */
#include "app/modules/signup/mobile/views/signup_s1_select_country_view.h"
#include "app/custom_widgets/controls/themed_looks.h"

#include "app/core/utils/phone_number_utils.h"
#include "app/core/constants/assets_constants.h"
#include "app/theme/custom_font_style.h"
#include "app/core/constants/form_field_constants.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/country_code_picker.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/images/intro_picture.h"
#include "app/modules/signup/mobile/controllers/signup_mob_controllers.h"
#include "app/modules/signup/mobile/views/signup_mob_view_parts.h"
#include "app/theme/app_colors.h"
#include "framework/route_context.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace signup_country_view {

// The fully rounded surface under the country field (the field's own box style draws only the
// outline), in the theme's card colour.
class SignupCountryPill final : public QWidget {
public:
    explicit SignupCountryPill(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("signupCountryPill"));
        kitlooks::followTheme(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the smoothed edge inside the widget. A pill of 300 by 48
        // gives a box of 299 by 47, and a radius of half the height, 23.5, turns both ends into
        // half circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::instance().cardSurface);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
};

// The forward arrow at the field's end, in the theme's strong foreground.
class SignupCountryArrow final : public QWidget {
public:
    explicit SignupCountryArrow(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("signupCountryArrow"));
        const int side = signupmob::px(18);
        setFixedSize(side, side);
        // Presses on the arrow go to the widget beneath it, so the arrow is not a dead spot at the
        // end of the field.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        kitlooks::followTheme(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The icon is requested at the widget's logical width together with the screen's pixel
        // ratio, and again at each paint, so it picks up the current theme colour.
        p.drawPixmap(
            0, 0,
            materialicons::pixmap(MaterialIcon::arrowForwardIos, width(), AppColors::instance().shade700, devicePixelRatioF()));
    }

private:
};

} // namespace signup_country_view

SignupS1SelectCountryView::SignupS1SelectCountryView(std::shared_ptr<SignupS1SelectCountryController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("signupS1SelectCountryView"), parent),
      m_text(FormFieldConstants::instance().getController(kFieldName)),
      m_key(FormFieldConstants::instance().getFormKey(kFieldName))
{
    // The background is a plain child, not a layout item: resizeEvent gives it its size, and the
    // column can then lie over it.
    auto* background = new IntroPicture(AssetsConstants::img_intro_background, this);
    background->setObjectName(QStringLiteral("signupCountryBackground"));
    background->setStretched(true);
    m_background = background;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(signupmob::px(24), signupmob::px(24), signupmob::px(24), signupmob::px(24));
    column->setSpacing(0);
    // The two stretches share the spare height 2 to 3. With 100 spare pixels, about 40 go above
    // the logo and 60 between the picture and the field, which keeps the field near the bottom.
    column->addStretch(2);
    auto* logo = new IntroPicture(AssetsConstants::ic_select_country_screen_logo, this);
    logo->setObjectName(QStringLiteral("signupCountryLogo"));
    logo->setFixedSize(signupmob::px(96), signupmob::px(96));
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addSpacing(signupmob::px(18));
    auto* picture = new IntroPicture(AssetsConstants::img_select_country_screen, this);
    picture->setObjectName(QStringLiteral("signupCountryPicture"));
    picture->setFixedSize(signupmob::px(300), signupmob::px(225));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addStretch(3);

    // The country field: read-only, no cursor, the picker showing only the country's name.
    auto* pill = new signup_country_view::SignupCountryPill(this);
    auto* pillLayout = new QVBoxLayout(pill);
    pillLayout->setContentsMargins(0, 0, 0, 0);
    kit::TextInputOptions country;
    country.name = QStringLiteral("signupCountryField");
    country.showLabel = false;
    country.isTopMarginRequired = false;
    country.inputFieldStyle = QStringLiteral("box");
    // Half the scaled field height as radius rounds the outline into the same shape as the pill
    // painted behind it.
    country.radius = customSizeScaler(kit::kFieldHeight) / 2;
    country.readOnly = true;
    country.isCountryPicker = true;
    country.phonePlaceholder = PhoneNumberUtils::getPlaceholder();
    country.showOnlyCountryName = true;
    country.suffixIcon = [](QWidget* parent) -> QWidget* { return new signup_country_view::SignupCountryArrow(parent); };
    auto* field = new kit::TextInputField(m_text->field(), country, pill);
    // Only the picker shows: it fills the field and opens the country list on a tap. The editor,
    // which would take a national number, stays hidden.
    if (auto* picker = field->findChild<kit::CountryCodePicker*>())
        picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Hiding removes the editor from the pill's layout, and the focus policy keeps clicks and
    // tabbing from focusing it should it be shown.
    if (QLineEdit* editor = field->input()) {
        editor->setFocusPolicy(Qt::NoFocus);
        editor->hide();
    }
    pillLayout->addWidget(field);
    column->addWidget(pill);
    column->addSpacing(signupmob::px(14));
    // The handler captures a shared pointer instead of the view, so the controller exists for as
    // long as the handler does.
    auto held = m_controller;
    column->addWidget(signupmob::primaryButton(
        QStringLiteral("signupCountryContinueButton"), TranslationKeys::textContinue(), [held] { held->continueToOnboarding(); },
        this));

    // The check holds its own share of the text state and reads the error when it is called, so it
    // reports the current value and never touches the view.
    m_key->attach([text = m_text] { return text->field().error.value(); });
    m_background->lower();
}

SignupS1SelectCountryView::~SignupS1SelectCountryView()
{
    // The key stays in the registry for the next opening; only this widget's check leaves it.
    m_key->detach();
}

QWidget* SignupS1SelectCountryView::page(const fw::RouteContext& ctx)
{
    // The page is returned without a parent, so the caller has to place or delete it.
    return new SignupS1SelectCountryView(ctx.find<SignupS1SelectCountryController>());
}

void SignupS1SelectCountryView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Qt paints a parent before its children, so this colour lies under the background picture and
    // shows wherever the picture does not cover.
    painter.fillRect(rect(), AppColors::instance().pageBackground);
}

void SignupS1SelectCountryView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Qt also delivers a resize event before a widget is first shown, so the background gets its
    // size without a call from the constructor.
    m_background->setGeometry(rect());
    m_background->lower();
}
