#pragma once
// Moves a point toward a target along a straight line, ten sub-steps of 0.1 x speed per call
// (a line-drawing walk over the major axis). Answers true as soon as the truncated point is on
// the target.
bool StepTowardPoint(double& x, double& y, int targetX, int targetY, double speed);
