// A face in a frame, alone or with its level and rank.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/node.h"

#include <string_view>

namespace Qel {
class Image;
class Text;
} // namespace Qel

namespace Qel::UI {

class GenericIcon : public Component {
public:
    Ref<Image> Face;
    Ref<Image> Frame;

    virtual void Init(std::string_view borderAddress);

protected:
    /// Fetches the face, now or later.
    virtual void GetFaceImage(Callback<Sprite> faceLoaded) = 0;
};

class GenericLevelRankIcon : public GenericIcon {
public:
    Ref<Image> BackgroundImage;
    Ref<SceneObject> RankHolder;
    Ref<Text> LevelText;
    Ref<Text> RankText;

    using GenericIcon::Init;
    /// The level and the rank count from 0.
    void Init(std::string_view borderAddress, int level, std::string_view backgroundImageMaterialAddress, bool hasRanks,
              int rank);
};

/// A square portrait with the level at one corner and the rank at another.
Node LevelRankIcon(GenericLevelRankIcon& icon, float size);
Node BuildTemplate(GenericLevelRankIcon& icon);

} // namespace Qel::UI
