#pragma once
// A non-negative integer drawn with digit pictures: digit objects copied from a template, laid
// out in a row about the controller's origin, with an optional tail picture (a unit sign)
// after them.
//
// The digit template is a prototype object set on the controller (usually an inactive object
// of the same screen) whose root carries a rectangle, an image and an `ImageNumber` with the
// ten digit sprites. Copies are made under the controller's object, active, at the controller's
// origin; the copy takes the template's rectangle (anchors, pivot, size), scale, image (sprite,
// colour, type) and sprite array. The template's rectangle has its pivot at its horizontal
// centre, because a digit's x is its centre.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/widgets/ImageNumber.h"

class ImageNumberController : public engine::Component {
public:
    // Normal: as many places as the number has digits. Digit: m_nDigitMax places, leading zeros.
    LEXI_NESTED_ENUM(Style, int, Normal = 0, Digit = 1);
    LEXI_NESTED_ENUM(Align, int, Left = 0, Center = 1, Right = 2);

    void start() override;

    // Shows the number; called whenever the shown value changes (every frame by some screens).
    // With as many places as the last call it creates and destroys nothing. A negative number
    // is refused with an error line and the display keeps what it showed.
    void SetNumber(int _number);

    // The digit objects from left to right; created by the controller.
    std::vector<engine::Handle<ImageNumber>> m_numbers;
    engine::Handle<engine::SceneObject> m_prefabImageNumber;
    engine::Handle<engine::RectTransform> m_rt;
    Style m_style = Style::Normal;
    Align m_align = Align::Left;
    int m_nDigitMax = 1;
    // None: no tail.
    engine::Handle<engine::SceneObject> m_goTail;
    // Centred layout only: centre the digits and the tail together.
    bool m_isIncludeTailSize = false;
    engine::Handle<engine::Image> m_imageTail;
    engine::Handle<engine::RectTransform> m_imageRT;

private:
    // Start takes these; SetNumber takes them too when it runs before start (a screen that
    // sets its numbers while it is being built).
    void takeParts();
    ImageNumber* copyDigitTemplate();
    void layOut();

    bool m_partsTaken = false;
};
