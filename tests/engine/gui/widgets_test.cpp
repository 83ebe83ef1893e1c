// Labels, filled sprites, grids and the widget tree's ownership rules, checked through layout and
// the draw list.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <glm/vec3.hpp>

#include "FakeMeasurer.h"
#include "engine/gui/DrawList.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Tween.h"
#include "engine/gui/UIRoot.h"

namespace lf {
namespace {

// The fixture joins a UIRoot to a fake text measurer, so text widths are fixed numbers that can be
// worked out by hand. A test builds a few widgets, changes them, and either reads their layout
// back or calls Draw and inspects the commands that come out. Changes made by Destroy or
// repositionNow are completed by root.Frame, so those tests check the state on both sides of that
// call.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { root.SetTextMeasurer(&measurer); }
    // The translator is shared by all labels and may capture a test's locals by reference, so it
    // must not outlive the test.
    void TearDown() override { Label::SetTranslator(nullptr); }
    // Builds a new list on each call, so every check sees the widgets as they are now.
    DrawList Draw() {
        DrawList dl;
        root.BuildDrawList(dl);
        return dl;
    }
    // Declared before root so that it is destroyed after it, as root is given its address.
    test::FakeMeasurer measurer;
    UIRoot root;
};

TEST_F(WidgetTest, TranslationHookAppliesEachTimeTextIsShown) {
    Label* lb = root.AddChild<Label>("lb", "OFF");
    int calls = 0;
    std::string language = "cn";
    Label::SetTranslator([&](const std::string& t) {
        ++calls;
        if (t == "OFF") return language == "cn" ? std::string("关") : t;
        return t;
    });
    auto texts = [&] {
        std::string s;
        for (const DrawText& t : Draw().Collect<DrawText>()) s += t.text;
        return s;
    };
    EXPECT_EQ(texts(), "关");
    language = "en";
    EXPECT_EQ(texts(), "OFF");  // not cached: fetched again for display
    // Only a lower bound: how often a single draw asks for the translation is left open.
    EXPECT_GE(calls, 2);
    lb->SetText("OF");
    EXPECT_EQ(texts(), "OF");
    EXPECT_EQ(lb->text(), "OF");  // the authored text itself is never rewritten
}

TEST_F(WidgetTest, LabelEmitsColouredRunsAlignedInItsBox) {
    Widget* panel = root.AddChild<Widget>("panel");
    panel->SetAlpha(0.5f);
    Label* lb = panel->AddChild<Label>("lb", "ab[FF0000FF]cd[-]");
    // At size 20 the measurer gives 10 per character and 25 per line; the mark-up takes no width,
    // so the four letters measure 40.
    lb->SetFontSize(20.f);
    lb->SetColor(Color(1.f, 1.f, 1.f, 0.8f));
    lb->SetLocalPosition({100.f, 50.f});
    lb->alignment = TextAlign::Right;
    lb->SetMaxWidth(100.f);
    const std::vector<DrawText> t = Draw().Collect<DrawText>();
    ASSERT_EQ(t.size(), 2u);
    // Box 100 wide centred on x = 100; right-aligned 40-wide line starts at 150 - 40.
    EXPECT_FLOAT_EQ(t[0].origin.x, 110.f);
    // The second run follows the two letters of the first: 110 + 2 * 10.
    EXPECT_FLOAT_EQ(t[1].origin.x, 130.f);
    // One line 25 high centred on y = 50: baseline = top (62.5) - ascent 20 - half the line gap.
    EXPECT_FLOAT_EQ(t[0].origin.y, 62.5f - 20.f - 0.5f * (25.f - 25.f));
    EXPECT_NEAR(t[0].color.a, 0.8f * 0.5f, 1e-6f);
    EXPECT_EQ(glm::vec3(t[1].color), glm::vec3(1.f, 0.f, 0.f));
    EXPECT_NEAR(t[1].color.a, 0.8f * 0.5f, 1e-6f);  // mark-up alpha FF times the label's, times the panel's
    // The width is the box's 100, not the 40 of the text.
    EXPECT_EQ(lb->size(), glm::vec2(100.f, 25.f));
}

TEST_F(WidgetTest, ShrinkOverflowFitsALongTextOnOneLine) {
    Label* lb = root.AddChild<Label>("lb", "Watch Video");  // 11 characters: 110 wide at size 20
    lb->SetFontSize(20.f);
    lb->SetMaxWidth(55.f);
    lb->overflow = Label::Overflow::Shrink;
    const std::vector<DrawText> t = Draw().Collect<DrawText>();
    ASSERT_EQ(t.size(), 1u);
    // 110 has to fit into 55, so the size is halved, and the line height with it: 25 to 12.5.
    EXPECT_FLOAT_EQ(t[0].fontSize, 10.f);
    EXPECT_FLOAT_EQ(lb->shownFontSize(), 10.f);
    EXPECT_EQ(lb->size(), glm::vec2(55.f, 12.5f));
    lb->SetText("Go");  // fits: full size
    EXPECT_FLOAT_EQ(Draw().Collect<DrawText>().at(0).fontSize, 20.f);
    lb->overflow = Label::Overflow::Wrap;
    lb->SetText("Watch Video");
    // Each word is 50 wide and fits the 55, so the break falls at the space.
    EXPECT_EQ(Draw().Collect<DrawText>().size(), 2u);  // two lines at full size
}

TEST_F(WidgetTest, OutlineDrawsCopiesUnderTheText) {
    Label* lb = root.AddChild<Label>("lb", "x");
    lb->effect = Label::Effect::Outline;
    lb->effectDistance = {2.f, 2.f};
    lb->SetAlpha(0.5f);
    const std::vector<DrawText> t = Draw().Collect<DrawText>();
    // Four copies and the text itself; the shadow further down has one copy and the text.
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[4].color, Color(1.f, 1.f, 1.f, 0.5f));  // the text itself last, on top
    EXPECT_EQ(t[0].color, Color(0.f, 0.f, 0.f, 0.5f));
    // The layout's y axis points up, so a positive distance moves the first copy right and down.
    // The copies also take on the label's alpha, as the 0.5 above shows.
    EXPECT_EQ(t[0].origin - t[4].origin, glm::vec2(2.f, -2.f));
    lb->effect = Label::Effect::Shadow;
    EXPECT_EQ(Draw().Collect<DrawText>().size(), 2u);
}

TEST_F(WidgetTest, ScaledLabelScalesItsFont) {
    Label* lb = root.AddChild<Label>("lb", "x");
    lb->SetFontSize(20.f);
    lb->SetLocalScale(glm::vec2(2.f, 1.f));
    const std::vector<DrawText> t = Draw().Collect<DrawText>();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_FLOAT_EQ(t[0].fontSize, 20.f);
    // With unequal scales the font size stays at 20 and the extra width travels separately, as a
    // stretch of 2.
    EXPECT_FLOAT_EQ(t[0].xStretch, 2.f);
}

TEST_F(WidgetTest, FilledSpriteDrawsItsFractionAndClamps) {
    Sprite* bar = root.AddChild<Sprite>("bar", "bar_fill");
    bar->SetSize({200.f, 20.f});
    bar->type = Sprite::Type::Filled;
    struct Case {
        // The amount passed in, the amount kept after clamping, and the right edge drawn. The bar
        // spans -100 to 100, so right = -100 + 200 * stored; 0.25 gives -50.
        float set, stored, right;
    };
    // NaN compares false with everything, so a clamp made of comparisons alone can let it through;
    // it has to end up as 0.
    for (const Case& c : {Case{0.25f, 0.25f, -50.f}, Case{1.7f, 1.f, 100.f}, Case{-3.f, 0.f, -100.f},
                          Case{std::nanf(""), 0.f, -100.f}}) {
        SCOPED_TRACE(c.set);
        bar->SetFillAmount(c.set);
        EXPECT_EQ(bar->fillAmount(), c.stored);
        const std::vector<DrawSprite> s = Draw().Collect<DrawSprite>();
        // An empty bar emits no command at all, so there is no rectangle to check.
        if (c.stored == 0.f) {
            EXPECT_TRUE(s.empty());
            continue;
        }
        ASSERT_EQ(s.size(), 1u);
        EXPECT_FLOAT_EQ(s[0].rect.min.x, -100.f);
        EXPECT_FLOAT_EQ(s[0].rect.max.x, c.right);
        // The texture is cut at the same fraction as the rectangle, so the picture is cropped and
        // not squeezed.
        EXPECT_FLOAT_EQ(s[0].uv.max.x, c.stored);
    }
    bar->invertFill = true;
    bar->SetFillAmount(0.25f);
    const DrawSprite s = Draw().Collect<DrawSprite>().at(0);
    // Inverted, the same quarter sits at the right end: 100 - 200 * 0.25 = 50, with the texture
    // starting at 1 - 0.25.
    EXPECT_FLOAT_EQ(s.rect.min.x, 50.f);
    EXPECT_FLOAT_EQ(s.uv.min.x, 0.75f);
}

TEST_F(WidgetTest, HiddenAndTransparentWidgetsDrawNothing) {
    Sprite* a = root.AddChild<Sprite>("a");
    a->SetSize({10.f, 10.f});
    Sprite* child = a->AddChild<Sprite>("child");
    child->SetSize({10.f, 10.f});
    EXPECT_EQ(Draw().items.size(), 2u);
    a->SetActive(false);
    EXPECT_TRUE(Draw().items.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    a->SetActive(true);
    // Alpha multiplies down the tree, so a parent at 0 hides the child too, although the child
    // stays active.
    a->SetAlpha(0.f);
    EXPECT_TRUE(Draw().items.empty());
}

TEST_F(WidgetTest, AnchorsFollowTheScreenEdges) {
    Sprite* corner = root.AddChild<Sprite>("corner");
    corner->SetAnchor(Pivot::BottomLeft);
    corner->SetLocalPosition({100.f, 100.f});
    // The 1280 x 720 layout is centred on the origin, so its bottom left is (-640, -360), and the
    // local (100, 100) is added to that.
    EXPECT_EQ(corner->worldPosition(), glm::vec2(-540.f, -260.f));
    root.SetScreenSize({2560.f, 1080.f});  // 21:9 at 1.5 pixels per unit: layout 1706.67 x 720
    EXPECT_NEAR(corner->worldPosition().x, -2560.f / 1.5f / 2.f + 100.f, 1e-3f);
    // Screen y runs down from the top: 100 units are 150 pixels, giving 1080 - 150 = 930.
    EXPECT_EQ(root.LayoutToScreen(corner->worldPosition()), glm::vec2(150.f, 930.f));
    EXPECT_EQ(root.ScreenToLayout({1280.f, 540.f}), glm::vec2(0.f));
}

TEST_F(WidgetTest, GridSkipsHiddenChildrenAndClosesUp) {
    Grid* grid = root.AddChild<Grid>("grid");
    grid->cellWidth = 100.f;
    grid->cellHeight = 50.f;
    std::vector<Widget*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(grid->AddChild<Sprite>(fmt::format("c{}", i)));
    grid->maxPerLine = 2;
    grid->Reposition();
    // Index 3 with two per line is the second column of the second line; lines go downwards, hence
    // the negative y.
    EXPECT_EQ(cells[3]->localPosition(), glm::vec2(100.f, -50.f));
    EXPECT_EQ(cells[4]->localPosition(), glm::vec2(0.f, -100.f));

    cells[1]->SetActive(false);
    // Still a child until the next frame, so Reposition has to pass over it as it does over the
    // hidden cell. Cells 0, 3 and 4 then take slots 0, 1 and 2.
    cells[2]->Destroy();
    grid->Reposition();
    EXPECT_EQ(cells[0]->localPosition(), glm::vec2(0.f, 0.f));
    EXPECT_EQ(cells[3]->localPosition(), glm::vec2(100.f, 0.f));
    EXPECT_EQ(cells[4]->localPosition(), glm::vec2(0.f, -50.f));

    // A centred row of power-up buttons: hiding the middle one re-centres the other two.
    grid->maxPerLine = 0;
    grid->contentPivot = Pivot::Center;
    cells[4]->SetActive(false);
    grid->Reposition();
    EXPECT_EQ(cells[0]->localPosition(), glm::vec2(-50.f, 0.f));
    EXPECT_EQ(cells[3]->localPosition(), glm::vec2(50.f, 0.f));

    grid->arrangement = Grid::Arrangement::Vertical;
    grid->contentPivot = Pivot::TopLeft;
    cells[1]->SetActive(true);
    // A request rather than a call: the next frame does the layout and clears the flag.
    grid->repositionNow = true;
    root.Frame(0.f, 0.f);  // lays out on the frame, and deletes the destroyed cell
    EXPECT_FALSE(grid->repositionNow);
    EXPECT_EQ(cells[1]->localPosition(), glm::vec2(0.f, -50.f));
    EXPECT_EQ(cells[3]->localPosition(), glm::vec2(0.f, -100.f));
    // Five cells less the destroyed one; the hidden cell still counts.
    EXPECT_EQ(grid->childCount(), 4u);
}

TEST_F(WidgetTest, DestroyIsDeferredAndReferencesReadAsNone) {
    Widget* cell = root.AddChild<Widget>("cell");
    Sprite* icon = cell->AddChild<Sprite>("icon");
    WidgetRef<Sprite> ref(icon);
    cell->Destroy();
    // Only the parent was destroyed, yet a reference to its child reads as null already.
    EXPECT_EQ(ref.Get(), nullptr);  // gone for everyone at once...
    EXPECT_EQ(root.childCount(), 1u);  // ...deleted at the end of the frame
    EXPECT_EQ(root.Find("icon"), nullptr);
    root.Frame(0.f, 0.f);
    EXPECT_EQ(root.childCount(), 0u);
    EXPECT_FALSE(ref);
}

TEST_F(WidgetTest, CloneCopiesTheSubtreeAndTweensButNoListeners) {
    // The template stands outside the tree on the stack; the clones belong to the grid.
    Sprite templ("cell", "khung_nho");
    templ.SetSize({80.f, 80.f});
    templ.SetLocalScale(0.5f);
    Label* name = templ.AddChild<Label>("name", "AK");
    name->SetFontSize(18.f);
    templ.AddTween<TweenScale>()->Set(glm::vec2(0.f), glm::vec2(1.f), 0.3f);
    int clicks = 0;
    templ.onClick.Add([&] { ++clicks; });

    Widget* grid = root.AddChild<Grid>("grid");
    Sprite* a = grid->AddClone(templ);
    Sprite* b = grid->AddClone(templ);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->spriteName(), "khung_nho");
    EXPECT_EQ(a->size(), glm::vec2(80.f));
    ASSERT_NE(a->FindChild<Label>("name"), nullptr);
    EXPECT_EQ(a->FindChild<Label>("name")->fontSize(), 18.f);
    ASSERT_NE(a->GetTween<TweenScale>(), nullptr);
    // The copied tween must point at its new host, or playing it would scale the template instead.
    EXPECT_EQ(a->GetTween<TweenScale>()->target(), a);
    EXPECT_TRUE(a->onClick.Empty());
    a->FindChild<Label>("name")->SetText("M4");
    EXPECT_EQ(b->FindChild<Label>("name")->text(), "AK");
}

TEST_F(WidgetTest, SetParentKeepsLocalPlacementAndRefusesCycles) {
    Widget* a = root.AddChild<Widget>("a");
    a->SetLocalPosition({10.f, 0.f});
    Widget* b = root.AddChild<Widget>("b");
    b->SetLocalPosition({0.f, 20.f});
    Widget* c = a->AddChild<Widget>("c");
    c->SetLocalPosition({1.f, 1.f});
    c->SetParent(b);
    EXPECT_EQ(c->parent(), b);
    // The local (1, 1) is kept, so the move from a to b shifts the world position from (11, 1) to
    // (1, 21).
    EXPECT_EQ(c->worldPosition(), glm::vec2(1.f, 21.f));
    b->SetParent(c);  // would own itself: ignored
    EXPECT_EQ(b->parent(), &root);
    c->SetWorldPosition({5.f, 5.f});
    // World (5, 5) less the parent's (0, 20) gives (5, -15).
    EXPECT_EQ(c->localPosition(), glm::vec2(5.f, -15.f));
}

TEST_F(WidgetTest, PixelPerfectUsesAtlasSizes) {
    root.SetSpriteSizes([](const std::string& n) -> std::optional<glm::vec2> {
        if (n == "no_weapon_sprite") return glm::vec2(128.f, 64.f);
        return std::nullopt;
    });
    Sprite* icon = root.AddChild<Sprite>("icon", "no_weapon_sprite");
    EXPECT_TRUE(icon->MakePixelPerfect());
    EXPECT_EQ(icon->size(), glm::vec2(128.f, 64.f));
    icon->SetSpriteName("unknown");
    EXPECT_FALSE(icon->MakePixelPerfect());
    // A name the lookup does not know leaves the earlier size in place.
    EXPECT_EQ(icon->size(), glm::vec2(128.f, 64.f));
}

}  // namespace
}  // namespace lf
