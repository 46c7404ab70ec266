/*
 * Builds the editor page: an app bar with reload, force logout and save, above a body that shows a
 * skeleton while loading and then the sidebar beside the panel of the selected section. Widgets
 * hold no configuration of their own: they read it from the controller when built and hand each
 * edit back to it. Three nested regions rebuild their part when the values they watch change: the
 * body on loading, the sidebar on selection or content revision, the panel on content revision
 * alone. The page keeps the controller alive for the callbacks that hold its plain pointer.
 */
#include "app/modules/web/admin/manage_app_config/views/manage_app_config_view.h"

#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/base/json/json_write.h"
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
#include <QtWidgets/QToolButton>

#include <boost/json.hpp>

#include <algorithm>

namespace manage_app_config_view {
namespace {

using Controller = ManageAppConfigController;

using kit::listing_card::wrappedText;

// Plain text is forced because a label would otherwise detect markup by itself, and a text holding
// tags would be rendered instead of shown.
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
    // The stretch gives the texts all the spare width, which pushes the actions to the right edge.
    row->addLayout(texts, 1);
    for (QWidget* w : trailing) {
        // Callers create the actions without a parent; from here on the header owns them.
        w->setParent(header);
        row->addWidget(w, 0, Qt::AlignTop);
    }
    return header;
}

// A band led by an icon: the accent tint with `icon` in the accent colour, or, for an error, a red
// outline with the error mark and the text in red.
QFrame* banner(const QString& text, const QString& name, QWidget* parent, bool error = false, MaterialIcon icon = MaterialIcon::info)
{
    // One colour serves both the tint and the mark. With `error` set the given `icon` is ignored
    // in favour of the error mark.
    const QColor ink = error ? badgeToneColour(BadgeTone::danger) : AppColors::primary();
    QFrame* band = error ? kit::listing_card::outlined(true, parent) : kit::listing_card::tinted(colourAtOpacity(ink, 0.08), parent);
    band->setObjectName(name);
    auto* row = new QHBoxLayout(band);
    auto* mark = new kitcards::GlyphIcon(error ? MaterialIcon::error : icon, 18, {ink, ink}, band);
    // The parts are named after the band: "appConfigJsonStatus" gives "appConfigJsonStatusIcon"
    // and "appConfigJsonStatusText".
    mark->setObjectName(name + QStringLiteral("Icon"));
    row->addWidget(mark, 0, Qt::AlignTop);
    QLabel* label = error ? wrappedText(text, theme::TextRole::Body, band, name + QStringLiteral("Text"))
                          : muted(text, band, name + QStringLiteral("Text"));
    if (error) {
        // Works on a copy of the label's palette, so only the text colour changes and the other
        // roles keep their values.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, badgeToneColour(BadgeTone::danger));
        label->setPalette(palette);
    }
    row->addWidget(label, 1);
    return band;
}

// Shows values read once, while it is built; a new version code or status appears when the region
// around it is rebuilt.
QWidget* generalPanel(Controller* c, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* column = kit::flatLayout<QVBoxLayout>(panel, theme::space::l);
    column->addWidget(sectionHeader(QStringLiteral("General Settings"), QStringLiteral("Configuration version and database status."),
                                    {}, panel));
    column->addWidget(wrappedText(QStringLiteral("Version Code"), theme::TextRole::Label, panel));
    QFrame* box = kit::listing_card::plain(panel);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->addWidget(new kitcards::GlyphIcon(MaterialIcon(0xe9ef), 18, kit::formMutedInk(), box)); // tag
    boxRow->addWidget(wrappedText(QString::number(c->config.configRevision), theme::TextRole::BodyStrong, box,
                           QStringLiteral("appConfigVersionCode")),
                      1);
    QLabel* readOnly = kit::listing_card::tonePill(QStringLiteral("Read only"), BadgeTone::neutral, box);
    readOnly->setObjectName(QStringLiteral("appConfigReadOnly"));
    boxRow->addWidget(readOnly);
    column->addWidget(box);
    column->addWidget(muted(QStringLiteral("Increments automatically on each save (resets to 10 after 10,000)."), panel));
    column->addWidget(banner(c->configExists
                                 ? QStringLiteral("Configuration loaded from database. Saving will update the existing record.")
                                 : QStringLiteral("No configuration found in database. Defaults from the app are shown. Save will "
                                                  "create the record."),
                             QStringLiteral("appConfigStatusBanner"), panel));
    // Takes up the spare height, so the contents stay together at the top.
    column->addStretch(1);
    return panel;
}

// Both buttons work on the text the controller holds, not on the editor widget. That is the same
// text, because each change in the editor is passed to the controller at once.
QWidget* jsonPanel(Controller* c, const AppConfigSectionDef& section, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* column = kit::flatLayout<QVBoxLayout>(panel, theme::space::m);
    auto* format = new QPushButton(QStringLiteral("Format"));
    format->setObjectName(QStringLiteral("appConfigFormat"));
    format->setIcon(QIcon(materialicons::pixmap(MaterialIcon(0xe663), 18, AppColors::primary(), 2.0))); // auto_fix_high
    auto* validate = new QPushButton(QStringLiteral("Validate"));
    validate->setObjectName(QStringLiteral("appConfigValidate"));
    validate->setIcon(QIcon(materialicons::pixmap(MaterialIcon::checkCircleOutline, 18, AppColors::primary(), 2.0)));
    // The callbacks outlive `section`, which is a local of the region that builds the panel, so
    // they carry their own copy of the key.
    const QString key = section.key;
    QObject::connect(format, &QPushButton::clicked, panel, [c, key] { c->formatJsonSection(key); });
    // The result is dropped here: the banner takes its message from `jsonErrors` when the panel is
    // next built.
    QObject::connect(validate, &QPushButton::clicked, panel, [c, key] { (void)c->applyJsonSection(key); });
    column->addWidget(sectionHeader(section.title, section.subtitle, {format, validate}, panel));
    // A copy of the errors, so the iterator found in it stays valid while the banner is made.
    const auto errors = c->jsonErrors.value();
    const auto error = errors.find(key);
    column->addWidget(error == errors.end()
                          ? banner(QStringLiteral("Edit JSON below. Use Format to prettify and Validate before saving."),
                                   QStringLiteral("appConfigJsonStatus"), panel, false, MaterialIcon(0xe86f)) // code
                          : banner(error->second, QStringLiteral("appConfigJsonStatus"), panel, true));
    auto* editor = new QPlainTextEdit(panel);
    editor->setObjectName(QStringLiteral("appConfigJsonEditor"));
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setPlaceholderText(QStringLiteral("{ ... }"));
    // Filled before textChanged is connected; the other way round, merely opening the section
    // would be reported to the controller as an edit.
    editor->setPlainText(c->jsonText(key));
    // Room for 24 lines in the fixed-width font: with a line spacing of 16 pixels, at least 384
    // pixels.
    editor->setMinimumHeight(24 * editor->fontMetrics().lineSpacing());
    QObject::connect(editor, &QPlainTextEdit::textChanged, panel,
                     [c, key, editor] { c->setJsonText(key, editor->toPlainText()); });
    column->addWidget(editor, 1);
    return panel;
}

// Turns a stored value into text for an input: null gives an empty text, a string its characters
// without quotes, and anything else its JSON text, so 12 gives "12" and true gives "true".
QString textOf(const boost::json::value& value)
{
    if (value.is_null())
        return QString();
    if (value.is_string())
        return QString::fromUtf8(value.get_string().data(), int(value.get_string().size()));
    return QString::fromStdString(boost::json::serialize(value));
}

// A text input of a card, bound to a field the input owns: every edit of the user goes to
// `edited`, and the text is never refreshed from the record while the card lives.
QWidget* cardInput(const QString& name, const QString& label, const QString& hint, const QString& text, int lines,
                   std::function<void(const QString&)> edited, QWidget* parent)
{
    // The input refers to this field rather than copying it, so the field has to live as long as
    // the input does; the holding call below ties the two together.
    auto field = std::make_shared<fw::FormField>(text);
    kit::TextInputOptions o;
    o.name = name;
    o.labelText = label;
    o.hintText = hint;
    // Equal limits fix the height of the input at `lines` lines.
    o.minLines = lines;
    o.maxLines = lines;
    o.onChanged = std::move(edited);
    auto* input = new kit::TextInputField(*field, std::move(o), parent);
    kit::holding(input, field);
    return input;
}

// The parent may be null for a chip handed to sectionHeader, which adopts it. The button is also
// the context of the connection, so `run` goes when the button does.
QPushButton* chip(const QString& text, const QString& name, std::function<void()> run, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    QObject::connect(button, &QPushButton::clicked, button, std::move(run));
    return button;
}

QToolButton* removeButton(const QString& name, const QString& tip, std::function<void()> run, QWidget* parent)
{
    return kit::iconToolButton(MaterialIcon::deleteOutline, 20, badgeToneColour(BadgeTone::danger), name, tip, std::move(run),
                               parent);
}

QWidget* switchTile(const QString& title, const QString& subtitle, bool on, const QString& name, std::function<void(bool)> changed,
                    QWidget* parent)
{
    auto* tile = new SwitchTile(title, subtitle, on, std::move(changed), parent);
    tile->setObjectName(name);
    tile->setBoxed(true);
    tile->setSwitchAtEnd(true);
    return tile;
}

QWidget* centredLine(const QString& text, const QString& name, QWidget* parent)
{
    QLabel* line = muted(text, parent, name);
    line->setAlignment(Qt::AlignCenter);
    return line;
}

// The one-time password switch of every role in the configuration, roles in ascending order.
QWidget* otpPanel(Controller* c, QWidget* parent)
{
    // The set of roles is fixed while the panel is built; a role added to the configuration later
    // gets its switch at the next rebuild.
    auto* panel = new QWidget(parent);
    auto* column = kit::flatLayout<QVBoxLayout>(panel, theme::space::m);
    std::vector<QString> roles;
    for (const auto& entry : c->config.oneTimePasswordConfig.get())
        roles.push_back(QString::fromUtf8(entry.key().data(), int(entry.key().size())));
    std::sort(roles.begin(), roles.end());
    // Walks its own copy of the names, not the configuration object, because setOtpForRole is
    // called for that same configuration during the loop. Each role goes through the setter that
    // its single switch uses.
    const auto setAll = [c, roles](bool on) {
        for (const QString& role : roles)
            c->setOtpForRole(role, on);
    };
    column->addWidget(sectionHeader(QStringLiteral("OTP Settings"), QStringLiteral("Enable or disable OTP verification per user role."),
                                    {chip(QStringLiteral("Enable all"), QStringLiteral("appConfigOtpEnableAll"), [setAll] { setAll(true); }, nullptr),
                                     chip(QStringLiteral("Disable all"), QStringLiteral("appConfigOtpDisableAll"), [setAll] { setAll(false); }, nullptr)},
                                    panel));
    for (const QString& role : roles) {
        const auto* value = c->config.oneTimePasswordConfig.get().if_contains(role.toStdString());
        // A value that is missing or not a boolean shows as off.
        const bool on = value && value->is_bool() && value->get_bool();
        // Only the title is made readable: a role "shop_owner" is shown as "shop owner", while the
        // widget's name and the callback keep the stored spelling.
        column->addWidget(switchTile(QString(role).replace(u'_', u' '), QStringLiteral("Require OTP on login for this role"), on,
                                     QStringLiteral("appConfigOtp_") + role, [c, role](bool next) { c->setOtpForRole(role, next); },
                                     panel));
    }
    column->addStretch(1);
    return panel;
}

// `index` is the position in the stored array and is what the callbacks send; the pill shows it
// counted from 1. Removing a slide shifts those behind it, so cards built earlier hold stale
// positions until the panel is rebuilt.
QWidget* slideCard(Controller* c, int index, const boost::json::object& slide, QWidget* parent)
{
    QFrame* card = kit::listing_card::plain(parent);
    card->setObjectName(QStringLiteral("appConfigSlide_%1").arg(index));
    auto* column = new QVBoxLayout(card);
    column->setSpacing(theme::space::m);
    auto* head = new QHBoxLayout;
    head->addWidget(kit::listing_card::pill(QStringLiteral("Slide %1").arg(index + 1), colourAtOpacity(AppColors::primary(), 0.12),
                                            AppColors::primary(), card),
                    0, Qt::AlignLeft);
    head->addStretch(1);
    head->addWidget(kit::withToolTip(removeButton(QStringLiteral("appConfigSlideRemove_%1").arg(index), QStringLiteral("Remove slide"),
                                                  [c, index] { c->removeOnboardingSlide(index); }, card)));
    column->addLayout(head);
    // Refers to `slide` and is called only while the card is being built. A missing member gives
    // an empty input.
    const auto valueOf = [&slide](const char* key) {
        const auto* v = slide.if_contains(key);
        return v ? textOf(*v) : QString();
    };
    // Makes the handler for one member. The handler outlives this function, so it copies the index
    // and key and never touches `slide`.
    const auto field = [c, index](const QString& key) {
        return [c, index, key](const QString& text) { c->updateOnboardingField(index, key, text, false); };
    };
    column->addWidget(cardInput(QStringLiteral("appConfigSlideTitle_%1").arg(index), QStringLiteral("Title"), QStringLiteral("Slide title"),
                                valueOf("title"), 1, field(QStringLiteral("title")), card));
    column->addWidget(cardInput(QStringLiteral("appConfigSlideDescription_%1").arg(index), QStringLiteral("Description"),
                                QStringLiteral("Short description"), valueOf("description"), 2, field(QStringLiteral("description")), card));
    column->addWidget(cardInput(QStringLiteral("appConfigSlideIcon_%1").arg(index), QStringLiteral("Image URL"), QStringLiteral("https://..."),
                                valueOf("icon"), 1, field(QStringLiteral("icon")), card));
    return card;
}

QWidget* onboardingPanel(Controller* c, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* column = kit::flatLayout<QVBoxLayout>(panel, theme::space::m);
    column->addWidget(sectionHeader(QStringLiteral("Onboarding Slides"), QStringLiteral("Configure welcome carousel shown to new users."),
                                    {chip(QStringLiteral("Add Slide"), QStringLiteral("appConfigAddSlide"), [c] { c->addOnboardingSlide(); }, nullptr)},
                                    panel));
    const boost::json::array& slides = c->config.onBoardingData.get();
    // The hint joins the header instead of replacing it, so the button that adds the first slide
    // stays in reach.
    if (slides.empty()) {
        auto* carousel = new kitcards::GlyphIcon(MaterialIcon(0xe8eb), 48, kit::formMutedInk(), panel);
        column->addWidget(carousel, 0, Qt::AlignHCenter);
        column->addWidget(centredLine(QStringLiteral("No onboarding slides. Click Add Slide to create one."),
                                      QStringLiteral("appConfigNoSlides"), panel));
    }
    // An entry that is not an object gets no card but keeps its place in the count: with such an
    // entry in the middle of three, the cards read "Slide 1" and "Slide 3", and their callbacks
    // still reach the right entries.
    for (size_t i = 0; i < slides.size(); ++i)
        if (slides[i].is_object())
            column->addWidget(slideCard(c, int(i), slides[i].get_object(), panel));
    column->addStretch(1);
    return panel;
}

// The cells follow from the item itself: each member gets one, and the type of its stored value
// picks a switch, a number input or a text input. Lists with different members therefore need no
// code of their own.
QWidget* listItemCard(Controller* c, const QString& key, int index, const boost::json::object& item, QWidget* parent)
{
    QFrame* card = kit::listing_card::plain(parent);
    card->setObjectName(QStringLiteral("appConfigItem_%1").arg(index));
    auto* column = new QVBoxLayout(card);
    auto* head = new QHBoxLayout;
    head->addWidget(wrappedText(QStringLiteral("Item %1").arg(index + 1), theme::TextRole::BodyStrong, card), 1);
    head->addWidget(removeButton(QStringLiteral("appConfigItemRemove_%1").arg(index), QStringLiteral("Remove item"),
                                 [c, key, index] { c->removeListItem(key, index); }, card));
    column->addLayout(head);
    auto* cells = new QWidget(card);
    auto* flow = new kitcards::FlowLayout(theme::space::l, theme::space::l, cells);
    // The names are copied and sorted so that the cells keep one order, whatever order the members
    // have in the stored object.
    std::vector<std::string> fields;
    for (const auto& entry : item)
        fields.emplace_back(entry.key());
    std::sort(fields.begin(), fields.end());
    for (const std::string& f : fields) {
        const QString field = QString::fromStdString(f);
        const boost::json::value& value = item.at(f);
        // The member name makes the cell's name unique within the item: the "name" cell of the
        // third item is "appConfigItem_2_name".
        const QString name = QStringLiteral("appConfigItem_%1_").arg(index) + field;
        QWidget* cell = nullptr;
        if (value.is_bool()) {
            cell = switchTile(field, QString(), value.get_bool(), name,
                              [c, key, index, field](bool on) { c->updateListItemField(key, index, field, on); }, cells);
        } else if (value.is_number()) {
            // A text that is no number stores 0 while the field keeps what was typed.
            cell = cardInput(name, field, field, textOf(value), 1,
                             [c, key, index, field](const QString& text) {
                                 bool ok = false;
                                 // Reads the text with a decimal point whatever the system's
                                 // locale: " 12 " gives 12 and "2.5" gives 2.5, while an empty
                                 // text or "2,5" is no number.
                                 const double number = text.trimmed().toDouble(&ok);
                                 // The fallback is a number too, so the member keeps its type and
                                 // gets a number input again at the next rebuild.
                                 boost::json::value stored = ok ? boost::json::value(number) : boost::json::value(std::int64_t(0));
                                 // A whole number is stored as a JSON integer instead of a
                                 // floating-point value: "12" and "12.0" both store the integer
                                 // 12, while "2.5" stays as parsed.
                                 if (ok && number == double(std::int64_t(number)))
                                     stored = std::int64_t(number);
                                 // Typed edits pass false as the last argument, here and in the
                                 // text cells, whereas the switch leaves it at its default. The
                                 // input already shows what was typed.
                                 c->updateListItemField(key, index, field, stored, false);
                             },
                             cells);
        } else {
            cell = cardInput(name, field, field, textOf(value), 1,
                             [c, key, index, field](const QString& text) {
                                 c->updateListItemField(key, index, field, jsonio::str(text), false);
                             },
                             cells);
        }
        // One width for all kinds of cell, so that they line up in columns when the flow layout
        // wraps them.
        cell->setFixedWidth(280);
        flow->addWidget(cell);
    }
    column->addWidget(cells);
    return card;
}

// One panel serves each section of the dynamicList type. The key alone tells the controller which
// list to show, extend or shorten, so it is copied into the callbacks.
QWidget* dynamicListPanel(Controller* c, const AppConfigSectionDef& section, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* column = kit::flatLayout<QVBoxLayout>(panel, theme::space::m);
    const QString key = section.key;
    column->addWidget(sectionHeader(section.title, section.subtitle,
                                    {chip(QStringLiteral("Add Item"), QStringLiteral("appConfigAddItem"), [c, key] { c->addListItem(key); }, nullptr)},
                                    panel));
    // The list is held here while the cards are built, since each card reads its item by
    // reference. Callbacks keep only the key and the index.
    const jsonio::JsonList items = c->listForSection(key);
    if (items.empty())
        column->addWidget(centredLine(QStringLiteral("No items yet. Click Add Item to create one."), QStringLiteral("appConfigNoItems"), panel));
    for (size_t i = 0; i < items.size(); ++i)
        if (items.get()[i].is_object())
            column->addWidget(listItemCard(c, key, int(i), items.get()[i].get_object(), panel));
    column->addStretch(1);
    return panel;
}

// The skeleton of the editor while the configuration loads: the sections' card and a General
// panel, in the layout they will take.
QWidget* loadingShimmer(QWidget* parent)
{
    auto* skeleton = new QWidget(parent);
    skeleton->setObjectName(QStringLiteral("appConfigLoadingShimmer"));
    auto* row = new QHBoxLayout(skeleton);
    // The margins, the spacing and the width of the side card repeat those of the loaded page, so
    // nothing shifts when the real content takes over. Change them together.
    row->setContentsMargins(15, 0, 15, 0);
    row->setSpacing(20);
    QFrame* side = kit::listing_card::plain(skeleton);
    side->setFixedWidth(300);
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->addWidget(new ShimmerBox(180, 18, 4, side));
    sideColumn->addWidget(new ShimmerBox(140, 12, 4, side));
    auto* divider = new QFrame(side);
    divider->setFrameShape(QFrame::HLine);
    sideColumn->addWidget(divider);
    // One line for each sidebar entry, 14 with the present table. The first is drawn as a card to
    // stand for the selected section.
    for (size_t i = 0; i < AppConfigSections::sidebar().size(); ++i) {
        QFrame* entry = i == 0 ? kit::listing_card::plain(side) : new QFrame(side);
        auto* line = new QHBoxLayout(entry);
        line->setContentsMargins(8, 6, 8, 6);
        line->addWidget(new ShimmerBox(20, 20, 4, entry));
        line->addWidget(new ShimmerBox(0, 12, 4, entry), 1);
        sideColumn->addWidget(entry);
    }
    sideColumn->addStretch(1);
    row->addWidget(side);
    QFrame* content = kit::listing_card::plain(skeleton);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(24, 24, 24, 24);
    contentColumn->setSpacing(theme::space::l);
    contentColumn->addWidget(new ShimmerBox(220, 22, 4, content));
    contentColumn->addWidget(new ShimmerBox(320, 12, 4, content));
    contentColumn->addWidget(new ShimmerBox(100, 12, 4, content));
    contentColumn->addWidget(new ShimmerBox(0, 48, 8, content));
    QFrame* info = kit::listing_card::plain(content);
    auto* infoRow = new QHBoxLayout(info);
    infoRow->addWidget(new ShimmerBox(20, 20, 4, info), 0, Qt::AlignTop);
    auto* bars = new QVBoxLayout;
    bars->addWidget(new ShimmerBox(0, 12, 4, info));
    bars->addWidget(new ShimmerBox(240, 12, 4, info));
    infoRow->addLayout(bars, 1);
    contentColumn->addWidget(info);
    contentColumn->addStretch(1);
    row->addWidget(content, 1);
    return skeleton;
}

QWidget* sidebar(Controller* c, QWidget* parent)
{
    QFrame* card = kit::listing_card::plain(parent);
    card->setObjectName(QStringLiteral("appConfigSidebar"));
    card->setFixedWidth(300);
    auto* column = new QVBoxLayout(card);
    column->addWidget(wrappedText(QStringLiteral("Configuration Sections"), theme::TextRole::BodyStrong, card));
    column->addWidget(muted(QStringLiteral("Select a section to edit"), card));
    // Only the entries are inside the region; the card and its two headings are built once and
    // stay through a change of selection.
    auto* entries = new fw::Region(
        [c](QVBoxLayout* into) {
            const auto sections = AppConfigSections::sidebar();
            for (size_t i = 0; i < sections.size(); ++i) {
                auto* entry = new QPushButton(sections[i].title);
                entry->setObjectName(QStringLiteral("appConfigSection_") + sections[i].key);
                entry->setCheckable(true);
                // The selection is a position in the sidebar's list, which leaves out hidden
                // sections, and not a position in the whole table.
                entry->setChecked(int(i) == c->selectedSectionIndex.value());
                if (sections[i].icon != 0) {
                    const QColor tint = entry->isChecked() ? AppColors::primary() : AppColors::instance().shade800;
                    // Drawn at the pixel ratio of the button so that the icon stays sharp on a
                    // dense screen.
                    entry->setIcon(QIcon(materialicons::pixmap(static_cast<MaterialIcon>(sections[i].icon), 20, tint,
                                                               entry->devicePixelRatioF())));
                    entry->setIconSize(QSize(20, 20));
                }
                entry->setFlat(!entry->isChecked());
                entry->setFont(kitcards::cardFont(14, entry->isChecked() ? 600 : 400));
                // The chosen section: a tinted row with an outline, its icon and title in the accent colour.
                kitlooks::sectionEntry(entry, entry->isChecked());
                // A click only tells the controller. The tint, weight and checked state follow
                // from the rebuild when the selected index changes.
                QObject::connect(entry, &QPushButton::clicked, entry, [c, i] { c->selectSection(int(i)); });
                into->addWidget(entry);
            }
            into->addStretch(1);
        },
        card);
    // Both values are watched, so the entries are also drawn again when the content revision
    // changes under the same selection.
    entries->watch(c->selectedSectionIndex).watch(c->contentRevision);
    auto* scroll = new QScrollArea(card);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(entries);
    column->addWidget(scroll, 1);
    return card;
}

} // namespace

// Picks the panel by type. The switch has no default, so a compiler that checks enum switches can
// point out a newly added type that has no panel.
QWidget* sectionPanel(ManageAppConfigController* c, const AppConfigSectionDef& section, QWidget* parent)
{
    switch (section.type) {
    case AppConfigSectionType::general: return generalPanel(c, parent);
    case AppConfigSectionType::boolMap: return otpPanel(c, parent);
    case AppConfigSectionType::onboarding: return onboardingPanel(c, parent);
    case AppConfigSectionType::dynamicList: return dynamicListPanel(c, section, parent);
    case AppConfigSectionType::json:
    case AppConfigSectionType::businessDashboardAccess: return jsonPanel(c, section, parent);
    case AppConfigSectionType::dropdownOptions: return app_config_panels::dropdownOptionsPanel(c, parent);
    case AppConfigSectionType::appUnitsEditor: return app_config_panels::unitsPanel(c, parent);
    case AppConfigSectionType::productCategoriesEditor: return app_config_panels::productCategoriesPanel(c, parent);
    }
    // Reached only by a value outside the enum, since each of its types returns above.
    return generalPanel(c, parent);
}

} // namespace manage_app_config_view

QWidget* manageAppConfigPage(const fw::RouteContext& ctx)
{
    using namespace manage_app_config_view;
    auto controller = ctx.find<ManageAppConfigController>();
    // The callbacks below capture this plain pointer. It stays valid because the page is given the
    // shared pointer in the last statement.
    Controller* c = controller.get();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ManageAppConfigView"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);

    // This pill and the other bar actions are made without a parent and are handed to the bar
    // through its options.
    auto* unsaved = kit::listing_card::pill(QStringLiteral("Unsaved"), colourAtOpacity(badgeToneColour(BadgeTone::primary), 0.15),
                                             badgeToneColour(BadgeTone::primary), nullptr);
    unsaved->setObjectName(QStringLiteral("appConfigUnsaved"));
    // Reloading, saving and going back are asynchronous, so each click starts a task under its own
    // name and returns to the event loop at once.
    QToolButton* reload = kit::withToolTip(kit::iconToolButton(
        MaterialIcon::refresh, 22, AppColors::primary(), QStringLiteral("appConfigReload"), QStringLiteral("Reload from server"),
        [c] { fw::spawn(c->reloadFromServer(), QStringLiteral("appConfig.reload")); }));
    auto* forceLogout = new SwitchTile(QStringLiteral("Force Logout"), QString(), c->forceLogoutEnabled.value(),
                                       [c](bool on) { c->setForceLogout(on); });
    forceLogout->setObjectName(QStringLiteral("appConfigForceLogout"));
    forceLogout->setCompact(true);
    CustomButtonOptions saveOptions;
    // A flag of the page's own, since the button has to look busy for two separate states of the
    // controller, saving and loading.
    saveOptions.isLoading = std::make_shared<fw::Rx<bool>>(false);
    saveOptions.expandWidth = false;
    saveOptions.buttonPadding = QMargins(16, 0, 16, 0);
    saveOptions.icon = QIcon(materialicons::pixmap(MaterialIcon::save, 36, Qt::white, 2.0));
    auto* save = new CustomButtonNew(QStringLiteral("Save All"), [c] { fw::spawn(c->saveConfig(), QStringLiteral("appConfig.save")); },
                                     saveOptions);
    save->setObjectName(QStringLiteral("appConfigSaveAll"));
    CustomAppBarOptions barOptions;
    barOptions.actions = {unsaved, reload, forceLogout, save};
    auto* bar = new CustomAppBarCustom([c] { fw::spawn(c->handleBackClicked(), QStringLiteral("appConfig.back")); },
                                       QStringLiteral("App Configuration"), barOptions, page);
    column->addWidget(bar);

    // The bar follows the editor's flags.
    auto busy = saveOptions.isLoading;
    // Sets the whole bar from the current flags, whichever of them changed, so the order in which
    // the changes arrive does not matter.
    auto follow = [c, unsaved, forceLogout, save, busy, bar] {
        unsaved->setVisible(c->hasUnsavedChanges.value());
        // The switch is hidden during loading and locked during saving, so it cannot be flipped
        // while either is under way.
        forceLogout->setVisible(!c->isLoading.value());
        forceLogout->setDisabled(c->isSaving.value());
        // Brings the tile back in line with the controller, for example after a reload has changed
        // the value.
        forceLogout->setValue(c->forceLogoutEnabled.value());
        busy->set(c->isSaving.value() || c->isLoading.value());
        // The bar's strip takes the width its shown actions need.
        bar->actionStrip()->widget()->adjustSize();
        bar->actionStrip()->updateGeometry();
    };
    // The subscriptions live in a bag held by the page. Their callbacks use widgets of the bar, so
    // they must not last longer than the page.
    auto held = std::make_shared<fw::SubscriptionBag>();
    *held += c->hasUnsavedChanges.subscribe([follow](bool) { follow(); });
    *held += c->isLoading.subscribe([follow](bool) { follow(); });
    *held += c->isSaving.subscribe([follow](bool) { follow(); });
    *held += c->forceLogoutEnabled.subscribe([follow](bool) { follow(); });
    kit::holding(page, held);
    // Sets the starting state; the bar would otherwise show its defaults until one of the flags
    // changed.
    follow();

    auto* body = new fw::Region(
        [c](QVBoxLayout* into) {
            QWidget* holder = into->parentWidget();
            // During loading neither the sidebar nor a panel exists, so none of their callbacks
            // can reach the configuration while it is being replaced.
            if (c->isLoading.value()) {
                into->addWidget(loadingShimmer(holder), 1);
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
            // A region of its own, so that a change of content redraws the panel and leaves the
            // frame around it in place.
            auto* panel = new fw::Region(
                [c](QVBoxLayout* inner) {
                    // A copy, which lasts only for this build; panels that need the key later copy
                    // it from here.
                    const AppConfigSectionDef section = c->selectedSection();
                    QWidget* at = inner->parentWidget();
                    // The three list editors are added with a stretch and so fill the height of
                    // the content card. The other panels are added without one.
                    switch (section.type) {
                    case AppConfigSectionType::dropdownOptions:
                        inner->addWidget(app_config_panels::dropdownOptionsPanel(c, at), 1);
                        break;
                    case AppConfigSectionType::appUnitsEditor: inner->addWidget(app_config_panels::unitsPanel(c, at), 1); break;
                    case AppConfigSectionType::productCategoriesEditor:
                        inner->addWidget(app_config_panels::productCategoriesPanel(c, at), 1);
                        break;
                    default: inner->addWidget(sectionPanel(c, section, at));
                    }
                },
                content);
            // The selected index is not watched here: the panel shows a newly selected section
            // only when the content revision changes too.
            panel->watch(c->contentRevision);
            contentColumn->addWidget(panel, 1);
            row->addWidget(content, 1);
            into->addLayout(row, 1);
        },
        page);
    // Both the start and the end of loading rebuild the whole body, sidebar included, so no widget
    // made from the old configuration remains.
    body->watch(c->isLoading);
    column->addWidget(body, 1);
    return kit::holding(page, controller);
}
