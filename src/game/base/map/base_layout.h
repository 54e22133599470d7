// Where the districts, slots and props of the base lie on the ground painting (content/settings/base_layout.json).
#pragma once

#include "engine/render/picture_address.h"
#include "foundation/geometry.h"
#include "foundation/json_fields.h"
#include "game/base/building_slot_type.h"

#include <string>
#include <vector>

namespace Qel::Base {

/// Pixels of the ground painting, from its top left, y down.
struct BaseLayout {
    struct Picture {
        PictureAddress Art;
        Vec2 Position{0, 0};
        float Scale = 1;
        bool Mirrored = false;
        QEL_JSON(Art, Position, Scale, Mirrored)
    };
    struct Slot {
        std::string SaveId;
        BuildingSlotType Type = BuildingSlotType::Small;
        Vec2 Position{0, 0};
        QEL_JSON(SaveId, Type, Position)
    };
    struct District {
        std::string Id;
        std::string SaveId;
        std::vector<std::string> Neighbors;
        Vec2 Position{0, 0};
        /// Back, right, front, left.
        std::vector<Vec2> Corners;
        PictureAddress Overgrowth;
        PictureAddress Outline;
        std::vector<Picture> Rubble;
        int BigSlotCount = 0;
        /// The big ones first, then four small ones for each.
        std::vector<Slot> Slots;
        QEL_JSON(Id, SaveId, Neighbors, Position, Corners, Overgrowth, Outline, Rubble, BigSlotCount, Slots)
        void CheckRanges() const;
    };
    struct GroundArt {
        PictureAddress Art;
        Vec2 Position{0, 0};
        Vec2 Size{0, 0};
        QEL_JSON(Art, Position, Size)
        void CheckRanges() const;
    };

    GroundArt Ground;
    Vec2 CameraStart{0, 0};
    std::vector<District> Districts;
    std::vector<Picture> Props;

    QEL_JSON(Ground, CameraStart, Districts, Props)
};

} // namespace Qel::Base
