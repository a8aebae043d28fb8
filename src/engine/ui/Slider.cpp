/*
 * Keeps a value inside an ordered range and shows it by moving the fill rectangle's horizontal
 * anchors. Every change of value or range ends in UpdateFill, which does nothing while there is no
 * fill.
 */
#include "engine/ui/Slider.h"

#include <utility>

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

namespace engine::ui {

void Slider::Describe(Fields<Slider>& f) {
    f.Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect);
}

namespace {

RectTransform* FindFill(const Transform& t) {
    for (int i = 0; i < t.childCount(); ++i) {
        const Transform* child = t.GetChild(i);
        if (child->gameObject().name() == "Fill")
            if (auto* rect = child->gameObject().GetComponent<RectTransform>()) return rect;
        // A "Fill" without a RectTransform does not end the search; its descendants are tried
        // next.
        if (RectTransform* deeper = FindFill(*child)) return deeper;
    }
    return nullptr;
}

}  // namespace

void Slider::OnCreate() {
    if (!fillRect) fillRect = FindFill(transform());
    // Loaded fields bypass the setters, so they are put in order here: limits 20 and 10 with value
    // 25 become 10 to 20 with value 20.
    SetRange(minValue_, maxValue_);
}

void Slider::SetValue(float value) {
    value_ = Mathf::Clamp(value, minValue_, maxValue_);
    UpdateFill();
}

void Slider::SetRange(float minValue, float maxValue) {
    if (maxValue < minValue) std::swap(minValue, maxValue);
    minValue_ = minValue;
    maxValue_ = maxValue;
    SetValue(value_);
}

float Slider::normalizedValue() const {
    // An empty range counts as 0, which avoids dividing by zero.
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0;
}

void Slider::UpdateFill() {
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = normalizedValue();
    }
}

}  // namespace engine::ui
