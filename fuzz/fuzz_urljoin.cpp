// The meeting-link parser: any argument text is parsed or refused without fault, and a refused link leaves no field
// set behind.
#include "fuzzsupport.h"
#include "helpers/cappconfigutils.h"
#include "models/arguments/curljoinconfargsparser.h"

#include <QFile>

using zv_app::models::CUrlJoinConfArgsParser;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::quietMessages();
    QFile config(fuzzsupport::scratchDir() + QStringLiteral("/app-config.ini"));
    if (!config.open(QIODevice::WriteOnly))
        ::abort();
    config.write("[Config]\nURLProtocol=quorvane\nURLProtocol2=quorvanes\n");
    config.close();
    zv_app::helpers::CAppConfigUtils::initInstance(fuzzsupport::scratchDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray argument = fuzzsupport::bytes(data, size); // zero terminated, as an argv entry is
    CUrlJoinConfArgsParser parser;
    if (!parser.parse(argument.constData())) {
        if (!parser.m_qstrServerAddress.isEmpty() || !parser.m_qstrConfId.isEmpty() ||
            !parser.m_qstrPassword.isEmpty() || !parser.m_qstrToken.isEmpty())
            ::abort();
        return 0;
    }
    parser.getUrlJoinConfType();
    return 0;
}
