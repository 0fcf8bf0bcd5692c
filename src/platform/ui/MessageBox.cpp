/*
 * Hands each message request to the replaceable sink or, when none is set, builds a modal
 * QMessageBox on the active window from the request's icon, caption, text and buttons. It then
 * returns the user's answer.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform::ui {

namespace {
MessageSink &sink()
{
    static MessageSink s;
    return s;
}

MessageAnswer showBox(const MessageRequest &r)
{
    // Every sound other than None plays the same application beep.
    if (r.sound != MessageSound::None)
        QApplication::beep();
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.caption);
    box.setText(r.text);
    switch (r.icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    }
    if (r.buttons == MessageButtons::YesNo) {
        QPushButton *yes = box.addButton(QMessageBox::Yes);
        QPushButton *no = box.addButton(QMessageBox::No);
        // The default answer picks the button Enter presses; with No as the escape button, Escape
        // and the close button also give No.
        box.setDefaultButton(r.defaultAnswer == MessageAnswer::Yes ? yes : no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    // Any other button set shows OK alone, and the answer is Ok whatever the user does.
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
}
} // namespace

MessageAnswer showMessage(const MessageRequest &request)
{
    return sink() ? sink()(request) : showBox(request);
}

MessageSink setMessageSink(MessageSink s)
{
    return std::exchange(sink(), std::move(s));
}

} // namespace platform::ui
