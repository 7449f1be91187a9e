#include "render/gles/GlesBackend.h"

#include <EGL/egl.h>
#include <GLES2/gl2ext.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Camera.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"

namespace rnd {

// Set at the end of a successful Init and cleared by the destructor. The free functions below use
// it to choose between handing work over and queueing it.
GlesBackend* GlesBackend::live_ = nullptr;

namespace {

// Built on first use, like the containers below, so icons can be registered during static
// initialisation, before any backend exists.
std::mutex& IconsMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::string>& PendingIcons() {
    static std::vector<std::string> v;
    return v;
}
// Unlike the icon list, drawings and labels aren't emptied by Init. Each registration passes on
// the whole map, and a backend created later receives everything registered so far.
std::map<std::string, eng::IconDrawing>& PendingDrawings() {
    static std::map<std::string, eng::IconDrawing> d;
    return d;
}

std::map<std::string, std::string>& PendingLabels() {
    static std::map<std::string, std::string> m;
    return m;
}

// Returns the first path when none exists, so the caller always has a name to try. The list must
// not be empty.
const char* FirstExisting(std::initializer_list<const char*> paths) {
    for (const char* p : paths) {
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p;
    }
    return *paths.begin();
}

// Writes out only when it returns true, and PollEvents reads its key only then. Keypad digits and
// Enter count as the main keys, and the Android back button as Escape.
bool MapKey(SDL_Keycode k, eng::Key& out) {
    switch (k) {
        case SDLK_1:
        case SDLK_KP_1:
            out = eng::Key::Num1;
            return true;
        case SDLK_2:
        case SDLK_KP_2:
            out = eng::Key::Num2;
            return true;
        case SDLK_3:
        case SDLK_KP_3:
            out = eng::Key::Num3;
            return true;
        case SDLK_k:
            out = eng::Key::K;
            return true;
        case SDLK_m:
            out = eng::Key::M;
            return true;
        case SDLK_a:
            out = eng::Key::A;
            return true;
        case SDLK_SPACE:
            out = eng::Key::Space;
            return true;
        case SDLK_TAB:
            out = eng::Key::Tab;
            return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            out = eng::Key::Escape;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = eng::Key::Enter;
            return true;
        default:
            return false;
    }
}

const eng::Color kBars(0.20f, 0.13f, 0.10f, 1.0f);      // around the letterboxed view
const eng::Color kNoCamera(0.99f, 0.90f, 0.78f, 1.0f);  // when a scene has no camera yet

}  // namespace

// Ids go straight to a live backend. Before that they are queued, and Init preloads the queue and
// empties it.
void PreloadIcons(std::vector<std::string> ids) {
    if (GlesBackend* b = GlesBackend::Live()) {
        b->AddIcons(ids);
        return;
    }
    std::lock_guard<std::mutex> lock(IconsMutex());
    auto& p = PendingIcons();
    p.insert(p.end(), ids.begin(), ids.end());
}

// The lock is held across both the insert and the handover, so the map can't change while
// LabelIcons reads it. DrawIcon works the same way.
void LabelIcon(const std::string& id, const std::string& name) {
    std::lock_guard<std::mutex> lock(IconsMutex());
    PendingLabels()[id] = name;
    if (GlesBackend* b = GlesBackend::Live()) b->LabelIcons(PendingLabels());
}

void DrawIcon(const std::string& id, const eng::IconDrawing& drawing) {
    std::lock_guard<std::mutex> lock(IconsMutex());
    PendingDrawings()[id] = drawing;
    if (GlesBackend* b = GlesBackend::Live()) b->DrawIcons(PendingDrawings());
}

std::unique_ptr<Backend> CreateGlesBackend(const WindowOptions& o) {
    return std::make_unique<GlesBackend>(o);
}

// Also has to cope with an Init that stopped part way, so each stage is undone only if its flag or
// handle shows that it was reached.
GlesBackend::~GlesBackend() {
    eng::Warmup::Clear(this);
    // The sinks hold a raw pointer to the mixer, so they are removed before audio_ is reset. If
    // another backend has gone live since, the sinks are that one's and stay.
    if (live_ == this) {
        live_ = nullptr;
        eng::SetSoundSink(nullptr);
        eng::SetAudioLevelsSink(nullptr);
    }
    // There is one gap fewer than there are presents, so the average between presents divides by
    // frames_ - 1 and needs two frames.
    if (frames_ > 0 && std::getenv("PB_RENDER_STATS"))
        std::fprintf(stderr,
                     "render: %lld frames drawn, %lld unchanged and skipped, %lld held back a frame, %.2f ms "
                     "render, %.2f ms between presents, first frame %.3f s\n",
                     frames_, skipped_, heldFrames_, 1000.0 * renderSeconds_ / double(frames_),
                     frames_ > 1 ? 1000.0 * frameSeconds_ / double(frames_ - 1) : 0.0, startup_);
    audio_.reset();
    // GL objects can only be deleted while their context exists, so their owners go first. Without
    // a context none of them was created.
    if (gl_) {
        FreeTargets();
        atlas_.reset();
        text_.reset();
        batch_.reset();
        scene_.reset();
        SDL_GL_DeleteContext(gl_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (ttf_) TTF_Quit();
    if (img_) IMG_Quit();
    if (sdl_) SDL_Quit();
}

bool GlesBackend::Init(std::string* error) {
    initStart_ = std::chrono::steady_clock::now();
    const bool stats = std::getenv("PB_RENDER_STATS") != nullptr;
    auto step = [&, last = initStart_](const char* what) mutable {
        if (!stats) return;
        const auto now = std::chrono::steady_clock::now();
        std::fprintf(stderr, "init: %s %.1f ms\n", what,
                     std::chrono::duration<double>(now - last).count() * 1000.0);
        last = now;
    };
    auto fail = [&](const std::string& m) {
        if (error) *error = m;
        return false;
    };
    // X11 keeps its default (GLX, or EGL where GLX offers no ES context): a
    // software rasteriser presents through shared memory there, several times
    // cheaper at full HD than EGL's copy over the socket.
    // SDL_VIDEO_X11_FORCE_EGL=1 still picks EGL.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("no display: ") + SDL_GetError());
    sdl_ = true;
    // With no display SDL falls back to an invisible driver; a window nobody
    // can see is no window, unless that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) && !(asked && *asked))
        return fail("no display");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the view has its own depth buffer
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    int wx = SDL_WINDOWPOS_CENTERED, wy = SDL_WINDOWPOS_CENTERED;
    if (opts_.placed) {
        // A remembered place counts only while some display still shows the window's top-left part.
        const SDL_Rect want{opts_.x, opts_.y, 120, 60};
        for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
            SDL_Rect d;
            if (SDL_GetDisplayBounds(i, &d) == 0 && SDL_HasIntersection(&want, &d)) {
                wx = opts_.x;
                wy = opts_.y;
                break;
            }
        }
    }
    window_ = SDL_CreateWindow(
        "Pocket Bistro", wx, wy, opts_.width, opts_.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window_) return fail(std::string("no display: cannot open a window: ") + SDL_GetError());
    step("window");
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) return fail(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window_, gl_);
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (std::getenv("PB_NO_VSYNC")) SDL_GL_SetSwapInterval(0);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string rendererName = renderer ? renderer : "";
    if (stats) std::fprintf(stderr, "render: %s\n", rendererName.c_str());
    // Multisampling doubles the cost of a frame on a software rasteriser, so
    // it is only on by default with a GPU; PB_MSAA=<samples> overrides.
    const bool software = rendererName.find("llvmpipe") != std::string::npos ||
                          rendererName.find("softpipe") != std::string::npos ||
                          rendererName.find("swrast") != std::string::npos;
    samples_ = software ? 0 : 4;
    const char* exts = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    bgra_ = exts && std::strstr(exts, "GL_EXT_texture_format_BGRA8888") != nullptr;
    if (software) {
        // A window that keeps its picture after a swap only needs the part
        // that changed copied in; on a software rasteriser the copy costs as
        // much as drawing the UI.
        const EGLDisplay d = eglGetCurrentDisplay();
        const EGLSurface surf = eglGetCurrentSurface(EGL_DRAW);
        EGLint behaviour = 0;
        const bool egl = d != EGL_NO_DISPLAY && surf != EGL_NO_SURFACE;
        preserved_ = egl && eglSurfaceAttrib(d, surf, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) &&
                     eglQuerySurface(d, surf, EGL_SWAP_BEHAVIOR, &behaviour) &&
                     behaviour == EGL_BUFFER_PRESERVED;
        // GLX cannot be asked; the first frames test it (whole copies until then).
        if (!egl) preserveProbes_ = kPreserveProbes;
    }
    if (const char* m = std::getenv("PB_MSAA")) samples_ = std::atoi(m);
    samples_ = std::clamp(samples_, 0, int(maxSamples));
    step("context");
    if (TTF_Init() != 0) return fail(std::string("font system: ") + TTF_GetError());
    ttf_ = true;
    img_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

    std::string err;
    atlas_ = std::make_unique<IconAtlas>();
    text_ = std::make_unique<TextCache>();
    batch_ = std::make_unique<SpriteBatch>();
    scene_ = std::make_unique<SceneRenderer>();
    audio_ = std::make_unique<AudioMixer>();
    if (!batch_->Init(&err) || !scene_->Init(&err)) return fail(err);
    const char* uiFont = FirstExisting({"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                                        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
    if (!text_->Init(uiFont, &err)) return fail(err);
    step("shaders and font");
    const char* emojiFont = std::getenv("PB_EMOJI_FONT");  // lets the badge fallback be tried
    atlas_->Init(emojiFont ? emojiFont : "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", uiFont, &err);
    if (!atlas_->HasEmojiFont()) eng::Log::Warning("emoji font missing: icons are drawn as letter badges");
    {
        std::lock_guard<std::mutex> lock(IconsMutex());
        LabelIcons(PendingLabels());
        DrawIcons(PendingDrawings());
        atlas_->Preload(PendingIcons());
        PendingIcons().clear();
    }
    atlas_->Upload();
    step("icon atlas");

    audio_->OpenAsync();
    eng::SetSoundSink([m = audio_.get()](eng::SoundId id) { m->Play(id); });
    eng::SetAudioLevelsSink([m = audio_.get()](const eng::AudioLevels& l) {
        m->SetLevels(l.sound ? l.soundVolume : 0.0f, l.music ? l.musicVolume : 0.0f);
    });
    step("audio");
    live_ = this;
    eng::Warmup::Set(this);
    SDL_GetWindowSize(window_, &winW_, &winH_);
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    view_ = Letterbox::Fit(drawW_, drawH_);
    return true;
}

// Reads both sizes afresh: the window's in points and the drawable's in pixels, which differ on
// high-DPI screens. The engine is given the size of the letterboxed view, not of the window.
void GlesBackend::UpdateView(eng::Engine& e) {
    SDL_GetWindowSize(window_, &winW_, &winH_);
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    view_ = Letterbox::Fit(drawW_, drawH_);
    e.SetScreenSize(glm::vec2(float(view_.w), float(view_.h)));
}

// The type is 0 for press, 1 for move, anything else for release. pointerHeld_ keeps presses and
// releases paired: after a press on the bars the release is dropped too, while a press inside the
// view gets its release even if the pointer has left the view.
void GlesBackend::PushPointer(eng::Engine& e, int type, glm::vec2 pt) {
    // Set for events on the bars as well. It stops Render from holding back the next frame.
    pointerSeen_ = true;
    // Window points to drawable pixels (high-DPI), then into the view.
    if (winW_ > 0 && winH_ > 0) pt *= glm::vec2(float(drawW_) / winW_, float(drawH_) / winH_);
    // With a 1280-point window and a 2560-pixel drawable, x = 100 has become 200 by now.
    const Letterbox::Mapped m = Letterbox::WindowToView(pt, drawW_, drawH_, view_);
    eng::Input& in = e.GetInput();
    if (type == 0) {
        if (!m.inside) return;  // a press on the bars is not a press in the game
        pointerHeld_ = true;
        in.PushPointerDown(m.view);
    } else if (type == 1) {
        in.PushPointerMove(m.view);
    } else if (pointerHeld_) {
        pointerHeld_ = false;
        in.PushPointerUp(m.view);
    }
}

namespace {
// What a window without live input still answers: closing, resizing, redrawing.
bool PassesWithoutInput(const SDL_Event& ev) {
    if (ev.type == SDL_QUIT) return true;
    if (ev.type != SDL_WINDOWEVENT) return false;
    return ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_EXPOSED;
}
}  // namespace

void GlesBackend::PollEvents(eng::Engine& e) {
    UpdateView(e);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (!liveInput_ && !PassesWithoutInput(ev)) continue;
        switch (ev.type) {
            case SDL_QUIT:
                e.SendQuit();
                e.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        if (!paused_) {
                            paused_ = true;
                            e.SendPause(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        if (paused_) {
                            paused_ = false;
                            e.SendPause(false);
                        }
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateView(e);
                        redraw_ = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        redraw_ = true;  // the window lost what it showed
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (!paused_) {
                    paused_ = true;
                    e.SendPause(true);
                }
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (paused_) {
                    paused_ = false;
                    e.SendPause(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                    PushPointer(e, 0, {float(ev.button.x), float(ev.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                    PushPointer(e, 2, {float(ev.button.x), float(ev.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID)
                    PushPointer(e, 1, {float(ev.motion.x), float(ev.motion.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // One finger drives the pointer; others are ignored until it lifts.
                if (ev.type == SDL_FINGERDOWN && finger_ < 0) finger_ = (long long)ev.tfinger.fingerId;
                if ((long long)ev.tfinger.fingerId != finger_) break;
                const glm::vec2 p(ev.tfinger.x * winW_, ev.tfinger.y * winH_);
                PushPointer(e, ev.type == SDL_FINGERDOWN ? 0 : ev.type == SDL_FINGERMOTION ? 1 : 2, p);
                if (ev.type == SDL_FINGERUP) finger_ = -1;
                break;
            }
            case SDL_KEYDOWN: {
                eng::Key k;
                if (!ev.key.repeat && MapKey(ev.key.keysym.sym, k)) e.GetInput().PushKeyDown(k);
                break;
            }
            default:
                break;
        }
    }
}

void GlesBackend::FreeTargets() {
    GLuint fbos[2] = {msFbo_, fbo_};
    glDeleteFramebuffers(2, fbos);
    if (colorTexture_) {
        glDeleteTextures(1, &color_);
        color_ = 0;
    }
    GLuint rbs[4] = {msColor_, msDepth_, color_, depth_};
    glDeleteRenderbuffers(4, rbs);
    msFbo_ = msColor_ = msDepth_ = fbo_ = color_ = depth_ = 0;
    colorTexture_ = topDown_ = false;
    targetW_ = targetH_ = 0;
}

bool GlesBackend::EnsureTargets(int w, int h) {
    if (w == targetW_ && h == targetH_ && fbo_) return true;
    FreeTargets();
    auto make = [&](GLuint& fb, GLuint& col, GLuint& dep, int samples) {
        glGenFramebuffers(1, &fb);
        glGenRenderbuffers(1, &col);
        glGenRenderbuffers(1, &dep);
        glBindRenderbuffer(GL_RENDERBUFFER, col);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, dep);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, col);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, dep);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    // A software rasteriser copies into the window with a plain memory copy
    // only from the window's own pixel order: blue-first, rows top-down. The
    // view is drawn that way where it can be; a multisampled view resolves
    // from a red-first buffer, which must match, so it keeps the usual layout.
    bool made = false;
    if (bgra_ && samples_ <= 1) {
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, w, h, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        colorTexture_ = true;
        made = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        topDown_ = made;
        if (!made) {
            FreeTargets();
            bgra_ = false;  // not renderable here after all
        }
    }
    if (!made && !make(fbo_, color_, depth_, 0)) return false;
    scene_->SetTarget(topDown_, colorTexture_);
    batch_->SetTarget(topDown_, h);
    if (samples_ > 1 && !make(msFbo_, msColor_, msDepth_, samples_)) {
        // No multisampling here: draw straight into the single-sample view.
        glDeleteFramebuffers(1, &msFbo_);
        GLuint rbs[2] = {msColor_, msDepth_};
        glDeleteRenderbuffers(2, rbs);
        msFbo_ = msColor_ = msDepth_ = 0;
        samples_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetW_ = w;
    targetH_ = h;
    return true;
}

void GlesBackend::SetFrameRate(int fps) {
    if (fps > 0) rate_ = fps;
    if (!window_ || fps <= 0 || std::getenv("PB_NO_VSYNC")) return;
    // A 30 fps target on a 60 Hz screen waits two vblanks per frame.
    SDL_DisplayMode mode;
    int refresh = 60;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) refresh = mode.refresh_rate;
    const int interval = std::max(1, int(std::lround(double(refresh) / fps)));
    if (interval == 1) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else if (SDL_GL_SetSwapInterval(interval) != 0) {
        SDL_GL_SetSwapInterval(1);
    }
}

// Does one slice of warm-up per call and returns the share done: 1/6 after the first, 1 after the
// sixth. Once finished, or without a window, it returns 1 straight away. It draws, so it needs the
// GL context current on the calling thread.
float GlesBackend::Step() {
    constexpr int kSteps = 6;  // targets, four 3D programs, the 2D programs
    if (warmed_ || !window_) return 1.0f;
    const auto t0 = std::chrono::steady_clock::now();
    if (eng::Engine* e = eng::Engine::Current()) UpdateView(*e);
    // Nothing can be drawn without targets, so the warm-up reports itself finished and a caller
    // waiting for 1 isn't stuck.
    if (!EnsureTargets(view_.w, view_.h)) {
        warmed_ = true;
        return 1.0f;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : fbo_);
    glViewport(0, 0, view_.w, view_.h);
    // The specks land in one corner pixel; the next frame is drawn whole.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    // Steps 0 to 4 belong to the scene, step 5 to the sprite batch.
    if (warmStep_ < kSteps - 1) {
        scene_->WarmUp(warmStep_, atlas_->Texture(), view_.w, view_.h);
    } else {
        atlas_->Upload();
        batch_->WarmUp(atlas_->Texture(), text_->Texture());
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glFinish();  // the driver compiles lazily; pay it here
    redraw_ = true;
    ++warmStep_;
    warmed_ = warmStep_ >= kSteps;
    if (std::getenv("PB_RENDER_PROFILE"))
        std::fprintf(stderr, "warm-up step %d: %.2f ms\n", warmStep_,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * 1000.0);
    return float(warmStep_) / float(kSteps);
}

// Position and size use the same window coordinates that Init passes to SDL_CreateWindow, so the
// values can be stored and used to open the next window.
bool GlesBackend::GetWindowGeometry(WindowGeometry& out) const {
    if (!window_) return false;
    SDL_GetWindowPosition(window_, &out.x, &out.y);
    SDL_GetWindowSize(window_, &out.width, &out.height);
    return out.width > 0 && out.height > 0;
}

void GlesBackend::Render(eng::Engine& e) {
    const auto t0 = std::chrono::steady_clock::now();
    last_ = {};
    lastEngine_ = &e;
    // At 30 frames a second half rate would be choppy: small motion draws every frame there.
    static const bool fullRateAsked = std::getenv("PB_FULL_RATE") != nullptr;
    const bool fullRate = fullRateAsked || rate_ < 50;
    // Small things move at half rate: the frame between two of theirs would be
    // held back, so it is not worked out, unless the pointer, a lost picture,
    // strings put off or a screenshot want a frame now.
    const bool skip =
        skipNext_ && !redraw_ && !forceDraw_ && !pointerHeld_ && !pointerSeen_ && !textsWaiting_ && !fullRate;
    skipNext_ = false;
    if (skip) {
        behind_ = true;
        drewLast_ = false;
        ++heldFrames_;
        return;
    }
    behind_ = false;
    const unsigned long long deferred0 = text_->Deferred();
    UpdateView(e);
    if (!EnsureTargets(view_.w, view_.h)) return;
    if (!audioReported_ && audio_->Ready()) {
        audioReported_ = true;
        if (!audio_->OpenError().empty()) eng::Log::Debug("sound off: " + audio_->OpenError());
    }

    // Work the frame out first; only a picture that differs from the last one is drawn.
    eng::Camera* cam = eng::Camera::Main();
    const eng::Color clear = cam ? cam->clearColor : kNoCamera;
    RenderContext ctx;
    ctx.atlas = atlas_.get();
    ctx.text = text_.get();
    ctx.batch = batch_.get();
    ctx.view = glm::vec2(float(view_.w), float(view_.h));
    ctx.time = float(e.TimeNow());
    static const bool profile = std::getenv("PB_RENDER_PROFILE") != nullptr;
    const unsigned long long misses0 = text_->Misses();
    const double missSeconds0 = text_->MissSeconds();
    batch_->ResetStats();
    batch_->BeginFrame();
    batch_->SetTextTexture(text_->Texture());
    if (cam) scene_->Prepare(e, *cam, ctx);
    const int uiFrom = batch_->Recorded();
    ui_.Draw(e, ctx);
    const int uiTo = batch_->Recorded();

    // What changes the whole view goes into the frame's hash; each mesh and
    // quad is compared on its own, so only the part of the view that changed
    // is drawn again, and an unchanged frame not at all.
    std::uint64_t h = 1469598103934665603ull;
    {
        const std::int64_t frame[12] = {view_.x,
                                        view_.y,
                                        view_.w,
                                        view_.h,
                                        drawW_,
                                        drawH_,
                                        cam ? 1 : 0,
                                        samples_,
                                        std::int64_t(text_->Clears()),
                                        std::int64_t(atlas_->Texture()),
                                        std::int64_t(std::lround(clear.r * 1e6f)),
                                        std::int64_t(std::lround((clear.g + clear.b * 2.0f) * 1e6f))};
        for (std::int64_t v : frame) h = (h ^ std::uint64_t(v)) * 0x100000001B3ull;
    }
    if (cam) h = scene_->CameraHash(h);
    damageItems_.clear();
    if (cam) scene_->DamageItems(damageItems_, ctx.view);
    batch_->DamageItems(damageItems_, ctx.view);
    // PB_FULL_REDRAW=1 draws every frame whole, to measure that cost or rule the partial redraw out.
    static const bool fullRedraw = std::getenv("PB_FULL_REDRAW") != nullptr;
    if (redraw_ || !haveFrame_ || fullRedraw) damage_.Invalidate();
    const DamageTracker::Rect found = damage_.Update(damageItems_, h, view_.w, view_.h);
    text_->EndFrame();
    textsWaiting_ = text_->Deferred() != deferred0;
    // When all that changed are small things (visitors walking far off, a
    // marker bobbing) or things drifting by a pixel at most (an open bubble's
    // bob), and nothing else (no pointer, camera, panel or anything large or
    // fast), they are drawn every other frame; the game itself still runs
    // every frame, and any other change draws at once, with what was held back.
    const DamageTracker::Change& change = damage_.LastChange();
    const bool minor = !found.Empty() && !change.whole && change.sameList &&
                       (long long)change.largestQuickArea * kMinorShare <= (long long)view_.w * view_.h &&
                       !pointerHeld_ && !pointerSeen_ && !forceDraw_ && !fullRate;
    const bool pointerSeen0 = pointerSeen_;
    pointerSeen_ = false;
    if (minor && drewLast_) {
        held_.Add(found);
        heldBoxes_.insert(heldBoxes_.end(), damage_.Boxes().begin(), damage_.Boxes().end());
        drewLast_ = false;
        ++heldFrames_;
        return;
    }
    drewLast_ = false;
    DamageTracker::Rect damage = found;
    damage.Add(held_);
    if (damage.Empty()) {
        ++skipped_;
        return;
    }
    redraw_ = false;
    const bool partial = damage.Area() < view_.w * view_.h;
    // Far-apart changes are drawn box by box; a multisampled view resolves the
    // whole changed region at once, so it draws that as one box.
    boxes_.assign(1, damage);
    if (partial && !msFbo_) {
        if (held_.Empty()) {
            boxes_ = damage_.Boxes();
        } else {
            heldBoxes_.insert(heldBoxes_.end(), damage_.Boxes().begin(), damage_.Boxes().end());
            boxes_ = DamageTracker::Join(std::move(heldBoxes_), view_.w, view_.h);
        }
    }
    held_ = {};
    heldBoxes_.clear();

    const auto ta = std::chrono::steady_clock::now();
    atlas_->Upload();  // icons met for the first time this frame
    const double atlasMs = std::chrono::duration<double>(std::chrono::steady_clock::now() - ta).count() * 1e3;
    batch_->Upload();
    // Under an opaque panel over the whole view only the panel and what
    // lies on it are drawn.
    const int cover = batch_->CoverFrom();
    const bool covered = cover >= uiFrom && cover < uiTo;
    // A covered frame that has already paid for new strings or icons leaves
    // the resting-mesh copy to the next one.
    const double spentMs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * 1e3;
    if (cam) scene_->Upload(ctx, boxes_, msFbo_ != 0, covered && spentMs < kCopyBudgetMs);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : fbo_);
    glViewport(0, 0, view_.w, view_.h);

    double passSeconds[2] = {0.0, 0.0};
    auto tp = std::chrono::steady_clock::now();
    auto mark = [&](double& into) {
        if (!profile) return;
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        into += std::chrono::duration<double>(now - tp).count();
        tp = now;
    };
    if (profile) {
        long long area = 0;
        for (const DamageTracker::Rect& b : boxes_) area += b.Area();
        // What made the frame: the whole view, items added or dropped, the
        // pointer, only small changes (drawn every other frame) or a larger one.
        const char* why = change.whole                   ? "whole"
                          : !change.sameList             ? "list"
                          : pointerHeld_ || pointerSeen0 ? "pointer"
                          : minor                        ? "small"
                                                         : "large";
        std::fprintf(stderr,
                     "#%lld %s  atlas %.2f ms  drawn %.0f%% in %zu  prepare %.2f ms (%llu texts %.2f ms)  ",
                     frames_, why, atlasMs, 100.0 * double(area) / double(std::max(view_.w * view_.h, 1)),
                     boxes_.size(), std::chrono::duration<double>(tp - t0).count() * 1000.0,
                     text_->Misses() - misses0, (text_->MissSeconds() - missSeconds0) * 1000.0);
    }
    for (size_t bi = 0; bi < boxes_.size(); ++bi) {
        const DamageTracker::Rect& box = boxes_[bi];
        ctx.region = glm::ivec4(0);
        if (partial) {
            // Everything outside still holds the last frame's pixels.
            ctx.region = glm::ivec4(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
            glEnable(GL_SCISSOR_TEST);
            glScissor(box.x0, TargetY(box.y0, box.y1), box.x1 - box.x0, box.y1 - box.y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        batch_->SetRegion(ctx.region);
        glDepthMask(GL_TRUE);
        if (!cam) {
            glClearColor(clear.r, clear.g, clear.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        if (cam && !covered) scene_->Submit(ctx, int(bi));
        mark(passSeconds[0]);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        batch_->Replay(covered ? cover : uiFrom, uiTo, [](int) {});
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        mark(passSeconds[1]);
    }
    if (profile) {
        std::fprintf(stderr, "3d %.2f ms  ", passSeconds[0] * 1000.0);
        if (cam)
            std::fprintf(stderr, "(%d meshes, %d culled, %d in boxes, %lld triangles)  ",
                         scene_->DrawnMeshes(), scene_->CulledMeshes(), scene_->BoxInstances(),
                         scene_->BoxTriangles());
        std::fprintf(stderr, "ui %.2f ms  ", passSeconds[1] * 1000.0);
    }
    // Masks leave their own boxes behind; the resolve covers what this frame drew.
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(damage.x0, TargetY(damage.y0, damage.y1), damage.x1 - damage.x0, damage.y1 - damage.y0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }

    if (msFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
        glBlitFramebuffer(0, 0, view_.w, view_.h, 0, 0, view_.w, view_.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawW_, drawH_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // A top-down view is copied in upside down (in GL's terms), which is the window's own order.
    auto copy = [&](int x0, int y0, int x1, int y1) {
        const int top = TargetY(y0, y1);
        if (topDown_)
            glBlitFramebuffer(x0, top, x1, top + (y1 - y0), view_.x + x0, view_.y + y1, view_.x + x1,
                              view_.y + y0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        else
            glBlitFramebuffer(x0, y0, x1, y1, view_.x + x0, view_.y + y0, view_.x + x1, view_.y + y1,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    if (partial && preserved_) {
        // The window still shows the last frame: copy in what changed.
        for (const DamageTracker::Rect& b : boxes_) copy(b.x0, b.y0, b.x1, b.y1);
    } else {
        // The bars only show when the view does not fill the window.
        if (view_.x > 0 || view_.y > 0 || view_.w < drawW_ || view_.h < drawH_) {
            glClearColor(kBars.r, kBars.g, kBars.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        copy(0, 0, view_.w, view_.h);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (profile) {
        glFinish();
        std::fprintf(stderr, "present %.2f ms  ",
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - tp).count() * 1000.0);
    }
    haveFrame_ = true;

    if (preserveProbes_ > 0) {
        // A mark in the window's corner pixel that only a kept picture still
        // holds after the swap (a flipped or cleared buffer would not).
        const float mark = float(preserveProbes_ * 61 % 256) / 255.0f;
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        glClearColor(mark, 0.25f, 1.0f - mark, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    const auto t1 = std::chrono::steady_clock::now();
    SDL_GL_SwapWindow(window_);
    const auto t2 = std::chrono::steady_clock::now();
    if (preserveProbes_ > 0) {
        unsigned char px[4] = {0, 0, 0, 0};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        const int want = int(std::lround(double(preserveProbes_ * 61 % 256)));
        const bool kept = std::abs(int(px[0]) - want) <= 1 && std::abs(int(px[1]) - 64) <= 1 &&
                          std::abs(int(px[2]) - (255 - want)) <= 1;
        preserveProbes_ = kept ? preserveProbes_ - 1 : 0;
        preserved_ = kept && preserveProbes_ == 0;
        redraw_ = true;  // the next frame is whole and covers the mark
    }
    if (profile)
        std::fprintf(stderr, "swap %.2f ms\n", std::chrono::duration<double>(t2 - t1).count() * 1000.0);
    if (frames_ == 0)
        startup_ = std::chrono::duration<double>(t2 - initStart_).count();
    else
        frameSeconds_ += std::chrono::duration<double>(t2 - lastPresent_).count();
    renderSeconds_ += std::chrono::duration<double>(t1 - t0).count();
    lastPresent_ = t2;
    ++frames_;
    last_.drawn = last_.presented = true;
    drewLast_ = true;
    skipNext_ = minor;
    last_.swapSeconds = std::chrono::duration<double>(t2 - t1).count();
}

bool GlesBackend::Screenshot(const std::string& path, std::string* error) {
    if (textsWaiting_ && lastEngine_ && haveFrame_) {
        // The last frame put strings off; the picture saved has them all.
        text_->SetBudgeted(false);
        Render(*lastEngine_);
        text_->SetBudgeted(true);
    }
    if ((!held_.Empty() || behind_) && lastEngine_ && haveFrame_) {
        // Figures held back a frame are drawn before the picture is read.
        forceDraw_ = true;
        Render(*lastEngine_);
        forceDraw_ = false;
    }
    if (!haveFrame_ || !fbo_) {
        if (error) *error = "no frame has been drawn yet";
        return false;
    }
    if (!SavePicture(false, path, error)) return false;
    // PB_SHOT_WINDOW=1 also saves what the window shows (NAME-window.png), to
    // check the copies into it against the view; only a window that keeps
    // its picture after a swap still holds it.
    static const bool window = std::getenv("PB_SHOT_WINDOW") != nullptr;
    if (!window) return true;
    if (!preserved_) {
        if (error) *error = "the window does not keep its picture after a swap";
        return false;
    }
    std::filesystem::path p(path);
    p.replace_filename(p.stem().string() + "-window" + p.extension().string());
    return SavePicture(true, p.string(), error);
}

bool GlesBackend::SavePicture(bool fromWindow, const std::string& path, std::string* error) {
    const int w = targetW_, h = targetH_;
    std::vector<unsigned char> px(size_t(w) * h * 4), flipped(px.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fromWindow ? 0 : fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(fromWindow ? view_.x : 0, fromWindow ? view_.y : 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                 px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows run bottom-up, unless the view was drawn top-down; PNG rows top-down.
    const bool topDown = topDown_ && !fromWindow;
    for (int y = 0; y < h; ++y)
        std::copy_n(&px[size_t(topDown ? y : h - 1 - y) * w * 4], size_t(w) * 4, &flipped[size_t(y) * w * 4]);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        if (error) *error = std::string("cannot write ") + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace rnd
