#pragma once
// How a force or torque added to a rigid body is turned into a change of velocity at the next
// physics step (step length dt, mass m, world inertia tensor I):
//   Force           dv = F dt / m,  dw = I^-1 T dt
//   Acceleration    dv = F dt,      dw = T dt          (mass and inertia ignored)
//   Impulse         dv = F / m,     dw = I^-1 T        (momentum, applied whole)
//   VelocityChange  dv = F,         dw = T             (applied whole, mass ignored)
// Everything added between two steps accumulates and is applied at the start of the next one.

namespace lf {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace lf
