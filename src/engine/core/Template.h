#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Transform;

/// A parsed and validated data file describing objects: a template (one
/// root object) or a scene (a list of root objects under "objects").
///
/// An object is {"name", "tag", "active", "position", "rotation" (Euler
/// degrees), "scale", "components": [{"type": ..., fields...}], "children":
/// [...]}, or {"template": "Path/Name", ...} to place another template with
/// its name, tag, activity and pose overridden and children added.
class Template {
public:
    ~Template();

    /// Objects nest no deeper than this, counting the levels of placed templates.
    static constexpr int MAX_DEPTH = 64;
    /// Objects one template or scene builds at most, counting placed templates:
    /// a level is a few hundred; millions would only exhaust the memory.
    static constexpr long MAX_OBJECTS = 20000;

    const std::string& path() const { return path_; }
    const std::filesystem::path& file() const { return file_; }
    bool isScene() const { return isScene_; }
    /// Levels of objects from the root to the deepest leaf, once its shape is checked.
    int depth() const { return depth_; }
    /// Objects it builds, once its shape is checked.
    long objectCount() const { return objects_; }
    /// False only while its own shape is still being checked.
    bool isShaped() const { return shaped_; }

    /// Builds the template under `parent` at its own local pose.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    /// Builds the template at a world position and rotation under `parent`.
    GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;
    /// Builds every root object of a scene file.
    std::vector<GameObject*> InstantiateAll() const;

    /// Builds the objects without running their creation moments, for a
    /// loader that runs them once the enclosing hierarchy is complete.
    GameObject* Build(Transform* parent) const;
    const nlohmann::json& data() const { return data_; }

    /// The objects' own keys, component types and field names, found once.
    struct Plan;

private:
    friend class Resources;
    Template(std::string path, std::filesystem::path file, nlohmann::json data);
    /// Checks the shape of every object, then every component type, field
    /// name and value; empty when valid.
    std::string Validate();
    /// Made at the first build: a template built every frame (a shot, an
    /// orb) then no longer looks up its keys, types and fields by name.
    const Plan& plan() const;

    std::string path_;
    std::filesystem::path file_;
    nlohmann::json data_;
    bool isScene_ = false;
    bool shaped_ = false;
    int depth_ = 0;
    long objects_ = 0;
    mutable std::unique_ptr<const Plan> plan_;
};

GameObject* Instantiate(const TemplateRef& ref, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& ref, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine
