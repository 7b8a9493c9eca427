// The embedding parameters ("-mfwparam=" and percent-encoded JSON): parsed or refused without fault; a refused
// argument leaves the parser invalid.
#include "fuzzsupport.h"
#include "models/arguments/cmeetingframeworkargsparser.h"

using zv_app::models::CMeetingFrameWorkArgsParser;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray argument = fuzzsupport::bytes(data, size);
    CMeetingFrameWorkArgsParser parser;
    const bool ok = parser.parse(argument.constData());
    if (ok != parser.isValid())
        ::abort();
    if (!ok && (!parser.getBrand().isEmpty() || parser.getListenPort() != 0 || !parser.getDataPath().isEmpty()))
        ::abort();
    return 0;
}
