/*
 * Shows exceptions to the user in an error message box captioned with the application title. The
 * text comes from the installed presenter if there is one, and otherwise from exceptionMessage.
 * The title and the presenter are function-local statics. Application::notify catches anything
 * thrown while an event is delivered and reports it here.
 */
#include "ErrorHandler.h"

#include "MessageBox.h"

#include "platform/db/DbError.h"
#include "platform/os/Error.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace platform::ui {

namespace {
QString &title()
{
    static QString t;
    return t;
}
ErrorPresenter &presenter()
{
    static ErrorPresenter p;
    return p;
}
} // namespace

QString applicationTitle()
{
    return title();
}

void setApplicationTitle(const QString &text)
{
    title() = text;
}

QString exceptionMessage(const std::exception &e)
{
    QString text;
    if (const auto *db = dynamic_cast<const db::DbError *>(&e))
        text = db->message();
    else if (const auto *p = dynamic_cast<const platform::Error *>(&e))
        text = p->message();
    else
        text = QString::fromUtf8(e.what());
    // "Disk full" becomes "Disk full.", and "Saved." stays as it is.
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    return text;
}

ErrorPresenter setErrorPresenter(ErrorPresenter p)
{
    return std::exchange(presenter(), std::move(p));
}

void showException(const std::exception &e, const QString &run)
{
    MessageRequest r;
    r.icon = MessageIcon::Error;
    r.caption = applicationTitle();
    r.text = presenter() ? presenter()(e, run) : exceptionMessage(e);
    r.sound = MessageSound::Hand;
    showMessage(r);
}

void handleCurrentException(const QString &run)
{
    try {
        // Rethrows the exception being handled, so this may be called only inside a catch block.
        throw;
    } catch (const std::exception &e) {
        showException(e, run);
    } catch (...) {
        showException(UnknownError(), run);
    }
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleCurrentException();
        // The event counts as unhandled, and the event loop goes on.
        return false;
    }
}

} // namespace platform::ui
