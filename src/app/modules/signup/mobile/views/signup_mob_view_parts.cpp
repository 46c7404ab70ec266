#include "app/modules/signup/mobile/views/signup_mob_view_parts.h"
#include "app/custom_widgets/controls/themed_looks.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <cmath>

namespace signupmob {

namespace {

class SignupMobDivider final : public QWidget {
public:
    explicit SignupMobDivider(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("signupDivider"));
        setFixedHeight(1);
        kitlooks::followTheme(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), AppColors::instance().borderSoft);
    }

private:
};

} // namespace

int px(double size)
{
    return int(std::lround(customSizeScaler(size)));
}

CustomText* bodyText(const QString& objectName, const QString& text, QWidget* parent, Qt::Alignment align)
{
    CustomTextOptions options;
    options.liveStyle = [] { return TextStyle{AppColors::instance().shade600, 400, customSizeScaler(14)}; };
    options.textAlign = align;
    auto* label = new CustomText(text, std::move(options), parent);
    label->setObjectName(objectName);
    return label;
}

CustomText* linkText(const QString& objectName, const QString& text, std::function<void()> onTap, QWidget* parent)
{
    CustomTextOptions options;
    options.liveStyle = [] { return TextStyle{AppColors::primary(), 600, customSizeScaler(14)}; };
    options.onTap = std::move(onTap);
    auto* link = new CustomText(text, std::move(options), parent);
    link->setObjectName(objectName);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

QWidget* divider(QWidget* parent)
{
    return new SignupMobDivider(parent);
}

CustomButtonNew* primaryButton(const QString& objectName, const QString& label, std::function<void()> onTap, QWidget* parent)
{
    CustomButtonOptions options;
    options.buttonHeight = px(50);
    options.borderRadius = customSizeScaler(14);
    auto* button = new CustomButtonNew(label, std::move(onTap), std::move(options), parent);
    button->setObjectName(objectName);
    return button;
}

} // namespace signupmob
