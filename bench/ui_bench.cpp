// Cost of the widget layer per frame on a screen of typical size: the frame step (tweens, label
// layout), the draw list, hit tests, and laying out a wrapped label from scratch.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/DrawList.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Tween.h"
#include "engine/gui/UIRoot.h"

namespace {

// A results-like screen: a scroll view of `cells` cells (frame, icon, two labels, a tween each),
// plus bars and buttons.
void BuildScreen(lf::UIRoot& root, int cells) {
    auto* view = root.AddChild<lf::ScrollView>("view");
    view->SetSize({800.f, 400.f});
    auto* grid = view->AddChild<lf::Grid>("grid");
    // With four cells per line, the benchmark arguments 16 and 64 give grids of 4 and 16 lines.
    grid->maxPerLine = 4;
    for (int i = 0; i < cells; ++i) {
        auto* cell = grid->AddChild<lf::Button>("cell", "khung_nho");
        cell->SetSize({180.f, 180.f});
        cell->AddChild<lf::Sprite>("icon", "weapon_pistol")->SetSize({120.f, 60.f});
        cell->AddChild<lf::Label>("name", "[FFEA00FF]Weapon[-] " + std::to_string(i));
        cell->AddChild<lf::Label>("level", "Level " + std::to_string(i % 10));
        // A ping-pong tween swings back and forth instead of stopping after its 0.3 seconds (18
        // frames at 1/60), so long runs keep paying for tween work.
        cell->AddTween<lf::TweenScale>()->Set(glm::vec2(0.8f), glm::vec2(1.f), 0.3f)->style = lf::Tween::Style::PingPong;
    }
    // Laid out once, after the last cell is in, so that the positions cover them all.
    grid->Reposition();
    for (int i = 0; i < 4; ++i) {
        auto* bar = root.AddChild<lf::Sprite>("bar", "bar_fill");
        bar->type = lf::Sprite::Type::Filled;
        // The four bars get fills of 0, 0.3, 0.6 and 0.9, so an empty bar is among them.
        bar->SetFillAmount(0.3f * static_cast<float>(i));
        bar->SetSize({200.f, 20.f});
    }
}

void BM_UiFrame(benchmark::State& state) {
    lf::UIRoot root;
    BuildScreen(root, static_cast<int>(state.range(0)));
    for (auto _ : state) root.Frame(1.f / 60.f, 1.f / 60.f);
    // Counts cells, not frames: 1000 iterations with 64 cells report 64000 items, which makes the
    // rates of both sizes comparable per cell.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiFrame)->Arg(16)->Arg(64);

void BM_UiDrawList(benchmark::State& state) {
    lf::UIRoot root;
    BuildScreen(root, static_cast<int>(state.range(0)));
    // One frame of zero length does the first label layout outside the timed loop and leaves the
    // tweens at their start.
    root.Frame(0.f, 0.f);
    lf::DrawList dl;
    for (auto _ : state) {
        // The list is emptied but kept between iterations, so the item count read after the loop
        // is that of a single build.
        dl.Clear();
        root.BuildDrawList(dl);
        benchmark::DoNotOptimize(dl.items.data());
    }
    state.counters["items"] = static_cast<double>(dl.items.size());
}
BENCHMARK(BM_UiDrawList)->Arg(16)->Arg(64);

void BM_UiHitTest(benchmark::State& state) {
    lf::UIRoot root;
    BuildScreen(root, 64);
    float x = -400.f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(root.HitTest({x, 0.f}));
        // Steps the probe by 7 from -400 until it has passed 400: the last point is 405, then it
        // starts over, so one sweep is 116 hit tests at differing places.
        x = x > 400.f ? -400.f : x + 7.f;
    }
}
BENCHMARK(BM_UiHitTest);

void BM_LabelWrapLayout(benchmark::State& state) {
    const lf::ApproxTextMeasurer m;
    const std::string text = "Kill [FFEA00FF]10[-] enemies, deal 500 damage and perform 3 headshots 关卡3 完成";
    for (auto _ : state) {
        // Markup parsing is inside the timed loop too, so the figure covers both steps for a text
        // with a colour tag and multi-byte characters.
        lf::TextBlock b = lf::LayoutText(lf::ParseMarkup(text, lf::Color(1.f)), 24.f, 300.f, m);
        benchmark::DoNotOptimize(b.lines.data());
    }
}
BENCHMARK(BM_LabelWrapLayout);

}  // namespace
BENCHMARK_MAIN();
