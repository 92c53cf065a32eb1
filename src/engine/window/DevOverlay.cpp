/*
 * Shows frame timings, the scene's object tree and the selected object's details in Dear ImGui
 * windows over the game. event() feeds input to ImGui and says whether the overlay keeps it;
 * draw() builds the windows once per frame, and render() replays ImGui's triangles through the
 * engine's own Batch2D. The ImGui context, font texture and batch are made by start() the first
 * time they are needed, so an overlay that is not opened creates none of them. Mouse releases pass
 * from event() to draw() through flags, because ImGui sees the buttons only once per frame.
 */
#include "engine/window/DevOverlay.h"

#include "engine/Scene.h"
#include "engine/Shape.h"
#include "engine/Slot.h"
#include "engine/render/Environment.h"
#include "engine/window/Window.h"

#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/Sound.h"
#include "platform/VehicleKit.h"
#include "platform/Widgets.h"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace engine {

namespace {

// Joins texts (built this way, not with "literal" + std::string, which makes g++ 12 at -O3
// warn falsely about overlapping copies).
template <class... Parts> std::string join(const Parts&... parts) {
  std::string out;
  (out.append(std::string_view(parts)), ...);
  return out;
}

// Two decimals per axis. snprintf cuts a text longer than 95 characters short instead of writing
// past the buffer.
std::string vec(Vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "%.2f, %.2f, %.2f", v.x, v.y, v.z);
  return text;
}

// A behaviour's fields as "name: value" lines.
class FieldLister final : public Fields {
public:
  explicit FieldLister(Behaviour& b) : Fields(b) {}
  std::vector<std::pair<std::string, std::string>> lines;

protected:
  bool wantsOperations() const override { return false; }
  void visitField(std::string_view name, FieldSlot& slot) override {
    lines.emplace_back(std::string(name), show(slot));
  }

private:
  // Turns one value into text and calls itself for list elements, so a list inside a list is
  // written out in full brackets too.
  static std::string show(const Slot& slot) {
    switch (slot.kind()) {
    case FieldKind::Number: {
      char text[32];
      // %g keeps six significant digits and drops trailing zeros: 0.5 shows as 0.5, 1234567 as
      // 1.23457e+06.
      std::snprintf(text, sizeof text, "%g", slot.number());
      return text;
    }
    case FieldKind::Integer:
      return std::to_string(static_cast<long>(slot.number()));
    case FieldKind::Flag:
      return slot.number() != 0 ? "true" : "false";
    case FieldKind::Text:
      return join("\"", slot.text(), "\"");
    case FieldKind::Reference:
      // A reference is tried as a scene object, then as an asset. When it is neither, the type
      // name still tells what the field would take.
      if (SceneObject* o = slot.referencedObject())
        return join(o->path(), " (", slot.typeName(), ")");
      if (Asset* a = slot.referencedAsset()) return join(a->name(), " (", slot.typeName(), ")");
      return join("none (", slot.typeName(), ")");
    case FieldKind::List: {
      std::string out = "[";
      for (std::size_t i = 0; i < slot.size(); ++i) {
        if (i) out += ", ";
        // Eight elements are written at most, which keeps a long list readable. A list of 12 ends
        // with "... 12 in all" after its eighth value, while a list of exactly 8 leaves the loop
        // first and is shown whole.
        if (i == 8) {
          out += join("... ", std::to_string(slot.size()), " in all");
          break;
        }
        auto element = slot.element(i);
        out += element ? show(*element) : std::string("?");
      }
      out += "]";
      return out;
    }
    }
    return "?";
  }
};

// A line about a component, for the kinds worth reading at a glance.
std::string describe(const Component& c) {
  // Stays empty for a component of another kind, and details() then leaves out the colon after the
  // type name. The casts are tried in order and the first match wins. Formatted lines longer than
  // 159 characters are cut.
  char text[160] = "";
  if (auto* s = dynamic_cast<const Shape*>(&c)) {
    static const char* const kinds[] = {
        "box",         "roundedBox", "cylinder",         "cone", "sphere", "plane",
        "heightField", "extrusion",  "roundedExtrusion", "lathe"};
    // The kind is used directly as an index, so the names above must keep the enum's order and a
    // new kind needs its name added there.
    std::snprintf(text, sizeof text, "%s %s, colour %.2f %.2f %.2f %.2f%s%s",
                  kinds[static_cast<int>(s->kind)], vec(s->size).c_str(), s->colour.r, s->colour.g,
                  s->colour.b, s->colour.a, s->material ? ", material " : "",
                  s->material ? s->material->name().c_str() : "");
  } else if (auto* cam = dynamic_cast<const Camera*>(&c)) {
    std::snprintf(text, sizeof text, "field of view %.0f, depth %d", cam->fieldOfView, cam->depth);
  } else if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    std::snprintf(text, sizeof text, "size %s, centre %s%s%s", vec(box->size).c_str(),
                  vec(box->center).c_str(), box->trigger ? ", trigger" : "",
                  box->enabled ? "" : ", disabled");
  } else if (auto* body = dynamic_cast<const RigidBody*>(&c)) {
    std::snprintf(text, sizeof text, "mass %.0f, drag %.2f%s", body->mass, body->drag,
                  body->kinematic ? ", kinematic" : "");
  } else if (auto* v = dynamic_cast<const Vehicle*>(&c)) {
    std::snprintf(text, sizeof text, "%.1f km/h", v->speed());
  } else if (auto* t = dynamic_cast<const Text*>(&c)) {
    return join("\"", t->text(), "\"");
  } else if (auto* i = dynamic_cast<const Image*>(&c)) {
    std::snprintf(text, sizeof text, "sprite %s, fill %.2f",
                  i->sprite() ? i->sprite()->name().c_str() : "none", i->fillAmount());
  } else if (auto* b = dynamic_cast<const Button*>(&c)) {
    return b->interactable() ? "interactable" : "not interactable";
  } else if (auto* sound = dynamic_cast<const Sound*>(&c)) {
    std::snprintf(text, sizeof text, "%s%s, volume %.2f",
                  sound->clip ? sound->clip->name().c_str() : "no clip",
                  sound->loop ? ", loops" : "", sound->volume);
  }
  return text;
}

} // namespace

DevOverlay::DevOverlay(Window& window, std::function<FrameFigures()> figures)
    : window_(window), figures_(std::move(figures)) {}

// Both event() and draw() call this, whichever comes first, and later calls return at once. It
// needs the window's GL context to be current, since the backend is given that context and the
// font texture is created here.
void DevOverlay::start() {
  if (started_) return;
  started_ = true;
  batch_ = std::make_unique<Batch2D>();
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr; // nothing written beside the game
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Alpha = 0.92f;
  ImGui_ImplSDL2_InitForOpenGL(window_.handle(), SDL_GL_GetCurrentContext());
  // Remembered so that followWindow() can tell when the backend is bound to a window that has
  // since been remade.
  boundRemakes_ = window_.remakes();
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  // The atlas has four bytes per pixel, so 512 by 64 copies 131072 bytes. ImGui keeps ownership of
  // its own pixels.
  Pixels atlas(w, h);
  std::copy(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4,
            atlas.bytes());
  font_ = std::make_unique<GlTexture>(atlas, TextureOptions{false});
  // The texture's address serves as ImGui's texture id, and render() casts it back to a GlTexture.
  // font_ therefore has to outlive the draw data that carries the id.
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(font_.get()));
}

// Binds the SDL backend to the new window and GL context after a remake. The ImGui context itself
// is kept, so window places, open tree nodes and the like survive.
void DevOverlay::followWindow() {
  if (!started_ || boundRemakes_ == window_.remakes()) return;
  ImGui_ImplSDL2_Shutdown();
  ImGui_ImplSDL2_InitForOpenGL(window_.handle(), SDL_GL_GetCurrentContext());
  boundRemakes_ = window_.remakes();
}

// The backend goes before the context, because it works on the context's IO. Without start() there
// is neither to shut down.
DevOverlay::~DevOverlay() {
  if (!started_) return;
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// True means the overlay keeps the event. F3 is handled before the visibility test so that it can
// also bring the overlay back, and key repeats are left out so that holding it does not flicker.
bool DevOverlay::event(Scene*, const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
    visible_ = !visible_;
    return true;
  }
  if (!visible_) return false;
  start();
  followWindow();
  ImGuiIO& io = ImGui::GetIO();
  // The pointer is followed from the events themselves (SDL's backend reads it only while the
  // window has the keyboard's focus); keys, text and the wheel go through SDL's backend.
  if (e.type == SDL_MOUSEMOTION) {
    io.MousePos = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
  } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    io.MousePos = ImVec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    // ImGui numbers the buttons left 0, right 1, middle 2. Others become -1 and change only the
    // pointer position.
    const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                       : e.button.button == SDL_BUTTON_RIGHT  ? 1
                       : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                              : -1;
    if (button >= 0) {
      // A press takes effect at once, but a release is only noted for draw(). Clearing MouseDown
      // here would hide a click that starts and ends between two frames.
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        io.MouseDown[button] = true;
        pressed_[button] = true;
      } else {
        released_[button] = true;
      }
    }
  } else {
    ImGui_ImplSDL2_ProcessEvent(&e);
  }
  const bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                     e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEWHEEL;
  const bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
  // ImGui works these flags out in NewFrame, so they answer for the latest frame, not for the
  // event just handed over.
  return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

// Draws one node and, when it is open, its children by recursion. Closed branches are not walked.
// A removed object is skipped together with everything below it.
void DevOverlay::tree(SceneObject& object) {
  if (object.removed()) return;
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (&object == selected_) flags |= ImGuiTreeNodeFlags_Selected;
  const bool active = object.activeInHierarchy();
  // The active state is read once, so this push and the pop after the node are matched.
  if (!active) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1.0f));
  // The object's address is the node's id, which keeps siblings of the same name apart. The name
  // goes through "%s" so that a percent sign in it is not taken as a format.
  const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.name().c_str());
  if (!active) ImGui::PopStyleColor();
  // A click on the arrow only opens or closes the node and leaves the selection alone.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &object;
  if (open) {
    for (SceneObject* child : object.children())
      tree(*child);
    ImGui::TreePop();
  }
}

void DevOverlay::details(SceneObject& o) {
  ImGui::Text("%s", o.path().c_str());
  // The remark about a parent appears only when the object's own flag is on but the hierarchy is
  // not active; an object switched off itself just reads "inactive".
  ImGui::Text("tag %s, %s%s", o.tag().c_str(), o.activeSelf() ? "active" : "inactive",
              o.activeInHierarchy() || !o.activeSelf() ? "" : " (a parent is inactive)");
  ImGui::Text("position %s", vec(o.position()).c_str());
  // The rotation is stored as a quaternion. glm gives its Euler angles in radians, so they are
  // turned into degrees for reading.
  ImGui::Text("local %s, rotation %s, scale %s", vec(o.localPosition()).c_str(),
              vec(glm::degrees(glm::eulerAngles(o.localRotation()))).c_str(),
              vec(o.localScale()).c_str());
  if (!o.components().empty() &&
      ImGui::CollapsingHeader("Components", ImGuiTreeNodeFlags_DefaultOpen))
    for (const auto& c : o.components()) {
      const Component& component = *c; // typeid of a plain reference: nothing to evaluate
      const std::string type = demangledTypeName(typeid(component));
      const std::string line = describe(component);
      ImGui::BulletText("%s%s%s", type.c_str(), line.empty() ? "" : ": ", line.c_str());
    }
  if (!o.behaviours().empty() &&
      ImGui::CollapsingHeader("Behaviours", ImGuiTreeNodeFlags_DefaultOpen))
    for (const auto& b : o.behaviours()) {
      // Each node below uses the same id text, "behaviour". Pushing the pointer makes the ids
      // differ, so that opening one does not open the others.
      ImGui::PushID(b.get());
      if (ImGui::TreeNodeEx("behaviour", ImGuiTreeNodeFlags_DefaultOpen, "%s%s",
                            b->className().c_str(), b->enabled() ? "" : " (disabled)")) {
        // The fields are read again each frame, and only while the node is open, so the lines
        // follow the running values.
        FieldLister lister(*b);
        b->describe(lister);
        for (const auto& [name, value] : lister.lines)
          ImGui::TextWrapped("%s: %s", name.c_str(), value.c_str());
        ImGui::TreePop();
      }
      ImGui::PopID();
    }
}

void DevOverlay::draw(Scene& scene, glm::ivec2 screen, DrawStats& stats) {
  if (!visible_) return;
  start();
  followWindow();
  ImGuiIO& frameIo = ImGui::GetIO();
  // Points per pixel from SDL's pair of sizes, the pixels from the screen drawn on (SDL's own
  // size can be stale: see surfaceSize).
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_.handle(), &w, &h);
  SDL_GL_GetDrawableSize(window_.handle(), &dw, &dh);
  // A window 800 points wide with a 1600 pixel drawable gives 2, so a 1600 pixel screen is laid
  // out as 800 points. A zero size falls back to 1 and avoids dividing by it.
  const float sx = w > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
  const float sy = h > 0 && dh > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1.0f;
  frameIo.DisplaySize = ImVec2(std::max(static_cast<float>(screen.x) / sx, 1.0f),
                               std::max(static_cast<float>(screen.y) / sy, 1.0f));
  frameIo.DisplayFramebufferScale = ImVec2(sx, sy);
  const Uint64 now = SDL_GetPerformanceCounter();
  // The first frame has no earlier time to measure from and is taken as 1/60 s. The lower limit
  // after it keeps the step above zero, as ImGui requires.
  frameIo.DeltaTime = lastFrame_
                          ? static_cast<float>(static_cast<double>(now - lastFrame_) /
                                               static_cast<double>(SDL_GetPerformanceFrequency()))
                          : 1.0f / 60.0f;
  frameIo.DeltaTime = std::max(frameIo.DeltaTime, 1e-4f);
  lastFrame_ = now;
  ImGui::NewFrame();
  // A click let go within one frame still counts as pressed for that frame.
  for (int b = 0; b < 3; ++b) {
    // NewFrame works out clicks and releases from MouseDown, so a button cleared here counts as
    // let go from the next frame. When the press came since the last draw as well, clearing waits
    // until after Render.
    if (released_[b] && !pressed_[b]) frameIo.MouseDown[b] = false;
    if (released_[b] && pressed_[b]) releaseNext_[b] = true;
    pressed_[b] = released_[b] = false;
  }
  const FrameFigures f = figures_ ? figures_() : FrameFigures{};

  // FirstUseEver places the window once and then leaves it where the player drags it. No ini file
  // is kept, so each run starts from these places.
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(420, 0), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Frame (F3 hides)")) {
    graph_.clear();
    double sum = 0, worst = 0;
    if (f.frameTimes) {
      const auto& t = *f.frameTimes;
      // Takes the latest 240 times: with 1000 recorded, the loop starts at index 760. With fewer
      // than 240 it takes them all.
      for (std::size_t i = t.size() > 240 ? t.size() - 240 : 0; i < t.size(); ++i) {
        graph_.push_back(static_cast<float>(t[i]));
        sum += t[i];
        worst = std::max(worst, t[i]);
      }
    }
    const double mean = graph_.empty() ? 0 : sum / static_cast<double>(graph_.size());
    char caption[64];
    std::snprintf(caption, sizeof caption, "%.2f ms (%.0f fps), worst %.1f", mean,
                  mean > 0 ? 1000.0 / mean : 0.0, worst);
    // The graph's top: a little above most frames, so one long frame does not flatten it.
    std::vector<float> sorted = graph_;
    std::sort(sorted.begin(), sorted.end());
    // The 95th percentile: of 240 sorted times, the one at index 228. At 30 ms the graph's top is
    // 45 ms; at 16.7 ms the floor of 33.4 applies, so quick frames do not fill the graph.
    const float usual = sorted.empty() ? 0.0f : sorted[sorted.size() * 95 / 100];
    ImGui::PlotLines("##frames", graph_.data(), static_cast<int>(graph_.size()), 0, caption, 0.0f,
                     std::max(33.4f, usual * 1.5f), ImVec2(400, 70));
    ImGui::Text("draw calls %d, triangles %ld", f.draw.drawCalls, f.draw.triangles);
    ImGui::Text("shapes drawn %d, culled %d", f.shapesDrawn, f.shapesCulled);
    ImGui::Text("physics steps %d this frame; frames over the step cap %ld", f.physicsSteps,
                f.droppedPhysicsFrames);
    ImGui::Text("scene \"%s\", %zu objects, %zu behaviours", scene.name().c_str(),
                scene.objectCount(), scene.behaviours().size());
  }
  // ImGui wants End after every Begin, even one that returned false for a collapsed window, so
  // this stands outside the if.
  ImGui::End();

  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(10, 200), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(420, io.DisplaySize.y - 210), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Scene")) {
    for (SceneObject* root : scene.roots())
      tree(*root);
  }
  ImGui::End();

  if (selected_) {
    // The selection may have gone with the scene's removals.
    bool present = false;
    // Only addresses are compared until a match is found, so selected_ is not followed while its
    // object may be gone. A change of scene clears the selection the same way.
    for (const auto& o : scene.objects())
      if (o.get() == selected_ && !o->removed()) present = true;
    if (!present) selected_ = nullptr;
  }
  if (selected_) {
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 430, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 0), ImGuiCond_FirstUseEver);
    bool open = true;
    // ImGui knows a window by its title, so selected objects of the same name share one place and
    // size.
    if (ImGui::Begin(selected_->name().c_str(), &open))
      details(const_cast<SceneObject&>(*selected_));
    ImGui::End();
    if (!open) selected_ = nullptr;
  }
  ImGui::Render();
  // Done after Render, so the widgets have had one whole frame with the button down. The next
  // NewFrame then sees the release and completes the click.
  for (int b = 0; b < 3; ++b)
    if (releaseNext_[b]) {
      frameIo.MouseDown[b] = false;
      releaseNext_[b] = false;
    }
  render(screen, stats);
}

void DevOverlay::render(glm::ivec2 screen, DrawStats& stats) {
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data) return;
  // ImGui lays out in window units; the batch draws in the drawable's pixels.
  const ImVec2 scale = data->FramebufferScale;
  batch_->begin(screen);
  std::vector<Vertex2D> triangles;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      // A callback command carries no triangles to draw.
      if (cmd.UserCallback) continue;
      // ImGui gives the clip as two corners, and the batch takes a corner and a size. With a scale
      // of 2 and no display offset, corners (10, 20) and (110, 70) become 20, 40, 200, 100.
      const ImVec4 c = cmd.ClipRect;
      batch_->pushClip({(c.x - data->DisplayPos.x) * scale.x, (c.y - data->DisplayPos.y) * scale.y,
                        (c.z - c.x) * scale.x, (c.w - c.y) * scale.y});
      triangles.clear();
      for (unsigned i = 0; i < cmd.ElemCount; ++i) {
        // Indices count from the command's own VtxOffset, not from the start of the list's
        // vertices.
        const ImDrawVert& v = list->VtxBuffer[static_cast<int>(
            cmd.VtxOffset + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)])];
        // Red is in the lowest byte and alpha in the highest: 0x80ff0000 is blue at about half
        // opacity.
        const ImU32 col = v.col;
        triangles.push_back(
            {{(v.pos.x - data->DisplayPos.x) * scale.x, (v.pos.y - data->DisplayPos.y) * scale.y},
             {v.uv.x, v.uv.y},
             Rgba8(col & 0xff, (col >> 8) & 0xff, (col >> 16) & 0xff, col >> 24)});
      }
      // This is the address start() registered for the font. A null id falls back to the batch's
      // white texture, which leaves the vertex colours.
      const auto* texture = reinterpret_cast<const GlTexture*>(cmd.GetTexID());
      batch_->triangles(texture ? *texture : batch_->white(), triangles);
      batch_->popClip();
    }
  }
  batch_->end();
  stats.add(batch_->stats());
}

} // namespace engine
