// CustomDropDownBottomSheet: shows the options of a drop-down field and reports the choice. Four
// presentations, named by the two-digit codes of the program's code tables:
//   "01"  the option-list screen (route kSelectListOptionRoute), or the same screen in a pop-up;
//   "02"  a compact sheet of option rows over the current screen (OptionSheetPanel below);
//   "03"  the option-list screen for searching: it is handed only its search action, empty, and
//         no options;
//   "04"  the option-list screen for multiple choice, starting with the options already chosen.
// Any other code does nothing. The option-list screen closes with an fw::ArgMap holding
// "selectedOption" (a DropDown), or for multiple choice "selectedOptions" (std::vector<DropDown>);
// a screen closed without it calls no action.
//
// The compact sheet is a sheet route of the navigator: its barrier is the foreground colour at
// 30 % (transparent when another pop-up is already open, so stacked pop-ups do not darken the
// screen twice); a tap on the barrier, the close button or the back action closes it without a
// choice; a tap on a row calls the single-choice action and then closes it. No row is marked as
// chosen before.
//
// Object names of the compact sheet: "optionSheet", "optionSheetTitle", "optionSheetClose",
// "optionSheetList" (rows are painted by a delegate, one per option, in list order).
#pragma once

#include "app/models/drop_down.h"
#include "app/core/constants/routes.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

class QListView;
class QPropertyAnimation;

namespace fw {
class Navigator;
class DialogHandle;
template <typename T>
class ListModel;
} // namespace fw

namespace kit {

// The option-list screen's route; its controller reads "dropDownOptions" (std::vector<DropDown>).
inline const QString kSelectListOptionRoute = Routes::SELECT_LIST_OPTION;
// Argument names of the searching and multiple-choice screens.
inline const QString kDropDownOptionsArg = QStringLiteral("dropDownOptions");
inline const QString kSearchActionArg = QStringLiteral("searchAction");
inline const QString kMultipleSelectionArg = QStringLiteral("isMultipleSelection");
inline const QString kAlreadySelectedArg = QStringLiteral("alreadySelectedOptions");
inline const QString kSelectedOptionKey = QStringLiteral("selectedOption");
inline const QString kSelectedOptionsKey = QStringLiteral("selectedOptions");

// The search action of the searching screen: takes a text and later delivers options.
using DropDownSearchAction = std::function<QCoro::Task<std::vector<DropDown>>(QString)>;

struct DropDownSheetRequest {
    std::vector<DropDown> options;
    QString type; // "01" … "04"
    std::function<void(const DropDown&)> onSingleSelection;
    std::function<void(const std::vector<DropDown>&)> onMultipleSelection; // "04" only
    bool inPopup = false;                                                  // "01" only
    std::vector<DropDown> alreadySelectedOptions;                          // "04" only
    // The desktop build's screen class; the owner clears them on web (largeLayout) or mobile
    // (both) builds. "02" only.
    bool largeScreen = true;
    bool largeLayout = true;
};

// A sheet of choices for a screen that gives it more than the compact sheet has: its own title
// ("Select an option" when empty), the row of `chosenId` marked with a check in place of its
// chevron, and the rows kept to half the window's height (they scroll beyond it). The option
// sheet of a drop-down field ("02") has none of these.
struct OptionSheetLook {
    QString title;
    QString chosenId;
    bool halfWindowList = false;
};

class CustomDropDownBottomSheet {
public:
    // Completes when the choice is known for "01", "03" and "04", at once for "02". A null
    // navigator is the root one.
    static QCoro::Task<> showBottomSheet(DropDownSheetRequest request, fw::Navigator* navigator = nullptr);
    // The compact sheet at the bottom of the window, full width, with `look`; `onChosen` runs for
    // a tapped row before the sheet closes. A null navigator is the root one.
    static void showChoiceSheet(std::vector<DropDown> options, OptionSheetLook look,
                                std::function<void(const DropDown&)> onChosen, fw::Navigator* navigator = nullptr);

    // Width of the compact sheet's card in a window `windowWidth` wide: × 0.3 on a large-screen
    // build with the large layout, × 0.92 on a large-screen build without it, else the whole width.
    static qreal compactCardWidth(qreal windowWidth, bool largeScreenPlatform, bool largeLayout);
};

// The compact sheet's content: the card with its header and option rows, sliding up as it opens.
class OptionSheetPanel : public QWidget {
public:
    // `choose` runs for a tapped row, `close` for the close button; the screen class sizes the
    // card (compactCardWidth).
    OptionSheetPanel(std::vector<DropDown> options, std::function<void(const DropDown&)> choose, std::function<void()> close,
                     bool largeScreen, bool largeLayout, QWidget* parent = nullptr, OptionSheetLook look = {});
    ~OptionSheetPanel() override;

    QWidget* card() const;
    QListView* list() const { return m_list; }
    // The row that carries the check mark (OptionSheetLook::chosenId); -1 when none.
    int chosenRow() const;
    qreal cardWidth() const;

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Card;
    class RowDelegate;
    int listHeightFor(int cardWidth) const;
    QRect cardGeometry() const;

    Card* m_card = nullptr;
    QListView* m_list = nullptr;
    std::unique_ptr<fw::ListModel<DropDown>> m_model;
    RowDelegate* m_delegate = nullptr;
    bool m_largeScreen;
    bool m_largeLayout;
    bool m_halfWindowList = false;
    bool m_slid = false;
    fw::Subscription m_themeSubscription;
};

} // namespace kit
