#pragma once

#include "Form_Template.h"
#include "MainReportHooks.h"

#include <QDate>
#include <QHash>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The login form: the program's main window for the whole run. It lists the stored database
// connections of the program INI, logs a user in against the bank's `user` table, has the
// working date confirmed, opens the main report window modally and, when that closes, closes
// itself, which ends the program.
class Tfr_LoginBPR final : public Tfr_template
{
    Q_OBJECT
public:
    explicit Tfr_LoginBPR(QWidget *parent = nullptr);

    void FormCreate() override;
    void FormActivate() override;
    void FormClose(TCloseAction &Action) override;
    void FormKeyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    void cb_dbChange();
    void log_passwordChange();
    void bt_okClick();
    void bt_cancelClick();
    void bt_cek_updateClick();
    void bt_configClick();
    void sSpeedButton1Click();

    // Wrong passwords entered since the form was created, per user name (lower case).
    QHash<QString, quint8> FailedLoginCount;
    // The expiry of the user's current password, when a password row covers the working date.
    QDate PasswordExpiry;

    // The program was told to end (it does once the running handler has returned).
    bool programEnded() const { return m_programEnded; }

    // The skin settings kept in the program INI and written back after the main window closes.
    struct SkinManager
    {
        QString SkinName;
        bool Active = true;
    } sSkinManager1;

    QLineEdit *log_user = nullptr;
    QLineEdit *log_password = nullptr;
    QComboBox *cb_db = nullptr;
    QLineEdit *log_server = nullptr;
    QLineEdit *log_port = nullptr;
    QPushButton *bt_ok = nullptr;
    QPushButton *bt_cancel = nullptr;
    QPushButton *bt_cek_update = nullptr;
    QPushButton *bt_config = nullptr;
    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *lbl_footer = nullptr;
    QFrame *sPanel3 = nullptr;
    QFrame *sPanel0 = nullptr;
    QToolButton *sSpeedButton1 = nullptr;

private:
    void terminateProgram();
    // Creation steps of the list: the stored default, the entries, the selection, its fields.
    // At start-up, sections without a name are erased and retired keys deleted.
    void rebuildConnectionList(bool atStartUp);
    void showSelectedConnection();
    // Connects MyCon2 for the selected connection; false (after telling the user) when it
    // could not, with the server's words for why. detailed adds the hint about the database
    // user and password.
    bool connectDatabase(bool detailed);
    void wrongPassword();
    void finishLogin();
    // A main report window left by Check Update was made before anyone logged in: it goes, and
    // the login makes its own for the user who logged in, or for the required update.
    Tfr_template *createMainWindow(MainWindowUse use);

    QLabel *lbl_user = nullptr;
    QLabel *lbl_password = nullptr;
    QLabel *lbl_db = nullptr;
    QLabel *lbl_header = nullptr;
    bool m_programEnded = false;
    int m_connectedIndex = -1;
};
