/*
 * Builds copies of a template in a workshop scene and recycles them. Make builds the prototype and
 * records the registry entry of each component; Reserve fills kept_, Take turns a kept copy into a
 * new object, and Keep accepts it back after destruction. Copies, prototype and infos_ are paired
 * by component index, so that order must stay the same throughout. A waiting copy holds no slots:
 * they are released when it is put away and taken again when it is handed out.
 */
#include "scene/TemplatePool.h"

#include <algorithm>
#include <typeindex>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Content.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// Destroyed copies kept beyond this are freed: more than a race has in flight.
constexpr size_t kMostKept = 64;
}  // namespace

TemplatePool::TemplatePool(Content& content, const Template& source, Scene& workshop)
    : content_(content), source_(source), workshop_(workshop) {}

TemplatePool::~TemplatePool() = default;

std::unique_ptr<TemplatePool> TemplatePool::Make(Content& content, const Template& source,
                                                 Scene& workshop) {
    const auto children = source.root.find("children");
    const bool hasChildren = children != source.root.end() && !children->empty();
    // A root with a "template" key is refused too, as is, further down, a template that fails to
    // build or has a component type the registry does not know.
    if (!source.root.is_object() || hasChildren || source.root.contains("template")) return nullptr;
    std::unique_ptr<TemplatePool> pool(new TemplatePool(content, source, workshop));
    pool->prototype_ = pool->Build();
    if (!pool->prototype_) return nullptr;
    for (const auto& owned : pool->prototype_->Components()) {
        const Component& component = *owned;
        // typeid on a reference gives the component's actual class, not Component.
        const ComponentInfo* info =
            ComponentRegistry::Instance().Find(std::type_index(typeid(component)));
        if (!info) return nullptr;
        pool->infos_.push_back(info);
    }
    // The prototype serves only as a source of values, so it needs no slots.
    Unbuild(*pool->prototype_);
    pool->kept_.reserve(kMostKept);
    return pool;
}

std::unique_ptr<SceneObject> TemplatePool::Build() {
    std::vector<ContentError> errors;
    ObjectBuilder builder(content_, source_.file.string(), errors);
    SceneObject* root = builder.BuildTemplate(source_, workshop_, nullptr);
    // The workshop holds nothing but what is being built.
    std::unique_ptr<SceneObject> built;
    // Takes ownership from the workshop before the clear below, which would otherwise free the new
    // object along with whatever a failed build left.
    if (!workshop_.objects_.empty() && workshop_.objects_.back().get() == root) {
        built = std::move(workshop_.objects_.back());
        workshop_.objects_.pop_back();
    }
    workshop_.objects_.clear();
    return built && built->Children().empty() ? std::move(built) : nullptr;
}

void TemplatePool::Unbuild(SceneObject& copy) {
    // The test comes before the decrement, so the unsigned index ends cleanly: 3 components are
    // visited as 2, 1, 0, and none at all skips the loop.
    for (size_t i = copy.components_.size(); i-- > 0;)
        if (copy.components_[i]->HoldsSlot()) copy.components_[i]->ReleaseSlot();
    if (copy.HoldsSlot()) copy.ReleaseSlot();
}

void TemplatePool::Reserve(int count) {
    // A negative count is raised to 0 before the cast; as size_t, -1 would be an enormous target.
    while (kept_.size() < size_t(std::max(count, 0))) {
        std::unique_ptr<SceneObject> copy = Build();
        if (!copy) return;
        Unbuild(*copy);
        kept_.push_back(std::move(copy));
    }
}

// The scene owns the copy from the push_back on, and the caller gets a plain pointer. The copy
// kept last is handed out first.
SceneObject* TemplatePool::Take(Scene& scene, SceneObject* parent) {
    if (kept_.empty()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(kept_.back());
    kept_.pop_back();
    SceneObject& copy = *owned;
    const SceneObject& model = *prototype_;
    // In the order a build takes them: the object's slot, then each component's.
    copy.TakeSlot();
    copy.scene_ = &scene;
    copy.name_ = model.name_;
    copy.tag_ = model.tag_;
    copy.layer_ = model.layer_;
    copy.activeSelf_ = model.activeSelf_;
    // No hook can run until the caller marks the tree live.
    copy.awakeAllowed_ = false;
    copy.localPosition_ = model.localPosition_;
    copy.localRotation_ = model.localRotation_;
    copy.localScale_ = model.localScale_;
    copy.parent_ = nullptr;
    // Clearing leaves the vector's capacity, so room for children made in an earlier life is used
    // again.
    copy.children_.clear();
    for (size_t i = 0; i < infos_.size(); ++i) {
        Component& made = *copy.components_[i];
        const Component& from = *model.components_[i];
        // Remaking comes first, because the owner, type name, enabled flag and fields set below
        // belong to the fresh component. Only registered fields are copied; other members keep
        // what remake gave them.
        infos_[i]->remake(made);
        made.owner_ = &copy;
        made.typeName_ = from.typeName_;
        made.enabled_ = from.enabled_;
        for (const FieldInfo& field : infos_[i]->fields) field.copy(made, from);
    }
    // From here on FreeDestroyedComponents keeps component memory for this object.
    copy.pool_ = this;
    scene.objects_.push_back(std::move(owned));
    if (parent) {
        copy.parent_ = parent;
        parent->AddChild(&copy);
    }
    // The version is raised and never reset, so it goes on counting from the copy's earlier life.
    copy.TouchTransform();
    return &copy;
}

bool TemplatePool::Keep(std::unique_ptr<SceneObject>& owner) {
    SceneObject& copy = *owner;
    // These checks change nothing, so on false the owner still holds the object whole and can free
    // it.
    if (kept_.size() >= kMostKept || !copy.children_.empty() ||
        copy.components_.size() != infos_.size())
        return false;
    // Types are compared place by place, since Take remakes the component at an index with the
    // entry at that index.
    for (size_t i = 0; i < infos_.size(); ++i) {
        const Component& component = *copy.components_[i];
        if (std::type_index(typeid(component)) != infos_[i]->type) return false;
    }
    // A living parent must forget the copy, or it would still list it once Take has placed it
    // elsewhere.
    if (copy.parent_ && !copy.parent_->IsDestroyed()) std::erase(copy.parent_->children_, &copy);
    copy.parent_ = nullptr;
    // As the object's memory would go: its components' slots, then its own.
    for (const auto& component : copy.components_)
        if (component->HoldsSlot()) component->ReleaseSlot();
    if (copy.HoldsSlot()) copy.ReleaseSlot();
    // Its components are made afresh at once, so that nothing they held (a
    // shared path, a routine's owner) stays held while the copy waits; each
    // takes a slot and gives it straight back, leaving the table as it was.
    for (size_t i = 0; i < infos_.size(); ++i) {
        infos_[i]->remake(*copy.components_[i]);
        copy.components_[i]->ReleaseSlot();
    }
    kept_.push_back(std::move(owner));
    return true;
}

}  // namespace engine
