#pragma once
// Which keys and controller buttons do each of the player's actions, and where that is kept.
//
// Three sets: two keyboard layouts, so that two players can share one keyboard (the left hand
// around WASD, the right around the arrows), and one for every game controller. Each action has
// two slots per set (a main key and a spare). A key or button does one thing only: it may hold at
// most one slot across both keyboard layouts, a controller button one slot of the controller
// set; binding it a second time is refused and says where it is already bound. Escape and the
// controller's Back button are the device's back key everywhere and are never bound.
//
// The controller's left stick always steers as well; the mouse's left button attacks for the
// single player (game/control/InputBindings). Menus keep their own fixed keys (FocusNavigator).
//
// Saved in the preference store as one text per set, "ControlsKeyboardLeft",
// "ControlsKeyboardRight" and "ControlsController", each a list of "Action=Name,Name" separated by
// ";" (names from engine/input/InputNames; an empty slot is left out). Nothing is stored until the
// player changes a binding; then all three sets are written together.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/input/InputCodes.h"

namespace lf {

class Prefs;

enum class Action : uint8_t { MoveLeft, MoveRight, Jump, Attack, Heal, Immortal, Freeze, Backpack, Pause, Count };
inline constexpr int kActionCount = static_cast<int>(Action::Count);

// The three sets of bindings.
enum class BindingSet : uint8_t { KeyboardLeft, KeyboardRight, Controller, Count };
inline constexpr int kBindingSetCount = static_cast<int>(BindingSet::Count);
inline constexpr int kBindingSlots = 2;

// The word an action or a set is saved under ("MoveLeft", ...; "KeyboardLeft", ...).
std::string_view ActionName(Action a);
std::string_view BindingSetName(BindingSet s);

// One slot: a key in the keyboard sets, a controller button in the controller set; `code` holds
// the Key or PadButton value, kNone for an empty slot.
struct BoundControl {
    static constexpr uint8_t kNone = 0xFF;
    uint8_t code = kNone;
    bool empty() const { return code == kNone; }
    bool operator==(const BoundControl&) const = default;
};

// Where something is bound.
struct BindingPlace {
    BindingSet set = BindingSet::KeyboardLeft;
    Action action = Action::MoveLeft;
    int slot = 0;
    bool operator==(const BindingPlace&) const = default;
};

// What a binding attempt did.
struct BindOutcome {
    enum class Kind : uint8_t { Bound, AlreadyBound, Reserved };
    Kind kind = Kind::Bound;
    BindingPlace holder;  // AlreadyBound: the slot that holds the key or button
    bool ok() const { return kind == Kind::Bound; }
};

class ControlBindings {
public:
    // Today's controls, the ones a player who never changed anything has:
    //   left keyboard   A D move, W or Space jump, F or J attack, 1 2 3 power-ups, E or G backpack, P pause
    //   right keyboard  arrows move and jump, K or Numpad0 attack, Numpad1-3 power-ups, L backpack,
    //                   NumpadPlus pause
    //   controller      d-pad (and the left stick) move, A jump, X or RT attack, Y B LB power-ups,
    //                   RB backpack, Start pause
    static const ControlBindings& Defaults();
    // No binding at all.
    static ControlBindings Empty() { return ControlBindings(); }

    BoundControl Get(BindingSet set, Action a, int slot) const;
    // The key or button in a slot (Key::Unknown / PadButton::Count when empty or of the other kind).
    Key KeyAt(BindingSet set, Action a, int slot) const;
    PadButton ButtonAt(Action a, int slot) const;

    // Where a key (in either keyboard set) or a controller button is bound, if anywhere.
    std::optional<BindingPlace> FindKey(Key k) const;
    std::optional<BindingPlace> FindButton(PadButton b) const;

    // Puts a key into a slot of a keyboard set (or a button into the controller set's). Refused,
    // changing nothing, for a key or button bound anywhere else already (the same slot again is
    // fine), for Escape and the controller's Back, and for a key offered to the controller set or
    // a button to a keyboard set.
    BindOutcome BindKey(BindingSet set, Action a, int slot, Key k);
    BindOutcome BindButton(Action a, int slot, PadButton b);
    void Clear(BindingSet set, Action a, int slot);

    // Whether a key or button may be bound at all (not a back key).
    static bool Bindable(Key k);
    static bool Bindable(PadButton b);

    // One set as saved ("MoveLeft=A;MoveRight=D;Jump=W,Space;...").
    std::string Write(BindingSet set) const;
    // Reads one saved set into this one. False (and the set is left as it was) when the text is
    // not such a list: an unknown action or name, a slot too many, or a key bound twice within it.
    // Actions the text leaves out get no binding.
    bool Read(BindingSet set, std::string_view text);

    // A key or button held twice anywhere (never, for bindings made through Bind*).
    bool HasDuplicates() const;

    bool operator==(const ControlBindings&) const = default;

private:
    std::array<std::array<std::array<BoundControl, kBindingSlots>, kActionCount>, kBindingSetCount> slots_{};
};

// The player's bindings in the preference store.
class ControlsStore {
public:
    ControlsStore() = delete;
    static constexpr std::string_view KeyFor(BindingSet s) {
        return s == BindingSet::KeyboardLeft    ? "ControlsKeyboardLeft"
               : s == BindingSet::KeyboardRight ? "ControlsKeyboardRight"
                                                : "ControlsController";
    }
    // What `store` holds: a set it lacks reads as the defaults; a set that cannot be read, or sets
    // that bind one key twice between them (an edited or damaged store), read as the defaults
    // (all three), and the fault is logged once.
    static ControlBindings Load(const Prefs& store);
    // Writes all three sets at once and tells OnSaved.
    static void Save(Prefs& store, const ControlBindings& b);
    // Raised after each save with the store and what was saved (the bindings in play on that
    // store follow it).
    static inline Event<const Prefs&, const ControlBindings&> OnSaved;
};

}  // namespace lf
