#pragma once

#include "Tfr_EntryFormTAVO.h"

// What the two debtor dialogs share besides the frame: the customer number with the debtor's
// name and identity, the postcode, the legal-lending-limit choices, the address and the e-mail.
class Tfr_EntryFormTAVODebitur : public Tfr_EntryFormTAVO
{
    Q_OBJECT
public:
    QLineEdit *nomor_cif = nullptr;    // read-only; the row's key
    QLineEdit *nama_cif = nullptr;     // the debtor's name
    QLineEdit *no_identitas = nullptr; // the debtor's identity (D01) or tax number (D02)
    QLineEdit *tavo_kode_pos = nullptr;
    QComboBox *cb_melanggar_BMPK = nullptr;
    QComboBox *cb_melampaui_BMPK = nullptr;
    QLineEdit *tavo_alamat = nullptr;
    QLineEdit *tavo_email = nullptr;

    // The row's customer with the name and identity the row holds. The identity is then not
    // required: it is what was reported (the D01 collection reports none for a debtor whose
    // identity type is not "1"), and the user cannot type into the read-only field.
    void showCustomer(const QString &number, const QString &name, const QString &identity);
    // The customer-number check, once the number is another than the row's: a number missing
    // from the core customer table is said and changes nothing; a known one shows the core's
    // name and identity, which Save then requires. It does not mark the dialog changed; a
    // change of the number itself does (nomor_cifChange).
    void nomor_cifExit();
    void nomor_cifChange();

protected:
    Tfr_EntryFormTAVODebitur(report::Segment segment, const char *instanceName, const char *caption,
                             const char *groupCaption, std::span<const segments::ColumnWidth> widths,
                             const char *identityColumn, QWidget *parent);

    void addCustomerNumber(segments::FieldRows &rows);
    void addLendingLimitChoices(segments::FieldRows &rows);

private:
    void fillCustomer(const QString &number, const QString &name, const QString &identity);

    QString m_identityColumn;
    QString m_shownCustomer; // the number whose name and identity the dialog shows
};

// The entry dialog of an individual debtor (tavo_debitur_individu). Instance
// "fr_EntryFormTAVOD01".
class Tfr_EntryFormTAVOD01 final : public Tfr_EntryFormTAVODebitur
{
    Q_OBJECT
public:
    explicit Tfr_EntryFormTAVOD01(QWidget *parent = nullptr);

    QLineEdit *npwp = nullptr;
    QLineEdit *tavo_nama_pasangan = nullptr;
    QLineEdit *no_id_pasangan = nullptr;
    QDateEdit *tgl_lahir_pasangan = nullptr;
    QLineEdit *jml_tanggungan = nullptr;
    QComboBox *cb_janji_pisah_harta = nullptr;
};

// The entry dialog of a business debtor (tavo_debitur_badan_usaha). Instance
// "fr_EntryFormTAVOD02".
class Tfr_EntryFormTAVOD02 final : public Tfr_EntryFormTAVODebitur
{
    Q_OBJECT
public:
    explicit Tfr_EntryFormTAVOD02(QWidget *parent = nullptr);

    QLineEdit *tavo_peringkat_rating = nullptr;
    QDateEdit *tavo_tgl_pemeringkat = nullptr;
    QComboBox *cb_tavo_go_public = nullptr;
};
