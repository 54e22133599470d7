// Everything that a template needs. A template's file includes this and says `using namespace Kit;`. See docs/ui.md.
#pragma once

#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/kit/panels.h"
#include "game/ui/kit/popup_frames.h"
#include "game/ui/kit/widgets.h"
#include "game/ui/widgets/generic_button.h"
