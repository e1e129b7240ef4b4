/*
 * Drives the form manager through a running engine and checks which forms are stacked, visible and
 * told to open or close after pushes, pops and close clicks. The fixture writes JSON templates
 * into a temporary folder, registers a probe class for each and creates the root object, all
 * before a test pushes its first form. Tests then push through the shared manager and compare
 * stack names, active flags and the probes' hook counters. A close click may animate, so most of
 * those tests run frames before they read the result, while direct pops are checked at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "support/TestPaths.h"
#include "ui/FormFields.h"
#include "ui/FormMgr.h"

namespace {

// A form that counts its hooks. Each id is its own class, as every form of the game is.
template <int Id>
class ProbeForm : public Form {
public:
    int shows = 0;
    int closes = 0;
    int resets = 0;
    void OnShow() override { ++shows; }
    void OnClose() override { ++closes; }
    void OnReset() override { ++resets; }
};

using FullA = ProbeForm<0>;
using FullB = ProbeForm<1>;
using PopP = ProbeForm<2>;
using PopQ = ProbeForm<3>;
using Bare = ProbeForm<4>;  // an open animation but no panel

constexpr float kFrame = 1.0f / 60.0f;

// A headless engine with a scene holding "UIRoot" and the templates of five probe forms: FullA and
// FullB open by moving their panel in, PopP and PopQ by scaling it, Bare wants to scale a panel it
// does not have.
class FormStackTest : public ::testing::Test {
protected:
    // Templates go to disk before the engine is built on that folder, and each name passed to
    // RegisterForm has to equal the one passed to WriteTemplate, since the template names its
    // component type by it.
    FormStackTest() {
        WriteTemplate("FullA", "Move", true);
        WriteTemplate("FullB", "Move", true);
        WriteTemplate("PopP", "Scale", true);
        WriteTemplate("PopQ", "Scale", true);
        WriteTemplate("Bare", "Scale", false);
        engine::EngineConfig config;
        config.assetsDir = assets.path();
        engine = std::make_unique<engine::Engine>(config);
        RegisterForm<FullA>(engine->registry(), "FullA");
        RegisterForm<FullB>(engine->registry(), "FullB");
        RegisterForm<PopP>(engine->registry(), "PopP");
        RegisterForm<PopQ>(engine->registry(), "PopQ");
        RegisterForm<Bare>(engine->registry(), "Bare");
        engine->scenes().CreateScene("Main");
        engine::GameObject::Create("UIRoot", nullptr, true);
    }

    void WriteTemplate(const std::string& name, const std::string& anim, bool withPanel) {
        std::filesystem::create_directories(assets.path() / "Prefabs/Form");
        // Without a panel, just the "goPanelBg" reference is dropped; the child called "Panel" is
        // still written, so Bare has the child but no link to it.
        std::string panel = withPanel ? R"(, "goPanelBg": "Panel")" : "";
        // The stream is a temporary, so the file is flushed and closed when this statement ends.
        // For ("PopP", "Scale", true) the component reads { "type": "PopP", "animType": "Scale",
        // "goPanelBg": "Panel" }.
        std::ofstream(assets.path() / "Prefabs/Form" / (name + ".json"))
            << R"({ "name": ")" << name << R"(", "rect": {},
                  "components": [ { "type": ")" << name << R"(", "animType": ")" << anim << '"' << panel
            << R"( } ], "children": [ { "name": "Panel", "rect": {} } ] })";
    }

    FormMgr& mgr() { return FormMgr::Ins(); }
    template <class T>
    T& Full() {
        T* form = mgr().pushForm<T>();
        EXPECT_NE(form, nullptr);
        return *form;
    }
    template <class T>
    T& Pop() {
        T* form = mgr().pushPopForm<T>();
        EXPECT_NE(form, nullptr);
        return *form;
    }
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            engine->Frame(kFrame);
    }
    std::vector<std::string> Stack() { return mgr().StackNames(); }
    static bool Visible(const Form& form) { return form.gameObject().activeSelf(); }

    // Declared before the engine, so the folder is ready when the engine is built and is destroyed
    // after it.
    testsupport::TempDir assets;
    std::unique_ptr<engine::Engine> engine;
};

using Names = std::vector<std::string>;

TEST_F(FormStackTest, PopUpOverAFullFormLeavesItVisibleAndDoesNotReopenIt) {
    FullA& a = Full<FullA>();
    PopP& p = Pop<PopP>();
    EXPECT_EQ(Stack(), (Names{"FullA", "PopP"}));
    EXPECT_TRUE(Visible(a));
    EXPECT_TRUE(p.isPopForm());

    // PopForm takes the form out at once, without waiting for a close animation, so no frames are
    // needed before these checks.
    EXPECT_EQ(mgr().PopForm(), &p);
    EXPECT_FALSE(Visible(p));
    EXPECT_TRUE(Visible(a));
    EXPECT_EQ(a.shows, 1);
    EXPECT_EQ(a.closes, 0);
}

TEST_F(FormStackTest, FullFormOverAPopUpClosesThatPopUpAndHidesNothingElse) {
    FullA& a = Full<FullA>();
    PopP& p = Pop<PopP>();
    // The pop-up on top is closed and leaves the stack, while FullA below it stays shown, although
    // a full form pushed directly over FullA would hide it.
    FullB& b = Full<FullB>();
    EXPECT_EQ(Stack(), (Names{"FullA", "FullB"}));
    EXPECT_FALSE(Visible(p));
    EXPECT_EQ(p.closes, 1);
    EXPECT_TRUE(Visible(a));
    EXPECT_TRUE(Visible(b));
}

// A covered full form stays in the stack but runs OnClose; uncovering it runs OnReset and OnShow
// again, which makes two of each with the first opening.
TEST_F(FormStackTest, FullFormOverAFullFormHidesItUntilThePopShowsItAgain) {
    FullA& a = Full<FullA>();
    Full<FullB>();
    EXPECT_FALSE(Visible(a));
    EXPECT_EQ(a.closes, 1);
    mgr().PopForm();
    EXPECT_TRUE(Visible(a));
    EXPECT_EQ(a.shows, 2);
    EXPECT_EQ(a.resets, 2);
}

TEST_F(FormStackTest, RePushingAFullFormDeeperInTheStackPopsEverythingAboveAndReopensIt) {
    FullA& a = Full<FullA>();
    FullB& b = Full<FullB>();
    PopP& p = Pop<PopP>();
    // Already 1 here, because FullB closed FullA when it covered it; popping back must not close
    // it a second time.
    const int closesBefore = a.closes;

    EXPECT_EQ(mgr().pushForm<FullA>({7}), &a);
    EXPECT_EQ(Stack(), (Names{"FullA"}));
    EXPECT_FALSE(Visible(b));
    EXPECT_FALSE(Visible(p));
    EXPECT_TRUE(Visible(a));
    EXPECT_EQ(a.shows, 2);
    EXPECT_EQ(a.closes, closesBefore);  // it was hidden under FullB already
    ASSERT_EQ(a.param.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(a.param[0]), 7);
}

// Unlike a pop-up, a full form that is already on top is closed and opened afresh: one close, and
// two shows counting the first.
TEST_F(FormStackTest, RePushingTheOpenTopFullFormRunsItsCloseAndShowAgain) {
    FullA& a = Full<FullA>();
    Full<FullA>();
    EXPECT_EQ(Stack(), (Names{"FullA"}));
    EXPECT_EQ(a.closes, 1);
    EXPECT_EQ(a.shows, 2);
}

TEST_F(FormStackTest, RePushingAnOpenPopUpKeepsItsPlaceAndRedrawsItWithoutClosing) {
    FullA& a = Full<FullA>();
    PopP& p = Pop<PopP>();
    Pop<PopQ>();
    EXPECT_EQ(mgr().pushPopForm<PopP>({3}), &p);
    EXPECT_EQ(Stack(), (Names{"FullA", "PopP", "PopQ"}));
    EXPECT_EQ(p.shows, 2);
    EXPECT_EQ(p.resets, 2);
    EXPECT_EQ(p.closes, 0);
    // The stack order stays, but the object moves to the last place among its siblings, so stack
    // position and sibling order differ from here on.
    EXPECT_EQ(static_cast<size_t>(p.gameObject().siblingIndex()), a.gameObject().parent()->childCount() - 1);
}

TEST_F(FormStackTest, ClickingCloseTwiceDuringTheAnimationClosesOnce) {
    FullA& a = Full<FullA>();
    PopP& p = Pop<PopP>();
    p.OnClickClose();
    Seconds(0.1f);
    p.OnClickClose();
    EXPECT_TRUE(Visible(p));  // still animating
    Seconds(0.3f);
    EXPECT_EQ(Stack(), (Names{"FullA"}));
    EXPECT_FALSE(Visible(p));
    EXPECT_EQ(p.closes, 1);
    EXPECT_TRUE(Visible(a));
    EXPECT_EQ(a.closes, 0);
}

// A second close click starts no second close: the form opened again right after stays open.
TEST_F(FormStackTest, ASecondCloseClickDuringTheAnimationStartsNoSecondClose) {
    // The second round starts with FullA and PopP still stacked; pushing FullA pops the pop-up, so
    // both rounds begin from FullA alone.
    for (bool popUp : {true, false}) {
        SCOPED_TRACE(popUp ? "pop-up" : "full form");
        Full<FullA>();
        auto open = [&]() -> Form& {
            return popUp ? static_cast<Form&>(Pop<PopP>()) : static_cast<Form&>(Full<FullB>());
        };
        Form& form = open();
        Seconds(0.5f);
        const float closeTime = popUp ? Form::kScaleCloseTime : Form::kMoveAnimTime;
        form.OnClickClose();
        Seconds(closeTime * 0.5f);
        form.OnClickClose();
        open();
        // Counted from the first click, the second comes at 0.5 close times, so a close started by
        // it would end at 1.5; the frames run on to about 2.5 and would reveal it.
        Seconds(closeTime * 2.0f);
        EXPECT_EQ(Stack(), (Names{"FullA", popUp ? "PopP" : "FullB"}));
        EXPECT_TRUE(Visible(form));
    }
}

TEST_F(FormStackTest, ClosingAFullFormShowsTheFormBelow) {
    FullA& a = Full<FullA>();
    FullB& b = Full<FullB>();
    b.OnClickClose();
    b.OnClickClose();
    Seconds(0.5f);
    EXPECT_EQ(Stack(), (Names{"FullA"}));
    EXPECT_TRUE(Visible(a));
    EXPECT_FALSE(Visible(b));
}

TEST_F(FormStackTest, ReopeningAPopUpDuringItsCloseAnimationKeepsItOpen) {
    Full<FullA>();
    PopP& p = Pop<PopP>();
    p.OnClickClose();
    Seconds(0.1f);
    Pop<PopP>();
    Seconds(0.5f);
    EXPECT_EQ(Stack(), (Names{"FullA", "PopP"}));
    EXPECT_TRUE(Visible(p));
    // The shrink was cut short, so reopening has to bring the scale back to exactly 1 and not
    // leave it part way.
    EXPECT_EQ(p.goPanelBg->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(FormStackTest, AFullFormWhoseCloseEndsUnderAnotherFullFormClosesOnlyItself) {
    Full<FullA>();
    FullB& b = Full<FullB>();
    b.OnClickClose();
    Seconds(0.1f);
    PopP& p = Pop<PopP>();  // the top is now a pop-up over the closing form
    Seconds(0.5f);
    // When FullB's animation ends it is no longer on top, so its close must take out FullB itself
    // and not the top entry, PopP.
    EXPECT_EQ(Stack(), (Names{"FullA", "PopP"}));
    EXPECT_TRUE(Visible(p));
}

TEST_F(FormStackTest, OpenAnimationsMoveOrScaleThePanelIn) {
    FullA& a = Full<FullA>();
    // Read before any frame has run: the push itself already puts the panel at the start of its
    // animation.
    EXPECT_FLOAT_EQ(a.goPanelBg->transform().localPosition().y, Form::kPanelOffscreenY);
    PopP& p = Pop<PopP>();
    EXPECT_FLOAT_EQ(p.goPanelBg->transform().localScale().x, Form::kPanelSmallScale);
    Seconds(0.4f);
    EXPECT_NEAR(a.goPanelBg->transform().localPosition().y, 0.0f, 1e-3);
    EXPECT_NEAR(p.goPanelBg->transform().localScale().x, 1.0f, 1e-4);
}

TEST_F(FormStackTest, AFormWithoutItsPanelOpensAndClosesWithoutAnimation) {
    Full<FullA>();
    Bare& bare = Pop<Bare>();
    EXPECT_TRUE(Visible(bare));
    bare.OnClickClose();
    EXPECT_EQ(Stack(), (Names{"FullA"}));
    EXPECT_FALSE(Visible(bare));
}

TEST_F(FormStackTest, MissingTemplateOpensNothingAndIsLoggedOnceByName) {
    Full<FullA>();
    engine::LogCapture log;
    EXPECT_EQ(mgr().pushForm("FormNowhere", {}), nullptr);
    // The same missing name through the other push function must not log again; a different name
    // gets its own line.
    EXPECT_EQ(mgr().pushPopForm("FormNowhere", {}), nullptr);
    EXPECT_EQ(mgr().pushPopForm("FormElsewhere", {}), nullptr);
    EXPECT_EQ(Stack(), (Names{"FullA"}));
    auto mentions = [&](const std::string& name) {
        return std::count_if(log.lines().begin(), log.lines().end(),
                             [&](const std::string& line) { return line.find(name) != std::string::npos; });
    };
    EXPECT_EQ(mentions("Form/FormNowhere"), 1);
    EXPECT_EQ(mentions("Form/FormElsewhere"), 1);
}

TEST_F(FormStackTest, PoppingTheLastFullFormLeavesAnEmptyStack) {
    FullA& a = Full<FullA>();
    EXPECT_EQ(mgr().PopForm(), &a);
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(Visible(a));
    EXPECT_EQ(mgr().PopForm(), nullptr);
    EXPECT_EQ(mgr().GetTopForm(), nullptr);
}

TEST_F(FormStackTest, PopByClassTakesOutOnlyThatFormAndShowsNothingBelow) {
    FullA& a = Full<FullA>();
    Pop<PopP>();
    Pop<PopQ>();
    // PopP sits in the middle here; taking it out by name leaves PopQ above and does not reopen
    // FullA, whose show count stays 1.
    mgr().PopForm("PopP");
    EXPECT_EQ(Stack(), (Names{"FullA", "PopQ"}));
    mgr().PopForm("FullB");  // not open: nothing
    EXPECT_EQ(Stack(), (Names{"FullA", "PopQ"}));
    EXPECT_EQ(a.shows, 1);
}

TEST_F(FormStackTest, ReplaceClosesEverythingAndOpensWithoutArguments) {
    Full<FullA>();
    Pop<PopP>();
    FullB* b = dynamic_cast<FullB*>(mgr().OpenForm_Replace("FullB"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Stack(), (Names{"FullB"}));
    EXPECT_TRUE(b->param.empty());
}

TEST_F(FormStackTest, EachFormHasOneCachedInstanceUnderTheRoot) {
    FullA& a = Full<FullA>();
    mgr().PopForm();
    EXPECT_EQ(&Full<FullA>(), &a);
    EXPECT_EQ(a.gameObject().name(), "Form/FullA");
    EXPECT_EQ(a.gameObject().parent()->name(), "UIRoot");
    EXPECT_TRUE(mgr().IsTopFormInStack<FullA>());
    EXPECT_TRUE(mgr().IsFormActive("FullA"));

    // Unloading drops the form from the stack as well as from the cache, whose key is also the
    // object's name.
    mgr().UnloadInCache(a);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(mgr().mCacheForms.count("Form/FullA"), 0u);
}

TEST_F(FormStackTest, UIEventsReachTheOpenFormsBottomFirst) {
    FullA& a = Full<FullA>();
    PopP& p = Pop<PopP>();
    std::vector<std::string> heard;
    a.CtorEvent()[4] = [&](const FormParam&) { heard.push_back("FullA"); };
    p.CtorEvent()[4] = [&](const FormParam& param) { heard.push_back("PopP" + std::to_string(param.size())); };
    mgr().SendUIEvent(4, {1, 2});
    // Neither form has a handler for 5, so this adds nothing to `heard`; the 2 in "PopP2" is the
    // argument count of event 4.
    mgr().SendUIEvent(5, {});
    EXPECT_EQ(heard, (std::vector<std::string>{"FullA", "PopP2"}));
}

}  // namespace
