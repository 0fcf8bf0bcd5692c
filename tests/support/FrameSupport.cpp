/*
 * Test helpers that each swap out one global hook for their lifetime: the message sink, the modal
 * handler, the input and folder handlers, the clock, or the program file path. The constructor
 * saves the hook it replaces, and the destructor puts it back. Nested helpers of one kind must
 * therefore be destroyed in reverse order of creation. Every installed lambda captures this, and
 * planned answers or actions are taken from the front of a queue, one per call. ScratchDataModule
 * instead builds a data module whose connection points at a scratch database, and sets the login
 * globals.
 */
#include "FrameSupport.h"

#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/os/Clock.h"
#include "platform/os/ProgramFiles.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/Modal.h"

#include <QDialog>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace testsupport {

MessageRecorder::MessageRecorder()
{
    // Every request is recorded, including those answered from the queue, so messages() and
    // texts() list all boxes in the order they were shown.
    m_previous = setMessageSink([this](const MessageRequest &r) {
        m_messages.append(r);
        if (!m_answers.empty()) {
            const MessageAnswer a = m_answers.front();
            m_answers.pop_front();
            return a;
        }
        // With the queue empty, a YesNo box gets its own defaultAnswer and any other box gets Ok.
        // For example, after answerYes(1), two questions get Yes and then their default.
        return r.buttons == MessageButtons::YesNo ? r.defaultAnswer : MessageAnswer::Ok;
    });
}

MessageRecorder::~MessageRecorder()
{
    setMessageSink(std::move(m_previous));
}

void MessageRecorder::answerYes(int times)
{
    // Answers go behind those already queued, so answerYes(2) then answerNo() answers Yes, Yes,
    // No.
    m_answers.insert(m_answers.end(), size_t(times), MessageAnswer::Yes);
}

void MessageRecorder::answerNo(int times)
{
    m_answers.insert(m_answers.end(), size_t(times), MessageAnswer::No);
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const MessageRequest &r : m_messages)
        out << r.text;
    return out;
}

QStringList MessageRecorder::lines() const
{
    QStringList out;
    for (const MessageRequest &r : m_messages)
        out << r.caption + u": "_s + r.text;
    return out;
}

ModalScript::ModalScript()
{
    m_previous = setModalHandler([this](QDialog &d) {
        // The name is recorded before any action, so a window counts as shown even when no action
        // is planned for it.
        m_shown << d.objectName();
        Action action;
        if (!m_actions.empty()) {
            action = std::move(m_actions.front());
            m_actions.pop_front();
        }
        // The dialog is shown before the action so that the action works on a visible window. The
        // returned result() is whatever the action set, or the dialog's result untouched.
        d.show();
        if (action)
            action(d);
        d.hide();
        return d.result();
    });
}

ModalScript::~ModalScript()
{
    setModalHandler(std::move(m_previous));
}

void ModalScript::then(Action action)
{
    m_actions.push_back(std::move(action));
}

InputScript::InputScript()
{
    // Input prompts and folder requests append to the same m_prompts, so prompts() keeps their
    // shared order. A folder request is recorded with an empty prompt and the start folder as its
    // value.
    m_previousInput = setInputHandler([this](const QString &caption, const QString &prompt, const QString &value) {
        m_prompts.append({caption, prompt, value});
        std::optional<QString> a;
        if (!m_answers.empty()) {
            a = m_answers.front();
            m_answers.pop_front();
        }
        // An empty optional, returned when nothing is planned, means the box was cancelled.
        return a;
    });
    m_previousFolder = setFolderHandler([this](const QString &caption, const QString &start) {
        m_prompts.append({caption, QString(), start});
        QString f;
        if (!m_folders.empty()) {
            f = m_folders.front();
            m_folders.pop_front();
        }
        // When no folder is planned, the empty QString is returned as the picker's result.
        return f;
    });
}

InputScript::~InputScript()
{
    setInputHandler(std::move(m_previousInput));
    setFolderHandler(std::move(m_previousFolder));
}

void InputScript::answer(const QString &text)
{
    m_answers.push_back(text);
}

void InputScript::cancel()
{
    // A queued nullopt takes its turn like a text, so cancel() between two answer() calls cancels
    // exactly the second prompt.
    m_answers.push_back(std::nullopt);
}

void InputScript::answerFolder(const QString &folder)
{
    m_folders.push_back(folder);
}

FixedClock::FixedClock(const QDateTime &at) : m_at(at)
{
    // The lambda reads m_at on every call, so a later set() changes the time the code sees from
    // then on.
    m_previous = platform::os::setClock([this] { return m_at; });
}

FixedClock::~FixedClock()
{
    platform::os::setClock(std::move(m_previous));
}

ProgramDirectory::ProgramDirectory(const QString &programName)
    : m_program(programName), m_previousCurrent(QDir::currentPath())
{
    // m_dir is created as a member before this body runs. The program path is that temporary
    // directory plus programName, and the current directory has already been saved in the
    // initialiser list.
    m_previous = platform::os::setProgramFilePath(m_dir.filePath(programName));
}

ProgramDirectory::~ProgramDirectory()
{
    platform::os::setProgramFilePath(m_previous);
    QDir::setCurrent(m_previousCurrent);
}

QString ProgramDirectory::path() const
{
    // The trailing slash lets file() append a bare name.
    return m_dir.path() + u'/';
}

QString ProgramDirectory::read(const QString &name) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A file that cannot be opened yields an empty string, which looks the same as an empty file.
    return QString::fromLatin1(f.readAll());
}

ScratchDataModule::ScratchDataModule(ScratchDatabase &db, const QString &loginUser) : m_dm(new Tdm_bpr1)
{
    // The connect handler keeps what is set here: the test server, not a stored connection.
    ConnectionIndex = -1;
    // The connection fields come from serverAddress() and the scratch database's name, with
    // compression off and a 10 connect timeout, and must all be set before open().
    const ServerAddress a = serverAddress();
    platform::db::Connection &c = m_dm->MyCon2;
    c.server = a.host;
    c.port = a.port;
    c.username = a.user;
    c.password = a.password;
    c.database = db.name();
    c.compress = false;
    c.connectTimeout = 10;
    c.open();
    DatabaseName = db.name();
    LoginUser = loginUser;
}

ScratchDataModule::~ScratchDataModule()
{
    // The data module is deleted before the login state is reset.
    delete m_dm;
    ResetLoginState();
}

} // namespace testsupport
