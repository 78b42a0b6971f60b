/*
 * Opens one window and renderer, then takes input from them and draws scenes into them. Create
 * builds a state object whose painter, text, texture and notification parts share that renderer,
 * while the input part is built on the same geometry. PollInput and Present both remember the
 * scene they were given, and SaveScreenshot and WorldToWindow work on it later. Every draw
 * refreshes the geometry first, because the painter, the notifications and the coordinate
 * conversions read its viewport.
 */
#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <system_error>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sdl/scene_painter.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_sound.h"
#include "engine/sdl/sdl_system.h"
#include "engine/sdl/text_painter.h"
#include "engine/sdl/texture_cache.h"
#include "engine/sdl/toast_board.h"
#include "engine/sdl/window_geometry.h"

namespace bloomlet::engine::sdl {
namespace {

// An OpenGL renderer whose OpenGL is Mesa's software rasteriser.
bool RastersInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // Comparing six characters accepts "opengl" as well as "opengles2". Other renderers stop here,
  // since asking for a GL function makes sense only with a GL context, which SDL's OpenGL
  // renderers create.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
      std::string_view(info.name).substr(0, 6) != "opengl") {
    return false;
  }
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  if (name == nullptr) {
    return false;
  }
  const std::string_view device(reinterpret_cast<const char*>(name));
  // The device string may carry more than the rasteriser's name, such as "llvmpipe (LLVM ...)", so
  // these are searched for as substrings.
  for (const std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (device.find(soft) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Create makes this only after SdlSystem::Acquire succeeded, so the Release in the destructor is
// always paired with it. Geometry must stay declared before input, which is constructed from it.
struct SdlBackend::Impl {
  WindowOptions options;
  WindowGeometry geometry;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<TextPainter> texts;
  std::unique_ptr<ScenePainter> painter;
  std::unique_ptr<SdlInput> input = std::make_unique<SdlInput>(geometry);
  std::unique_ptr<SdlSound> sound = std::make_unique<SdlSound>();
  std::unique_ptr<ToastBoard> toasts;
  // Not owned. The scene last passed to PollInput or Present has to be alive whenever
  // SaveScreenshot or WorldToWindow is called.
  Scene* scene = nullptr;
  bool keepAwake = false;

  // Torn down in order: the field ends editing, the notifiers are waited
  // for, the sound and the renderer's parts go before the window and SDL.
  ~Impl() {
    input->editor().Blur();
    toasts.reset();
    sound.reset();
    painter.reset();
    texts.reset();
    textures.reset();
    // Both handles can still be null here, when Create gives up halfway and drops the object.
    if (geometry.renderer != nullptr) {
      SDL_DestroyRenderer(geometry.renderer);
    }
    if (geometry.window != nullptr) {
      SDL_DestroyWindow(geometry.window);
    }
    SdlSystem::Release();
  }

  // Leaves the frame in the back buffer without presenting it, so that Present can show it and
  // SaveScreenshot can read it back. Toasts come last to lie over the scene.
  void Draw(Scene& s) {
    geometry.Update(s);
    painter->Paint(s, geometry.viewport, input->editor(), input->optionList(), s.clock().time());
    toasts->Draw(geometry.viewport);
  }

  void FollowApplication(Scene& s) {
    const bool awake = s.application().keepScreenOn();
    // SDL is called only when the wish changes. This relies on keepAwake starting out equal to the
    // state Create sets.
    if (awake != keepAwake) {
      keepAwake = awake;
      if (awake) {
        SDL_DisableScreenSaver();
      } else {
        SDL_EnableScreenSaver();
      }
    }
    input->Follow(s);
  }
};

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr cannot delete the type that the header
// only declares.
SdlBackend::~SdlBackend() = default;

std::unique_ptr<SdlBackend> SdlBackend::Create(const WindowOptions& options, std::string* error) {
  if (!SdlSystem::Acquire(options.offscreen, options.mute, error)) {
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  impl->geometry.designSize = options.designSize;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  // Any negative coordinate centres the window on that axis, not just -1. A width or height of 0
  // or less becomes 1.
  const int x = options.x < 0 ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : options.x;
  const int y = options.y < 0 ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : options.y;
  impl->geometry.window = SDL_CreateWindow(options.title.c_str(), x, y, std::max(1, options.width),
                                           std::max(1, options.height), flags);
  if (impl->geometry.window == nullptr) {
    *error = std::string("SDL cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  Uint32 rendererFlags = options.offscreen ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (options.vsync && !options.offscreen) {
    rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  }
  impl->geometry.renderer = SDL_CreateRenderer(impl->geometry.window, -1, rendererFlags);
  if (impl->geometry.renderer != nullptr && !options.offscreen &&
      RastersInSoftware(impl->geometry.renderer)) {
    // Without a graphics card our own software renderer draws a frame for a
    // fraction of what OpenGL through a software rasteriser costs.
    SDL_DestroyRenderer(impl->geometry.renderer);
    // Keeps SDL from putting the software renderer's window surface on screen through a 3D
    // renderer, so it must be set before that renderer is created.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    impl->geometry.renderer = nullptr;
  }
  // Reached both when no accelerated renderer could be made and when the one made was dropped
  // above. Offscreen has already asked for the software renderer, so a second try is left out.
  if (impl->geometry.renderer == nullptr && !options.offscreen) {
    impl->geometry.renderer = SDL_CreateRenderer(impl->geometry.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (impl->geometry.renderer == nullptr) {
    *error = std::string("SDL cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  // SDL 2 turns the screen saver off by default; turning it on matches the initial keepAwake of
  // false.
  SDL_EnableScreenSaver();
  // The painter and the toasts are handed references to these two, so they are created first and
  // destroyed last.
  impl->textures = std::make_unique<TextureCache>(impl->geometry.renderer);
  impl->texts = std::make_unique<TextPainter>(impl->geometry.renderer);
  impl->painter =
      std::make_unique<ScenePainter>(impl->geometry.renderer, *impl->textures, *impl->texts);
  impl->toasts = std::make_unique<ToastBoard>(impl->geometry.renderer, *impl->texts,
                                              options.desktopNotifications);
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

void SdlBackend::PollInput(Scene& scene) {
  Impl& s = *impl_;
  s.scene = &scene;
  s.geometry.Update(scene);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    s.input->Handle(scene, event);
  }
  // Runs once the event queue is empty, so it sees what this round of events did to the scene.
  s.FollowApplication(scene);
}

void SdlBackend::Present(Scene& scene) {
  Impl& s = *impl_;
  s.scene = &scene;
  s.toasts->Collect(scene);
  s.Draw(scene);
  SDL_RenderPresent(s.geometry.renderer);
}

Vec2 SdlBackend::MeasureText(const std::string& text, int fontSize, float wrapWidth) {
  TextPainter& texts = *impl_->texts;
  if (!texts.hasFont()) {
    return Backend::MeasureText(text, fontSize, wrapWidth);
  }
  // Font metrics scale with the size: measure one world unit as one pixel.
  const TextPainter::Block block =
      texts.Render(text, std::max(1, fontSize), Text::Alignment::Center,
                   static_cast<int>(std::lround(wrapWidth)));
  return {static_cast<float>(block.w), static_cast<float>(block.h)};
}

void SdlBackend::Play(const AudioClip& clip, const AudioSource& source) {
  impl_->sound->Play(clip, source);
}

void SdlBackend::Stop(const AudioSource& source) {
  impl_->sound->Stop(source);
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  Impl& s = *impl_;
  if (s.scene == nullptr) {
    *error = "nothing drawn yet";
    return false;
  }
  // The back buffer's content is undefined after a present, so the frame is drawn anew before its
  // pixels are read.
  s.Draw(*s.scene);
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(s.geometry.renderer, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    *error = SDL_GetError();
    return false;
  }
  // Written beside the target and renamed when complete: "shot.png" goes through
  // "shot.png.partial", and a failed write leaves an existing "shot.png" untouched.
  const std::filesystem::path partial = file.string() + ".partial";
  bool ok = SDL_RenderReadPixels(s.geometry.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                 surface->pixels, surface->pitch) == 0 &&
            IMG_SavePNG(surface, partial.c_str()) == 0;
  // The message is taken before the surface is freed, while SDL's last error is still the one from
  // the failed step.
  if (!ok) {
    *error = std::string("cannot write ") + file.string() + ": " + SDL_GetError();
  }
  SDL_FreeSurface(surface);
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(partial, file, ec);
    if (ec) {
      *error = "cannot write " + file.string() + ": " + ec.message();
      ok = false;
    }
  }
  if (!ok) {
    // Reusing ec is harmless, as the error text has already been copied out, and a missing partial
    // file is no error for remove.
    std::filesystem::remove(partial, ec);
  }
  return ok;
}

std::uint32_t SdlBackend::windowId() const {
  return SDL_GetWindowID(impl_->geometry.window);
}

PixelRect SdlBackend::viewport() const {
  return impl_->geometry.viewport;
}

Vec2 SdlBackend::NodeToWindow(const Node& node, std::optional<Vec2> world) const {
  const Impl& s = *impl_;
  const Vec3 at = node.position();
  const Vec2 p = ViewMapping(Camera::For(node), s.geometry.viewport)
                     .ToPixels(world.value_or(Vec2{at.x, at.y}));
  // The mapping yields drawable pixels while mouse events use window points: at a pointScale of 2,
  // pixel 300 is point 150.
  return {p.x / s.geometry.pointScale, p.y / s.geometry.pointScale};
}

Vec2 SdlBackend::WorldToWindow(Vec2 world) const {
  const Impl& s = *impl_;
  // With no scene there is no camera to map through, so the position comes back unchanged.
  if (s.scene == nullptr) {
    return world;
  }
  const Vec2 p = ViewMapping(*s.scene, s.geometry.viewport).ToPixels(world);
  return {p.x / s.geometry.pointScale, p.y / s.geometry.pointScale};
}

InputField* SdlBackend::focusedField() const {
  return impl_->input->editor().field();
}

Dropdown* SdlBackend::openDropdown() const {
  return impl_->input->optionList().open();
}

bool SdlBackend::audioOpen() const {
  return SdlSystem::audio();
}

}  // namespace bloomlet::engine::sdl
