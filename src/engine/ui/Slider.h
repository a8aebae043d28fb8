#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// A bar that shows a value in a range, filling from the left: the fill
/// rectangle's right anchor sits at the value's fraction of the range.
/// Without a designer-set `fillRect`, the descendant named "Fill" is used.
class Slider final : public Component {
public:
    Ref<RectTransform> fillRect;

    static void Describe(Fields<Slider>& f);

    float value() const { return value_; }
    /// Kept within the range.
    void SetValue(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    /// The value is clamped again into the new range.
    void SetRange(float minValue, float maxValue);
    /// The value as a fraction of the range, 0 to 1.
    float normalizedValue() const;

    void OnCreate() override;

private:
    void UpdateFill();

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
};

}  // namespace engine::ui
