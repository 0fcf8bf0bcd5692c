#pragma once

#include "TestDb.h"

#include "platform/ui/MessageBox.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>

// Failed assertions on texts show the texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    QString shown = text;
    shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    *os << '"' << shown.toStdString() << '"';
}

class QDialog;
class Tdm_bpr1;

// Stand-ins for the user and the workstation: each installs itself for its lifetime and puts
// back what was there before.
namespace testsupport {

// Records every message box and answers it: from the planned answers first, then OK for an
// OK box and the default button (No) for a question.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void answerYes(int times = 1);
    void answerNo(int times = 1);

    const QList<platform::ui::MessageRequest> &messages() const { return m_messages; }
    QStringList texts() const;
    // "caption: text" of each message, for one readable assertion.
    QStringList lines() const;
    void clear() { m_messages.clear(); }

private:
    QList<platform::ui::MessageRequest> m_messages;
    std::deque<platform::ui::MessageAnswer> m_answers;
    platform::ui::MessageSink m_previous;
};

// Acts in modal windows in place of the user. Each window shown takes the next planned
// action (it is shown first, as the modal loop would, and hidden after); without one it is
// hidden untouched, as if closed at once.
class ModalScript
{
public:
    using Action = std::function<void(QDialog &)>;
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    void then(Action action);
    // objectNames of the windows shown, in order.
    const QStringList &shown() const { return m_shown; }

private:
    std::deque<Action> m_actions;
    QStringList m_shown;
    std::function<int(QDialog &)> m_previous;
};

// Answers input boxes and the folder picker; a missing answer cancels.
class InputScript
{
public:
    struct Prompt
    {
        QString caption, prompt, value;
    };
    InputScript();
    ~InputScript();
    InputScript(const InputScript &) = delete;
    InputScript &operator=(const InputScript &) = delete;

    void answer(const QString &text);
    void cancel();
    void answerFolder(const QString &folder);

    const QList<Prompt> &prompts() const { return m_prompts; }

private:
    std::deque<std::optional<QString>> m_answers;
    std::deque<QString> m_folders;
    QList<Prompt> m_prompts;
    std::function<std::optional<QString>(const QString &, const QString &, const QString &)> m_previousInput;
    std::function<QString(const QString &, const QString &)> m_previousFolder;
};

// Fixes the clock.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &at);
    ~FixedClock();
    void set(const QDateTime &at) { m_at = at; }

private:
    QDateTime m_at;
    std::function<QDateTime()> m_previous;
};

// A fresh, empty program directory: the program runs as programName inside it, so its INI is
// programName + ".ini" there, and its logs and logo files are looked for there.
class ProgramDirectory
{
public:
    explicit ProgramDirectory(const QString &programName = QStringLiteral("tavo"));
    ~ProgramDirectory();

    // With a trailing "/".
    QString path() const;
    QString file(const QString &name) const { return path() + name; }
    QString iniFile() const { return file(m_program + QStringLiteral(".ini")); }
    // The file's whole content as Latin-1 text ("" when missing).
    QString read(const QString &name) const;

private:
    QTemporaryDir m_dir;
    QString m_program;
    QString m_previous;
    QString m_previousCurrent; // windows make the program directory the current one
};

// dm_bpr1 connected to the scratch database, with DatabaseName and LoginUser set to it as a
// login would; deleted again, and the login state reset, at the end.
class ScratchDataModule
{
public:
    explicit ScratchDataModule(ScratchDatabase &db, const QString &loginUser = QStringLiteral("tester"));
    ~ScratchDataModule();
    ScratchDataModule(const ScratchDataModule &) = delete;
    ScratchDataModule &operator=(const ScratchDataModule &) = delete;

    Tdm_bpr1 &dm() { return *m_dm; }

private:
    Tdm_bpr1 *m_dm;
};

} // namespace testsupport
