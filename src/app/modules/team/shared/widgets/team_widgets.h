// What the team screens of both layouts draw alike: a member's row (name, user ID, role, status
// pill), the member form panel over a TeamMemberForm, and the program's reset of a member's
// password and PIN.
#pragma once

#include "app/models/user.h"
#include "framework/row_delegate.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class TeamMemberForm;
class RoleManagementBaseController;
class TeamCredentialsReset;
class QLabel;
class QVBoxLayout;

class TeamMemberRowDelegate : public fw::RowDelegate<User> {
public:
    // `cardWidth` > 0: cards of that width for a grid; 0: rows as wide as the list.
    // `phoneLine`: the member's phone number under the name (pickers that reach a person), in place
    // of the sign-in id.
    explicit TeamMemberRowDelegate(QObject* parent = nullptr, int cardWidth = 0, bool phoneLine = false);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const User& member) const override;

private:
    int m_cardWidth;
    bool m_phoneLine;
};

struct TeamMemberFormPanelActions {
    std::function<void()> save;
    std::function<void()> reset;
    std::function<void()> upload;
};

// The member's fields top to bottom, a kit::form over the TeamMemberForm: the password and PIN
// while adding, "Reset Password / PIN" while editing, the phone read-only while editing.
class TeamMemberFormPanel : public QWidget {
public:
    TeamMemberFormPanel(TeamMemberForm& form, TeamMemberFormPanelActions actions, QWidget* parent = nullptr);
    ~TeamMemberFormPanel() override;

private:
    void showMode();
    void showDocuments();

    TeamMemberForm& m_form;
    TeamMemberFormPanelActions m_actions;
    std::vector<fw::Subscription> m_bindings;
    std::shared_ptr<fw::Rx<bool>> m_busy;
    QWidget* m_phone = nullptr;
    QVBoxLayout* m_documents = nullptr;
};

// The program's TeamCredentialsReset: the reset sheet (role_reset_credentials_dialog.h).
std::shared_ptr<TeamCredentialsReset> teamResetDialog();
// The upload tile's rules: none before the member is saved, at most three.
void teamUploadDocument(RoleManagementBaseController& controller, TeamMemberForm& form);
// A heading label in plain text.
QLabel* teamHeading(const QString& text, int pixelSize, QWidget* parent);
