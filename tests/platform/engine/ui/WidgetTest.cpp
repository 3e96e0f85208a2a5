/*
 * Drives widgets the way a player would and checks what their bindings call. Scenes are built as
 * JSON, a pointer or touch is fed to the input, and stepping a frame lets the interface pass turn
 * it into presses, clicks and value changes. Bindings end in a test component that appends a line
 * to one shared list, so a test compares both the calls and their order. Other tests cover layout
 * in window pixels, canvas order and activation, errors raised while loading, and finding controls
 * by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/platform/engine/ui/UiTestSupport.h"

namespace {

using ui_test::rect;

// Written by the receiver and read by the tests. It outlives each test, so the fixture empties it
// first, and tests with several stages clear it between them.
std::vector<std::string> calls;

// Target of the bindings, with one method for each kind of argument under test: whole number,
// none, fraction and true/false.
class Receiver : public eng::Component {
public:
    void Play(int level) { calls.push_back("Play " + std::to_string(level)); }
    void Ping() { calls.push_back("Ping"); }
    // Logs tenths as a whole number, so 7.5 reads "Zoom 75" and no float formatting enters the
    // comparison.
    void Zoom(float v) { calls.push_back("Zoom " + std::to_string(static_cast<int>(v * 10.0f))); }
    void Hold(bool held) { calls.push_back(held ? "Hold on" : "Hold off"); }
};

// Runs during static initialisation, so the type name and its methods are known before a test
// loads a scene that names them as text.
const eng::Registration<Receiver> registration("UiTestReceiver", [](eng::TypeBuilder<Receiver>& t) {
    t.method("Play", &Receiver::Play)
        .method("Ping", &Receiver::Ping)
        .method("Zoom", &Receiver::Zoom)
        .method("Hold", &Receiver::Hold);
});

// Has to be a direct child of the object named Canvas, because the bindings address it as
// "Canvas/Controller".
nlohmann::json controller() { return {{"name", "Controller"}, {"components", {{{"type", "UiTestReceiver"}}}}}; }

// At the 1280x720 default the button covers x 100 to 300 and y 100 to 180, which is why the tests
// aim at (150, 140). Press and click are bound to different methods, so a complete click logs
// "Ping" and then "Play 3", and a press without a click logs "Ping" alone.
nlohmann::json playButton(bool interactable = true)
{
    return {{"name", "PlayButton"},
            {"components",
             {rect({100, 100}, {200, 80}),
              {{"type", "Image"}, {"sprite", "rounded"}},
              {{"type", "Button"},
               {"interactable", interactable},
               {"onClick", {{{"target", "Canvas/Controller"}, {"method", "Play"}, {"arg", 3}}}},
               {"onPress", {{{"target", "Canvas/Controller"}, {"method", "Ping"}}}}}}}};
}

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    ui_test::UiFixture ui;
};

// A window size and the rectangles expected in it, in window pixels rather than canvas units.
struct LayoutCase {
    int width, height;
    eng::Rect centred, corner, nested, bar;
};

// At 1920x1080 the corner box is 100 * 1.5 = 150 wide and its right edge sits 10 * 1.5 = 15 in
// from 1920, so it starts at 1755. The nested box adds its own 15 to that, giving 1770. In the
// portrait window the band starts at (1280 - 540) / 2 = 370, which is where the bar lies.
TEST_F(WidgetTest, LayoutScalesByTheSmallerRatioAndKeepsAnchorsAtEdges)
{
    // 1920x1080 scales by 1.5; 1024x768 by 0.8, with the canvas taller than the reference; 21:9 by
    // 1.5, the canvas wider. A portrait 720x1280 lays the canvas out in a 4:3 band of 720x540 across
    // its middle, at 0.5625. The bar stretches across the width at its own height.
    const std::vector<LayoutCase> cases = {
        {1920, 1080, {810, 465, 300, 150}, {1755, 1020, 150, 45}, {1770, 1035, 30, 15}, {0, 0, 1920, 150}},
        {1024, 768, {432, 344, 160, 80}, {936, 736, 80, 24}, {944, 744, 16, 8}, {0, 0, 1024, 80}},
        {2520, 1080, {1110, 465, 300, 150}, {2355, 1020, 150, 45}, {2370, 1035, 30, 15}, {0, 0, 2520, 150}},
        {720, 1280, {303.75f, 611.875f, 112.5f, 56.25f}, {658.125f, 887.5f, 56.25f, 16.875f},
         {663.75f, 893.125f, 11.25f, 5.625f}, {0, 370, 720, 56.25f}},
    };
    for (const LayoutCase& c : cases) {
        ui.resize(c.width, c.height);
        ui.loadCanvas({{{"name", "Centred"}, {"components", {{{"type", "UiRect"}, {"size", {200, 100}}}}}},
                       {{"name", "Corner"},
                        {"components",
                         {{{"type", "UiRect"},
                           {"anchor", {1, 1}},
                           {"pivot", {1, 1}},
                           {"position", {-10, -10}},
                           {"size", {100, 30}}}}},
                        {"children", {{{"name", "Nested"}, {"components", {rect({10, 10}, {20, 10})}}}}}},
                       {{"name", "Bar"},
                        {"components",
                         {{{"type", "UiRect"},
                           {"anchor", {0.5, 0}},
                           {"pivot", {0.5, 0}},
                           {"size", {1280, 100}},
                           {"stretchWidth", true}}}}}});
        // Nested is placed from its parent's corner, not the canvas's, so it also shows that
        // offsets add up through the tree.
        for (const auto& [path, want] : {std::pair{"Canvas/Centred", c.centred}, std::pair{"Canvas/Corner", c.corner},
                                         std::pair{"Canvas/Corner/Nested", c.nested}, std::pair{"Canvas/Bar", c.bar}}) {
            const eng::Rect got = ui.t.object(path).getComponent<eng::UiRect>()->screenRect();
            SCOPED_TRACE(std::string(path) + " at " + std::to_string(c.width));
            EXPECT_FLOAT_EQ(got.x, want.x);
            EXPECT_FLOAT_EQ(got.y, want.y);
            EXPECT_FLOAT_EQ(got.width, want.width);
            EXPECT_FLOAT_EQ(got.height, want.height);
        }
    }
}

TEST_F(WidgetTest, PointerClickInsideFiresBindingsWithArgumentOutsideDoesNot)
{
    ui.loadCanvas({controller(), playButton()});
    // Left of and above the button, so neither the press nor the click may reach it.
    ui.mouseClick({50, 50});
    EXPECT_TRUE(calls.empty());
    ui.mouseClick({150, 140});
    EXPECT_EQ(calls, (std::vector<std::string>{"Ping", "Play 3"}));

    // The same button at half the window size sits at half the place.
    calls.clear();
    // Only the window changes and the scene stays loaded. At scale 0.5 the button spans x 50 to
    // 150 and y 50 to 90, so the old point now lies below it.
    ui.resize(640, 360);
    ui.mouseClick({150, 140});
    EXPECT_TRUE(calls.empty());
    ui.mouseClick({75, 70});
    EXPECT_EQ(calls, (std::vector<std::string>{"Ping", "Play 3"}));

    // A portrait window has it in the band across its middle, 370 pixels down.
    calls.clear();
    // At 0.5625 the button spans y 56.25 to 101.25 within the band, so 426.25 to 471.25 in the
    // window. The point at y = 80 would hit only if the band's offset were left out; 448 is
    // inside.
    ui.resize(720, 1280);
    ui.mouseClick({112, 80});
    EXPECT_TRUE(calls.empty());
    ui.mouseClick({112, 448});
    EXPECT_EQ(calls, (std::vector<std::string>{"Ping", "Play 3"}));
}

TEST_F(WidgetTest, PressedThenReleasedOutsideDoesNotClick)
{
    ui.loadCanvas({controller(), playButton()});
    auto& in = ui.t.engine().input();
    in.setPointerPosition({150, 140});
    in.setPointerHeld(true);
    // The press needs a frame of its own: the pressed state and its tint can only be seen between
    // press and release.
    ui.t.frames(1);
    auto* button = ui.t.object("Canvas/PlayButton").getComponent<eng::Button>();
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(button->tint(), button->pressedColor);
    // Pointer move and release arrive in the same frame. The press has already logged "Ping", but
    // a click also needs the release to land on the button, so "Play 3" must not follow.
    in.setPointerPosition({600, 600});
    in.setPointerHeld(false);
    ui.t.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Ping"}));
    EXPECT_FALSE(button->pressed());
}

// Unlike a click, onRelease fires even when the finger is lifted far from the button. Otherwise a
// held action would stay on after the finger slid away.
TEST_F(WidgetTest, AHoldButtonPassesTrueOnPressAndFalseOnRelease)
{
    // The argument is a JSON true or false, which is what a method taking a bool accepts; a 1 or 0
    // would be refused at load.
    auto hold = [](bool on) { return nlohmann::json{{"target", "Canvas/Controller"}, {"method", "Hold"}, {"arg", on}}; };
    ui.loadCanvas({controller(),
                   {{"name", "RunButton"},
                    {"components",
                     {rect({100, 100}, {200, 80}), {{"type", "Button"}, {"onPress", {hold(true)}}, {"onRelease", {hold(false)}}}}}}});
    auto& in = ui.t.engine().input();
    in.setTouch(2, {150, 140}, true);
    ui.t.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Hold on"}));
    in.setTouch(2, {600, 600}, false);
    ui.t.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Hold on", "Hold off"}));
}

TEST_F(WidgetTest, TouchTapClicksAndHoverTints)
{
    ui.loadCanvas({controller(), playButton()});
    auto& in = ui.t.engine().input();
    in.setTouch(4, {120, 110}, true);
    // Both events come in before any frame is stepped, so the pass must still see a press and a
    // release, not just the final state of the finger.
    in.setTouch(4, {120, 110}, false); // shorter than a frame
    ui.t.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Ping", "Play 3"}));

    // The pointer only moves here and is not held, so the button is hovered without being pressed.
    in.setPointerPosition({150, 140});
    ui.t.frames(1);
    auto* button = ui.t.object("Canvas/PlayButton").getComponent<eng::Button>();
    EXPECT_TRUE(button->hovered());
    EXPECT_EQ(button->tint(), button->hoverColor);
}

TEST_F(WidgetTest, NonInteractableButtonDoesNothing)
{
    ui.loadCanvas({controller(), playButton(false)});
    ui.mouseClick({150, 140});
    auto* button = ui.t.object("Canvas/PlayButton").getComponent<eng::Button>();
    // Calling the button from code must be as silent as the pointer: all three calls respect the
    // interactable flag.
    button->click();
    button->press();
    button->release();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(button->tint(), button->disabledColor);
}

// The dialogue comes after the button among the children, so it lies on top, and it stretches over
// the whole canvas. It has no button of its own: an Image alone is enough to stop the pointer.
// Once the object is inactive the same click gets through and logs its two calls.
TEST_F(WidgetTest, ImageInFrontBlocksTheButtonBelow)
{
    ui.loadCanvas({controller(), playButton(),
                   {{"name", "Dialogue"}, {"components", {{{"type", "UiRect"}, {"stretch", true}}, {{"type", "Image"}}}}}});
    ui.mouseClick({150, 140});
    EXPECT_TRUE(calls.empty());
    ui.t.object("Canvas/Dialogue").setActive(false);
    ui.mouseClick({150, 140});
    EXPECT_EQ(calls.size(), 2u);
}

// The pass looks for canvases again only when the scene's structure changes,
// so one that appears by activation alone must still be seen.
TEST_F(WidgetTest, CanvasesCountAsTheyAreActivatedAddedAndRemoved)
{
    // Both buttons have the same rectangle, so one click position serves throughout and only the
    // state of the canvases decides whether it is heard. Their bindings still reach the controller
    // under the first canvas, since a target is a path in the scene and not limited to the
    // button's own canvas.
    ui.t.load({{"objects",
                {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {controller()}}},
                 {{"name", "Menu"},
                  {"active", false},
                  {"components", {{{"type", "Canvas"}}}},
                  {"children", {playButton()}}},
                 {{"name", "Loose"}, {"children", {playButton()}}}}}});
    ui.mouseClick({150, 140});
    EXPECT_TRUE(calls.empty()) << "an inactive canvas and a button outside any canvas";

    // Nothing is added or removed here; the Menu canvas only becomes active, and the very next
    // click must find it.
    ui.t.object("Menu").setActive(true);
    ui.mouseClick({150, 140});
    EXPECT_EQ(calls, (std::vector<std::string>{"Ping", "Play 3"}));

    calls.clear();
    ui.t.scene().destroy(ui.t.object("Menu"));
    ui.t.frames(1); // gone at the end of the frame
    ui.mouseClick({150, 140});
    EXPECT_TRUE(calls.empty());

    // The button was in the scene from the start. Giving its parent a Canvas is what makes it
    // reachable.
    ui.t.object("Loose").addComponent<eng::Canvas>();
    ui.mouseClick({150, 140});
    EXPECT_EQ(calls, (std::vector<std::string>{"Ping", "Play 3"}));
}

// The widgets are kept between frames, so a change of order, or a widget
// switched off by its component alone, must still reach the pointer.
TEST_F(WidgetTest, KeptWidgetsFollowCanvasOrderAndEnabledFlags)
{
    // The cover is a second canvas whose stretched image hides the button as long as its sort
    // order is the higher one.
    ui.t.load({{"objects",
                {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {controller(), playButton()}}},
                 {{"name", "Cover"},
                  {"components", {{{"type", "Canvas"}, {"sortOrder", 1}}}},
                  {"children",
                   {{{"name", "Blocker"},
                     {"components", {{{"type", "UiRect"}, {"stretch", true}}, {{"type", "Image"}}}}}}}}}}});
    ui.mouseClick({150, 140});
    EXPECT_TRUE(calls.empty()) << "the cover lies above the button";

    // The field is written directly, with no call to tell the pass about it, so the order has to
    // be looked at again before the next click is handed out.
    ui.t.object("Cover").getComponent<eng::Canvas>()->sortOrder = -1;
    ui.mouseClick({150, 140});
    EXPECT_EQ(calls, (std::vector<std::string>{"Ping", "Play 3"}));

    calls.clear();
    ui.t.object("Cover").getComponent<eng::Canvas>()->sortOrder = 1;
    ui.mouseClick({150, 140});
    EXPECT_TRUE(calls.empty());
    // Only the Image component is switched off. Its object and canvas remain active and on top,
    // yet the click now passes through to the button.
    ui.t.object("Cover/Blocker").getComponent<eng::Image>()->setEnabled(false);
    ui.mouseClick({150, 140});
    EXPECT_EQ(calls, (std::vector<std::string>{"Ping", "Play 3"}));
}

// The track runs from x = 100 to 500 for values 0 to 10. The binding gives no argument, because
// the slider passes its new value to the method.
nlohmann::json zoomSlider(bool whole = false)
{
    return {{"name", "Zoom"},
            {"components",
             {rect({100, 300}, {400, 40}),
              {{"type", "Slider"},
               {"minValue", 0},
               {"maxValue", 10},
               {"value", 5},
               {"wholeNumbers", whole},
               {"onValueChanged", {{{"target", "Canvas/Controller"}, {"method", "Zoom"}}}}}}}};
}

TEST_F(WidgetTest, SliderClampsAndFiresOnChangeOnly)
{
    ui.loadCanvas({controller(), zoomSlider()});
    auto* slider = ui.t.object("Canvas/Zoom").getComponent<eng::Slider>();
    // 15 is clamped to 10 and logged. Setting 10 then changes nothing and stays silent, and
    // likewise -3 becomes 0 and the following 0 is silent. Four calls therefore leave two entries.
    slider->setValue(15.0f);
    slider->setValue(10.0f);
    slider->setValue(-3.0f);
    slider->setValue(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"Zoom 100", "Zoom 0"}));
    EXPECT_EQ(slider->value, 0.0f);

    // Dragging: three quarters along the track.
    calls.clear();
    // (400 - 100) / 400 = 0.75 of the track, so the value is 7.5. The release at the same place
    // brings no further change, hence a single entry.
    ui.mouseClick({400, 320});
    EXPECT_FLOAT_EQ(slider->value, 7.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"Zoom 75"}));
}

TEST_F(WidgetTest, WholeNumberSliderRoundsAndFollowsAMovedRange)
{
    ui.loadCanvas({controller(), zoomSlider(true)});
    auto* slider = ui.t.object("Canvas/Zoom").getComponent<eng::Slider>();
    // 2.6 is rounded to 3 before it is stored, and the binding receives the rounded value.
    slider->setValue(2.6f);
    EXPECT_EQ(slider->value, 3.0f);
    slider->maxValue = 2.0f; // code lowers the maximum, as a health bar's
    // Writing maxValue directly does not touch the value. The next frame pulls it from 3 down to 2
    // and reports that as a change, so listeners stay in step with the range.
    ui.t.frames(1);
    EXPECT_EQ(slider->value, 2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"Zoom 30", "Zoom 20"}));
}

// A faulty binding and a part of the message it must produce; only that part is compared, so the
// wording around it may change.
struct BadBinding {
    nlohmann::json binding;
    std::string problem;
};

// Bindings are checked while the scene loads, not when the control is first used, so no click is
// needed here. The argument's kind must match the method's parameter in both directions: true is
// no whole number, and 1 is no true/false.
TEST_F(WidgetTest, BadBindingIsASceneErrorNamingFileAndObject)
{
    const std::vector<BadBinding> cases = {
        {{{"target", "Canvas/Nobody"}, {"method", "Play"}, {"arg", 1}}, "'Canvas/Nobody', which does not exist"},
        {{{"target", "Canvas/Controller"}, {"method", "Fly"}}, "no component with a method Fly"},
        {{{"target", "Canvas/Controller"}, {"method", "Play"}}, "needs an argument"},
        {{{"target", "Canvas/Controller"}, {"method", "Ping"}, {"arg", 2}}, "takes no whole-number argument"},
        {{{"target", "Canvas/Controller"}, {"method", "Play"}, {"arg", true}}, "Play takes no true/false argument"},
        {{{"target", "Canvas/Controller"}, {"method", "Hold"}, {"arg", 1}}, "Hold takes no whole-number argument"},
        {{{"target", "Canvas/Controller"}, {"method", "Play"}, {"arg", "three"}}, "Play takes no text argument"},
        {{{"target", "Canvas/Controller"}, {"method", "Hold"}}, "needs an argument"},
        {{{"target", "Canvas/Controller"}, {"method", "Ping"}, {"component", "Nope"}}, "no component type named 'Nope'"},
        {{{"target", "Canvas/Controller"}, {"method", "Ping"}, {"component", "Image"}}, "has no Image component"},
        {{{"target", "Canvas/Controller"}, {"method", "Ping"}, {"args", 2}}, "no key \"args\""},
        {{{"method", "Ping"}}, "needs \"target\""},
    };
    for (const BadBinding& c : cases) {
        SCOPED_TRACE(c.binding.dump());
        try {
            // The scene is loaded under the name "Menu", which is where the expected file name
            // "Menu.json" comes from.
            ui.loadCanvas({controller(),
                           {{"name", "PlayButton"}, {"components", {{{"type", "Button"}, {"onClick", {c.binding}}}}}}},
                          "Menu");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const eng::SceneError& e) {
            EXPECT_EQ(e.file(), "Menu.json");
            EXPECT_EQ(e.objectPath(), "Canvas/PlayButton");
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.problem();
        }
    }
}

TEST_F(WidgetTest, BindingToAnObjectRemovedLaterIsSkippedWithAnError)
{
    ui.loadCanvas({controller(), playButton()});
    // The removal is complete only at the end of a frame, so one is stepped before the tap. The
    // log capture starts after that and holds just the lines from the tap.
    ui.t.scene().destroy(ui.t.object("Canvas/Controller"));
    ui.t.frames(1);
    eng::LogCapture log;
    ui.tap("Canvas/PlayButton");
    EXPECT_TRUE(calls.empty());
    // The tap's press and its click each skip their call, with one line apiece.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "a control's call of Ping on 'Canvas/Controller' is skipped: the object is gone",
                               "a control's call of Play on 'Canvas/Controller' is skipped: the object is gone"}));
}

TEST_F(WidgetTest, BadWidgetFieldsAreSceneErrors)
{
    // A name that is not known, a fraction above 1, an unknown word, a font size of zero and a
    // negative size: each value has the right JSON type, so it is the value itself that must be
    // rejected.
    const std::vector<nlohmann::json> cases = {
        {{"type", "Image"}, {"sprite", "unicorn"}},
        {{"type", "Image"}, {"fillAmount", 1.5}},
        {{"type", "Text"}, {"alignment", "middle"}},
        {{"type", "Text"}, {"fontSize", 0}},
        {{"type", "UiRect"}, {"size", {-1, 10}}},
    };
    for (const auto& component : cases) {
        SCOPED_TRACE(component.dump());
        // The component stands alone on its object, so the error can only come from the field
        // under test.
        EXPECT_THROW(ui.loadCanvas({{{"name", "W"}, {"components", {component}}}}), eng::SceneError);
    }
}

} // namespace

namespace {

// Tools find a control as `click` names it: by its object's name or path,
// only while it can be pressed, the topmost of equal names first.
TEST_F(WidgetTest, ControlsAreFoundByNameOrPathWhileActive)
{
    // A copy of the same button that differs only in name and active flag, so being inactive is
    // the only reason for it to be left out.
    nlohmann::json hidden = playButton();
    hidden["name"] = "Hidden";
    hidden["active"] = false;
    nlohmann::json panel = {{"name", "Panel"}, {"components", {rect({0, 0}, {600, 400})}}, {"children", {playButton()}}};
    ui.loadCanvas({controller(), playButton(), hidden, panel});
    auto& system = *ui.t.engine().subsystem<eng::UiSystem>();
    auto& scene = ui.t.scene();

    // The controls come back to front: the panel follows the plain button among the children, so
    // its button is last and topmost.
    const std::vector<eng::Widget*> controls = system.activeControls(scene);
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0]->gameObject().path(), "Canvas/PlayButton");
    EXPECT_EQ(controls[1]->gameObject().path(), "Canvas/Panel/PlayButton");

    // Two buttons share this name and the topmost one wins. A full path names exactly one, so it
    // can still reach the button underneath.
    EXPECT_EQ(system.findControl(scene, "PlayButton"), controls[1]);
    EXPECT_EQ(system.findControl(scene, "Canvas/PlayButton"), controls[0]);
    EXPECT_EQ(system.findControl(scene, "Hidden"), nullptr);
    EXPECT_EQ(system.findControl(scene, "Controller"), nullptr); // not a control
    // Switching off the parent hides the button inside it too, and the bare name then falls to the
    // other button.
    ui.t.object("Canvas/Panel").setActive(false);
    EXPECT_EQ(system.findControl(scene, "PlayButton"), controls[0]);
}

} // namespace
