#include "PathDialog.h"

#include "InputBox.h"

namespace platform::ui {

bool PathDialog::Execute()
{
    const QString folder = pickFolder(Caption, Path);
    if (folder.isEmpty())
        return false;
    Path = folder;
    return true;
}

} // namespace platform::ui
