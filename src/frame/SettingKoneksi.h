#pragma once

#include "Form_Template.h"

#include "platform/db/Connection.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The connection editor: one stored database connection of the program INI, with an optional
// test connect on a connection of its own. The caller sets EditedSection, fills the fields,
// sets Tag 0, shows it modally and writes the section when Tag is 2.
class Tfr_SettingKoneksi final : public Tfr_template
{
    Q_OBJECT
public:
    explicit Tfr_SettingKoneksi(QWidget *parent = nullptr);

    void bt_saveClick();
    void bt_testClick();
    void bt_cancelClick();
    void con_nameChange();

    // "KONEKSI_" and two digits: the section being edited, whose stored credentials the test
    // uses when the user and password fields are left empty.
    QString EditedSection;

    QLineEdit *con_name = nullptr;
    QLineEdit *db_host = nullptr;
    QLineEdit *db_port = nullptr;
    QLineEdit *db_name_tavo = nullptr;
    QLineEdit *db_name_core = nullptr;
    QLineEdit *db_host_id = nullptr;
    QLineEdit *db_ip_vpn = nullptr;
    QLineEdit *db_username = nullptr;
    QLineEdit *db_password = nullptr;
    QCheckBox *chk_online = nullptr;
    QCheckBox *chk_test_koneksi = nullptr;
    QPushButton *bt_test = nullptr;
    QPushButton *bt_save = nullptr;
    QPushButton *bt_cancel = nullptr;

    platform::db::Connection MyConTest;

private:
    // The port field's number; a port that is none is refused with a warning, before any
    // connect and before the caller could store it.
    std::optional<unsigned> acceptedPort();
    // True when the test connection opened; its errors go to the caller.
    bool testConnection(unsigned port);
};
