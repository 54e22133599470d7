// Stands in for a widget that is loaded later, and passes every call on to it.
#pragma once

#include "engine/assets/addressable_loader.h"
#include "game/ui/popups/base_ui.h"

namespace Qel::UI {

/// Calls that come before the real widget has arrived are lost.
template <std::derived_from<BaseUI> T>
class BaseUILoader : public BaseUI {
public:
    void Init() override
    {
        BaseUI::Init();
        AddressableLoader::GetInstance<T>(*this, {*this, &BaseUILoader::Adopt});
    }

    void Show() override
    {
        if (BaseUI* ui = ProxiedUI) {
            ui->Show();
        }
    }

    bool Hide(bool forceClose) override
    {
        if (BaseUI* ui = ProxiedUI) {
            ui->Hide(forceClose);
        }
        return true;
    }

    void CleanUp() override
    {
        if (BaseUI* ui = ProxiedUI) {
            ui->CleanUp();
        }
    }

    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override
    {
        return ProxiedUI ? ProxiedUI->GetObjectForTutorial(stepID, highlightID) : nullptr;
    }

    std::function<bool()> GetTutorialWait(std::string_view stepID) override
    {
        return ProxiedUI ? ProxiedUI->GetTutorialWait(stepID) : std::function<bool()>();
    }

    bool ShowTopUI() override { return ProxiedUI && ProxiedUI->ShowTopUI(); }

    /// Empty until it has loaded.
    const Ref<T>& GetProxiedUI() const { return ProxiedUI; }

protected:
    /// Before the widget's Init.
    virtual void OnTemplateLoaded(T& /*proxiedUI*/) {}

private:
    void Adopt(Ref<T> ui)
    {
        OnTemplateLoaded(*ui);
        ProxiedUI = ui;
        CanMoveCamera = ui->CanMoveCamera;
        static_cast<BaseUI&>(*ui).Init();
    }

    Ref<T> ProxiedUI;
};

} // namespace Qel::UI
