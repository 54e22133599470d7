// A support desk that is a page of questions and answers.
#pragma once

#include "services/local/local_settings.h"
#include "services/local/sheet.h"
#include "services/support.h"

namespace Qel::Services {

class LocalSupport final : public ISupport {
public:
    explicit LocalSupport(std::vector<FaqEntry> faq) : Faq(std::move(faq)) {}

    void Install(const std::string&, const std::string&, const std::string&) override {}
    void Login(const SupportUser& user) override { User = user; }
    void ShowFaq() override { FaqSheet.SetOpen(true); }
    /// There is nobody to talk to, so this shows the answers too.
    void ShowConversation() override { ShowFaq(); }

    Sheet FaqSheet;
    const std::vector<FaqEntry>& GetFaq() const { return Faq; }
    const SupportUser& GetUser() const { return User; }
    void Close() { FaqSheet.SetOpen(false); }

private:
    std::vector<FaqEntry> Faq;
    SupportUser User;
};

} // namespace Qel::Services
