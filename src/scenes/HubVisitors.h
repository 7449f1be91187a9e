#pragma once
#include "engine/object/Scene.h"

// The hub's visitors: the navmesh over the restaurant floor (today's solid
// pieces made NavObstacles where they are not yet), the door, the queue
// points, the table points found at the tables' chairs, and the
// SpawnBotController with the visitor figures. Call after the room is built.
void BuildHubVisitors(eng::Scene& scene);
