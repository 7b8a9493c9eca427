#pragma once

#include <functional>
#include <string>

namespace zvsim {

// A feedback package sent to the feedback server named in the upload call: one multipart/form-data POST with
// the fields "content", "contacts", "version" and the file as "file". Blocking; the outcome goes to report:
// 0 when the transfer starts, then 100 when the server took it, -1 when it could not be reached and -2 when it
// refused the upload (HTTP 400 or above). HTTPS certificates are verified against the system's store and the
// deployment's root CA file (rootCaPath, when set), as the client's own connections are.
struct FeedbackUpload
{
    std::string address;
    std::string filePath;
    std::string content;
    std::string contacts;
    std::string version;
    std::string rootCaPath;
};

bool isFeedbackServerAddress(const std::string &address);
void uploadFeedbackPackage(const FeedbackUpload &upload, const std::function<void(int)> &report);

} // namespace zvsim
