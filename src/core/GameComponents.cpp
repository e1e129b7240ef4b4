/*
 * Binds the names used in scene and template files to the game's C++ component types and their
 * authored members. The core and service types are listed here, while the interface, park and
 * screen groups add theirs to the same registry through their own functions.
 */
#include "core/GameComponents.h"

#include "core/AppStart.h"
#include "core/GameMgr.h"
#include "core/LogoZoom.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"
#include "services/FileMgr.h"
#include "services/GameSoundMgr.h"
#include "services/ResMgr.h"
#include "services/TimerMgr.h"
#include "services/TimerShow.h"
#include "park/ParkComponents.h"
#include "screens/ScreenComponents.h"
#include "ui/UiComponents.h"
#include "ui/RedDotMgr.h"

// Has to run before the first scene is requested, as the run functions do, because scene files
// name these types.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<AppStart>("AppStart");
    registry.Register<LogoZoom>("LogoZoom")
        .Field("isDark", &LogoZoom::isDark)
        .Field("darkSp", &LogoZoom::darkSp);
    // References to a component name its type in the template argument; the plain ones fill
    // GameObject pointers. The strings are separate from the member names, so renaming a member in
    // C++ does not rename its key in the authored files.
    registry.Register<GameMgr>("GameMgr")
        .Reference<engine::Camera>("mainCamera", &GameMgr::mainCamera)
        .Reference<engine::Camera>("uiCamera", &GameMgr::uiCamera)
        .Reference("uiCanvas", &GameMgr::uiCanvas)
        .Reference("goLightGroup", &GameMgr::goLightGroup)
        .Reference<engine::Light>("dirLight", &GameMgr::dirLight)
        .Reference<engine::Light>("dirLight2", &GameMgr::dirLight2)
        .Reference("transGarageRoot", &GameMgr::transGarageRoot);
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
