#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/log.h"
#include "engine/application.h"
#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/box_hit_area.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/dropdown.h"
#include "engine/input.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/notifications.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sdl/dropdown_list.h"
#include "engine/sdl/field_editor.h"
#include "engine/sdl/scene_painter.h"
#include "engine/sdl/text_painter.h"
#include "engine/sdl/texture_cache.h"
#include "engine/slider.h"

extern char** environ;

namespace bloomlet::engine::sdl {
namespace {

constexpr int kMixChannels = 16;
constexpr Uint32 kToastMillis = 5000;
constexpr std::size_t kMaxToasts = 3;
constexpr float kWheelStep = 0.1f;

// SDL, its image, font and mixer libraries, started once for the process.
class SdlSystem {
 public:
  static bool Acquire(bool offscreen, bool mute, std::string* error) {
    const std::lock_guard lock(mutex_);
    if (users_ == 0) {
      if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (std::getenv("SDL_AUDIODRIVER") == nullptr) {
          SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        }
        // Else SDL hands the drawn frame to an OpenGL texture each present,
        // which Mesa's software rasteriser draws again on its own threads.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      }
      SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
      SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
      if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("SDL cannot start its video: ") + SDL_GetError();
        return false;
      }
      IMG_Init(IMG_INIT_PNG);
      if (TTF_Init() != 0) {
        Log::Warning(std::string("SDL_ttf cannot start: ") + TTF_GetError());
      }
      audio_ = !mute && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
               Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
      if (audio_) {
        Mix_AllocateChannels(kMixChannels);
      } else if (!mute) {
        Log::Info(std::string("No sound device: ") + SDL_GetError());
      }
    }
    ++users_;
    return true;
  }
  static void Release() {
    const std::lock_guard lock(mutex_);
    if (--users_ > 0) {
      return;
    }
    if (audio_) {
      Mix_CloseAudio();
      audio_ = false;
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
  static bool audio() { return audio_; }

 private:
  static inline std::mutex mutex_;
  static inline int users_ = 0;
  static inline bool audio_ = false;
};

int EngineButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return sdlButton;
  }
}

// An OpenGL renderer whose OpenGL is Mesa's software rasteriser.
bool RastersInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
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
  for (const std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (device.find(soft) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

bool HasProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) {
    return false;
  }
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string dir(rest.substr(0, colon));
    std::error_code ec;
    if (!dir.empty() && std::filesystem::exists(dir + "/" + name, ec)) {
      return true;
    }
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return false;
}

}  // namespace

struct SdlBackend::Impl {
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<TextPainter> texts;
  std::unique_ptr<ScenePainter> painter;
  FieldEditor editor;
  DropdownList optionList;
  // The drop-down pressed, opened when released over it.
  Ref<Dropdown> pressedDropdown;
  // A press that closed the option list: its release goes nowhere.
  bool swallowRelease = false;
  int optionsFinger = -1;
  Scene* scene = nullptr;
  PixelRect viewport;
  float pointScale = 1;  // drawable pixels per window point
  bool keepAwake = false;
  Ref<Slider> dragging;
  Ref<ScrollView> scrolling;
  Vec2 lastDragPixels;

  std::map<std::string, Mix_Chunk*> chunks;
  std::map<const AudioSource*, std::vector<std::pair<int, Mix_Chunk*>>> channels;

  struct Toast {
    std::string title;
    std::string text;
    Uint32 since = 0;
  };
  std::set<int> seenNotifications;
  std::deque<Toast> toasts;
  int toastsShown = 0;
  std::vector<pid_t> notifiers;
  bool desktopNotifier = false;

  ~Impl() {
    editor.Blur();
    for (const pid_t pid : notifiers) {
      ::waitpid(pid, nullptr, 0);
    }
    if (SdlSystem::audio()) {
      Mix_HaltChannel(-1);
    }
    for (auto& [file, chunk] : chunks) {
      Mix_FreeChunk(chunk);
    }
    painter.reset();
    texts.reset();
    textures.reset();
    if (renderer != nullptr) {
      SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
      SDL_DestroyWindow(window);
    }
    SdlSystem::Release();
  }

  void UpdateViewport(Scene& s) {
    int dw = 0;
    int dh = 0;
    SDL_GetRendererOutputSize(renderer, &dw, &dh);
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    pointScale = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
    viewport = Letterbox(dw, dh, options.designSize);
    s.application().SetScreenSize(viewport.w, viewport.h);
  }

  Vec2 PointsToPixels(float x, float y) const { return {x * pointScale, y * pointScale}; }
  Vec2 PixelsToScreen(Vec2 p) const {
    return {p.x - static_cast<float>(viewport.x),
            static_cast<float>(viewport.y + viewport.h) - p.y};
  }

  void FocusAt(Scene& s, Vec2 pixels, int clicks) {
    const ViewMapping view(s, viewport);
    const Vec2 world = view.ToWorld(pixels);
    BoxHitArea* area = s.input().HitTest(world);
    Node* node = area != nullptr ? &area->node() : nullptr;
    InputField* field = node != nullptr ? node->GetComponent<InputField>() : nullptr;
    if (field != nullptr && field->IsInteractable()) {
      editor.Focus(*field);
      if (clicks >= 2) {
        editor.SelectAll();
      }
      SDL_StartTextInput();
    } else if (editor.field() != nullptr) {
      editor.Blur();
      SDL_StopTextInput();
    }
    Dropdown* dropdown = node != nullptr ? node->GetComponent<Dropdown>() : nullptr;
    pressedDropdown = dropdown != nullptr && dropdown->IsInteractable() ? dropdown : nullptr;
    Slider* slider = node != nullptr ? node->GetComponent<Slider>() : nullptr;
    dragging = slider != nullptr && slider->IsInteractable() ? slider : nullptr;
    scrolling = ScrollUnder(s, world);
    lastDragPixels = pixels;
    DragSlider(s, pixels);
  }

  // A press while the option list is open picks the option under it, or
  // just closes the list; the scene sees neither the press nor its release.
  bool PressTakenByOptions(Vec2 pixels) {
    if (optionList.open() == nullptr) {
      return false;
    }
    optionList.Pick(pixels);
    swallowRelease = true;
    return true;
  }

  // Whether the release belongs to a press the option list took.
  bool ReleaseTakenByOptions() {
    const bool taken = swallowRelease;
    swallowRelease = false;
    return taken;
  }

  void OpenDropdownAt(Scene& s, Vec2 pixels) {
    Dropdown* pressed = pressedDropdown.get();
    pressedDropdown = nullptr;
    if (pressed == nullptr || !pressed->IsInteractable()) {
      return;
    }
    const ViewMapping view(s, viewport);
    const BoxHitArea* area = s.input().HitTest(view.ToWorld(pixels));
    if (area != nullptr && &area->node() == &pressed->node()) {
      optionList.Open(*pressed);
    }
  }

  void DragSlider(Scene& s, Vec2 pixels) {
    Slider* slider = dragging.get();
    if (slider == nullptr) {
      return;
    }
    const BoxHitArea* area = slider->node().GetComponent<BoxHitArea>();
    if (area == nullptr) {
      return;
    }
    const ViewMapping view(s, viewport);
    const Vec2 world = view.ToWorld(pixels);
    const float width = area->size().x * slider->node().lossyScale().x;
    const float left = slider->node().position().x + area->offset().x - width / 2;
    const float t = width > 0 ? std::clamp((world.x - left) / width, 0.0f, 1.0f) : 0;
    slider->SetValue(slider->minValue() + t * (slider->maxValue() - slider->minValue()));
  }

  ScrollView* ScrollUnder(Scene& s, Vec2 world) const {
    ScrollView* found = nullptr;
    for (ScrollView* view : s.Root().GetComponentsInChildren<ScrollView>()) {
      const BoxHitArea* area = view->node().GetComponent<BoxHitArea>();
      if (view->isActiveAndEnabled() && area != nullptr && area->Contains(world)) {
        found = view;
      }
    }
    return found;
  }

  void Scroll(ScrollView& view, Vec2 delta) {
    Vec2 p = view.normalizedPosition();
    if (view.vertical) {
      p.y += delta.y;
    }
    if (view.horizontal) {
      p.x -= delta.x;
    }
    view.SetNormalizedPosition(p);
  }

  void FocusNextField(Scene& s) {
    std::vector<InputField*> fields;
    for (InputField* f : s.Root().GetComponentsInChildren<InputField>()) {
      if (f->IsInteractable()) {
        fields.push_back(f);
      }
    }
    if (fields.empty()) {
      return;
    }
    const auto it = std::find(fields.begin(), fields.end(), editor.field());
    InputField* next = it == fields.end() || it + 1 == fields.end() ? fields.front() : *(it + 1);
    editor.Focus(*next);
    editor.SelectAll();
  }

  void Key(Scene& s, const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_ESCAPE && optionList.open() != nullptr) {
      optionList.Close();
      return;
    }
    if (editor.field() == nullptr) {
      return;
    }
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    const bool control = (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (key.keysym.sym) {
      case SDLK_BACKSPACE:
        editor.Backspace();
        break;
      case SDLK_DELETE:
        editor.Delete();
        break;
      case SDLK_LEFT:
        editor.MoveLeft(shift);
        break;
      case SDLK_RIGHT:
        editor.MoveRight(shift);
        break;
      case SDLK_HOME:
        editor.Home(shift);
        break;
      case SDLK_END:
        editor.End(shift);
        break;
      case SDLK_TAB:
        FocusNextField(s);
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      case SDLK_ESCAPE:
        editor.Blur();
        SDL_StopTextInput();
        break;
      default:
        if (control && key.keysym.sym == SDLK_a) {
          editor.SelectAll();
        } else if (control && (key.keysym.sym == SDLK_c || key.keysym.sym == SDLK_x)) {
          const InputField* f = editor.field();
          const auto type = f->contentType();
          // Masked text stays in the field.
          if (type != InputField::ContentType::Password && type != InputField::ContentType::Pin) {
            SDL_SetClipboardText(editor.SelectedText().c_str());
            if (key.keysym.sym == SDLK_x) {
              editor.Insert({});
            }
          }
        } else if (control && key.keysym.sym == SDLK_v) {
          if (char* pasted = SDL_GetClipboardText()) {
            editor.Insert(pasted);
            SDL_free(pasted);
          }
        }
        break;
    }
  }

  void Window(Scene& s, const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE:
        s.application().Quit();
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        if (s.application().hasFocus()) {
          s.SetApplicationFocus(false);
        }
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED:
        if (!s.application().hasFocus()) {
          s.SetApplicationFocus(true);
        }
        break;
      case SDL_WINDOWEVENT_LEAVE:
        s.input().MouseMove({-1e6f, -1e6f});
        break;
      default:
        break;
    }
  }

  void Handle(Scene& s, const SDL_Event& event) {
    Input& input = s.input();
    switch (event.type) {
      case SDL_QUIT:
        s.application().Quit();
        break;
      case SDL_WINDOWEVENT:
        Window(s, event.window);
        UpdateViewport(s);
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
          const Vec2 p = PointsToPixels(static_cast<float>(event.motion.x),
                                        static_cast<float>(event.motion.y));
          input.MouseMove(PixelsToScreen(p));
          optionList.SetPointer(p);
          Drag(s, p);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID) {
          const Vec2 p = PointsToPixels(static_cast<float>(event.button.x),
                                        static_cast<float>(event.button.y));
          input.MouseMove(PixelsToScreen(p));
          if (event.button.button == SDL_BUTTON_LEFT) {
            if (PressTakenByOptions(p)) {
              break;
            }
            FocusAt(s, p, event.button.clicks);
          }
          input.MouseDown(EngineButton(event.button.button));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) {
          const Vec2 p = PointsToPixels(static_cast<float>(event.button.x),
                                        static_cast<float>(event.button.y));
          input.MouseMove(PixelsToScreen(p));
          dragging = nullptr;
          scrolling = nullptr;
          if (event.button.button == SDL_BUTTON_LEFT) {
            if (ReleaseTakenByOptions()) {
              break;
            }
            OpenDropdownAt(s, p);
          }
          input.MouseUp(EngineButton(event.button.button));
        }
        break;
      case SDL_MOUSEWHEEL: {
        int mx = 0;
        int my = 0;
        SDL_GetMouseState(&mx, &my);
        const ViewMapping view(s, viewport);
        const Vec2 world =
            view.ToWorld(PointsToPixels(static_cast<float>(mx), static_cast<float>(my)));
        if (ScrollView* target = ScrollUnder(s, world)) {
          Scroll(*target, {event.wheel.preciseX * kWheelStep, event.wheel.preciseY * kWheelStep});
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int dw = 0;
        int dh = 0;
        SDL_GetRendererOutputSize(renderer, &dw, &dh);
        const Vec2 p{event.tfinger.x * static_cast<float>(dw),
                     event.tfinger.y * static_cast<float>(dh)};
        const int finger = static_cast<int>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
          if (PressTakenByOptions(p)) {
            optionsFinger = finger;
            break;
          }
          FocusAt(s, p, 1);
          input.TouchBegin(finger, PixelsToScreen(p));
        } else if (finger == optionsFinger) {
          if (event.type == SDL_FINGERUP) {
            optionsFinger = -1;
            swallowRelease = false;
          }
        } else if (event.type == SDL_FINGERMOTION) {
          input.TouchMove(finger, PixelsToScreen(p));
          Drag(s, p);
        } else {
          input.TouchMove(finger, PixelsToScreen(p));
          OpenDropdownAt(s, p);
          input.TouchEnd(finger);
          dragging = nullptr;
          scrolling = nullptr;
        }
        break;
      }
      case SDL_TEXTINPUT:
        editor.Insert(event.text.text);
        break;
      case SDL_TEXTEDITING:
        editor.SetComposition(event.edit.text);
        break;
      case SDL_KEYDOWN:
        Key(s, event.key);
        break;
      default:
        break;
    }
  }

  void Drag(Scene& s, Vec2 pixels) {
    DragSlider(s, pixels);
    if (ScrollView* view = scrolling.get()) {
      const ViewMapping mapping(s, viewport);
      const BoxHitArea* area = view->node().GetComponent<BoxHitArea>();
      const float ppu = mapping.pixelsPerUnit();
      if (area != nullptr && ppu > 0) {
        const Vec2 span = area->size() * ppu;
        const Vec2 moved = pixels - lastDragPixels;
        Scroll(*view, {span.x > 0 ? -moved.x / span.x : 0, span.y > 0 ? -moved.y / span.y : 0});
      }
    }
    lastDragPixels = pixels;
  }

  void CollectNotifications(Scene& s) {
    for (const Notifications::Entry& entry : s.notifications().shown()) {
      if (!seenNotifications.insert(entry.id).second) {
        continue;
      }
      ++toastsShown;
      toasts.push_back({entry.notification.title, entry.notification.text, SDL_GetTicks()});
      if (toasts.size() > kMaxToasts) {
        toasts.pop_front();
      }
      NotifyDesktop(entry.notification.title, entry.notification.text);
    }
    const Uint32 now = SDL_GetTicks();
    while (!toasts.empty() && now - toasts.front().since > kToastMillis) {
      toasts.pop_front();
    }
    std::erase_if(notifiers, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
  }

  void NotifyDesktop(const std::string& title, const std::string& text) {
    if (!desktopNotifier) {
      return;
    }
    std::string app = "Bloomlet";
    std::string flag = "-a";
    std::string program = "notify-send";
    std::string t = title;
    std::string b = text;
    char* argv[] = {program.data(), flag.data(), app.data(), t.data(), b.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv, environ) == 0) {
      notifiers.push_back(pid);
    }
  }

  void DrawToasts() {
    if (toasts.empty()) {
      return;
    }
    const float unit = static_cast<float>(viewport.h) / 720.0f;
    const float w = 380 * unit;
    const float h = 64 * unit;
    float y = static_cast<float>(viewport.y) + 12 * unit;
    const float x = static_cast<float>(viewport.x + viewport.w) - w - 12 * unit;
    for (const Toast& toast : toasts) {
      SDL_SetRenderDrawColor(renderer, 255, 250, 236, 240);
      const SDL_FRect box{x, y, w, h};
      SDL_RenderFillRectF(renderer, &box);
      SDL_SetRenderDrawColor(renderer, 214, 120, 150, 255);
      const SDL_FRect stripe{x, y, 6 * unit, h};
      SDL_RenderFillRectF(renderer, &stripe);
      const int titleSize = static_cast<int>(std::lround(18 * unit));
      const int textSize = static_cast<int>(std::lround(15 * unit));
      DrawLine(toast.title, titleSize, x + 16 * unit, y + 8 * unit, {90, 40, 60, 255});
      DrawLine(toast.text, textSize, x + 16 * unit, y + 34 * unit, {60, 60, 60, 255});
      y += h + 8 * unit;
    }
  }

  void DrawLine(const std::string& text, int size, float x, float y, SDL_Color color) {
    const TextPainter::Block block = texts->Render(text, size, Text::Alignment::Left, 0);
    if (block.texture == nullptr) {
      return;
    }
    SDL_SetTextureColorMod(block.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(block.texture, 255);
    const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(block.w),
                        static_cast<float>(block.h)};
    SDL_RenderCopyF(renderer, block.texture, nullptr, &dst);
  }

  void Draw(Scene& s) {
    UpdateViewport(s);
    painter->Paint(s, viewport, editor, optionList, s.clock().time());
    DrawToasts();
  }

  void FollowApplication(Scene& s) {
    const bool awake = s.application().keepScreenOn();
    if (awake != keepAwake) {
      keepAwake = awake;
      if (awake) {
        SDL_DisableScreenSaver();
      } else {
        SDL_EnableScreenSaver();
      }
    }
    if (optionList.open() != nullptr && !optionList.open()->IsInteractable()) {
      optionList.Close();
    }
    if (editor.field() != nullptr && !editor.field()->IsInteractable()) {
      editor.Blur();
      SDL_StopTextInput();
    }
    if (editor.field() != nullptr) {
      const ViewMapping view(s, viewport);
      const Node& node = editor.field()->node();
      const Vec2 p = view.ToPixels({node.position().x, node.position().y});
      SDL_Rect r{static_cast<int>(p.x / pointScale), static_cast<int>(p.y / pointScale), 1, 1};
      SDL_SetTextInputRect(&r);
    }
  }
};

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

std::unique_ptr<SdlBackend> SdlBackend::Create(const WindowOptions& options, std::string* error) {
  if (!SdlSystem::Acquire(options.offscreen, options.mute, error)) {
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  const int x = options.x < 0 ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : options.x;
  const int y = options.y < 0 ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : options.y;
  impl->window = SDL_CreateWindow(options.title.c_str(), x, y, std::max(1, options.width),
                                  std::max(1, options.height), flags);
  if (impl->window == nullptr) {
    *error = std::string("SDL cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  Uint32 rendererFlags = options.offscreen ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (options.vsync && !options.offscreen) {
    rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  }
  impl->renderer = SDL_CreateRenderer(impl->window, -1, rendererFlags);
  if (impl->renderer != nullptr && !options.offscreen && RastersInSoftware(impl->renderer)) {
    // Without a graphics card our own software renderer draws a frame for a
    // fraction of what OpenGL through a software rasteriser costs.
    SDL_DestroyRenderer(impl->renderer);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    impl->renderer = nullptr;
  }
  if (impl->renderer == nullptr && !options.offscreen) {
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (impl->renderer == nullptr) {
    *error = std::string("SDL cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_EnableScreenSaver();
  impl->textures = std::make_unique<TextureCache>(impl->renderer);
  impl->texts = std::make_unique<TextPainter>(impl->renderer);
  impl->painter = std::make_unique<ScenePainter>(impl->renderer, *impl->textures, *impl->texts);
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  impl->desktopNotifier =
      options.desktopNotifications && bus != nullptr && *bus != '\0' && HasProgram("notify-send");
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

void SdlBackend::PollInput(Scene& scene) {
  Impl& s = *impl_;
  s.scene = &scene;
  s.UpdateViewport(scene);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    s.Handle(scene, event);
  }
  s.FollowApplication(scene);
}

void SdlBackend::Present(Scene& scene) {
  Impl& s = *impl_;
  s.scene = &scene;
  s.CollectNotifications(scene);
  s.Draw(scene);
  SDL_RenderPresent(s.renderer);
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
  Impl& s = *impl_;
  if (!SdlSystem::audio() || clip.soundFile.empty()) {
    return;
  }
  Mix_Chunk*& chunk = s.chunks[clip.soundFile];
  if (chunk == nullptr) {
    chunk = Mix_LoadWAV(clip.soundFile.c_str());
    if (chunk == nullptr) {
      Log::Warning("Cannot play " + clip.soundFile + ": " + Mix_GetError());
      s.chunks.erase(clip.soundFile);
      return;
    }
  }
  const int channel = Mix_PlayChannel(-1, chunk, source.loop() ? -1 : 0);
  if (channel < 0) {
    return;
  }
  Mix_Volume(channel, static_cast<int>(std::lround(source.volume() * MIX_MAX_VOLUME)));
  auto& playing = s.channels[&source];
  std::erase_if(playing, [](const auto& p) { return Mix_Playing(p.first) == 0; });
  playing.emplace_back(channel, chunk);
}

void SdlBackend::Stop(const AudioSource& source) {
  Impl& s = *impl_;
  const auto it = s.channels.find(&source);
  if (it == s.channels.end()) {
    return;
  }
  for (const auto& [channel, chunk] : it->second) {
    if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) {
      Mix_HaltChannel(channel);
    }
  }
  s.channels.erase(it);
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  Impl& s = *impl_;
  if (s.scene == nullptr) {
    *error = "nothing drawn yet";
    return false;
  }
  s.Draw(*s.scene);
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(s.renderer, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    *error = SDL_GetError();
    return false;
  }
  const std::filesystem::path partial = file.string() + ".partial";
  bool ok = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                 surface->pitch) == 0 &&
            IMG_SavePNG(surface, partial.c_str()) == 0;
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
    std::filesystem::remove(partial, ec);
  }
  return ok;
}

std::uint32_t SdlBackend::windowId() const {
  return SDL_GetWindowID(impl_->window);
}

PixelRect SdlBackend::viewport() const {
  return impl_->viewport;
}

Vec2 SdlBackend::NodeToWindow(const Node& node, std::optional<Vec2> world) const {
  const Impl& s = *impl_;
  const Vec3 at = node.position();
  const Vec2 p =
      ViewMapping(Camera::For(node), s.viewport).ToPixels(world.value_or(Vec2{at.x, at.y}));
  return {p.x / s.pointScale, p.y / s.pointScale};
}

Vec2 SdlBackend::WorldToWindow(Vec2 world) const {
  const Impl& s = *impl_;
  if (s.scene == nullptr) {
    return world;
  }
  const Vec2 p = ViewMapping(*s.scene, s.viewport).ToPixels(world);
  return {p.x / s.pointScale, p.y / s.pointScale};
}

InputField* SdlBackend::focusedField() const {
  return impl_->editor.field();
}

Dropdown* SdlBackend::openDropdown() const {
  return impl_->optionList.open();
}

bool SdlBackend::audioOpen() const {
  return SdlSystem::audio();
}

int SdlBackend::toastsShown() const {
  return impl_->toastsShown;
}

}  // namespace bloomlet::engine::sdl
