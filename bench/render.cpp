// The window build's drawing on Mesa's llvmpipe through SDL's offscreen driver (run with
// `taskset -c 0,1` for the two-core figure): the frame of park 6 at its highest levels with the
// main screen, cold start to the first drawn park frame, and peak memory after drawing every park
// and of a bare window and of one drawing a single triangle (the driver's floor).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numeric>
#include <vector>

#include "PreparedSave.h"
#include "core/GameMgr.h"
#include "core/GameRun.h"
#include "core/LaunchOptions.h"
#include "engine/core/Engine.h"
#include "engine/desktop/SdlPlatform.h"
#include "engine/desktop/SdlWindow.h"
#include "engine/render/GlFunctions.h"
#include "engine/scene/SceneManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// Forwards to the offscreen desktop platform and keeps what every drawn frame cost. With
// `quitOnParkFrame` it ends the run at the first frame that draws the world.
class TimedRenderer final : public engine::Renderer {
public:
    TimedRenderer(engine::render::GlRenderer& inner, bool quitOnParkFrame) : inner_(inner), quit_(quitOnParkFrame) {}
    void Render(engine::Engine& engine) override {
        if (beforeDraw)
            beforeDraw(engine, frames.size());
        const bool loading = engine.scenes().loading();
        inner_.Render(engine);
        frames.push_back({Clock::now(), inner_.lastFrame(), loading});
        if (quit_ && inner_.lastFrame().worldDrawCalls > 0)
            engine.Quit();
    }
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override {
        return inner_.SaveScreenshot(file, error);
    }
    void KeepFrames() override { inner_.KeepFrames(); }
    struct Frame {
        Clock::time_point at;
        engine::render::RenderStats stats;
        bool loading;  // a scene load was asked for and waits for the next frame
    };
    std::vector<Frame> frames;
    std::function<void(engine::Engine&, size_t frame)> beforeDraw;

private:
    engine::render::GlRenderer& inner_;
    bool quit_;
};

class TimedPlatform final : public engine::Platform {
public:
    TimedPlatform(std::shared_ptr<engine::desktop::SdlPlatform> inner, bool quitOnParkFrame)
        : inner_(std::move(inner)), renderer_(inner_->renderer(), quitOnParkFrame) {}
    std::string_view name() const override { return "desktop"; }
    engine::Window& window() override { return inner_->window(); }
    TimedRenderer& renderer() override { return renderer_; }
    engine::SoundOutput& sound() override { return inner_->sound(); }
    bool SupportsTextureFormat(engine::TextureFormat f) const override { return inner_->SupportsTextureFormat(f); }

private:
    std::shared_ptr<engine::desktop::SdlPlatform> inner_;
    TimedRenderer renderer_;
};

std::shared_ptr<engine::desktop::SdlPlatform> OpenWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto platform = engine::desktop::SdlPlatform::Create({540, 960, false, "parkloop bench"}, error);
    if (!platform)
        state.SkipWithError(error.c_str());
    return platform;
}

std::filesystem::path FreshDataDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

LaunchOptions Options(const std::filesystem::path& dataDir, uint64_t frames) {
    std::string error;
    auto options =
        LaunchOptions::Parse({"--frames", std::to_string(frames), "--local-time", "--data-dir", dataDir.string()}, error);
    return *options;
}

// The park's own load after the logo: from the first frame that asks for a scene (the logo itself
// is asked for before the first frame) to the first park frame, the main scene, the park scene, the
// park's first update and its first drawing included.
double ParkLoadMilliseconds(const std::vector<TimedRenderer::Frame>& frames) {
    const auto asked =
        std::find_if(frames.begin(), frames.end(), [](const auto& frame) { return frame.loading; });
    const auto park =
        std::find_if(asked, frames.end(), [](const auto& frame) { return frame.stats.worldDrawCalls > 0; });
    if (park == frames.end())
        return 0.0;
    return std::chrono::duration<double>(park->at - asked->at).count() * 1e3;
}

// Park 6 with every property at its last level and the main screen, after ten seconds of play:
// the last frame's draw calls, and per frame over the last five seconds the renderer's CPU time
// (submit_us: all of it, GL calls included, which on llvmpipe shade the vertices on this thread;
// scene_us: reading the scene and batching alone) and the frame rate of the whole game loop.
// Both runs also give park_load_ms (see ParkLoadMilliseconds).
void BM_Park6Frame(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window)
        return;
    for (auto _ : state) {
        const auto data = FreshDataDir("parkloop-bench-park6");
        std::string error;
        if (!rendertest::WriteSave(rendertest::PreparedSaveJson(PARKLOOP_SOURCE_DIR, "park6-max"), data, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto platform = std::make_shared<TimedPlatform>(window, false);
        RunGame(Options(data, 600), platform);
        const auto& frames = platform->renderer().frames;
        if (frames.size() < 300) {
            state.SkipWithError("the run drew too few frames");
            return;
        }
        const size_t from = frames.size() - 300;
        double submit = 0.0, scene = 0.0;
        for (size_t i = from; i < frames.size(); ++i) {
            submit += frames[i].stats.submitSeconds;
            scene += frames[i].stats.sceneSeconds;
        }
        const double seconds = std::chrono::duration<double>(frames.back().at - frames[from].at).count();
        state.SetIterationTime(submit / 300.0);
        state.counters["draw_calls"] = frames.back().stats.drawCalls();
        state.counters["world_instances"] = static_cast<double>(frames.back().stats.worldInstances);
        state.counters["ui_quads"] = static_cast<double>(frames.back().stats.uiQuads);
        state.counters["submit_us"] = submit / 300.0 * 1e6;
        state.counters["scene_us"] = scene / 300.0 * 1e6;
        state.counters["fps"] = 299.0 / seconds;
        state.counters["park_load_ms"] = ParkLoadMilliseconds(frames);
    }
}
BENCHMARK(BM_Park6Frame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// A new player's start with the device clock, from opening the window to the first frame that
// draws a park (first_frame_ms: the logo's first frame).
void BM_ColdStartToParkFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto data = FreshDataDir("parkloop-bench-cold");
        const auto started = Clock::now();
        auto window = OpenWindow(state);
        if (!window)
            return;
        auto platform = std::make_shared<TimedPlatform>(window, true);
        RunGame(Options(data, 3000), platform);
        const auto& frames = platform->renderer().frames;
        if (frames.empty() || frames.back().stats.worldDrawCalls == 0) {
            state.SkipWithError("no park was drawn");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(frames.back().at - started).count());
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["first_frame_ms"] = std::chrono::duration<double>(frames.front().at - started).count() * 1e3;
        state.counters["park_load_ms"] = ParkLoadMilliseconds(frames);
    }
}
BENCHMARK(BM_ColdStartToParkFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The process's peak resident memory (VmHWM) in megabytes.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// A window with its GL context presenting 60 frames, each drawn by `draw` (set up by `prepare`),
// and the process's peak memory afterwards. Peak memory is the process's, so run each alone.
using WindowStep = std::function<void(engine::desktop::SdlWindow&)>;
void WindowMemory(benchmark::State& state, const WindowStep& prepare, const WindowStep& draw) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (auto _ : state) {
        std::string error;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        auto window = engine::desktop::SdlWindow::Open({540, 960, false, "parkloop bench"}, error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        prepare(*window);
        for (int frame = 0; frame < 60; ++frame) {
            draw(*window);
            window->Present();
        }
        state.counters["peak_MB"] = PeakMegabytes();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Nothing drawn: what SDL and the GL driver (on llvmpipe, mostly its own code) hold before the
// game has anything (--benchmark_filter=BareWindow).
void BM_BareWindowMemory(benchmark::State& state) {
    WindowMemory(state, [](auto&) {}, [](auto&) {});
}
BENCHMARK(BM_BareWindowMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// One blended, textured triangle a frame through the smallest shader pair: the least any program
// that draws pays the driver (on llvmpipe, LLVM compiling and running shaders), the floor under
// the game's own figure (--benchmark_filter=OneTriangle).
void BM_OneTriangleWindowMemory(benchmark::State& state) {
    engine::render::GlFunctions gl;
    const auto prepare = [&](engine::desktop::SdlWindow& window) {
        std::string error;
        if (!gl.Load(window.procAddress(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const std::string header = engine::render::GlslVersionHeader(window.dialect());
        const auto shader = [&](GLenum type, const std::string& body) {
            const GLuint id = gl.CreateShader(type);
            const std::string source = header + body;
            const char* text = source.c_str();
            gl.ShaderSource(id, 1, &text, nullptr);
            gl.CompileShader(id);
            return id;
        };
        const GLuint program = gl.CreateProgram();
        gl.AttachShader(program, shader(GL_VERTEX_SHADER, "layout(location = 0) in vec2 a; out vec2 uv;\n"
                                                          "void main() { uv = a; gl_Position = vec4(a, 0.0, 1.0); }\n"));
        gl.AttachShader(program, shader(GL_FRAGMENT_SHADER, "in vec2 uv; uniform sampler2D t; out vec4 o;\n"
                                                            "void main() { o = texture(t, uv) * vec4(uv, 1.0, 1.0); }\n"));
        gl.LinkProgram(program);
        GLint linked = GL_FALSE;
        gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            state.SkipWithError("the triangle's shaders did not link");
            return;
        }
        gl.UseProgram(program);
        GLuint texture = 0, buffer = 0, vertexArray = 0;
        gl.GenTextures(1, &texture);
        gl.BindTexture(GL_TEXTURE_2D, texture);
        const std::vector<uint32_t> pixels(16 * 16, 0xff8040ffu);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.GenVertexArrays(1, &vertexArray);
        gl.BindVertexArray(vertexArray);
        const float corners[] = {-1, -1, 1, -1, 0, 1};
        gl.GenBuffers(1, &buffer);
        gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
        gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    };
    WindowMemory(state, prepare, [&](auto&) {
        if (!gl.Clear)
            return;
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.DrawArrays(GL_TRIANGLES, 0, 3);
    });
}
BENCHMARK(BM_OneTriangleWindowMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The player of park6-max visits every park at its highest road level, two seconds each (parks
// stay loaded once shown): the process's peak memory afterwards.
void BM_PeakMemoryAllParks(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window)
        return;
    for (auto _ : state) {
        const auto data = FreshDataDir("parkloop-bench-memory");
        std::string error;
        if (!rendertest::WriteSave(rendertest::PreparedSaveJson(PARKLOOP_SOURCE_DIR, "park6-max"), data, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        constexpr size_t kFirstVisit = 480, kStay = 120;
        auto platform = std::make_shared<TimedPlatform>(window, false);
        platform->renderer().beforeDraw = [&](engine::Engine&, size_t frame) {
            if (frame >= kFirstVisit && (frame - kFirstVisit) % kStay == 0 && (frame - kFirstVisit) / kStay < 5)
                GameMgr::Ins().LoadPark(static_cast<int32_t>((frame - kFirstVisit) / kStay) + 1, 3);
        };
        RunGame(Options(data, kFirstVisit + 6 * kStay), platform);
        state.counters["peak_MB"] = PeakMegabytes();
    }
}
BENCHMARK(BM_PeakMemoryAllParks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
