#pragma once

#include "PickerForm.h"

#include <QFontMetrics>
#include <QString>

#include <optional>

class QLineEdit;

namespace platform::db {
class Query;
}

// The reference-code picker: one code list (a tavo_ref_ table: nomor, kode, nama) that the
// user narrows by typing and picks a row from. The caller puts the qualified table name into
// nm_table, runs FormCreate again so the picker takes it, shows the picker modally and, when
// Tag is 2, reads `sandi` and `keterangan` of MyQMasterReferensi's current row. Instance name
// "fr_MasterRefTAVO".
class Tfr_MasterRefTAVO final : public PickerForm
{
    Q_OBJECT
public:
    explicit Tfr_MasterRefTAVO(QWidget *parent = nullptr);

    QLineEdit *nm_table = nullptr; // hidden: DatabaseName + "." + the reference table
    QLineEdit *filter2 = nullptr;  // hidden, unused: no caller narrows the pick further
    // id, sandi, keterangan, selectable of the table, in `nomor` order.
    platform::db::Query *MyQMasterReferensi = nullptr;

    void FormCreate() override;
    // Rows whose code or name holds the search text; in locate mode (Tag 1) the whole list,
    // on the row of the typed code.
    void bt_searchClick() override;
    // A selectable row only.
    void bt_pilihClick() override;
};

// The room a code's name is given, in the entry dialogs and in the picker: the names of the
// code lists up to about eighty characters (all of the F01 categories) show whole.
inline int codeNameWidth(const QFontMetrics &metrics)
{
    return metrics.horizontalAdvance(QString(84, u'n'));
}

// The picked code and its name, or nothing when the user closed the picker without picking.
struct PickedCode
{
    QString sandi;
    QString keterangan;
};
// Runs the picker on one reference table (its name without the database) the way every lookup
// button does: created when absent, bound to the table, shown modally, read and freed.
std::optional<PickedCode> pickReferenceCode(const QString &table);
