#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class Tfr_template;

// The archive-list picker (instance "fr_DaftarBackupTAVO") lists the rows of tavo_backup_log and
// belongs to the layer above the report; the restores open it through the factory that layer
// registers when the program starts.
namespace report {

// A picked row of tavo_backup_log.
struct ArchivePick
{
    QString kodeArsip;
    QDate tglLaporan;
};

// What the restores read from the picker once its modal loop has ended with Tag 2.
class ArchiveListPicker
{
public:
    virtual ~ArchiveListPicker() = default;
    virtual ArchivePick pickedRow() const = 0;
};

// Creates the picker (not yet shown); the window it gives must also be an ArchiveListPicker.
using ArchivePickerFactory = std::function<Tfr_template *(QWidget *parent)>;
void registerArchivePicker(ArchivePickerFactory factory);

// Finds the live picker or creates one, shows it modally, reads the picked row when the user
// picked (Tag 2) and frees the picker. Nothing when the user closed it without picking, or when
// no picker is registered.
std::optional<ArchivePick> pickArchive(QWidget *parent);

} // namespace report
