#pragma once

#include "Form_Template.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Tfr_SettingKoneksi;
namespace platform::ui {
class ColorBox;
}

// The workstation's settings in the program INI: grid colours, the update settings (also
// written to "update.ini") and the list of stored database connections, edited one at a time
// in the connection editor. Connection changes are written at once; Save writes the rest.
class Tfr_ProgramSetting final : public Tfr_template
{
    Q_OBJECT
public:
    explicit Tfr_ProgramSetting(QWidget *parent = nullptr);

    void FormCreate() override;
    void cb_backup_dbChange();
    void bt_newClick();
    void bt_editClick();
    void bt_deleteClick();
    void bt_okClick();
    void bt_cancelClick();
    void ColorGridRowKeyPress(QChar &Key);

    platform::ui::ColorBox *ColorGridOddFront = nullptr;
    platform::ui::ColorBox *ColorGridOddBg = nullptr;
    platform::ui::ColorBox *ColorGridSelectedFront = nullptr;
    platform::ui::ColorBox *ColorGridSelectedBg = nullptr;
    platform::ui::ColorBox *ColorGridMinFront = nullptr;
    platform::ui::ColorBox *ColorGridMaxFront = nullptr;
    QLineEdit *ColorGridRow = nullptr;
    QLineEdit *nm_versi = nullptr;
    QLineEdit *nm_domain = nullptr;
    QLineEdit *nm_file_setup = nullptr;
    QLineEdit *nm_ip_sms = nullptr;
    QComboBox *cb_backup_db = nullptr;
    QLineEdit *con_host = nullptr;
    QLineEdit *con_port = nullptr;
    QLineEdit *con_db = nullptr;
    QLineEdit *con_db_report = nullptr;
    QLineEdit *con_host_id = nullptr;
    QLineEdit *con_ip_vpn = nullptr;
    QPushButton *bt_new = nullptr;
    QPushButton *bt_edit = nullptr;
    QPushButton *bt_delete = nullptr;
    QPushButton *bt_ok = nullptr;
    QPushButton *bt_cancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    int maxKoneksi() const;
    // Shows the editor for the section and writes it back when confirmed; newSection fills
    // the editor with the defaults of a new connection and always stores the user name.
    bool editConnection(const QString &section, bool newSection);
};
