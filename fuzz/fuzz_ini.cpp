// The INI store: any file content loads without fault, and what loads survives a save and a second load.
#include "fuzzsupport.h"
#include "helpers/cconfigutils.h"

#include <QFile>

using zv_app::helpers::CConfigUtils;

namespace {

// The store's API takes names as C strings: a name holding a zero byte cannot be addressed through it.
bool addressable(const std::string &section, const CConfigUtils::KeyMap &keys)
{
    if (section.find('\0') != std::string::npos)
        return false;
    for (const auto &kv : keys) {
        if (kv.first.find('\0') != std::string::npos)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = fuzzsupport::scratchDir() + QStringLiteral("/input.ini");
    const QString copy = fuzzsupport::scratchDir() + QStringLiteral("/copy.ini");
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ::abort();
        file.write(fuzzsupport::bytes(data, size));
    }

    CConfigUtils::SectionMap loaded;
    {
        CConfigUtils config;
        config.load(input);
        loaded = config.sections();
        for (const auto &section : loaded) {
            if (!addressable(section.first, section.second))
                continue;
            for (const auto &kv : section.second) {
                if (config.getString(section.first.c_str(), kv.first.c_str(), "") != kv.second)
                    ::abort(); // a key read back differs from the table it came from
                config.getInt(section.first.c_str(), kv.first.c_str(), 0);
                config.getUInt(section.first.c_str(), kv.first.c_str(), 0);
            }
        }
    }

    // Write what was read to a fresh file and read it again: every named section comes back unchanged.
    {
        CConfigUtils writer;
        if (!writer.create(copy))
            ::abort();
        for (const auto &section : loaded) {
            if (!addressable(section.first, section.second))
                continue;
            for (const auto &kv : section.second)
                writer.setString(section.first.c_str(), kv.first.c_str(), kv.second);
        }
        if (!writer.save())
            ::abort();
    }
    CConfigUtils reader;
    reader.load(copy);
    const CConfigUtils::SectionMap again = reader.sections();
    for (const auto &section : loaded) {
        if (section.first.empty() || section.second.empty() || !addressable(section.first, section.second))
            continue;
        const auto it = again.find(section.first);
        if (it == again.end() || it->second != section.second)
            ::abort();
    }
    return 0;
}
