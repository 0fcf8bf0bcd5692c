#pragma once

#include <functional>

class QDialog;

// Every modal window of the program is shown through showModal, so a test can act in it (fill
// fields, press a button) where a user would.
namespace platform::ui {

// Runs the dialog's modal loop and gives its result code once it has closed.
int showModal(QDialog *dialog);

// Called instead of the modal loop, with the dialog already created and filled by the caller
// but not shown. It acts and returns; the caller then reads the dialog as after a real loop.
using ModalHandler = std::function<int(QDialog &)>;
// An empty handler restores the real modal loop. Gives the previous handler.
ModalHandler setModalHandler(ModalHandler handler);

} // namespace platform::ui
