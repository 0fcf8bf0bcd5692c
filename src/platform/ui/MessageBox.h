#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every message box of the program goes through showMessage, so tests can read what the user
// would have been told and give the answer they plan.
namespace platform::ui {

enum class MessageIcon { None, Information, Warning, Question, Error };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };
// The system sound played just before the box appears.
enum class MessageSound { None, Default, Exclamation, Hand };

struct MessageRequest
{
    MessageIcon icon = MessageIcon::None;
    QString caption;
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
    MessageSound sound = MessageSound::None;
};

// Shows a modal message box on the active window and gives the answer; closing a Yes/No box
// without answering counts as No.
MessageAnswer showMessage(const MessageRequest &request);

using MessageSink = std::function<MessageAnswer(const MessageRequest &)>;
// Replaces the boxes (an empty sink restores them). Gives the previous sink.
MessageSink setMessageSink(MessageSink sink);

} // namespace platform::ui
