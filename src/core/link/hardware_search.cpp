/*
 * Looks for the module over the port, baud and parity lists through a caller-given prober. Search
 * wraps each probe, counts it in the report and remembers each port whose open failed, so
 * SearchHardware skips that port for the rest of the run and reports it only once.
 */
#include "link/hardware_search.h"

#include "link/link_state.h"
#include "link/link_wait.h"

#include <QSet>

namespace ordel {
namespace {

// Passed to every probe as its number of polls.
constexpr int kProbePolls = 10;

bool isAbsentEntry(const QString& text)
{
    // Only the first four characters are compared, so an entry such as "----x" also counts as
    // absent.
    return text.left(4) == QStringLiteral("----");
}

void selectFirstEntries(PanelList& a, PanelList& b, PanelList& c)
{
    for (PanelList* list : {&a, &b, &c})
        if (list->count() > 0)
            list->setCurrentIndex(0);
}

class Search {
public:
    Search(const ModuleProber& probe, SearchReport& report)
        : probe_(probe)
        , report_(report)
    {
    }

    QString probe(const QString& port, const QString& baud, const QString& parityText)
    {
        ++report_.probes;
        // Only the first character of the parity text goes to the prober.
        const ProbeOutcome out = probe_(port, baud, parityText.left(1), kProbePolls);
        if (out.portError.failed() && !unusable_.contains(port)) {
            // One word about the port, then it is left alone.
            unusable_.insert(port);
            report_.portProblems << out.portError.text.trimmed();
        }
        return out.text;
    }

    bool isUnusable(const QString& port) const { return unusable_.contains(port); }

private:
    const ModuleProber& probe_;
    SearchReport& report_;
    QSet<QString> unusable_;
};

} // namespace

QString SearchHardware(PanelList& portList, PanelList& baudList, PanelList& parityList, const ModuleProber& probe,
                       SearchReport* report)
{
    SearchReport localReport;
    SearchReport& r = report ? *report : localReport;
    Search search(probe, r);
    linkState().SearchStopFlag = false;

    // The module most likely still runs at the settings used last.
    if (!isAbsentEntry(portList.currentText())) {
        const QString found = search.probe(portList.currentText(), baudList.currentText(), parityList.currentText());
        if (found != kNoModuleText)
            return found;
    }

    // Empty until a port entry is reached: a list without entries probes
    // nothing and puts the lists back.
    QString result;
    for (int parity = 0; parity < parityList.count(); ++parity) {
        parityList.setCurrentIndex(parity);
        for (int port = 0; port < portList.count(); ++port) {
            portList.setCurrentIndex(port);
            // Set for each port entry reached, so when no probe answers the function returns
            // kNoModuleText below and leaves the last combination tried selected; only an empty
            // port or parity list falls through to selectFirstEntries.
            result = kNoModuleText;
            const QString portText = portList.text(port);
            if (isAbsentEntry(portText) || search.isUnusable(portText))
                continue;
            for (int baud = 0; baud < baudList.count(); ++baud) {
                baudList.setCurrentIndex(baud);
                if (linkState().SearchStopFlag) {
                    selectFirstEntries(portList, baudList, parityList);
                    return kNoModuleText;
                }
                result = search.probe(portText, baudList.text(baud), parityList.text(parity));
                // Handling events here lets a Stop press be seen before the next probe.
                pumpLinkEvents();
                if (result != kNoModuleText)
                    return result;
                // A port that failed to open is not tried at the remaining baud rates.
                if (search.isUnusable(portText))
                    break;
            }
        }
    }
    if (!result.isEmpty())
        return result;
    selectFirstEntries(portList, baudList, parityList);
    return kNoModuleText;
}

} // namespace ordel
