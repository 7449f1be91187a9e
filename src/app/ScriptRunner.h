#pragma once
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

// Plain-text input scripts. Positions are canvas units (1080 x 1920, origin
// bottom-left) so a script works at any window size.
//   wait SECONDS | frames N | tap X Y | drag X1 Y1 X2 Y2 [SECONDS]
//   tap-object NAME | drag-object NAME NAME | key KEY
//   screenshot FILE | dump-state FILE | quit        ('#' starts a comment)
struct ScriptCommand {
    // A drag queues one move per frame: 60 s is 3600 moves.
    static constexpr double kMaxDragSeconds = 60.0;
    // Script files are read whole; nothing a person writes comes near this.
    static constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;
    // Canvas units, far off any screen.
    static constexpr double kMaxCoordinate = 1e6;

    enum class Kind { Wait, Frames, Tap, Drag, TapObject, DragObject, Key, Screenshot, DumpState, Quit } kind;
    double seconds = 0.0;
    long long frames = 0;
    glm::vec2 a{0.0f}, b{0.0f};
    std::string name, name2;
    int line = 0;
};

bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string* error);

// The key names scripts (and recorded sessions) use: 1 2 3 K M A Space Tab Escape Enter.
bool KeyByName(const std::string& name, eng::Key& key);
const char* KeyName(eng::Key key);  // null for a key without a name

// Screen position of an object: its rect centre for UI, its projection for 3D.
std::optional<glm::vec2> ScreenPositionOf(eng::Engine& engine, const eng::GameObject& go);
// An object by path ("A/B/C") or, failing that, the first active one with that name.
eng::GameObject* FindObjectForScript(eng::Engine& engine, const std::string& name);

class ScriptRunner {
  public:
    explicit ScriptRunner(std::vector<ScriptCommand> commands) : cmds_(std::move(commands)) {}

    std::function<bool(const std::string& file)> onScreenshot;
    std::function<bool(const std::string& file)> onDumpState;

    // Called once per frame before the engine frame; pushes this frame's input.
    void Step(eng::Engine& engine);
    bool Finished() const {
        return next_ >= cmds_.size() && pending_.empty() && waitFrames_ <= 0 && waitSeconds_ <= 0;
    }
    bool QuitRequested() const { return quit_; }
    // First error met while running (an object that was not found...).
    const std::string& Error() const { return error_; }

  private:
    struct PendingInput {
        int frame;  // frames from now
        int type;   // 0 down, 1 move, 2 up
        glm::vec2 screen;
    };
    bool Execute(eng::Engine& engine, const ScriptCommand& c);  // false: stop for this frame
    void Flush(eng::Engine& engine, bool countDown);
    void QueueDrag(eng::Engine& engine, glm::vec2 aScreen, glm::vec2 bScreen, double seconds);

    std::vector<ScriptCommand> cmds_;
    size_t next_ = 0;
    long long waitFrames_ = 0;
    double waitSeconds_ = 0.0;
    std::vector<PendingInput> pending_;
    bool quit_ = false;
    std::string error_;
};
