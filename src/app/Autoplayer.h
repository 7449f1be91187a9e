#pragma once
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <iosfwd>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/TypeSell.h"
#include "engine/object/Object.h"

namespace eng {
class Engine;
class GameObject;
class Scene;
}  // namespace eng

// Plays the game through the pointer alone, as a finger would: presses play
// in the hub, taps dispensers, merges, serves, grills, fills the boards and
// takes the reward. Reads the scene to decide; never calls game logic.
class Autoplayer {
  public:
    // A level counts as stuck after this much game time without progress.
    static constexpr double kStuckSeconds = 600.0;

    explicit Autoplayer(int levels);
    Autoplayer(int levels, std::ostream& out);

    // Call once per frame before Engine::Frame.
    void Step(eng::Engine& engine);
    bool Done() const { return wins_ >= levels_ && pendingLine_.empty(); }
    bool Stuck(std::string* why) const;
    // What the bot is doing or waiting for, for messages.
    std::string Status() const;
    int Wins() const { return wins_; }
    // Touches made so far; a drag counts once.
    int Taps() const { return taps_; }
    int Drags() const { return drags_; }

    // What the bot's line for a won day says.
    struct DayLine {
        int day = 0, customers = 0, collected = 0, multiplier = 1, balance = 0, stars = 0;
    };
    // Told of each won day as its line is printed.
    std::function<void(const DayLine&)> onDayLine;

  private:
    struct PointerEvent {
        int type;  // 0 down, 1 move, 2 up
        glm::vec2 screen;
    };
    struct GridCell {
        eng::GameObject* go;
        TypeSell kind;
        int grade;
        bool reserved;
    };
    struct Need {
        TypeSell kind;
        int grade;
        eng::GameObject* target;  // drop target: customer, board cell or grill
    };

    void Tap(glm::vec2 screen);
    void Drag(glm::vec2 from, glm::vec2 to);
    void Progress(eng::Engine& e, const std::string& what);

    void StepHub(eng::Engine& e);
    // The lab, before play (AutoplayerLab.cpp): create, win the mini-game, open, take the dish.
    bool StepLab(eng::Engine& e);
    // Counts the bonus customers of the kitchen visit and logs them when it is won.
    void NoteBonusCustomers(eng::Engine& e);
    void StepKitchen(eng::Engine& e);
    // Follows a running tutorial's finger (AutoplayerTutorial.cpp); true while it acts or waits for one.
    bool StepTutorial(eng::Engine& e);
    bool StepWin(eng::Engine& e);
    bool Serve(eng::Engine& e);
    bool Build(eng::Engine& e, const std::vector<Need>& needs, std::vector<GridCell>& cells);
    bool Dispense(eng::Engine& e, TypeSell kind);
    std::vector<GridCell> ReadGrid() const;

    // Screen point of a world object (its collider centre when it has one) or a UI rect.
    std::optional<glm::vec2> ScreenOf(eng::Engine& e, const eng::GameObject* go) const;
    // True when the object sits where it sat at the previous look.
    bool Settled(eng::Engine& e, const eng::GameObject* go);

    int levels_;
    std::ostream& out_;
    int wins_ = 0;
    std::deque<std::vector<PointerEvent>> pending_;
    int cooldown_ = 0;

    // The kitchen visit being played.
    // A root object of the scene being played; it reads as gone once a load replaced the scene.
    eng::Ref<eng::GameObject> sceneMark_;
    int sceneIndex_ = -1;
    double sceneSince_ = 0.0;
    int customers_ = 0;
    int day_ = 0;
    int openLines_ = -1;
    bool rewardTaken_ = false;
    bool wonThisVisit_ = false;
    int collected_ = 0;
    int multiplier_ = 1;
    bool claimed_ = false;
    bool bought_ = false;      // an upgrade bought in this hub visit
    bool shopping_ = false;    // this hub visit follows a win: the bot may buy
    std::string pendingLine_;  // the won level's line, printed once the hub shows its stars
    DayLine pendingDay_;
    int taps_ = 0, drags_ = 0;
    std::unordered_map<const eng::GameObject*, glm::vec2> lastSeen_;
    // The hub visit whose lab is done, and the kitchen visit whose bonus customers were logged.
    eng::Ref<eng::GameObject> labDoneMark_;
    eng::Ref<eng::GameObject> bonusMark_;
    std::vector<std::pair<eng::Ref<eng::GameObject>, int>> bonusSeen_;  // customer, dish
    bool bonusLogged_ = false;
    int bonusServed_ = 0;

    // When the running tutorial was first seen without its finger (-1: none).
    double tutorialSeen_ = -1.0;

    double lastProgress_ = 0.0;
    double now_ = 0.0;
    std::string lastAction_ = "starting";
    std::string waiting_;
};
