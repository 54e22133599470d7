// The local services on a temporary data folder, for tests of game code that do not boot the game.
#pragma once

#include "engine/assets/content.h"
#include "foundation/files.h"
#include "foundation/singleton.h"
#include "services/local/local_services.h"

namespace Qel::Testing {

/// Declare one before anything that reaches Services::Get. Replies come with the next frame that the test steps.
class TestServices {
public:
    TestServices() { Start(); }
    /// The services must stop before their folder goes, and the game's singletons before the services.
    ~TestServices() { TearDownSingletons(); }

    Services::LocalServices* operator->() const { return &Services::LocalServices::Instance(); }

    /// As after quitting and starting again; every singleton is made anew.
    void Restart()
    {
        TearDownSingletons();
        Start();
    }

    const std::filesystem::path& GetDataFolder() const { return Folder.GetPath(); }

private:
    void Start() { Services::LocalServices::Start({Folder.GetPath(), ContentFolder, Services::DefaultProfile, true}); }

    Files::TemporaryFolder Folder;
    std::filesystem::path ContentFolder = Content::GetRoot();
};

} // namespace Qel::Testing
