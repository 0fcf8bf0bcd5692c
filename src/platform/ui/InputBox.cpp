#include "InputBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>

namespace platform::ui {

namespace {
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
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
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
