/*
 * Connects the game to the support desk, through a real implementation that calls the service and
 * a stub that writes to the log. The manager owns one desk and initializes it in its constructor,
 * so a desk is installed before the manager can forward a request to it. The singleton is built
 * with the real desk; another desk has to be handed to the second constructor.
 */
#include "game/core/analytics/helpshift_manager.h"

#include "engine/assets/settings.h"
#include "foundation/debug_logger.h"
#include "foundation/singleton.h"
#include "game/ui/settings/ads_settings.h"
#include "services/services.h"
#include "services/support.h"

namespace Qel::Helpshift {
namespace {

// Shared by both desks, so that their log lines read the same.
constexpr auto ShowingFaq = "Showing Helpshift FAQ";
constexpr auto ShowingConversation = "Showing Helpshift Conversation";

/// Never shown or logged.
struct DeskKeys {
    Settings::PlatformSpecificString API_KEY;
    Settings::PlatformSpecificString DOMAIN_NAME;
    Settings::PlatformSpecificString APP_ID;

    QEL_JSON(API_KEY, DOMAIN_NAME, APP_ID)
};

// Used by KeysFile and by the constructor; both must name the same file and read it as DeskKeys.
constexpr std::string_view KeysName = "support";

class HelpshiftReal final : public IHelpshift {
public:
    void Initialize(const std::string& apiKey, const std::string& domainName, const std::string& appId) override
    {
        Helpshift.Install(apiKey, domainName, appId);
        DebugLogger::Log("Helpshift initialized");
    }

    void ShowFAQ() override
    {
        DebugLogger::Log(ShowingFaq);
        Helpshift.ShowFaq();
    }

    void ShowConversation() override
    {
        DebugLogger::Log(ShowingConversation);
        Helpshift.ShowConversation();
    }

    void SetUser(const std::string& id, const std::string& name) override
    {
        // Login gets the name as well, but the log line below carries only the id.
        Helpshift.Login({.Identifier = id, .Email = "", .Name = name});
        DebugLogger::Log("Helpshift id set: " + id);
    }

    bool IsHelpshiftSupported() const override { return true; }

private:
    // Bound when the desk is constructed, so the services must be reachable by then.
    Services::ISupport& Helpshift = Services::Get().Support;
};

} // namespace

void HelpshiftStub::Initialize(const std::string&, const std::string&, const std::string&)
{
    DebugLogger::Log("Helpshift stub initialized");
}

void HelpshiftStub::ShowFAQ()
{
    DebugLogger::Log(ShowingFaq);
}

void HelpshiftStub::ShowConversation()
{
    DebugLogger::Log(ShowingConversation);
}

void HelpshiftStub::SetUser(const std::string& id, const std::string& name)
{
    DebugLogger::Log("Setting Helpshift id: " + id + ", name: " + name);
}

Settings::LaterFile HelpshiftManager::KeysFile()
{
    return Settings::ReadLater<DeskKeys>(KeysName);
}

HelpshiftManager& HelpshiftManager::Instance()
{
    return Singleton<HelpshiftManager>();
}

HelpshiftManager::HelpshiftManager() : HelpshiftManager(std::make_unique<HelpshiftReal>()) {}

// The desk must not be null, as it is used at once. The keys are read for whichever desk is
// passed, the stub included.
HelpshiftManager::HelpshiftManager(std::unique_ptr<IHelpshift> desk) : Helpshift(std::move(desk))
{
    const auto keys = Settings::Read<DeskKeys>(KeysName);
    Helpshift->Initialize(keys.API_KEY.GetValue(), keys.DOMAIN_NAME.GetValue(), keys.APP_ID.GetValue());
}

} // namespace Qel::Helpshift
