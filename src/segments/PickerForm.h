#pragma once

#include "frame/Form_Template.h"
#include "platform/db/QueryTableModel.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::db {
class Query;
}
namespace platform::ui {
class DataGrid;
}

// What the pickers (reference codes, archive list) share: a search box over a read-only list
// that the search narrows. Letters, digits and blanks typed in the list go to the search box and
// Backspace takes one off; Up and Down move through the list from either, making Pilih the
// default button so that Enter picks; Ctrl+Delete deletes nothing. Pilih or a double click sets
// Tag 2 and closes when the picker's rule allows; Close and Esc leave the Tag alone.
class PickerForm : public Tfr_template
{
    Q_OBJECT
public:
    QLineEdit *Edit1 = nullptr; // search text
    QPushButton *bt_search = nullptr;
    platform::ui::DataGrid *DBGrid1 = nullptr;
    QPushButton *bt_pilih = nullptr;
    QPushButton *bt_close = nullptr;

    void FormCreate() override;
    // Reads the list again.
    void FormActivate() override;
    void FormKeyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    void FormKeyPress(QChar &Key) override;

    // The list follows every change of the search text.
    void Edit1Change();
    virtual void bt_searchClick() = 0;
    virtual void bt_pilihClick() = 0;
    void bt_closeClick();
    void DBGrid1KeyDown(int &Key, Qt::KeyboardModifiers Shift);
    void DBGrid1KeyPress(QChar &Key);

protected:
    explicit PickerForm(QWidget *parent);
    // The list the grid shows, with its columns (bold centred titles).
    void setList(platform::db::Query *list, const QList<platform::db::QueryTableModel::Column> &columns);
    platform::db::Query *list() const { return m_list; }
    // The size the picker opens with, widened where the list's columns need more.
    void openingSize(int width, int height);
    void makePilihDefault();
    void focusSearchBox();
    // The row of the search box, for a picker's own controls.
    QHBoxLayout *searchRow() const { return m_searchRow; }

private:
    QLabel *lbl_search = nullptr;
    QHBoxLayout *m_searchRow = nullptr;
    platform::db::Query *m_list = nullptr;
};
