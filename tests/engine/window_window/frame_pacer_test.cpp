// The frame loop's pacing decisions on made-up frame times: who paces (the display or the loop's
// own sleep) and where the frames of the sleeping loop start.
#include "engine/window/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lf {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

FramePacer::Pacing Decide(const std::vector<double>& intervals, double displayPeriod = kPeriod) {
    FramePacer p;
    for (double i : intervals) p.FrameBegan(i, displayPeriod);
    return p.pacing();
}

std::vector<double> Frames(int n, double first, double step = 0.0) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(first + step * (i % 7));
    return v;
}

TEST(FramePacer, TheDisplayPacesOnlyWhenFramesCameEvenlyAtItsRate) {
    const int n = FramePacer::kSkippedFrames + FramePacer::kMeasuredFrames;
    struct Case {
        std::vector<double> intervals;
        double displayPeriod;
        FramePacer::Pacing expected;
    };
    const Case cases[] = {
        {Frames(n, kPeriod - 0.0002, 0.0001), kPeriod, FramePacer::Pacing::Display},        // vsync at 60 Hz
        {Frames(n, 1.0 / 144.0, 0.00005), 1.0 / 144.0, FramePacer::Pacing::Display},      // vsync at 144 Hz
        {Frames(n, 0.004, 0.0005), kPeriod, FramePacer::Pacing::Sleep},                     // as fast as made
        {Frames(n, 0.010, 0.002), kPeriod, FramePacer::Pacing::Sleep},  // uneven work around the period
        {Frames(n - 1, kPeriod), kPeriod, FramePacer::Pacing::Measuring},                   // not done yet
    };
    for (const Case& c : cases) EXPECT_EQ(Decide(c.intervals, c.displayPeriod), c.expected) << c.intervals[3];
    // The first frames (start-up work) do not count.
    std::vector<double> slowStart = Frames(n, kPeriod);
    slowStart[0] = slowStart[1] = 0.5;
    EXPECT_EQ(Decide(slowStart), FramePacer::Pacing::Display);
}

TEST(FramePacer, FramesFasterThanTheDisplayHandPacingToTheSleep) {
    const int n = FramePacer::kSkippedFrames + FramePacer::kMeasuredFrames;
    struct Case {
        double later;  // the intervals after the display was taken to pace
        FramePacer::Pacing expected;
    };
    const Case cases[] = {
        {kPeriod - 0.0003, FramePacer::Pacing::Display},  // vsync with jitter goes on pacing
        {kPeriod * 2.0, FramePacer::Pacing::Display},     // slow frames: still no sleep to add
        {0.010, FramePacer::Pacing::Sleep},               // the first frames' work only looked like vsync
    };
    for (const Case& c : cases) {
        FramePacer p;
        for (double i : Frames(n, kPeriod)) p.FrameBegan(i, kPeriod);
        ASSERT_EQ(p.pacing(), FramePacer::Pacing::Display);
        for (double i : Frames(FramePacer::kMeasuredFrames - 1, c.later)) p.FrameBegan(i, kPeriod);
        EXPECT_EQ(p.pacing(), FramePacer::Pacing::Display) << "decided before a whole run was seen";
        p.FrameBegan(c.later, kPeriod);
        EXPECT_EQ(p.pacing(), c.expected) << c.later;
    }
}

TEST(FramePacer, SleepingFramesStartOnAGridThatALateFrameMoves) {
    FramePacer p;
    for (double i : Frames(FramePacer::kSkippedFrames + FramePacer::kMeasuredFrames, 0.003)) p.FrameBegan(i, kPeriod);
    ASSERT_EQ(p.pacing(), FramePacer::Pacing::Sleep);
    // Frames of 5 ms: each next start one period after the last, however the work varied.
    double begun = 1.0;
    std::vector<double> starts;
    for (int i = 0; i < 5; ++i) {
        const double next = p.NextStart(begun, begun + 0.005 + 0.002 * (i % 2), kPeriod);
        starts.push_back(next);
        begun = next;
    }
    for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], 1.0 + kPeriod * static_cast<double>(i + 1), 1e-9);
    // A frame of 25 ms: the next starts when it ended, and the grid goes on from there.
    const double late = begun + 0.025;
    EXPECT_DOUBLE_EQ(p.NextStart(begun, late, kPeriod), late);
    EXPECT_NEAR(p.NextStart(late, late + 0.004, kPeriod), late + kPeriod, 1e-9);
    // No target, or the display pacing: no sleep.
    EXPECT_LT(p.NextStart(late, late, 0.0), 0.0);
    FramePacer display;
    for (double i : Frames(FramePacer::kSkippedFrames + FramePacer::kMeasuredFrames, kPeriod)) display.FrameBegan(i, kPeriod);
    EXPECT_LT(display.NextStart(1.0, 1.001, kPeriod), 0.0);
}

}  // namespace
}  // namespace lf
