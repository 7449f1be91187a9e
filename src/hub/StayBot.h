#pragma once

// A visitor's state: walking to a point, or at rest.
enum class StayBot : int { Move = 0, Idle = 1 };
