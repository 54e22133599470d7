// The customer-support desk, which shows screens of its own.
#pragma once

#include <string>

namespace Qel::Services {

struct SupportUser {
    std::string Identifier;
    std::string Email;
    std::string Name;
};

class ISupport {
public:
    virtual ~ISupport() = default;

    virtual void Install(const std::string& apiKey, const std::string& domainName, const std::string& appId) = 0;
    virtual void Login(const SupportUser& user) = 0;
    virtual void ShowFaq() = 0;
    virtual void ShowConversation() = 0;
};

} // namespace Qel::Services
