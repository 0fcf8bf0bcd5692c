#pragma once

#include "Tfr_EntryFormTAVO.h"

namespace platform::ui {
class CurrencyEdit;
}

// The entry dialog of a credit facility (tavo_kredit): the report codes and dates of one
// account. Three rules change which fields are required while it is open: the collectibility
// (a loss needs its cause and date), the restructuring count (a restructured loan needs its
// method) and the use of the credit. Instance "fr_EntryFormTAVOF01".
class Tfr_EntryFormTAVOF01 final : public Tfr_EntryFormTAVO
{
    Q_OBJECT
public:
    explicit Tfr_EntryFormTAVOF01(QWidget *parent = nullptr);

    QLineEdit *no_rekening = nullptr;
    QLineEdit *nm_nasabah = nullptr;
    QLineEdit *tavo_kode_valuta = nullptr;
    platform::ui::CurrencyEdit *tavo_nilai_proyek = nullptr;
    QComboBox *cb_tavo_kolektiblitas = nullptr;
    QLabel *Labeltglmacet = nullptr;
    QDateEdit *tavo_tgl_macet = nullptr;
    platform::ui::CurrencyEdit *tavo_frek_restrukturisasi = nullptr;
    QDateEdit *tavo_tgl_restrukturisasi_awal = nullptr;
    QDateEdit *tavo_tgl_restrukturisasi_akhir = nullptr;
    QDateEdit *tavo_tgl_kondisi = nullptr;
    QLineEdit *tavo_keterangan = nullptr;

    // Collectibility "5" requires the loss cause and shows the loss date; any other hides the
    // date and empties the cause.
    void cb_tavo_kolektiblitasExit();
    // A restructuring count above 0 requires the restructuring method.
    void tavo_frek_restrukturisasiChange();
    // The code check, then the use rule: use "3" leaves the project value optional, any other
    // requires the nature of the credit.
    bool tavo_jenis_penggunaanExit();
    bool codeExit(RefCodeField &field) override;
    using Tfr_EntryFormTAVO::codeExit;
};
