// The dialogs of the system administrator's create flow, on one shell: a card at most 520 (the
// head-office search 560) wide and 88 % of the window high, a 3-unit bar in the brand colour on
// top, the header (a 48-unit icon badge, title, subtitle and, for a dismissible dialog, a close
// button), the content, a divider and the action row at the right.
//
// CreateModeDialog closes with "new_business" or "branch"; OrgaLocaCodesDialog with the
// accepted OrgaLocaCodesDialogResult (it stays open, with what was typed, while the codes are
// refused); BranchParentSearchDialog with the branch's BusinessCreatePrefill. Each closes with
// nothing when cancelled.
#pragma once

#include "app/theme/material_icon.h"
#include "app/modules/business_onboarding/business_onboarding_feature.h"
#include "framework/route_context.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class BranchParentSearch;
class OrgaLocaCodesForm;
class QLabel;
class QListView;
class QVBoxLayout;
struct Business;
namespace fw {
template <typename T>
class ListModel;
template <typename T>
class Rx;
} // namespace fw
namespace kit {
class TextInputField;
}

class CreateFlowDialogFrame : public QWidget {
public:
    // `onClose` empty: no close button.
    CreateFlowDialogFrame(QString title, QString subtitle, MaterialIcon icon, int maxWidth, std::function<void()> onClose,
                          QWidget* parent = nullptr);

    QVBoxLayout* content() const { return m_content; }
    // Adds an action at the end of the action row (a filled or outlined button).
    QWidget* addAction(const QString& name, const QString& label, bool filled, std::function<void()> onTap,
                       std::shared_ptr<fw::Rx<bool>> busy = {});

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_content = nullptr;
    QWidget* m_actions = nullptr;
    int m_maxWidth;
    fw::Subscription m_theme;
};

class CreateModeDialog final : public CreateFlowDialogFrame {
public:
    explicit CreateModeDialog(const fw::RouteContext& ctx);
};

class OrgaLocaCodesDialog final : public CreateFlowDialogFrame {
public:
    OrgaLocaCodesDialog(const fw::RouteContext& ctx, std::shared_ptr<OrgaLocaCodesForm> form);
    ~OrgaLocaCodesDialog() override;

    // "Continue": the form's checks; the dialog closes with the codes only when they pass.
    void submit();

private:
    std::shared_ptr<OrgaLocaCodesForm> m_form;
    fw::DialogHandle m_handle;
    std::shared_ptr<fw::Rx<bool>> m_busy;
};

class BranchParentSearchDialog final : public CreateFlowDialogFrame {
public:
    // `codes` opens the codes dialog of the chosen head office's branch; none when cancelled.
    using CodesStep = std::function<QCoro::Task<std::optional<OrgaLocaCodesDialogResult>>(QString headOfficeOrga)>;

    BranchParentSearchDialog(const fw::RouteContext& ctx, std::shared_ptr<BranchParentSearch> search, CodesStep codes);
    ~BranchParentSearchDialog() override;

    QListView* resultsList() const { return m_list; }

private:
    void showResults();
    QCoro::Task<void> confirm();

    std::shared_ptr<BranchParentSearch> m_search;
    CodesStep m_codes;
    fw::DialogHandle m_handle;
    std::shared_ptr<fw::Rx<bool>> m_busy;
    std::unique_ptr<fw::ListModel<Business>> m_model;
    QListView* m_list = nullptr;
    QWidget* m_hint = nullptr;
    QWidget* m_spinner = nullptr;
    fw::SubscriptionBag m_bindings;
};
