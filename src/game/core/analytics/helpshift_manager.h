// Opens the customer-support desk.
#pragma once

#include <memory>
#include <string>

namespace Qel::Settings {
struct LaterFile;
}

namespace Qel::Helpshift {

class IHelpshift {
public:
    virtual ~IHelpshift() = default;

    virtual void Initialize(const std::string& apiKey, const std::string& domainName, const std::string& appId) = 0;
    virtual void ShowFAQ() = 0;
    virtual void ShowConversation() = 0;
    virtual void SetUser(const std::string& id, const std::string& name) = 0;
    virtual bool IsHelpshiftSupported() const = 0;
};

/// For a platform without a desk: it only logs.
class HelpshiftStub final : public IHelpshift {
public:
    void Initialize(const std::string& apiKey, const std::string& domainName, const std::string& appId) override;
    void ShowFAQ() override;
    void ShowConversation() override;
    void SetUser(const std::string& id, const std::string& name) override;
    bool IsHelpshiftSupported() const override { return false; }
};

class HelpshiftManager {
public:
    static HelpshiftManager& Instance();
    /// How settings/support.json is read, as the desk is installed.
    static Settings::LaterFile KeysFile();

    /// Installs the real desk with the keys of settings/support.json.
    HelpshiftManager();
    explicit HelpshiftManager(std::unique_ptr<IHelpshift> desk);

    void ShowFAQ() { Helpshift->ShowFAQ(); }
    void ShowConversation() { Helpshift->ShowConversation(); }
    void SetUser(const std::string& id, const std::string& name) { Helpshift->SetUser(id, name); }
    bool IsHelpshiftSupported() const { return Helpshift->IsHelpshiftSupported(); }

private:
    std::unique_ptr<IHelpshift> Helpshift;
};

} // namespace Qel::Helpshift

namespace Qel {
using Helpshift::HelpshiftManager;
}
