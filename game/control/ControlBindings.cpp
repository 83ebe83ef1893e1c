// The bindings of keys and controller buttons to the player's actions, and their saved form.
#include "game/control/ControlBindings.h"

#include <algorithm>

#include "engine/input/InputNames.h"
#include "engine/prefs/Prefs.h"

namespace lf {
namespace {

// Keeps which key or pad button triggers which action, in a table indexed by set, action and slot,
// and turns it into text and back. The built-in layout is made through the same binding calls that
// refuse reserved or taken controls. A set is written as "action=name,name" items joined by
// semicolons, and reading rebuilds that set from such text or leaves the table as it was. Loading
// starts from the built-in layout, overlays the saved sets, and checks for controls bound twice
// only once all sets are in. Saving writes the sets together, then notifies listeners.
constexpr std::array<std::string_view, kActionCount> kActionNames = {
    "MoveLeft", "MoveRight", "Jump", "Attack", "Heal", "Immortal", "Freeze", "Backpack", "Pause",
};
// Indexed by the BindingSet value, so the order here must follow the enum.
constexpr std::array<std::string_view, kBindingSetCount> kSetNames = {"KeyboardLeft", "KeyboardRight", "Controller"};

// Everything but Controller counts as a keyboard: a new set of another kind would have its codes
// taken for keys unless this changes.
bool IsKeyboard(BindingSet s) { return s != BindingSet::Controller; }

// Keys and pad buttons share one byte of storage, so a stored code means something only together
// with its set.
uint8_t Code(Key k) { return static_cast<uint8_t>(k); }
uint8_t Code(PadButton b) { return static_cast<uint8_t>(b); }

std::string_view NameOf(BindingSet set, BoundControl c) {
    return IsKeyboard(set) ? KeyName(static_cast<Key>(c.code)) : PadButtonName(static_cast<PadButton>(c.code));
}

// The code a saved name stands for in `set`, kNone when it names nothing that may be bound there.
uint8_t CodeOf(BindingSet set, std::string_view name) {
    // The Bindable test keeps saved text from bringing in a control that BindKey or BindButton
    // would refuse, such as Escape.
    if (IsKeyboard(set)) {
        const Key k = KeyFromName(name);
        return k != Key::Unknown && ControlBindings::Bindable(k) ? Code(k) : BoundControl::kNone;
    }
    const PadButton b = PadButtonFromName(name);
    return b != PadButton::Count && ControlBindings::Bindable(b) ? Code(b) : BoundControl::kNone;
}

// Rows go through BindKey and BindButton, whose outcomes are not looked at here: a row that
// repeats a control already placed would be dropped silently, so each control may appear only once
// across both keyboard sets, and once on the pad.
ControlBindings MakeDefaults() {
    struct Row {
        BindingSet set;
        Action action;
        Key keys[kBindingSlots];
    };
    // Key::Unknown marks a slot left empty; the pad rows below use PadButton::Count for the same.
    const Row keys[] = {
        {BindingSet::KeyboardLeft, Action::MoveLeft, {Key::A, Key::Unknown}},
        {BindingSet::KeyboardLeft, Action::MoveRight, {Key::D, Key::Unknown}},
        {BindingSet::KeyboardLeft, Action::Jump, {Key::W, Key::Space}},
        {BindingSet::KeyboardLeft, Action::Attack, {Key::F, Key::J}},
        {BindingSet::KeyboardLeft, Action::Heal, {Key::Num1, Key::Unknown}},
        {BindingSet::KeyboardLeft, Action::Immortal, {Key::Num2, Key::Unknown}},
        {BindingSet::KeyboardLeft, Action::Freeze, {Key::Num3, Key::Unknown}},
        {BindingSet::KeyboardLeft, Action::Backpack, {Key::E, Key::G}},
        {BindingSet::KeyboardLeft, Action::Pause, {Key::P, Key::Unknown}},
        {BindingSet::KeyboardRight, Action::MoveLeft, {Key::Left, Key::Unknown}},
        {BindingSet::KeyboardRight, Action::MoveRight, {Key::Right, Key::Unknown}},
        {BindingSet::KeyboardRight, Action::Jump, {Key::Up, Key::Unknown}},
        {BindingSet::KeyboardRight, Action::Attack, {Key::K, Key::Numpad0}},
        {BindingSet::KeyboardRight, Action::Heal, {Key::Numpad1, Key::Unknown}},
        {BindingSet::KeyboardRight, Action::Immortal, {Key::Numpad2, Key::Unknown}},
        {BindingSet::KeyboardRight, Action::Freeze, {Key::Numpad3, Key::Unknown}},
        {BindingSet::KeyboardRight, Action::Backpack, {Key::L, Key::Unknown}},
        {BindingSet::KeyboardRight, Action::Pause, {Key::NumpadPlus, Key::Unknown}},
    };
    struct PadRow {
        Action action;
        PadButton buttons[kBindingSlots];
    };
    const PadRow pad[] = {
        {Action::MoveLeft, {PadButton::DPadLeft, PadButton::Count}},
        {Action::MoveRight, {PadButton::DPadRight, PadButton::Count}},
        {Action::Jump, {PadButton::A, PadButton::Count}},
        {Action::Attack, {PadButton::X, PadButton::RightTrigger}},
        {Action::Heal, {PadButton::Y, PadButton::Count}},
        {Action::Immortal, {PadButton::B, PadButton::Count}},
        {Action::Freeze, {PadButton::LeftShoulder, PadButton::Count}},
        {Action::Backpack, {PadButton::RightShoulder, PadButton::Count}},
        {Action::Pause, {PadButton::Start, PadButton::Count}},
    };
    ControlBindings b;
    for (const Row& r : keys)
        for (int s = 0; s < kBindingSlots; ++s)
            if (r.keys[s] != Key::Unknown) b.BindKey(r.set, r.action, s, r.keys[s]);
    for (const PadRow& r : pad)
        for (int s = 0; s < kBindingSlots; ++s)
            if (r.buttons[s] != PadButton::Count) b.BindButton(r.action, s, r.buttons[s]);
    return b;
}

}  // namespace

// These names are also what Write saves and Read matches, so renaming one makes older saved text
// fail to read. A value out of range gives an empty view.
std::string_view ActionName(Action a) {
    const auto i = static_cast<size_t>(a);
    return i < kActionNames.size() ? kActionNames[i] : std::string_view();
}

std::string_view BindingSetName(BindingSet s) {
    const auto i = static_cast<size_t>(s);
    return i < kSetNames.size() ? kSetNames[i] : std::string_view();
}

// Built on the first call and shared from then on; callers that want to change it take a copy, as
// Load does.
const ControlBindings& ControlBindings::Defaults() {
    static const ControlBindings defaults = MakeDefaults();
    return defaults;
}

// An index out of range yields an empty control instead of reading past the table, so the lookups
// built on this need no range checks of their own.
BoundControl ControlBindings::Get(BindingSet set, Action a, int slot) const {
    if (set >= BindingSet::Count || a >= Action::Count || slot < 0 || slot >= kBindingSlots) return {};
    return slots_[static_cast<size_t>(set)][static_cast<size_t>(a)][static_cast<size_t>(slot)];
}

Key ControlBindings::KeyAt(BindingSet set, Action a, int slot) const {
    const BoundControl c = Get(set, a, slot);
    return IsKeyboard(set) && !c.empty() ? static_cast<Key>(c.code) : Key::Unknown;
}

PadButton ControlBindings::ButtonAt(Action a, int slot) const {
    const BoundControl c = Get(BindingSet::Controller, a, slot);
    return c.empty() ? PadButton::Count : static_cast<PadButton>(c.code);
}

// Searches both keyboard sets, since the two layouts share one keyboard. Empty slots read as
// Key::Unknown, so without the test against it a search for Unknown would report the first empty
// slot as its holder.
std::optional<BindingPlace> ControlBindings::FindKey(Key k) const {
    for (BindingSet set : {BindingSet::KeyboardLeft, BindingSet::KeyboardRight})
        for (int a = 0; a < kActionCount; ++a)
            for (int s = 0; s < kBindingSlots; ++s)
                if (KeyAt(set, static_cast<Action>(a), s) == k && k != Key::Unknown)
                    return BindingPlace{set, static_cast<Action>(a), s};
    return std::nullopt;
}

std::optional<BindingPlace> ControlBindings::FindButton(PadButton b) const {
    for (int a = 0; a < kActionCount; ++a)
        for (int s = 0; s < kBindingSlots; ++s)
            if (ButtonAt(static_cast<Action>(a), s) == b && b != PadButton::Count)
                return BindingPlace{BindingSet::Controller, static_cast<Action>(a), s};
    return std::nullopt;
}

// The upper bound also turns away Count itself, which for pad buttons stands for "none".
bool ControlBindings::Bindable(Key k) { return k != Key::Unknown && k != Key::Escape && k < Key::Count; }
bool ControlBindings::Bindable(PadButton b) { return b != PadButton::Back && b < PadButton::Count; }

// A key held elsewhere is not moved: the outcome names its place and the table stays unchanged.
// With the defaults, binding K to Jump on KeyboardLeft returns AlreadyBound with KeyboardRight,
// Attack, slot 0. Binding a key where it already sits succeeds, and a free key replaces whatever
// the slot held.
BindOutcome ControlBindings::BindKey(BindingSet set, Action a, int slot, Key k) {
    if (!IsKeyboard(set) || !Bindable(k) || a >= Action::Count || slot < 0 || slot >= kBindingSlots)
        return {BindOutcome::Kind::Reserved, {}};
    const BindingPlace here{set, a, slot};
    if (const auto holder = FindKey(k); holder && *holder != here) return {BindOutcome::Kind::AlreadyBound, *holder};
    slots_[static_cast<size_t>(set)][static_cast<size_t>(a)][static_cast<size_t>(slot)].code = Code(k);
    return {};
}

BindOutcome ControlBindings::BindButton(Action a, int slot, PadButton b) {
    if (!Bindable(b) || a >= Action::Count || slot < 0 || slot >= kBindingSlots) return {BindOutcome::Kind::Reserved, {}};
    const BindingPlace here{BindingSet::Controller, a, slot};
    if (const auto holder = FindButton(b); holder && *holder != here) return {BindOutcome::Kind::AlreadyBound, *holder};
    slots_[static_cast<size_t>(BindingSet::Controller)][static_cast<size_t>(a)][static_cast<size_t>(slot)].code = Code(b);
    return {};
}

void ControlBindings::Clear(BindingSet set, Action a, int slot) {
    if (set >= BindingSet::Count || a >= Action::Count || slot < 0 || slot >= kBindingSlots) return;
    slots_[static_cast<size_t>(set)][static_cast<size_t>(a)][static_cast<size_t>(slot)] = {};
}

// Every action is written, even with nothing after its '=', so that a cleared action reads back as
// cleared. Empty slots are skipped, so a control alone in the second slot comes back in the first.
std::string ControlBindings::Write(BindingSet set) const {
    std::string out;
    for (int a = 0; a < kActionCount; ++a) {
        if (!out.empty()) out += ';';
        out += ActionName(static_cast<Action>(a));
        out += '=';
        bool first = true;
        for (int s = 0; s < kBindingSlots; ++s) {
            const BoundControl c = Get(set, static_cast<Action>(a), s);
            if (c.empty()) continue;
            if (!first) out += ',';
            out += NameOf(set, c);
            first = false;
        }
    }
    return out;
}

// Actions the text leaves out end up unbound, not at their defaults. On any false return the
// bindings stay as they were.
bool ControlBindings::Read(BindingSet set, std::string_view text) {
    if (set >= BindingSet::Count) return false;
    // All changes go to this copy, which replaces the bindings only after the whole text has
    // passed.
    ControlBindings next = *this;
    // Cleared first, so that the duplicate search below meets only controls from this text, not
    // the old ones.
    for (int a = 0; a < kActionCount; ++a)
        for (int s = 0; s < kBindingSlots; ++s) next.Clear(set, static_cast<Action>(a), s);
    std::array<bool, kActionCount> seen{};
    size_t pos = 0;
    while (pos <= text.size()) {
        // With no further ';' find gives npos, and min turns it into the end of the text; pos then
        // becomes size + 1, which ends the loop.
        const size_t end = std::min(text.find(';', pos), text.size());
        const std::string_view item = text.substr(pos, end - pos);
        pos = end + 1;
        // Empty items are tolerated, so a doubled or trailing ';' does no harm.
        if (item.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const size_t eq = item.find('=');
        if (eq == std::string_view::npos) return false;
        int action = -1;
        for (int a = 0; a < kActionCount; ++a)
            if (kActionNames[static_cast<size_t>(a)] == item.substr(0, eq)) action = a;
        // An unknown action or one listed twice rejects the whole text.
        if (action < 0 || seen[static_cast<size_t>(action)]) return false;
        seen[static_cast<size_t>(action)] = true;
        std::string_view names = item.substr(eq + 1);
        int slot = 0;
        while (!names.empty()) {
            const size_t comma = std::min(names.find(','), names.size());
            const uint8_t code = CodeOf(set, names.substr(0, comma));
            // Also rejects more names than an action has slots.
            if (code == BoundControl::kNone || slot >= kBindingSlots) return false;
            // Within the set read, a name may appear once; between sets the store checks.
            for (int a = 0; a < kActionCount; ++a)
                for (int s = 0; s < kBindingSlots; ++s)
                    if (next.Get(set, static_cast<Action>(a), s).code == code) return false;
            next.slots_[static_cast<size_t>(set)][static_cast<size_t>(action)][static_cast<size_t>(slot++)].code = code;
            names = comma < names.size() ? names.substr(comma + 1) : std::string_view();
        }
    }
    *this = next;
    return true;
}

// Both keyboard sets count into one tally, so a key used in both layouts is a duplicate. Pad
// buttons have their own, because their codes may equal those of keys. A byte code always fits the
// 256 entries.
bool ControlBindings::HasDuplicates() const {
    std::array<int, 256> keyboard{}, pad{};
    for (int set = 0; set < kBindingSetCount; ++set)
        for (int a = 0; a < kActionCount; ++a)
            for (int s = 0; s < kBindingSlots; ++s) {
                const BoundControl c = Get(static_cast<BindingSet>(set), static_cast<Action>(a), s);
                if (c.empty()) continue;
                int& n = (IsKeyboard(static_cast<BindingSet>(set)) ? keyboard : pad)[c.code];
                if (++n > 1) return true;
            }
    return false;
}

// A set with no saved entry keeps its defaults. One unreadable set, or a key shared by the two
// layouts, discards all saved sets, not just the one at fault.
ControlBindings ControlsStore::Load(const Prefs& store) {
    ControlBindings b = ControlBindings::Defaults();
    for (int i = 0; i < kBindingSetCount; ++i) {
        const auto set = static_cast<BindingSet>(i);
        const std::string_view key = KeyFor(set);
        if (!store.HasKey(key)) continue;
        if (!b.Read(set, store.GetString(key, ""))) {
            store.ReportInvalid(key, "is not a list of bindings; the default controls are read");
            return ControlBindings::Defaults();
        }
    }
    // Checked only after every set is read: a saved left layout may use K, which the default right
    // layout holds until its own saved text replaces it.
    if (b.HasDuplicates()) {
        store.ReportInvalid(KeyFor(BindingSet::KeyboardLeft),
                            "binds a key twice with the other layout; the default controls are read");
        return ControlBindings::Defaults();
    }
    return b;
}


void ControlsStore::Save(Prefs& store, const ControlBindings& b) {
    {
        // The inner scope ends the batch before OnSaved runs, so listeners are called once every
        // set has been written.
        Prefs::Batch together(store);
        for (int i = 0; i < kBindingSetCount; ++i) {
            const auto set = static_cast<BindingSet>(i);
            store.SetString(KeyFor(set), b.Write(set));
        }
    }
    OnSaved.Invoke(store, b);
}


}  // namespace lf
