#include "Modal.h"

#include <QDialog>

namespace platform::ui {

namespace {
ModalHandler &handler()
{
    static ModalHandler h;
    return h;
}
} // namespace

int showModal(QDialog *dialog)
{
    if (handler()) {
        // A copy: the handler may open a nested modal window, which calls this again.
        ModalHandler h = handler();
        return h(*dialog);
    }
    return dialog->exec();
}

ModalHandler setModalHandler(ModalHandler h)
{
    return std::exchange(handler(), std::move(h));
}

} // namespace platform::ui
