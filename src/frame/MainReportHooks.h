#pragma once

#include <functional>

class Tfr_template;

// The login opens the main report window, which belongs to the report layer above the frame;
// the program joins the two by filling these hooks before the login form is created.
struct MainReportHooks
{
    // Creates the main report window fr_TAVO (the login creates it only when no instance of that
    // name exists, shows it modally and deletes it).
    std::function<Tfr_template *()> create;
    // Runs the main form's updater routine TimerUpdaterTimer at once (a required update).
    std::function<void(Tfr_template *mainForm)> runUpdater;
    // Check Update: sets the main form's ExplicitUpdate and enables its updater timer.
    std::function<void(Tfr_template *mainForm)> startExplicitUpdate;
};

MainReportHooks &mainReportHooks();
