#pragma once

#include <map>
#include <string>

namespace qvserver {

// The web app's files, read once from the folder installed beside the program, plus Qt's own qwebchannel.js.
// Requests are answered from memory by name, so no part of a request path ever reaches the file system.
class WebAssets
{
public:
    struct Asset
    {
        std::string body;
        std::string mimeType;
    };

    bool load(const std::string &folder, std::string *error);
    const Asset *find(const std::string &name) const;

    static std::string mimeTypeOf(const std::string &name);

private:
    std::map<std::string, Asset> m_assets;
};

} // namespace qvserver
