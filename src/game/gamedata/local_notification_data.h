// The texts of the notifications on the device, in several variants for each occasion.
#pragma once

#include "engine/assets/text_key.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/notification_type.h"

namespace Qel::GameData {

struct LocalNotificationData {
    using NotificationType = GameData::NotificationType;

    NotificationType Type{};
    TextKey Title;
    TextKey Description;
    /// Hours added to its time when the pending notifications are put in order.
    int Priority = 0;
    /// It is not moved to keep a gap after the one before.
    bool IgnoreDelay = false;
    QEL_JSON(Type, Title, Description, Priority, IgnoreDelay)
};

class LocalNotificationDataParser : public DataParser<OrderedMap<NotificationType, DataList<LocalNotificationData>>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
