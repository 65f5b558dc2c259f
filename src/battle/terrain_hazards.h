// terrain_hazards.h: the chances with which forests and mountains hinder an army, shared by
// the movement phase and the computer's planning.
#pragma once

namespace tarvos::hazards {

// In a forest something happens to 3 armies in 10 (never to dragons); of those, 2 in 3 get
// lost and stumble off in a direction of chance, the others lose 1 to 5 men.
inline constexpr int kForestEventsInTen = 3;
inline constexpr int kForestLostInThree = 2;
inline constexpr int kForestMostMenLost = 5;
// Mountains stop 1 army in 3 (never dragons) for the step.
inline constexpr int kMountainStopsInThree = 1;

}  // namespace tarvos::hazards
