/*
 * Shows a non-negative number as a row of digit pictures, one object per place. SetNumber() works
 * out how many places are wanted, makes or destroys digits until the count matches, and gives each
 * its value. Only then does it call layOut(), because the positions depend on the widths the
 * digits take from their sprites. m_numbers runs from the highest place to the lowest and is
 * reused between calls.
 */
#include "framework/widgets/ImageNumberController.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "framework/logging/Debug.h"

void ImageNumberController::start() { takeParts(); }

void ImageNumberController::takeParts() {
    m_partsTaken = true;
    m_rt = sceneObject()->getComponent<engine::RectTransform>();
    if (engine::SceneObject* tail = m_goTail.get()) {
        m_imageTail = tail->getComponent<engine::Image>();
        m_imageRT = tail->getComponent<engine::RectTransform>();
    }
}

// Builds a digit field by field, so a template property not listed here does not reach the copies.
// The answer is null when no template is set.
ImageNumber* ImageNumberController::copyDigitTemplate() {
    engine::SceneObject* prototype = m_prefabImageNumber.get();
    if (!prototype) return nullptr;
    // The copy must be usable at once, even while a scene or template is being built.
    engine::Runtime::ImmediateCreation now(engine::Runtime::current());
    engine::SceneObject* copy = engine::SceneObject::create(prototype->name(), sceneObject());
    copy->setLayer(prototype->layer());
    copy->transform().localScale = prototype->transform().localScale;
    auto* rt = copy->addComponent<engine::RectTransform>();
    if (auto* from = prototype->getComponent<engine::RectTransform>()) {
        rt->anchorMin = from->anchorMin;
        rt->anchorMax = from->anchorMax;
        rt->pivot = from->pivot;
        rt->sizeDelta = from->sizeDelta;
    }
    rt->anchoredPosition = {0.0f, 0.0f};  // the controller's own position
    auto* image = copy->addComponent<engine::Image>();
    if (auto* from = prototype->getComponent<engine::Image>()) {
        image->sprite = from->sprite;
        image->color = from->color;
        image->raycastTarget = from->raycastTarget;
        image->type = from->type;
        image->fillAmount = from->fillAmount;
        image->preserveAspect = from->preserveAspect;
    }
    // Added after the rectangle and the image, because ImageNumber::onCreate() looks both up on
    // its object.
    auto* digit = copy->addComponent<ImageNumber>();
    if (auto* from = prototype->getComponent<ImageNumber>()) digit->m_spriteNumbers = from->m_spriteNumbers;
    return digit;
}

void ImageNumberController::SetNumber(int _number) {
    if (_number < 0) {
        Debug::LogError("_number is minus!!");
        return;
    }
    // A number may be set before start() has run, and layOut() needs the tail's rectangle in this
    // same call.
    if (!m_partsTaken) takeParts();

    const std::string text = std::to_string(_number);
    const int length = static_cast<int>(text.size());
    const int places = m_style == Style::Digit ? std::max(m_nDigitMax, 0) : length;

    // A digit object destroyed by someone else is a place to make again, not a crash.
    std::erase_if(m_numbers, [](const engine::Handle<ImageNumber>& h) { return !h.get(); });
    while (static_cast<int>(m_numbers.size()) < places) {
        ImageNumber* digit = copyDigitTemplate();
        if (!digit) {
            Debug::LogError("ImageNumberController : no digit template", this);
            return;
        }
        m_numbers.emplace_back(digit);
    }
    while (static_cast<int>(m_numbers.size()) > places) {
        if (ImageNumber* digit = m_numbers.back().get()) digit->sceneObject()->destroyImmediate();
        m_numbers.pop_back();
    }

    // In Digit style the first places - length places are leading zeros; with fewer places
    // than digits every place reads the text, so the highest digits show.
    std::size_t read = 0;
    // In Digit style with 5 places, 42 gives 3 zeros and shows 00042. With 2 places, 1234 gives
    // -2, so reading starts at the first place and shows 12.
    const int zeros = m_style == Style::Digit ? places - length : 0;
    for (int i = 0; i < places; ++i) {
        int value = 0;
        if (i >= zeros) value = text[read++] - '0';
        m_numbers[i].get()->SetNumber(value);
    }
    layOut();
}

void ImageNumberController::layOut() {
    engine::RectTransform* tail = m_goTail.get() ? m_imageRT.get() : nullptr;
    const float tailWidth = tail ? tail->size().x : 0.0f;

    float total = 0.0f;
    for (auto& h : m_numbers) total += h.get()->GetWidth();
    // The total matters only to Center. Without the tail in it, the digits alone are centred and
    // the tail hangs off their right side.
    if (tail && m_isIncludeTailSize) total += tailWidth;

    if (m_align == Align::Right) {
        // The row ends at the origin, the tail (when there is one) last.
        float x = 0.0f;
        if (tail) {
            tail->anchoredPosition.x = -(tailWidth / 2);
            x = -tailWidth;
        }
        // Walks from the lowest digit leftwards, stepping half a width before and after each
        // centre. With a tail 10 wide and two digits 20 wide, the tail sits at -5 and the digits
        // at -20 and -40.
        for (auto it = m_numbers.rbegin(); it != m_numbers.rend(); ++it) {
            ImageNumber* digit = it->get();
            x -= digit->GetWidth() / 2;
            digit->SetPosX(x);
            x -= digit->GetWidth() / 2;
        }
        return;
    }

    // Center starts half the total to the left: two digits of 20 and an included tail of 10 start
    // at -25, putting the digits at -15 and 5 and the tail at 20.
    float x = m_align == Align::Center ? -total / 2 : 0.0f;
    for (auto& h : m_numbers) {
        ImageNumber* digit = h.get();
        x += digit->GetWidth() / 2;
        digit->SetPosX(x);
        x += digit->GetWidth() / 2;
    }
    if (tail) tail->anchoredPosition.x = x + tailWidth / 2;
}
