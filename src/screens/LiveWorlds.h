#pragma once

class GameMgr;

// The live world controller of the current engine, found once per engine; nullptr when there is none.
GameMgr* LiveWorlds();
