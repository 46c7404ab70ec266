#include "app/modules/web/admin/manage_app_config/views/manage_app_config_view.h"

#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/layout/listing_card_wrapped_text.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/theme/material_icon.h"
#include "app/modules/web/admin/manage_app_config/controllers/manage_app_config_controller.h"
#include "app/modules/web/admin/manage_app_config/widgets/app_config_list_panels.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace manage_app_config_view {
namespace {

using Controller = ManageAppConfigController;

using kit::listing_card::wrappedText;

QLabel* muted(const QString& text, QWidget* parent, const QString& name = QString())
{
    QLabel* label = kit::listing_card::muted(text, theme::TextRole::Label, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// The title and subtitle of a panel, with the panel's actions at the right.
QWidget* sectionHeader(const QString& title, const QString& subtitle, std::vector<QWidget*> trailing, QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->addWidget(wrappedText(title, theme::TextRole::PageTitle, header, QStringLiteral("appConfigSectionTitle")));
    texts->addWidget(muted(subtitle, header));
    row->addLayout(texts, 1);
    for (QWidget* w : trailing) {
        w->setParent(header);
        row->addWidget(w, 0, Qt::AlignTop);
    }
    return header;
}

// A tinted band with an icon-like lead character and a text.
QFrame* banner(const QString& text, const QString& name, QWidget* parent, bool error = false)
{
    QFrame* band = kit::listing_card::plain(parent);
    band->setObjectName(name);
    auto* row = new QHBoxLayout(band);
    QLabel* label = error ? wrappedText(text, theme::TextRole::Body, band, name + QStringLiteral("Text"))
                          : muted(text, band, name + QStringLiteral("Text"));
    if (error) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, badgeToneColour(BadgeTone::danger));
        label->setPalette(palette);
    }
    row->addWidget(label, 1);
    return band;
}

QWidget* generalPanel(Controller* c, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* column = kit::flatLayout<QVBoxLayout>(panel, theme::space::l);
    column->addWidget(sectionHeader(QStringLiteral("General Settings"), QStringLiteral("Configuration version and database status."),
                                    {}, panel));
    column->addWidget(wrappedText(QStringLiteral("Version Code"), theme::TextRole::Label, panel));
    QFrame* box = kit::listing_card::plain(panel);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->addWidget(wrappedText(QString::number(c->config.configRevision), theme::TextRole::BodyStrong, box,
                           QStringLiteral("appConfigVersionCode")),
                      1);
    boxRow->addWidget(muted(QStringLiteral("Read only"), box));
    column->addWidget(box);
    column->addWidget(muted(QStringLiteral("Increments automatically on each save (resets to 10 after 10,000)."), panel));
    column->addWidget(banner(c->configExists
                                 ? QStringLiteral("Configuration loaded from database. Saving will update the existing record.")
                                 : QStringLiteral("No configuration found in database. Defaults from the app are shown. Save will "
                                                  "create the record."),
                             QStringLiteral("appConfigStatusBanner"), panel));
    column->addStretch(1);
    return panel;
}

QWidget* jsonPanel(Controller* c, const AppConfigSectionDef& section, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* column = kit::flatLayout<QVBoxLayout>(panel, theme::space::m);
    auto* format = new QPushButton(QStringLiteral("Format"));
    format->setObjectName(QStringLiteral("appConfigFormat"));
    auto* validate = new QPushButton(QStringLiteral("Validate"));
    validate->setObjectName(QStringLiteral("appConfigValidate"));
    const QString key = section.key;
    QObject::connect(format, &QPushButton::clicked, panel, [c, key] { c->formatJsonSection(key); });
    QObject::connect(validate, &QPushButton::clicked, panel, [c, key] { (void)c->applyJsonSection(key); });
    column->addWidget(sectionHeader(section.title, section.subtitle, {format, validate}, panel));
    const auto errors = c->jsonErrors.value();
    const auto error = errors.find(key);
    column->addWidget(error == errors.end()
                          ? banner(QStringLiteral("Edit JSON below. Use Format to prettify and Validate before saving."),
                                   QStringLiteral("appConfigJsonStatus"), panel)
                          : banner(error->second, QStringLiteral("appConfigJsonStatus"), panel, true));
    auto* editor = new QPlainTextEdit(panel);
    editor->setObjectName(QStringLiteral("appConfigJsonEditor"));
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setPlaceholderText(QStringLiteral("{ ... }"));
    editor->setPlainText(c->jsonText(key));
    editor->setMinimumHeight(24 * editor->fontMetrics().lineSpacing());
    QObject::connect(editor, &QPlainTextEdit::textChanged, panel,
                     [c, key, editor] { c->setJsonText(key, editor->toPlainText()); });
    column->addWidget(editor, 1);
    return panel;
}

QWidget* sidebar(Controller* c, QWidget* parent)
{
    QFrame* card = kit::listing_card::plain(parent);
    card->setObjectName(QStringLiteral("appConfigSidebar"));
    card->setFixedWidth(300);
    auto* column = new QVBoxLayout(card);
    column->addWidget(wrappedText(QStringLiteral("Configuration Sections"), theme::TextRole::BodyStrong, card));
    column->addWidget(muted(QStringLiteral("Select a section to edit"), card));
    auto* entries = new fw::Region(
        [c](QVBoxLayout* into) {
            const auto sections = AppConfigSections::sidebar();
            for (size_t i = 0; i < sections.size(); ++i) {
                auto* entry = new QPushButton(sections[i].title);
                entry->setObjectName(QStringLiteral("appConfigSection_") + sections[i].key);
                entry->setCheckable(true);
                entry->setChecked(int(i) == c->selectedSectionIndex.value());
                if (sections[i].icon != 0) {
                    const QColor tint = entry->isChecked() ? AppColors::primary() : AppColors::instance().shade800;
                    entry->setIcon(QIcon(materialicons::pixmap(static_cast<MaterialIcon>(sections[i].icon), 20, tint,
                                                               entry->devicePixelRatioF())));
                    entry->setIconSize(QSize(20, 20));
                }
                entry->setFlat(!entry->isChecked());
                entry->setFont(kitcards::cardFont(14, entry->isChecked() ? 600 : 400));
                QObject::connect(entry, &QPushButton::clicked, entry, [c, i] { c->selectSection(int(i)); });
                into->addWidget(entry);
            }
            into->addStretch(1);
        },
        card);
    entries->watch(c->selectedSectionIndex).watch(c->contentRevision);
    auto* scroll = new QScrollArea(card);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(entries);
    column->addWidget(scroll, 1);
    return card;
}

} // namespace
} // namespace manage_app_config_view

QWidget* manageAppConfigPage(const fw::RouteContext& ctx)
{
    using namespace manage_app_config_view;
    auto controller = ctx.find<ManageAppConfigController>();
    Controller* c = controller.get();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ManageAppConfigView"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);

    auto* unsaved = muted(QStringLiteral("Unsaved"), nullptr, QStringLiteral("appConfigUnsaved"));
    auto* reload = kit::refreshButton(QStringLiteral("Reload"),
                                      [c] { fw::spawn(c->reloadFromServer(), QStringLiteral("appConfig.reload")); });
    reload->setObjectName(QStringLiteral("appConfigReload"));
    reload->setToolTip(QStringLiteral("Reload from server"));
    auto* forceLogout = new SwitchTile(QStringLiteral("Force Logout"), QString(), c->forceLogoutEnabled.value(),
                                       [c](bool on) { c->setForceLogout(on); });
    forceLogout->setObjectName(QStringLiteral("appConfigForceLogout"));
    forceLogout->setCompact(true);
    CustomButtonOptions saveOptions;
    saveOptions.isLoading = std::make_shared<fw::Rx<bool>>(false);
    saveOptions.expandWidth = false;
    saveOptions.buttonPadding = QMargins(16, 0, 16, 0);
    auto* save = new CustomButtonNew(QStringLiteral("Save All"), [c] { fw::spawn(c->saveConfig(), QStringLiteral("appConfig.save")); },
                                     saveOptions);
    save->setObjectName(QStringLiteral("appConfigSaveAll"));
    column->addWidget(new CustomAppBarCustom([c] { fw::spawn(c->handleBackClicked(), QStringLiteral("appConfig.back")); },
                                             QStringLiteral("App Configuration"), CustomAppBarOptions{}, page));
    // The editor's actions on one row under the bar, at the right, where a wide title never hides
    // them.
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(15, 0, 15, theme::space::m);
    actions->setSpacing(theme::space::xl);
    actions->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{unsaved, reload, forceLogout, save}) {
        w->setParent(page);
        actions->addWidget(w, 0, Qt::AlignVCenter);
    }
    column->addLayout(actions);

    // The bar follows the editor's flags.
    auto busy = saveOptions.isLoading;
    auto follow = [c, unsaved, forceLogout, save, busy] {
        unsaved->setVisible(c->hasUnsavedChanges.value());
        forceLogout->setVisible(!c->isLoading.value());
        forceLogout->setDisabled(c->isSaving.value());
        forceLogout->setValue(c->forceLogoutEnabled.value());
        busy->set(c->isSaving.value() || c->isLoading.value());
        save->setVisible(c->canSave.value() || c->isLoading.value());
    };
    auto held = std::make_shared<fw::SubscriptionBag>();
    *held += c->hasUnsavedChanges.subscribe([follow](bool) { follow(); });
    *held += c->isLoading.subscribe([follow](bool) { follow(); });
    *held += c->isSaving.subscribe([follow](bool) { follow(); });
    *held += c->forceLogoutEnabled.subscribe([follow](bool) { follow(); });
    *held += c->canSave.subscribe([follow](bool) { follow(); });
    kit::holding(page, held);
    follow();

    auto* body = new fw::Region(
        [c](QVBoxLayout* into) {
            QWidget* holder = into->parentWidget();
            if (c->isLoading.value() && !c->canSave.value()) {
                into->addWidget(muted(QStringLiteral("Loading configuration…"), holder, QStringLiteral("appConfigLoading")));
                into->addStretch(1);
                return;
            }
            if (!c->canSave.value()) {
                into->addWidget(banner(QStringLiteral("The configuration could not be loaded. Reload to try again."),
                                       QStringLiteral("appConfigLoadFailed"), holder, true));
                into->addStretch(1);
                return;
            }
            auto* row = new QHBoxLayout;
            row->setContentsMargins(15, 0, 15, 0);
            row->setSpacing(20);
            row->addWidget(sidebar(c, holder));
            QFrame* content = kit::listing_card::plain(holder);
            content->setObjectName(QStringLiteral("appConfigContent"));
            auto* contentColumn = new QVBoxLayout(content);
            contentColumn->setContentsMargins(24, 24, 24, 24);
            auto* panel = new fw::Region(
                [c](QVBoxLayout* inner) {
                    const AppConfigSectionDef section = c->selectedSection();
                    QWidget* at = inner->parentWidget();
                    switch (section.type) {
                    case AppConfigSectionType::dropdownOptions:
                        inner->addWidget(app_config_panels::dropdownOptionsPanel(c, at), 1);
                        break;
                    case AppConfigSectionType::appUnitsEditor: inner->addWidget(app_config_panels::unitsPanel(c, at), 1); break;
                    case AppConfigSectionType::productCategoriesEditor:
                        inner->addWidget(app_config_panels::productCategoriesPanel(c, at), 1);
                        break;
                    default: inner->addWidget(section.isJson() ? jsonPanel(c, section, at) : generalPanel(c, at));
                    }
                },
                content);
            panel->watch(c->contentRevision);
            contentColumn->addWidget(panel, 1);
            row->addWidget(content, 1);
            into->addLayout(row, 1);
        },
        page);
    body->watch(c->isLoading).watch(c->canSave);
    column->addWidget(body, 1);
    return kit::holding(page, controller);
}
