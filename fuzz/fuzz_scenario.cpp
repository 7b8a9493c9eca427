// The scenario reader: any text is read or refused without fault, and a refusal says why.
#include "engines/sim/scenario.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zvsim::Scenario scenario;
    std::string error;
    // The length is passed on, so zero bytes inside the input reach the parser and the data needs
    // no terminator.
    const std::string json(reinterpret_cast<const char *>(data), size);
    if (!zvsim::Scenario::parse(json, scenario, &error)) {
        if (error.empty())
            ::abort();
        return 0;
    }
    // The scenario's own values are looked up again; the results are dropped, as only a fault
    // inside a lookup counts.
    for (const zvsim::Account &account : scenario.accounts) {
        scenario.findAccount(account.username);
        scenario.findByPhone(account.phone);
        for (const zvsim::ThirdPartyLink &link : account.thirdParty)
            scenario.findByThirdParty(link.type, link.appId, link.code);
    }
    for (const zvsim::Meeting &meeting : scenario.meetings) {
        // Each meeting number is tried with 0, 1 and 2.
        for (int nameType = 0; nameType < 3; ++nameType)
            scenario.findMeeting(meeting.number, nameType);
    }
    return 0;
}
