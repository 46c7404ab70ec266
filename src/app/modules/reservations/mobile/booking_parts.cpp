#include "app/modules/reservations/mobile/booking_parts.h"

#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/layout/listing_page.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace booking_parts {

using theme::TextRole;
namespace card = kit::listing_card;

QString money(int64_t amount)
{
    return AppUtils::getAmountWithCurrency(QString::number(amount));
}

QString orDash(const QString& text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("\u2014") : text;
}

QHBoxLayout* infoRow(const QString& label, const QString& value, QWidget* parent, const QString& name, const QString& subtitle)
{
    auto* h = new QHBoxLayout;
    QLabel* l = card::muted(label, TextRole::Label, parent);
    l->setWordWrap(true);
    if (subtitle.isEmpty()) {
        h->addWidget(l, 1);
    } else {
        auto* labels = new QVBoxLayout;
        labels->setSpacing(0);
        labels->addWidget(l);
        QLabel* under = card::muted(subtitle, TextRole::Caption, parent);
        if (!name.isEmpty())
            under->setObjectName(name + QStringLiteral("Subtitle"));
        labels->addWidget(under);
        h->addLayout(labels, 1);
    }
    QLabel* v = card::text(orDash(value), TextRole::Body, parent);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setWordWrap(true);
    if (!name.isEmpty())
        v->setObjectName(name);
    h->addWidget(v, 2);
    return h;
}

QFrame* infoCard(const QString& title, QWidget* parent, QVBoxLayout** body, const QString& name)
{
    QFrame* box = card::plain(parent);
    box->setObjectName(name);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xl);
    if (!title.isEmpty()) {
        QLabel* heading = card::text(title, TextRole::BodyStrong, box);
        heading->setWordWrap(true);
        v->addWidget(heading);
    }
    *body = v;
    return box;
}

Frame frame(const QString& objectName, const QString& title, const QString& subtitle, std::function<void()> onBack,
            QWidget* parent)
{
    Frame f;
    f.page = new QWidget(parent);
    f.page->setObjectName(objectName);
    auto* root = new QVBoxLayout(f.page);
    root->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    auto* bar = new QHBoxLayout;
    if (onBack) {
        auto* back = new QPushButton(QStringLiteral("‹"), f.page);
        back->setObjectName(objectName + QStringLiteral("Back"));
        back->setFlat(true);
        QObject::connect(back, &QPushButton::clicked, f.page, std::move(onBack));
        bar->addWidget(back);
    }
    auto* titles = new QVBoxLayout;
    QLabel* t = card::text(title, TextRole::PageTitle, f.page);
    t->setObjectName(objectName + QStringLiteral("Title"));
    titles->addWidget(t);
    if (!subtitle.isEmpty())
        titles->addWidget(card::muted(subtitle, TextRole::Label, f.page));
    bar->addLayout(titles, 1);
    f.bar = bar;
    root->addLayout(bar);
    auto* content = new QWidget(f.page);
    f.body = new QVBoxLayout(content);
    f.body->setSpacing(theme::space::xl);
    auto* scroll = new QScrollArea(f.page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    root->addWidget(scroll, 1);
    f.footer = new QVBoxLayout;
    root->addLayout(f.footer);
    return f;
}

} // namespace booking_parts
