/*
 * Checks object descriptions held as JSON and builds game objects from them. Validate works in two
 * passes: CheckShape settles structure, placed templates and size limits, then CheckComponents
 * reads each field into a scratch component. Building goes through a Plan, made from the JSON on
 * first use and kept, which BuildNode walks to create objects and components. Fields that name
 * other objects are queued in a BuildContext and resolved once the hierarchy stands, and only
 * after that does CreatePending run on the roots. PlanNode and BuildNode repeat few checks, so
 * they depend on Validate having passed.
 */
#include "engine/core/Template.h"

#include <algorithm>
#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace engine {

using nlohmann::json;

namespace {

// CheckShape refuses a key that is not listed here. A new key also needs a type check there and a
// place in PlanNode and BuildNode to take effect.
const char* const kObjectKeys[] = {"name", "tag", "active", "position", "rotation", "scale",
                                   "components", "children", "template"};

/// A template for placing or for a template field: a scene is refused here,
/// at load, rather than at each attempt to build it.
const Template* LoadPlaceable(const std::string& path, std::string& error) {
    const Template* t = Resources::LoadQuiet(path, error);
    if (t && t->isScene()) {
        error = "'" + path + "' is a scene, not a template";
        return nullptr;
    }
    return t;
}

// Gives the root JSON of the template placed by this node, or null when none is placed or it
// cannot be loaded. The error text is dropped because CheckShape reports the same failure with its
// location. The "template" value must already be known to be a string.
const json* InstancedRoot(const json& node) {
    if (!node.contains("template")) return nullptr;
    std::string ignored;
    const Template* inner = Resources::LoadQuiet(node["template"].get<std::string>(), ignored);
    return inner ? &inner->data() : nullptr;
}

// Predicts the name BuildNode will give: the node's own, else that of the placed template,
// followed through nested placements, else the default passed to CreateObject. The two must agree,
// or validation would accept paths that the built objects do not have.
std::string NodeName(const json& node) {
    if (node.contains("name")) return node["name"].get<std::string>();
    if (const json* inner = InstancedRoot(node)) return NodeName(*inner);
    return "GameObject";
}

/// Children of a node as built: those of the placed template, then its own.
std::vector<const json*> NodeChildren(const json& node) {
    std::vector<const json*> out;
    // The recursion ends because CheckShape has refused templates that place themselves.
    if (const json* inner = InstancedRoot(node)) out = NodeChildren(*inner);
    if (node.contains("children"))
        for (const auto& c : node["children"]) out.push_back(&c);
    return out;
}

// Looks for a path below `node`, whose own name is not part of it. "Body/Arm" splits into "Body"
// and "Arm"; each child called "Body" is tried, so a first one without an "Arm" does not hide a
// second that has it. An empty path stands for the node itself and ends the recursion.
bool JsonHasPath(const json& node, std::string_view path) {
    if (path.empty()) return true;
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const json* child : NodeChildren(node))
        if (NodeName(*child) == head && JsonHasPath(*child, rest)) return true;
    return false;
}

/// Finds objects by path inside one instance (a template root, or the roots
/// of a scene when `roots` has several entries).
GameObject* FindByPath(const std::vector<GameObject*>& roots, bool scene, const std::string& path) {
    // In a template the path starts below the root and leaves out its name. In a scene the first
    // segment names a root: "Player/Gun" is "Gun" under the root "Player".
    if (!scene) {
        if (roots.empty()) return nullptr;
        Transform* t = roots[0]->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto* r : roots) {
        if (r->name() != head) continue;
        if (slash == std::string::npos) return r;
        // When several roots share the name, the search goes on to the next one if this one lacks
        // the rest of the path.
        if (Transform* t = r->transform().Find(std::string_view(path).substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// Answers field readers while no objects exist: object paths are looked up in the JSON, and
// deferred assignments are dropped because the component they would fill is only a scratch one. It
// keeps a reference to the data, which must outlive it.
class ValidationContext final : public FieldContext {
public:
    ValidationContext(const json& data, bool scene) : data_(data), scene_(scene) {}
    const Template* LoadTemplate(const std::string& path, std::string& error) override {
        return LoadPlaceable(path, error);
    }
    bool HasObject(const std::string& path) const override {
        if (!scene_) return JsonHasPath(data_, path);
        size_t slash = path.find('/');
        std::string head = path.substr(0, slash);
        std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        for (const auto& root : data_["objects"])
            if (NodeName(root) == head && JsonHasPath(root, rest)) return true;
        return false;
    }
    void Defer(const std::string&, std::function<void(GameObject*)>) override {}

private:
    const json& data_;
    bool scene_;
};

// Serves field readers during a build. HasObject accepts any path, since validation has looked it
// up in the JSON and the target may not be built yet. The assignments wait in deferred_ until
// Resolve.
class BuildContext final : public FieldContext {
public:
    explicit BuildContext(bool scene) : scene_(scene) {}
    const Template* LoadTemplate(const std::string& path, std::string& error) override {
        return LoadPlaceable(path, error);
    }
    bool HasObject(const std::string&) const override { return true; }
    void Defer(const std::string& path, std::function<void(GameObject*)> assign) override {
        deferred_.push_back({path, std::move(assign)});
    }
    // Call it once all roots and their children exist. A path that finds nothing hands null to its
    // assignment.
    void Resolve(const std::vector<GameObject*>& roots) {
        for (auto& d : deferred_) d.assign(FindByPath(roots, scene_, d.path));
        deferred_.clear();
    }

private:
    struct Pending {
        std::string path;
        std::function<void(GameObject*)> assign;
    };
    bool scene_;
    std::vector<Pending> deferred_;
};

/// For the object's own keys, which name no templates or objects.
struct NoContext final : FieldContext {
    const Template* LoadTemplate(const std::string&, std::string&) override { return nullptr; }
    bool HasObject(const std::string&) const override { return false; }
    void Defer(const std::string&, std::function<void(GameObject*)>) override {}
};

// Starts an error message with the file and the place in it, such as "file: /objects/2/name: ".
// The root of a template has an empty pointer, shown as "/".
std::string Where(const std::filesystem::path& file, const std::string& pointer) {
    return file.string() + ": " + (pointer.empty() ? "/" : pointer) + ": ";
}

template <class V>
bool ReadOptional(const json& node, const char* key, V& out) {
    // False covers both a missing key and a value that does not read. After CheckShape has passed,
    // only the missing key is left for the object's own keys.
    if (!node.contains(key)) return false;
    NoContext none;
    return FieldReader<V>::Read(node[key], out, none).empty();
}

/// One object of a data file with its own keys read, and its component types
/// and fields found, once.
struct NodePlan {
    /// The placed template's path, found at each build as before any plan
    /// (a forgotten file is read again); empty when none is placed.
    std::string placed;
    // An empty optional means the key was not given, so BuildNode leaves the value alone and a
    // placed template keeps its own name, tag or pose.
    std::optional<std::string> name, tag;
    std::optional<Vector3> position, scale;
    std::optional<Quaternion> rotation;
    bool inactive = false;
    struct Field {
        size_t index;  // in its type's list, which a type registered again keeps
        // Points into the template's data_, so the plan is usable only while that JSON stays alive
        // and unchanged. Both belong to the same Template.
        const json* value;
    };
    struct Part {
        const ComponentType* type;
        std::vector<Field> fields;
    };
    std::vector<Part> components;
    std::vector<NodePlan> children;
};

template <class V>
std::optional<V> ReadOptional(const json& node, const char* key) {
    V value{};
    if (!ReadOptional(node, key, value)) return std::nullopt;
    return value;
}

// Turns a node and its children into a plan. It uses the results of the component type and field
// lookups without testing them for null, so it must be given only data that Validate has accepted.
// A placed template is recorded by path and not planned here, as it has a plan of its own.
NodePlan PlanNode(const json& node) {
    NodePlan plan;
    if (node.contains("template")) plan.placed = node["template"].get<std::string>();
    plan.name = ReadOptional<std::string>(node, "name");
    plan.tag = ReadOptional<std::string>(node, "tag");
    plan.position = ReadOptional<Vector3>(node, "position");
    plan.rotation = ReadOptional<Quaternion>(node, "rotation");
    plan.scale = ReadOptional<Vector3>(node, "scale");
    // An empty optional never equals false, so a missing "active" gives inactive = false, as does
    // "active": true. Only an explicit "active": false sets it.
    plan.inactive = ReadOptional<bool>(node, "active") == false;
    if (node.contains("components"))
        for (const auto& entry : node["components"]) {
            NodePlan::Part& part = plan.components.emplace_back();
            part.type = ComponentRegistry::Find(entry["type"].get<std::string>());
            // Each field is kept as its distance from the start of the type's list, so the third
            // field gets index 2. nlohmann::json iterates an object's keys in sorted order, so
            // fields are applied in that order and not as written in the file.
            for (auto it = entry.begin(); it != entry.end(); ++it)
                if (it.key() != "type")
                    part.fields.push_back({size_t(part.type->FindField(it.key()) - part.type->fields.data()), &it.value()});
        }
    if (node.contains("children"))
        for (const auto& child : node["children"]) plan.children.push_back(PlanNode(child));
    return plan;
}

// Adds the components without creating them; that waits for CreatePending on the root. A field
// that fails to read is logged and the remaining ones are still applied.
void AddComponents(GameObject& object, const NodePlan& plan, BuildContext& ctx) {
    for (const NodePlan::Part& part : plan.components) {
        Component* c = object.AddComponentUncreated(part.type->make());
        for (const NodePlan::Field& f : part.fields) {
            const FieldSpec& field = part.type->fields[f.index];
            std::string error = field.read(*c, *f.value, ctx);
            if (!error.empty()) Debug::LogError(part.type->name + "." + field.name + ": " + error);
        }
    }
}

// Builds one node and everything below it, depth first. Overrides are applied on top of whatever
// the placed template set, and fields that name objects are left in `ctx` for the caller to
// resolve.
GameObject* BuildNode(const NodePlan& plan, Transform* parent, BuildContext& ctx) {
    GameObject* object;
    if (!plan.placed.empty()) {
        std::string ignored;
        // Build, unlike Instantiate, leaves creation to the outermost caller. It also resolves the
        // inner template's object paths in a context of its own, before the lines below can rename
        // its root or add children.
        object = Resources::LoadQuiet(plan.placed, ignored)->Build(parent);
    } else {
        object = Scene::current().CreateObject("GameObject", parent);
    }
    if (plan.name) object->SetName(*plan.name);
    if (plan.tag) object->SetTag(*plan.tag);
    Transform& t = object->transform();
    if (plan.position) t.SetLocalPosition(*plan.position);
    if (plan.rotation) t.SetLocalRotation(*plan.rotation);
    if (plan.scale) t.SetLocalScale(*plan.scale);
    if (plan.inactive) object->SetActive(false);
    AddComponents(*object, plan, ctx);
    // Added after the children that came with a placed template, the same order NodeChildren uses
    // when paths are checked.
    for (const NodePlan& child : plan.children) BuildNode(child, &t, ctx);
    return object;
}

}  // namespace

/// The roots a build makes: the template's one, or each of a scene's.
struct Template::Plan {
    std::vector<NodePlan> roots;
};

// Defined here because the unique_ptr member can delete a Plan only where that type is complete;
// the header just declares it.
Template::~Template() = default;

// The pointer is stored after the whole plan is made, so an exception on the way leaves plan_
// empty and the next call starts over.
const Template::Plan& Template::plan() const {
    if (!plan_) {
        auto plan = std::make_unique<Plan>();
        if (!isScene_) plan->roots.push_back(PlanNode(data_));
        else
            for (const auto& node : data_["objects"]) plan->roots.push_back(PlanNode(node));
        plan_ = std::move(plan);
    }
    return *plan_;
}

Template::Template(std::string path, std::filesystem::path file, json data)
    : path_(std::move(path)), file_(std::move(file)), data_(std::move(data)) {
    // The "objects" key alone makes the file a scene. Data that is not an object at all counts as
    // a template, and CheckShape then refuses it.
    isScene_ = data_.is_object() && data_.contains("objects");
}

namespace {
std::string Fail(const std::filesystem::path& file, const std::string& at, const std::string& what) {
    return Where(file, at) + what;
}

/// The shape every later step relies on: each node an object with known keys
/// of the right types, its placed templates loaded, placing none that is still
/// being shaped (a template that places itself, directly or through others),
/// and the built hierarchy no deeper than Template::MAX_DEPTH nor larger than
/// Template::MAX_OBJECTS. `deepest` grows to the deepest level reached below
/// `node`, which sits at `level`, and `objects` by the objects it builds.
std::string CheckShape(const json& node, const std::string& at, int level, const std::filesystem::path& file,
                       int& deepest, long& objects) {
    // Tested before going deeper, so the recursion itself is bounded too. Roots sit at level 1,
    // which makes level 64 the last one accepted.
    if (level > Template::MAX_DEPTH)
        return Fail(file, at, "objects nested deeper than " + std::to_string(Template::MAX_DEPTH) + " levels");
    if (!node.is_object()) return Fail(file, at, "expected an object");
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys))
            return Fail(file, at + "/" + it.key(), "unknown key");
    // The type of `sample` selects the reader, and the value read into it is thrown away; only the
    // error text matters.
    auto check = [&](const char* key, auto sample) -> std::string {
        if (!node.contains(key)) return {};
        NoContext none;
        std::string e = FieldReader<decltype(sample)>::Read(node[key], sample, none);
        return e.empty() ? e : Fail(file, at + "/" + key, e);
    };
    for (auto e : {check("name", std::string{}), check("tag", std::string{}), check("active", true),
                   check("position", Vector3{}), check("rotation", Quaternion{}), check("scale", Vector3{}),
                   check("template", std::string{})})
        if (!e.empty()) return e;
    deepest = std::max(deepest, level);
    ++objects;
    if (node.contains("template")) {
        const std::string path = node["template"].get<std::string>();
        std::string error;
        const Template* inner = LoadPlaceable(path, error);
        if (!inner) return Fail(file, at + "/template", error);
        // A template is marked as shaped once its own CheckShape pass is over. Finding one that is
        // not means this call runs inside that pass: A places B, B places A, and the check of B
        // meets the unfinished A.
        if (!inner->isShaped())
            return Fail(file, at + "/template", "'" + path + "' places itself, directly or through other templates");
        // The placed root is this node: its levels start here.
        deepest = std::max(deepest, level - 1 + inner->depth());
        // The placed root is this node, already counted above, so a template of 10 objects adds 9.
        objects += inner->objectCount() - 1;
        if (deepest > Template::MAX_DEPTH)
            return Fail(file, at + "/template",
                        "objects nested deeper than " + std::to_string(Template::MAX_DEPTH) + " levels");
    }
    // `objects` runs on through children and later roots, so the limit holds for the whole file
    // and the walk stops at the node that passes it.
    if (objects > Template::MAX_OBJECTS)
        return Fail(file, at, "more than " + std::to_string(Template::MAX_OBJECTS) + " objects");
    if (node.contains("components")) {
        const json& list = node["components"];
        if (!list.is_array()) return Fail(file, at + "/components", "expected a list");
        // Only the form of each entry is checked here. Type names and fields wait for
        // CheckComponents, because a field may refer to nodes this pass has not reached.
        for (size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                return Fail(file, at + "/components/" + std::to_string(i), "expected an object with a \"type\"");
        }
    }
    if (node.contains("children")) {
        const json& list = node["children"];
        if (!list.is_array()) return Fail(file, at + "/children", "expected a list");
        for (size_t i = 0; i < list.size(); ++i)
            if (auto e = CheckShape(list[i], at + "/children/" + std::to_string(i), level + 1, file, deepest, objects);
                !e.empty())
                return e;
    }
    return {};
}

/// Checks every component type, field name and value of a node of checked shape.
std::string CheckComponents(const json& node, const std::string& at, FieldContext& ctx,
                            const std::filesystem::path& file) {
    // Components inside a placed template are not visited, only those this file lists itself; the
    // placed one is checked as a file of its own.
    if (node.contains("components")) {
        const json& list = node["components"];
        for (size_t i = 0; i < list.size(); ++i) {
            std::string here = at + "/components/" + std::to_string(i);
            const json& entry = list[i];
            std::string typeName = entry["type"].get<std::string>();
            const ComponentType* type = ComponentRegistry::Find(typeName);
            if (!type) return Fail(file, here + "/type", "unknown component type '" + typeName + "'");
            // Reading into a scratch instance checks each value for real.
            auto scratch = type->make();
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                if (it.key() == "type") continue;
                const FieldSpec* field = type->FindField(it.key());
                if (!field) return Fail(file, here + "/" + it.key(), "unknown field of " + typeName);
                std::string e = field->read(*scratch, it.value(), ctx);
                if (!e.empty()) return Fail(file, here + "/" + it.key(), e);
            }
        }
    }
    if (node.contains("children")) {
        const json& list = node["children"];
        for (size_t i = 0; i < list.size(); ++i)
            if (auto e = CheckComponents(list[i], at + "/children/" + std::to_string(i), ctx, file); !e.empty())
                return e;
    }
    return {};
}
}  // namespace

std::string Template::Validate() {
    // Shape first, for the whole file: a field naming an object by path reads
    // the names and placed templates of nodes anywhere in it.
    std::vector<std::pair<const json*, std::string>> roots;
    // Pairs each root with its pointer in the file, so both passes below treat templates and
    // scenes alike.
    if (!isScene_) {
        roots.push_back({&data_, ""});
    } else {
        const json& list = data_["objects"];
        if (!list.is_array()) return Where(file_, "/objects") + "expected a list";
        for (size_t i = 0; i < list.size(); ++i) roots.push_back({&list[i], "/objects/" + std::to_string(i)});
    }
    int deepest = 0;
    long objects = 0;
    for (const auto& [node, at] : roots)
        if (auto e = CheckShape(*node, at, 1, file_, deepest, objects); !e.empty()) return e;
    depth_ = deepest;
    objects_ = objects;
    // Set between the passes, after depth_ and objects_. Reading a template field may load a file
    // that places this one, and its CheckShape needs this flag and both numbers ready.
    shaped_ = true;
    ValidationContext ctx(data_, isScene_);
    for (const auto& [node, at] : roots)
        if (auto e = CheckComponents(*node, at, ctx, file_); !e.empty()) return e;
    return {};
}

// Expects a template, whose plan has exactly one root; LoadPlaceable and Instantiate turn scenes
// away first. Object paths are resolved before returning, so the caller gets a wired hierarchy
// that still needs CreatePending.
GameObject* Template::Build(Transform* parent) const {
    BuildContext ctx(false);
    GameObject* root = BuildNode(plan().roots.front(), parent, ctx);
    ctx.Resolve({root});
    return root;
}

GameObject* Template::Instantiate(Transform* parent) const {
    if (isScene_) {
        Debug::LogError(path_ + " is a scene, not a template");
        return nullptr;
    }
    // Creation starts only after the whole hierarchy is built and its references are set, so no
    // component is created beside missing siblings or children.
    GameObject* root = Build(parent);
    Scene::current().CreatePending(*root);
    return root;
}

GameObject* Template::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    if (isScene_) {
        Debug::LogError(path_ + " is a scene, not a template");
        return nullptr;
    }
    GameObject* root = Build(parent);
    // The world pose replaces the file's root position and rotation, while its scale stays. It is
    // set before CreatePending, so creation code sees the final place.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    Scene::current().CreatePending(*root);
    return root;
}

// Works in three separate stages: all roots are built, then references are resolved, then creation
// runs. Merging the loops would break a field in the first root that names an object under the
// last. A template is accepted too and gives a list of one.
std::vector<GameObject*> Template::InstantiateAll() const {
    if (!isScene_) return {Instantiate()};
    BuildContext ctx(true);
    std::vector<GameObject*> roots;
    for (const NodePlan& node : plan().roots) roots.push_back(BuildNode(node, nullptr, ctx));
    ctx.Resolve(roots);
    for (auto* r : roots) Scene::current().CreatePending(*r);
    return roots;
}

GameObject* Instantiate(const TemplateRef& ref, Transform* parent) {
    // An unset reference is logged and gives null, so callers must be ready for a null result.
    if (!ref) {
        Debug::LogError("Instantiate: the template is missing");
        return nullptr;
    }
    return ref->Instantiate(parent);
}

GameObject* Instantiate(const TemplateRef& ref, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!ref) {
        Debug::LogError("Instantiate: the template is missing");
        return nullptr;
    }
    return ref->Instantiate(position, rotation, parent);
}

}  // namespace engine
