#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>

// The application's error handler: an error that leaves an event handler is shown the way the
// class library's standard error message shows it (the application title as caption, the
// message ended with a full stop, an error icon, OK) and the program carries on.
namespace platform::ui {

// The application's title: the caption of the standard error message, and what the login puts
// in front of its own and the main window's captions. It is kept here rather than as Qt's
// application display name, which the platform would append to every window's title.
QString applicationTitle();
void setApplicationTitle(const QString &title);

// The text the standard error message shows for an exception, as the layer that raised it wrote
// it.
QString exceptionMessage(const std::exception &e);

// What the standard error message says for an exception that ended the run named `run` (empty
// when the error ended no named run). The program puts its own words here; without a
// presenter the message is exceptionMessage's.
using ErrorPresenter = std::function<QString(const std::exception &e, const QString &run)>;
// Gives the previous presenter; an empty one restores exceptionMessage.
ErrorPresenter setErrorPresenter(ErrorPresenter presenter);

// What the handler shows for something thrown that is no std::exception.
class UnknownError : public std::runtime_error
{
public:
    UnknownError() : std::runtime_error("Unknown error") {}
};

void showException(const std::exception &e, const QString &run = QString());
// Shows the exception being handled; call it inside a catch block.
void handleCurrentException(const QString &run = QString());

// Runs f; an exception ends f and is shown, as the end of the run named `run` when one is named.
template <class F>
void guarded(F &&f, const QString &run = QString())
{
    try {
        f();
    } catch (...) {
        handleCurrentException(run);
    }
}

// A slot that runs the handler under the error handler:
//   connect(bt_ok, &QPushButton::clicked, this, guard(this, &Tfr_X::bt_okClick));
// A handler that runs one of the program's long runs names it, so an error that stops the run
// is told as that run left unfinished:
//   connect(bt_proses, &QPushButton::clicked, this, guard(this, &Tfr_X::bt_prosesClick, u"Export All"_s));
template <class T, class R, class... A>
auto guard(T *object, R (T::*handler)(A...), const QString &run = QString())
{
    return [object, handler, run](A... args) { guarded([&] { (object->*handler)(args...); }, run); };
}

// The last resort for errors that leave an event handler without a guard.
class Application : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace platform::ui
