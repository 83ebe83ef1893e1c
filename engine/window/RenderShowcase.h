#pragma once
// A small fixed scene that exercises everything the scene renderer draws: an arena with floor,
// ledges, walls, a hazard and a crate, four posed stick figures with heads, outfits and weapons,
// particle effects mid-flight, a laser beam and a background picture. Display tests, the render
// benchmark and the windowed runner's preview use it.

namespace lf {

class Scene;

// Fills `scene` with the showcase. `background` picks the picture (0..5).
void BuildRenderShowcase(Scene& scene, int background = 0);

}  // namespace lf
