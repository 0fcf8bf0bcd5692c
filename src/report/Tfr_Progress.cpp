/*
 * Builds the progress window as a percent gauge in a plain vertical layout, then runs the shared
 * form setup.
 */
#include "Tfr_Progress.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Gauge.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::named;

Tfr_Progress *fr_Progress = nullptr;

Tfr_Progress::Tfr_Progress(QWidget *parent) : Tfr_template(parent)
{
    setObjectName(u"fr_Progress"_s);
    setWindowTitle(u"Proses"_s);
    sGauge1 = named<platform::ui::Gauge>(this, "sGauge1");
    sGauge1->setSuffix(u"%"_s);
    sGauge1->setMinimumWidth(320);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(sGauge1);
    FormCreate();
}

Tfr_Progress::~Tfr_Progress()
{
    // Clears the global pointer only while it still names this window, so another live instance
    // stays reachable.
    if (fr_Progress == this)
        fr_Progress = nullptr;
}
