#pragma once

#include "frame/Form_Template.h"

namespace platform::ui {
class Gauge;
}

// The small window that shows how far a download has come; the updater creates it when a
// transfer starts and frees it when the transfer ends. Its one instance is "fr_Progress".
class Tfr_Progress final : public Tfr_template
{
    Q_OBJECT
public:
    explicit Tfr_Progress(QWidget *parent = nullptr);
    ~Tfr_Progress() override;

    platform::ui::Gauge *sGauge1 = nullptr;
};

// The live progress window; nullptr while no transfer runs.
extern Tfr_Progress *fr_Progress;
