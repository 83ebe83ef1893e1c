#pragma once
// The frame loop's pacing decisions, apart from any clock or window so they can be checked with
// made-up times. Seconds throughout.
//
// The first frames are measured unpaced: when they came evenly at the display's rate, presenting
// waits for the display and the display sets the pace (the loop never sleeps); otherwise (frames
// as fast as they are made, or as uneven as their work) frames start on a grid of the target
// period. A frame that ends past its successor's start moves the grid: the next frame starts at
// once and the ones after keep the period (none is made short to catch up).
//
// A display that paces never shows frames faster than its refresh: while the display is taken to
// pace, the frames go on being measured, and a run of them that came clearly faster than the
// refresh (the first frames' work happened to take about a refresh) hands pacing to the sleep.

namespace lf {

class FramePacer {
public:
    enum class Pacing { Measuring, Display, Sleep };
    static constexpr int kMeasuredFrames = 24;
    static constexpr int kSkippedFrames = 2;  // the first frames carry start-up work

    // A frame began `interval` after the one before; `displayPeriod` is the display's refresh.
    // Called for every frame while pacing is not Sleep.
    void FrameBegan(double interval, double displayPeriod);
    Pacing pacing() const { return pacing_; }

    // When the next frame is to begin: `begun` is when the frame that just ended began, `now` the
    // time it ended, `period` the target's. Negative while the loop does not sleep (measuring,
    // paced by the display, or no target).
    double NextStart(double begun, double now, double period);

private:
    Pacing pacing_ = Pacing::Measuring;
    int seen_ = 0;
    int measured_ = 0;
    double intervals_[kMeasuredFrames] = {};
    double next_ = -1.0;
};

}  // namespace lf
