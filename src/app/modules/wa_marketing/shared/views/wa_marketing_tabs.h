// The tabs of the WhatsApp marketing screen, each drawn from its controller's state and redrawn
// when what it reads changes. Shared by the screen's desktop and phone layouts.
#pragma once

#include <QtCore/QString>
#include <QtCore/qnamespace.h>

class QLabel;
class QWidget;
class WhatsAppMarketingController;

namespace fw {
class FormField;
}

namespace wa_marketing_view {

// A wrapping label of outside text (plain text), named when `name` is given.
QLabel* wrapped(QLabel* label, const QString& name = {});
// A section's heading.
QLabel* heading(const QString& text, QWidget* parent);
// A page that scrolls, holding `content`.
QWidget* scrolling(QWidget* content, const QString& name);
// The shell's soft one-pixel rule, across or down.
QWidget* divider(Qt::Orientation orientation);

QWidget* overviewTab(WhatsAppMarketingController* c);
// `wide`: the conversation list beside the thread; else one of them at a time.
QWidget* inboxTab(WhatsAppMarketingController* c, bool wide);
// `search`: the contact search field's text, kept by the screen.
QWidget* contactsTab(WhatsAppMarketingController* c, fw::FormField& search, bool wide);
QWidget* campaignsTab(WhatsAppMarketingController* c);
QWidget* templatesTab(WhatsAppMarketingController* c);
QWidget* automationTab(WhatsAppMarketingController* c);
QWidget* settingsTab(WhatsAppMarketingController* c);

} // namespace wa_marketing_view
