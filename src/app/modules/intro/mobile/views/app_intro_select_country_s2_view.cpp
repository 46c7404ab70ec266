/*
 * Builds the country choice page from a scrolled canvas and a footer that stays in place below it.
 * The canvas carries the logo, the pictures, the heading and the country box in one centred
 * column, and sizes the background behind them itself. The country box opens the picker, and the
 * footer button moves on to the onboarding. Both work on the same shared controller, so the view
 * passes no choice between them.
 */
#include "app/modules/intro/mobile/views/app_intro_select_country_s2_view.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include "app/core/constants/assets_constants.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/bottom_bar.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/intro/mobile/widgets/intro_country_widgets.h"
#include "app/custom_widgets/images/intro_picture.h"
#include "app/modules/intro/shared/controllers/app_intro_select_country_s2_controller.h"
#include "app/theme/app_colors.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

// The scrolled content: the intro background stretched over the full width at the top, the
// column of the screen over it.
class IntroCountryCanvas : public QWidget {
public:
    // The background is a child of the canvas but not in its layout, so resizeEvent() has to place
    // it by hand. It is lowered so that the column is drawn over it.
    explicit IntroCountryCanvas(QWidget* parent = nullptr) : QWidget(parent)
    {
        m_background = new IntroPicture(AssetsConstants::img_intro_background, this);
        m_background->setObjectName(QStringLiteral("introBackground"));
        m_background->setStretched(true);
        m_background->lower();
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Over the full width; as high as it is drawn for the phone-wide column, so that a wide
        // window gets a wider header rather than one that fills the screen.
        const QSizeF natural = m_background->naturalSize();
        // The height follows the column, not the window. For a 400 x 200 picture and a column of
        // 360 it is 360 * 200 / 400 = 180, even in a window 1000 wide.
        const qreal column = std::min<qreal>(width(), customSizeScaler(intro::kColumnMaxWidth));
        // A picture without a size gives height 0, which also avoids dividing by zero.
        const int height = natural.isEmpty() ? 0 : int(column * natural.height() / natural.width());
        m_background->setGeometry(0, 0, width(), height);
        m_background->lower();
    }

private:
    IntroPicture* m_background = nullptr;
};

// The "Continue" pill of the kit, made tappable.
class IntroContinueTap : public QObject {
public:
    // The target becomes the parent of this object, so the filter is freed with the button and the
    // caller need not keep the pointer.
    IntroContinueTap(QWidget* target, std::function<void()> onTap) : QObject(target), m_onTap(std::move(onTap))
    {
        target->installEventFilter(this);
        // Mouse events reach the innermost widget first, so a label inside the pill could take the
        // release before the pill sees it. Only children that exist now are covered; create the
        // filter after the button is complete.
        for (QWidget* child : target->findChildren<QWidget*>())
            child->installEventFilter(this);
        target->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type is tested first because the cast is valid only for a mouse event. Returning
        // true ends the event here: passed on from a child to the pill, the same release would run
        // the handler twice.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_onTap();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_onTap;
};

// Width and height are given in unscaled units and scaled here, so callers must not scale them
// first. The fixed size keeps the layout from stretching the picture.
IntroPicture* introSizedPicture(const QString& path, const QString& name, qreal width, qreal height, QWidget* parent)
{
    auto* picture = new IntroPicture(path, parent);
    picture->setObjectName(name);
    picture->setFixedSize(intro::units(width), intro::units(height));
    return picture;
}

} // namespace

AppIntroSelectCountryS2View::AppIntroSelectCountryS2View(std::shared_ptr<AppIntroSelectCountryS2Controller> controller,
                                                         QWidget* parent)
    : IntroPageBase(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("appIntroSelectCountry"));
    // Made without a parent, as it is handed to the scroller at the end.
    auto* canvas = new IntroCountryCanvas;
    auto* centring = new QHBoxLayout(canvas);
    centring->setContentsMargins(0, 0, 0, 0);
    auto* columnHost = new QWidget(canvas);
    columnHost->setMaximumWidth(intro::units(intro::kColumnMaxWidth));
    centring->addWidget(columnHost);
    auto* column = new QVBoxLayout(columnHost);
    column->setContentsMargins(0, intro::units(36), 0, 0);
    column->setSpacing(0);

    // The brand header on the background.
    column->addWidget(introSizedPicture(AssetsConstants::ic_logo_light, QStringLiteral("introLogo"), 150, 94, columnHost), 0,
                      Qt::AlignHCenter);
    column->addSpacing(intro::units(6));
    column->addWidget(intro::text(
        QStringLiteral("introLogoText"), TranslationKeys::textLogoBottom(),
        [] {
            return TextStyle{AppColors::whiteStatic(), 500, customSizeScaler(14)};
        },
        Qt::AlignHCenter, columnHost));
    column->addSpacing(intro::units(22));

    // The food pictures: a tall one on the left, two stacked on the right.
    auto* pictures = new QHBoxLayout;
    pictures->setSpacing(intro::units(12));
    // The stretches at both ends keep the group of pictures centred in the column.
    pictures->addStretch(1);
    pictures->addWidget(introSizedPicture(AssetsConstants::imgIntro1, QStringLiteral("introPicture1"), 140, 196, columnHost));
    auto* stacked = new QVBoxLayout;
    // The gap makes the two columns equally high: 93 + 10 + 93 = 196, the height of the tall
    // picture. Change one of these numbers and the others have to follow.
    stacked->setSpacing(intro::units(10));
    stacked->addWidget(introSizedPicture(AssetsConstants::imgIntro2, QStringLiteral("introPicture2"), 140, 93, columnHost));
    stacked->addWidget(introSizedPicture(AssetsConstants::imgIntro3, QStringLiteral("introPicture3"), 140, 93, columnHost));
    pictures->addLayout(stacked);
    pictures->addStretch(1);
    column->addLayout(pictures);
    column->addSpacing(intro::units(28));

    // The heading, the sub-heading and the country box.
    auto* form = new QVBoxLayout;
    form->setContentsMargins(intro::units(25), 0, intro::units(25), 0);
    form->setSpacing(0);
    form->addWidget(intro::text(
        QStringLiteral("selectCountryHeading"), TranslationKeys::textSelectCountryHeading(),
        [] {
            return TextStyle{AppColors::instance().shade900, 700, customSizeScaler(22)};
        },
        Qt::AlignHCenter, columnHost));
    form->addSpacing(intro::units(10));
    form->addWidget(intro::text(
        QStringLiteral("selectCountrySubHeading"), TranslationKeys::textSelectCountrySubHeading(),
        [] {
            return TextStyle{AppColors::instance().shade600, 400, customSizeScaler(14)};
        },
        Qt::AlignHCenter, columnHost));
    form->addSpacing(intro::units(40));
    // This pointer turns null when the view is destroyed, so a late call of the box's handler does
    // nothing instead of reaching into a deleted view.
    QPointer<AppIntroSelectCountryS2View> self(this);
    auto* box = new IntroCountryBox(
        m_controller,
        [self] {
            if (self)
                openIntroCountryPicker(self->m_controller, self);
        },
        columnHost);
    form->addWidget(box);
    form->addSpacing(intro::units(10));
    column->addLayout(form);
    // Takes the spare height below the country box, so the content stays at the top on a tall
    // screen.
    column->addStretch(1);

    // The footer: "Continue", always enabled.
    auto* footerHost = new QWidget(this);
    auto* footerCentring = new QHBoxLayout(footerHost);
    footerCentring->setContentsMargins(intro::units(10), intro::units(8), intro::units(10), intro::units(6));
    // The button sits in the footer, outside the canvas, and so stays visible while the content
    // scrolls.
    QWidget* continueButton = activeButton(TranslationKeys::textContinue(), footerHost);
    continueButton->setObjectName(QStringLiteral("continueButton"));
    continueButton->setMaximumWidth(intro::units(intro::kColumnMaxWidth));
    // The handler holds the shared controller, not the view. It is attached once activeButton()
    // has returned, when the child widgets it filters are there.
    new IntroContinueTap(continueButton, [c = m_controller] { c->continueToOnboarding(); });
    footerCentring->addWidget(continueButton);

    auto* outer = kit::flatLayout<QVBoxLayout>(this, 0);
    // The stretch gives the scroller all the height the footer does not need.
    outer->addWidget(intro::scroller(canvas, this), 1);
    outer->addWidget(footerHost);
}

QWidget* AppIntroSelectCountryS2View::page(const fw::RouteContext& ctx)
{
    // The view comes back without a parent, and placing it is up to the caller. The controller is
    // looked up in the route's context, not created here.
    return new AppIntroSelectCountryS2View(ctx.find<AppIntroSelectCountryS2Controller>());
}
