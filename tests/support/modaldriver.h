#pragma once
#include <functional>

class QDialog;

struct ModalOutcome {
    bool shown = false;    // a modal dialog opened while open() ran
    bool leftOpen = false; // act() did not close it, so it was closed for the test
};

// Runs open(), which shows a modal dialog and returns when it closes. While the dialog is open,
// act() gets it; a dialog that act() leaves open is rejected afterwards, so no test ever waits on
// a human.
ModalOutcome driveModal(const std::function<void()>& open, const std::function<void(QDialog*)>& act);
