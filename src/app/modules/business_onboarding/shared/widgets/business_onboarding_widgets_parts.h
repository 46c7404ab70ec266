// The pieces the business form's tabs are built from (business_onboarding_widgets*.cpp): sizes,
// texts, icons and switches in the form's look, a field as a kit form row, sections and tabs,
// and the tax, service charge and point-of-sale sections the Other tab shares with the platform
// team's settings panel. For those files only.
#pragma once

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class QVBoxLayout;
class QWidget;

namespace onboardingui {

using kitcards::CardText;
using kitcards::ModeColor;

constexpr char16_t kIconStorefront = 0xea12, kIconMap = 0xe55b, kIconImage = 0xe3f4, kIconCategory = 0xe574,
                   kIconShipping = 0xe558, kIconSchedule = 0xe8b5, kIconVisibility = 0xe8f4, kIconPercent = 0xeb58,
                   kIconInventory = 0xe179, kIconMenu = 0xe561, kIconPos = 0xf17e, kIconCheck = 0xe86c, kIconLoyalty = 0xe89a,
                   kIconBook = 0xe865, kIconAdd = 0xe145, kIconDelete = 0xe872, kIconEdit = 0xe3c9, kIconReceipt = 0xef6e,
                   kIconTune = 0xe429, kIconBolt = 0xea0b, kIconAdmin = 0xef3d,
                   kIconCancel = 0xe5c9, kIconError = 0xe001;

// The phone's steps word a few section lines apart from the large screen's tabs.
inline bool onPhone(const Controller& c)
{
    return c.kind() == BusinessFormKind::mobile;
}

// A size of the design, scaled as the form's texts are.
int onbPx(qreal design);
ModeColor onbPrimary();
CardText* onbText(const QString& text, qreal size, int weight, ModeColor color, QWidget* parent = nullptr);
kitcards::GlyphIcon* onbIcon(char16_t code, qreal size, ModeColor color);
QWidget* onbSwitch(const QString& name, const QString& title, const QString& subtitle, const fw::Rx<bool>& value,
                   std::function<void(bool)> onChanged, bool compact = false);
// What a tap filter does with the mouse events it sees besides calling its tap on the release.
enum class TapEats { Release, PressAndRelease, Nothing };
// A filter, owned by `owner`, calling `tap` when the mouse is released over a widget it is
// installed on; the caller installs it where the taps land.
QObject* onbTapFilter(QWidget* owner, std::function<void()> tap, TapEats eats = TapEats::Release);
// A radio group in a rounded box, as wide as its options.
QWidget* onbRadioGroup(const QString& name, const QStringList& labels, int selected, int gap, std::function<void(int)> onPick);
QVBoxLayout* onbColumn(QWidget* host, int spacing);
// `part` shown while `shown` holds, from now on and for as long as the part lives.
void onbShownWhile(QWidget* part, const fw::Rx<bool>& shown);
// One field of the form as a kit form row: the text field drawn from the field's options, the
// chosen drop-down option kept on the field. A field without a label of its own takes `caption`.
kit::FormRow onbFieldRow(const BusinessFieldPtr& field, std::function<void(const DropDown&)> onChosen = {},
                         const QString& caption = {});
// A row alone, for the parts a region rebuilds.
QWidget* onbField(const BusinessFieldPtr& field, std::function<void(const DropDown&)> onChosen = {}, const QString& caption = {});
kit::FormRow onbCapped(kit::FormRow row, int width);
// Two rows side by side from `breakpoint` wide, else stacked.
kit::FormRow onbPair(kit::FormRow left, kit::FormRow right, int breakpoint = 520);
// A part the section holds as it is built (a region, a group of switches).
kit::FormRow onbPart(QWidget* part);
kit::FormSection onbSection(const QString& name, char16_t icon, const QString& title, const QString& subtitle,
                            std::vector<kit::FormRow> rows);
// A tab of the form: its section cards one under the other.
QWidget* onbTab(const QString& names, std::vector<kit::FormSection> sections);

// The sections the Other tab and the platform team's panel share.
// `stackedSideCap`: the most width of each rate field (the platform team's panel: 480), none when 0.
QWidget* onbTaxRates(const std::shared_ptr<Controller>& c, int stackedSideCap = 0);
QWidget* onbServiceCharge(const std::shared_ptr<Controller>& c, bool hideHeading);
QWidget* onbPosSettings(const std::shared_ptr<Controller>& c);

} // namespace onboardingui
