// What the PIN create and PIN change screens look like: a kit::form page (the app bar with the
// back control, a centred column 360 wide holding the instruction and one labelled, masked
// six-box PIN row per input, and a footer whose "Save" button is always enabled). The view holds no state: the fields are the controller's form models,
// Save (and Enter in the last field) runs the controller's validatePinAndNavigate and the back
// control its handleBackClicked.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class PinCodeControllerBase;
namespace fw {
class FormField;
}

struct PinCodeFieldRow {
    QString label;
    fw::FormField* field = nullptr; // the controller's, lives as long as the controller
    QString name;                   // the PIN field's object name
};

struct PinCodeScreenTexts {
    QString objectName;
    QString title;
    QString instruction;
};

class PinCodeScreenView : public QWidget {
public:
    PinCodeScreenView(std::shared_ptr<PinCodeControllerBase> controller, PinCodeScreenTexts texts,
                      std::vector<PinCodeFieldRow> rows, QWidget* parent = nullptr);
    ~PinCodeScreenView() override;

private:
    void save();

    std::shared_ptr<PinCodeControllerBase> m_controller;
};
