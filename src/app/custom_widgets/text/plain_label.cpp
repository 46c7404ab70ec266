#include "app/custom_widgets/text/plain_label.h"

#include "app/theme/app_theme.h"
#include "app/theme/custom_font_style.h"
#include "framework/rx.h"

#include <QtWidgets/QLabel>

namespace kit {

namespace {
// Ties a subscription to the widget it updates.
class Follower : public QObject {
public:
    Follower(fw::Subscription s, QObject* owner) : QObject(owner), m_subscription(std::move(s)) {}

private:
    fw::Subscription m_subscription;
};
} // namespace

QLabel* errorNotice(const QString& name, const fw::Rx<QString>& text, QWidget* parent)
{
    QLabel* label = plainLabel(name, QString(), 13, QFont::Medium, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, appTheme().scheme.error);
    label->setPalette(palette);
    label->setAccessibleDescription(QStringLiteral("error"));
    const auto show = [label](const QString& now) {
        label->setText(now);
        label->setVisible(!now.trimmed().isEmpty());
    };
    show(text.value());
    new Follower(text.subscribe(show), label);
    return label;
}

QLabel* plainLabel(const QString& name, const QString& text, qreal designSize, int weight, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(TextStyle{QColor(), weight, customSizeScaler(designSize)}.font());
    label->setText(text);
    return label;
}

} // namespace kit
