/*
 * Turns the customer-variant state held in the project settings into the lamps, channel texts and
 * progress values of the test screen, normalising stray run-state bytes in the settings as it
 * goes.
 */
#include "link/customer_status_view.h"

#include "model/project_data.h"
#include "model/time_values.h"

namespace ordel {

CustomerStatusView customerStatusView(PendrelSettings& s, bool macroRunning)
{
    CustomerStatusView v;
    for (std::size_t i = 0; i < v.lamps.size(); ++i) {
        uint8_t& state = s.MacroRunState[i];
        // Any byte other than '1' or '2' is written back as '0', so later reads see the same state
        // the lamp shows.
        if (state != '1' && state != '2')
            state = '0';
        v.lamps[i] = state == '1' ? RunLamp::Set : state == '2' ? RunLamp::Running : RunLamp::NotSet;
        v.anyRunning = v.anyRunning || state == '2';
    }
    v.vgaText = "VGA Ch " + QByteArray::number(s.VgaChannel);
    v.hdmiText = "HDMI Ch " + QByteArray::number(s.HdmiChannel);
    v.macroRunning = macroRunning;
    v.progressMax = s.MacroTotalTime;
    v.progressPosition = s.MacroRunTime;
    v.totalTime = SecondsToMinSec(s.MacroTotalTime);
    v.runTime = SecondsToMinSec(s.MacroRunTime);
    return v;
}

} // namespace ordel
