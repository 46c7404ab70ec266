// What a later start shows once it handed over to the copy already running: the running copy
// is asked to come to the front, but a window manager may refuse to raise a window that was not
// clicked, and a copy still starting has no window yet, so the later start says on screen that
// the program is already open before it ends.
#pragma once

class QMessageBox;

class SecondCopyNotice {
public:
    // The notice, not yet shown (object name "secondCopyNotice"), plain text.
    static QMessageBox* dialog();
    // Shows the notice and waits for it to close; the later start's exit code (0).
    static int showAndWait();
};
