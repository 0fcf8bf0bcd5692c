#pragma once

#include "platform/ini/IniFile.h"

#include <QDialog>

class QKeyEvent;
class QMouseEvent;

enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The base of every window: fixed formats, Enter moves to the next control (a default button
// takes it where the window has one; a memo never does), Esc closes, required controls (Tag 1)
// are painted yellow, Cek_Validasi checks them, the window frees itself on close, and the
// captions, hints, tags and grid columns stored per window in label_form override the design.
//
// A window class builds its controls in its constructor (each named after its component,
// platform::ui::named) and, when it is final, ends the constructor with FormCreate(); its own
// FormCreate calls the base's first. Handlers run under platform::ui::guard.
//
// Dialog result protocol: a dialog sets Tag 2 when the user confirms and closes; every other
// way out leaves Tag as it was. The caller creates the dialog, fills it (setting Tag 0 after
// filling where filling may change it), calls ShowModal, reads Tag and the fields, then
// deletes the dialog. A dialog that edits data sets Tag 1 on any change and setEditsData(true):
// closing it then asks "Batalkan perubahan data ?" and stays open on No.
class Tfr_template : public QDialog
{
    Q_OBJECT
public:
    explicit Tfr_template(QWidget *parent = nullptr);
    ~Tfr_template() override;

    int Tag = 0;

    // Runs the modal loop through the modal-window seam; the window is not freed when it
    // closes, the caller deletes it after reading it.
    int ShowModal();
    void setEditsData(bool on) { m_editsData = on; }
    bool editsData() const { return m_editsData; }

    virtual void FormCreate();
    virtual void FormActivate();
    virtual void FormShow() {}
    virtual void FormCloseQuery(bool &CanClose);
    virtual void FormClose(TCloseAction &Action);
    // Every key reaches the window first. A handler that sets Key to 0 swallows it.
    virtual void FormKeyDown(int &Key, Qt::KeyboardModifiers Shift);
    virtual void FormKeyPress(QChar &Key);

    void AssignJudulEvent();
    // The administrator's caption editor, on a right click.
    void judulMouseDown(QWidget *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, const QPoint &Pos);
    // Numeric fields: of the typed characters only digits, ".", Backspace, Enter and Esc
    // pass; Tab, Delete, the arrows and other keys that type nothing are not filtered.
    // useNumericKeys binds it.
    void log_portKeyPress(QChar &Key);
    void useNumericKeys(QWidget *edit);
    // True when every required control is filled; otherwise tells the user which are not,
    // paints them and focuses the last one.
    bool Cek_Validasi(QObject *Sender = nullptr);

    // The window's components (named controls) in creation order.
    QList<QWidget *> components() const;

    void reject() override;
    void setVisible(bool visible) override;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    friend class KeyPreview;
    void InitAppSettings();
    bool previewKey(QKeyEvent *e);
    void paintRequiredControls();
    void applyOverrides(const platform::ini::IniDocument &stored, platform::ini::IniDocument &changed);
    bool uploadLabels(const QString &text);
    void attachJudul(QWidget *w);
    QWidget *judulTarget(QObject *watched) const;

    bool m_editsData = false;
    bool m_inModal = false;
    bool m_swallowContextMenu = false;
};
