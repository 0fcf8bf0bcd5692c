/*
 * Opens the archive-list picker modally and returns the row the user picked. An instance that is
 * already open is reused; otherwise the registered factory makes one. The picker is freed once its
 * modal loop ends.
 */
#include "ArchivePicker.h"

#include "frame/Form_Template.h"
#include "platform/ui/Instances.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace report {

namespace {
ArchivePickerFactory &factory()
{
    // Function-local static, so it exists before anything is registered and an empty factory makes
    // pickArchive give nothing.
    static ArchivePickerFactory registered;
    return registered;
}
} // namespace

void registerArchivePicker(ArchivePickerFactory f)
{
    factory() = std::move(f);
}

std::optional<ArchivePick> pickArchive(QWidget *parent)
{
    QPointer<Tfr_template> form = platform::ui::findInstance<Tfr_template>(u"fr_DaftarBackupTAVO"_s);
    if (!form && factory())
        form = factory()(parent);
    if (!form)
        return std::nullopt;
    // Freed after the modal loop whatever happened inside it.
    struct Free
    {
        QPointer<Tfr_template> &form;
        // Deleting through the QPointer does nothing if the window was already destroyed during
        // the modal loop.
        ~Free() { delete form.data(); }
    } free{form};
    form->ShowModal();
    // Tag 2 marks a pick, and a window destroyed during the loop counts as no pick.
    if (!form || form->Tag != 2)
        return std::nullopt;
    const auto *picker = dynamic_cast<const ArchiveListPicker *>(form.data());
    if (!picker)
        return std::nullopt;
    ArchivePick pick = picker->pickedRow();
    // A row with a blank kode_arsip counts as no pick.
    if (pick.kodeArsip.trimmed().isEmpty())
        return std::nullopt;
    return pick;
}

} // namespace report
