#pragma once
// Where scenes come from: a build list of names in build order, and a builder for each.
// A scene is only ever loaded by a name in the list; a name never becomes a file path.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class SceneSource {
public:
  virtual ~SceneSource() = default;
  virtual const std::vector<std::string>& buildList() const = 0;
  // Fills the scene with its objects (not yet entered). On errors returns false and says why.
  virtual bool build(std::string_view name, Scene& scene, std::string& error) = 0;
};

// Scenes built by code: tests and benchmarks.
class CodeSceneSource final : public SceneSource {
public:
  using Builder = std::function<void(Scene&)>;
  CodeSceneSource& add(std::string name, Builder builder) {
    names_.push_back(name);
    builders_.insert_or_assign(std::move(name), std::move(builder));
    return *this;
  }
  const std::vector<std::string>& buildList() const override { return names_; }
  bool build(std::string_view name, Scene& scene, std::string& error) override {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
      error = "no builder for scene \"" + std::string(name) + "\"";
      return false;
    }
    it->second(scene);
    return true;
  }

private:
  std::vector<std::string> names_;
  std::map<std::string, Builder, std::less<>> builders_;
};

} // namespace engine
