#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/IconDrawing.h"

namespace eng {
class Engine;
}

namespace rnd {

struct WindowOptions {
    int width = 540, height = 960;
    // Where the window was last time; centred when unset or off every display.
    bool placed = false;
    int x = 0, y = 0;
};

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// What the app draws and plays through: a window with GL and sound, or nothing.
class Backend {
  public:
    virtual ~Backend() = default;
    // False with a message when there is no display and the like.
    virtual bool Init(std::string* error) = 0;
    // Feeds the engine's input, pause and quit from the window.
    virtual void PollEvents(eng::Engine& e) = 0;
    // Off: the window's pointer, keys and focus changes reach no one (a replay
    // plays its recorded input); closing the window still quits.
    virtual void SetLiveInput(bool on) { (void)on; }
    // Draws the active and persistent scenes.
    virtual void Render(eng::Engine& e) = 0;
    // Writes the last drawn frame as PNG.
    virtual bool Screenshot(const std::string& pngPath, std::string* error) = 0;
    virtual bool Headless() const = 0;
    // Seconds from Init to the first presented frame.
    virtual double StartupSeconds() const { return 0; }
    // The frame rate the window's vsync should hold (the app's limiter covers a driver that ignores it).
    virtual void SetFrameRate(int /*fps*/) {}
    // What the last Render did: drew a new picture (an unchanged one is not
    // redrawn), and presented it to the window.
    struct FrameResult {
        bool drawn = false, presented = false;
        double swapSeconds = 0.0;  // spent handing the picture to the window (vsync waits there)
    };
    virtual FrameResult LastFrame() const { return {}; }
    // The window's place and size now (false without a window).
    virtual bool GetWindowGeometry(WindowGeometry& out) const {
        (void)out;
        return false;
    }
};

std::unique_ptr<Backend> CreateNullBackend();
std::unique_ptr<Backend> CreateGlesBackend(const WindowOptions&);

// Sprite ids ("emoji:1F345", "ui:star", ...) to bake into the icon atlas at
// start-up; ids met later are added on first use.
void PreloadIcons(std::vector<std::string> ids);
// Names an icon (e.g. the item's name); a stand-in badge shows its initial
// when the emoji font or glyph is missing.
void LabelIcon(const std::string& id, const std::string& name);
// Paints an "emoji:" sprite from a drawing instead of the emoji font; call
// before the icons are preloaded.
void DrawIcon(const std::string& id, const eng::IconDrawing& drawing);

}  // namespace rnd
