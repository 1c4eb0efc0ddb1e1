// Keeps inactive copies of one template as children of its own object, hands them out and takes them back.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace Morvane {

class QvSimplePool : public Behaviour {
public:
    // How an empty pool grows: by one, by the number of copies that are out, or by glowUpCustom.
    enum class GlowUpMode { Increment, Double, Custom };

    static void Describe(Class<QvSimplePool>& type);

    bool IsValid() const { return static_cast<bool>(itemTemplate); }
    void InitPool();
    void GlowUp(int addCount);
    void InsertObjectToPool(SceneObject& go);
    // Null without a template, and when the pool is empty and may not grow.
    SceneObject* GetObjectFromPool(bool bAutoActive = true);
    void ReturnObjectToPool(Transform& trans);
    // Counts the copies that are out too, unless they were moved elsewhere.
    int GetPoolChildCount() const { return GetTransform().ChildCount(); }
    // Destroys the pooled copies, and forgets those that are out.
    void ClearPool();

    GlowUpMode glowUpMode = GlowUpMode::Increment;
    Handle<SceneObject> itemTemplate;
    // No growth starts at or above this many children, but one may end above it. 0 and below mean no limit.
    int poolMaxSize = 0;
    int poolInitSize = 10;
    int glowUpCustom = 5;
    // The top is the last element.
    std::vector<Handle<SceneObject>> objectStack;
    int objectOutCount = 0;

private:
    int Growth() const;
    SceneObject* Pop();
    void CountOut(int change);
};

}  // namespace Morvane
