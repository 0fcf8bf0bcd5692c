#pragma once

#include "Form_Template.h"

class QDateEdit;
class QLabel;
class QPushButton;

// The working-date dialog the login shows after the password check: the user confirms the
// business date of this run, which the bank's calendar and closing rules must allow. Confirmed,
// SystemDate holds the picked day and Tag is 2.
class Tfr_GetSystemDate final : public Tfr_template
{
    Q_OBJECT
public:
    explicit Tfr_GetSystemDate(QWidget *parent = nullptr);

    void FormCreate() override;
    void tglChange();
    void bt_okClick();

    QDateEdit *tgl = nullptr;
    QLabel *ket_tgl = nullptr;
    QPushButton *bt_ok = nullptr;

private:
    QLabel *lbl_tgl = nullptr;
};
