// Pacing decisions: display or sleep, and the grid of frame starts.
#include "engine/window/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace lf {

void FramePacer::FrameBegan(double interval, double displayPeriod) {
    // Sleep is final: once chosen, nothing is measured again.
    if (pacing_ == Pacing::Sleep || ++seen_ <= kSkippedFrames) return;
    intervals_[measured_] = interval;
    if (++measured_ < kMeasuredFrames) return;
    measured_ = 0;
    std::sort(intervals_, intervals_ + kMeasuredFrames);
    const double median = intervals_[kMeasuredFrames / 2];
    if (pacing_ == Pacing::Display) {
        // On a 10 ms display, a median under 9 ms shows that presenting is not holding frames
        // back.
        if (median < 0.9 * displayPeriod) pacing_ = Pacing::Sleep;
        return;
    }
    // Sorted entries 21 and 2 bound the spread, so a few stray frames at either end don't decide
    // it.
    const double spread = intervals_[kMeasuredFrames * 9 / 10] - intervals_[kMeasuredFrames / 10];
    const bool display = std::abs(median - displayPeriod) < 0.1 * displayPeriod && spread < 0.15 * displayPeriod;
    pacing_ = display ? Pacing::Display : Pacing::Sleep;
}

double FramePacer::NextStart(double begun, double now, double period) {
    if (pacing_ != Pacing::Sleep || period <= 0.0) return -1.0;
    // Stepping from the previous planned start, not from `begun`, keeps late wake-ups from
    // accumulating.
    next_ = next_ < 0.0 ? begun + period : next_ + period;
    if (next_ < now) next_ = now;
    return next_;
}

}  // namespace lf
