#pragma once

#include <functional>

class Tfr_template;

// The login opens the main report window, which belongs to the report layer above the frame;
// the program joins the two by filling these hooks before the login form is created.
struct MainReportHooks
{
    // Creates the main report window fr_TAVO for the user logged in (the login shows it modally
    // and deletes it).
    std::function<Tfr_template *()> create;
    // Runs the main form's updater routine TimerUpdaterTimer at once (a required update).
    std::function<void(Tfr_template *mainForm)> runUpdater;
    // Check Update, before anyone has logged in: a hidden main report window, made for the
    // update alone, sets ExplicitUpdate and enables its updater timer; the window goes when
    // its update run has ended.
    std::function<void()> checkUpdate;
};

MainReportHooks &mainReportHooks();
