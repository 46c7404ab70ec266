#include "app/modules/settings/receipt_printers/shared/views/receipt_printer_settings_sheet.h"

#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/modules/settings/receipt_printers/shared/controllers/receipt_printer_settings_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr auto kSheetPrintGlyph = static_cast<MaterialIcon>(0xe8ad);
constexpr auto kSheetReceiptGlyph = static_cast<MaterialIcon>(0xe8b0);
constexpr auto kSheetRestaurantGlyph = static_cast<MaterialIcon>(0xe56c);
constexpr auto kSheetParcelGlyph = static_cast<MaterialIcon>(0xe1a1);
constexpr auto kSheetCheckGlyph = static_cast<MaterialIcon>(0xe5ca);

struct SheetStationTexts {
    MaterialIcon icon;
    QString title;
    QString description;
};

SheetStationTexts sheetStationTexts(ReceiptStation station)
{
    switch (station) {
    case ReceiptStation::customer:
        return {kSheetReceiptGlyph, QStringLiteral("Customer receipt"),
                QStringLiteral("Customer-facing receipt after order status updates.")};
    case ReceiptStation::kitchen:
        return {kSheetRestaurantGlyph, QStringLiteral("Kitchen receipt"),
                QStringLiteral("Kitchen ticket for preparing and fulfilling items.")};
    case ReceiptStation::packaging:
        return {kSheetParcelGlyph, QStringLiteral("Packaging receipt"),
                QStringLiteral("Packaging slip for dispatch and handover.")};
    }
    return {};
}

CustomText* sheetText(const QString& value, std::function<TextStyle()> style, QWidget* parent, int maxLines = 1000)
{
    CustomTextOptions options;
    options.liveStyle = std::move(style);
    options.maxLines = maxLines;
    options.overflow = TextOverflow::Ellipsis;
    return new CustomText(value, options, parent);
}

QLabel* sheetGlyph(MaterialIcon icon, int size, const QColor& colour, const QColor& fill, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(materialicons::pixmap(icon, size, colour, label->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(size + 16, size + 16);
    label->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;").arg(fill.name(QColor::HexArgb)));
    return label;
}

QString sheetHex(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

// Closes the sheet once everything is stored; a failed write keeps it open with the error shown.
// Holds the controller and the close by value: the sheet may be gone when the save answers.
QCoro::Task<> saveThenClose(std::shared_ptr<ReceiptPrinterSettingsController> controller, std::function<void()> close)
{
    auto saving = controller->save();
    if (co_await std::move(saving))
        close();
}

// Escape and a tap beside the sheet close it as Cancel does, and, like Cancel, not while saving.
QCoro::Task<bool> sheetMayClose(std::weak_ptr<ReceiptPrinterSettingsController> weak)
{
    const auto controller = weak.lock();
    co_return !controller || controller->canClose();
}

} // namespace

ReceiptPrinterSettingsSheet::ReceiptPrinterSettingsSheet(std::shared_ptr<ReceiptPrinterSettingsController> controller,
                                                         std::function<void()> close, QWidget* parent)
    : QFrame(parent),
      m_controller(std::move(controller)),
      m_close(std::move(close))
{
    setObjectName(QStringLiteral("receiptPrinterSettingsSheet"));
    const AppColors& colours = AppColors::instance();
    setStyleSheet(
        QStringLiteral("#receiptPrinterSettingsSheet{background:%1;border-radius:16px;}").arg(sheetHex(colours.cardSurface)));
    setFixedWidth(720);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 20, 24, 20);
    root->setSpacing(16);

    // Header
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(sheetGlyph(kSheetPrintGlyph, 22, AppColors::whiteStatic(), AppColors::primary(), this), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(sheetText(
        QStringLiteral("Receipt Printer Settings"), [] { return CustomFontStyle::instance().s18w600P2; }, this));
    titles->addWidget(sheetText(
        QStringLiteral("Set default printers and auto-print behaviour for each receipt station."),
        [] { return CustomFontStyle::instance().s13w400P9; }, this));
    header->addLayout(titles, 1);
    auto* closeButton = new AppBarIconButton(
        MaterialIcon::close, 20, 6, [] { return AppColors::instance().gray400; }, this);
    closeButton->setObjectName(QStringLiteral("receiptPrinterSettingsClose"));
    connect(closeButton, &QAbstractButton::clicked, this, [this] {
        if (m_controller->canClose())
            m_close();
    });
    header->addWidget(closeButton, 0, Qt::AlignTop);
    root->addLayout(header);

    // Body (scrolls; header and footer stay)
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto* bodyHost = new QWidget(scroll);
    bodyHost->setObjectName(QStringLiteral("receiptPrinterSettingsBody"));
    bodyHost->setStyleSheet(QStringLiteral("#receiptPrinterSettingsBody{background:transparent;}"));
    m_body = new QVBoxLayout(bodyHost);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(12);
    scroll->setWidget(bodyHost);
    // The three station cards fit without scrolling in a normal window; a short window scrolls
    // the body while header and footer stay.
    scroll->setMinimumHeight(470);
    root->addWidget(scroll, 1);

    // Save error
    auto* saveError = sheetText(
        QString(), [] { return CustomFontStyle::instance().s13w600P12; }, this);
    saveError->setObjectName(QStringLiteral("receiptPrinterSettingsSaveError"));
    saveError->setVisible(false);
    root->addWidget(saveError);

    // Footer
    auto* footer = new QHBoxLayout;
    footer->setSpacing(12);
    footer->addWidget(
        sheetText(
            QStringLiteral("Changes apply to this business only."), [] { return CustomFontStyle::instance().s12w400P9; }, this),
        1);
    auto cancelEnabled = std::make_shared<fw::Rx<bool>>(true);
    CustomButtonOptions cancelOptions;
    cancelOptions.isEnabled = cancelEnabled;
    cancelOptions.expandWidth = false;
    cancelOptions.buttonColor = colours.gray200;
    cancelOptions.textStyle = CustomFontStyle::instance().s14w600P2;
    cancelOptions.buttonHeight = 40;
    cancelOptions.buttonPadding = QMargins(18, 0, 18, 0);
    auto* cancel = new CustomButtonNew(
        QStringLiteral("Cancel"),
        [this] {
            if (m_controller->canClose())
                m_close();
        },
        cancelOptions, this);
    cancel->setObjectName(QStringLiteral("receiptPrinterSettingsCancel"));
    footer->addWidget(cancel);
    auto saveEnabled = std::make_shared<fw::Rx<bool>>(false);
    auto saveLoading = std::make_shared<fw::Rx<bool>>(false);
    CustomButtonOptions saveOptions;
    saveOptions.isEnabled = saveEnabled;
    saveOptions.isLoading = saveLoading;
    saveOptions.expandWidth = false;
    saveOptions.icon = QIcon(materialicons::pixmap(kSheetCheckGlyph, 18, AppColors::whiteStatic()));
    saveOptions.buttonHeight = 40;
    saveOptions.buttonPadding = QMargins(18, 0, 18, 0);
    auto* save = new CustomButtonNew(
        QStringLiteral("Save settings"),
        [controller = m_controller, close = m_close] {
            fw::spawn(saveThenClose(controller, close), QStringLiteral("receiptPrinterSettings.save"));
        },
        saveOptions, this);
    save->setObjectName(QStringLiteral("receiptPrinterSettingsSave"));
    footer->addWidget(save);
    root->addLayout(footer);

    const auto refreshButtons = [this, cancelEnabled, saveEnabled, saveLoading, closeButton](const bool&) {
        cancelEnabled->set(m_controller->canClose());
        saveEnabled->set(m_controller->canSave());
        saveLoading->set(m_controller->saving.value());
        closeButton->setEnabled(m_controller->canClose());
    };
    const auto refreshBody = [this](const auto&) { rebuildBody(); };
    m_bindings.push_back(m_controller->loading.subscribe(refreshButtons));
    m_bindings.push_back(m_controller->saving.subscribe(refreshButtons));
    m_bindings.push_back(m_controller->loading.subscribe(refreshBody));
    m_bindings.push_back(m_controller->printers.subscribe(refreshBody));
    m_bindings.push_back(m_controller->autoPrint.subscribe(refreshBody));
    m_bindings.push_back(m_controller->selectedUrl.subscribe(refreshBody));
    m_bindings.push_back(m_controller->saveError.subscribe([saveError](const QString& message) {
        saveError->setText(message);
        saveError->setVisible(!message.isEmpty());
    }));
    m_controller->attachView(this);
    refreshButtons(true);
    rebuildBody();
}

ReceiptPrinterSettingsSheet::~ReceiptPrinterSettingsSheet() = default;

void ReceiptPrinterSettingsSheet::rebuildBody()
{
    kit_layout::clearLayout(m_body);
    QWidget* host = m_body->parentWidget();
    const AppColors& colours = AppColors::instance();
    const ReceiptPrinterSettingsController& c = *m_controller;
    if (c.loading.value()) {
        // While loading the body is a centred spinner and nothing else.
        auto* spinner = new KitSpinner(customSizeScaler(28), customSizeScaler(3), AppColors::primary(), host);
        spinner->setObjectName(QStringLiteral("receiptPrinterSettingsLoading"));
        m_body->addWidget(spinner, 0, Qt::AlignCenter);
        return;
    }
    const auto notice = [&](const QString& message, const char* name) {
        auto* box = new QFrame(host);
        box->setObjectName(QString::fromLatin1(name));
        box->setStyleSheet(QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:10px;}")
                               .arg(QString::fromLatin1(name), sheetHex(colours.shade100), sheetHex(colours.borderSoft)));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(12, 10, 12, 10);
        auto* icon = new QLabel(box);
        icon->setPixmap(materialicons::pixmap(MaterialIcon::infoOutline, 18, AppColors::primary(), icon->devicePixelRatioF()));
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(sheetText(
                           message, [] { return CustomFontStyle::instance().s13w400P9; }, box),
                       1);
        m_body->addWidget(box);
    };
    if (!c.canListPrinters.value())
        notice(ReceiptPrinterSettingsController::kNoListing, "receiptPrinterSettingsNoListing");

    for (ReceiptStation station : ReceiptPrinterSettings::kStations) {
        const size_t index = static_cast<size_t>(station);
        const bool on = c.autoPrint.value()[index];
        const SheetStationTexts texts = sheetStationTexts(station);
        auto* card = new QFrame(host);
        const QString cardName = QStringLiteral("receiptPrinterStation_") + ReceiptPrinterSettings::stationName(station);
        card->setObjectName(cardName);
        const QColor border = on ? AppColors::primary() : colours.borderSoft;
        const QColor fill = on ? colourAtOpacity(AppColors::primary(), 0.06) : colours.cardSurface;
        card->setStyleSheet(QStringLiteral("#%1{background:%2;border:%3px solid %4;border-radius:12px;}")
                                .arg(cardName, sheetHex(fill), on ? QStringLiteral("2") : QStringLiteral("1"), sheetHex(border)));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(14, 14, 14, 14);
        row->setSpacing(14);
        auto* badge = new QVBoxLayout;
        badge->addWidget(sheetGlyph(texts.icon, 20, on ? AppColors::whiteStatic() : AppColors::primary(),
                                    on ? AppColors::primary() : colourAtOpacity(AppColors::primary(), 0.12), card));
        badge->addWidget(sheetText(
                             QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0')),
                             [] { return CustomFontStyle::instance().s12w600P9; }, card),
                         0, Qt::AlignHCenter);
        badge->addStretch();
        row->addLayout(badge);

        auto* content = new QVBoxLayout;
        content->setSpacing(6);
        auto* titleRow = new QHBoxLayout;
        titleRow->addWidget(sheetText(
            texts.title, [] { return CustomFontStyle::instance().s16w600P2; }, card));
        auto* chip = new QLabel(on ? QStringLiteral("Auto-print on") : QStringLiteral("Manual"), card);
        chip->setObjectName(cardName + QStringLiteral("_chip"));
        chip->setTextFormat(Qt::PlainText);
        const QColor chipText = on ? AppColors::primary() : colours.shade500;
        chip->setStyleSheet(
            QStringLiteral("background:%1;color:%2;border-radius:9px;padding:2px 8px;font-size:11px;font-weight:600;")
                .arg(sheetHex(colourAtOpacity(chipText, 0.12)), sheetHex(chipText)));
        titleRow->addWidget(chip);
        titleRow->addStretch();
        content->addLayout(titleRow);
        content->addWidget(sheetText(
            texts.description, [] { return CustomFontStyle::instance().s13w400P9; }, card));

        auto* controls = new QHBoxLayout;
        controls->setSpacing(16);
        auto* tile = new SwitchTile(
            QStringLiteral("Auto-print on status change"),
            QStringLiteral("Send directly to the selected printer without showing the dialog."), on,
            [controller = m_controller, station](bool value) { controller->setAutoPrint(station, value); }, card);
        tile->setObjectName(cardName + QStringLiteral("_auto"));
        controls->addWidget(tile, 5);
        if (!c.printers.value().empty()) {
            auto* choice = new QVBoxLayout;
            choice->setSpacing(4);
            choice->addWidget(sheetText(
                QStringLiteral("Default printer"), [] { return CustomFontStyle::instance().s12w600P9; }, card));
            kit::FilterDropdownOptions pick;
            for (const SystemPrinter& printer : c.printers.value()) {
                kit::FilterOption item;
                item.key = printer.url;
                item.value = printer.name;
                if (printer.isDefault)
                    item.badge = QStringLiteral("Default");
                pick.options.push_back(std::move(item));
            }
            if (const QString& url = c.selectedUrl.value()[index]; !url.isEmpty())
                pick.selectedKey = url;
            pick.leadingIcon = kSheetPrintGlyph;
            pick.hint = QStringLiteral("Choose printer…");
            pick.fillWidth = true;
            pick.height = 40;
            pick.menuWidth = 260;
            pick.radius = 8;
            pick.fillColor = colours.cardSurface;
            pick.onChanged = [controller = m_controller, station](const QString& url) {
                controller->selectPrinter(station, url);
            };
            auto* dropdown = new kit::ProfessionalFilterDropdown(std::move(pick), card);
            dropdown->setObjectName(cardName + QStringLiteral("_printer"));
            choice->addWidget(dropdown);
            const QString caption = c.selectionCaption(station);
            if (!caption.isEmpty()) {
                auto* under = sheetText(
                    caption, [] { return CustomFontStyle::instance().s12w400P9; }, card);
                under->setObjectName(cardName + QStringLiteral("_caption"));
                choice->addWidget(under);
            }
            controls->addLayout(choice, 4);
        }
        content->addLayout(controls);
        row->addLayout(content, 1);
        m_body->addWidget(card);
    }
    m_body->addStretch();
}

QCoro::Task<> ReceiptPrinterSettingsSheet::show(fw::Navigator& navigator, QString businessId)
{
    if (!AppPlateform::isWebOrDesktopPlateform) {
        fw::toastInfo(QStringLiteral("Printer settings are available on desktop and web."));
        co_return;
    }
    fw::PopupOptions options;
    options.barrierColor = QColor(0, 0, 0, 158); // 62 %
    options.bindings.push_back([businessId](const fw::RouteContext& ctx) {
        ctx.registry().put(
            std::make_shared<ReceiptPrinterSettingsController>(businessId, ctx.registry().require<PrinterCatalog>()));
    });
    auto opened = navigator.openDialog(
        [](const fw::RouteContext& ctx) -> QWidget* {
            auto controller = ctx.find<ReceiptPrinterSettingsController>();
            const fw::DialogHandle handle = ctx.dialog();
            if (fw::Navigator* navigator = ctx.navigator())
                navigator->setBackGuard(ctx.id, [weak = std::weak_ptr(controller)] { return sheetMayClose(weak); });
            return new ReceiptPrinterSettingsSheet(controller, [handle] { handle.close(); });
        },
        std::move(options));
    auto closed = opened.result();
    co_await std::move(closed);
}
