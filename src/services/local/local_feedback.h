// Posts feedback over HTTP, or keeps it in a file, a line each, when there is no address to post to.
#pragma once

#include "services/feedback.h"
#include "services/local/request_queue.h"

#include <filesystem>

namespace Qel::Services {

class LocalFeedback final : public IFeedback {
public:
    LocalFeedback(std::filesystem::path file, ReplyTiming timing) : File(std::move(file)), Queue(timing) {}

    void Post(const std::string& address, const std::string& json, Callback<const std::string&> onError) override;

    const std::filesystem::path& GetFile() const { return File; }

private:
    std::filesystem::path File;
    RequestQueue Queue;
};

} // namespace Qel::Services
