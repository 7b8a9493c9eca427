// The single-instance message: the bytes a second start sends are decoded as the receiver does and checked; an
// accepted link goes on to the meeting-link parser, as the program hands it on.
#include "fuzzsupport.h"
#include "helpers/cappconfigutils.h"
#include "helpers/csingleprocess.h"
#include "models/arguments/curljoinconfargsparser.h"

#include <QFile>
#include <QStringList>

using zv_app::helpers::CSingleProcess;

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
    if (size > static_cast<size_t>(CSingleProcess::kMaxMessageBytes))
        return 0; // the receiver stops reading there
    const QString message = QString::fromUtf8(fuzzsupport::bytes(data, size));
    const QStringList schemes{QStringLiteral("quorvane"), QStringLiteral("quorvanes")};
    if (!CSingleProcess::isAcceptableMessage(message, schemes))
        return 0;
    if (message == QLatin1String("Activate"))
        return 0;
    // Accepted links are one line of text with a known scheme.
    if (!message.startsWith(QLatin1String("--url=quorvane")) || message.contains(QLatin1Char('\n')))
        ::abort();
    zv_app::models::CUrlJoinConfArgsParser parser;
    parser.parse(message.toUtf8().constData());
    return 0;
}
