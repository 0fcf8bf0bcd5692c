#pragma once

#include <QApplication>
#include <QString>

#include <exception>

// The application's error handler: an error that leaves an event handler is shown the way the
// class library's standard error message shows it (the application title as caption, the
// message ended with a full stop, an error icon, OK) and the program carries on.
namespace platform::ui {

// The application's title: the caption of the standard error message, and what the login puts
// in front of its own and the main window's captions. It is kept here rather than as Qt's
// application display name, which the platform would append to every window's title.
QString applicationTitle();
void setApplicationTitle(const QString &title);

// The text the standard error message shows for an exception.
QString exceptionMessage(const std::exception &e);
void showException(const std::exception &e);
// Shows the exception being handled; call it inside a catch block.
void handleCurrentException();

// Runs f; an exception ends f and is shown.
template <class F>
void guarded(F &&f)
{
    try {
        f();
    } catch (...) {
        handleCurrentException();
    }
}

// A slot that runs the handler under the error handler:
//   connect(bt_ok, &QPushButton::clicked, this, guard(this, &Tfr_X::bt_okClick));
template <class T, class R, class... A>
auto guard(T *object, R (T::*handler)(A...))
{
    return [object, handler](A... args) { guarded([&] { (object->*handler)(args...); }); };
}

// The last resort for errors that leave an event handler without a guard.
class Application : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace platform::ui
