#pragma once

#include <QString>

#include <functional>
#include <optional>

// Input dialogs and the folder picker, replaceable by tests.
namespace platform::ui {

// A one-line input dialog; nullopt when the user cancels.
std::optional<QString> inputQuery(const QString &caption, const QString &prompt, const QString &value);
// The same, giving back value itself when the user cancels.
QString inputBox(const QString &caption, const QString &prompt, const QString &value);
// A folder chosen by the user starting from start; empty when cancelled.
QString pickFolder(const QString &caption, const QString &start);

using InputHandler = std::function<std::optional<QString>(const QString &caption, const QString &prompt,
                                                          const QString &value)>;
using FolderHandler = std::function<QString(const QString &caption, const QString &start)>;
// Empty handlers restore the real dialogs. Each gives the previous handler.
InputHandler setInputHandler(InputHandler handler);
FolderHandler setFolderHandler(FolderHandler handler);

} // namespace platform::ui
