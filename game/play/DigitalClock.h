#pragma once
// The game clock drawn with digit pictures: hours, minutes and seconds, each display optional.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ImageNumberController;

class DigitalClock : public engine::Component {
public:
    void SetTime(int _nSeconds);
    void SetTime(int _nHour, int _nMinute, int _nSeconds);

    engine::Handle<ImageNumberController> m_numHour;
    engine::Handle<ImageNumberController> m_numMinute;
    engine::Handle<ImageNumberController> m_numSecond;
};
