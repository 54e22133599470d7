/*
 * Regroups the flat notification table by occasion, so that one lookup gives every variant of a
 * type in the order they are read.
 */
#include "game/gamedata/local_notification_data.h"

#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

void LocalNotificationDataParser::Load(const Json& json)
{
    OrderedMap<NotificationType, DataList<LocalNotificationData>> byType;
    for (const auto& [id, variant] : ReadRecords<LocalNotificationData>(json)) {
        byType[variant->Type].push_back(variant);
    }
    SetData(std::move(byType));
}

} // namespace Qel::GameData
