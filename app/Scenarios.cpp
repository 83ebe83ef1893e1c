// The scenario runner: stepping, the CSV trace, the filmstrip, and its command-line entry.
#include "app/Scenarios.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "app/AppOptions.h"
#include "app/Filmstrip.h"
#include "content/StickmanScenarios.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"

namespace lf::app {

namespace {

// Records the contact points its body reported during the last physics step.
class ContactProbe : public Component {
public:
    // Borrowed, not owned. Contacts are dropped while it is null; RunScenario points it at its own
    // vector, which has to outlive the stepping.
    std::vector<glm::vec3>* sink = nullptr;
    // Enter and stay both record, so a touch that has just begun and one that persists both appear
    // among a step's contacts.
    void OnCollisionEnter(const Collision& c) override { Record(c); }
    void OnCollisionStay(const Collision& c) override { Record(c); }

private:
    void Record(const Collision& c) {
        if (!sink) return;
        for (int i = 0; i < c.contactCount; ++i) sink->push_back(c.contacts[i].point);
    }
};

// Deleter for the trace's unique_ptr, so each return path of RunScenario closes the file and
// flushes its rows.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

// Writes one row per stickman for the step just taken. The id column is the stickman's index in
// the vector, so it stays comparable between rows only while the order of the stickmen is
// unchanged.
void WriteTraceRows(std::FILE* f, double t, const std::vector<content::Stickman>& stickmen) {
    for (size_t id = 0; id < stickmen.size(); ++id) {
        const content::Stickman& s = stickmen[id];
        const glm::vec3 hip = s.body(content::StickmanBody::Hip)->position();
        const glm::vec3 head = s.body(content::StickmanBody::Head)->position();
        // facing: z of the hip's front, +1 facing +z (screen left), -1 facing -z.
        const float facing = s.object(content::StickmanBody::Hip)->transform().forward().z;
        // The column order has to match the header line that RunScenario prints when it opens the
        // trace. The two booleans are written as 1 or 0 so that the whole row is numeric.
        fmt::print(f, "{:.4f},{},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{},{},{:.2f},{:.4f}\n", t, id, hip.x, hip.y,
                   hip.z, head.x, head.y, head.z, s.info->isGrounded ? 1 : 0, s.info->isAlive ? 1 : 0,
                   s.health->currentHealth, facing);
    }
}

}  // namespace

// Checks the name and opens the trace before any stepping, so those failures return early. The
// filmstrip is collected in memory as frames and written only after the last step.
int RunScenario(const ScenarioOptions& o) {
    const content::ScenarioInfo* info = content::FindScenario(o.name);
    if (!info) {
        std::string names;
        for (const content::ScenarioInfo& s : content::ScenarioList()) names += fmt::format(" {}", s.name);
        Logf("limbfall: unknown scenario \"{}\"; known:{}", o.name, names);
        return 2;
    }
    std::unique_ptr<content::StickmanArena> arena = content::MakeScenario(o.name, o.seed);
    // Zero counts as a given length: it runs no steps and goes straight to the summary. Only a
    // negative value takes the scenario's own length.
    const double seconds = o.seconds >= 0.0 ? o.seconds : info->seconds;
    const double dt = arena->scene().time().fixedDeltaTime;
    // Rounds to the nearest whole step, so a division that lands a hair below a whole number does
    // not lose one. With a dt of 0.02, 1 s gives 50 steps and 1.015 s gives 50.75, so 51.
    const long steps = std::lround(seconds / dt);

    std::unique_ptr<std::FILE, FileCloser> trace;
    if (!o.tracePath.empty()) {
        trace.reset(std::fopen(o.tracePath.c_str(), "w"));
        if (!trace) {
            Logf("limbfall: cannot write the trace {}", o.tracePath);
            return 1;
        }
        fmt::print(trace.get(), "t,id,hip_x,hip_y,hip_z,head_x,head_y,head_z,grounded,alive,health,facing\n");
    }
    Filmstrip film;
    std::vector<glm::vec3> contacts;
    const bool filming = !o.filmstripPath.empty();
    // By default 320 steps film every 10th. For 20 steps the integer division gives 0, which is
    // raised to 1 because this value is the divisor of the modulo in the loop.
    const long every = o.filmstripEvery > 0 ? o.filmstripEvery : std::max(1L, steps / 32);
    if (filming) {
        contacts.reserve(256);
        // Probes are added only when filming, one per body, all feeding the same vector. Without
        // them the vector stays empty.
        for (const content::Stickman& s : arena->stickmen())
            for (GameObject* b : s.bodies) b->AddComponent<ContactProbe>()->sink = &contacts;
    }

    const auto& men = arena->stickmen();
    for (long i = 0; i < steps; ++i) {
        // Cleared before the step, because the probes append during it: a frame must show this
        // step's contacts and not those of the steps since the last frame.
        contacts.clear();
        arena->StepOnce();
        const double t = arena->scene().time().time;
        if (trace) WriteTraceRows(trace.get(), t, men);
        // Step 0 and the last step are both filmed, whatever the interval. With 100 steps and an
        // interval of 30, the frames come from steps 0, 30, 60, 90 and 99.
        if (filming && (i % every == 0 || i == steps - 1)) {
            float z = 0.0f;
            // The view is centred on the mean hip z of the stickmen, so a pair at z = -1 and z = 3
            // is framed around z = 1.
            for (const content::Stickman& s : men) z += s.body(content::StickmanBody::Hip)->position().z;
            // The frame rises with the first stickman's head (a jump stays in view); with several
            // stickmen the first one is drawn green (it is the one the scenario steers).
            const content::Stickman& first = men.front();
            const float bottom = Filmstrip::BottomFor(first.body(content::StickmanBody::Head)->position().y);
            film.Capture(arena->scene(), t, z / static_cast<float>(men.size()), contacts, bottom,
                         men.size() > 1 ? first.info : nullptr);
        }
    }
    if (filming && !film.Save(o.filmstripPath)) {
        Logf("limbfall: cannot write the filmstrip {}", o.filmstripPath);
        return 1;
    }
    // The summary describes the first stickman only, in the state the last step left, so a
    // scenario has to provide at least one.
    const content::Stickman& s = men.front();
    const glm::vec3 hip = s.body(content::StickmanBody::Hip)->position();
    const glm::vec3 head = s.body(content::StickmanBody::Head)->position();
    Logf("scenario {}: {:.2f} s, hip ({:.2f}, {:.2f}, {:.2f}), head ({:.2f}, {:.2f}, {:.2f}), {}", o.name, seconds,
         hip.x, hip.y, hip.z, head.x, head.y, head.z, s.info->isAlive ? "alive" : "dead");
    return 0;
}

namespace {
// Copies the command-line values into the runner's own options. The frame interval is not among
// them, so it keeps its default of 0 and RunScenario derives it from the step count.
int RunFromApp(const AppOptions& a) {
    ScenarioOptions o;
    o.name = a.scenario;
    o.seconds = a.seconds;
    o.seed = a.seed;
    o.tracePath = a.tracePath;
    o.filmstripPath = a.filmstripPath;
    return RunScenario(o);
}
// The initialiser does the work: it enters the runner in the table during static initialisation,
// ready for main to look up.
const bool registered = RegisterRunner(RunMode::Scenario, &RunFromApp);
}  // namespace

}  // namespace lf::app
