#include "InputBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>

namespace platform::ui {

namespace {
// The title bar's icon and its three buttons, and some air.
constexpr int kTitleBarRoom = 160;

InputHandler &inputHandler()
{
    static InputHandler h;
    return h;
}
FolderHandler &folderHandler()
{
    static FolderHandler h;
    return h;
}
} // namespace

std::optional<QString> inputQuery(const QString &caption, const QString &prompt, const QString &value)
{
    if (inputHandler())
        return inputHandler()(caption, prompt, value);
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    // The box is as narrow as its prompt, and the title bar would cut a longer caption short
    // in the middle: it is made wide enough for the caption beside the title bar's icon
    // and buttons, in the bold and larger type title bars use.
    QFont title = QApplication::font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.2);
    // The dialog sizes itself from its layout, so the room is asked of the field.
    const int width = QFontMetrics(title).horizontalAdvance(caption) + kTitleBarRoom;
    if (auto *field = dialog.findChild<QLineEdit *>()) {
        const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
        field->setMinimumWidth(width - margins.left() - margins.right());
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString inputBox(const QString &caption, const QString &prompt, const QString &value)
{
    return inputQuery(caption, prompt, value).value_or(value);
}

QString pickFolder(const QString &caption, const QString &start)
{
    if (folderHandler())
        return folderHandler()(caption, start);
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, start);
}

InputHandler setInputHandler(InputHandler h)
{
    return std::exchange(inputHandler(), std::move(h));
}

FolderHandler setFolderHandler(FolderHandler h)
{
    return std::exchange(folderHandler(), std::move(h));
}

} // namespace platform::ui
