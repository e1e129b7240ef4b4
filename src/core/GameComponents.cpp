#include "core/GameComponents.h"

#include "core/AppStart.h"
#include "core/LogoZoom.h"
#include "engine/resources/ComponentRegistry.h"
#include "services/FileMgr.h"
#include "services/GameSoundMgr.h"
#include "services/ResMgr.h"
#include "services/TimerMgr.h"
#include "services/TimerShow.h"
#include "park/ParkComponents.h"
#include "screens/ScreenComponents.h"
#include "ui/UiComponents.h"
#include "ui/RedDotMgr.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<AppStart>("AppStart");
    registry.Register<LogoZoom>("LogoZoom")
        .Field("isDark", &LogoZoom::isDark)
        .Field("darkSp", &LogoZoom::darkSp);
    registry.Register<TimerMgr>("TimerMgr");
    registry.Register<ResMgr>("ResMgr");
    registry.Register<TimerShow>("TimerShow").Field("fTimer", &TimerShow::fTimer);
    registry.Register<FileMgr>("FileMgr");
    registry.Register<GameSoundMgr>("GameSoundMgr");
    registry.Register<RedDotMgr>("RedDotMgr");
    RegisterUiComponents(registry);
    RegisterParkComponents(registry);
    RegisterScreenComponents(registry);
}
