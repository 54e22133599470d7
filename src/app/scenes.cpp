#include "app/scenes.h"

#include "engine/assets/catalogue.h"

namespace Qel {
namespace {

Node BuildBootScene()
{
    // TODO(boot): the Boot component, which goes on to the loading scene.
    return Node("Boot");
}

} // namespace

void AddScenes(Catalogue& catalogue)
{
    catalogue.Add(FirstScene, BuildBootScene);
}

} // namespace Qel
