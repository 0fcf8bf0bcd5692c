#pragma once

#include <functional>

class Tfr_template;

// What a main report window is made for: the work of the user logged in, or an update run
// alone, on a window nobody works in, which therefore asks nothing about admin mode.
enum class MainWindowUse { Work, UpdateRun };

// The login opens the main report window, which belongs to the report layer above the frame;
// the program joins the two by filling these hooks before the login form is created.
struct MainReportHooks
{
    // Creates the main report window fr_TAVO for the user logged in (the login shows it modally
    // and deletes it), or for the login's required update (the login runs its updater and
    // deletes it).
    std::function<Tfr_template *(MainWindowUse use)> create;
    // Runs the main form's updater routine TimerUpdaterTimer at once (a required update).
    std::function<void(Tfr_template *mainForm)> runUpdater;
    // Check Update, before anyone has logged in: a hidden main report window, made for the
    // update alone, sets ExplicitUpdate and enables its updater timer; the window goes when
    // its update run has ended.
    std::function<void()> checkUpdate;
};

MainReportHooks &mainReportHooks();
